/*
 * Checks, reads and writes single UTF-8 characters. Reading rests on the check: the decoder first
 * gets the length of a valid character and only then joins its bits, so it needs no range tests of
 * its own. Writing is separate and picks the byte count by the size of the code point.
 */
#include "Utf8.h"

namespace tintora {

std::size_t Utf8ValidLength(std::string_view s, std::size_t i)
{
    if (i >= s.size()) return 0;
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return 1;
    std::size_t len = 0;
    // The second byte's range rules out the overlong forms, the surrogates and what lies
    // beyond U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 are left out because they could only begin overlong forms of values below 0x80.
    if (b >= 0xC2 && b <= 0xDF)
        len = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else
        return 0;
    // A character cut off by the end of the text is invalid; returning here also keeps the reads
    // below in range.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if (k == 1 ? (t < lo || t > hi) : !Utf8IsTrail(s[i + k])) return 0;
    }
    return len;
}

std::optional<char32_t> Utf8Next(std::string_view s, std::size_t &i)
{
    const std::size_t len = Utf8ValidLength(s, i);
    if (len == 0) {
        ++i;
        return std::nullopt;
    }
    const auto b = static_cast<unsigned char>(s[i]);
    // The mask keeps the lead byte's payload: E2 82 AC has length 3, so 0x7F >> 3 = 0x0F leaves 2,
    // and the trail bytes make it 0x20AC.
    char32_t c = len == 1 ? b : b & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    return c;
}

void AppendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace tintora
