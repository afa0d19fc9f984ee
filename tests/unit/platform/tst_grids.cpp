// The string grid's keyboard navigation, as a table: start cell, key and modifiers, the cell
// it ends on. The grid has 6 columns and 20 rows, one of each fixed, so cells run from (1, 1)
// to (5, 19) and a page is a few rows.
#include "Forms.h"
#include "Grids.h"
#include "TestFixture.h"
#include "WidgetOf.h"

#include <QTest>

using namespace tintora;

// Sends single key presses to a live string grid and checks which cell becomes current. One form
// and one grid are built in initTestCase, serve all the table's rows and are given up in
// cleanupTestCase. Because the grid keeps its current cell between rows, keyboardNavigation sets
// column and row afresh each time before it presses the key.
class TestGrids : public QObject
{
    Q_OBJECT
    TForm *form = nullptr;
    TStringGrid *grid = nullptr;

private slots:
    void initTestCase()
    {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 420, 200);
        grid = new TStringGrid(form);
        grid->SetParent(form);
        grid->SetBounds(0, 0, 400, 160);
        grid->SetColCount(6);
        grid->SetRowCount(20);
        grid->SetFixedCols(1);
        grid->SetFixedRows(1);
        // Twenty rows of 24 pixels need 480, three times the grid's height of 160, so the last
        // rows start out of view and Ctrl+End has to go beyond what is shown.
        grid->SetDefaultRowHeight(24);
        grid->SetDefaultColWidth(60);
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
        grid->SetFocus();
    }
    void cleanupTestCase() { form->Free(); }

    void keyboardNavigation_data()
    {
        // Key and modifiers travel as plain int and are cast back to the Qt types at the key
        // press.
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("end");
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
        QTest::newRow("down") << QPoint(2, 3) << int(Qt::Key_Down) << none << QPoint(2, 4);
        QTest::newRow("up") << QPoint(2, 3) << int(Qt::Key_Up) << none << QPoint(2, 2);
        QTest::newRow("up stops below the fixed row")
            << QPoint(2, 1) << int(Qt::Key_Up) << none << QPoint(2, 1);
        QTest::newRow("down stops at the last row")
            << QPoint(2, 19) << int(Qt::Key_Down) << none << QPoint(2, 19);
        QTest::newRow("left") << QPoint(3, 5) << int(Qt::Key_Left) << none << QPoint(2, 5);
        QTest::newRow("right") << QPoint(3, 5) << int(Qt::Key_Right) << none << QPoint(4, 5);
        QTest::newRow("left stops right of the fixed column")
            << QPoint(1, 5) << int(Qt::Key_Left) << none << QPoint(1, 5);
        QTest::newRow("right stops at the last column")
            << QPoint(5, 5) << int(Qt::Key_Right) << none << QPoint(5, 5);
        // Without Ctrl, Home and End change the column only; row 7 stays.
        QTest::newRow("home: the first column")
            << QPoint(4, 7) << int(Qt::Key_Home) << none << QPoint(1, 7);
        QTest::newRow("end: the last column")
            << QPoint(2, 7) << int(Qt::Key_End) << none << QPoint(5, 7);
        // The first cell is (1, 1), not (0, 0), as the current cell stays out of the fixed row and
        // column.
        QTest::newRow("ctrl+home: the first cell")
            << QPoint(4, 7) << int(Qt::Key_Home) << ctrl << QPoint(1, 1);
        QTest::newRow("ctrl+end: the last cell")
            << QPoint(2, 7) << int(Qt::Key_End) << ctrl << QPoint(5, 19);
        QTest::newRow("ctrl+end from the first cell")
            << QPoint(1, 1) << int(Qt::Key_End) << ctrl << QPoint(5, 19);
        QTest::newRow("ctrl+end on the last cell")
            << QPoint(5, 19) << int(Qt::Key_End) << ctrl << QPoint(5, 19);
        // Both page cases start one row from the limit, so the expected cell does not depend on
        // how many rows make a page.
        QTest::newRow("page up stops at the first row")
            << QPoint(2, 2) << int(Qt::Key_PageUp) << none << QPoint(2, 1);
        QTest::newRow("page down stops at the last row")
            << QPoint(2, 18) << int(Qt::Key_PageDown) << none << QPoint(2, 19);
    }
    void keyboardNavigation()
    {
        QFETCH(QPoint, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        grid->SetCol(start.x());
        grid->SetRow(start.y());
        // Makes sure the start cell was accepted; otherwise a "stops at" case could pass from the
        // wrong cell.
        QCOMPARE(QPoint(grid->Col(), grid->Row()), start);
        QTest::keyClick(WidgetOf(grid), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // QTEST fetches the column "end" by name, which is why it has no QFETCH above.
        QTEST(QPoint(grid->Col(), grid->Row()), "end");
    }
};

TINTORA_APP_TEST_MAIN(TestGrids)
#include "tst_grids.moc"
