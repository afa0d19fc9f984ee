// A speed button that lets its owner draw over it after it has painted itself.
#pragma once

#include "Buttons.h"

namespace tintora {

class TSpeedButtonPlx : public TSpeedButton
{
public:
    using TSpeedButton::TSpeedButton;
    TNotifyEvent OnPaint;
    // The face state, for owners that show the button pressed while they work (the popup).
    void SetState(TButtonState s) { FState = s; }

protected:
    void Paint() override;
};

} // namespace tintora
