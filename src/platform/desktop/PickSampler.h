// What the eyedropper reads at a device pixel: one capture of the screen round it serves the
// magnifier's block and the pick's value, which is the mean of an averaging area at the
// screen's own precision and, when asked, the display's colour converted to sRGB through the
// display's profile. Nothing here names the toolkit.
#pragma once

#include "DevicePixels.h"
#include "GdiTypes.h"
#include "Types.h"

#include <memory>
#include <string>

namespace tintora {

struct TPickSample
{
    COLORREF Colour = CLR_INVALID; // the pick's value, 8 bits a channel; CLR_INVALID: nothing
                                   // of the area lies on a screen
    COLORREF Device = CLR_INVALID; // the same before the profile: what the screen holds
    double R = 0, G = 0, B = 0;    // Colour unrounded, 0..1 (a deep screen's full precision)
    int Decimals = 3;              // the decimals that keep R, G and B's precision
    std::string Profile;           // the profile converted through; empty: device values
};

class TPickSampler
{
public:
    TPickSampler();
    ~TPickSampler();
    TPickSampler(const TPickSampler &) = delete;
    TPickSampler &operator=(const TPickSampler &) = delete;

    // The averaging area's side in device pixels: 1, 3, 5 or 9; any other value gives 1.
    void SetAverage(int side);
    int Average() const;
    // Whether values are converted through the display's profile to sRGB (when one is known).
    void SetManaged(bool managed);
    bool Managed() const;
    // The displays' profiles are read again at the next sample (a pick begins; the desktop may
    // have changed them since). Their transforms are made again only for a changed profile.
    void Refresh();
    // How many transforms were made (one per profile met, not one per move).
    long TransformsBuilt() const;

    // Reads the screen round p once: block, when given, receives the columns x rows device
    // pixels centred on p (p at column columns / 2, row rows / 2; pixels beyond every screen
    // keep what the caller put there), and the result is the pick's value at p.
    TPickSample Sample(TPoint p, COLORREF *block = nullptr, int columns = 0, int rows = 0) const;
    // The name of the profile a pick at p would be converted through; empty when not managed or
    // none is known for the monitor p is on.
    std::string ProfileAt(TPoint p) const;

private:
    struct Impl;
    std::unique_ptr<Impl> const d;
};

} // namespace tintora
