// The string grid: cells in rows and columns with fixed (heading) rows and columns, column
// widths and row heights, the current cell, scroll bars, column sizing and row moving with the
// mouse, and an in-place editor for the current cell.
//
// Built as a control of our own that paints its visible cells on its canvas, not on the
// toolkit's item views. The grid's users draw every cell themselves (DrawCell with the
// background of the cell's state already filled, then OnDrawCell), take the raw mouse and key
// handling over (a button cell pressed by Space is a left-button press sent to the grid at the
// cell's corner), ask for cell rectangles and the cell under a point in client pixels, and
// show, move and hide one in-place editor over the current cell. An item view would put a
// delegate, a selection model and header views between all of these and the cells while
// giving nothing the grid needs beyond what TGridLayout already does in time proportional to
// what is visible (100,000 rows scroll and paint like 100). Keyboard navigation is the grid's
// own (arrows, pages, Home/End, Tab with goTabs).
#pragma once

#include "Controls.h"
#include "GridLayout.h"

#include <functional>
#include <memory>
#include <span>
#include <string>

namespace tintora {

class TFiler;
class TCustomGrid;

enum TGridOption : unsigned {
    goFixedVertLine = 1,
    goFixedHorzLine = 2,
    goVertLine = 4,
    goHorzLine = 8,
    goDrawFocusSelected = 32,
    goColSizing = 128,
    goRowMoving = 256,
    goEditing = 1024,
    goAlwaysShowEditor = 8192,
    goThumbTracking = 16384,
};
using TGridOptions = unsigned;

enum TGridDrawStateFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

using TDrawCellEvent = std::function<void(TObject *Sender, int ACol, int ARow, const TRect &Rect,
                                          TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject *Sender, int ACol, int ARow, bool &CanSelect)>;
using TMovedEvent = std::function<void(TObject *Sender, int FromIndex, int ToIndex)>;
using TGetEditEvent = std::function<void(TObject *Sender, int ACol, int ARow, std::string &Value)>;
using TSetEditEvent =
    std::function<void(TObject *Sender, int ACol, int ARow, const std::string &Value)>;

// The grid's in-place editor: a single-line edit over the current cell, with the grid's edit
// mask (see EditMask.h) and length limit. The grid creates it through CreateEditor when
// editing first starts and keeps it for its lifetime.
class TInplaceEdit : public TWinControl
{
public:
    explicit TInplaceEdit(TComponent *AOwner);
    ~TInplaceEdit() override;

    TCustomGrid *Grid() const { return FGrid; }
    std::string Text() const;
    void SetText(const std::string &s);
    std::string EditMask() const { return FEditMask; }
    void SetEditMask(const std::string &mask);
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int n);
    void SelectAll();
    bool Modified() const;
    void SetModified(bool v);
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // The text rectangle in client coordinates (EM_SETRECT): the text is laid out and
    // scrolled inside it. The editor's own is (2, 2, Width - 2, Height), set on every move.
    TRect GetEditRect() const;
    void SetEditRect(const TRect &r);
    void ShowCaret();

protected:
    void KeyDown(int &Key, TShiftState Shift) override;
    void KeyPress(char32_t &Key) override;
    void DoExit() override;
    // The keyboard focus came from (went to) the other control, nullptr when that is no
    // control of the program. The original library's handling is the enter (exit) notification.
    // Switching top-level windows is no focus change here; a pop-up of the editor's own
    // taking the keys is one.
    virtual void WMSetFocus(TWinControl *Other);
    virtual void WMKillFocus(TWinControl *Other);
    // The editor was moved or sized: the text rectangle goes back to the editor's own.
    virtual void BoundsChanged();
    // Whether the focus message being handled comes from deactivating or activating the
    // editor's window (which is no exit from or entry into the control).
    bool FocusFromWindowSwitch() const { return FWindowSwitch; }

private:
    friend class TCustomGrid;
    friend class TInplaceEditWidget;
    TCustomGrid *FGrid = nullptr;
    TRect FEditRect;
    std::string FEditMask;
    int FMaxLength = 0;
    bool FWindowSwitch = false;
};

class TCustomGrid : public TCustomControl
{
public:
    explicit TCustomGrid(TComponent *AOwner);
    ~TCustomGrid() override;

    int ColCount() const { return FLayout.ColCount(); }
    int RowCount() const { return FLayout.RowCount(); }
    void SetColCount(int n);
    void SetRowCount(int n);
    // count empty rows inserted before row at; count rows from at on removed (the rows below
    // move up). Whole rows move: as fast on 100,000 rows as on 10.
    void InsertRows(int at, int count);
    void DeleteRows(int at, int count);
    // Every row from at on replaced by the rows of the store in one step, however many
    // (TGridLayout::ReplaceRows); the store is left empty.
    void ReplaceRows(int at, TGridRows &&rows);
    int FixedCols() const { return FLayout.FixedCols(); }
    int FixedRows() const { return FLayout.FixedRows(); }
    void SetFixedCols(int n);
    void SetFixedRows(int n);
    int DefaultColWidth() const { return FLayout.DefaultColWidth(); }
    int DefaultRowHeight() const { return FLayout.DefaultRowHeight(); }
    void SetDefaultColWidth(int w);
    void SetDefaultRowHeight(int h);
    int ColWidths(int c) const { return FLayout.ColWidth(c); }
    void SetColWidths(int c, int w);
    int GridLineWidth() const { return FLayout.GridLineWidth; }
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions o);
    bool DefaultDrawing() const { return FDefaultDrawing; }

    int Col() const { return FLayout.Col(); }
    int Row() const { return FLayout.Row(); }
    void SetCol(int c) { FocusCell(c, Row()); }
    void SetRow(int r) { FocusCell(Col(), r); }
    int TopRow() const { return FLayout.TopRow(); }
    int LeftCol() const { return FLayout.LeftCol(); }
    void SetTopRow(int r);
    void SetLeftCol(int c);
    int VisibleRowCount() const { return FLayout.VisibleRowCount(); }
    int VisibleColCount() const { return FLayout.VisibleColCount(); }

    TRect ClientRect() const override; // less the scroll bars
    // Empty for a cell out of view.
    TRect CellRect(int ACol, int ARow) const;
    TGridCoord MouseCoord(int X, int Y) const;
    void MouseToCell(int X, int Y, int &ACol, int &ARow) const;
    void InvalidateCell(int ACol, int ARow);
    void InvalidateRow(int ARow);

    bool EditorMode() const { return FEditorMode; }
    void SetEditorMode(bool v);
    TInplaceEdit *InplaceEditor() const { return FInplaceEdit; }

    // The properties a form stores besides the published ones.
    virtual void DefineProperties(TFiler &Filer) {}

    TSelectCellEvent OnSelectCell;
    TMovedEvent OnRowMoved;
    TNotifyEvent OnTopLeftChanged;
    TGetEditEvent OnGetEditMask;
    TGetEditEvent OnGetEditText;
    TSetEditEvent OnSetEditText;

    // The number of cells the last paint drew; shows that only what is visible is painted.
    int LastPaintedCells() const { return FPaintedCells; }

    struct GridImpl;

protected:
    virtual void DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState) {}
    virtual bool SelectCell(int ACol, int ARow);
    virtual void RowMoved(int FromIndex, int ToIndex);
    virtual void TopLeftChanged();
    virtual TInplaceEdit *CreateEditor();
    virtual bool CanEditShow();
    virtual std::string GetEditMask(int ACol, int ARow);
    virtual int GetEditLimit() { return 0; }
    virtual std::string GetEditText(int ACol, int ARow);
    virtual void SetEditText(int ACol, int ARow, const std::string &Value);
    // Win32's cancel-mode notification: a press elsewhere should close pop-ups. Sent
    // by a pop-up of the in-place editor (its drop-down list) when a mouse button goes down
    // outside it, with the control under the pointer as Sender (nullptr for a press outside
    // the program's windows): while a pop-up is up, the toolkit brings every press to it.
    virtual void CancelMode(TObject *Sender) {}

    void ShowEditor();
    void HideEditor();
    void UpdateEditorBounds();
    // Moves the current cell, asking SelectCell first; scrolls it into view.
    void FocusCell(int ACol, int ARow, bool showEditorAfter = false);
    bool IsActiveControl() const;

    void Paint() override;
    void Resize() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(int &Key, TShiftState Shift) override;
    void KeyPress(char32_t &Key) override;
    void DoExit() override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;

    TGridLayout FLayout;

private:
    friend class TInplaceEdit;
    friend struct GridImpl;
    GridImpl *gimpl() const;
    void updateScrollBars();
    void scrolled(); // after TopRow or LeftCol moved
    void moveBy(int dc, int dr, bool toEnd);
    enum class State { Normal, Selecting, ColSizing, RowMoving } FState = State::Normal;
    TGridOptions FOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
    bool FDefaultDrawing = true;
    TColor FFixedColor = clBtnFace;
    bool FEditorMode = false;
    TInplaceEdit *FInplaceEdit = nullptr; // owned by the grid as a component
    int FSizingIndex = -1, FSizingPos = 0, FSizingOrigin = 0;
    int FMoveFrom = -1;
    int FMoveTo = -1; // where a row being dragged would land, shown by a line
    int moveTarget(int Y) const;
    int FPaintedCells = 0;
    bool FUpdatingScrollBars = false;
};

class TStringGrid : public TCustomGrid
{
public:
    explicit TStringGrid(TComponent *AOwner);

    std::string Cells(int ACol, int ARow) const { return FLayout.Cell(ACol, ARow); }
    void SetCells(int ACol, int ARow, const std::string &Value);
    // Every cell of a row at once (from column 0), one repaint of the row.
    void SetRowCells(int ARow, std::span<const std::string> Values);
    // Every cell of a row at once (from column 0) into Values, reusing their buffers.
    void RowCells(int ARow, std::span<std::string> Values) const { FLayout.RowCells(ARow, Values); }

    TDrawCellEvent OnDrawCell;

protected:
    void DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState) override;
    std::string GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const std::string &Value) override;
};

} // namespace tintora
