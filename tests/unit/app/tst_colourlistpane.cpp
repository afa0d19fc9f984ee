// The colour list on a form of its own, without the main window: what it tells its owner of
// each command (the rows changed, the history changed, back at the saved state) and that a
// command with nothing to do tells nothing; the chosen row's colour as the editor can hold it.
#include "Classes.h"
#include "Forms.h"
#include "TestFixture.h"
#include "WidgetOf.h"
#include "app/ColourListPane.h"

#include <QTest>

#include <functional>
#include <optional>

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
