// Undo and redo of the colour list's changes in the main window: every kind of step taken
// back and done again with the list, the current cell and the scroll position; the modified
// mark following the saved state; the history cleared by New and Open and bounded in length;
// Ctrl+Z left to a text field that has the focus.
#include "Application.h"
#include "KeyState.h"
#include "MessageBox.h"
#include "SysUtils.h"
#include "TestFixture.h"
#include "WidgetOf.h"
#include "app/ufrmTintora.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

using namespace tintora;

namespace {

// Drives the main window's list through its buttons, grid and menu handlers and checks that undo
// and redo restore it exactly. A Snapshot holds all that a step may change: colour count, grid
// rows, cell texts and view. Tests take one before and one after a step and compare them with the
// list after undoing and redoing. init() gives every test a new, active window with the same
// three-colour file and an empty history, on which the expected counts and row numbers rest. The
// application and the temporary home directory are shared by all tests.
struct Snapshot
{
    // The count comes from the form and the rows from the grid, so a grid that falls out of step
    // with the list shows as a difference.
    int count = 0, rows = 0;
    std::vector<std::string> cells;
    TListView view;
    bool operator==(const Snapshot &) const = default;
};

// QCOMPARE finds this overload by argument type and prints its result when two snapshots differ.
char *toString(const Snapshot &s)
{
    std::string t = "count " + std::to_string(s.count) + " rows " + std::to_string(s.rows) +
                    " view " + std::to_string(s.view.Col) + "," + std::to_string(s.view.Row) +
                    " top " + std::to_string(s.view.TopRow) + " |";
    for (const std::string &c : s.cells)
        t += c + "|";
    // Qt Test releases the returned text with delete[], so it must be a heap copy and not a
    // pointer into t.
    return qstrdup(t.c_str());
}

// The last colour has an empty comment. The tests count on exactly three rows, for example when
// they start at row 3 to delete the last one.
const std::string kThree = "255,128,0,orange\r\n"
                           "51,153,204,sky\r\n"
                           "0,0,0,\r\n";

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT
    std::unique_ptr<TApplication> app;
    QTemporaryDir home;
    TfrmTintora *form = nullptr;
    // Borrowed from the form, which owns it. init() sets both pointers anew, and neither may be
    // used after cleanup().
    TComboGrid *grid = nullptr;

    Snapshot snap() const
    {
        Snapshot s;
        s.count = form->ColourCount();
        s.rows = grid->RowCount();
        // Row 0 is left out, as the colours start at row 1. Column 0 is included, so the row
        // numbers must come back right as well.
        for (int r = 1; r < grid->RowCount(); ++r)
            for (int c = 0; c < 7; ++c)
                s.cells.push_back(grid->Cells(c, r));
        s.view = form->ListView();
        return s;
    }
    std::string file(const std::string &name, const std::string &text)
    {
        const std::string path = home.filePath(QString::fromStdString(name)).toStdString();
        // Binary mode keeps the line ends as given. The temporary stream closes at the end of this
        // statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    void add(int r, int g, int b)
    {
        // Red goes in the lowest byte: add(10, 20, 30) sets 0x1E140A. The colour is placed in the
        // editor first because the Add button takes it from there.
        form->ColourEditor->SetColor(r | (g << 8) | (b << 16));
        form->btnAddClick(form->btnAdd);
    }
    // An edit of a cell through the grid's in-place editor, ended by leaving it.
    void go(int col, int row)
    {
        grid->SetRow(row);
        grid->SetCol(col);
    }
    void editCell(int col, int row, const QString &text)
    {
        // The cell is chosen before editor mode is switched on, since the in-place editor opens on
        // the current cell.
        go(col, row);
        grid->SetFocus();
        grid->SetEditorMode(true);
        // A failure here returns from this helper only; the calling test carries on.
        QVERIFY(grid->InplaceEditor() && grid->InplaceEditor()->Visible());
        auto *editor = qobject_cast<QLineEdit *>(WidgetOf(grid->InplaceEditor()));
        // With everything selected, the typed text replaces the old content instead of being added
        // to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        grid->SetFocus(); // the edit ends
    }
    void dragRow(int from, int to)
    {
        QWidget *w = WidgetOf(grid);
        // Both rectangles are read before the press, and the points lie 5 pixels inside column 0.
        // Both rows must be scrolled into view for the drag to hit them.
        const TRect a = grid->CellRect(0, from), b = grid->CellRect(0, to);
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(a.Left + 5, a.Top + 5));
        QTest::mouseMove(w, QPoint(b.Left + 5, b.Top + 5));
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(b.Left + 5, b.Top + 5));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // Set before the application exists, so that settings are read and written under the
        // temporary directory and not in the home of whoever runs the tests.
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
        app = std::make_unique<TApplication>();
        int argc = 0;
        Application->Initialize(argc, nullptr);
        // Any question is answered No at once, so a test that leaves the list changed does not
        // stop to wait for a user.
        SetMessageBoxHook([](const std::string &, const std::string &, unsigned) { return IDNO; });
        SetBeepHook([](unsigned) {});
        InitializeMainWindowUnit();
    }
    void init()
    {
        Application->CreateForm(form);
        // The settings are not emptied between these tests, so fixed bounds keep the visible part
        // of the grid, and with it the scroll positions, the same for each.
        form->SetBounds(333, 123, 509, 288);
        grid = form->Grid1;
        form->Show();
        form->BringToFrontAndActivate();
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(form)));
        // The file is written again for every test, because theModifiedMarkFollowsTheSavedState()
        // saves over it.
        form->Document->OpenFile(file("three.txt", kThree));
        // Brings the enabled states up to date now, as the tests read them directly.
        form->UpdateCommands();
    }
    void cleanup()
    {
        form->Free();
        Application->SetMainForm(nullptr);
    }

    void everyStepIsUndoneAndRedone_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("name");
        QTest::newRow("add") << "add"
                             << "追加";
        QTest::newRow("add to an empty list") << "add to empty"
                                              << "追加";
        QTest::newRow("delete the first row") << "delete"
                                              << "削除";
        QTest::newRow("delete the last row") << "delete last"
                                             << "削除";
        QTest::newRow("move up") << "up"
                                 << "一行上に移動";
        QTest::newRow("move down") << "down"
                                   << "一行下に移動";
        QTest::newRow("row dragged to the top") << "drag"
                                                << "行の移動";
        QTest::newRow("comment edited") << "comment"
                                        << "コメントの編集";
        QTest::newRow("blue edited") << "blue"
                                     << "青の編集";
        QTest::newRow("rows imported") << "import"
                                       << "読み込み";
    }
    void everyStepIsUndoneAndRedone()
    {
        QFETCH(QString, step);
        QFETCH(QString, name);
        if (step == "add to empty") {
            form->Document->New();
            form->UpdateCommands();
        }
        // Moving up and deleting the last row need the current row at the end of the list; the
        // other steps start from row 1.
        grid->SetRow(step == "delete last" || step == "up" ? 3 : 1);
        // An edit's step begins at its cell.
        if (step == "comment") go(6, 2);
        if (step == "blue") go(5, 2);
        const Snapshot before = snap();
        QVERIFY(!form->mitemUndo->Enabled());
        if (step.startsWith("add"))
            add(10, 20, 30);
        else if (step.startsWith("delete"))
            form->btnDelClick(form->btnDel);
        else if (step == "up")
            form->btnUpClick(form->btnUp);
        else if (step == "down")
            form->btnDownClick(form->btnDown);
        else if (step == "drag")
            dragRow(3, 1);
        else if (step == "comment")
            editCell(6, 2, "new");
        else if (step == "blue")
            editCell(5, 2, "77");
        else if (step == "import")
            form->AddRows(
                {{"", "", "#010203", "1", "2", "3", "a"}, {"", "", "#040506", "4", "5", "6", "b"}},
                "読み込み");
        const Snapshot after = snap();
        // Without a visible change the comparisons after undo would pass even if undo did nothing.
        QVERIFY(after.cells != before.cells);
        // Each action is one step, including the import of two rows and an edit typed key by key.
        QCOMPARE(form->History().Count(), std::size_t(1));
        QVERIFY(form->mitemUndo->Enabled());
        QVERIFY(!form->mitemRedo->Enabled());
        QVERIFY(QString::fromStdString(form->mitemUndo->Caption()).contains(name));

        form->mitemUndoClick(nullptr);
        QCOMPARE(snap(), before);
        QVERIFY(!form->mitemUndo->Enabled());
        QVERIFY(form->mitemRedo->Enabled());
        QVERIFY(QString::fromStdString(form->mitemRedo->Caption()).contains(name));
        // The commands follow the restored list.
        QCOMPARE(form->btnDel->Enabled(), before.count > 1);

        form->mitemRedoClick(nullptr);
        QCOMPARE(snap(), after);
        // Undone a second time, to show that a redone step can be taken back again.
        form->mitemUndoClick(nullptr);
        QCOMPARE(snap(), before);
    }

    // A run of mixed steps undone to the start and redone to the end passes through every
    // state it went through, in reverse and again in order.
    void interleavedStepsRetraceEveryState()
    {
        // Undoing step i gives the list before it and the view where the step began (an
        // edit's own cell); redoing it gives the list and the view after it.
        std::vector<Snapshot> before, after;
        // where() moves the cell without making a step, and the first snapshot is taken only after
        // it. So before[i] can differ from after[i - 1] in its view: before[1] has cell 6,4 as
        // current, wherever the add left it.
        auto step = [&](std::function<void()> where, std::function<void()> what) {
            where();
            before.push_back(snap());
            what();
            after.push_back(snap());
        };
        // For steps that begin wherever the previous one left the view.
        auto nowhere = [] {};
        step(nowhere, [&] { add(1, 1, 1); });
        step([&] { go(6, 4); }, [&] { editCell(6, 4, "four"); });
        step([&] { grid->SetRow(2); }, [&] { form->btnUpClick(form->btnUp); });
        step(nowhere, [&] { dragRow(4, 2); });
        step([&] { grid->SetRow(3); }, [&] { form->btnDelClick(form->btnDel); });
        step([&] { go(5, 1); }, [&] { editCell(5, 1, "9"); });
        step(nowhere, [&] { add(2, 2, 2); });
        step([&] { grid->SetRow(5); }, [&] { form->btnUpClick(form->btnUp); });
        step(nowhere, [&] { form->btnDownClick(form->btnDown); });
        QCOMPARE(form->History().Count(), before.size());
        // Testing before decrementing lets an unsigned index run down to 0: with nine steps it
        // takes 8 to 0.
        for (std::size_t i = before.size(); i-- > 0;) {
            form->mitemUndoClick(nullptr);
            QCOMPARE(snap(), before[i]);
        }
        QVERIFY(!form->History().CanUndo());
        for (std::size_t i = 0; i < after.size(); ++i) {
            form->mitemRedoClick(nullptr);
            QCOMPARE(snap(), after[i]);
        }
        // A new step after some undos drops what could have been redone.
        form->mitemUndoClick(nullptr);
        form->mitemUndoClick(nullptr);
        add(3, 3, 3);
        QVERIFY(!form->History().CanRedo());
        // Nine steps less the two undone leave seven, and the new add makes eight.
        QCOMPARE(form->History().Count(), before.size() - 1);
    }

    void theModifiedMarkFollowsTheSavedState()
    {
        const std::string path = home.filePath("three.txt").toStdString();
        QCOMPARE(form->Caption(), std::string("three - Tintora"));
        add(1, 2, 3);
        add(4, 5, 6);
        QCOMPARE(form->Caption(), std::string("three(変更) - Tintora"));
        // One add is still in the list after this undo, so it stays modified; only the second undo
        // reaches the state that was opened.
        form->mitemUndoClick(nullptr);
        QVERIFY(form->Document->Modified());
        form->mitemUndoClick(nullptr);
        QVERIFY(!form->Document->Modified());
        QCOMPARE(form->Caption(), std::string("three - Tintora"));
        form->mitemRedoClick(nullptr);
        QCOMPARE(form->Caption(), std::string("three(変更) - Tintora"));
        // Saved with one row added: that is the clean state now, on both sides of it.
        form->Document->SaveFile(path);
        // Saving keeps the history. The clean state now lies after the first of the two adds, so
        // one step either way from it counts as modified.
        QVERIFY(!form->Document->Modified());
        form->mitemUndoClick(nullptr);
        QVERIFY(form->Document->Modified());
        form->mitemRedoClick(nullptr);
        QVERIFY(!form->Document->Modified());
        form->mitemRedoClick(nullptr);
        QVERIFY(form->Document->Modified());
        form->mitemUndoClick(nullptr);
        QVERIFY(!form->Document->Modified());
        // Undone past the save and then changed otherwise: the saved state is gone for good.
        form->mitemUndoClick(nullptr);
        grid->SetRow(1);
        // This step replaces both adds and brings the history to position 1 again, the position
        // that was saved. The list is a different one, though, so comparing positions alone would
        // wrongly show it as unmodified.
        form->btnDownClick(form->btnDown);
        QVERIFY(form->Document->Modified());
        // The list is as it was first opened, but the file now holds one row more, so it still
        // differs from what was saved.
        form->mitemUndoClick(nullptr);
        QVERIFY(form->Document->Modified());
    }

    void newAndOpenClearTheHistory()
    {
        add(1, 2, 3);
        QVERIFY(form->mitemUndo->Enabled());
        form->Document->OpenFile(home.filePath("three.txt").toStdString());
        QVERIFY(!form->mitemUndo->Enabled());
        // With nothing to undo the caption is the bare command, without the name of a step.
        QCOMPARE(form->mitemUndo->Caption(), std::string("元に戻す(&U)"));
        add(1, 2, 3);
        form->mitemUndoClick(nullptr);
        QVERIFY(form->mitemRedo->Enabled());
        form->mitemNewClick(nullptr); // unmodified after the undo: no question
        QVERIFY(!form->History().CanUndo());
        QVERIFY(!form->History().CanRedo());
        QVERIFY(!form->mitemRedo->Enabled());
    }

    void theHistoryKeepsTheLatestThousandSteps()
    {
        // The mask keeps red within 0 to 255: add 256 starts at 0 again.
        for (int i = 0; i < 1005; ++i)
            add(i & 255, 0, 0);
        QCOMPARE(form->History().Count(), std::size_t(1000));
        int undone = 0;
        while (form->History().CanUndo()) {
            form->mitemUndoClick(nullptr);
            ++undone;
        }
        QCOMPARE(undone, 1000);
        // The five oldest adds stay.
        QCOMPARE(form->ColourCount(), 3 + 5);
        // The saved state went with the dropped steps: modified, whatever is undone.
        QVERIFY(form->Document->Modified());
    }

    void selectionAndScrollComeBack()
    {
        for (int i = 0; i < 200; ++i)
            add(i & 255, 1, 2);
        // The first 200 adds were never saved, so this brings back the three rows, and the second
        // batch starts from a grid that has already been filled and scrolled.
        form->Document->OpenFile(home.filePath("three.txt").toStdString());
        for (int i = 0; i < 200; ++i)
            add(i & 255, 1, 2);
        grid->SetRow(120);
        grid->SetCol(3);
        grid->SetTopRow(110);
        const TListView before = form->ListView();
        // Makes sure the scroll position was really taken, as the comparison after undo would
        // otherwise prove little.
        QCOMPARE(before.TopRow, 110);
        form->btnDelClick(form->btnDel);
        grid->SetRow(1); // the user goes elsewhere
        // Going to row 1 scrolled the grid to the top, so undo has to restore the scroll position
        // as well as the cell.
        QCOMPARE(grid->TopRow(), 1);
        form->mitemUndoClick(nullptr);
        QCOMPARE(form->ListView(), before);
        // Rows 1 to 3 come from the file and row 4 holds the add with i = 0, so row 120 holds i =
        // 116, its red value in column 3.
        QCOMPARE(grid->Cells(3, 120), std::to_string(116 & 255));
    }

    void ctrlZInATextFieldIsTheFieldsOwnUndo_data()
    {
        QTest::addColumn<bool>("inGrid");
        QTest::newRow("colour field") << false;
        QTest::newRow("cell editor") << true;
    }
    void ctrlZInATextFieldIsTheFieldsOwnUndo()
    {
        QFETCH(bool, inGrid);
        // Gives both cases a known starting text: the red field shows 9, and the new row 4 has an
        // empty comment.
        add(9, 9, 9);
        const Snapshot before = snap();
        QLineEdit *edit = nullptr;
        if (inGrid) {
            grid->SetRow(4);
            grid->SetCol(6);
            grid->SetFocus();
            grid->SetEditorMode(true);
            edit = qobject_cast<QLineEdit *>(WidgetOf(grid->InplaceEditor()));
        } else {
            form->edtRed->SetFocus();
            edit = qobject_cast<QLineEdit *>(WidgetOf(form->edtRed));
        }
        // Focus may arrive only after events are processed, so this waits for it before typing.
        QTRY_VERIFY(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, "12");
        // Ctrl+Z as the X server gives it: its text is the control character SUB.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_Z, QString(QChar(0x1A)),
                            Qt::ControlModifier);
        // The field's own undo takes back the typed 12 and returns the text it held before: empty
        // in the cell, 9 in the red field.
        QCOMPARE(edit->text(), inGrid ? QString() : QString("9"));
        // The list's history is untouched: the add is still there to undo.
        QCOMPARE(form->History().Position(), std::size_t(1));
        QCOMPARE(form->ColourCount(), before.count);
        // Away from the field, Ctrl+Z undoes the list's last step.
        grid->SetEditorMode(false);
        grid->SetFocus();
        QTRY_VERIFY(WidgetOf(grid)->hasFocus());
        const int count = form->ColourCount();
        QTest::keyClick(WidgetOf(grid), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->ColourCount(), count - 1);
        // Ctrl+Shift+Z and, below, Ctrl+Y both redo; each is pressed after an undo and must bring
        // the count back.
        QTest::keyClick(WidgetOf(grid), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(form->ColourCount(), count);
        QTest::keyClick(WidgetOf(grid), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(WidgetOf(grid), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(form->ColourCount(), count);
    }
};

TINTORA_TEST_MAIN(TestUndo)
#include "tst_undo.moc"
