// The colour values of the drawing functions.
#pragma once

#include "Types.h"

#include <cstdint>

namespace tintora {

// A device context: what Win32's drawing functions draw on. Opaque here; the canvas
// of a control while it paints, a bitmap's canvas, or a memory or screen context.
struct TDeviceContext;
using HDC = TDeviceContext *;

// A colour value 0x00BBGGRR, red in the low byte, as the drawing functions take and give it
// (the same layout as TColor, unsigned so that CLR_INVALID stands apart from every colour).
using COLORREF = std::uint32_t;
// What a read of a pixel gives when there is nothing to read.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

} // namespace tintora
