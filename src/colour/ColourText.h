// Colours as the texts people paste and copy: hexadecimal in both cases, the CSS Color 4
// functions and names, lists of three numbers (0..255 or 0..1), the forms of source code
// (0xRRGGBB, Android's 0xAARRGGBB, Qt's QColor). Pure computation.
#pragma once

#include <array>
#include <cstddef>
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
    // The forms of CSS Color 4, with at most the decimals given (trailing zeros dropped, as
    // CSS serialises numbers): the fewest with which every 8-bit colour reads back as itself
    // (OKLab's a and b and OKLCH's chroma need five; with four, one colour in 600 comes back
    // one step off).
    ctfHexAlpha, // #rrggbbff
    ctfHwb,      // hwb(200 20% 20%): hue 2 decimals, whiteness and blackness 2 decimals
    ctfLab,      // lab(59.19% -16.95 -35.28): L, a and b 2 decimals each (D50)
    ctfLch,      // lch(59.19% 39.14 244.33): L, C and H 2 decimals each
    ctfOklab,    // oklab(64.75% -0.06802 -0.09723): L 2 decimals of percent, a and b 5
    ctfOklch,    // oklch(64.75% 0.11866 235.02): L 2 decimals of percent, C 5, H 2
    ctfCmyk,     // cmyk(75%, 25%, 0%, 20%): the naive formula, 1 decimal of percent each
    // The forms of code.
    ctfQt,      // QColor(51, 153, 204)
    ctfFloat,   // 0.200, 0.600, 0.800: 0..1, always 3 decimals
    ctfAndroid, // 0xFF3399CC
};
inline constexpr int ColourTextFormatCount = 16;

// The form's example as the menu shows it ("#RRGGBB", "rgb(R, G, B)", ...).
const char *ColourTextFormatName(TColourTextFormat format);
// The form's short stable name ("hex", "hex-lower", "oklch", ...): the settings, the command
// line and the templates know the forms by these.
const char *ColourTextFormatKey(TColourTextFormat format);
std::optional<TColourTextFormat> ColourTextFormatOfKey(std::string_view key);

// Why a text is no colour.
enum class TColourTextError : int {
    cteNone,
    cteEmpty,
    cteTooLong,
    cteHexDigits,       // # or 0x followed by no valid number of hexadecimal digits
    cteRange,           // a component outside its range: rgb(300, 0, 0)
    cteArguments,       // the wrong number or kind of values: rgb(1, 2), hsl(200, 60, 50)
    cteUnknownFunction, // foo(1 2 3)
    cteNoColour,        // nothing that looks like a colour
};
// The reason in English words, for the command line.
const char *ColourTextErrorMessage(TColourTextError error);

std::string FormatColourText(TColourTextFormat format, TRgb colour);

// The float form of a colour known more precisely than 8 bits a channel (a pick from a deep
// screen): each fraction 0..1 clamped and written with decimals decimals (at least 3).
std::string FormatFloatColourText(double R, double G, double B, int decimals);

// hsl() of a colour as CSS gives it: hue in whole degrees 0..359, saturation and lightness in
// whole percent, each rounded to the nearest integer (halves upwards).
void RgbToCssHsl(TRgb colour, int &h, int &s, int &l);

// Reads a colour from text in any of the copied forms, case-insensitive, with blanks around:
// #RGB, #RGBA, #RRGGBB, #RRGGBBAA, RRGGBB, 0xRRGGBB, 0xAARRGGBB, rgb()/rgba() with numbers or
// percentages, hsl()/hsla(), hwb(), lab(), lch(), oklab(), oklch() (CSS Color 4's syntax,
// "none" included), cmyk()/device-cmyk(), QColor(R, G, B), "R, G, B" (also separated by
// blanks or semicolons; 0..1 floats when one has a decimal point and none exceeds 1), and the
// CSS colour names. Alpha is read and ignored. Colours of lab(), lch(), oklab() and oklch()
// outside sRGB are clipped component by component. No value for anything else, numbers out
// of range in rgb(), hsl(), hwb() and cmyk() included (rgb(300, 0, 0)); error, when given,
// says why.
std::optional<TRgb> ParseColourText(std::string_view text, TColourTextError *error = nullptr);

// What paste, drop and the command line read: the whole text as ParseColourText reads it, or
// else the first colour written in it, line by line: a line that is a colour, the value of a
// declaration ("color: #FF8800;"), or a #hex, 0x hex or colour function inside the line.
inline constexpr std::size_t kFindColourLimit = 1 << 20;
std::optional<TRgb> FindColourInText(std::string_view text, TColourTextError *error = nullptr);

// The CSS colour name's colour, case-insensitive; no value for other names.
std::optional<TRgb> CssNamedColour(std::string_view name);

} // namespace tintora
