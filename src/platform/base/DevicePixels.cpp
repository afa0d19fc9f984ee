#include "DevicePixels.h"

#include <algorithm>

namespace tintora {

std::uint8_t ChannelTo8(std::uint32_t v, std::uint32_t max)
{
    if (max == 0) return 0;
    if (v >= max) return 255;
    if (max == 255) return static_cast<std::uint8_t>(v);
    // round(v * 255 / max), halves upwards, in integers.
    return static_cast<std::uint8_t>((2u * v * 255u + max) / (2u * max));
}

COLORREF DevicePixelToColorRef(const TDevicePixel &p, const TPixelDepth &depth)
{
    return COLORREF(ChannelTo8(p.R, depth.RMax)) | COLORREF(ChannelTo8(p.G, depth.GMax)) << 8 |
           COLORREF(ChannelTo8(p.B, depth.BMax)) << 16;
}

int ValidAverageSide(int side)
{
    for (int s : kAverageSides)
        if (s == side) return side;
    return 1;
}

namespace {
// The mean sum / (count * max) rounded to 8 bits, halves upwards, exact in integers.
std::uint8_t meanTo8(std::uint64_t sum, std::uint64_t count, std::uint64_t max)
{
    if (!count || !max) return 0;
    const std::uint64_t v = (2 * sum * 255 + count * max) / (2 * count * max);
    return static_cast<std::uint8_t>(std::min<std::uint64_t>(v, 255));
}
} // namespace

TAreaColour AverageArea(const TDevicePixel *block, int width, int height, const TPixelDepth &depth,
                        int cx, int cy, int side)
{
    TAreaColour a;
    if (!block || width <= 0 || height <= 0) return a;
    const int half = std::max(side, 1) / 2;
    const int x0 = std::max(0, cx - half), x1 = std::min(width - 1, cx + half);
    const int y0 = std::max(0, cy - half), y1 = std::min(height - 1, cy + half);
    std::uint64_t r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const TDevicePixel &p = block[std::size_t(y) * width + x];
            if (!p.On) continue;
            r += p.R;
            g += p.G;
            b += p.B;
            ++n;
        }
    if (!n) return a;
    a.Count = static_cast<int>(n);
    a.Colour = COLORREF(meanTo8(r, n, depth.RMax)) | COLORREF(meanTo8(g, n, depth.GMax)) << 8 |
               COLORREF(meanTo8(b, n, depth.BMax)) << 16;
    a.R = depth.RMax ? double(r) / (double(n) * depth.RMax) : 0;
    a.G = depth.GMax ? double(g) / (double(n) * depth.GMax) : 0;
    a.B = depth.BMax ? double(b) / (double(n) * depth.BMax) : 0;
    return a;
}

int FractionDecimals(const TPixelDepth &depth)
{
    const unsigned max = std::max({depth.RMax, depth.GMax, depth.BMax});
    int digits = 1;
    for (unsigned m = max; m >= 10; m /= 10)
        ++digits;
    return std::max(3, digits);
}

} // namespace tintora
