// The geometry and cells of the string grid, apart from any window: column widths and row
// heights, fixed rows and columns, the scroll position, cell rectangles, the cell under a point,
// the current cell and the cell texts. The grid control draws and handles input on top of it.
//
// Every question here costs in proportion to what is visible, never to the number of rows: the
// scroll position is a row index (TopRow), rectangles are found by walking from it, and the
// scroll limit by walking back from the last row. So 100,000 rows paint and scroll like 100.
// Plain C++, so the benchmark and the tests of the geometry need no display.
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tintora {

// Half-open rectangle of the geometry (the grid control hands out the library's own
// rectangles); empty when Right <= Left or Bottom <= Top.
struct TLayoutRect
{
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    bool operator==(const TLayoutRect &) const = default;
};

struct TGridCoord
{
    int X = -1, Y = -1; // column, row
    bool operator==(const TGridCoord &) const = default;
};

// Rows of cells apart from any grid, packed as the grid packs its own. A list read from a file
// fills one while the grid goes on showing the list before it; the grid then takes the rows
// over whole (TGridLayout::ReplaceRows) without copying a cell, so a read given up halfway
// leaves the grid as it was.
class TGridRows
{
public:
    explicit TGridRows(int columns);
    int ColCount() const { return FColumns; }
    int Count() const { return static_cast<int>(FRows.size()); }
    // Room for n rows. A store that a grid takes over from row at on is best given room for
    // at more: the grid's rows before at go in front of its rows without a second block.
    void Reserve(int n) { FRows.reserve(static_cast<std::size_t>(std::max(n, 0))); }
    // A row at the end, its cells from column 0 (missing ones empty, extra ones ignored).
    void Append(std::span<const std::string> texts);
    std::string Cell(int c, int r) const;

private:
    friend class TGridLayout;
    int FColumns;
    std::vector<std::string> FRows;
};

class TGridLayout
{
public:
    TGridLayout();

    int ColCount() const { return static_cast<int>(FColWidths.size()); }
    int RowCount() const { return static_cast<int>(FRowHeights.size()); }
    void SetColCount(int n);
    void SetRowCount(int n); // new rows are empty and of the default height; rows cut are lost
    int FixedCols() const { return FFixedCols; }
    int FixedRows() const { return FFixedRows; }
    void SetFixedCols(int n);
    void SetFixedRows(int n);
    int DefaultColWidth() const { return FDefaultColWidth; }
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultColWidth(int w);  // sets every column
    void SetDefaultRowHeight(int h); // sets every row
    int ColWidth(int c) const { return FColWidths[static_cast<std::size_t>(c)]; }
    int RowHeight(int r) const { return FRowHeights[static_cast<std::size_t>(r)]; }
    void SetColWidth(int c, int w);
    void SetRowHeight(int r, int h);

    // The line after each cell: vertical lines widen columns, horizontal ones rows; fixed and
    // normal areas have their own switches.
    int GridLineWidth = 1;
    bool FixedVertLine = true, FixedHorzLine = true, VertLine = true, HorzLine = true;
    int VLine(int c) const
    {
        return (c < FFixedCols ? FixedVertLine : VertLine) ? GridLineWidth : 0;
    }
    int HLine(int r) const
    {
        return (r < FFixedRows ? FixedHorzLine : HorzLine) ? GridLineWidth : 0;
    }

    void SetClientSize(int w, int h);
    int ClientWidth() const { return FClientWidth; }
    int ClientHeight() const { return FClientHeight; }

    // The first scrolled row and column shown; always within [Fixed, Max].
    int TopRow() const { return FTopRow; }
    int LeftCol() const { return FLeftCol; }
    bool SetTopRow(int r);  // clamped; true when it moved
    bool SetLeftCol(int c); // clamped; true when it moved
    int MaxTopRow() const;  // the last row is fully visible from here
    int MaxLeftCol() const;
    int VisibleRowCount() const; // scrolled rows fully visible from TopRow (at least 1)
    int VisibleColCount() const;

    // The cell's rectangle in client coordinates, clipped to the client area; empty when the
    // cell is scrolled out of view or outside the grid.
    TLayoutRect CellRect(int c, int r) const;
    TGridCoord MouseCoord(int x, int y) const; // (-1, -1) outside every cell
    // Left edge of column c and top edge of row r, or -1 when out of view.
    int ColLeft(int c) const;
    int RowTop(int r) const;
    int LastVisibleRow() const; // last row whose top is inside the client area
    int LastVisibleCol() const;

    // Current cell; moving it scrolls it into view.
    int Col() const { return FCol; }
    int Row() const { return FRow; }
    void SetCurrent(int c, int r); // clamped to the scrolled area
    void ScrollInView(int c, int r);

    // Cell texts; out-of-range reads give the empty text, out-of-range writes are ignored.
    std::string Cell(int c, int r) const;
    void SetCell(int c, int r, std::string_view text);
    // All cells of a row at once, from column 0 (missing ones empty, extra ones ignored).
    void SetRowCells(int r, std::span<const std::string> texts);
    // The cells of a row from column 0 into texts, as many as it has room for (those beyond
    // the grid's columns, and every one of a row out of range, emptied). The texts keep their
    // buffers, so a walk over every row with the same texts allocates next to nothing.
    void RowCells(int r, std::span<std::string> texts) const;
    // Moves row `from` (texts and height) to index `to`, shifting those between.
    void MoveRow(int from, int to);
    // count empty rows of the default height before row at (at = RowCount appends); count
    // rows from at on taken out, those below moving up. Whole rows move, never cell by cell.
    void InsertRows(int at, int count);
    void DeleteRows(int at, int count);
    // Every row from at on (at is clamped to 1..RowCount) given up for the rows of the store,
    // which is left empty; they are of the default height. At least one row stays.
    void ReplaceRows(int at, TGridRows &&rows);

private:
    void Clamp();
    std::vector<int> FColWidths, FRowHeights;
    // Each row's cells packed into one text: per column its length (7 bits a byte, the high
    // bit saying more follow) and its bytes; a row of only empty cells is the empty text. A
    // list of 100,000 rows then costs one small block per row rather than one per cell.
    std::vector<std::string> FRows;
    int FFixedCols = 1, FFixedRows = 1;
    int FDefaultColWidth = 64, FDefaultRowHeight = 24;
    int FClientWidth = 0, FClientHeight = 0;
    int FTopRow = 1, FLeftCol = 1;
    int FCol = 1, FRow = 1;
};

} // namespace tintora
