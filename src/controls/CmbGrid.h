// The combo grid: a string grid whose columns each have a cell kind (TCellKind) that says how
// their texts are aligned, whether they are edited in place, and whether their cells are push
// buttons or check boxes. The kinds and the initial cell texts are stored with the form as
// "CellKind" and "CellData".
#pragma once

#include "Grids.h"
#include "ListBox.h"
#include "controls/CmbGridKind.h"

namespace tintora {

class TComboGrid;
using TGridBtnClick = std::function<void(TObject *Sender, int ACol, int ARow)>;

// The width of the drop-down button: the system's horizontal scroll-bar arrow, read once.
int ButtonWidth();

class TInplaceListBox;

// The in-place editor of the combo grid: the grid's masked editor with a private copy of the
// current column's kind. In a drop-down column it draws a button at its right edge and opens
// a list of the column's Items under itself.
class TComboInplaceEdit : public TInplaceEdit
{
public:
    explicit TComboInplaceEdit(TComponent *AOwner);
    ~TComboInplaceEdit() override;
    TCellKind &CellKind() { return FCellKind; }
    void SetCellKind(const TCellKind *Value);
    // Opens the list when it is hidden, closes it when it is shown.
    virtual void DropDown();
    // Keeps the text left of the drop-down button.
    using TInplaceEdit::SetEditRect;
    void SetEditRect();
    void ListClick(TObject *Sender);
    // Absent until the first drop-down kind is set.
    TInplaceListBox *ListBox() const { return FListBox; }
    int ButtonX() const { return FButtonX; }
    bool ButtonDrawnPressed() const { return FButtonPressed; }

protected:
    void Paint() override;
    void KeyDown(int &Key, TShiftState Shift) override;
    void KeyUp(int &Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WMSetFocus(TWinControl *Other) override;
    void WMKillFocus(TWinControl *Other) override;
    // Draws the button up or pressed (at once, before returning).
    void DrawDropDownButton(bool Pressed);

private:
    bool IsDropDown() const { return FCellKind.Kind == ctDropDown; }
    bool ListShown() const;
    void PaintDropDownButton(TCanvas &c, bool Pressed);
    TCellKind FCellKind;
    TInplaceListBox *FListBox = nullptr; // owned as a component of the editor
    int FButtonX = -1;
    bool FButtonPressed = false;
};

// The drop-down list: a window of the desktop under the editor, so that neither the grid nor
// the form clips it. Picks the selected entry into the editor at every mouse and key release.
class TInplaceListBox : public TListBox
{
public:
    TInplaceListBox(TComponent *AOwner, TComboInplaceEdit *Editor);
    void PickSelected();
    void SetParent(TWinControl *AParent) override;

protected:
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(int &Key, TShiftState Shift) override;
    void KeyUp(int &Key, TShiftState Shift) override;
    bool PressOutside(TControl *Sender, TPoint ScreenPos) override;

private:
    TComboInplaceEdit *FEditor; // not owned
};

class TComboGrid : public TStringGrid, public TCellKindHost
{
public:
    explicit TComboGrid(TComponent *AOwner);
    ~TComboGrid() override;

    TCellKind &CellKinds(int ACol);
    virtual void GridBtnClick(int ACol, int ARow);
    void ToggleCheck(std::string &Value, TCellKind &K, const TRect &R);
    void DefineProperties(TFiler &Filer) override;

    int PressedCol() const { return FPressedCol; }
    int PressedRow() const { return FPressedRow; }

    TDrawCellEvent OnDrawCell; // takes the place of the string grid's
    TGridBtnClick OnGridBtnClick;
    TNotifyEvent OnEditEnd;

    void CellKindChanged() override { Invalidate(); }

protected:
    TInplaceEdit *CreateEditor() override;
    bool CanEditShow() override;
    void DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState) override;
    std::string GetEditMask(int ACol, int ARow) override;
    int GetEditLimit() override;
    void TopLeftChanged() override;
    void DoExit() override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(int &Key, TShiftState Shift) override;
    void KeyUp(int &Key, TShiftState Shift) override;
    void KeyPress(char32_t &Key) override;
    void CancelMode(TObject *Sender) override;
    friend class TInplaceListBox; // sends the cancel mode of a press outside the list

    void DrawCellText(int ACol, int ARow, const TRect &R, TCellAlignment A, bool Fixed);
    void DrawKindCell(const TRect &R, bool Pressed, TCellKind &K, const std::string &Value);
    void DrawButtonCell(const TRect &R, bool Pressed, const std::string &Caption);
    void DrawCheckCell(const TRect &R, bool Pressed, TCellKind &K, const std::string &Value);

private:
    friend class TComboInplaceEdit;
    int FPressedCol = -1;
    int FPressedRow = -1;
    TCellKindList FCellKinds;
    bool FLeftDown = false; // a left-button press is passing through the grid
    TRect FFocusMark;       // a focus rectangle drawn at a press or release, until repainted
    bool FInPaint = false;
};

} // namespace tintora
