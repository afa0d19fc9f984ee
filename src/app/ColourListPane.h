// The colour list on the main window's left: the grid of collected colours, the commands that
// change its rows and the history that undoes them. The window wires its toolbar, menu and
// document to it; a colour comes in by AddColour, a chosen row's colour goes out by
// OnRowChosen.
#pragma once

#include "colour/ColourText.h"
#include "controls/CmbGrid.h"
#include "document/ColourListFile.h"
#include "document/ListHistory.h"

#include "Component.h"

#include <functional>
#include <string>
#include <string_view>

namespace tintora {

// The colour list's columns, left to right: the row's number, its swatch, the colour in hex,
// its red, green and blue, and the comment.
enum TListColumn : int {
    colNumber = 0,
    colSwatch = 1,
    colHex = 2,
    colRed = 3,
    colGreen = 4,
    colBlue = 5,
    colComment = 6,
    colCount = 7,
};

// Removes count rows from first on: the rows below move up cell by cell and the row count
// shrinks. Nothing happens for count <= 0 or a fixed first row; count is cut at the last row.
void DeleteGridRows(TStringGrid *grid, int first, int count);

class TColourListPane : public TComponent
{
public:
    // The grid is built on AParent and belongs to AOwner, as the window's other controls do:
    // made after the pane, it is freed before it.
    TColourListPane(TComponent *AOwner, TWinControl *AParent);

    TComboGrid *Grid1 = nullptr;

    // The number of colours in the list (rows 1..Count() of the grid).
    int Count() const { return FCount; }
    // The colour of a row as its cells 3, 4 and 5 give it (0x00BBGGRR, 32-bit wrap-around).
    TColor RowColour(int ARow) const;
    // Rows 1..Count() as the colour list file holds them.
    TColourList Rows() const;
    // The same rows one at a time, without a copy of the list: f gets each row's index (from
    // 0) and its cells, in one row buffer filled again for every row, as the reader's
    // ForEachRow hands them on. What f throws ends the walk and propagates.
    void
    ForEachRow(const std::function<void(std::size_t index, const TColourListRow &row)> &f) const;
    // The current cell and scroll position.
    TListView View() const;
    const TListHistory &History() const { return FHistory; }
    // The list as it stands is the one on disk, for undo to come back to.
    void MarkSaved() { FHistory.MarkClean(); }

    // The commands; each ends an open cell edit first (which becomes a step of its own) and
    // is one undoable step.
    void AddColour(TRgb colour);
    // The current row; the last colour stays: the list is emptied only by New or by loading.
    void DeleteRow();
    void MoveRowUp();
    void MoveRowDown();
    // Appends rows (their cells 1..6; the numbers are given here) as one step named name, as
    // an import of colours does; the first of them becomes the current row.
    void AddRows(const TColourList &rows, const std::string &name);
    // For a command that put count rows into the list from row first on itself (an import):
    // makes them one step named name, undone by removing them. before is View() as it was
    // before the rows came.
    void RecordRowsInserted(int first, int count, const std::string &name, const TListView &before);
    void Undo();
    void Redo();

    // Empties the list: no colours, one blank placeholder row, a new history.
    void Clear();
    // The rows a file was read into, in place of the list, with a new history. They are
    // taken into a store of their own first and replace the list in one step at the end;
    // progress, when given, is told every few thousand rows, and what it throws (EAbort for a
    // load the user gave up) leaves the list, its history and the current cell as they were.
    void Load(const TColourListReader &reader,
              const std::function<void(std::size_t done, std::size_t total)> &progress = {});
    // The comment column takes the width the others leave.
    void FitColumns();

    // The rows changed (a command, an undo or redo, a cell edit that changed its text).
    TNotifyEvent OnChange;
    // An undo or redo came back to where the list was saved.
    TNotifyEvent OnBackAtSaved;
    // A step was recorded, undone or redone, or the history started anew.
    TNotifyEvent OnHistoryChange;
    // A row was chosen: its colour, each component clamped into 0..255.
    std::function<void(TRgb colour)> OnRowChosen;
    // A row was pressed with the left button anywhere but on its number: a drag of its colour
    // begins (a press on the number moves the row).
    std::function<void(int ARow)> OnRowDrag;
    // Whether what one keystroke, paste or input-method commit put into a cell may stay; a
    // refused text leaves the cell and its editor as they were. All text stays without it.
    std::function<bool(std::string_view inserted)> OnAcceptTyped;

private:
    void Grid1DrawCell(TObject *Sender, int ACol, int ARow, const TRect &Rect,
                       TGridDrawState State);
    void Grid1MouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Grid1RowMoved(TObject *Sender, int FromIndex, int ToIndex);
    void Grid1SelectCell(TObject *Sender, int ACol, int ARow, bool &CanSelect);
    void Grid1EditEnd(TObject *Sender);
    void Grid1GetEditText(TObject *Sender, int ACol, int ARow, std::string &Value);
    void Grid1SetEditText(TObject *Sender, int ACol, int ARow, const std::string &Value);
    void changed();
    void swapRows(int a, int b);
    void endListEdit();
    void pushStep(TListStep step);
    void applyStep(const TListStep &step, bool forward);
    void insertListRows(int at, const TColourList &rows);
    void removeListRows(int at, int count);
    void moveListRow(int from, int to);
    void renumberRows(int from);
    void restoreView(const TListView &v);
    TColourListRow rowCells(int r) const;
    void beginListCommand(); // ends an open cell edit, which becomes a step of its own
    // Records the open cell edit as a step; whether its text changed.
    bool flushCellEdit();
    void fitNumberColumn();

    int FCount = 0;
    TListHistory FHistory;
    struct TPendingCellEdit
    {
        bool Active = false;
        int Col = 0, Row = 0;
        std::string Text; // before the edit
        TListView View;
    } FCellEdit;
    TListView FViewAtPress;
    int FNumberColWidth = 26; // the row-number column's width as last fitted
    std::string FEditBase;    // the edited cell's text before the latest keystroke or paste
};

} // namespace tintora
