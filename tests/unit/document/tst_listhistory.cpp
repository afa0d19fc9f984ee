// The list's undo history on its own: its limit, the clean state through undo, redo, new
// steps and dropped steps, and the memory it holds.
#include "TestFixture.h"
#include "document/ListHistory.h"

#include <QTest>

using namespace tintora;

namespace {
// A step that can be recognised by its Index, with texts that change from i to i + 1.
TListStep cellStep(int i)
{
    TListStep s;
    s.Kind = TListStep::TKind::SetCell;
    s.Name = "edit";
    s.Index = i;
    s.Before = std::to_string(i);
    s.After = std::to_string(i + 1);
    return s;
}
} // namespace

// Exercises TListHistory without a list behind it. Steps are pushed, undone and redone purely for
// their bookkeeping, so a step's Index is enough to tell which one came back.
class TestListHistory : public QObject
{
    Q_OBJECT
private slots:
    void theOldestStepsAreDropped()
    {
        TListHistory h(3);
        for (int i = 0; i < 5; ++i)
            h.Push(cellStep(i));
        QCOMPARE(h.Count(), std::size_t(3));
        // UndoStep() only looks at the step that is next to be undone, so the Undo() after it
        // still returns 4. Of the five steps, 0 and 1 were dropped by the limit of 3.
        QCOMPARE(h.UndoStep()->Index, 4);
        QCOMPARE(h.Undo().Index, 4);
        QCOMPARE(h.Undo().Index, 3);
        QCOMPARE(h.Undo().Index, 2);
        QVERIFY(!h.CanUndo());
        QCOMPARE(h.Redo().Index, 2);
    }

    void theCleanState_data()
    {
        QTest::addColumn<QString>("script"); // p push, u undo, r redo, c mark clean
        QTest::addColumn<bool>("clean");
        QTest::newRow("fresh") << "" << true;
        QTest::newRow("one step") << "p" << false;
        QTest::newRow("undone") << "pu" << true;
        QTest::newRow("saved after two") << "ppc" << true;
        QTest::newRow("saved, undone") << "ppcu" << false;
        QTest::newRow("saved, undone, redone") << "ppcur" << true;
        // Two steps are held again, as when the state was saved, but the second is a different
        // one. Comparing the number of steps alone would call this clean.
        QTest::newRow("saved, undone, another step") << "ppcup" << false;
        QTest::newRow("saved, undone, another step undone") << "ppcupu" << false;
        QTest::newRow("saved, a step, undone") << "ppcpu" << true;
        // The fourth push drops the first step, so three undos stop one step after the saved
        // state, which can no longer be reached.
        QTest::newRow("saved state dropped, all undone") << "cppppuuu" << false;
        // Saved after one step, and with three steps nothing is dropped yet, so two undos lead
        // back to it.
        QTest::newRow("saved state kept at the limit") << "pcppuu" << true;
    }
    void theCleanState()
    {
        QFETCH(QString, script);
        QFETCH(bool, clean);
        TListHistory h(3);
        int n = 0;
        for (QChar ch : script) {
            if (ch == 'p') h.Push(cellStep(n++));
            if (ch == 'u') h.Undo();
            if (ch == 'r') h.Redo();
            if (ch == 'c') h.MarkClean();
        }
        QCOMPARE(h.IsClean(), clean);
    }

    void memoryIsBoundedByTheLimit()
    {
        TListHistory h;
        for (int i = 0; i < 1000; ++i)
            h.Push(cellStep(i));
        // Taken when the history has just reached its default limit of 1000. The tenth allowed on
        // top covers longer texts: the last 1000 steps pushed have four-digit numbers.
        const std::size_t full = h.MemoryBytes();
        for (int i = 0; i < 5000; ++i)
            h.Push(cellStep(i));
        QCOMPARE(h.Count(), std::size_t(1000));
        QVERIFY(h.MemoryBytes() <= full + full / 10);
        // A step holding rows counts their texts.
        TListStep big;
        big.Rows.assign(10, TColourListRow{"", "", "", "", "", "", std::string(1000, 'x')});
        QVERIFY(big.HeapBytes() >= 10 * 1000);
        // Clearing makes the history clean although steps were pushed and MarkClean() was never
        // called.
        h.Clear();
        QCOMPARE(h.Count(), std::size_t(0));
        QVERIFY(h.IsClean());
    }
};

TINTORA_TEST_APPLESS_MAIN(TestListHistory)
#include "tst_listhistory.moc"
