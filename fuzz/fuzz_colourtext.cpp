// Colour text: whatever is pasted either reads as no colour or as one whose every exact copy
// form reads back as the same colour, and whose hsl() form reads back within rounding.
#include "FuzzCheck.h"
#include "colour/ColourText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace tintora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    // What paste reads: the whole text's colour when there is one, else the first inside it.
    const std::optional<TRgb> found = FindColourInText(text);
    const std::optional<TRgb> c = ParseColourText(text);
    if (!c) return 0;
    FUZZ_CHECK(found && *found == *c);
    for (int f = 0; f < ColourTextFormatCount; ++f) {
        const auto format = static_cast<TColourTextFormat>(f);
        const std::optional<TRgb> back = ParseColourText(FormatColourText(format, *c));
        FUZZ_CHECK(back.has_value());
        if (format == TColourTextFormat::ctfHsl) {
            FUZZ_CHECK(std::abs(back->R - c->R) <= 5 && std::abs(back->G - c->G) <= 5 &&
                       std::abs(back->B - c->B) <= 5);
        } else {
            FUZZ_CHECK(*back == *c);
        }
    }
    return 0;
}
