/*
 * Runs an edit window with a button as its child, and puts each text change and typed character
 * through checks. The button's visibility, the window style and the text rectangle all follow
 * FShowButton, which is why changing it recreates the window. Change compares the text with
 * FAcceptedText, the last text let through, and puts that back when OnChanging refuses. Entering
 * the edit stores CancelText, which KeyPress restores on Esc.
 */
#include "controls/EditPlx.h"

#include "ControlsExt.h"
#include "KeyState.h"
#include "Utf8.h"
#include "controls/Glyphs.h"

namespace tintora {

namespace {
// The characters of the text (a byte that starts none counts as one of its own).
std::u32string ToU32(const std::string &s)
{
    std::u32string out;
    // The loop has no step of its own and relies on Utf8Next to advance i; the lead byte is saved
    // first because i has moved by the time it is needed.
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        out.push_back(Utf8Next(s, i).value_or(lead));
    }
    return out;
}
} // namespace

TCustomEditPlx::TCustomEditPlx(TComponent *AOwner)
    : TCustomEdit(AOwner), FButton(new TSpeedButtonPlx(this))
{
    // Comes before SetButtonGlyph(nullptr) below, which loads its glyph by resource name.
    RegisterControlGlyphs();
    FButton->SetParent(this);
    FButton->SetControlStyle(FButton->ControlStyle() | csOpaque);
    FButton->SetCursor(crArrow);
    FButton->SetTransparent(false);
    // Hidden until CreateWnd sets the visibility from FShowButton.
    FButton->SetVisible(false);
    FButton->SetEnabled(true);
    FButton->SetWidth(12);
    SetButtonGlyph(nullptr);
    // The call is made through the virtual DoButtonClick, so a descendant's override gets the
    // click.
    FButton->OnClick = [this](TObject *) { DoButtonClick(); };
    WireButton(FButton);
}

TCustomEditPlx::~TCustomEditPlx() = default;

void TCustomEditPlx::WireButton(TSpeedButton *b)
{
    b->OnMouseDown = [this](TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
        ButtonMouseDown(Sender, Button, Shift, X, Y);
    };
    b->OnMouseUp = [this](TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
        ButtonMouseUp(Sender, Button, Shift, X, Y);
    };
}

void TCustomEditPlx::SetShowButton(bool Value)
{
    if (Value == FShowButton) return;
    FShowButton = Value;
    // CreateParams and CreateWnd read FShowButton, so it must be set before the window is made
    // anew.
    RecreateWnd();
}

void TCustomEditPlx::SetButtonGlyph(const TBitmap *Value)
{
    if (Value) {
        // A caller's bitmap leaves the number of glyphs as it was; only the default glyph sets it
        // to 1.
        FButton->SetGlyph(*Value);
        return;
    }
    TBitmap glyph;
    glyph.LoadFromResourceName("EPELLIPS");
    FButton->SetGlyph(glyph);
    FButton->SetNumGlyphs(1);
    FButton->Invalidate();
}

void TCustomEditPlx::DoButtonClick()
{
    if (OnButtonClick) OnButtonClick(this);
}

void TCustomEditPlx::PositionButtons()
{
    const int bw = FButton->Width();
    // Uses the same 4 and button width as UpdateEditRect, so the text ends where the button
    // begins: at width 100 with a 12-pixel button, both meet at 84. Change the two together.
    FButton->SetBounds(Width() - 4 - bw, 0, bw, Height() - 4);
}

TRect TCustomEditPlx::GetButtonsRect()
{
    return FButton->BoundsRect();
}

void TCustomEditPlx::InvalidateButtons()
{
    FButton->Invalidate();
}

void TCustomEditPlx::UpdateEditRect()
{
    if (!FShowButton) return;
    const TRect wanted = Rect(0, 0, Width() - 4 - FButton->Width(), Height() - 4);
    // An unchanged rectangle is left alone, which spares the caret scroll and the button repaint
    // at each entry.
    if (GetEditRect() == wanted) return;
    SetEditRect(wanted);
    ScrollCaret();
    // The toolkit places the input method's composition window at the caret by itself.
    InvalidateButtons();
}

void TCustomEditPlx::ButtonMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X,
                                     int Y)
{
    if (TabStop() && !IsFocusedWindow() && CanFocus()) SetFocus();
    // Stays hidden until ButtonMouseUp shows it again, so an override must keep the two calls
    // paired.
    HideCaret();
    if (OnButtonMouseDown) OnButtonMouseDown(Sender, Button, Shift, X, Y);
}

void TCustomEditPlx::ButtonMouseUp(TObject *Sender, TMouseButton Button, TShiftState Shift, int X,
                                   int Y)
{
    ShowCaret();
    if (OnButtonMouseUp) OnButtonMouseUp(Sender, Button, Shift, X, Y);
    // Placed after the handler, so the caret lands behind whatever text the handler has set.
    // Positions count bytes, as size() does.
    SetSelStart(static_cast<int>(Text().size()));
}

void TCustomEditPlx::CreateParams(TCreateParams &Params)
{
    TCustomEdit::CreateParams(Params);
    // Win32 honours a formatting rectangle only in multi-line edits, so the button needs
    // ES_MULTILINE; KeyPress then keeps Enter from breaking the line. WS_CLIPCHILDREN keeps the
    // edit from painting over the button.
    if (FShowButton) Params.Style |= WS_CLIPCHILDREN | ES_MULTILINE;
}

void TCustomEditPlx::CreateWnd()
{
    TCustomEdit::CreateWnd();
    FButton->SetVisible(FShowButton);
    // Without the button the text has the whole client area again.
    if (!FShowButton) SetEditRect(Rect(0, 0, Width() - 4, Height() - 4));
    // Returns at once without a button, hence the separate rectangle above.
    UpdateEditRect();
}

void TCustomEditPlx::Loaded()
{
    TCustomEdit::Loaded();
    PositionButtons();
}

void TCustomEditPlx::Resize()
{
    TCustomEdit::Resize();
    PositionButtons();
}

void TCustomEditPlx::DoEnter()
{
    TCustomEdit::DoEnter();
    UpdateEditRect();
    // Taken at each entry, so Esc goes back to the text as it was then and not to an earlier one.
    CancelText = Text();
}

void TCustomEditPlx::CMEnter()
{
    TCustomEdit::CMEnter();
    // Win32 selects everything only in single-line windows; the side button makes the
    // window a multi-line one, so AutoSelect is carried over here.
    if (AutoSelect() && !(ControlState() & csLButtonDown) && (Style() & ES_MULTILINE)) SelectAll();
}

void TCustomEditPlx::WMSetFocus(TWinControl *Other)
{
    TCustomEdit::WMSetFocus(Other);
    if (OnSetFocus) OnSetFocus(this, Other);
}

void TCustomEditPlx::WMKillFocus(TWinControl *Other)
{
    TCustomEdit::WMKillFocus(Other);
    if (OnKillFocus) OnKillFocus(this, Other);
}

void TCustomEditPlx::WMContextMenu(TPoint ScreenPos)
{
    // No popup menu of the edit's own: the native edit's menu.
    DefaultContextMenu(ScreenPos);
}

void TCustomEditPlx::SetEnabled(bool Value)
{
    TCustomEdit::SetEnabled(Value);
    // Reads the state back instead of using Value, so the button follows what the base class
    // settled on.
    FButton->SetEnabled(Enabled());
}

void TCustomEditPlx::CMVisibleChanged()
{
    TCustomEdit::CMVisibleChanged();
    FButton->SetEnabled(Enabled());
}

void TCustomEditPlx::Change()
{
    if (ComponentState() & csDesigning) {
        TCustomEdit::Change();
        return;
    }
    bool accept = true;
    const std::string current = Text();
    // The gate is asked only outside a rollback and only for a text that differs from the accepted
    // one; otherwise the change passes.
    if (FChangeLock == 0 && OnChanging && current != FAcceptedText)
        OnChanging(this, current, FAcceptedText, accept);
    if (accept) {
        TCustomEdit::Change();
        // Read again, because an OnChange handler may have changed the text meanwhile.
        FAcceptedText = Text();
        return;
    }
    TChangeLockGuard lock(FChangeLock);
    // The caret returns to where the two texts part: if "12x.5" is refused in favour of "12.5", p
    // is 2. It is worked out before SetText, whose nested Change assigns FAcceptedText again.
    const int p = CommonPrefixLength(FAcceptedText, current);
    // Setting the text back comes through here again and passes the gate under the lock: one
    // OnChange, for the restored text.
    SetText(FAcceptedText);
    SetSelStart(p);
    SetSelLength(0);
}

void TCustomEditPlx::KeyPress(char32_t &Key)
{
    // The base class goes first and may clear Key, which the filter branch below checks for.
    TCustomEdit::KeyPress(Key);
    if (UseCancel && Key == 27) {
        // A copy, so OnCancel can alter the restored text without changing CancelText. SetText
        // still passes through Change, so OnChanging can refuse it.
        std::string t = CancelText;
        if (OnCancel) OnCancel(this, t);
        SetText(t);
        Key = 0;
    } else if (EnterNext && Key == 13) {
        SelectNextControl(this);
        Key = 0;
    } else if (FInputKind != TEditPlxInputKind::eikAny && Key != 0) {
        const std::string text = Text();
        // SelStart and SelLength count bytes while the filter works in characters: with the caret
        // behind "é", SelStart is 2 and selStart is 1.
        const int selStart = static_cast<int>(ToU32(text.substr(0, SelStart())).size());
        const int selLength = static_cast<int>(ToU32(text.substr(SelStart(), SelLength())).size());
        const TKeyVerdict v = FilterKey(FInputKind, {ToU32(text), selStart, selLength}, Key);
        if (v.Beep) MessageBeep(0);
        Key = v.Key;
    }
    // Also reached when no filter is set, so Enter adds no line break in the multi-line window
    // that the button requires.
    if (Key == 13 && (Style() & ES_MULTILINE)) Key = 0;
}

} // namespace tintora
