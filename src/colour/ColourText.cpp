/*
 * Reads a colour from text in several notations and writes one back in a chosen format.
 * ParseColourText trims the text, then tries the notations in a fixed order: prefixed hex,
 * functions, names, bare hex and finally a list of three numbers. The helpers work on views into
 * the caller's text and report failure as an empty optional, which is passed straight up, so
 * malformed input yields no colour and no exception. FormatColourText goes the other way, with
 * RgbToCssHsl supplying whole-number HSL.
 */
#include "colour/ColourText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace tintora {

namespace {

// One table entry, with the colour as 0xRRGGBB: red is in the high byte, unlike the 0x00BBGGRR
// colour value of TColourState.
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

// The casts keep the low byte of each shift, so 0xFF7F50 gives 255, 127, 80.
TRgb fromValue(std::uint32_t v)
{
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Returns a view into the same characters, so the result is valid only as long as the caller's
// text.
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
    // The unsigned char cast is needed because std::tolower is undefined for negative values,
    // which bytes above 0x7F have where char is signed.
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

// Exactly 3 or 6 hexadecimal digits (8 with alpha, ignored; 4 for #RGBA).
std::optional<TRgb> parseHexDigits(std::string_view d, bool shortForms)
{
    // Every digit is checked first, alpha included, so hexDigit cannot return -1 in the arithmetic
    // below. An empty string passes this loop and fails on its length.
    for (char c : d)
        if (hexDigit(c) < 0) return std::nullopt;
    if (d.size() == 6 || d.size() == 8)
        return TRgb{static_cast<std::uint8_t>(hexDigit(d[0]) * 16 + hexDigit(d[1])),
                    static_cast<std::uint8_t>(hexDigit(d[2]) * 16 + hexDigit(d[3])),
                    static_cast<std::uint8_t>(hexDigit(d[4]) * 16 + hexDigit(d[5]))};
    // Multiplying by 17 doubles a digit: F is 15 * 17 = 255, the same as FF, and 1 becomes 17, the
    // same as 11.
    if (shortForms && (d.size() == 3 || d.size() == 4))
        return TRgb{static_cast<std::uint8_t>(hexDigit(d[0]) * 17),
                    static_cast<std::uint8_t>(hexDigit(d[1]) * 17),
                    static_cast<std::uint8_t>(hexDigit(d[2]) * 17)};
    return std::nullopt;
}

// One number of a CSS function or a list: optional sign, digits, an optional fraction, an
// optional unit suffix ("%", "deg"). Nothing else.
struct TNumber
{
    double value = 0;
    std::string unit;
};

std::optional<TNumber> parseNumber(std::string_view s)
{
    s = trim(s);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    double v = 0;
    int digits = 0;
    // At most 12 digits are read. A thirteenth stays in the rest, is taken for a unit and makes
    // the number fail.
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < 12) {
        v = v * 10 + (s[i++] - '0');
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        double scale = 0.1;
        int fraction = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && fraction < 12) {
            v += (s[i++] - '0') * scale;
            scale /= 10;
            ++fraction;
        }
        digits += fraction;
    }
    // One digit on either side of the point is enough: ".5" and "5." are numbers, "." and a lone
    // sign are not.
    if (digits == 0) return std::nullopt;
    TNumber n{negative ? -v : v, lower(s.substr(i))};
    if (!n.unit.empty() && n.unit != "%" && n.unit != "deg") return std::nullopt;
    return n;
}

// Splits the arguments of a function or a list at commas, or at blanks (and "/" before an
// alpha) when there is no comma, as CSS allows both.
std::vector<std::string_view> splitArgs(std::string_view s)
{
    std::vector<std::string_view> parts;
    // The separator is chosen once for the whole text: a comma wins over a semicolon, and blanks
    // count only when neither occurs. So "255 0 0 / 50%" gives four parts, but in "255, 0, 0 /
    // 50%" the third part is "0 / 50%", which parseNumber refuses.
    const bool commas = s.find(',') != std::string_view::npos;
    const bool semicolons = !commas && s.find(';') != std::string_view::npos;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        const bool end = i == s.size();
        const char c = end ? ',' : s[i];
        const bool sep = commas ? c == ',' : semicolons ? c == ';' : (isSpace(c) || c == '/');
        if (!sep && !end) continue;
        std::string_view part = trim(s.substr(start, i - start));
        // Empty parts between commas or semicolons are kept, so "1,,3" has three parts and fails
        // on the empty one. With blanks they only come from runs of separators and are dropped.
        if (!part.empty() || commas || semicolons) parts.push_back(part);
        start = i + 1;
    }
    return parts;
}

std::optional<std::uint8_t> channel(const TNumber &n)
{
    double v = n.value;
    if (n.unit == "%") {
        if (v < 0 || v > 100) return std::nullopt;
        v = v * 255 / 100;
    } else if (!n.unit.empty() || v < 0 || v > 255) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(std::floor(v + 0.5));
}

// Each channel is judged by itself, so numbers and percentages may be mixed.
std::optional<TRgb> parseRgbArgs(const std::vector<std::string_view> &args, bool allowAlpha)
{
    if (args.size() != 3 && !(allowAlpha && args.size() == 4)) return std::nullopt;
    TRgb c;
    std::uint8_t *out[3] = {&c.R, &c.G, &c.B};
    for (int k = 0; k < 3; ++k) {
        auto n = parseNumber(args[static_cast<std::size_t>(k)]);
        if (!n) return std::nullopt;
        auto v = channel(*n);
        if (!v) return std::nullopt;
        *out[k] = *v;
    }
    // Alpha must be a number, but its value is neither range-checked nor kept.
    if (args.size() == 4 && !parseNumber(args[3])) return std::nullopt;
    return c;
}

// Gives one channel for a hue in turns: it rises from m1 to m2 over the first sixth, stays at m2
// up to a half, falls back by two thirds and then stays at m1. One wrap each way is enough,
// because the caller passes a hue within 0..1 shifted by at most a third.
double hueToRgb(double m1, double m2, double h)
{
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
    if (h * 6 < 1) return m1 + (m2 - m1) * h * 6;
    if (h * 2 < 1) return m2;
    if (h * 3 < 2) return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
    return m1;
}

std::optional<TRgb> parseHslArgs(const std::vector<std::string_view> &args)
{
    if (args.size() != 3 && args.size() != 4) return std::nullopt;
    auto h = parseNumber(args[0]);
    auto s = parseNumber(args[1]);
    auto l = parseNumber(args[2]);
    // The hue may be bare or in "deg", but saturation and lightness need their percent sign.
    if (!h || !s || !l || h->unit == "%" || s->unit != "%" || l->unit != "%") return std::nullopt;
    if (s->value < 0 || s->value > 100 || l->value < 0 || l->value > 100) return std::nullopt;
    if (args.size() == 4 && !parseNumber(args[3])) return std::nullopt;
    // The algorithm of CSS Color: hue in turns, m1 and m2 the ends of the lightness range.
    double hue = std::fmod(h->value, 360.0);
    // std::fmod keeps the sign of its argument, so -90 is still negative here and becomes 270.
    if (hue < 0) hue += 360;
    hue /= 360;
    const double sat = s->value / 100, light = l->value / 100;
    // For hsl(120, 100%, 25%) m2 is 0.25 * 2 = 0.5 and m1 is 0. Green is looked up at a third of a
    // turn and gets m2, which to8 turns into 128; red and blue come out as 0.
    const double m2 = light <= 0.5 ? light * (sat + 1) : light + sat - light * sat;
    const double m1 = light * 2 - m2;
    // The clamp catches results that floating-point error pushes slightly outside 0..1.
    auto to8 = [](double v) {
        return static_cast<std::uint8_t>(std::clamp(std::floor(v * 255 + 0.5), 0.0, 255.0));
    };
    return TRgb{to8(hueToRgb(m1, m2, hue + 1.0 / 3)), to8(hueToRgb(m1, m2, hue)),
                to8(hueToRgb(m1, m2, hue - 1.0 / 3))};
}

} // namespace

// The names are string literals, so the caller need not free or copy them. A value outside the
// enum gives an empty string.
const char *ColourTextFormatName(TColourTextFormat format)
{
    switch (format) {
    case TColourTextFormat::ctfHexUpper:
        return "#RRGGBB";
    case TColourTextFormat::ctfHexLower:
        return "#rrggbb";
    case TColourTextFormat::ctfRgb:
        return "rgb(R, G, B)";
    case TColourTextFormat::ctfHsl:
        return "hsl(H, S%, L%)";
    case TColourTextFormat::ctfTriple:
        return "R, G, B";
    case TColourTextFormat::ctfHex0x:
        return "0xRRGGBB";
    }
    return "";
}

// Whole numbers cannot tell all colours apart: greens of 127 and 128 with no red or blue both give
// 120, 100, 25, and parsing that returns 128.
void RgbToCssHsl(TRgb colour, int &h, int &s, int &l)
{
    const double r = colour.R / 255.0, g = colour.G / 255.0, b = colour.B / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double light = (mx + mn) / 2;
    double hue = 0, sat = 0;
    const double d = mx - mn;
    // Greys, black and white have no spread between the channels. They keep hue and saturation 0,
    // which also avoids dividing by zero.
    if (d > 0) {
        sat = light <= 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
        // The hue is counted in sixths of a turn from the strongest channel. Adding 6 when green
        // is below blue keeps it from going negative; for pure green it is 0 + 2, which makes 120
        // degrees.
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

// The longest result, such as "hsl(359, 100%, 100%)", fits well within the buffer. An unknown
// format gives an empty string.
std::string FormatColourText(TColourTextFormat format, TRgb c)
{
    char text[64];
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
    default:
        text[0] = 0;
    }
    return text;
}

// Ignores case and surrounding blanks. The binary search relies on the table being in byte order:
// an entry added out of place may not be found, and may hide others.
std::optional<TRgb> CssNamedColour(std::string_view name)
{
    const std::string key = lower(trim(name));
    auto it = std::lower_bound(std::begin(kNamed), std::end(kNamed), key,
                               [](const TNamed &n, const std::string &k) { return n.name < k; });
    // lower_bound returns the first name not less than the key, which need not be equal, so both
    // the end and the name are checked.
    if (it == std::end(kNamed) || key != it->name) return std::nullopt;
    return fromValue(it->rgb);
}

// The order of the attempts decides what ambiguous text means: "255000" is read as hex and gives
// 37, 80, 0.
std::optional<TRgb> ParseColourText(std::string_view text)
{
    std::string_view t = trim(text);
    // A trailing semicolon, as a line copied out of a style sheet has.
    if (!t.empty() && t.back() == ';') t = trim(t.substr(0, t.size() - 1));
    if (t.empty() || t.size() > 256) return std::nullopt;
    if (t.front() == '#') return parseHexDigits(t.substr(1), true);
    // The short forms are off here and for bare digits, so "0xFFF" and "FFF" are refused where
    // "#FFF" is accepted.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
        return parseHexDigits(t.substr(2), false);
    const std::size_t open = t.find('(');
    if (open != std::string_view::npos) {
        // The closing bracket must be the last character. This also guarantees that it lies after
        // the opening one, so the length computed below cannot go under zero.
        if (t.back() != ')') return std::nullopt;
        const std::string fn = lower(trim(t.substr(0, open)));
        const auto args = splitArgs(t.substr(open + 1, t.size() - open - 2));
        // Both spellings take three or four arguments, so alpha is allowed in "rgb" and optional
        // in "rgba".
        if (fn == "rgb" || fn == "rgba") return parseRgbArgs(args, true);
        if (fn == "hsl" || fn == "hsla") return parseHslArgs(args);
        return std::nullopt;
    }
    if (auto named = CssNamedColour(t)) return named;
    // Failure here is not final: "10 2 3" also has six characters, is no hex because of its
    // blanks, and goes on to the list below.
    if (t.size() == 6) {
        if (auto hex = parseHexDigits(t, false)) return hex;
    }
    // "R, G, B": three plain numbers 0..255.
    const auto args = splitArgs(t);
    if (args.size() != 3) return std::nullopt;
    // Units are refused before the shared parser runs, since parseRgbArgs would accept
    // percentages; "50%, 0%, 0%" is a colour only inside rgb().
    for (std::string_view a : args) {
        auto n = parseNumber(a);
        if (!n || !n->unit.empty()) return std::nullopt;
    }
    return parseRgbArgs(args, false);
}

} // namespace tintora
