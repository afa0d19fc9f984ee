// Screen pixels at the screen's own precision, and the eyedropper's averaging area over them.
// Pure computation.
//
// A screen of depth 30 keeps 10 bits a channel (0..1023): read as bytes its red 1023 would be
// 240, and rounded to 8 bits it is 255. So a pixel is kept as the screen gave it, with the
// largest value of each channel beside it, and turned into 8 bits (or a fraction 0..1) only
// when asked.
#pragma once

#include "GdiTypes.h"

#include <cstdint>

namespace tintora {

// One device pixel: each channel 0..its largest value (TPixelDepth). On: the pixel lies on a
// screen (a reader sets it for what it read; what lies beyond every screen keeps false).
struct TDevicePixel
{
    std::uint16_t R = 0, G = 0, B = 0;
    bool On = false;
};

// The largest value of each channel: 255 on an ordinary screen, 1023 at depth 30.
struct TPixelDepth
{
    std::uint16_t RMax = 255, GMax = 255, BMax = 255;
    friend bool operator==(const TPixelDepth &, const TPixelDepth &) = default;
};

// v (0..max) as 0..255, rounded to the nearest (halves upwards).
std::uint8_t ChannelTo8(std::uint32_t v, std::uint32_t max);
// The pixel as 0x00BBGGRR, each channel rounded to 8 bits.
COLORREF DevicePixelToColorRef(const TDevicePixel &p, const TPixelDepth &depth);

// The averaging areas of the eyedropper: side x side device pixels round the picked one.
inline constexpr int kAverageSides[] = {1, 3, 5, 9};
// side when it is one of kAverageSides, else 1.
int ValidAverageSide(int side);

// The colour of an area: the channel-wise mean over its pixels that lie on a screen.
struct TAreaColour
{
    COLORREF Colour = CLR_INVALID; // each channel's mean rounded to 8 bits (halves upwards);
                                   // CLR_INVALID when no pixel of the area is on a screen
    double R = 0, G = 0, B = 0;    // the same means as fractions 0..1, unrounded
    int Count = 0;                 // the pixels counted
};

// The mean over the side x side area centred on (cx, cy) of a block of width x height pixels
// (row by row from the top), the area clipped to the block and to the pixels that are On.
// side is made odd by one more when it is even.
TAreaColour AverageArea(const TDevicePixel *block, int width, int height, const TPixelDepth &depth,
                        int cx, int cy, int side);

// The decimals a fraction 0..1 needs to keep a channel of largest value max apart from its
// neighbours: as many as max has digits (3 for 255, 4 for 1023).
int FractionDecimals(const TPixelDepth &depth);

} // namespace tintora
