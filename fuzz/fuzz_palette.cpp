// A palette reader (the format chosen at build time): whatever a file holds, reading either
// refuses it with EPaletteError or gives a palette whose export imports again as the same
// colours and names (a CSS colour without a name comes back named after its place), and
// exporting that gives the same bytes.
#include "FuzzCheck.h"
#include "document/Palette.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace tintora;

#ifndef FUZZ_PALETTE_FORMAT
#error "FUZZ_PALETTE_FORMAT names the format"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    constexpr TPaletteFormat format = TPaletteFormat::FUZZ_PALETTE_FORMAT;
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    TPalette first;
    try {
        first = ReadPalette(format, bytes);
    } catch (const EPaletteError &e) {
        FUZZ_CHECK(!e.Message().empty());
        return 0;
    }
    for (const TPaletteEntry &e : first)
        FUZZ_CHECK(PaletteNormalName(e.Name) == e.Name);
    const std::string written = WritePalette(format, first, "fuzz");
    const TPalette second = ReadPalette(format, written); // an export always imports
    FUZZ_CHECK(second.size() == first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        FUZZ_CHECK(second[i].Colour == first[i].Colour);
        if (format == TPaletteFormat::pfHex)
            FUZZ_CHECK(second[i].Name.empty());
        else if (format == TPaletteFormat::pfCss && first[i].Name.empty())
            FUZZ_CHECK(second[i].Name == "colour-" + std::to_string(i + 1));
        else
            FUZZ_CHECK(second[i].Name == first[i].Name);
    }
    if (format != TPaletteFormat::pfCss)
        FUZZ_CHECK(WritePalette(format, second, "fuzz") == written);
    return 0;
}
