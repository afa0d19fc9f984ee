// A track bar whose selection-range style can be switched off, and the popup's own track bar
// that ends the popup when the mouse is released or the capture is cancelled.
#pragma once

#include "TrackBar.h"

namespace tintora {

class TTrackBarPlx : public TTrackBar
{
public:
    using TTrackBar::TTrackBar;
    bool EnableSelRange() const { return FEnableSelRange; }
    void SetEnableSelRange(bool Value);

protected:
    void CreateParams(TCreateParams &Params) override;

private:
    bool FEnableSelRange = true;
};

class TTrackBarPlxChild : public TTrackBarPlx
{
public:
    using TTrackBarPlx::TTrackBarPlx;

protected:
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WMCancelMode() override;
};

} // namespace tintora
