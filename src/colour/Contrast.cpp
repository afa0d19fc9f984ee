/*
 * Turns a foreground and a background colour into contrast figures, verdicts and report text.
 * ContrastReport calls ContrastOf once and hands its numbers to the two formatters. The verdicts
 * are settled before any formatting, so rounding for display cannot change them.
 */
#include "colour/Contrast.h"

#include "colour/ColourSpaces.h"

#include <cmath>
#include <cstdio>

namespace tintora {

TContrast ContrastOf(TRgb foreground, TRgb background)
{
    const TRgbF f = RgbF(foreground.R, foreground.G, foreground.B);
    const TRgbF b = RgbF(background.R, background.G, background.B);
    TContrast c;
    c.Ratio = WcagContrastRatio(f, b);
    c.Lc = ApcaContrast(f, b);
    c.AANormal = c.Ratio >= 4.5;
    c.AALarge = c.Ratio >= 3;
    c.AAANormal = c.Ratio >= 7;
    c.AAALarge = c.Ratio >= 4.5;
    c.Graphics = c.Ratio >= 3;
    return c;
}

std::string FormatContrastRatio(double ratio)
{
    // Rounds to hundredths: 2.996 becomes floor(300.1) / 100 = 3.00, which the loop then cuts back
    // to 2.99.
    double shown = std::floor(ratio * 100 + 0.5) / 100;
    // Rounded up onto a level the ratio does not reach, it would read as a pass: cut instead.
    for (double level : {3.0, 4.5, 7.0})
        if (ratio < level && shown >= level) shown = std::floor(ratio * 100) / 100;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f:1", shown);
    return text;
}

std::string FormatApcaLc(double lc)
{
    char text[32];
    std::snprintf(text, sizeof text, "Lc %.1f", lc);
    std::string s = text;
    // Compared as text, after rounding: a small negative such as -0.04 prints as "-0.0" though the
    // number itself is not zero.
    if (s == "Lc -0.0") s = "Lc 0.0";
    return s;
}

std::string ContrastReport(TRgb foreground, TRgb background)
{
    const TContrast c = ContrastOf(foreground, background);
    auto verdict = [](bool pass) { return pass ? "pass" : "fail"; };
    std::string out = FormatContrastRatio(c.Ratio) + "\n";
    // The std::string wrapper is needed because two C strings cannot be joined with +.
    out += std::string("AA normal text: ") + verdict(c.AANormal) + "\n";
    out += std::string("AA large text: ") + verdict(c.AALarge) + "\n";
    out += std::string("AAA normal text: ") + verdict(c.AAANormal) + "\n";
    out += std::string("AAA large text: ") + verdict(c.AAALarge) + "\n";
    out += std::string("Graphics: ") + verdict(c.Graphics) + "\n";
    out += "APCA " + FormatApcaLc(c.Lc) + "\n";
    return out;
}

} // namespace tintora
