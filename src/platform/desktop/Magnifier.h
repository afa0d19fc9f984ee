// The magnifier's sizes, the same wherever it is shown (the main window's box, the full-screen
// picture of a Wayland drag): the block of device pixels round the picked one, the picked pixel
// at its centre, and how many times each is enlarged.
#pragma once

namespace tintora {

inline constexpr int kMagnifierColumns = 13;
inline constexpr int kMagnifierRows = 9;
inline constexpr int kMagnifierZoom = 8;
// The enlarged block: 104 x 72.
inline constexpr int kMagnifierWidth = kMagnifierColumns * kMagnifierZoom;
inline constexpr int kMagnifierHeight = kMagnifierRows * kMagnifierZoom;

} // namespace tintora
