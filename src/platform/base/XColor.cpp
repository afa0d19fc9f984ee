/*
 * Copies colours to and from their raw bytes in the machine's own byte order, without scaling.
 */
#include "XColor.h"

#include <cstring>

namespace tintora {

std::string XColorEncode(const TXColor &colour)
{
    const std::uint16_t v[4] = {colour.Red, colour.Green, colour.Blue, colour.Alpha};
    return std::string(reinterpret_cast<const char *>(v), sizeof v);
}

std::optional<TXColor> XColorDecode(std::string_view bytes)
{
    if (bytes.size() < 6) return std::nullopt;
    std::uint16_t v[4] = {0, 0, 0, 0xFFFF};
    // Seven bytes count as six, leaving alpha at 0xFFFF; bytes past the eighth are ignored.
    std::memcpy(v, bytes.data(), bytes.size() >= 8 ? 8 : 6);
    return TXColor{v[0], v[1], v[2], v[3]};
}

} // namespace tintora
