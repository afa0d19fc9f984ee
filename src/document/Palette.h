// Palette files other programs exchange colours in: GIMP palettes (.gpl), Adobe Swatch
// Exchange (.ase), CSS custom properties (.css) and hex lists (.hex). Pure computation on
// bytes; reading and writing the files is the caller's.
//
// Names are UTF-8 text in a normal form: no control characters (each becomes a blank) and no
// blanks at either end. Readers give names in that form; writers write a name so that reading
// it back gives its normal form (CSS names are made safe for a property name, and the name
// itself is kept in a comment beside it). A hex list carries no names.
#pragma once

#include "SysUtils.h"
#include "colour/ColourText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintora {

struct TPaletteEntry
{
    TRgb Colour;
    std::string Name;
    friend bool operator==(const TPaletteEntry &, const TPaletteEntry &) = default;
};
using TPalette = std::vector<TPaletteEntry>;

enum class TPaletteFormat : int { pfGpl, pfAse, pfCss, pfHex };
inline constexpr int PaletteFormatCount = 4;

// A palette the reader cannot take: the message says where ("行 3: ..." or "オフセット 12: ...");
// the caller puts the file name in front.
class EPaletteError : public Exception
{
public:
    using Exception::Exception;
};

// The format a file name's extension names (case-insensitive), or none.
std::optional<TPaletteFormat> PaletteFormatOfFileName(std::string_view fileName);
// "gpl", "ase", "css", "hex".
const char *PaletteFormatExtension(TPaletteFormat format);

// The normal form of a name (see above).
std::string PaletteNormalName(std::string_view name);

// title: the palette's own name where the format has one (.gpl "Name:").
std::string WritePalette(TPaletteFormat format, const TPalette &palette,
                         std::string_view title = {});
// The longest name, in characters: a longer one is cut and ends in "…".
inline constexpr std::size_t PaletteNameLimit = 256;
// The most colours one import takes.
inline constexpr std::size_t PaletteColourLimit = 100000;

// EPaletteError for what the reader cannot take; nothing partial is returned.
TPalette ReadPalette(TPaletteFormat format, std::string_view bytes);

// A line of a text palette that was not read, and why.
struct TPaletteSkip
{
    std::size_t Line;
    std::string Why;
};

// How the text readers read for an import: a line they cannot read is noted in Skipped (when
// given) and the rest read; more than Limit colours stop the reading.
struct TPaletteReadOptions
{
    std::vector<TPaletteSkip> *Skipped = nullptr;
    std::size_t Limit = PaletteColourLimit;
};

struct TPaletteImport
{
    TPalette Colours;
    std::vector<TPaletteSkip> Skipped;
};

// What an import reads: every line that reads, with the others noted. EPaletteError when the
// file is no palette at all (a missing header, a damaged .ase) or holds more than limit
// colours.
TPaletteImport ImportPalette(TPaletteFormat format, std::string_view bytes,
                             std::size_t limit = PaletteColourLimit);

std::string WriteGpl(const TPalette &palette, std::string_view title);
TPalette ReadGpl(std::string_view bytes, const TPaletteReadOptions *options = nullptr);
std::string WriteAse(const TPalette &palette);
// limit: the reading stops at the first colour beyond it.
TPalette ReadAse(std::string_view bytes, std::size_t limit = SIZE_MAX);
std::string WriteCss(const TPalette &palette);
// Custom properties ("--name: colour") and the colours of ordinary rules ("h1 { color:
// #f00 }"), the latter named by their selector (and the property, where it is not "color").
TPalette ReadCss(std::string_view bytes, const TPaletteReadOptions *options = nullptr);
std::string WriteHex(const TPalette &palette);
TPalette ReadHex(std::string_view bytes, const TPaletteReadOptions *options = nullptr);

// The name made into the part after "--" of a CSS custom property: letters, digits, "-", "_"
// and characters beyond ASCII kept, everything else (blanks included) a "-"; never empty
// (fallback), never starting with a digit.
std::string CssSafeName(std::string_view name, std::string_view fallback);

} // namespace tintora
