// Plain types shared by the drawing services: colour values, points and rectangles.
#pragma once

#include <cstdint>

namespace tintora {

// A colour value laid out as 0x00BBGGRR, red in the low byte.
using COLORREF = std::uint32_t;
// What a read of a pixel gives when there is nothing to read.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr std::uint8_t GetRValue(COLORREF c) { return std::uint8_t(c); }
constexpr std::uint8_t GetGValue(COLORREF c) { return std::uint8_t(c >> 8); }
constexpr std::uint8_t GetBValue(COLORREF c) { return std::uint8_t(c >> 16); }

struct TPoint
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const TPoint &, const TPoint &) = default;
};

// Left, Top, Right, Bottom. Whether Right and Bottom lie inside (inclusive) or just outside
// (half-open, what every drawing call takes) is said wherever a rectangle is taken.
struct TRect
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const TRect &, const TRect &) = default;
};

} // namespace tintora
