// Colours as the texts people paste: hexadecimal in both cases, CSS functions and names, a
// list of three numbers, the 0x form of source code. Pure computation.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintora {

struct TRgb
{
    std::uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const TRgb &, const TRgb &) = default;
};

// The forms a colour is copied in, in the order the menu offers them.
enum class TColourTextFormat : int {
    ctfHexUpper, // #RRGGBB
    ctfHexLower, // #rrggbb
    ctfRgb,      // rgb(R, G, B)
    ctfHsl,      // hsl(H, S%, L%)
    ctfTriple,   // R, G, B
    ctfHex0x,    // 0xRRGGBB
};
inline constexpr int ColourTextFormatCount = 6;

// The form's example as the menu shows it ("#RRGGBB", "rgb(R, G, B)", ...).
const char *ColourTextFormatName(TColourTextFormat format);

std::string FormatColourText(TColourTextFormat format, TRgb colour);

// hsl() of a colour as CSS gives it: hue in whole degrees 0..359, saturation and lightness in
// whole percent, each rounded to the nearest integer (halves upwards).
void RgbToCssHsl(TRgb colour, int &h, int &s, int &l);

// Reads a colour from text in any of the copied forms, case-insensitive, with blanks around:
// #RGB, #RRGGBB, RRGGBB, 0xRRGGBB, rgb()/rgba() with numbers or percentages, hsl()/hsla(),
// "R, G, B" (also separated by blanks or semicolons), and the CSS colour names. Alpha is read
// and ignored. No value for anything else, numbers out of range included (rgb(300, 0, 0)).
std::optional<TRgb> ParseColourText(std::string_view text);

// The CSS colour name's colour, case-insensitive; no value for other names.
std::optional<TRgb> CssNamedColour(std::string_view name);

} // namespace tintora
