// UTF-8, the program's text inside: the one reader and writer of its characters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tintora {

// Bytes of the character that starts with the byte b, judged by b alone: 1 for ASCII, 2 to 4
// for a lead byte, 1 for a byte that starts none (a stray trail byte, 0xF8 and above), so that
// stepping by it never splits a character of valid text.
inline std::size_t Utf8LeadLength(unsigned char b)
{
    return b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF8 ? 4 : 1;
}

// Whether the byte continues a character.
inline bool Utf8IsTrail(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Length of the valid character at s[i] (shortest form, no surrogate, at most U+10FFFF); 0
// when none starts there.
std::size_t Utf8ValidLength(std::string_view s, std::size_t i);

// The valid character at s[i], i moved past it; std::nullopt and i moved by one byte when
// none starts there.
std::optional<char32_t> Utf8Next(std::string_view s, std::size_t &i);

// Appends the code point c to out as UTF-8.
void AppendUtf8(std::string &out, char32_t c);

} // namespace tintora
