#include "document/Palette.h"

#include "SysUtils.h"
#include "Translate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

namespace tintora {

namespace {

// Compares with the six ASCII blanks directly: the answer does not depend on the locale, and a
// byte of a UTF-8 character, negative where char is signed, is simply not blank.
bool isBlankChar(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Narrows the view without copying, so the result points into the caller's bytes and lives no
// longer than they do. Text of blanks alone gives an empty view.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlankChar(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlankChar(s.back()))
        s.remove_suffix(1);
    return s;
}

// The characters of UTF-8 text; a byte that starts no valid character counts as U+FFFD.
std::u32string decodeUtf8(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();)
        out += Utf8Next(s, i).value_or(U'\uFFFD');
    return out;
}

std::string encodeUtf8(const std::u32string &s)
{
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s)
        AppendUtf8(out, c);
    return out;
}

// Moves the start of the caller's own view past a UTF-8 byte order mark. Without this the mark
// would count as part of the first line and its heading or colour would not match.
std::string stripBom(std::string_view &bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return {};
}

// The lines of a text file one at a time, LF or CR LF (or a lone CR) ending each: no list
// of all lines, whose size would grow with the file rather than with its colours.
class TLineCursor
{
public:
    explicit TLineCursor(std::string_view text) : FText(text) {}
    bool Next(std::string_view &line)
    {
        if (FAt >= FText.size()) return false;
        std::size_t i = FAt;
        while (i < FText.size() && FText[i] != '\n' && FText[i] != '\r')
            ++i;
        line = FText.substr(FAt, i - FAt);
        if (i < FText.size() && FText[i] == '\r' && i + 1 < FText.size() && FText[i + 1] == '\n')
            ++i;
        FAt = i + 1;
        ++FNumber;
        return true;
    }
    std::size_t Number() const { return FNumber; } // of the line Next gave, from 1

private:
    std::string_view FText;
    std::size_t FAt = 0;
    std::size_t FNumber = 0;
};

[[maybe_unused]] std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The line counts from 1, so callers holding an index pass index + 1.
std::string lineError(std::size_t line, const std::string &what)
{
    return FormatText(Tr("Palette", "行 %1: %2"), {std::to_string(line), what});
}

// The offset is in bytes and counts from 0 at the start of the file.
std::string offsetError(std::size_t offset, const std::string &what)
{
    return FormatText(Tr("Palette", "オフセット %1: %2"), {std::to_string(offset), what});
}

// --- .gpl --------------------------------------------------------------------------------

// A decimal 0..255 at s[i], after blanks; advances i.
bool readComponent(std::string_view s, std::size_t &i, std::uint8_t &v)
{
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    const std::size_t start = i;
    int value = 0;
    // At most four digits are taken, which keeps value far from overflow. "0255" reads as 255;
    // "00255" stops before its last digit and is refused by the blank test below.
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < 4)
        value = value * 10 + (s[i++] - '0');
    if (i == start || value > 255) return false;
    // A number must end at a blank or at the end of the line, so "255,0,0" and "12a" are refused.
    if (i < s.size() && s[i] != ' ' && s[i] != '\t') return false;
    v = static_cast<std::uint8_t>(value);
    return true;
}

// --- .ase --------------------------------------------------------------------------------

class TAseReader
{
public:
    // Keeps a view of the bytes, which must outlive the reader. The offsets given to the methods
    // are not checked here: ReadAse compares lengths before it reads.
    explicit TAseReader(std::string_view bytes) : FBytes(bytes) {}

    // The high byte comes first in the file: 12 34 reads as 0x1234 on any machine.
    std::uint16_t U16(std::size_t at) const
    {
        return static_cast<std::uint16_t>((byte(at) << 8) | byte(at + 1));
    }
    std::uint32_t U32(std::size_t at) const
    {
        return (std::uint32_t(byte(at)) << 24) | (std::uint32_t(byte(at + 1)) << 16) |
               (std::uint32_t(byte(at + 2)) << 8) | std::uint32_t(byte(at + 3));
    }
    float F32(std::size_t at) const
    {
        const std::uint32_t bits = U32(at);
        float f;
        // Copies the bit pattern, which a pointer cast could not do within the aliasing rules: 3F
        // 80 00 00 becomes 1.0.
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

private:
    // Goes through unsigned char, since a byte from 0x80 up would otherwise be sign-extended and
    // spoil the bits above it.
    unsigned byte(std::size_t at) const { return static_cast<unsigned char>(FBytes[at]); }
    std::string_view FBytes;
};

// Writes the low 16 bits of v, high byte first, and drops the rest.
void putU16(std::string &out, std::uint32_t v)
{
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

void putU32(std::string &out, std::uint32_t v)
{
    putU16(out, v >> 16);
    putU16(out, v & 0xFFFF);
}

void putF32(std::string &out, float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    putU32(out, bits);
}

// Clamps, then rounds to the nearest level: 0.5 gives 127.5 + 0.5, so 128. NaN passes through the
// clamp and has no valid conversion to an integer, so callers must give a number.
std::uint8_t unitTo8(double v)
{
    return static_cast<std::uint8_t>(std::floor(std::clamp(v, 0.0, 1.0) * 255 + 0.5));
}

// CIE L*a*b* relative to D50 (the white point swatch files use) to sRGB: to XYZ, adapted to
// D65 with the Bradford matrix, then the sRGB matrix and transfer curve. Out-of-gamut values
// are clipped to the nearest displayable component.
TRgb labToRgb(double L, double a, double b)
{
    // L = 100 with a = b = 0 makes all three 1, so X, Y and Z become the D50 white point itself
    // and the result is 255, 255, 255.
    const double fy = (L + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    auto finv = [](double t) {
        // The cube and the straight line meet at t = 6/29; below it the line replaces the cube, as
        // the L*a*b* definition has it for dark colours.
        constexpr double e = 6.0 / 29;
        return t > e ? t * t * t : 3 * e * e * (t - 4.0 / 29);
    };
    const double X = 0.96422 * finv(fx), Y = 1.0 * finv(fy), Z = 0.82521 * finv(fz);
    // Bradford D50 -> D65.
    const double X65 = 0.9555766 * X - 0.0230393 * Y + 0.0631636 * Z;
    const double Y65 = -0.0282895 * X + 1.0099416 * Y + 0.0210077 * Z;
    const double Z65 = 0.0122982 * X - 0.0204830 * Y + 1.3299098 * Z;
    const double rl = 3.2404542 * X65 - 1.5371385 * Y65 - 0.4985314 * Z65;
    const double gl = -0.9692660 * X65 + 1.8760108 * Y65 + 0.0415560 * Z65;
    const double bl = 0.0556434 * X65 - 0.2040259 * Y65 + 1.0572252 * Z65;
    auto gamma = [](double c) {
        // The clamp has to come before pow: a negative component with a fractional exponent would
        // give NaN.
        c = std::clamp(c, 0.0, 1.0);
        return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    };
    return {unitTo8(gamma(rl)), unitTo8(gamma(gl)), unitTo8(gamma(bl))};
}

std::u16string toUtf16(std::string_view utf8)
{
    std::u16string out;
    for (char32_t c : decodeUtf8(utf8)) {
        // Characters beyond 16 bits become a surrogate pair: U+1F600 less 0x10000 is 0xF600,
        // giving 0xD83D and 0xDE00. decodeUtf8 yields no surrogates, so the other branch cannot
        // write half a pair.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

} // namespace

std::string PaletteNormalName(std::string_view name)
{
    // A name is something a person reads in a list cell: a longer one (a whole file in one
    // name) is cut, and its end marked, so that no cell costs the window seconds to draw.
    if (name.size() > PaletteNameLimit * 4) name = name.substr(0, PaletteNameLimit * 4);
    // Most names are plain ASCII text without blanks at either end: they are normal already.
    const bool plain =
        std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; }) &&
        (name.empty() || (name.front() != ' ' && name.back() != ' '));
    if (plain && name.size() <= PaletteNameLimit) return std::string(name);
    std::u32string chars = decodeUtf8(name);
    for (char32_t &c : chars)
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029)
            c = U' ';
    auto blank = [](char32_t c) { return c == U' ' || c == U'\u3000' || c == U'\u00A0'; };
    std::size_t b = 0, e = chars.size();
    while (b < e && blank(chars[b]))
        ++b;
    while (e > b && blank(chars[e - 1]))
        --e;
    if (e - b > PaletteNameLimit)
        return encodeUtf8(chars.substr(b, PaletteNameLimit - 1) + U'\u2026');
    return encodeUtf8(chars.substr(b, e - b));
}

// Gives no value for a name without a dot or with an extension that is not one of the formats.
std::optional<TPaletteFormat> PaletteFormatOfFileName(std::string_view fileName)
{
    // The dot is looked for in the last part of the path alone, so "/a.gpl/file" has no format.
    const std::size_t slash = fileName.rfind('/');
    const std::string_view base =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string ext(base.substr(dot + 1));
    // std::tolower needs a value in the range of unsigned char; a negative char would be undefined
    // behaviour.
    for (char &c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Counts through the enumerators, so they must be numbered from 0 to PaletteFormatCount - 1
    // without gaps.
    for (int f = 0; f < PaletteFormatCount; ++f)
        if (ext == PaletteFormatExtension(static_cast<TPaletteFormat>(f)))
            return static_cast<TPaletteFormat>(f);
    return std::nullopt;
}

// Lower case and without the dot, because PaletteFormatOfFileName compares it with a lower-cased
// extension.
const char *PaletteFormatExtension(TPaletteFormat format)
{
    switch (format) {
    case TPaletteFormat::pfGpl:
        return "gpl";
    case TPaletteFormat::pfAse:
        return "ase";
    case TPaletteFormat::pfCss:
        return "css";
    case TPaletteFormat::pfHex:
        return "hex";
    }
    return "";
}

// The title is stored in gpl files alone. A value outside the enumerators gives empty text.
std::string WritePalette(TPaletteFormat format, const TPalette &palette, std::string_view title)
{
    switch (format) {
    case TPaletteFormat::pfGpl:
        return WriteGpl(palette, title);
    case TPaletteFormat::pfAse:
        return WriteAse(palette);
    case TPaletteFormat::pfCss:
        return WriteCss(palette);
    case TPaletteFormat::pfHex:
        return WriteHex(palette);
    }
    return {};
}

// An EPaletteError from the chosen reader goes on to the caller. A value outside the enumerators
// gives an empty palette.
TPalette ReadPalette(TPaletteFormat format, std::string_view bytes)
{
    switch (format) {
    case TPaletteFormat::pfGpl:
        return ReadGpl(bytes);
    case TPaletteFormat::pfAse:
        return ReadAse(bytes);
    case TPaletteFormat::pfCss:
        return ReadCss(bytes);
    case TPaletteFormat::pfHex:
        return ReadHex(bytes);
    }
    return {};
}

TPaletteImport ImportPalette(TPaletteFormat format, std::string_view bytes, std::size_t limit)
{
    TPaletteImport result;
    TPaletteReadOptions options{&result.Skipped, limit};
    switch (format) {
    case TPaletteFormat::pfGpl:
        result.Colours = ReadGpl(bytes, &options);
        break;
    case TPaletteFormat::pfAse:
        result.Colours = ReadAse(bytes, limit);
        break;
    case TPaletteFormat::pfCss:
        result.Colours = ReadCss(bytes, &options);
        break;
    case TPaletteFormat::pfHex:
        result.Colours = ReadHex(bytes, &options);
        break;
    }
    if (result.Colours.size() > limit)
        throw EPaletteError(
            FormatText(Tr("Palette", "色が多すぎます: 読み込めるのは %1 色までです"),
                       {std::to_string(limit)}));
    return result;
}

namespace {
// A line the lenient reader skips, or the error of the strict one.
void badLine(const TPaletteReadOptions *options, std::size_t line, const std::string &why)
{
    if (!options || !options->Skipped) throw EPaletteError(lineError(line, why));
    options->Skipped->push_back({line, why});
}

// More colours than an import takes: the reader stops at the first one beyond.
bool full(const TPaletteReadOptions *options, const TPalette &palette)
{
    return options && palette.size() > options->Limit;
}
} // namespace

// --- .gpl --------------------------------------------------------------------------------

std::string WriteGpl(const TPalette &palette, std::string_view title)
{
    std::string out = "GIMP Palette\n";
    const std::string name = PaletteNormalName(title);
    if (!name.empty()) out += "Name: " + name + "\n";
    out += "Columns: 0\n#\n";
    out.reserve(out.size() + palette.size() * 24);
    char numbers[32];
    for (const TPaletteEntry &e : palette) {
        std::snprintf(numbers, sizeof numbers, "%3d %3d %3d", e.Colour.R, e.Colour.G, e.Colour.B);
        out += numbers;
        const std::string n = PaletteNormalName(e.Name);
        // An unnamed colour ends after its third number, which readComponent accepts because the
        // line ends there.
        if (!n.empty()) {
            out += '\t';
            out += n;
        }
        out += '\n';
    }
    return out;
}

TPalette ReadGpl(std::string_view bytes, const TPaletteReadOptions *options)
{
    stripBom(bytes);
    TLineCursor lines(bytes);
    std::string_view first;
    if (!lines.Next(first) || trim(first) != "GIMP Palette")
        throw EPaletteError(
            lineError(1, Tr("Palette", "GIMP パレットの見出し「GIMP Palette」がありません")));
    TPalette palette;
    for (std::string_view raw; !full(options, palette) && lines.Next(raw);) {
        const std::size_t n = lines.Number();
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        if (n <= 4 && (line.substr(0, 5) == "Name:" || line.substr(0, 8) == "Columns:")) continue;
        TPaletteEntry e;
        std::size_t i = 0;
        if (!readComponent(line, i, e.Colour.R) || !readComponent(line, i, e.Colour.G) ||
            !readComponent(line, i, e.Colour.B)) {
            badLine(options, n, Tr("Palette", "赤、緑、青 (0～255) と名前の行として読めません"));
            continue;
        }
        e.Name = PaletteNormalName(line.substr(i));
        palette.push_back(std::move(e));
    }
    return palette;
}

// --- .ase --------------------------------------------------------------------------------

std::string WriteAse(const TPalette &palette)
{
    std::string out = "ASEF";
    // Version 1.0 as two numbers, then the number of blocks, which here equals the number of
    // colours as no groups are written.
    putU16(out, 1);
    putU16(out, 0);
    putU32(out, static_cast<std::uint32_t>(palette.size()));
    for (const TPaletteEntry &e : palette) {
        std::u16string name = toUtf16(PaletteNormalName(e.Name));
        // The length field counts the name's units with its terminating zero in 16 bits; a
        // longer name is cut, never in the middle of a surrogate pair.
        if (name.size() > 0xFFFE) {
            // 0xFFFE units and the zero make 0xFFFF, the most the length field can hold.
            name.resize(0xFFFE);
            if (name.back() >= 0xD800 && name.back() <= 0xDBFF) name.pop_back();
        }
        putU16(out, 0x0001);
        // Bytes after this field: name length 2, the units and their zero, model 4, three floats
        // 12, colour kind 2. "Red" gives 2 + 8 + 4 + 12 + 2 = 28. Readers step to the next block
        // by it, so it must match what is written below.
        putU32(out, static_cast<std::uint32_t>(2 + 2 * (name.size() + 1) + 4 + 12 + 2));
        putU16(out, static_cast<std::uint32_t>(name.size() + 1));
        for (char16_t u : name)
            putU16(out, u);
        putU16(out, 0);
        out += "RGB ";
        putF32(out, e.Colour.R / 255.0f);
        putF32(out, e.Colour.G / 255.0f);
        putF32(out, e.Colour.B / 255.0f);
        putU16(out, 2); // a normal (process) colour
    }
    return out;
}

TPalette ReadAse(std::string_view bytes, std::size_t limit)
{
    const TAseReader r(bytes);
    if (bytes.size() < 12)
        throw EPaletteError(offsetError(0, Tr("Palette", "見出しが短すぎます (12 バイト未満)")));
    if (bytes.substr(0, 4) != "ASEF")
        throw EPaletteError(
            offsetError(0, Tr("Palette", "スウォッチ交換ファイルの印「ASEF」がありません")));
    if (r.U16(4) != 1)
        throw EPaletteError(
            offsetError(4, FormatText(Tr("Palette", "対応していない版です (%1.%2)"),
                                      {std::to_string(r.U16(4)), std::to_string(r.U16(6))})));
    const std::uint32_t count = r.U32(8);
    TPalette palette;
    std::size_t pos = 12;
    for (std::uint32_t k = 0; k < count && palette.size() <= limit; ++k) {
        if (bytes.size() - pos < 6)
            throw EPaletteError(offsetError(
                pos, FormatText(Tr("Palette", "ブロック %1/%2 の見出しが途中で切れています"),
                                {std::to_string(k + 1), std::to_string(count)})));
        const std::uint16_t type = r.U16(pos);
        const std::uint32_t length = r.U32(pos + 2);
        const std::size_t body = pos + 6;
        if (length > bytes.size() - body)
            throw EPaletteError(offsetError(
                pos + 2,
                FormatText(Tr("Palette", "ブロックの長さ %1 がファイルの残り %2 バイトを超えます"),
                           {std::to_string(length), std::to_string(bytes.size() - body)})));
        const std::size_t end = body + length;
        pos = end;
        // Group starts and ends only frame the colours inside; blocks of kinds this reader
        // does not know are stepped over by their length.
        if (type != 0x0001) continue;
        std::size_t at = body;
        auto need = [&](std::size_t n, const char *what) {
            if (end - at < n)
                throw EPaletteError(offsetError(
                    at, FormatText(Tr("Palette", "%1が色のブロックの長さに収まりません"),
                                   {Tr("Palette", what)})));
        };
        need(2, TINTORA_TR_NOOP("Palette", "名前の長さ"));
        const std::uint16_t units = r.U16(at);
        at += 2;
        need(std::size_t(units) * 2, TINTORA_TR_NOOP("Palette", "名前"));
        std::u32string name;
        for (std::uint16_t u = 0; u < units; ++u) {
            char32_t c = r.U16(at + 2 * u);
            if (c == 0) break; // the terminating zero
            if (c >= 0xD800 && c <= 0xDBFF && u + 1 < units) {
                const char32_t lo = r.U16(at + 2 * (u + 1));
                if (lo >= 0xDC00 && lo <= 0xDFFF) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
                    ++u;
                }
            }
            if (c >= 0xD800 && c <= 0xDFFF) c = U'\uFFFD';
            name += c;
        }
        at += std::size_t(units) * 2;
        need(4, TINTORA_TR_NOOP("Palette", "色の種類"));
        const std::string_view model = bytes.substr(at, 4);
        const std::size_t modelAt = at;
        at += 4;
        int values = 0;
        if (model == "RGB ")
            values = 3;
        else if (model == "CMYK")
            values = 4;
        else if (model == "LAB ")
            values = 3;
        else if (model == "Gray")
            values = 1;
        else
            throw EPaletteError(
                offsetError(modelAt, FormatText(Tr("Palette", "知らない色の種類「%1」です"),
                                                {PaletteNormalName(model)})));
        need(std::size_t(values) * 4, TINTORA_TR_NOOP("Palette", "色の値"));
        double v[4] = {};
        for (int i = 0; i < values; ++i) {
            v[i] = r.F32(at + 4 * static_cast<std::size_t>(i));
            if (!std::isfinite(v[i]))
                throw EPaletteError(offsetError(at + 4 * static_cast<std::size_t>(i),
                                                Tr("Palette", "色の値が数ではありません")));
        }
        // The colour's kind (global, spot, normal) follows; a spot colour is taken by its
        // values like any other, as it prints on screen.
        TPaletteEntry e;
        e.Name = PaletteNormalName(encodeUtf8(name));
        if (values == 3 && model == "RGB ") {
            e.Colour = {unitTo8(v[0]), unitTo8(v[1]), unitTo8(v[2])};
        } else if (model == "CMYK") {
            // Without the printer's profile: the plain device formula, each ink taking its
            // share of the light the black ink leaves.
            auto ink = [&](double c) {
                return unitTo8((1 - std::clamp(c, 0.0, 1.0)) * (1 - std::clamp(v[3], 0.0, 1.0)));
            };
            e.Colour = {ink(v[0]), ink(v[1]), ink(v[2])};
        } else if (model == "LAB ") {
            // L is stored as 0..1 for 0..100, a and b as they are.
            e.Colour = labToRgb(std::clamp(v[0], 0.0, 1.0) * 100, std::clamp(v[1], -128.0, 127.0),
                                std::clamp(v[2], -128.0, 127.0));
        } else {
            // Grey as a level of light: 0 black, 1 white.
            const std::uint8_t g = unitTo8(v[0]);
            e.Colour = {g, g, g};
        }
        palette.push_back(std::move(e));
    }
    return palette;
}

// --- .css --------------------------------------------------------------------------------

std::string CssSafeName(std::string_view name, std::string_view fallback)
{
    std::string out;
    out.reserve(name.size());
    // True while the last thing written stands for dropped characters, so a run of them gives one
    // dash: "Dark  Red!" becomes "Dark-Red" once the dash at the end is cut.
    bool dash = false;
    const std::string normal = PaletteNormalName(name);
    for (char32_t c : decodeUtf8(normal)) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                          (c >= 0x80 && c != 0xFFFD && c != 0x3000 && c != 0xA0);
        if (keep) {
            AppendUtf8(out, c);
            dash = false;
        } else if (!dash && !out.empty()) {
            out += '-';
            dash = true;
        }
    }
    while (!out.empty() && out.back() == '-')
        out.pop_back();
    // A name with nothing usable in it, such as "***", takes the fallback.
    if (out.empty()) return std::string(fallback);
    return out;
}

namespace {
// A name as a comment of the export holds it: a comment cannot hold its own end mark.
std::string CssCommentSafe(std::string name)
{
    for (std::size_t p; (p = name.find("*/")) != std::string::npos;)
        name.replace(p, 2, "* /");
    return name;
}
} // namespace

std::string WriteCss(const TPalette &palette)
{
    std::string out = ":root {\n";
    out.reserve(palette.size() * 40);
    std::set<std::string> taken;
    std::map<std::string, int> nextNumber;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const TPaletteEntry &e = palette[i];
        const std::string name = PaletteNormalName(e.Name);
        const std::string base = CssSafeName(name, "colour-" + std::to_string(i + 1));
        // A name used again gets the next free number; counting on from the last one given
        // keeps a palette of many equal names linear.
        std::string prop = base;
        for (int &n = nextNumber.try_emplace(base, 2).first->second; !taken.insert(prop).second;
             ++n)
            prop = base + "-" + std::to_string(n);
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", e.Colour.R, e.Colour.G, e.Colour.B);
        out += "  --";
        out += prop;
        out += ": ";
        out += hex;
        out += ';';
        // The name itself goes into a comment where the property's name differs from it, so
        // that it comes back as it was. A comment cannot hold its own end mark.
        if (prop != name && !name.empty()) out += " /* " + CssCommentSafe(name) + " */";
        out += "\n";
    }
    out += "}\n";
    return out;
}

TPalette ReadCss(std::string_view bytes, const TPaletteReadOptions *options)
{
    stripBom(bytes);
    TPalette palette;
    std::size_t line = 1;
    const std::size_t n = bytes.size();
    auto lineAt = [&](std::size_t from, std::size_t to) {
        return static_cast<std::size_t>(std::count(bytes.begin() + static_cast<long>(from),
                                                   bytes.begin() + static_cast<long>(to), '\n'));
    };
    // A custom property's name: letters, digits, "-", "_" and characters beyond ASCII.
    auto identChar = [](char ch) {
        const auto u = static_cast<unsigned char>(ch);
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
               u == '-' || u == '_' || u >= 0x80;
    };
    auto letter = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); };
    // The selectors of the rules the scanner is inside, innermost last: they name the colours
    // of ordinary declarations ("h1 { color: red }" is the colour "h1").
    std::vector<std::string> selectors;
    std::size_t selectorStart = 0;
    std::size_t i = 0;
    char prev = ';';
    while (i < n && !full(options, palette)) {
        if (bytes.compare(i, 2, "/*") == 0) {
            const std::size_t close = bytes.find("*/", i + 2);
            if (close == std::string_view::npos)
                throw EPaletteError(
                    lineError(line, Tr("Palette", "コメント「/*」が閉じていません")));
            line += lineAt(i, close);
            i = close + 2;
            if (selectorStart + 2 >= i) selectorStart = i;
            continue;
        }
        const char c = bytes[i];
        if (c == '"' || c == '\'') {
            // Strings are stepped over whole, so that nothing inside them is taken for a
            // property.
            std::size_t j = i + 1;
            while (j < n && bytes[j] != c && bytes[j] != '\n')
                j += bytes[j] == '\\' ? 2 : 1;
            line += lineAt(i, std::min(j, n));
            i = std::min(j + 1, n);
            prev = 'x';
            continue;
        }
        const bool atDeclaration = prev == ';' || prev == '{' || prev == '}' || isBlankChar(prev);
        const bool custom = atDeclaration && bytes.compare(i, 2, "--") == 0;
        // An ordinary declaration only inside a rule: outside, "a:hover" is a selector.
        const bool ordinary = atDeclaration && !custom && !selectors.empty() && letter(c);
        if (!custom && !ordinary) {
            if (c == '\n') ++line;
            if (c == '{') {
                std::string selector(bytes.substr(selectorStart, i - selectorStart));
                selectors.push_back(PaletteNormalName(selector));
                selectorStart = i + 1;
            } else if (c == '}' || c == ';') {
                if (c == '}' && !selectors.empty()) selectors.pop_back();
                selectorStart = i + 1;
            }
            prev = c;
            ++i;
            continue;
        }
        std::size_t j = custom ? i + 2 : i;
        while (j < n && identChar(bytes[j]))
            ++j;
        const std::string_view prop = bytes.substr(custom ? i + 2 : i, j - i - (custom ? 2 : 0));
        std::size_t k = j;
        while (k < n && isBlankChar(bytes[k]))
            ++k;
        if (k >= n || bytes[k] != ':' || prop.empty()) {
            line += lineAt(i, j);
            i = j;
            prev = 'x';
            continue;
        }
        std::size_t v = k + 1;
        std::size_t valueEnd = v;
        while (valueEnd < n && bytes[valueEnd] != ';' && bytes[valueEnd] != '}' &&
               bytes[valueEnd] != '{' && bytes.compare(valueEnd, 2, "/*") != 0)
            ++valueEnd;
        if (valueEnd < n && bytes[valueEnd] == '{') {
            // "a:hover {": a selector of a nested rule, no declaration.
            line += lineAt(i, j);
            i = j;
            prev = 'x';
            continue;
        }
        // A colour is short: a value of pages (a file of parentheses) is none, and is not
        // handed to the colour parser at all.
        const std::string_view value = bytes.substr(v, valueEnd - v);
        const std::optional<TRgb> colour =
            value.size() <= 256 ? ParseColourText(value) : std::optional<TRgb>();
        line += lineAt(i, valueEnd);
        i = valueEnd;
        if (i < n && bytes[i] == ';') ++i;
        selectorStart = i;
        prev = ';';
        if (!colour) continue; // a property of another kind: a length, a font...
        std::string name;
        if (custom) {
            name = PaletteNormalName(prop);
        } else {
            name = selectors.back();
            if (prop != "color") name += (name.empty() ? "" : " ") + std::string(prop);
            name = PaletteNormalName(name);
        }
        // Taken from the selector or the property, a name can hold "*/", which its export's
        // comment could not: read as the export would write it, it comes back the same.
        name = CssCommentSafe(std::move(name));
        TPaletteEntry e{*colour, std::move(name)};
        // A comment on the same line after the declaration is the colour's name.
        std::size_t m = i;
        while (m < n && (bytes[m] == ' ' || bytes[m] == '\t'))
            ++m;
        if (bytes.compare(m, 2, "/*") == 0) {
            const std::size_t close = bytes.find("*/", m + 2);
            if (close == std::string_view::npos)
                throw EPaletteError(
                    lineError(line, Tr("Palette", "コメント「/*」が閉じていません")));
            const std::string_view text = bytes.substr(m + 2, close - m - 2);
            if (text.find('\n') == std::string_view::npos) {
                const std::string commentName = PaletteNormalName(text);
                if (!commentName.empty()) e.Name = commentName;
                i = close + 2;
                selectorStart = i;
            }
        }
        palette.push_back(std::move(e));
    }
    return palette;
}

// --- .hex --------------------------------------------------------------------------------

std::string WriteHex(const TPalette &palette)
{
    std::string out;
    // Six digits and a line feed for each colour. Names have no place in this format.
    out.reserve(palette.size() * 7);
    char text[16];
    for (const TPaletteEntry &e : palette) {
        std::snprintf(text, sizeof text, "%02x%02x%02x\n", e.Colour.R, e.Colour.G, e.Colour.B);
        out += text;
    }
    return out;
}

TPalette ReadHex(std::string_view bytes, const TPaletteReadOptions *options)
{
    stripBom(bytes);
    TLineCursor lines(bytes);
    TPalette palette;
    for (std::string_view raw; !full(options, palette) && lines.Next(raw);) {
        std::string_view line = trim(raw);
        if (line.empty()) continue;
        if (line.front() == '#') line.remove_prefix(1);
        std::optional<TRgb> c;
        if (line.size() == 6) c = ParseColourText("#" + std::string(line));
        if (!c) {
            badLine(options, lines.Number(), Tr("Palette", "16 進の色 (rrggbb) として読めません"));
            continue;
        }
        palette.push_back({*c, {}});
    }
    return palette;
}

} // namespace tintora
