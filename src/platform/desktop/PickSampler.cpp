#include "PickSampler.h"

#include "ScreenPixels.h"

#include <algorithm>
#include <vector>

namespace tintora {

struct TPickSampler::Impl
{
    int average = 1;
    bool managed = false;
    // The last read's pixels, kept so that a move allocates nothing.
    mutable std::vector<TDevicePixel> pixels;
};

TPickSampler::TPickSampler() : d(std::make_unique<Impl>()) {}
TPickSampler::~TPickSampler() = default;

void TPickSampler::SetAverage(int side)
{
    d->average = ValidAverageSide(side);
}

int TPickSampler::Average() const
{
    return d->average;
}

void TPickSampler::SetManaged(bool managed)
{
    d->managed = managed;
}

bool TPickSampler::Managed() const
{
    return d->managed;
}

TPickSample TPickSampler::Sample(TPoint p, COLORREF *block, int columns, int rows) const
{
    if (!block) columns = rows = 0;
    // One rectangle holding the magnifier's block and the averaging area, both centred on p.
    const int side = d->average;
    const int left = std::min(p.X - columns / 2, p.X - side / 2);
    const int top = std::min(p.Y - rows / 2, p.Y - side / 2);
    const int right = std::max(p.X - columns / 2 + columns, p.X - side / 2 + side);
    const int bottom = std::max(p.Y - rows / 2 + rows, p.Y - side / 2 + side);
    const int w = right - left, h = bottom - top;
    d->pixels.assign(std::size_t(w) * h, TDevicePixel{});
    TPixelDepth depth;
    TPickSample s;
    if (!ReadScreenPixelsDeep(Bounds(left, top, w, h), d->pixels.data(), depth)) return s;
    if (block) {
        const int bx = p.X - columns / 2 - left, by = p.Y - rows / 2 - top;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x) {
                const TDevicePixel &px = d->pixels[std::size_t(by + y) * w + bx + x];
                if (px.On) block[std::size_t(y) * columns + x] = DevicePixelToColorRef(px, depth);
            }
    }
    const TAreaColour a = AverageArea(d->pixels.data(), w, h, depth, p.X - left, p.Y - top, side);
    if (!a.Count) return s;
    s.Colour = s.Device = a.Colour;
    s.R = a.R;
    s.G = a.G;
    s.B = a.B;
    s.Decimals = FractionDecimals(depth);
    return s;
}

std::string TPickSampler::ProfileAt(TPoint) const
{
    return std::string();
}

} // namespace tintora
