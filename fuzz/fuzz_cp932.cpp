// Code page 932 on disk, UTF-8 inside: decoding keeps every byte, encoding never loses or
// invents a character.
#include "FuzzCheck.h"
#include "document/ColourListText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace tintora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    // The input as file bytes: decoded and encoded again it is the same bytes, and the text in
    // between holds no NUL (the comma text would end there).
    const std::string text = Cp932ToUtf8(bytes);
    FUZZ_CHECK(text.find('\0') == std::string::npos);
    std::string again;
    std::size_t bad = 0;
    FUZZ_CHECK(Utf8ToCp932(text, again, &bad));
    FUZZ_CHECK(again == bytes);

    // The input as text inside the program: what encodes, decodes to a text that encodes to
    // the same bytes; what the editor lets through always encodes; a failure says where.
    std::string encoded;
    bad = 0;
    const bool ok = Utf8ToCp932(bytes, encoded, &bad);
    if (IsCp932Encodable(bytes)) FUZZ_CHECK(ok);
    if (ok) {
        std::string reencoded;
        FUZZ_CHECK(Utf8ToCp932(Cp932ToUtf8(encoded), reencoded));
        FUZZ_CHECK(reencoded == encoded);
    } else {
        FUZZ_CHECK(bad < bytes.size());
        FUZZ_CHECK(!DescribeCharAt(bytes, bad).empty());
    }
    return 0;
}
