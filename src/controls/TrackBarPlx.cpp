/*
 * Applies one flag to the selection-range style, both when it changes and when window parameters
 * are built, and lets the child track bar end its owner form with mrOk.
 */
#include "controls/TrackBarPlx.h"

namespace tintora {

void TTrackBarPlx::SetEnableSelRange(bool Value)
{
    if (Value == FEnableSelRange) return;
    FEnableSelRange = Value;
    SetStyle(Value ? Style() | TBS_ENABLESELRANGE : Style() & ~TBS_ENABLESELRANGE);
}

void TTrackBarPlx::CreateParams(TCreateParams &Params)
{
    TTrackBar::CreateParams(Params);
    // Cleared after the inherited call, which could otherwise set the bit again.
    if (!FEnableSelRange) Params.Style &= ~TBS_ENABLESELRANGE;
}

namespace {
void CloseOwningForm(TComponent *c)
{
    // With no owner, or one that is not a form, the cast gives null and nothing closes.
    if (auto *f = dynamic_cast<TForm *>(c->Owner()))
        f->SetModalResult(static_cast<int>(TModalResult::mrOk));
}
} // namespace

void TTrackBarPlxChild::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TTrackBarPlx::MouseUp(Button, Shift, X, Y);
    CloseOwningForm(this);
}

void TTrackBarPlxChild::WMCancelMode()
{
    TTrackBarPlx::WMCancelMode();
    CloseOwningForm(this);
}

} // namespace tintora
