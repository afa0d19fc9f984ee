// The display's colour profile: where the X server's root window keeps it, and the conversion
// of the display's colours to sRGB through it (Little CMS, relative colorimetric), which tells
// the colour a program meant from the one the desktop showed after converting it for the
// display. Nothing here names the toolkit.
#pragma once

#include "Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tintora {

// The conversion of one display profile's colours to sRGB, made once for a profile.
class TProfileTransform
{
public:
    // nullptr when data is no RGB profile a display can have (or not a profile at all).
    static std::unique_ptr<TProfileTransform> FromIcc(const std::uint8_t *data, std::size_t size);
    ~TProfileTransform();
    TProfileTransform(const TProfileTransform &) = delete;
    TProfileTransform &operator=(const TProfileTransform &) = delete;

    // The profile's own description ("Adobe RGB (1998)"), or "ICC" when it has none.
    const std::string &Name() const { return FName; }
    // The display's colour (fractions 0..1) as sRGB fractions, clipped into 0..1.
    void Apply(const double device[3], double srgb[3]) const;

private:
    TProfileTransform() = default;
    void *FTransform = nullptr;
    std::string FName;
};

// A fraction 0..1 as 0..255, rounded to the nearest (halves upwards), clamped.
std::uint8_t FractionTo8(double v);

// The display profile of the monitor device pixel p lies on: the X server's, else the colour
// manager's (colord). Empty when neither knows one.
std::vector<std::uint8_t> DisplayProfileAt(TPoint p);
// The ICC profile the X server's root window keeps for that monitor: _ICC_PROFILE for the
// first monitor, _ICC_PROFILE_n for monitor n (counted from 0 in the server's monitor list).
// Empty when there is none (or no X server).
std::vector<std::uint8_t> X11ProfileAt(TPoint p);
// The profile colord (the colour manager on the system bus) has in use for the display whose
// RandR output is named output; empty when there is no colour manager or it knows none.
std::vector<std::uint8_t> ColordProfileFor(const std::string &output);

} // namespace tintora
