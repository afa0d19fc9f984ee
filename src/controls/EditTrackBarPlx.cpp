/*
 * Keeps a number, its text and a popup track bar in step. Typed text arrives through Change, while
 * keys, spin buttons and the track compute a new value; all of them end in SetPosition, which
 * stores it and, unless FChangeLock is held, rewrites the text. DoModifyStart and DoModifyEnd
 * bracket a whole gesture, however many steps it has. OpenPopup builds the popup, runs it modally
 * and leaves by an exception, with a local guard doing the cleanup. FPopup is set only for that
 * time, and the focus handlers rely on it.
 */
#include "controls/EditTrackBarPlx.h"

#include "ControlsExt.h"
#include "KeyState.h"
#include "Screen.h"
#include "SysUtils.h"

#include <algorithm>
#include <cmath>

namespace tintora {

// ---------------------------------------------------------------------------------------------
// Repeat buttons

TTimerSpeedButtonPlx::~TTimerSpeedButtonPlx() = default;

void TTimerSpeedButtonPlx::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TSpeedButtonPlx::MouseDown(Button, Shift, X, Y);
    // The step happens on the press. MouseUp reports the release at (-1, -1), so one short press
    // gives one step and not two.
    Click();
    if (!FTimer) FTimer = new TTimer(this);
    FTimer->OnTimer = [this](TObject *Sender) { TimerTick(Sender); };
    FTimer->SetInterval(400);
    // Off and then on, so that each press enables the timer afresh with the 400 ms delay, even if
    // it was still running.
    FTimer->SetEnabled(false);
    FTimer->SetEnabled(true);
    Repaint();
}

void TTimerSpeedButtonPlx::TimerTick(TObject *)
{
    // Only the first tick waits 400 ms; from here on they come every 100 ms.
    FTimer->SetInterval(100);
    // When this fails the tick does nothing but the timer runs on, so stepping resumes if the
    // condition holds again before the release.
    if (State() == TButtonState::bsDown && HoldsMouseCapture(this)) {
        try {
            Click();
        } catch (...) {
            // Without this a handler that throws would be called again, and throw again, at every
            // tick.
            FTimer->SetEnabled(false);
            throw;
        }
    }
}

void TTimerSpeedButtonPlx::MouseUp(TMouseButton Button, TShiftState Shift, int, int)
{
    if (FTimer) FTimer->SetEnabled(false);
    // Reported off the button, so that the release is never taken as a click.
    TSpeedButtonPlx::MouseUp(Button, Shift, -1, -1);
    Repaint();
}

// ---------------------------------------------------------------------------------------------
// The popup

TfrmPopup::TfrmPopup(TComponent *AOwner) : TForm(AOwner)
{
    MakePopupForm(this);
    SetBorderIcons(0);
    Font().Height = 12;
    FPanel = new TPanel(this);
    FPanel->SetParent(this);
    FPanel->SetBounds(5, 3, FPanel->Width(), FPanel->Height());
    FPanel->SetCaption("");
    FTrackBar = new TTrackBarPlxChild(this);
    FTrackBar->SetParent(FPanel);
    // Placed one pixel up and left in a panel two pixels smaller each way (27 high for a track of
    // 29), so the panel clips the track's outermost pixels. OpenPopup sets the widths by the same
    // rule.
    FTrackBar->SetBounds(-1, -1, FTrackBar->Width(), 29);
    FTrackBar->SetThumbLength(14);
    FTrackBar->SetTickMarks(TTickMark::tmBottomRight);
    FTrackBar->SetTickStyle(TTickStyle::tsAuto);
    FTrackBar->SetEnableSelRange(false);
    FPanel->SetHeight(FTrackBar->Height() - 2);
    SetClientHeight(FTrackBar->Height() + 8);
}

TfrmPopup::~TfrmPopup() = default;

void TfrmPopup::DoShow()
{
    TForm::DoShow();
    for (int t : FTicks)
        FTrackBar->SetTick(t);
    // The press goes in once the popup is up and has the pointer; then the user's held button
    // drags the thumb.
    PostCall([this] {
        // A scale with a single position has Max equal to Min, and there is then no range to place
        // the thumb in.
        const int range = FTrackBar->Max() - FTrackBar->Min();
        const int x = range > 0 ? ThumbOffset(FTrackBar->Position(), FTrackBar->Min(),
                                              FTrackBar->Max(), FTrackBar->Width())
                                : 8;
        const TRect ch = FTrackBar->GetChannelRect();
        FTrackBar->PressAt(x, (ch.Top + ch.Bottom) / 2, FPointerOffset);
        // A negative result means the button is down. If the user let go before the popup was
        // ready, it closes at once.
        if (GetAsyncKeyState(VK_LBUTTON) >= 0) SetModalResult(static_cast<int>(TModalResult::mrOk));
    });
}

void TfrmPopup::Deactivate()
{
    // Losing activation ends the modal loop. There is nothing to undo or confirm, since
    // TrackBarChange has stored each value as the thumb moved.
    TForm::Deactivate();
    SetModalResult(static_cast<int>(TModalResult::mrOk));
}

void TfrmPopup::WMCancelMode()
{
    TForm::WMCancelMode();
    SetModalResult(static_cast<int>(TModalResult::mrOk));
}

// ---------------------------------------------------------------------------------------------
// The numeric edit

TCustomEditTrackBarPlx::TCustomEditTrackBarPlx(TComponent *AOwner)
    : TCustomEditPlx(AOwner), FUpButton(nullptr), FDownButton(nullptr)
{
    // The spin buttons do not exist yet. PositionButtons and InvalidateButtons test FUpButton for
    // null, so either may be called this early.
    SetShowButton(true);
    SetControlStyle(ControlStyle() | csOpaque);
    FUpButton = CreateSpinButton();
    FDownButton = CreateSpinButton();
    // A null picture selects the built-in one from the program's resources, so those must be
    // registered before an edit is made.
    SetUpGlyph(nullptr);
    SetDownGlyph(nullptr);
    TBitmap div;
    div.LoadFromResourceName("ETBPDIV");
    SetButtonGlyph(&div);
    FButton->Layout = TButtonLayout::blGlyphRight;
}

TCustomEditTrackBarPlx::~TCustomEditTrackBarPlx() = default;

TTimerSpeedButtonPlx *TCustomEditTrackBarPlx::CreateSpinButton()
{
    auto *b = new TTimerSpeedButtonPlx(this);
    b->SetParent(this);
    b->SetControlStyle(b->ControlStyle() | csOpaque);
    b->SetCursor(crArrow);
    b->SetTransparent(false);
    b->SetVisible(true);
    b->SetEnabled(true);
    b->OnClick = [this](TObject *Sender) { SpinButtonClick(Sender); };
    WireButton(b);
    return b;
}

namespace {
TBitmap SpinGlyph(const TBitmap *Value, const char *name)
{
    if (Value) return *Value;
    TBitmap b;
    b.LoadFromResourceName(name);
    b.Transparent = true; // the bottom-left pixel's colour is left out
    return b;
}
} // namespace

void TCustomEditTrackBarPlx::SetUpGlyph(const TBitmap *Value)
{
    FUpButton->SetGlyph(SpinGlyph(Value, "ETBPUP"));
    FUpButton->SetNumGlyphs(1);
    FUpButton->Invalidate();
}

void TCustomEditTrackBarPlx::SetDownGlyph(const TBitmap *Value)
{
    FDownButton->SetGlyph(SpinGlyph(Value, "ETBPDOWN"));
    FDownButton->SetNumGlyphs(1);
    FDownButton->Invalidate();
}

std::string TCustomEditTrackBarPlx::PositionText() const
{
    return FHex ? IntToHexText(FPosition) : FloatToText(FPosition);
}

void TCustomEditTrackBarPlx::SetPosition(double Value)
{
    // The value is stored even while the lock is held; only the text is left alone. That lets
    // Change take over a typed number without rewriting what the user is typing. Here the lock is
    // held around SetText, so a change it reports cannot write the text a second time.
    FPosition = GridValue(Value, FPrecision, FMin, FMax);
    if (FChangeLock == 0) {
        TChangeLockGuard lock(FChangeLock);
        SetText(PositionText());
    }
}

void TCustomEditTrackBarPlx::SetPrecision(double Value)
{
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(Value > 0)) return;
    if (Value != 1 && FHex)
        throw EUserError("TCustomEditTrackBarPlx.SetPrecision: (Value <> 1) and (Hex)");
    FPrecision = Value;
    // Moves the value onto the new grid: 7 with a precision of 5 gives 1.4, rounded to 1, and so
    // 5.
    SetPosition(RoundedHalfAway(FPosition / Value) * Value);
    UpdateInputKind();
}

void TCustomEditTrackBarPlx::SetHex(bool Value)
{
    if (Value == FHex) return;
    // Set before SetPrecision, which writes the text and must already use the new form. A
    // precision of 1 passes its check for hexadecimal, and a value such as 2.5 becomes whole.
    FHex = Value;
    SetPrecision(1);
    // Precision may have been 1 already: the text form changed all the same.
    SetPosition(FPosition);
    UpdateInputKind();
}

void TCustomEditTrackBarPlx::SetMin(double Value)
{
    // Stored before the limits are compared, which ends the mutual calls: SetMin(150) with a
    // maximum of 100 calls SetMax(150), which finds 150 >= 150 and does not call back.
    FMin = Value;
    if (Value > FMax) SetMax(Value);
    SetPosition(FPosition);
    // The sign of the minimum decides whether a minus may be typed.
    UpdateInputKind();
}

void TCustomEditTrackBarPlx::SetMax(double Value)
{
    FMax = Value;
    if (!(Value >= FMin)) SetMin(Value);
    SetPosition(FPosition);
    UpdateInputKind();
}

void TCustomEditTrackBarPlx::SetTrackBarMin(double Value)
{
    // Only the popup's limits change, not the value. UpdateTrackRange reads them when the popup
    // next opens. The other limit is pulled along so that the minimum does not exceed the maximum.
    FTrackBarMin = Value;
    if (Value > FTrackBarMax) FTrackBarMax = Value;
}

void TCustomEditTrackBarPlx::SetTrackBarMax(double Value)
{
    FTrackBarMax = Value;
    if (!(Value >= FTrackBarMin)) FTrackBarMin = Value;
}

void TCustomEditTrackBarPlx::SetTrackBarStyle(TEditTrackBarPlxStyle Value)
{
    FTrackBarStyle = Value;
    // The other styles need a minimum above zero, so one that is not is raised to a single grid
    // step: with a precision of 1, a minimum of 0 becomes 1. Raising it also brings the value back
    // into range.
    if (Value != TEditTrackBarPlxStyle::etbpsNormal && !(FMin > 0)) SetMin(FPrecision);
}

void TCustomEditTrackBarPlx::SetButtons(TEditTrackBarPlxButtons Value)
{
    if (Value == FButtons) return;
    FButtons = Value;
    SetShowButton((Value & etbpbTrackBarBit) != 0);
    FUpButton->SetVisible((Value & etbpbUpDownBit) != 0);
    FDownButton->SetVisible((Value & etbpbUpDownBit) != 0);
    // The buttons that stay move into place at once, and the text takes the room left.
    PositionButtons();
    if (HandleAllocated()) UpdateEditRect();
}

void TCustomEditTrackBarPlx::UpdateInputKind()
{
    using K = TEditPlxInputKind;
    // Hexadecimal wins over the other tests. Otherwise a fractional precision allows a decimal
    // point and a negative minimum allows a minus: 0.5 with a minimum of -10 gives
    // eikSignedDecimal.
    if (FHex)
        FInputKind = K::eikHex;
    else if (FPrecision != std::trunc(FPrecision))
        FInputKind = FMin >= 0 ? K::eikUnsignedDecimal : K::eikSignedDecimal;
    else
        FInputKind = FMin >= 0 ? K::eikUnsignedInteger : K::eikSignedInteger;
}

void TCustomEditTrackBarPlx::DoModifyStart()
{
    // Repeated steps call this again; only the first raises the event, until DoModifyEnd clears
    // the flag.
    if (FModifying) return;
    FModifying = true;
    if (OnModifyStart) OnModifyStart(this);
}

void TCustomEditTrackBarPlx::DoModifyEnd()
{
    if (!FModifying) return;
    FModifying = false;
    if (OnModifyEnd) OnModifyEnd(this);
}

void TCustomEditTrackBarPlx::Change()
{
    const std::string text = Text();
    std::optional<double> value;
    if (FHex)
        value = HexToInt(text);
    else
        value = TextToFloat(text);
    // Text that does not parse, such as an empty or half-typed number, leaves the old value in
    // place. Equal values are skipped, so text written by SetPosition itself does not normally set
    // the value again.
    if (value && *value != FPosition) {
        TChangeLockGuard lock(FChangeLock);
        SetPosition(*value);
    }
    TCustomEditPlx::Change();
}

void TCustomEditTrackBarPlx::KeyDown(int &Key, TShiftState Shift)
{
    TCustomEditPlx::KeyDown(Key, Shift);
    // Tested after the inherited call, which gets Key by reference and may have changed it.
    if (Key != VK_PRIOR && Key != VK_NEXT && Key != VK_UP && Key != VK_DOWN) return;
    if (Shift & (ssShift | ssAlt)) return;
    DoModifyStart();
    double p = FPosition;
    switch (Key) {
    case VK_UP:
        p = StepUp(p, FPrecision / 100, LineSize);
        break;
    case VK_DOWN:
        p = StepDown(p, FPrecision, LineSize);
        break;
    case VK_PRIOR:
        p = StepUp(p, FPrecision / 100, PageSize);
        break;
    case VK_NEXT:
        p = StepDown(p, FPrecision, PageSize);
        break;
    }
    // The step may leave the range; StepRange brings it back according to Wrap before the value is
    // stored.
    SetPosition(QuantizeValue(StepRange(p, FMin, FMax, Wrap), FMin, FMax));
    SetSelStart(static_cast<int>(Text().size()));
    Click();
    Repaint();
    // Marks the key as used, so that Up and Down do not also move the caret.
    Key = 0;
}

void TCustomEditTrackBarPlx::KeyUp(int &Key, TShiftState Shift)
{
    TCustomEditPlx::KeyUp(Key, Shift);
    if (Key != VK_PRIOR && Key != VK_NEXT && Key != VK_UP && Key != VK_DOWN) return;
    // A held key sends many KeyDown calls but one release, so the whole run counts as a single
    // modification.
    if (FModifying) {
        DoModifyEnd();
        Key = 0;
    }
}

void TCustomEditTrackBarPlx::SpinButtonClick(TObject *Sender)
{
    // Runs for the press and for each timer repeat; ButtonMouseUp closes the modification when the
    // button is released.
    DoModifyStart();
    // Shift must be the only modifier for the larger step; Ctrl+Shift steps by LineSize.
    const double s = AsyncShiftState() == ssShift ? PageSize : LineSize;
    double p = FPosition;
    if (Sender == FUpButton)
        p = StepUp(p, FPrecision / 100, s);
    else
        p = StepDown(p, FPrecision / 100, s);
    SetPosition(QuantizeValue(StepRange(p, FMin, FMax, Wrap), FMin, FMax));
    Click();
}

void TCustomEditTrackBarPlx::PositionButtons()
{
    TCustomEditPlx::PositionButtons();
    // The inherited constructor work can ask for a layout before the spin buttons are made.
    if (!FUpButton) return;
    const int bw = FButton->Width();
    const int w = (FButtons & etbpbTrackBarBit) ? bw : 0;
    // With a width of 100, buttons 16 wide and both kinds shown, x is 100 - 4 - 16 - 16 = 64.
    // Without the track-bar button the pair moves right to 80.
    const int x = Width() - 4 - w - bw;
    const int half = (Height() - 4) / 2;
    FUpButton->SetBounds(x, 0, bw, half);
    // The lower button takes the odd pixel: a height of 25 leaves 21, split into 10 and 11.
    FDownButton->SetBounds(x, half, bw, Height() - 4 - half);
}

void TCustomEditTrackBarPlx::UpdateEditRect()
{
    // The two spin buttons share one column and count once. For a width of 100 and buttons 16 wide
    // the text ends at 100 - 4 - 32 = 64, just where the spin buttons begin. Keep this in step
    // with PositionButtons.
    const int k = ((FButtons & etbpbUpDownBit) ? 1 : 0) + ((FButtons & etbpbTrackBarBit) ? 1 : 0);
    SetEditRect(Rect(0, 0, Width() - 4 - k * FButton->Width(), Height() - 4));
    ScrollCaret();
}

TRect TCustomEditTrackBarPlx::GetButtonsRect()
{
    int l = Width();
    // The spin buttons stand left of the track-bar button, so they are asked first. With no
    // buttons the left edge lies beyond the right one and the rectangle is empty.
    if (FButtons & etbpbUpDownBit)
        l = FUpButton->Left();
    else if (FButtons & etbpbTrackBarBit)
        l = FButton->Left();
    return Rect(l, 2, Width() - 2, Height() - 2);
}

void TCustomEditTrackBarPlx::InvalidateButtons()
{
    TCustomEditPlx::InvalidateButtons();
    if (FUpButton) {
        FUpButton->Invalidate();
        FDownButton->Invalidate();
    }
}

void TCustomEditTrackBarPlx::SetEnabled(bool Value)
{
    TCustomEditPlx::SetEnabled(Value);
    FUpButton->SetEnabled(Enabled());
    FDownButton->SetEnabled(Enabled());
}

void TCustomEditTrackBarPlx::CMVisibleChanged()
{
    TCustomEditPlx::CMVisibleChanged();
    FUpButton->SetEnabled(Enabled());
    FDownButton->SetEnabled(Enabled());
}

bool TCustomEditTrackBarPlx::IsPopupTrack(TWinControl *w) const
{
    // True only while the popup exists. Focus going to the popup or coming back from it is ignored
    // by the two handlers below, so the edit behaves as if it had kept the focus throughout.
    return FPopup && w && (w == FPopup->FTrackBar || w == FPopup);
}

void TCustomEditTrackBarPlx::WMSetFocus(TWinControl *Other)
{
    if (IsPopupTrack(Other)) return;
    TCustomEditPlx::WMSetFocus(Other);
}

void TCustomEditTrackBarPlx::WMKillFocus(TWinControl *Other)
{
    if (IsPopupTrack(Other)) return;
    TCustomEditPlx::WMKillFocus(Other);
}

void TCustomEditTrackBarPlx::ButtonMouseDown(TObject *Sender, TMouseButton Button,
                                             TShiftState Shift, int X, int Y)
{
    TCustomEditPlx::ButtonMouseDown(Sender, Button, Shift, X, Y);
    SetFocus();
    // When the popup has been shown, OpenPopup ends with Abort and does not return here; it
    // returns normally only when there was no track to show.
    if (Sender == FButton) OpenPopup(X, Y);
}

void TCustomEditTrackBarPlx::ButtonMouseUp(TObject *Sender, TMouseButton Button, TShiftState Shift,
                                           int X, int Y)
{
    TCustomEditPlx::ButtonMouseUp(Sender, Button, Shift, X, Y);
    // Closes the modification begun by a spin button. For the track-bar button the guard in
    // OpenPopup does this.
    if (Sender != FButton && FModifying) DoModifyEnd();
}

// ---------------------------------------------------------------------------------------------
// The popup's track

TTrackRange TCustomEditTrackBarPlx::TrackRange() const
{
    return {FTrackBarStyle, FTrackLow, FTrackHigh, LineSize};
}

void TCustomEditTrackBarPlx::UpdateTrackRange()
{
    // Equal limits, as in the initial 0 and 0, mean that the track has no range of its own and
    // covers the whole of FMin to FMax. Otherwise the two ranges are intersected: 0 to 100 with 20
    // to 200 gives 20 to 100.
    if (FTrackBarMin != FTrackBarMax) {
        FTrackLow = std::max(FMin, FTrackBarMin);
        FTrackHigh = std::min(FMax, FTrackBarMax);
    } else {
        FTrackLow = FMin;
        FTrackHigh = FMax;
    }
}

double TCustomEditTrackBarPlx::IndexToValue(int i) const
{
    return tintora::IndexToValue(TrackRange(), i);
}

int TCustomEditTrackBarPlx::ValueToIndex(double x) const
{
    return tintora::ValueToIndex(TrackRange(), x);
}

void TCustomEditTrackBarPlx::TrackBarChange(TObject *)
{
    double v = IndexToValue(FPopup ? FPopup->FTrackBar->Position() : 0);
    const double s = AsyncShiftState() == ssShift ? PageSize : LineSize;
    // Snaps to multiples of the step, not just to track positions: 43 with a step of 5 gives 8.6,
    // rounded to 9, and so 45. This can leave the range, hence the limits applied next.
    v = RoundedHalfAway(v / s) * s;
    v = QuantizeValue(v, FMin, FMax);
    // Several thumb positions can snap to one value; Click is then raised only when the value
    // really changes.
    if (v != FPosition) {
        SetPosition(v);
        Click();
        Repaint();
    }
}

void TCustomEditTrackBarPlx::AddScaleLabel(const std::string &text, int x)
{
    auto *label = new TLabel(FPopup);
    label->SetParent(FPopup);
    label->SetAutoSize(true);
    label->SetCaption(text);
    // A one-pixel bitmap is enough, since its canvas serves only to measure the text in the
    // label's font.
    TBitmap measure(1, 1);
    measure.Canvas().Font = label->Font();
    const int width = measure.Canvas().TextWidth(text);
    label->SetTop(24);
    // Centred under its position, but kept inside the popup: the last label of a wide text
    // ("1000") would otherwise lose its last pixels at the right edge.
    const int left = x - width / 2 + 13;
    // With x = 100 and a text 20 wide, left is 103; in a popup 120 wide it is held at 100. The
    // outer max keeps a text wider than the popup at the left edge.
    label->SetLeft(std::max(0, std::min(left, FPopup->ClientWidth() - width)));
}

void TCustomEditTrackBarPlx::OpenPopup(int X, int Y)
{
    UpdateTrackRange();
    const auto scale = BuildPopupScale(TrackRange());
    if (!scale) {
        // An empty range, or a logarithmic scale over values that are not all positive, has
        // no track to show: the button only beeps, and the press ends here.
        MessageBeep(0);
        return;
    }
    const TPoint press = FButton->ClientToScreen(Point(X, Y));

    struct PopupGuard
    {
        TCustomEditTrackBarPlx *e;
        TfrmPopup *popup;
        // Runs on every way out from here on, including the exception from Abort. DoModifyEnd
        // comes first, while the popup still exists, so an OnModifyEnd handler can still reach it
        // through Popup().
        ~PopupGuard()
        {
            e->DoModifyEnd();
            // The press that hid the caret ends in the popup: the button never hears of the
            // release that would show it again.
            e->ShowCaret();
            e->FButton->SetState(TButtonState::bsUp);
            e->FButton->Repaint();
            popup->Free();
            e->FPopup = nullptr;
        }
    } guard{this, new TfrmPopup(this)};
    FPopup = guard.popup;
    TTrackBarPlxChild *track = FPopup->FTrackBar;
    track->SetWidth(scale->H + 16);
    track->SetMin(0);
    // The track counts scale positions from 0 to N - 1, not values; IndexToValue and ValueToIndex
    // convert between them.
    track->SetMax(scale->N - 1);
    track->SetTickStyle(TTickStyle::tsManual);
    track->SetPosition(ValueToIndex(FPosition));
    // Converts a step in values into track positions: a LineSize of 1 with a precision of 0.5 is 2
    // positions.
    track->SetLineSize(static_cast<int>(RoundedHalfAway(LineSize / FPrecision)));
    track->SetPageSize(static_cast<int>(RoundedHalfAway(PageSize / FPrecision)));
    // Connected only after the range and position are set, so that preparing the track cannot
    // alter the value.
    track->OnChange = [this](TObject *Sender) { TrackBarChange(Sender); };
    FPopup->FPanel->SetWidth(track->Width() - 2);
    // The panel starts at 5 and is 2 narrower than the track, so 8 more than the track leaves 5 on
    // the right as well. This must precede the labels, which are kept within the client width.
    FPopup->SetClientWidth(track->Width() + 8);
    FPopup->FTicks = scale->Ticks;
    for (const auto &l : scale->Labels)
        AddScaleLabel(l.Text, l.X);

    TPopupPlacementInput in{};
    in.EditBottom = ClientToScreen(Point(0, Height())).Y;
    in.EditHeight = Height();
    in.PointerX = press.X;
    // The difference of two screen positions gives the track's place inside the popup, wherever
    // the popup stands at the moment.
    in.TrackOffset = track->ClientToScreen(Point(0, 0)).X - FPopup->ClientToScreen(Point(0, 0)).X;
    in.Thumb = ThumbOffset(track->Position(), track->Min(), track->Max(), track->Width());
    in.PopupWidth = FPopup->Width();
    in.PopupHeight = FPopup->Height();
    const TPoint editTopLeft = ClientToScreen(Point(0, 0));
    const TRect work = Screen->MonitorWorkArea(
        Screen->MonitorFromRect(Bounds(editTopLeft.X, editTopLeft.Y, Width(), Height())));
    in.WorkArea = {work.Left, work.Top, work.Right, work.Bottom};
    const TPopupPlacement place = PlacePopup(in);
    FPopup->SetBounds(place.Left, place.Top, FPopup->Width(), FPopup->Height());
    // When the popup cannot be placed with its thumb under the pointer, the pointer is moved
    // instead. For a shift of -12 it goes 12 to the left, and the offset of 12 records that the
    // press was that far right of the thumb.
    FPopup->FPointerOffset = -place.PointerShift;
    if (place.PointerShift != 0) SetCursorPos(press.X + place.PointerShift, press.Y);

    FButton->SetState(TButtonState::bsDown);
    FButton->Repaint();
    DoModifyStart();
    // The track bar takes the keys once the popup shows, as a modal window's first control
    // does: the edit's focus messages of the popup's time then name it, and are dropped.
    track->SetFocus();
    FPopup->ShowModal();
    // The guard has not run yet, so FPopup is still set and WMSetFocus ignores focus that returns
    // from the popup.
    SetFocus();
    // The press is used up by the popup: the button must not go on into its own pressed state.
    Abort();
}

} // namespace tintora
