// The magnifier's sizes, the same wherever it is shown (the main window's box, the full-screen
// picture of a Wayland drag): the block of device pixels round the picked one, the picked pixel
// at its centre, and how many times each is enlarged.
#pragma once

#include <cmath>

namespace tintora {

inline constexpr int kMagnifierColumns = 13;
inline constexpr int kMagnifierRows = 9;
inline constexpr int kMagnifierZoom = 8;
// The enlarged block: 104 x 72.
inline constexpr int kMagnifierWidth = kMagnifierColumns * kMagnifierZoom;
inline constexpr int kMagnifierHeight = kMagnifierRows * kMagnifierZoom;

// The zooms the user chooses from; the box keeps its size and shows more or fewer pixels.
inline constexpr int kMagnifierZooms[] = {2, 4, 8, 16, 32};
// From this zoom on a one-pixel grid parts the enlarged pixels.
inline constexpr int kMagnifierGridZoom = 16;

// zoom when it is one of kMagnifierZooms, else kMagnifierZoom.
inline int ValidMagnifierZoom(int zoom)
{
    for (int z : kMagnifierZooms)
        if (z == zoom) return zoom;
    return kMagnifierZoom;
}

// How the magnifier shows its block: the zoom, and the side of the averaging area it outlines
// round the centre pixel (1: none).
struct TMagnifierView
{
    int Zoom = kMagnifierZoom;
    int Average = 1;
};

// The pixels a box extent (its own units) shows at zoom: the picked pixel in the middle and as
// many on each side as reach into the box, the outermost perhaps in part (13 x 9 for the
// 104 x 72 box at 8).
inline int MagnifierSpan(int extent, int zoom)
{
    if (zoom <= 0) return 1;
    const double side = (extent - zoom) / 2.0;
    return side <= 0 ? 1 : 1 + 2 * static_cast<int>(std::ceil(side / zoom));
}

} // namespace tintora
