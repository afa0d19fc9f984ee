// The combo grid: a string grid whose columns each have a cell kind (TCellKind) that says how
// their texts are aligned, whether they are edited in place, and whether their cells are push
// buttons or check boxes. The kinds and the initial cell texts are stored with the form as
// "CellKind" and "CellData".
#pragma once

#include "controls/CmbGridKind.h"
#include "platform/Grids.h"

namespace tintora {

class TComboGrid;
using TGridBtnClick = std::function<void(TObject *Sender, int ACol, int ARow)>;

// The width of the drop-down button: the system's horizontal scroll-bar arrow, read once.
int ButtonWidth();

// The in-place editor of the combo grid: the grid's masked editor with a private copy of the
// current column's kind.
class TComboInplaceEdit : public TInplaceEdit
{
public:
    explicit TComboInplaceEdit(TComponent *AOwner);
    TCellKind &CellKind() { return FCellKind; }
    void SetCellKind(const TCellKind *Value);

protected:
    void DoExit() override;

private:
    TCellKind FCellKind;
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
