// "application/x-color", the form the desktop's toolkits exchange colours in by drag and drop
// and the clipboard: four native-endian unsigned 16-bit values, red, green, blue and alpha
// (0xFFFF full; an 8-bit value v as v * 257). The one reader and writer of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintora {

inline constexpr char kXColorMime[] = "application/x-color";

struct TXColor
{
    std::uint16_t Red = 0, Green = 0, Blue = 0, Alpha = 0xFFFF;
    bool operator==(const TXColor &) const = default;
};

// The eight bytes of the colour.
std::string XColorEncode(const TXColor &colour);
// The colour of the bytes: eight, or six without alpha (opaque); nullopt for fewer.
std::optional<TXColor> XColorDecode(std::string_view bytes);

// An 8-bit component to 16 bits and back (the nearest 8-bit value).
inline std::uint16_t XColorFrom8(std::uint8_t v)
{
    return static_cast<std::uint16_t>(v * 257u);
}
inline std::uint8_t XColorTo8(std::uint16_t v)
{
    return static_cast<std::uint8_t>((v + 128u) / 257u);
}

} // namespace tintora
