// The colour list file's text encoding: code page 932 on disk, UTF-8 inside the program.
//
// Plain C++ on glibc iconv ("CP932"). Two rules keep a user's data safe:
//  - decoding never fails and never loses a byte: every byte that is not CP932 text, and every
//    byte sequence that CP932 would not give back unchanged when encoding again (the duplicated
//    codes, e.g. ED 40 decodes to U+7E8A which encodes as FA 5C), is kept as one private-use
//    character per byte, U+F700 + the byte (a NUL byte too, as U+F700, because the comma text
//    treats a NUL as the end of the text). Encoding turns such a character back into its byte,
//    so a file loaded and saved again gives back every byte of every field;
//  - encoding never drops or replaces a character: a character that CP932 cannot hold makes it
//    fail and say where.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tintora {

// The private-use characters that stand for raw file bytes: U+F700 + byte.
inline constexpr char32_t kCp932ByteEscapeFirst = 0xF700;
inline constexpr char32_t kCp932ByteEscapeLast = 0xF7FF;

// Decodes file bytes into UTF-8; never fails (see above).
std::string Cp932ToUtf8(std::string_view bytes);

// Encodes UTF-8 into file bytes. False when a character cannot be written (not in CP932, or
// the text is not valid UTF-8); badOffset, when given, receives the byte offset of that
// character in utf8. out holds the bytes converted so far on failure.
bool Utf8ToCp932(std::string_view utf8, std::string &out, std::size_t *badOffset = nullptr);

// Whether a typed or pasted text may go into a cell that is saved to a colour list file: every
// character is one CP932 can hold. The byte escapes above are refused, because typing them
// would put arbitrary bytes into the file. Check the inserted text, not the whole cell: a cell
// loaded from a file may hold escapes and still saves byte for byte.
bool IsCp932Encodable(std::string_view utf8);

// The one writer and reader of the escapes above: appends the escape of byte to out (three
// bytes of UTF-8), and the byte the escape at text[i] stands for, or -1 when none starts there.
void AppendByteEscape(std::string &out, unsigned char byte);
int ByteEscapeAt(std::string_view text, std::size_t i);

// Whether the text holds one of the raw-byte escapes above.
bool ContainsByteEscape(std::string_view utf8);

// The character of utf8 at byte offset offset, for messages: "「é」(U+00E9)", or the byte in
// hexadecimal when the text is not valid UTF-8 there.
std::string DescribeCharAt(std::string_view utf8, std::size_t offset);

} // namespace tintora
