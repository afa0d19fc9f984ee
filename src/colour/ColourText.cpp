/*
 * Reads colours out of text and writes them in the program's copy forms. ParseColourText takes a
 * text that is one colour: parseOne recognises its notation by its beginning or shape and hands it
 * to a parser, which fills a TWhy when it fails. FindColourInText works on larger text, trying the
 * whole, then each line, the value after a colon and finally the candidates scanLine picks out. In
 * the other direction FormatColourText writes a colour, using the kFormats order that the key and
 * name lookups share. Parsed colours end as 8-bit channels, and alpha is checked but not kept.
 */
#include "colour/ColourText.h"
#include "colour/ColourSpaces.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace tintora {

namespace {

// The value is packed as 0xRRGGBB, with red in the highest of the three bytes.
struct TNamed
{
    const char *name;
    std::uint32_t rgb;
};

// The CSS colour names (CSS Color Module Level 4), sorted for a binary search.
constexpr TNamed kNamed[] = {
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"grey", 0x808080},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
};

// The casts keep the low eight bits of each shift: 0x6495ED gives 100, 149 and 237.
TRgb fromValue(std::uint32_t v)
{
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The result is a view into the caller's text and lives no longer than that text.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Neither the characters nor the position are checked, so the caller must have verified the digits
// and the length. "9C" gives 9 * 16 + 12 = 156.
int hexByte(std::string_view d, std::size_t at)
{
    return hexDigit(d[at]) * 16 + hexDigit(d[at + 1]);
}

// Why the text at hand is no colour; the first reason found is kept.
struct TWhy
{
    TColourTextError error = TColourTextError::cteNoColour;
    // Returns nullopt so that a parser can set the reason and leave in one statement.
    std::nullopt_t fail(TColourTextError e)
    {
        error = e;
        return std::nullopt;
    }
};

// #RGB, #RGBA, #RRGGBB and #RRGGBBAA (alpha read and ignored); without the short forms for a
// bare hex, and with 0xAARRGGBB (the alpha first, as Android and Qt write it) for 0x.
enum class THexKind { hash, bare, zeroX };

std::optional<TRgb> parseHexDigits(std::string_view d, THexKind kind, TWhy &why)
{
    // Checking all characters first lets the branches below use hexByte and hexDigit without
    // looking for -1.
    for (char c : d)
        if (hexDigit(c) < 0) return why.fail(TColourTextError::cteHexDigits);
    // With eight digits after "#" the alpha is the last pair, so reading the first three pairs
    // drops it.
    if (d.size() == 6 || (d.size() == 8 && kind == THexKind::hash))
        return TRgb{static_cast<std::uint8_t>(hexByte(d, 0)),
                    static_cast<std::uint8_t>(hexByte(d, 2)),
                    static_cast<std::uint8_t>(hexByte(d, 4))};
    // Here the alpha is the first pair, so reading starts at the second: 0xFF3399CC gives 51, 153
    // and 204.
    if (d.size() == 8 && kind == THexKind::zeroX)
        return TRgb{static_cast<std::uint8_t>(hexByte(d, 2)),
                    static_cast<std::uint8_t>(hexByte(d, 4)),
                    static_cast<std::uint8_t>(hexByte(d, 6))};
    // Multiplying by 17 doubles a digit, as "3" stands for "33": 3 * 17 = 51, and 15 * 17 = 255. A
    // fourth digit is alpha and is left out.
    if (kind == THexKind::hash && (d.size() == 3 || d.size() == 4))
        return TRgb{static_cast<std::uint8_t>(hexDigit(d[0]) * 17),
                    static_cast<std::uint8_t>(hexDigit(d[1]) * 17),
                    static_cast<std::uint8_t>(hexDigit(d[2]) * 17)};
    return why.fail(TColourTextError::cteHexDigits);
}

// One number of a CSS function or a list: optional sign, digits, an optional fraction, an
// optional unit suffix ("%", or an angle's unit), or the keyword "none" (zero, as CSS takes a
// missing component). Nothing else.
struct TNumber
{
    double value = 0;
    // Kept in lower case and empty for a plain number.
    std::string unit;
    // parseTriple uses this to tell 0..1 floats from 0..255 integers.
    bool fraction = false; // written with a decimal point
};

bool isAngleUnit(const std::string &u)
{
    return u == "deg" || u == "grad" || u == "rad" || u == "turn";
}

// Whatever follows the digits becomes the unit, and an unknown unit fails the whole number. So
// "1e3" is refused for its "e3", and "50 %" because of the blank before the sign. Digits past the
// twelfth, before or after the point, also land in the unit and are refused.
std::optional<TNumber> parseNumber(std::string_view s)
{
    s = trim(s);
    if (lower(s) == "none") return TNumber{0, "", false};
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    double v = 0;
    int digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < 12) {
        v = v * 10 + (s[i++] - '0');
        ++digits;
    }
    bool fraction = false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        fraction = true;
        double scale = 0.1;
        int places = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && places < 12) {
            v += (s[i++] - '0') * scale;
            scale /= 10;
            ++places;
        }
        digits += places;
    }
    // Counting digits on both sides of the point accepts ".5" and "5." but refuses an empty text,
    // a lone sign and a lone point.
    if (digits == 0) return std::nullopt;
    TNumber n{negative ? -v : v, lower(s.substr(i)), fraction};
    if (!n.unit.empty() && n.unit != "%" && !isAngleUnit(n.unit)) return std::nullopt;
    return n;
}

// A hue in degrees: a plain number or an angle.
std::optional<double> hueOf(const TNumber &n)
{
    // The angle is not wrapped here, so negative hues and several turns pass through. 200grad
    // gives 180 and 0.5turn gives 180 as well, while a percentage yields no value.
    if (n.unit.empty() || n.unit == "deg") return n.value;
    if (n.unit == "grad") return n.value * 0.9;
    if (n.unit == "rad") return n.value * 180 / 3.14159265358979323846;
    if (n.unit == "turn") return n.value * 360;
    return std::nullopt;
}

// Splits the arguments of a function or a list at commas, or at blanks (and "/" before an
// alpha) when there is no comma, as CSS allows both.
std::vector<std::string_view> splitArgs(std::string_view s)
{
    std::vector<std::string_view> parts;
    // A comma anywhere makes commas the sole separator, and without one a semicolon does the same.
    // So in "1, 2, 3 / 0.5" the last part is "3 / 0.5", which is then no number.
    const bool commas = s.find(',') != std::string_view::npos;
    const bool semicolons = !commas && s.find(';') != std::string_view::npos;
    std::size_t start = 0;
    // The loop runs one step past the last character so that the final part is pushed like the
    // others.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        const bool end = i == s.size();
        const char c = end ? ',' : s[i];
        const bool sep = commas ? c == ',' : semicolons ? c == ';' : (isSpace(c) || c == '/');
        if (!sep && !end) continue;
        std::string_view part = trim(s.substr(start, i - start));
        // Empty parts between commas or semicolons are kept, so "1,,3" has three parts and fails
        // as a number later. Between blanks they are dropped, which lets runs of spaces and " / "
        // count as one separator.
        if (!part.empty() || commas || semicolons) parts.push_back(part);
        start = i + 1;
    }
    return parts;
}

// The range is tested before the cast, so the rounded value fits a byte. Halves go upwards: 50% is
// 127.5 and becomes 128. An angle unit is refused as a wrong argument, not as out of range.
std::optional<std::uint8_t> channel(const TNumber &n, TWhy &why)
{
    double v = n.value;
    if (n.unit == "%") {
        if (v < 0 || v > 100) return why.fail(TColourTextError::cteRange);
        v = v * 255 / 100;
    } else if (!n.unit.empty()) {
        return why.fail(TColourTextError::cteArguments);
    } else if (v < 0 || v > 255) {
        return why.fail(TColourTextError::cteRange);
    }
    return static_cast<std::uint8_t>(std::floor(v + 0.5));
}

// Parses args[0..count) as numbers; the optional last one (an alpha) only has to be a number.
std::optional<std::vector<TNumber>> numbers(const std::vector<std::string_view> &args,
                                            std::size_t count, bool allowAlpha, TWhy &why)
{
    // One argument more than count is tolerated when an alpha is allowed; any other number of
    // arguments is an error.
    if (args.size() != count && !(allowAlpha && args.size() == count + 1))
        return why.fail(TColourTextError::cteArguments);
    std::vector<TNumber> out;
    for (std::string_view a : args) {
        auto n = parseNumber(a);
        if (!n) return why.fail(TColourTextError::cteArguments);
        out.push_back(*n);
    }
    // Drops the alpha after it has been parsed, so callers can index exactly count numbers.
    out.resize(count);
    return out;
}

std::optional<TRgb> parseRgbArgs(const std::vector<std::string_view> &args, bool allowAlpha,
                                 TWhy &why)
{
    const auto n = numbers(args, 3, allowAlpha, why);
    if (!n) return std::nullopt;
    TRgb c;
    std::uint8_t *out[3] = {&c.R, &c.G, &c.B};
    for (std::size_t k = 0; k < 3; ++k) {
        // Units are judged per component, so percentages and plain numbers may be mixed.
        auto v = channel((*n)[k], why);
        if (!v) return std::nullopt;
        *out[k] = *v;
    }
    return c;
}

// h is in turns. Callers pass a hue of 0..1 shifted by at most a third, so one correction by 1
// brings it back into range. The result rises from m1 to m2 over the first sixth of the turn,
// stays at m2 up to a half, falls back by two thirds and is m1 for the rest.
double hueToRgb(double m1, double m2, double h)
{
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
    if (h * 6 < 1) return m1 + (m2 - m1) * h * 6;
    if (h * 2 < 1) return m2;
    if (h * 3 < 2) return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
    return m1;
}

// To8Bit clamps as well as rounds, so this is where colours outside sRGB are clipped component by
// component.
TRgb to8(TRgbF c)
{
    return {To8Bit(c.R), To8Bit(c.G), To8Bit(c.B)};
}

std::optional<TRgb> parseHslArgs(const std::vector<std::string_view> &args, TWhy &why)
{
    const auto n = numbers(args, 3, true, why);
    if (!n) return std::nullopt;
    const auto h = hueOf((*n)[0]);
    const TNumber &s = (*n)[1], &l = (*n)[2];
    // Saturation and lightness must carry a percent sign here, unlike the components of the HWB
    // and Lab forms.
    if (!h || s.unit != "%" || l.unit != "%") return why.fail(TColourTextError::cteArguments);
    if (s.value < 0 || s.value > 100 || l.value < 0 || l.value > 100)
        return why.fail(TColourTextError::cteRange);
    // The algorithm of CSS Color: hue in turns, m1 and m2 the ends of the lightness range.
    double hue = std::fmod(*h, 360.0);
    // fmod keeps the sign of its argument, so -30 degrees stays -30 and needs the extra turn to
    // become 330.
    if (hue < 0) hue += 360;
    hue /= 360;
    const double sat = s.value / 100, light = l.value / 100;
    // For hsl(200, 60%, 50%), m2 is 0.5 * 1.6 = 0.8 and m1 is 0.2. The three hues are about 0.889,
    // 0.556 and 0.222 turns, giving 0.2, 0.6 and 0.8, or 51, 153 and 204.
    const double m2 = light <= 0.5 ? light * (sat + 1) : light + sat - light * sat;
    const double m1 = light * 2 - m2;
    return to8(
        {hueToRgb(m1, m2, hue + 1.0 / 3), hueToRgb(m1, m2, hue), hueToRgb(m1, m2, hue - 1.0 / 3)});
}

// A component that is a number, or a percentage of full, where full is what 100% stands for.
std::optional<double> scaled(const TNumber &n, double full)
{
    // With full = 0.4, "50%" gives 0.2 while a plain "0.2" stays as it is. An angle unit yields no
    // value, and the range is left to the caller.
    if (n.unit == "%") return n.value * full / 100;
    if (n.unit.empty()) return n.value;
    return std::nullopt;
}

std::optional<TRgb> parseHwbArgs(const std::vector<std::string_view> &args, TWhy &why)
{
    const auto n = numbers(args, 3, true, why);
    if (!n) return std::nullopt;
    const auto h = hueOf((*n)[0]);
    // Plain numbers are on the percent scale too, so "20" and "20%" mean the same. Both are
    // divided by 100 below, as HwbToRgb takes fractions.
    const auto w = scaled((*n)[1], 100), b = scaled((*n)[2], 100);
    if (!h || !w || !b) return why.fail(TColourTextError::cteArguments);
    if (*w < 0 || *w > 100 || *b < 0 || *b > 100) return why.fail(TColourTextError::cteRange);
    return to8(HwbToRgb({*h, *w / 100, *b / 100}));
}

// lab() and oklab(), lch() and oklch(): lightness clamped into its range as CSS does, the
// colour then clipped into sRGB component by component.
std::optional<TRgb> parseLabArgs(const std::vector<std::string_view> &args, bool ok, bool polar,
                                 TWhy &why)
{
    const auto n = numbers(args, 3, true, why);
    if (!n) return std::nullopt;
    // A full lightness is 1 for the OK spaces and 100 for the CIE ones, so "50%" becomes 0.5 or 50
    // and a plain number is taken on that same scale.
    const double lightFull = ok ? 1 : 100;
    const auto l = scaled((*n)[0], lightFull);
    if (!l) return why.fail(TColourTextError::cteArguments);
    const double light = std::clamp(*l, 0.0, lightFull);
    if (polar) {
        // A chroma of 100% stands for 0.4 in oklch() and 150 in lch().
        const auto c = scaled((*n)[1], ok ? 0.4 : 150);
        const auto h = hueOf((*n)[2]);
        if (!c || !h || (*n)[2].unit == "%") return why.fail(TColourTextError::cteArguments);
        const TLab lab = LchToLab({light, *c, *h});
        return to8(ok ? OklabToRgb(lab) : LabToRgb(lab));
    }
    // 100% stands for 0.4 in oklab() and 125 in lab(), so a lab() component of 50% is 62.5.
    // Neither axis is range-checked; clipping is left to to8.
    const auto a = scaled((*n)[1], ok ? 0.4 : 125), b = scaled((*n)[2], ok ? 0.4 : 125);
    if (!a || !b) return why.fail(TColourTextError::cteArguments);
    return to8(ok ? OklabToRgb({light, *a, *b}) : LabToRgb({light, *a, *b}));
}

std::optional<TRgb> parseCmykArgs(const std::vector<std::string_view> &args, TWhy &why)
{
    const auto n = numbers(args, 4, true, why);
    if (!n) return std::nullopt;
    double v[4];
    for (std::size_t k = 0; k < 4; ++k) {
        // Plain numbers are fractions, so 0.75 and 75% are the same ink, while a plain 75 is out
        // of range.
        const auto x = scaled((*n)[k], 1);
        if (!x) return why.fail(TColourTextError::cteArguments);
        if (*x < 0 || *x > 1) return why.fail(TColourTextError::cteRange);
        v[k] = *x;
    }
    return to8(CmykToRgb({v[0], v[1], v[2], v[3]}));
}

// "R, G, B" as integers 0..255, or as floats 0..1 when one of them is written with a decimal
// point and none is above 1 (the colour types of shader and UI languages).
std::optional<TRgb> parseTriple(std::string_view t, TWhy &why)
{
    const auto args = splitArgs(t);
    // A text that is not three plain numbers returns without setting a reason. An ordinary phrase
    // is therefore reported as no colour rather than as a faulty function.
    if (args.size() != 3) return std::nullopt;
    std::vector<TNumber> n;
    for (std::string_view a : args) {
        auto x = parseNumber(a);
        if (!x || !x->unit.empty()) return std::nullopt;
        n.push_back(*x);
    }
    // "1.0, 0, 0" is read as floats and gives 255, 0, 0, while "1, 0, 0" has no decimal point and
    // stays the integers 1, 0, 0. A point together with a value above 1, as in "0.5, 20, 3", also
    // means the 0..255 scale.
    const bool floats =
        std::any_of(n.begin(), n.end(), [](const TNumber &x) { return x.fraction; }) &&
        std::all_of(n.begin(), n.end(), [](const TNumber &x) { return x.value <= 1; });
    if (floats) {
        for (const TNumber &x : n)
            if (x.value < 0) return why.fail(TColourTextError::cteRange);
        return to8({n[0].value, n[1].value, n[2].value});
    }
    return parseRgbArgs(args, false, why);
}

// Declared ahead because parseFunction and parseOne call each other for a quoted QColor argument.
// The recursion ends because the quoted text is shorter than the call around it.
std::optional<TRgb> parseOne(std::string_view text, TWhy &why);

std::optional<TRgb> parseFunction(std::string_view t, std::size_t open, TWhy &why)
{
    // The caller has found an opening parenthesis at open, so t is not empty. Once the last
    // character is known to be the closing one, the length t.size() - open - 2 cannot drop below
    // zero.
    if (t.back() != ')') return why.fail(TColourTextError::cteArguments);
    // Trimming and lower case accept "RGB (1, 2, 3)" as well.
    const std::string fn = lower(trim(t.substr(0, open)));
    const std::string_view inner = trim(t.substr(open + 1, t.size() - open - 2));
    const auto args = splitArgs(inner);
    if (fn == "rgb" || fn == "rgba") return parseRgbArgs(args, true, why);
    if (fn == "hsl" || fn == "hsla") return parseHslArgs(args, why);
    if (fn == "hwb") return parseHwbArgs(args, why);
    if (fn == "lab") return parseLabArgs(args, false, false, why);
    if (fn == "lch") return parseLabArgs(args, false, true, why);
    if (fn == "oklab") return parseLabArgs(args, true, false, why);
    if (fn == "oklch") return parseLabArgs(args, true, true, why);
    if (fn == "cmyk" || fn == "device-cmyk") return parseCmykArgs(args, why);
    if (fn == "qcolor" || fn == "qrgb") {
        // QColor("#3399cc") as well as QColor(51, 153, 204).
        if (inner.size() >= 2 && inner.front() == '"' && inner.back() == '"')
            return parseOne(inner.substr(1, inner.size() - 2), why);
        return parseRgbArgs(args, true, why);
    }
    return why.fail(TColourTextError::cteUnknownFunction);
}

// The order goes from notations known by their first characters to those known by shape alone.
// Once "#", "0x" or a parenthesis is seen, that parser's verdict is final and its reason is
// reported. A name, a bare hex and a triple are instead tried in turn.
std::optional<TRgb> parseOne(std::string_view text, TWhy &why)
{
    std::string_view t = trim(text);
    // A trailing semicolon, as a line copied out of a style sheet has.
    if (!t.empty() && t.back() == ';') t = trim(t.substr(0, t.size() - 1));
    if (t.empty()) return why.fail(TColourTextError::cteEmpty);
    // Measured after trimming, so surrounding blanks do not count towards the limit.
    if (t.size() > 256) return why.fail(TColourTextError::cteTooLong);
    if (t.front() == '#') return parseHexDigits(t.substr(1), THexKind::hash, why);
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
        return parseHexDigits(t.substr(2), THexKind::zeroX, why);
    const std::size_t open = t.find('(');
    if (open != std::string_view::npos) return parseFunction(t, open, why);
    if (auto named = CssNamedColour(t)) return named;
    if (t.size() == 6) {
        // A failure here must not be reported, since other texts can have six characters too:
        // "9,9,99" still has to reach parseTriple, and "banana" should end as no colour rather
        // than as bad hex digits.
        TWhy ignored;
        if (auto hex = parseHexDigits(t, THexKind::bare, ignored)) return hex;
    }
    return parseTriple(t, why);
}

// The hyphen belongs to a word so that "device-cmyk" is read as one name.
bool isIdentChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

// The colours written inside a line, left to right: #hex, 0xhex and functions such as
// rgb(...) or oklch(...). The first that reads is the line's colour.
std::optional<TRgb> scanLine(std::string_view line, TWhy &why, bool &sawCandidate)
{
    // Just the first candidate that fails sets the reason. The caller passes the same why and
    // sawCandidate for each line, so this holds for the whole text.
    auto attempt = [&](std::string_view candidate) -> std::optional<TRgb> {
        TWhy here;
        auto c = parseOne(candidate, here);
        if (!c && !sawCandidate) why.error = here.error;
        sawCandidate = true;
        return c;
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A match must begin a word, otherwise the "rgb(" inside "argb(" would be taken for a
        // colour function.
        const bool wordStart = i == 0 || !isIdentChar(line[i - 1]);
        if (line[i] == '#') {
            std::size_t j = i + 1;
            while (j < line.size() && hexDigit(line[j]) >= 0)
                ++j;
            // A hex run that continues as a word is skipped, so a selector such as "#face-box" is
            // not tried as a colour.
            if (j > i + 1 && (j == line.size() || !isIdentChar(line[j])))
                if (auto c = attempt(line.substr(i, j - i))) return c;
            // The loop's increment resumes at j. When no digit followed the "#", j is i + 1 and i
            // stays unchanged.
            i = j - 1;
        } else if (wordStart && line[i] == '0' && i + 1 < line.size() &&
                   (line[i + 1] == 'x' || line[i + 1] == 'X')) {
            std::size_t j = i + 2;
            while (j < line.size() && hexDigit(line[j]) >= 0)
                ++j;
            // The lengths include the "0x", so 6 or 8 digits qualify. Shorter numbers such as 0xFF
            // are passed over without counting as a failed candidate.
            if (j - i == 8 || j - i == 10)
                if (auto c = attempt(line.substr(i, j - i))) return c;
            i = j - 1;
        } else if (wordStart && std::isalpha(static_cast<unsigned char>(line[i]))) {
            std::size_t j = i;
            while (j < line.size() && isIdentChar(line[j]))
                ++j;
            if (j < line.size() && line[j] == '(') {
                // Takes the first closing parenthesis, so a candidate with a nested call ends at
                // the inner one.
                const std::size_t close = line.find(')', j);
                if (close != std::string_view::npos) {
                    const std::string fn = lower(line.substr(i, j - i));
                    // Must list the names parseFunction accepts. Other calls in a line of code are
                    // not candidates, so they cannot set an unknown-function reason.
                    static const char *const known[] = {
                        "rgb",   "rgba",  "hsl",  "hsla",        "hwb",    "lab", "lch",
                        "oklab", "oklch", "cmyk", "device-cmyk", "qcolor", "qrgb"};
                    if (std::find(std::begin(known), std::end(known), fn) != std::end(known))
                        if (auto c = attempt(line.substr(i, close + 1 - i))) return c;
                }
            }
            // Resumes right after the word and not after the closing parenthesis, so colours among
            // the arguments of another function, as in "linear-gradient(#fff, #000)", are still
            // found.
            i = j - 1;
        }
    }
    return std::nullopt;
}

// "75.00" becomes "75" and "33.30" becomes "33.3". Zeros are stripped just when there is a point,
// so "200" printed without decimals keeps its own. A small negative value prints as "-0.00",
// shrinks to "-0" and ends as "0".
std::string formatNumber(double v, int decimals)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    std::string s = text;
    // CSS serialises numbers without trailing zeros; "-0" is 0.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

// A hue to the given decimals, where one that rounds to 360 is 0.
std::string formatHue(double h, int decimals)
{
    // Judged on the rounded text: 359.996 with two decimals prints as "360" and so becomes "0".
    std::string s = formatNumber(h, decimals);
    return std::strtod(s.c_str(), nullptr) >= 360 ? "0" : s;
}

// Chroma and hue of a polar form: a chroma that rounds to nothing has no hue to show.
std::string formatPolar(double c, double h, int cDecimals, int hDecimals)
{
    // The decision uses the printed chroma, so what is shown stays consistent: 0.004 with two
    // decimals prints as "0", and the hue is then "0" whatever h holds.
    const std::string chroma = formatNumber(c, cDecimals);
    return chroma + " " + (chroma == "0" ? "0" : formatHue(h, hDecimals));
}

} // namespace

// The key is the short name used for lookup and in templates; the example is the text
// ColourTextFormatName returns.
struct TFormatInfo
{
    const char *key;
    const char *example;
};

// In the order of TColourTextFormat.
constexpr TFormatInfo kFormats[] = {
    {"hex", "#RRGGBB"},
    {"hex-lower", "#rrggbb"},
    {"rgb", "rgb(R, G, B)"},
    {"hsl", "hsl(H, S%, L%)"},
    {"triple", "R, G, B"},
    {"hex-0x", "0xRRGGBB"},
    {"hex-alpha", "#rrggbbaa"},
    {"hwb", "hwb(H W% B%)"},
    {"lab", "lab(L% a b)"},
    {"lch", "lch(L% C H)"},
    {"oklab", "oklab(L% a b)"},
    {"oklch", "oklch(L% C H)"},
    {"cmyk", "cmyk(C%, M%, Y%, K%)"},
    {"qt", "QColor(R, G, B)"},
    {"float", "0.RRR, 0.GGG, 0.BBB"},
    {"android", "0xFFRRGGBB"},
};
// Catches a format added without its entry here, but not entries in the wrong order, which would
// pair a key with another format's output.
static_assert(std::size(kFormats) == ColourTextFormatCount);

const char *ColourTextFormatName(TColourTextFormat format)
{
    // A value outside the table yields an empty string instead of a read past its end.
    const auto i = static_cast<std::size_t>(format);
    return i < std::size(kFormats) ? kFormats[i].example : "";
}

const char *ColourTextFormatKey(TColourTextFormat format)
{
    const auto i = static_cast<std::size_t>(format);
    return i < std::size(kFormats) ? kFormats[i].key : "";
}

// Blanks around the key and its letter case are ignored. The index found is the format itself,
// which again relies on the table's order.
std::optional<TColourTextFormat> ColourTextFormatOfKey(std::string_view key)
{
    const std::string k = lower(trim(key));
    for (std::size_t i = 0; i < std::size(kFormats); ++i)
        if (k == kFormats[i].key) return static_cast<TColourTextFormat>(i);
    return std::nullopt;
}

void RgbToCssHsl(TRgb colour, int &h, int &s, int &l)
{
    const double r = colour.R / 255.0, g = colour.G / 255.0, b = colour.B / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double light = (mx + mn) / 2;
    double hue = 0, sat = 0;
    const double d = mx - mn;
    // Greys, black and white included, keep hue and saturation 0, which also avoids dividing by
    // zero.
    if (d > 0) {
        sat = light <= 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
        // Between magenta and red green is below blue and the quotient is negative, so 6 is added:
        // (255, 0, 128) gives 5.498 sixths and rounds to 330 degrees.
        if (mx == r)
            hue = (g - b) / d + (g < b ? 6 : 0);
        else if (mx == g)
            hue = (b - r) / d + 2;
        else
            hue = (r - g) / d + 4;
        hue *= 60;
    }
    // Nearest integer, halves upwards, as CSS serialises; a hue that rounds to 360 is 0.
    h = static_cast<int>(std::floor(hue + 0.5)) % 360;
    s = static_cast<int>(std::floor(sat * 100 + 0.5));
    l = static_cast<int>(std::floor(light * 100 + 0.5));
}

// Forms built with snprintf share the buffer and the return at the end, while those made of
// trimmed numbers return directly. A format outside the enumeration gives an empty string.
std::string FormatColourText(TColourTextFormat format, TRgb c)
{
    char text[96];
    const TRgbF f = RgbF(c.R, c.G, c.B);
    switch (format) {
    case TColourTextFormat::ctfHexUpper:
        std::snprintf(text, sizeof text, "#%02X%02X%02X", c.R, c.G, c.B);
        break;
    case TColourTextFormat::ctfHexLower:
        std::snprintf(text, sizeof text, "#%02x%02x%02x", c.R, c.G, c.B);
        break;
    case TColourTextFormat::ctfRgb:
        std::snprintf(text, sizeof text, "rgb(%d, %d, %d)", c.R, c.G, c.B);
        break;
    case TColourTextFormat::ctfHsl: {
        int h = 0, s = 0, l = 0;
        RgbToCssHsl(c, h, s, l);
        std::snprintf(text, sizeof text, "hsl(%d, %d%%, %d%%)", h, s, l);
        break;
    }
    case TColourTextFormat::ctfTriple:
        std::snprintf(text, sizeof text, "%d, %d, %d", c.R, c.G, c.B);
        break;
    case TColourTextFormat::ctfHex0x:
        std::snprintf(text, sizeof text, "0x%02X%02X%02X", c.R, c.G, c.B);
        break;
    // TRgb as used here carries no alpha, so the opaque "ff" is a fixed part of the text.
    case TColourTextFormat::ctfHexAlpha:
        std::snprintf(text, sizeof text, "#%02x%02x%02xff", c.R, c.G, c.B);
        break;
    case TColourTextFormat::ctfHwb: {
        const THwb v = RgbToHwb(f);
        return "hwb(" + formatHue(v.H, 2) + " " + formatNumber(v.W * 100, 2) + "% " +
               formatNumber(v.B * 100, 2) + "%)";
    }
    case TColourTextFormat::ctfLab: {
        const TLab v = RgbToLab(f);
        return "lab(" + formatNumber(v.L, 2) + "% " + formatNumber(v.A, 2) + " " +
               formatNumber(v.B, 2) + ")";
    }
    case TColourTextFormat::ctfLch: {
        const TLch v = LabToLch(RgbToLab(f));
        return "lch(" + formatNumber(v.L, 2) + "% " + formatPolar(v.C, v.H, 2, 2) + ")";
    }
    case TColourTextFormat::ctfOklab: {
        // Lightness is held as 0..1 and written in percent, while a and b stay small and therefore
        // get five decimals.
        const TLab v = RgbToOklab(f);
        return "oklab(" + formatNumber(v.L * 100, 2) + "% " + formatNumber(v.A, 5) + " " +
               formatNumber(v.B, 5) + ")";
    }
    case TColourTextFormat::ctfOklch: {
        const TLch v = LabToLch(RgbToOklab(f));
        return "oklch(" + formatNumber(v.L * 100, 2) + "% " + formatPolar(v.C, v.H, 5, 2) + ")";
    }
    case TColourTextFormat::ctfCmyk: {
        const TCmyk v = RgbToCmyk(f);
        return "cmyk(" + formatNumber(v.C * 100, 1) + "%, " + formatNumber(v.M * 100, 1) + "%, " +
               formatNumber(v.Y * 100, 1) + "%, " + formatNumber(v.K * 100, 1) + "%)";
    }
    case TColourTextFormat::ctfQt:
        std::snprintf(text, sizeof text, "QColor(%d, %d, %d)", c.R, c.G, c.B);
        break;
    // The zeros are kept on purpose of reading back: white as "1, 1, 1" would be taken by
    // parseTriple for integers, but "1.000, 1.000, 1.000" is read as floats. Three decimals are
    // off by at most 0.0005, or about 0.13 of an 8-bit step, so the same byte comes back.
    case TColourTextFormat::ctfFloat:
        std::snprintf(text, sizeof text, "%.3f, %.3f, %.3f", f.R, f.G, f.B);
        break;
    // The alpha comes first, which is how parseHexDigits reads eight digits after "0x", so this
    // text parses back to the same colour.
    case TColourTextFormat::ctfAndroid:
        std::snprintf(text, sizeof text, "0xFF%02X%02X%02X", c.R, c.G, c.B);
        break;
    default:
        text[0] = 0;
    }
    return text;
}

std::string FormatFloatColourText(double R, double G, double B, int decimals)
{
    // At least three decimals keep a decimal point in the text, and the upper bound limits its
    // length. The components are clamped to 0..1 as well, so values outside sRGB are cut off.
    decimals = std::clamp(decimals, 3, 6);
    char text[96];
    std::snprintf(text, sizeof text, "%.*f, %.*f, %.*f", decimals, std::clamp(R, 0.0, 1.0),
                  decimals, std::clamp(G, 0.0, 1.0), decimals, std::clamp(B, 0.0, 1.0));
    return text;
}

std::optional<TRgb> CssNamedColour(std::string_view name)
{
    const std::string key = lower(trim(name));
    // The search compares bytes against lower-case names, so kNamed must stay in that order; a
    // misplaced entry could make itself or others unfindable.
    auto it = std::lower_bound(std::begin(kNamed), std::end(kNamed), key,
                               [](const TNamed &n, const std::string &k) { return n.name < k; });
    // lower_bound gives the first entry not below the key, which may be a different name, so
    // equality has to be tested too.
    if (it == std::end(kNamed) || key != it->name) return std::nullopt;
    return fromValue(it->rgb);
}

std::optional<TRgb> ParseColourText(std::string_view text, TColourTextError *error)
{
    TWhy why;
    const std::optional<TRgb> c = parseOne(text, why);
    // error may be null. On success it is set to cteNone, so a caller need not clear it
    // beforehand.
    if (error) *error = c ? TColourTextError::cteNone : why.error;
    return c;
}

// Tries the strictest reading first and loosens step by step, returning at the first success.
// Lines are taken from top to bottom, and within one a declaration's value comes before a scan of
// the full line. In "border: 1px solid red" the value is no colour, its words "1px" and "solid"
// are no names, and "red" is the result.
std::optional<TRgb> FindColourInText(std::string_view text, TColourTextError *error)
{
    if (error) *error = TColourTextError::cteNone;
    TWhy whole;
    // Comes before the length limit below because parseOne refuses long text by itself.
    if (auto c = parseOne(text, whole)) return c;
    if (whole.error == TColourTextError::cteEmpty || text.size() > kFindColourLimit) {
        if (error)
            *error = text.size() > kFindColourLimit ? TColourTextError::cteTooLong : whole.error;
        return std::nullopt;
    }
    TWhy why;
    // Starts from the reason the whole text failed, so a single line without any candidate still
    // reports something specific. scanLine replaces it at the first candidate that fails.
    why.error = whole.error;
    bool sawCandidate = false;
    // Trimmed first, so one line with a trailing line feed counts as single. Such a line was
    // already tried as the whole text and is not parsed again.
    const bool multiLine = trim(text).find('\n') != std::string_view::npos;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trim(text.substr(start, end - start));
        // Moves past the line feed, or past the end of the text after the last line, which ends
        // the loop.
        start = end + 1;
        if (line.empty()) continue;
        if (multiLine) {
            TWhy ignored;
            if (auto c = parseOne(line, ignored)) return c;
        }
        // A declaration ("color: #ff8800;", "--brand: oklch(...)"): its value, names included.
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos) {
            std::string_view value = line.substr(colon + 1);
            // Cuts the value at a semicolon and then at "!", so "color: red !important;" leaves
            // "red" for the parser.
            value = value.substr(0, value.find(';'));
            if (const std::size_t bang = value.find('!'); bang != std::string_view::npos)
                value = value.substr(0, bang);
            TWhy ignored;
            if (auto c = parseOne(value, ignored)) return c;
            // A shorthand ("border: 1px solid red"): a word of it that names a colour.
            for (std::string_view word : splitArgs(trim(value)))
                if (auto named = CssNamedColour(word)) return named;
        }
        // Scans the full line, not just the value, so colours before the colon or after the
        // semicolon are found too.
        if (auto c = scanLine(line, why, sawCandidate)) return c;
    }
    // With several lines and no candidate, the reason from parsing everything as one colour would
    // say little about the text, so the plain no-colour answer is given.
    if (error) *error = multiLine && !sawCandidate ? TColourTextError::cteNoColour : why.error;
    return std::nullopt;
}

const char *ColourTextErrorMessage(TColourTextError error)
{
    switch (error) {
    case TColourTextError::cteNone:
        return "";
    case TColourTextError::cteEmpty:
        return "the text is empty";
    case TColourTextError::cteTooLong:
        return "the text is too long to be a colour";
    case TColourTextError::cteHexDigits:
        return "a hexadecimal colour needs 3, 4, 6 or 8 hexadecimal digits";
    case TColourTextError::cteRange:
        return "a component is out of its range";
    case TColourTextError::cteArguments:
        return "the colour function has the wrong number or kind of values";
    case TColourTextError::cteUnknownFunction:
        return "the function is no colour function this program knows";
    // Leaves the switch for the return below, which also answers a value outside the enumeration.
    case TColourTextError::cteNoColour:
        break;
    }
    return "no colour found in the text";
}

} // namespace tintora
