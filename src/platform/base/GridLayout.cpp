/*
 * Keeps the cell texts, row heights, column widths, fixed part, scroll position and current cell
 * of a grid, and works out from them where cells lie and which cell a point hits. Each row's texts
 * are packed into one string, and a row without text is an empty string that takes no heap block.
 * Cell and RowCells decode such a string by walking it from the start; SetCell, SetRowCells and
 * SetColCount write it back in the same form. Changes of size or count end in Clamp, which brings
 * the top row, left column and current cell back into range. The geometry methods walk from the
 * fixed rows or columns to the first scrolled one, adding up sizes and lines.
 */
#include "GridLayout.h"

#include <algorithm>
#include <iterator>

namespace tintora {

namespace {} // namespace

// FRowHeights and FRows hold one entry per row and must stay the same length in every method that
// adds, removes or moves rows. The round brackets matter: (5, 64) is five widths of 64, while
// braces would make a list of two numbers.
TGridLayout::TGridLayout() : FColWidths(5, 64), FRowHeights(5, 24), FRows(5) {}

namespace {

// Writes n in groups of 7 bits, lowest first, with the high bit set on every byte but the last.
// Lengths up to 127 take one byte; 300 becomes AC 02 (300 & 7F = 2C, plus 80, then 300 >> 7 = 2).
void putLength(std::string &out, std::size_t n)
{
    while (n >= 0x80) {
        out += static_cast<char>(0x80 | (n & 0x7F));
        n >>= 7;
    }
    out += static_cast<char>(n);
}

// Reads the length at row[at] and moves at past it.
std::size_t getLength(const std::string &row, std::size_t &at)
{
    std::size_t n = 0;
    // The test against row.size() ends the walk on a row that stops in the middle of a length, so
    // nothing is read past its end.
    for (int shift = 0; at < row.size(); shift += 7) {
        const auto b = static_cast<unsigned char>(row[at++]);
        n |= static_cast<std::size_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    return n;
}

// Gives exactly columns cells: those the row does not reach stay empty, those beyond columns are
// dropped. SetColCount relies on both to widen or narrow a row.
std::vector<std::string> unpackRow(const std::string &row, int columns)
{
    std::vector<std::string> cells(static_cast<std::size_t>(columns));
    std::size_t at = 0;
    for (int c = 0; c < columns && at < row.size(); ++c) {
        const std::size_t n = getLength(row, at);
        cells[static_cast<std::size_t>(c)].assign(row, at, n);
        at += n;
    }
    return cells;
}

// A packed row is, for every column in turn, the length and then the bytes of the text: "ab", "",
// "c" in three columns give 02 a b 00 01 c. Texts missing from cells are stored as length 0,
// surplus ones are ignored. If no cell has text the result is the empty string, which all readers
// take as a row of empty cells.
std::string packRow(std::span<const std::string> cells, int columns)
{
    std::size_t size = 0;
    bool any = false;
    for (int c = 0; c < columns && c < static_cast<int>(cells.size()); ++c) {
        size += cells[static_cast<std::size_t>(c)].size() + 1;
        any = any || !cells[static_cast<std::size_t>(c)].empty();
    }
    if (!any) return {};
    std::string row;
    // The estimate counts one length byte per cell; the 4 spare bytes take up a few longer
    // lengths. It only saves reallocations, as append grows the string when needed.
    row.reserve(size + 4);
    for (int c = 0; c < columns; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        const std::string_view text =
            i < cells.size() ? std::string_view(cells[i]) : std::string_view();
        putLength(row, text.size());
        row.append(text);
    }
    row.shrink_to_fit();
    return row;
}

// Has to step over every cell before c, so the cost grows with the column. An empty row or a cell
// past its end gives an empty text.
std::string cellOf(const std::string &row, int c)
{
    std::size_t at = 0;
    for (int k = 0; at < row.size(); ++k) {
        const std::size_t n = getLength(row, at);
        if (k == c) return row.substr(at, n);
        at += n;
    }
    return {};
}

} // namespace

TGridRows::TGridRows(int columns) : FColumns(std::max(columns, 1)) {}

void TGridRows::Append(std::span<const std::string> texts)
{
    FRows.push_back(packRow(texts, FColumns));
}

std::string TGridRows::Cell(int c, int r) const
{
    if (c < 0 || r < 0 || c >= FColumns || r >= Count()) return {};
    return cellOf(FRows[static_cast<std::size_t>(r)], c);
}

void TGridLayout::SetColCount(int n)
{
    n = std::max(n, 1);
    FColWidths.resize(static_cast<std::size_t>(n), FDefaultColWidth);
    // The old column count is not needed here, since a packed row tells its own lengths. Texts in
    // removed columns are lost, and widening again brings back empty cells.
    for (auto &row : FRows)
        if (!row.empty()) row = packRow(unpackRow(row, n), n);
    // Must come before Clamp: std::clamp needs its lower bound not above its upper one, and
    // FFixedCols is the lower bound for FCol.
    if (FFixedCols >= n) FFixedCols = n - 1;
    Clamp();
}

void TGridLayout::SetRowCount(int n)
{
    n = std::max(n, 1);
    FRowHeights.resize(static_cast<std::size_t>(n), FDefaultRowHeight);
    FRows.resize(static_cast<std::size_t>(n));
    // Gives memory back only after a large drop in rows, so that small changes do not copy the
    // whole table each time.
    if (FRows.capacity() > FRows.size() * 2) FRows.shrink_to_fit();
    if (FFixedRows >= n) FFixedRows = n - 1;
    Clamp();
}

void TGridLayout::SetFixedCols(int n)
{
    // At most ColCount() - 1, so at least one column is left to scroll and to hold the current
    // cell.
    FFixedCols = std::clamp(n, 0, ColCount() - 1);
    Clamp();
}

void TGridLayout::SetFixedRows(int n)
{
    FFixedRows = std::clamp(n, 0, RowCount() - 1);
    Clamp();
}

// Also overwrites widths set one by one with SetColWidth; to keep those, set the default first.
void TGridLayout::SetDefaultColWidth(int w)
{
    FDefaultColWidth = std::max(w, 0);
    std::fill(FColWidths.begin(), FColWidths.end(), FDefaultColWidth);
    Clamp();
}

void TGridLayout::SetDefaultRowHeight(int h)
{
    FDefaultRowHeight = std::max(h, 0);
    std::fill(FRowHeights.begin(), FRowHeights.end(), FDefaultRowHeight);
    Clamp();
}

void TGridLayout::SetColWidth(int c, int w)
{
    if (c >= 0 && c < ColCount()) FColWidths[static_cast<std::size_t>(c)] = std::max(w, 0);
    Clamp();
}

void TGridLayout::SetRowHeight(int r, int h)
{
    if (r >= 0 && r < RowCount()) FRowHeights[static_cast<std::size_t>(r)] = std::max(h, 0);
    Clamp();
}

void TGridLayout::SetClientSize(int w, int h)
{
    FClientWidth = std::max(w, 0);
    FClientHeight = std::max(h, 0);
    Clamp();
}

// The smallest top row that still shows the last row whole. It adds rows from the bottom up until
// the room below the fixed rows is used. With 10 rows of 24, lines of 1, no fixed rows and a room
// of 100, rows 9 to 6 use 99 and row 5 would make 124, so the result is 6.
int TGridLayout::MaxTopRow() const
{
    int fixed = 0;
    for (int r = 0; r < FFixedRows; ++r)
        fixed += RowHeight(r) + HLine(r);
    const int room = FClientHeight - fixed;
    // The line below the last row may lie outside: the row itself is whole without it.
    int used = -HLine(RowCount() - 1), r = RowCount() - 1;
    for (; r >= FFixedRows; --r) {
        used += RowHeight(r) + HLine(r);
        if (used > room) break;
    }
    // When even the last row is taller than the room, r + 1 is RowCount() and is cut back to the
    // last row. The max keeps the upper bound from falling below the lower one.
    return std::clamp(r + 1, FFixedRows, std::max(FFixedRows, RowCount() - 1));
}

int TGridLayout::MaxLeftCol() const
{
    int fixed = 0;
    for (int c = 0; c < FFixedCols; ++c)
        fixed += ColWidth(c) + VLine(c);
    const int room = FClientWidth - fixed;
    // The line after the last column may lie outside: the column itself is whole without it.
    int used = -VLine(ColCount() - 1), c = ColCount() - 1;
    for (; c >= FFixedCols; --c) {
        used += ColWidth(c) + VLine(c);
        if (used > room) break;
    }
    return std::clamp(c + 1, FFixedCols, std::max(FFixedCols, ColCount() - 1));
}

// Expects FFixedRows and FFixedCols to be below the counts already. It keeps the current cell out
// of the fixed part but does not scroll to it, so that cell may lie outside the view afterwards.
void TGridLayout::Clamp()
{
    FTopRow = std::clamp(FTopRow, FFixedRows, MaxTopRow());
    FLeftCol = std::clamp(FLeftCol, FFixedCols, MaxLeftCol());
    FCol = std::clamp(FCol, FFixedCols, ColCount() - 1);
    FRow = std::clamp(FRow, FFixedRows, RowCount() - 1);
}

// Returns whether the position really moved: a request past the end while already at MaxTopRow
// gives false.
bool TGridLayout::SetTopRow(int r)
{
    const int old = FTopRow;
    FTopRow = std::clamp(r, FFixedRows, MaxTopRow());
    return FTopRow != old;
}

bool TGridLayout::SetLeftCol(int c)
{
    const int old = FLeftCol;
    FLeftCol = std::clamp(c, FFixedCols, MaxLeftCol());
    return FLeftCol != old;
}

// The y of the row's upper edge, or -1 for a row that is out of range, scrolled away above or
// starts below the client area. With one fixed row, top row 3, heights of 24 and lines of 1, row 4
// is at 25 + 25 = 50 and row 2 gives -1. Fixed rows are not tested against the client height.
int TGridLayout::RowTop(int r) const
{
    if (r < 0 || r >= RowCount()) return -1;
    int y = 0;
    if (r < FFixedRows) {
        for (int i = 0; i < r; ++i)
            y += RowHeight(i) + HLine(i);
        return y;
    }
    if (r < FTopRow) return -1;
    for (int i = 0; i < FFixedRows; ++i)
        y += RowHeight(i) + HLine(i);
    for (int i = FTopRow; i < r; ++i) {
        y += RowHeight(i) + HLine(i);
        // Ends the walk at the lower edge, so asking for a far row costs no more than the rows in
        // view.
        if (y >= FClientHeight) return -1;
    }
    return y < FClientHeight ? y : -1;
}

int TGridLayout::ColLeft(int c) const
{
    if (c < 0 || c >= ColCount()) return -1;
    int x = 0;
    if (c < FFixedCols) {
        for (int i = 0; i < c; ++i)
            x += ColWidth(i) + VLine(i);
        return x;
    }
    if (c < FLeftCol) return -1;
    for (int i = 0; i < FFixedCols; ++i)
        x += ColWidth(i) + VLine(i);
    for (int i = FLeftCol; i < c; ++i) {
        x += ColWidth(i) + VLine(i);
        if (x >= FClientWidth) return -1;
    }
    return x < FClientWidth ? x : -1;
}

TLayoutRect TGridLayout::CellRect(int c, int r) const
{
    const int x = ColLeft(c), y = RowTop(r);
    if (x < 0 || y < 0) return {};
    // The right and lower edges are cut at the client area, and the grid lines are not part of the
    // rectangle.
    return {x, y, std::min(x + ColWidth(c), FClientWidth),
            std::min(y + RowHeight(r), FClientHeight)};
}

TGridCoord TGridLayout::MouseCoord(int x, int y) const
{
    if (x < 0 || y < 0 || x >= FClientWidth || y >= FClientHeight) return {};
    auto find = [](int p, int count, int fixed, int first, auto size, auto line) {
        int pos = 0;
        for (int i = 0; i < fixed; ++i) {
            const int end = pos + size(i) + line(i);
            if (p < end) return i;
            pos = end;
        }
        for (int i = first; i < count; ++i) {
            const int end = pos + size(i) + line(i);
            if (p < end) return i;
            pos = end;
        }
        return -1;
    };
    const int c = find(
        x, ColCount(), FFixedCols, FLeftCol, [this](int i) { return ColWidth(i); },
        [this](int i) { return VLine(i); });
    const int r = find(
        y, RowCount(), FFixedRows, FTopRow, [this](int i) { return RowHeight(i); },
        [this](int i) { return HLine(i); });
    if (c < 0 || r < 0) return {};
    return {c, r};
}

// The last row with any part in view, cut off or not; VisibleRowCount counts only whole ones. With
// no fixed rows, rows of 24 plus a line of 1 and a height of 90, this gives row 3 (counted from 0)
// from the top, while the count is 3.
int TGridLayout::LastVisibleRow() const
{
    int y = 0;
    for (int i = 0; i < FFixedRows; ++i)
        y += RowHeight(i) + HLine(i);
    int r = FTopRow;
    for (; r < RowCount(); ++r) {
        y += RowHeight(r) + HLine(r);
        if (y >= FClientHeight) break;
    }
    return std::min(r, RowCount() - 1);
}

int TGridLayout::LastVisibleCol() const
{
    int x = 0;
    for (int i = 0; i < FFixedCols; ++i)
        x += ColWidth(i) + VLine(i);
    int c = FLeftCol;
    for (; c < ColCount(); ++c) {
        x += ColWidth(c) + VLine(c);
        if (x >= FClientWidth) break;
    }
    return std::min(c, ColCount() - 1);
}

int TGridLayout::VisibleRowCount() const
{
    int y = 0;
    for (int i = 0; i < FFixedRows; ++i)
        y += RowHeight(i) + HLine(i);
    int n = 0;
    for (int r = FTopRow; r < RowCount(); ++r) {
        // The line is added only after the test, because a row is whole even when its line falls
        // outside.
        y += RowHeight(r);
        if (y > FClientHeight) break;
        y += HLine(r);
        ++n;
    }
    // At least 1, even when the first row is taller than the space.
    return std::max(n, 1);
}

int TGridLayout::VisibleColCount() const
{
    int x = 0;
    for (int i = 0; i < FFixedCols; ++i)
        x += ColWidth(i) + VLine(i);
    int n = 0;
    for (int c = FLeftCol; c < ColCount(); ++c) {
        x += ColWidth(c);
        if (x > FClientWidth) break;
        x += VLine(c);
        ++n;
    }
    return std::max(n, 1);
}

// Moves the view as little as possible, each axis on its own. Fixed rows and columns are in place
// already and cause no scrolling. The indexes must be within the grid; SetCurrent clamps them
// first.
void TGridLayout::ScrollInView(int c, int r)
{
    if (r >= FFixedRows) {
        if (r < FTopRow)
            SetTopRow(r);
        else {
            // Walk back from r until the rows no longer fit: that is the smallest top row
            // that shows r whole.
            int fixed = 0;
            for (int i = 0; i < FFixedRows; ++i)
                fixed += RowHeight(i) + HLine(i);
            int used = 0, top = r;
            for (; top >= FFixedRows; --top) {
                used += RowHeight(top) + (top == r ? 0 : HLine(top));
                if (used > FClientHeight - fixed) break;
            }
            // If r alone is too tall, top + 1 would be r + 1, so r itself becomes the top row.
            // With rows of 24, lines of 1, a height of 100 and no fixed rows, r = 5 needs top row
            // 2 (rows 2 to 5 use 99).
            const int need = std::min(top + 1, r);
            // Only scrolls forward: a top row between need and r shows r already.
            if (FTopRow < need) SetTopRow(need);
        }
    }
    if (c >= FFixedCols) {
        if (c < FLeftCol)
            SetLeftCol(c);
        else {
            int fixed = 0;
            for (int i = 0; i < FFixedCols; ++i)
                fixed += ColWidth(i) + VLine(i);
            int used = 0, left = c;
            for (; left >= FFixedCols; --left) {
                used += ColWidth(left) + (left == c ? 0 : VLine(left));
                if (used > FClientWidth - fixed) break;
            }
            const int need = std::min(left + 1, c);
            if (FLeftCol < need) SetLeftCol(need);
        }
    }
}

void TGridLayout::SetCurrent(int c, int r)
{
    FCol = std::clamp(c, FFixedCols, ColCount() - 1);
    FRow = std::clamp(r, FFixedRows, RowCount() - 1);
    ScrollInView(FCol, FRow);
}

std::string TGridLayout::Cell(int c, int r) const
{
    if (c < 0 || r < 0 || c >= ColCount() || r >= RowCount()) return {};
    return cellOf(FRows[static_cast<std::size_t>(r)], c);
}

void TGridLayout::SetCell(int c, int r, std::string_view text)
{
    if (c < 0 || r < 0 || c >= ColCount() || r >= RowCount()) return;
    std::string &row = FRows[static_cast<std::size_t>(r)];
    if (row.empty()) {
        if (text.empty()) return;
        // One zero byte per column is a row of empty cells in packed form, which the code below
        // can then edit like any other.
        row.assign(static_cast<std::size_t>(ColCount()), '\0');
    }
    std::size_t at = 0;
    // getLength moves at past the length before its result is added, as the right side of += is
    // evaluated first. So each turn skips both the length and the text.
    for (int k = 0; k < c; ++k)
        at += getLength(row, at);
    std::size_t end = at;
    // From at to end is now the old length with its text. For 02 a b 00 01 c and c = 1 that is
    // bytes 3 to 4, and setting "x" gives 02 a b 01 x 01 c.
    end += getLength(row, end);
    std::string piece;
    putLength(piece, text.size());
    piece.append(text);
    row.replace(at, end - at, piece);
    // Each cell takes at least one byte, so a longer row must hold text and the scan is skipped.
    // Going back to the empty string keeps the form packRow uses for such a row.
    if (row.size() == static_cast<std::size_t>(ColCount()) &&
        row.find_first_not_of('\0') == std::string::npos)
        row.clear(); // all cells empty again
    row.shrink_to_fit();
}

// Reads a whole row in one walk, where calling Cell for each column would start again from the
// front. Entries without a cell behind them come back empty, also when r is out of range.
void TGridLayout::RowCells(int r, std::span<std::string> texts) const
{
    for (std::string &text : texts)
        text.clear();
    if (r < 0 || r >= RowCount()) return;
    const std::string &row = FRows[static_cast<std::size_t>(r)];
    std::size_t at = 0;
    const std::size_t n = std::min(texts.size(), static_cast<std::size_t>(ColCount()));
    for (std::size_t c = 0; c < n && at < row.size(); ++c) {
        const std::size_t length = getLength(row, at);
        texts[c].assign(row, at, length);
        at += length;
    }
}

void TGridLayout::SetRowCells(int r, std::span<const std::string> texts)
{
    if (r < 0 || r >= RowCount()) return;
    FRows[static_cast<std::size_t>(r)] = packRow(texts, ColCount());
}

// at may equal RowCount(), which appends. The current and top rows are plain indexes and do not
// move along with the rows pushed down.
void TGridLayout::InsertRows(int at, int count)
{
    if (count <= 0 || at < 0 || at > RowCount()) return;
    const auto pos = static_cast<std::ptrdiff_t>(at);
    FRows.insert(FRows.begin() + pos, static_cast<std::size_t>(count), std::string());
    FRowHeights.insert(FRowHeights.begin() + pos, static_cast<std::size_t>(count),
                       FDefaultRowHeight);
    Clamp();
}

void TGridLayout::DeleteRows(int at, int count)
{
    if (at < 0 || at >= RowCount()) return;
    // Cut first to the rows from at on, then to leave one: deleting 5 from row 0 of 5 rows removes
    // 4 and keeps the old last row.
    count = std::min(count, RowCount() - at);
    // At least one row stays, as SetRowCount keeps it.
    count = std::min(count, RowCount() - 1);
    if (count <= 0) return;
    const auto pos = static_cast<std::ptrdiff_t>(at);
    FRows.erase(FRows.begin() + pos, FRows.begin() + pos + count);
    FRowHeights.erase(FRowHeights.begin() + pos, FRowHeights.begin() + pos + count);
    if (FFixedRows >= RowCount()) FFixedRows = RowCount() - 1;
    Clamp();
}

// Keeps the rows before at with their heights and puts the store's rows in place of all the
// others, leaving the store empty. Row 0 always stays, so the grid has a row even when the store
// has none.
void TGridLayout::ReplaceRows(int at, TGridRows &&rows)
{
    at = std::clamp(at, 1, RowCount());
    std::vector<std::string> taken = std::move(rows.FRows);
    rows.FRows.clear();
    // A store packed for another number of columns is packed again: its rows must read as the
    // grid's own. The program's stores are made for the grid they go to, so this is rare.
    if (rows.FColumns != ColCount())
        for (auto &row : taken)
            if (!row.empty()) row = packRow(unpackRow(row, rows.FColumns), ColCount());
    // The rows before at go in front of the store's, inside the store's own block when it
    // has room for them: a million rows are then never held in two blocks at once.
    taken.insert(taken.begin(), std::make_move_iterator(FRows.begin()),
                 std::make_move_iterator(FRows.begin() + at));
    FRows = std::move(taken);
    // Shrinking to at first drops the heights of the replaced rows; a single resize would leave
    // them on the new ones.
    FRowHeights.resize(static_cast<std::size_t>(at));
    FRowHeights.resize(FRows.size(), FDefaultRowHeight);
    if (FRows.capacity() > FRows.size() * 2) FRows.shrink_to_fit();
    if (FFixedRows >= RowCount()) FFixedRows = RowCount() - 1;
    Clamp();
}

// Takes the item at from out and puts it at index to, shifting those between by one. For a b c d,
// moving 1 to 3 gives a c d b, and 3 to 1 gives a d b c.
template <class V> static void MoveItem(V &v, int from, int to)
{
    if (from < to)
        std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
    else if (from > to)
        std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
}

// Texts and heights move together. The current row keeps its index, so it may show another row's
// texts afterwards.
void TGridLayout::MoveRow(int from, int to)
{
    if (from < 0 || to < 0 || from >= RowCount() || to >= RowCount() || from == to) return;
    MoveItem(FRows, from, to);
    MoveItem(FRowHeights, from, to);
}

} // namespace tintora
