// The two-pixel three-dimensional border of the colour swatch and the eyedropper box.
#pragma once

#include "Gdi.h"

#include <cstdint>

namespace tintora {

// Draws the border along the inside edge of rect (half-open), raised or sunken, in fixed
// colours (not the system's 3-D colours, so it looks the same under every theme), and fills
// the inside beyond the border with fill unless fill is -1.
void DrawFrame(HDC dc, const TRect &rect, bool raised, std::int32_t fill = -1);

} // namespace tintora
