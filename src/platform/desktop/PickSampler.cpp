/*
 * Turns one read of the screen into a magnifier block and an averaged colour, converted through
 * the monitor's profile when managed. Sample and ProfileAt share a cache of transforms keyed by
 * monitor index, filled on demand even though both are const. Refresh only marks its entries
 * stale, and the next managed lookup on each monitor reads the profile again.
 */
#include "PickSampler.h"

#include "DisplayProfile.h"
#include "ScreenPixels.h"
#include "screenpixels_p.h"

#include <algorithm>
#include <map>
#include <vector>

namespace tintora {

struct TPickSampler::Impl
{
    int average = 1;
    bool managed = false;
    // The last read's pixels, kept so that a move allocates nothing.
    mutable std::vector<TDevicePixel> pixels;
    // Each monitor's profile as last read, and its transform: made once for a profile, read
    // again only after Refresh (the start of a pick), never on a move.
    struct Profile
    {
        bool read = false;
        std::vector<std::uint8_t> bytes;
        std::unique_ptr<TProfileTransform> transform;
    };
    mutable std::map<int, Profile> profiles;
    mutable long built = 0;

    // The result stays owned by the cache: a later call that finds a changed profile replaces it,
    // so it is used at once and not kept.
    const TProfileTransform *transformAt(TPoint p) const
    {
        const int monitor = ScreenMonitorIndex(p);
        if (monitor < 0) return nullptr;
        Profile &f = profiles[monitor];
        if (!f.read) {
            f.read = true;
            std::vector<std::uint8_t> bytes = DisplayProfileAt(p);
            // Unchanged bytes keep their transform. Bytes that gave no transform are tried again,
            // but only after a Refresh, since read is already set.
            if (bytes != f.bytes || (!f.transform && !bytes.empty())) {
                f.bytes = std::move(bytes);
                f.transform = TProfileTransform::FromIcc(f.bytes.data(), f.bytes.size());
                if (f.transform) ++built;
            }
        }
        return f.transform.get();
    }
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
    Refresh();
}

void TPickSampler::Refresh()
{
    for (auto &[monitor, profile] : d->profiles)
        profile.read = false;
}

long TPickSampler::TransformsBuilt() const
{
    return d->built;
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
    // With p.X 100, 13 columns and side 9 this spans 94 to 107, 13 wide; without a block and side
    // 3, 99 to 102.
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
        // The block's offset in the rectangle, above 0 when the averaging area is the larger: 3
        // columns and side 9 give 3.
        const int bx = p.X - columns / 2 - left, by = p.Y - rows / 2 - top;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x) {
                const TDevicePixel &px = d->pixels[std::size_t(by + y) * w + bx + x];
                if (px.On) block[std::size_t(y) * columns + x] = DevicePixelToColorRef(px, depth);
            }
    }
    const TAreaColour a = AverageArea(d->pixels.data(), w, h, depth, p.X - left, p.Y - top, side);
    // The block is already filled here, so the magnifier can show pixels even when the pick has no
    // value.
    if (!a.Count) return s;
    s.Colour = s.Device = a.Colour;
    s.R = a.R;
    s.G = a.G;
    s.B = a.B;
    s.Decimals = FractionDecimals(depth);
    if (d->managed) {
        if (const TProfileTransform *t = d->transformAt(p)) {
            const double device[3] = {a.R, a.G, a.B};
            double srgb[3];
            t->Apply(device, srgb);
            s.R = srgb[0];
            s.G = srgb[1];
            s.B = srgb[2];
            // COLORREF holds red in the lowest byte: 255, 128, 0 becomes 0x0080FF. Device keeps
            // the unconverted colour.
            s.Colour = COLORREF(FractionTo8(srgb[0])) | COLORREF(FractionTo8(srgb[1])) << 8 |
                       COLORREF(FractionTo8(srgb[2])) << 16;
            s.Decimals = std::max(s.Decimals, 4); // a converted value is finer than 8 bits
            s.Profile = t->Name();
        }
    }
    return s;
}

std::string TPickSampler::ProfileAt(TPoint p) const
{
    if (!d->managed) return std::string();
    const TProfileTransform *t = d->transformAt(p);
    return t ? t->Name() : std::string();
}

} // namespace tintora
