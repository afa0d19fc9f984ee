/*
 * Runs OnPaint after the inherited painting, which would otherwise cover the handler's drawing.
 */
#include "controls/SpeedButtonPlx.h"

namespace tintora {

void TSpeedButtonPlx::Paint()
{
    TSpeedButton::Paint();
    if (OnPaint) OnPaint(this);
}

} // namespace tintora
