// The contrast of a foreground colour against a background, as accessibility checks state it:
// the WCAG 2 ratio with its verdicts, and APCA's lightness contrast. Pure computation.
#pragma once

#include "colour/ColourText.h"

#include <string>

namespace tintora {

struct TContrast
{
    double Ratio = 1; // WCAG 2 contrast ratio, 1..21
    double Lc = 0;    // APCA lightness contrast of the foreground as text on the background
    // WCAG 2 levels: AA needs 4.5 for normal text and 3 for large text; AAA 7 and 4.5;
    // graphics and the parts of controls 3 (non-text contrast). No rounding: 4.499 fails 4.5.
    bool AANormal = false, AALarge = false, AAANormal = false, AAALarge = false, Graphics = false;
};

TContrast ContrastOf(TRgb foreground, TRgb background);

// "4.48:1": two decimals, rounded, except that a ratio just short of a level never shows as
// the level itself (4.497 is "4.49:1", not "4.50:1", and fails AA).
std::string FormatContrastRatio(double ratio);
// "Lc 63.1" / "Lc -68.5": one decimal.
std::string FormatApcaLc(double lc);

// The command line's report: the ratio first, then one line per verdict and the Lc.
std::string ContrastReport(TRgb foreground, TRgb background);

} // namespace tintora
