// The window-placement text: the tokens give the text back, the numbers read are what the text
// says, a placement read and written again reads the same, and clamping keeps a strip of the
// window on the work area.
#include "FuzzCheck.h"
#include "document/Placement.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace tintora;

namespace {
bool validUtf8(const std::string &s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

int takeInt(const std::uint8_t *&data, std::size_t &size, int bound)
{
    std::int32_t v = 0;
    if (size >= 4) {
        std::memcpy(&v, data, 4);
        data += 4;
        size -= 4;
    }
    return static_cast<int>(v % bound);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first 24 bytes (when there) choose the form's current bounds and the work area.
    const TPlacementValues defaults{takeInt(data, size, 100000), takeInt(data, size, 100000),
                                    1 + std::abs(takeInt(data, size, 16384)),
                                    1 + std::abs(takeInt(data, size, 16384)), 1};
    const int waLeft = takeInt(data, size, 100000), waTop = takeInt(data, size, 100000);
    const std::string text(reinterpret_cast<const char *>(data), size);

    // Each token followed by the separator it stopped at gives the text back; each step moves
    // on; no UTF-8 character is split (a lead byte takes its trail bytes, a separator among
    // them included).
    std::string joined;
    int position = 1;
    while (position <= static_cast<int>(text.size())) {
        const int before = position;
        const std::string token = NextToken(text, position, ',', std::string());
        FUZZ_CHECK(position > before);
        FUZZ_CHECK(position - before == int(token.size()) ||
                   position - before == int(token.size()) + 1);
        joined += token;
        if (position - before > int(token.size())) joined += ',';
        if (validUtf8(text)) FUZZ_CHECK(validUtf8(token));
        // The integer of a token is the token's text when that is a plain number.
        int p2 = before;
        const int n = NextIntToken(text, p2, ',', -7);
        FUZZ_CHECK(p2 == position);
        FUZZ_CHECK(n == StrToIntDef(token, -7));
        if (n != -7) FUZZ_CHECK(StrToIntDef(std::to_string(n), 0) == n);
    }
    FUZZ_CHECK(joined == text);

    // A placement read, written and read again is the same placement, whatever the defaults.
    const TPlacementValues v = ParsePlacementText(text, defaults);
    FUZZ_CHECK(v.Width >= 1 && v.Width <= 16384 && v.Height >= 1 && v.Height <= 16384);
    const std::string stored = FormatPlacementText(v.Left, v.Top, v.Width, v.Height, v.Show);
    const TPlacementValues back = ParsePlacementText(stored, {1, 2, 3, 4, 5});
    FUZZ_CHECK(back.Left == v.Left && back.Top == v.Top && back.Width == v.Width &&
               back.Height == v.Height && back.Show == v.Show);
    FUZZ_CHECK(FormatPlacementText(back.Left, back.Top, back.Width, back.Height, back.Show) ==
               stored);

    // At least 16 pixels of the window stay on a work area of at least 32 x 32.
    const TWorkArea wa{waLeft, waTop, waLeft + 1024, waTop + 738};
    int left = v.Left, top = v.Top;
    ClampToWorkArea(left, top, v.Width, v.Height, wa);
    if (v.Width >= 16 && v.Height >= 16) {
        FUZZ_CHECK(std::int64_t(left) + v.Width >= wa.Left + 16 && left <= wa.Right - 16);
        FUZZ_CHECK(std::int64_t(top) + v.Height >= wa.Top + 16 && top <= wa.Bottom - 16);
    }
    return 0;
}
