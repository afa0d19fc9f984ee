// The string grid's geometry: rectangles, hit testing, scrolling and row moves.
#include "GridLayout.h"
#include "TestFixture.h"

#include <QTest>

using namespace tintora;

namespace {

// 7 columns like the colour list: widths 26, 32, 60, 32, 30, 30, 64; rows 17 high; lines 1.
TGridLayout ColourList(int rows)
{
    TGridLayout g;
    g.SetColCount(7);
    g.SetRowCount(rows);
    g.SetDefaultRowHeight(17);
    const int widths[] = {26, 32, 60, 32, 30, 30, 64};
    for (int c = 0; c < 7; ++c)
        g.SetColWidth(c, widths[c]);
    g.SetClientSize(260, 180); // 10 rows of 18 pixels: heading and 9 colour rows
    return g;
}

} // namespace

Q_DECLARE_METATYPE(tintora::TLayoutRect)
Q_DECLARE_METATYPE(tintora::TGridCoord)

namespace QTest {
template <> char *toString(const tintora::TLayoutRect &r)
{
    return qstrdup(QByteArray("(" + QByteArray::number(r.Left) + "," + QByteArray::number(r.Top) +
                              "," + QByteArray::number(r.Right) + "," +
                              QByteArray::number(r.Bottom) + ")")
                       .constData());
}
template <> char *toString(const tintora::TGridCoord &p)
{
    return qstrdup(QByteArray("[" + QByteArray::number(p.X) + "," + QByteArray::number(p.Y) + "]")
                       .constData());
}
} // namespace QTest

class CmbGridLayoutTest : public QObject
{
    Q_OBJECT
private slots:
    void cellRects_data();
    void cellRects();
    void hitTest();
    void scrolling();
    void moveRow();
    void replaceRows_data();
    void replaceRows();
};

void CmbGridLayoutTest::cellRects_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("r");
    QTest::addColumn<TLayoutRect>("rect");
    QTest::newRow("heading corner") << 1 << 0 << 0 << TLayoutRect{0, 0, 26, 17};
    QTest::newRow("first colour, hex") << 1 << 2 << 1 << TLayoutRect{60, 18, 120, 35};
    QTest::newRow("comment clipped at the client edge")
        << 1 << 6 << 1 << TLayoutRect{216, 18, 260, 35};
    QTest::newRow("last row shown") << 1 << 0 << 9 << TLayoutRect{0, 162, 26, 179};
    QTest::newRow("below the client area") << 1 << 0 << 10 << TLayoutRect{};
    QTest::newRow("scrolled away") << 50 << 1 << 49 << TLayoutRect{};
    QTest::newRow("scrolled row under the heading") << 50 << 1 << 50 << TLayoutRect{27, 18, 59, 35};
    QTest::newRow("heading stays when scrolled") << 50 << 3 << 0 << TLayoutRect{121, 0, 153, 17};
    QTest::newRow("outside the grid") << 1 << 7 << 1 << TLayoutRect{};
}

void CmbGridLayoutTest::cellRects()
{
    QFETCH(int, top);
    QFETCH(int, c);
    QFETCH(int, r);
    QFETCH(TLayoutRect, rect);
    TGridLayout g = ColourList(100);
    g.SetTopRow(top);
    QCOMPARE(g.CellRect(c, r), rect);
}

void CmbGridLayoutTest::hitTest()
{
    TGridLayout g = ColourList(100);
    g.SetTopRow(40);
    // Every visible cell's corners map back to the cell; the grid line belongs to the cell
    // before it, as a press on it does.
    for (int r : {0, 40, 45}) {
        for (int c = 0; c < 7; ++c) {
            const TLayoutRect rc = g.CellRect(c, r);
            QVERIFY(!rc.IsEmpty());
            QCOMPARE(g.MouseCoord(rc.Left, rc.Top), (TGridCoord{c, r}));
            QCOMPARE(g.MouseCoord(rc.Right - 1, rc.Bottom - 1), (TGridCoord{c, r}));
        }
    }
    QCOMPARE(g.MouseCoord(-1, 5), TGridCoord{});
    QCOMPARE(g.MouseCoord(260, 5), TGridCoord{});
    TGridLayout small = ColourList(3);
    QCOMPARE(small.MouseCoord(10, 100), TGridCoord{}); // below the last row
}

void CmbGridLayoutTest::scrolling()
{
    TGridLayout g = ColourList(100000);
    // The client area holds the heading and 9 rows.
    QCOMPARE(g.VisibleRowCount(), 9);
    QCOMPARE(g.MaxTopRow(), 100000 - 9);
    QVERIFY(!g.SetTopRow(0)); // never into the fixed rows
    QCOMPARE(g.TopRow(), 1);
    QVERIFY(g.SetTopRow(1 << 30));
    QCOMPARE(g.TopRow(), 100000 - 9);
    QCOMPARE(g.LastVisibleRow(), 99999);

    // Moving the current row scrolls just enough to show it whole.
    g.SetTopRow(1);
    g.SetCurrent(1, 12);
    QCOMPARE(g.TopRow(), 4);
    QCOMPARE(g.CellRect(1, 12).Bottom, 179);
    g.SetCurrent(1, 2);
    QCOMPARE(g.TopRow(), 2);
    g.SetCurrent(0, 0); // the current cell never lies in the fixed area
    QCOMPARE(g.Col(), 1);
    QCOMPARE(g.Row(), 1);

    // Shrinking the grid pulls the scroll position back.
    g.SetTopRow(5000);
    g.SetRowCount(20);
    QCOMPARE(g.TopRow(), 20 - 9);
    QCOMPARE(g.Row(), 1);
}

void CmbGridLayoutTest::moveRow()
{
    TGridLayout g = ColourList(5);
    for (int r = 1; r < 5; ++r)
        g.SetCell(2, r, "row" + std::to_string(r));
    g.SetRowHeight(3, 30);
    g.MoveRow(3, 1); // dragged above the first
    QCOMPARE(g.Cell(2, 1), std::string("row3"));
    QCOMPARE(g.Cell(2, 2), std::string("row1"));
    QCOMPARE(g.Cell(2, 3), std::string("row2"));
    QCOMPARE(g.RowHeight(1), 30);
    g.MoveRow(1, 4);
    QCOMPARE(g.Cell(2, 4), std::string("row3"));
    QCOMPARE(g.Cell(2, 3), std::string("row4"));
    g.SetCell(9, 9, "ignored");
    QCOMPARE(g.Cell(9, 9), std::string());
}

void CmbGridLayoutTest::replaceRows_data()
{
    QTest::addColumn<int>("before");  // rows of the grid, the heading included
    QTest::addColumn<int>("columns"); // of the store
    QTest::addColumn<int>("stored");  // rows in the store
    QTest::newRow("a long list for a short one") << 4 << 7 << 300;
    QTest::newRow("a short list for a long one") << 300 << 7 << 2;
    QTest::newRow("a store of fewer columns") << 20 << 3 << 30;
    QTest::newRow("a store of more columns") << 20 << 9 << 30;
}

void CmbGridLayoutTest::replaceRows()
{
    QFETCH(int, before);
    QFETCH(int, columns);
    QFETCH(int, stored);
    TGridLayout g = ColourList(before);
    g.SetCell(2, 0, "16進"); // the heading stays
    for (int r = 1; r < before; ++r)
        g.SetCell(6, r, "old" + std::to_string(r));
    g.SetRowHeight(1, 40);
    g.SetCurrent(3, before - 1);
    g.SetTopRow(before - 1);
    TGridRows rows(columns);
    for (int r = 0; r < stored; ++r) {
        std::vector<std::string> cells(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
            cells[static_cast<std::size_t>(c)] = std::to_string(r) + ":" + std::to_string(c);
        cells[1].clear(); // an empty cell between full ones
        rows.Append(cells);
    }
    QCOMPARE(rows.Count(), stored);
    QCOMPARE(rows.Cell(2, stored - 1), std::to_string(stored - 1) + ":2");

    g.ReplaceRows(1, std::move(rows));
    QCOMPARE(rows.Count(), 0);
    QCOMPARE(g.RowCount(), 1 + stored);
    QCOMPARE(g.Cell(2, 0), std::string("16進"));
    QCOMPARE(g.RowHeight(0), 17);
    for (int r : {1, stored / 2 + 1, stored}) {
        QCOMPARE(g.RowHeight(r), 17);
        for (int c = 0; c < 7; ++c) {
            const std::string expected =
                c < columns && c != 1 ? std::to_string(r - 1) + ":" + std::to_string(c) : "";
            QCOMPARE(g.Cell(c, r), expected);
        }
    }
    // The current cell and the scroll position stay inside the new rows.
    QVERIFY(g.Row() >= 1 && g.Row() < g.RowCount());
    QVERIFY(g.TopRow() >= 1 && g.TopRow() <= g.MaxTopRow());
    QCOMPARE(g.Col(), 3);
}

TINTORA_TEST_APPLESS_MAIN(CmbGridLayoutTest)

#include "tst_gridlayout.moc"
