// The colour list on a form of its own, without the main window: what it tells its owner of
// each command (the rows changed, the history changed, back at the saved state) and that a
// command with nothing to do tells nothing; the chosen row's colour as the editor can hold it;
// a load given up halfway leaves the list as it was.
#include "Classes.h"
#include "Forms.h"
#include "TestFixture.h"
#include "WidgetOf.h"
#include "app/ColourListPane.h"

#include <QTest>

#include <functional>
#include <optional>
#include <stdexcept>

using namespace tintora;

using TCommand = std::function<void(TColourListPane &)>;
Q_DECLARE_METATYPE(TCommand)

class TestColourListPane : public QObject
{
    Q_OBJECT
    TForm *form = nullptr;
    TColourListPane *list = nullptr;
    int changes = 0, historyChanges = 0, backAtSaved = 0;

private slots:
    void init()
    {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 320, 200);
        list = new TColourListPane(form, form);
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
        // Two colours as a file gives them: no history, the saved state.
        const std::string file = "255,0,0,red\r\n0,255,0,green\r\n";
        TMemoryStream stream;
        stream.SetData(std::vector<char>(file.begin(), file.end()));
        list->Load(TColourListReader(stream));
        list->MarkSaved();
        changes = historyChanges = backAtSaved = 0;
        list->OnChange = [this](TObject *) { ++changes; };
        list->OnHistoryChange = [this](TObject *) { ++historyChanges; };
        list->OnBackAtSaved = [this](TObject *) { ++backAtSaved; };
    }
    void cleanup() { form->Free(); }

    void commandEvents_data()
    {
        QTest::addColumn<TCommand>("command");
        QTest::addColumn<int>("changes");
        QTest::addColumn<int>("historyChanges");
        QTest::addColumn<int>("backAtSaved");
        QTest::addColumn<int>("count");
        QTest::newRow("add") << TCommand([](TColourListPane &l) {
            l.AddColour({1, 2, 3});
        }) << 1 << 1 << 0 << 3;
        QTest::newRow("delete") << TCommand([](TColourListPane &l) { l.DeleteRow(); }) << 1 << 1
                                << 0 << 1;
        QTest::newRow("delete, then the last colour") << TCommand([](TColourListPane &l) {
            l.DeleteRow();
            l.DeleteRow();
        }) << 1 << 1 << 0 << 1;
        QTest::newRow("up from the first row") << TCommand([](TColourListPane &l) {
            l.Grid1->SetRow(1);
            l.MoveRowUp();
        }) << 0 << 0 << 0 << 2;
        QTest::newRow("down from the last row") << TCommand([](TColourListPane &l) {
            l.Grid1->SetRow(2);
            l.MoveRowDown();
        }) << 0 << 0 << 0 << 2;
        QTest::newRow("undo with nothing to undo")
            << TCommand([](TColourListPane &l) { l.Undo(); }) << 0 << 0 << 0 << 2;
        QTest::newRow("add, undone") << TCommand([](TColourListPane &l) {
            l.AddColour({1, 2, 3});
            l.Undo();
        }) << 2 << 2 << 1 << 2;
        QTest::newRow("add, undone, redone") << TCommand([](TColourListPane &l) {
            l.AddColour({1, 2, 3});
            l.Undo();
            l.Redo();
        }) << 3 << 3 << 1 << 3;
        QTest::newRow("rows added as one step") << TCommand([](TColourListPane &l) {
            l.AddRows(
                {{"", "", "#010203", "1", "2", "3", "a"}, {"", "", "#040506", "4", "5", "6", "b"}},
                "import");
        }) << 1 << 1 << 0 << 4;
    }
    void commandEvents()
    {
        QFETCH(TCommand, command);
        QFETCH(int, changes);
        QFETCH(int, historyChanges);
        QFETCH(int, backAtSaved);
        QFETCH(int, count);
        command(*list);
        QCOMPARE(this->changes, changes);
        QCOMPARE(this->historyChanges, historyChanges);
        QCOMPARE(this->backAtSaved, backAtSaved);
        QCOMPARE(list->Count(), count);
        QCOMPARE(int(list->Rows().size()), count);
    }

    void cancelledLoadLeavesTheList_data()
    {
        // 10,000 rows are reported at 4,096 and 8,192.
        QTest::addColumn<std::size_t>("stopAt");
        QTest::newRow("at the first report") << std::size_t(4096);
        QTest::newRow("at the last report") << std::size_t(8192);
    }
    void cancelledLoadLeavesTheList()
    {
        QFETCH(std::size_t, stopAt);
        list->AddColour({1, 2, 3}); // a step to undo
        list->Grid1->SetRow(2);
        const TColourList rows = list->Rows();
        const TListView view = list->View();
        const int gridRows = list->Grid1->RowCount();
        const std::string undoName = list->History().UndoStep()->Name;
        changes = historyChanges = backAtSaved = 0;

        std::string file;
        for (int r = 0; r < 10000; ++r)
            file += std::to_string(r % 256) + ",0,0,c" + std::to_string(r) + "\r\n";
        TMemoryStream stream;
        stream.SetData(std::vector<char>(file.begin(), file.end()));
        const TColourListReader reader(stream);
        std::vector<std::size_t> reported;
        QVERIFY_THROWS_EXCEPTION(EAbort,
                                 list->Load(reader, [&](std::size_t done, std::size_t total) {
                                     reported.push_back(done);
                                     if (total != 10000)
                                         throw std::logic_error("total " + std::to_string(total));
                                     if (done >= stopAt) Abort();
                                 }));
        QCOMPARE(reported.back(), stopAt);
        QCOMPARE(list->Count(), 3);
        QCOMPARE(list->Rows(), rows);
        QCOMPARE(list->Grid1->RowCount(), gridRows);
        QCOMPARE(list->View(), view);
        QVERIFY(list->History().UndoStep());
        QCOMPARE(list->History().UndoStep()->Name, undoName);
        QCOMPARE(changes + historyChanges + backAtSaved, 0);
        // Undo still takes back the step from before the load.
        list->Undo();
        QCOMPARE(list->Count(), 2);

        // The same rows loaded to the end replace the list, with a new history.
        list->Load(reader);
        QCOMPARE(list->Count(), 10000);
        QCOMPARE(list->Grid1->RowCount(), 10001);
        QCOMPARE(list->Grid1->Cells(colComment, 10000), std::string("c9999"));
        QCOMPARE(list->Grid1->Cells(colNumber, 10000), std::string("10000"));
        QCOMPARE(list->Grid1->Cells(colHex, 1), std::string("#000000"));
        QVERIFY(!list->History().UndoStep());
    }

    // The walk over the rows hands on what Rows() copies, through one row buffer: a cell
    // emptied, or shorter than the one before it, comes as it is held, never with what the
    // buffer held for the row before. The empty list's placeholder row is no row.
    void forEachRowAsTheGridHoldsThem()
    {
        list->Grid1->SetCells(colComment, 1, std::string(100, 'a')); // beyond a short text
        list->Grid1->SetCells(colComment, 2, "");
        list->AddColour({1, 2, 3});
        list->Grid1->SetCells(colComment, 3, "b");
        TColourList walked;
        std::vector<std::size_t> indexes;
        list->ForEachRow([&](std::size_t i, const TColourListRow &row) {
            indexes.push_back(i);
            walked.push_back(row);
        });
        QCOMPARE(indexes, (std::vector<std::size_t>{0, 1, 2}));
        QCOMPARE(walked, list->Rows());
        QCOMPARE(walked[1][colComment], std::string());
        QCOMPARE(walked[2][colComment], std::string("b"));
        QCOMPARE(walked[2][colHex], std::string("#010203"));

        list->Clear();
        int visited = 0;
        list->ForEachRow([&](std::size_t, const TColourListRow &) { ++visited; });
        QCOMPARE(visited, 0);
    }

    void chosenRowAsTheEditorHoldsIt()
    {
        // A blue typed beyond 255 stays in the list and reaches the editor clamped.
        list->Grid1->SetCells(colBlue, 2, "999");
        std::optional<TRgb> chosen;
        list->OnRowChosen = [&](TRgb c) { chosen = c; };
        list->Grid1->SetRow(1);
        list->Grid1->SetRow(2);
        QVERIFY(chosen);
        QCOMPARE(*chosen, (TRgb{0, 255, 255}));
        QCOMPARE(list->Grid1->Cells(colBlue, 2), std::string("999"));
    }
};

TINTORA_APP_TEST_MAIN(TestColourListPane)
#include "tst_colourlistpane.moc"
