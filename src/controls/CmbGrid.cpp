#include "controls/CmbGrid.h"

#include "Filer.h"
#include "FormatFloat.h"
#include "Utf8.h"

#include <algorithm>

namespace tintora {

// The system metric is read once, at the first call, and kept for the life of the program, so
// painting, hit tests and the edit rectangle work with one width.
int ButtonWidth()
{
    static const int width = GetSystemMetrics(SM_CXHSCROLL);
    return width;
}

namespace {
// A rectangle with no width or no height is empty, and so is an inverted one. TopLeftChanged uses
// this to notice that the current cell is out of view.
bool IsEmptyRect(const TRect &r)
{
    return r.Right <= r.Left || r.Bottom <= r.Top;
}
// Left and top edges belong to the rectangle, right and bottom do not: for 10..20, x = 10 is
// inside and x = 20 is not. The Space key depends on this, since it presses at the cell's top left
// corner.
bool Inside(const TRect &r, int x, int y)
{
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}
// These kinds are drawn by DrawKindCell and worked by press and release; CanEditShow refuses them
// the editor.
bool IsKindCell(TCellType k)
{
    return k == ctButton || k == ctCheck;
}
} // namespace

// ---------------------------------------------------------------------------------------------

TComboInplaceEdit::TComboInplaceEdit(TComponent *AOwner) : TInplaceEdit(AOwner) {}

TComboInplaceEdit::~TComboInplaceEdit() = default;

// Runs whenever CanEditShow is asked, so it must stand being repeated with the same kind. The list
// box is created at the first drop-down kind and then reused. A null kind only turns the editor
// back to plain text; the other settings and the list stay as they were.
void TComboInplaceEdit::SetCellKind(const TCellKind *Value)
{
    if (!Value) {
        FCellKind.Kind = ctText;
        return;
    }
    FCellKind.Assign(*Value);
    Invalidate(); // the button comes or goes with the kind
    if (!IsDropDown()) return;
    if (!FListBox) {
        // Owned by this editor, which is passed a second time as the target for the picked text.
        FListBox = new TInplaceListBox(this, this);
        FListBox->SetVisible(false);
        FListBox->SetTabStop(false);
        FListBox->SetParent(this);
        FListBox->OnClick = [this](TObject *Sender) { ListClick(Sender); };
    }
    // Emptied first, because the kind may be set many times and the items would otherwise pile up.
    FListBox->Clear();
    FListBox->SetWidth(FCellKind.DropDownWidth);
    for (int i = 0; i < FCellKind.Items().Count(); ++i)
        FListBox->Add(FCellKind.Items().Text(i));
}

bool TComboInplaceEdit::ListShown() const
{
    return FListBox && FListBox->Visible();
}

// Keeps the text clear of the button: with a width of 100 and a button of 17 the text area ends at
// 81.
void TComboInplaceEdit::SetEditRect()
{
    SetEditRect(Rect(2, 2, Width() - ButtonWidth() - 2, Height()));
}

// A toggle: a hidden list is prepared and shown, a visible one goes straight to the flip at the
// end and is hidden. Without a list box, which exists only once a drop-down kind has been set,
// nothing happens.
void TComboInplaceEdit::DropDown()
{
    if (!FListBox) return;
    if (!FListBox->Visible()) {
        if (FListBox->Count() > 0) {
            FListBox->SetItemIndex(0);
            FListBox->SetItemIndex(FListBox->IndexOf(Text()));
        }
        // Not narrower than the editor: a drop-down width of 80 under an editor of 120 gives 120.
        FListBox->SetWidth(std::max<int>(FCellKind.DropDownWidth, Width()));
        // Screen coordinates of the editor's lower left corner, because the list's window is
        // detached from the editor's.
        const TPoint p = ClientToScreen(TPoint{0, Height()});
        FListBox->SetBounds(p.X, p.Y, FListBox->Width(), FListBox->Height());
        // The keys go to the list once it shows: the editor loses the focus then.
        FListBox->SetFocus();
        SelectAll();
    }
    FListBox->SetVisible(!FListBox->Visible());
    Invalidate();
}

// The text is taken over before the grid is told, so that a click handler already finds the choice
// in the editor. An owner that is not a TComboGrid gets no report.
void TComboInplaceEdit::ListClick(TObject *Sender)
{
    if (FListBox) FListBox->PickSelected();
    if (auto *grid = dynamic_cast<TComboGrid *>(Owner()))
        grid->GridBtnClick(grid->Col(), grid->Row());
}

// The button goes on after the inherited painting, which would otherwise cover it. Whether it
// looks pressed comes from the state DrawDropDownButton stored.
void TComboInplaceEdit::Paint()
{
    TInplaceEdit::Paint();
    if (IsDropDown()) PaintDropDownButton(*ControlCanvas(), FButtonPressed);
}

namespace {
// The face of a push button, raised or pressed, as the drop-down button and the button cells
// draw it.
void DrawButtonFace(TCanvas &c, const TRect &R, bool Pressed)
{
    c.Pen.Width = 1;
    TRect e = R;
    if (!Pressed) {
        DrawEdge(c, e, BDR_RAISEDOUTER, BF_BOTTOMRIGHT);
        // The outer line was drawn at the right and bottom only, so only those two sides move in
        // by a pixel before the inner edges.
        e = Rect(R.Left, R.Top, R.Right - 1, R.Bottom - 1);
        DrawEdge(c, e, BDR_RAISEDINNER, BF_TOPLEFT);
        DrawEdge(c, e, BDR_RAISEDINNER, BF_BOTTOMRIGHT | BF_MIDDLE);
    } else {
        DrawEdge(c, e, BDR_SUNKENINNER, BF_TOPLEFT);
        DrawEdge(c, e, BDR_SUNKENOUTER, BF_BOTTOMRIGHT);
        e = Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
        DrawEdge(c, e, BDR_SUNKENOUTER, BF_TOPLEFT | BF_MIDDLE);
    }
}
} // namespace

void TComboInplaceEdit::DrawDropDownButton(bool Pressed)
{
    // Drawing happens in the paint that follows at once, over the edit's own.
    FButtonPressed = Pressed;
    Repaint();
}

// Restores the pen and brush colours it found, because the canvas is shared with the inherited
// painting.
void TComboInplaceEdit::PaintDropDownButton(TCanvas &c, bool Pressed)
{
    const int W = Width(), H = Height(), bw = ButtonWidth();
    const TRect r = Rect(W - bw, 0, W, H - 1);
    const TColor pen = c.Pen.Color, brush = c.Brush.Color;
    DrawButtonFace(c, r, Pressed);
    // The arrow stays where it is when the button is pressed.
    c.Pen.Color = clBtnText;
    // Four rows, each starting one pixel further right and lower and two pixels shorter: 7, 5, 3
    // and 1, a triangle pointing down.
    for (int i = 0; i < 4; ++i) {
        const int x = W - bw / 2 - 4 + i, y = H / 2 - 2 + i;
        c.MoveTo(x, y);
        c.LineTo(x + 7 - 2 * i, y);
    }
    if (Pressed) DrawFocusRect(c, Rect(W - bw, 0, W, H));
    c.Pen.Color = pen;
    c.Brush.Color = brush;
}

// With Alt held only Down is taken; other Alt combinations go to the inherited handler even while
// the list shows. Without Alt, an open list gets Enter and the arrows, and Esc closes it without
// picking. Key is set to 0 for whatever was used up here.
void TComboInplaceEdit::KeyDown(int &Key, TShiftState Shift)
{
    if (IsDropDown() && (Shift & ssAlt)) {
        // The system key: Alt+Down opens or closes the list.
        if (Key == VK_DOWN) {
            DropDown();
            Key = 0;
            return;
        }
    } else if (IsDropDown() && ListShown()) {
        // The four arrow keys have consecutive codes in the order Left, Up, Right, Down, so one
        // range covers them.
        if (Key == VK_RETURN || (Key >= VK_LEFT && Key <= VK_DOWN)) {
            FListBox->KeyDownMessage(Key, Shift);
            Key = 0;
            return;
        }
        if (Key == VK_ESCAPE) {
            FListBox->Hide();
            Key = 0;
            return;
        }
    }
    TInplaceEdit::KeyDown(Key, Shift);
}

// The releases must be passed on like the presses, because the list picks its item in KeyUp, not
// in KeyDown.
void TComboInplaceEdit::KeyUp(int &Key, TShiftState Shift)
{
    if (IsDropDown() && ListShown() && (Key == VK_RETURN || (Key >= VK_LEFT && Key <= VK_DOWN))) {
        FListBox->KeyUpMessage(Key, Shift);
        Key = 0;
        return;
    }
    TInplaceEdit::KeyUp(Key, Shift);
}

void TComboInplaceEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TInplaceEdit::MouseDown(Button, Shift, X, Y);
    // -1 means that no press began on the button. MouseUp opens the list only for a value of 0 or
    // more, so a press in the text that is released over the button does nothing.
    FButtonX = -1;
    if (IsDropDown() && X > Width() - ButtonWidth()) {
        DrawDropDownButton(true);
        FButtonX = X;
    }
}

// The arrow over the button, the text cursor elsewhere. The cursor is set only when it changes,
// not at every move.
void TComboInplaceEdit::MouseMove(TShiftState Shift, int X, int Y)
{
    TInplaceEdit::MouseMove(Shift, X, Y);
    const TCursor want = IsDropDown() && X > Width() - ButtonWidth() ? crArrow : crIBeam;
    if (Cursor() != want) SetCursor(want);
}

// The press must have begun on the button, but the release may come anywhere inside the editor.
// The button is raised and the mark cleared whether or not the list was toggled.
void TComboInplaceEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TInplaceEdit::MouseUp(Button, Shift, X, Y);
    // The click of a left release inside the editor comes before the release is done with.
    if (Button == TMouseButton::mbLeft && IsDropDown() && FButtonX >= 0 && X >= 0 && Y >= 0 &&
        X < Width() && Y < Height())
        DropDown();
    if (IsDropDown()) DrawDropDownButton(false);
    FButtonX = -1;
}

// The text area is set again at each focus gain, after the inherited handling, so that the text
// keeps clear of the button.
void TComboInplaceEdit::WMSetFocus(TWinControl *Other)
{
    TInplaceEdit::WMSetFocus(Other);
    if (IsDropDown()) SetEditRect();
    ShowCaret();
}

// OnEditEnd runs before the inherited handling of the focus loss. It also runs when the focus goes
// to the editor's own list, so a handler must not take it to mean that the user has left the cell.
void TComboInplaceEdit::WMKillFocus(TWinControl *Other)
{
    // Opening the list takes the focus to it: that is no reason to close it again.
    if (IsDropDown() && FListBox && Other != FListBox) FListBox->Hide();
    // The grid hears of every end of an edit, whether or not the text changed.
    if (auto *grid = dynamic_cast<TComboGrid *>(Owner()); grid && grid->OnEditEnd)
        grid->OnEditEnd(grid);
    TInplaceEdit::WMKillFocus(Other);
}

// ---------------------------------------------------------------------------------------------

TInplaceListBox::TInplaceListBox(TComponent *AOwner, TComboInplaceEdit *Editor)
    : TListBox(AOwner), FEditor(Editor)
{
    SetVisible(false);
}

void TInplaceListBox::SetParent(TWinControl *AParent)
{
    TListBox::SetParent(AParent);
    // Off the editor's window, onto the desktop, so that neither the grid nor the form clips it.
    if (AParent && !(ComponentState() & csDesigning)) DetachWindow();
}

// With nothing selected the editor keeps its text.
void TInplaceListBox::PickSelected()
{
    if (ItemIndex() >= 0 && FEditor) FEditor->SetText(Items(ItemIndex()));
}

// The item is picked before the list hides. A release with no item selected just closes it.
void TInplaceListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TListBox::MouseUp(Button, Shift, X, Y);
    PickSelected();
    Hide();
}

void TInplaceListBox::KeyDown(int &Key, TShiftState Shift)
{
    TListBox::KeyDown(Key, Shift);
    // The list holds the keys while it is shown: Esc and Alt+Down (or Up) close it, leaving the
    // editor's text as it is.
    if (Key == VK_ESCAPE || ((Shift & ssAlt) && (Key == VK_DOWN || Key == VK_UP))) {
        Hide();
        Key = 0;
    }
}

// Each release other than Esc copies the selected item, so the editor's text follows the arrow
// keys while the list stays open; Enter also closes it.
void TInplaceListBox::KeyUp(int &Key, TShiftState Shift)
{
    TListBox::KeyUp(Key, Shift);
    if (Key == VK_ESCAPE) return; // released after Esc closed the list
    PickSelected();
    if (Key == VK_RETURN) Hide();
}

bool TInplaceListBox::PressOutside(TControl *Sender, TPoint ScreenPos)
{
    // The grid's cancel mode closes the list for a press on any other control.
    if (auto *grid = FEditor ? dynamic_cast<TComboGrid *>(FEditor->Owner()) : nullptr)
        grid->CancelMode(Sender);
    // A press on the editor closes it too: the toolkit's pop-up holds the pointer while the
    // list is up, so the press could not reach the editor otherwise.
    Hide();
    // A press on the editor's button is done with here: it must not open the list again at
    // its release.
    if (!FEditor) return true;
    // The press arrives in screen coordinates. With an editor 100 wide and a button of 17, x from
    // 84 to 99 within the editor's height counts as the button and gives false; anything else
    // gives true.
    const TPoint p = FEditor->ScreenToClient(ScreenPos);
    return !(p.X > FEditor->Width() - ButtonWidth() && p.X < FEditor->Width() && p.Y >= 0 &&
             p.Y < FEditor->Height());
}

// ---------------------------------------------------------------------------------------------

TComboGrid::TComboGrid(TComponent *AOwner) : TStringGrid(AOwner) {}

TComboGrid::~TComboGrid() = default;

// Creates what is asked for, so even a plain read leaves a kind behind. Column 4 on an empty list
// makes five entries, of which only the last is filled; negative columns are taken as 0. Each kind
// is allocated on its own, so a reference stays good when the list grows, but not when loading
// replaces the list.
TCellKind &TComboGrid::CellKinds(int ACol)
{
    ACol = std::max(ACol, 0);
    if (static_cast<int>(FCellKinds.size()) < ACol + 1)
        FCellKinds.resize(static_cast<std::size_t>(ACol) + 1);
    auto &k = FCellKinds[static_cast<std::size_t>(ACol)];
    if (!k) {
        k = std::make_unique<TCellKind>();
        k->Grid = this;
    }
    return *k;
}

// The one way out for button presses, toggled checks, Enter on a button and choices from a list; a
// handler tells them apart by the column's kind.
void TComboGrid::GridBtnClick(int ACol, int ARow)
{
    if (OnGridBtnClick) OnGridBtnClick(this, ACol, ARow);
}

// Changes only the string it is given; the caller has to store it in the cell, as MouseUp does.
// The cell to repaint is found again from the rectangle's corner.
void TComboGrid::ToggleCheck(std::string &Value, TCellKind &K, const TRect &R)
{
    Value = NextCheckValue(K.Items(), Value);
    // The cell shows its new value at the next paint of its rectangle.
    InvalidateCell(MouseCoord(R.Left, R.Top).X, MouseCoord(R.Left, R.Top).Y);
}

// The grid becomes the editor's owner, which is how the editor finds its way back to GridBtnClick,
// OnEditEnd and CancelMode.
TInplaceEdit *TComboGrid::CreateEditor()
{
    return new TComboInplaceEdit(this);
}

// More than a question: it also hands the current column's kind to an existing editor, so that the
// editor is up to date before it shows, and hides the editor where the kind allows none.
bool TComboGrid::CanEditShow()
{
    const bool base = TStringGrid::CanEditShow();
    TCellKind &k = CellKinds(Col());
    if (auto *e = dynamic_cast<TComboInplaceEdit *>(InplaceEditor())) e->SetCellKind(&k);
    // With goAlwaysShowEditor the answer is yes while no edit is running, even if the inherited
    // check says no.
    if (k.Editable && (k.Kind == ctText || k.Kind == ctDropDown))
        return base || ((Options() & goAlwaysShowEditor) && !EditorMode());
    HideEditor();
    InvalidateCell(Col(), Row());
    return false;
}

// In a text column item 0 is the edit mask and item 1 the number format that DrawCellText uses. An
// empty item 0 leaves the mask to the inherited method.
std::string TComboGrid::GetEditMask(int ACol, int ARow)
{
    TCellKind &k = CellKinds(Col());
    if (k.Kind == ctText && !k.Items().Text(0).empty()) return k.Items().Text(0);
    return TStringGrid::GetEditMask(ACol, ARow);
}

int TComboGrid::GetEditLimit()
{
    TCellKind &k = CellKinds(Col());
    if (k.Kind == ctText) return k.MaxLength;
    return TStringGrid::GetEditLimit();
}

// After scrolling, the editor is hidden if its cell has gone out of view and moved along with the
// cell otherwise. The CanEditShow call also refreshes the editor's kind.
void TComboGrid::TopLeftChanged()
{
    TStringGrid::TopLeftChanged();
    if (IsEmptyRect(CellRect(Col(), Row())))
        HideEditor();
    else if (EditorMode() && CanEditShow())
        UpdateEditorBounds();
}

void TComboGrid::DoExit()
{
    TStringGrid::DoExit();
    if (!IsActiveControl()) // not when the focus only moved into the editor
        HideEditor();
}

void TComboGrid::Paint()
{
    FInPaint = true;
    TStringGrid::Paint();
    TCellKind &k = CellKinds(Col());
    // A current cell of button or check kind is drawn again over the inherited painting, with no
    // state flags and clipped to its own rectangle.
    if (IsKindCell(k.Kind)) {
        const TRect r = CellRect(Col(), Row());
        Canvas()->SetClipRect(r);
        DrawCell(Col(), Row(), r, 0);
        Canvas()->ResetClip();
    }
    // Drawn last and without the clip, since the mark may lie on another cell. It is emptied at
    // once, so each mark set by a press or release shows in one paint only.
    if (!IsEmptyRect(FFocusMark)) {
        DrawFocusRect(*Canvas(), FFocusMark);
        FFocusMark = TRect{};
    }
    FInPaint = false;
}

// The default drawing comes first and OnDrawCell paints over it. The three colours are put back
// afterwards, which also undoes what a handler did to them; pen width and brush style are not
// restored.
void TComboGrid::DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState)
{
    if (IsEmptyRect(ARect)) return;
    TCanvas &c = *Canvas();
    const TColor pen = c.Pen.Color, brush = c.Brush.Color, font = c.Font.Color;
    if (DefaultDrawing()) {
        TCellKind &k = CellKinds(ACol);
        const bool kind = IsKindCell(k.Kind);
        if (AState & gdFixed) {
            // Fixed rows show titles, so they are text whatever the column's kind. A fixed column
            // below them still draws its buttons and checks, but always raised.
            if (ARow < FixedRows() || !kind)
                DrawCellText(ACol, ARow, ARect, k.TitleAlignment(), true);
            else
                DrawKindCell(ARect, false, k, KindCellValue(k, Cells(ACol, ARow)));
        } else if (!kind) {
            DrawCellText(ACol, ARow, ARect, k.CellAlignment(), false);
        } else {
            DrawKindCell(ARect, ACol == FPressedCol && ARow == FPressedRow, k,
                         KindCellValue(k, Cells(ACol, ARow)));
        }
    }
    if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
    c.Pen.Color = pen;
    c.Brush.Color = brush;
    c.Font.Color = font;
}

void TComboGrid::DrawCellText(int ACol, int ARow, const TRect &R, TCellAlignment A, bool Fixed)
{
    TCanvas &c = *Canvas();
    TCellKind &k = CellKinds(ACol);
    std::string t = Cells(ACol, ARow);
    if (!Fixed && k.Kind == ctText && k.Items().Count() >= 2 && !k.Items().Text(1).empty() &&
        !t.empty()) {
        double v = 0;
        if (TryStrToFloat(t, v)) t = FormatFloat(k.Items().Text(1), v);
    }
    // A cell shows what fits its width, which no glyph narrower than a quarter of a pixel
    // exceeds: a text of megabytes (a comment a file brought in) is measured and drawn only as
    // far as it can be seen, so that painting the row does not take the window seconds.
    const std::size_t shown = 4 * static_cast<std::size_t>(std::max(0, R.Width())) + 64;
    if (t.size() > shown) {
        std::size_t cut = shown;
        while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80)
            --cut; // never half a character
        t.resize(cut);
    }
    const TTextPos p =
        CellTextPos(A, k.TextMargin, R.Width(), R.Height(), c.TextWidth(t), c.TextHeight(t), Fixed);
    c.Brush.Style = TBrushStyle::bsSolid;
    c.TextRect(R, R.Left + p.x, R.Top + p.y, t);
}

void TComboGrid::DrawKindCell(const TRect &R, bool Pressed, TCellKind &K, const std::string &Value)
{
    if (K.Kind == ctButton)
        DrawButtonCell(R, Pressed, Value);
    else if (K.Kind == ctCheck)
        DrawCheckCell(R, Pressed, K, Value);
}

void TComboGrid::DrawButtonCell(const TRect &R, bool Pressed, const std::string &Caption)
{
    TCanvas &c = *Canvas();
    DrawButtonFace(c, R, Pressed);
    TRect f = Rect(R.Left + 1, R.Top + 1, R.Right - 2, R.Bottom - 2);
    if (Pressed) f = Rect(f.Left + 1, f.Top + 1, f.Right + 1, f.Bottom + 1);
    const TColor brush = c.Brush.Color, pen = c.Pen.Color;
    // A caption longer than 255 bytes is cut at a character boundary.
    std::string cap = Caption.substr(0, 255);
    while (!cap.empty() && cap.size() < Caption.size() && Utf8IsTrail(Caption[cap.size()]))
        cap.pop_back();
    const int h = c.TextHeight(cap), w = c.TextWidth(cap);
    c.Brush.Color = clBtnFace;
    c.Brush.Style = TBrushStyle::bsSolid;
    c.TextRect(f, f.Left + (f.Right - f.Left) / 2 - w / 2, f.Top + (f.Bottom - f.Top - h) / 2, cap);
    c.Pen.Color = clBtnHighlight;
    c.MoveTo(R.Left, R.Bottom - 1);
    c.LineTo(R.Left, R.Top);
    c.LineTo(R.Right, R.Top);
    c.Brush.Color = brush;
    c.Pen.Color = pen;
}

namespace {
// Top and left in the first colour, bottom and right in the second; then one pixel in.
void Frame(TCanvas &c, TRect &r, TColor tl, TColor br)
{
    c.Pen.Width = 1;
    c.Pen.Color = tl;
    c.MoveTo(r.Left, r.Bottom - 1);
    c.LineTo(r.Left, r.Top);
    c.LineTo(r.Right, r.Top);
    c.Pen.Color = br;
    // Starts one pixel down, so that the top right corner keeps the first colour.
    c.MoveTo(r.Right - 1, r.Top + 1);
    c.LineTo(r.Right - 1, r.Bottom - 1);
    c.LineTo(r.Left, r.Bottom - 1);
    r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
}
} // namespace

void TComboGrid::DrawCheckCell(const TRect &R, bool Pressed, TCellKind &K, const std::string &Value)
{
    TCanvas &c = *Canvas();
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = clBtnFace;
    c.FillRect(R);
    TRect q = R;
    Frame(c, q, clBtnHighlight, clBtnShadow);
    Frame(c, q, clBtnShadow, clBtnHighlight);
    const int cx = q.Left + (q.Right - q.Left) / 2, cy = q.Top + (q.Bottom - q.Top) / 2;
    // A box of 13 by 13 around the centre: in a cell spanning 0..40 the two frames leave 2..38,
    // the centre is 20 and the box runs from 14 to 27.
    TRect b = Rect(cx - 6, cy - 6, cx + 7, cy + 7);
    const TCheckState st = CheckState(K.Items(), Value);
    // Pressed wins over the unknown state, so a grey box loses its grey while it is held down.
    c.Brush.Color = Pressed ? clBtnFace : st == TCheckState::Unknown ? clGrayText : clWindow;
    c.FillRect(b);
    Frame(c, b, clBtnShadow, clBtnHighlight);
    Frame(c, b, cl3DDkShadow, clBtnFace); // the window frame colour of the classic scheme
    // The two frames have shrunk the box from 13 to 9 pixels; one more on each side leaves 7 for
    // the cross. The pen width goes back to 1 here because DrawCell restores colours only.
    if (st == TCheckState::Checked) {
        b = Rect(b.Left + 1, b.Top + 1, b.Right - 1, b.Bottom - 1);
        c.Pen.Width = 2;
        c.Pen.Color = clBtnText;
        c.MoveTo(b.Left, b.Top);
        c.LineTo(b.Right - 1, b.Bottom - 1);
        c.MoveTo(b.Right - 1, b.Top);
        c.LineTo(b.Left, b.Bottom - 1);
        c.Pen.Width = 1;
    }
}

// Starts a press on a button or check cell; the action itself waits for MouseUp. The inherited
// handling comes first, and the old press is forgotten before the tests, so a press elsewhere
// cannot complete an earlier one.
void TComboGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == TMouseButton::mbLeft) FLeftDown = true;
    TStringGrid::MouseDown(Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft) return;
    const TGridCoord p = MouseCoord(X, Y);
    const TRect r = CellRect(p.X, p.Y);
    FPressedCol = -1;
    FPressedRow = -1;
    if (!Inside(r, X, Y) || p.Y < FixedRows()) return;
    TCellKind &k = CellKinds(p.X);
    // A button can be pressed whether or not its column is editable; a check needs both an
    // editable column and goEditing.
    if (!(k.Kind == ctButton || (k.Kind == ctCheck && k.Editable && (Options() & goEditing))))
        return;
    FPressedCol = p.X;
    FPressedRow = p.Y;
    FFocusMark = r;
    InvalidateCell(p.X, p.Y);
}

void TComboGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TStringGrid::MouseUp(Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft) return;
    FLeftDown = false;
    const TGridCoord p = MouseCoord(X, Y);
    if (p.X >= 0 && p.Y >= 0 && CellKinds(p.X).Kind == ctDropDown)
        if (auto *e = dynamic_cast<TComboInplaceEdit *>(InplaceEditor())) e->SetEditRect();
    if (FPressedCol < 0) return;
    // Copied before the fields are cleared: the repaint must find no pressed cell, while the rest
    // of the release still needs to know which one it was.
    const int c = FPressedCol, r = FPressedRow;
    const TRect rc = CellRect(c, r);
    FPressedCol = -1;
    FPressedRow = -1;
    InvalidateCell(c, r);
    // A release outside the pressed cell cancels the action and only raises the cell again.
    if (Inside(rc, X, Y)) {
        if (CellKinds(c).Kind == ctCheck) {
            std::string t = Cells(c, r);
            ToggleCheck(t, CellKinds(c), rc);
            // Stored before GridBtnClick, so that the handler reads the new value from the cell.
            SetCells(c, r, t);
        }
        GridBtnClick(c, r);
    }
    if (c >= FixedCols() && r >= FixedRows()) FFocusMark = rc;
}

void TComboGrid::KeyDown(int &Key, TShiftState Shift)
{
    if (Key == VK_SPACE && IsKindCell(CellKinds(Col()).Kind)) {
        // MouseDown sets FLeftDown and the release clears it, so the repeats of a held key find it
        // set and start no second press.
        if (!FLeftDown) {
            const TRect r = CellRect(Col(), Row());
            MouseDown(TMouseButton::mbLeft, 0, r.Left, r.Top);
        }
        Key = 0; // auto-repeated presses press once
        return;
    }
    TStringGrid::KeyDown(Key, Shift);
}

// Completes the press begun in KeyDown at the same corner, which counts as inside the cell, so the
// button clicks or the check toggles.
void TComboGrid::KeyUp(int &Key, TShiftState Shift)
{
    if (Key == VK_SPACE && IsKindCell(CellKinds(Col()).Kind)) {
        const TRect r = CellRect(Col(), Row());
        MouseUp(TMouseButton::mbLeft, 0, r.Left, r.Top);
        Key = 0;
        return;
    }
    TStringGrid::KeyUp(Key, Shift);
}

void TComboGrid::KeyPress(char32_t &Key)
{
    // Enter clicks a button at once, without the pressed look. On a check cell it goes to the
    // inherited handler.
    if (Key == U'\r' && CellKinds(Col()).Kind == ctButton) {
        GridBtnClick(Col(), Row());
        Key = 0;
        return;
    }
    if (Key == U' ' && IsKindCell(CellKinds(Col()).Kind)) {
        Key = 0; // Space is the press, not a typed character
        return;
    }
    TStringGrid::KeyPress(Key);
}

// Hides the open list unless the sender is the editor or the list itself. PressOutside calls it
// for presses elsewhere.
void TComboGrid::CancelMode(TObject *Sender)
{
    TStringGrid::CancelMode(Sender);
    if (ComponentState() & csDesigning) return;
    auto *e = dynamic_cast<TComboInplaceEdit *>(InplaceEditor());
    if (e && e->ListBox() && Sender != e && Sender != e->ListBox()) e->ListBox()->Hide();
}

// Saves the cell texts and the column kinds along with the inherited properties. Writing goes
// through CellKinds, so columns without a kind get a default one and are written too.
void TComboGrid::DefineProperties(TFiler &Filer)
{
    TStringGrid::DefineProperties(Filer);
    Filer.DefineProperty(
        "CellData",
        [this](TReader &r) {
            ReadCellData(r, [this](int c, int row, std::string t) { SetCells(c, row, t); });
        },
        [this](TWriter &w) {
            WriteCellData(w, ColCount(), RowCount(),
                          [this](int c, int row) { return Cells(c, row); });
        },
        true);
    Filer.DefineProperty(
        "CellKind",
        [this](TReader &r) {
            // Read whole before replacing, so that a damaged list leaves the kinds as they were.
            TCellKindList kinds = ReadCellKinds(r);
            // The old kinds are destroyed here, so references from CellKinds must not be kept
            // across loading. The editor has its own copy and takes the new kind at the next
            // CanEditShow.
            FCellKinds = std::move(kinds);
            Invalidate();
        },
        [this](TWriter &w) {
            WriteCellKinds(w, ColCount(), [this](int c) -> TCellKind & { return CellKinds(c); });
        },
        true);
}

} // namespace tintora
