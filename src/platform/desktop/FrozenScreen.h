// Picking colours where a client may not read the screen (a Wayland session): one screenshot
// of all screens, taken through the desktop portal when the eyedropper is pressed, stands in
// for the screen until the button is released.
#pragma once

#include "Eyedropper.h"

namespace tintora {

// The picture of the frozen screen while a gesture runs: how many pixels, and the pixel under
// a point of the screen (CLR_INVALID outside every screen). Tests and benchmarks use them.
bool ScreenFrozen();

} // namespace tintora
