#include "document/ColourListText.h"
#include "Translate.h"

#include "SysUtils.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <stdexcept>

namespace tintora {

namespace {

// One iconv conversion descriptor, opened once per thread and direction: opening costs far
// more than converting a line.
class TIconv
{
public:
    TIconv(const char *to, const char *from) : FHandle(iconv_open(to, from))
    {
        if (FHandle == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~TIconv() { iconv_close(FHandle); }
    TIconv(const TIconv &) = delete;
    TIconv &operator=(const TIconv &) = delete;

    // Appends the conversion of in to out. False on the first byte that does not convert;
    // consumed then tells how many bytes of in did.
    bool Convert(std::string_view in, std::string &out, std::size_t &consumed)
    {
        iconv(FHandle, nullptr, nullptr, nullptr, nullptr);
        char *inPtr = const_cast<char *>(in.data());
        std::size_t inLeft = in.size();
        char buffer[1024];
        for (;;) {
            char *outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            std::size_t r = iconv(FHandle, &inPtr, &inLeft, &outPtr, &outLeft);
            int err = errno;
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (r != static_cast<std::size_t>(-1)) {
                // Flush any shift state (none for these encodings, but it costs nothing).
                outPtr = buffer;
                outLeft = sizeof buffer;
                iconv(FHandle, nullptr, nullptr, &outPtr, &outLeft);
                out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
                consumed = in.size();
                return true;
            }
            if (err != E2BIG) {
                consumed = in.size() - inLeft;
                return false;
            }
        }
    }

private:
    iconv_t FHandle;
};

TIconv &decoder()
{
    thread_local TIconv conv("UTF-8", "CP932");
    return conv;
}

TIconv &encoder()
{
    thread_local TIconv conv("CP932", "UTF-8");
    return conv;
}

bool isLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool allPlainAscii(std::string_view bytes)
{
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (b == 0 || b >= 0x80) return false;
    }
    return true;
}

// Decodes seq (one character's bytes) and accepts it only when encoding gives the same bytes.
bool decodeExact(std::string_view seq, std::string &out)
{
    std::string utf8;
    std::size_t consumed = 0;
    if (!decoder().Convert(seq, utf8, consumed) || utf8.empty()) return false;
    std::string back;
    if (!encoder().Convert(utf8, back, consumed) || back != seq) return false;
    out += utf8;
    return true;
}

} // namespace

namespace {

// What each character of the code page decodes to, when it comes back unchanged: one table of
// the single bytes and one per lead byte, each filled on first use by asking iconv once per
// code. A long list then costs a table look-up per character instead of two conversions of
// every line. An empty entry means "not text": the byte is kept as its escape.
struct TDecodeEntry
{
    char utf8[4];
    std::uint8_t length = 0;
};

class TCp932Table
{
public:
    const TDecodeEntry &Single(unsigned char b)
    {
        if (!FSingleReady) {
            for (int v = 0x80; v < 0x100; ++v)
                if (!isLeadByte(static_cast<unsigned char>(v)))
                    fill(FSingle[v], std::string(1, char(v)));
            FSingleReady = true;
        }
        return FSingle[b];
    }
    const TDecodeEntry &Double(unsigned char lead, unsigned char trail)
    {
        auto &row = FDouble[lead];
        if (!row) {
            row = std::make_unique<std::array<TDecodeEntry, 256>>();
            for (int t = 1; t < 0x100; ++t)
                fill((*row)[t], std::string{char(lead), char(t)});
        }
        return (*row)[trail];
    }

private:
    static void fill(TDecodeEntry &e, const std::string &seq)
    {
        std::string utf8;
        if (!decodeExact(seq, utf8) || utf8.size() > sizeof e.utf8) return;
        std::memcpy(e.utf8, utf8.data(), utf8.size());
        e.length = static_cast<std::uint8_t>(utf8.size());
    }
    std::array<TDecodeEntry, 256> FSingle{};
    bool FSingleReady = false;
    std::array<std::unique_ptr<std::array<TDecodeEntry, 256>>, 256> FDouble;
};

TCp932Table &cp932Table()
{
    thread_local TCp932Table table;
    return table;
}

} // namespace

std::string Cp932ToUtf8(std::string_view bytes)
{
    if (allPlainAscii(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 3 / 2 + 8);
    // Character by character, as the careful way takes them: a lead byte with a trail byte
    // that makes a character coming back unchanged, else a single byte that is one, else the
    // byte kept as its escape.
    TCp932Table &table = cp932Table();
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b != 0 && b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        if (b != 0 && isLeadByte(b) && i + 1 < bytes.size()) {
            const TDecodeEntry &e = table.Double(b, static_cast<unsigned char>(bytes[i + 1]));
            if (e.length) {
                out.append(e.utf8, e.length);
                i += 2;
                continue;
            }
        }
        if (b != 0 && !isLeadByte(b)) {
            const TDecodeEntry &e = table.Single(b);
            if (e.length) {
                out.append(e.utf8, e.length);
                ++i;
                continue;
            }
        }
        AppendByteEscape(out, b);
        ++i;
    }
    return out;
}

bool Utf8ToCp932(std::string_view utf8, std::string &out, std::size_t *badOffset)
{
    out.reserve(out.size() + utf8.size());
    std::size_t runStart = 0;
    auto flushRun = [&](std::size_t end) {
        if (end == runStart) return true;
        std::string_view run = utf8.substr(runStart, end - runStart);
        std::size_t consumed = 0;
        if (allPlainAscii(run)) {
            out.append(run);
            return true;
        }
        if (encoder().Convert(run, out, consumed)) return true;
        if (badOffset) *badOffset = runStart + consumed;
        return false;
    };
    std::size_t i = 0;
    while (i < utf8.size()) {
        int escaped = static_cast<unsigned char>(utf8[i]) == 0xEF ? ByteEscapeAt(utf8, i) : -1;
        if (escaped < 0) {
            ++i;
            continue;
        }
        if (!flushRun(i)) return false;
        out += static_cast<char>(escaped);
        i += 3;
        runStart = i;
    }
    return flushRun(utf8.size());
}

bool IsCp932Encodable(std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (ByteEscapeAt(utf8, i) >= 0) return false;
    }
    std::string bytes;
    return Utf8ToCp932(utf8, bytes);
}

void AppendByteEscape(std::string &out, unsigned char byte)
{
    AppendUtf8(out, kCp932ByteEscapeFirst + byte);
}

int ByteEscapeAt(std::string_view text, std::size_t i)
{
    // U+F700..U+F7FF is EF 9C 80 .. EF 9F BF.
    if (i + 2 >= text.size()) return -1;
    auto b0 = static_cast<unsigned char>(text[i]);
    auto b1 = static_cast<unsigned char>(text[i + 1]);
    auto b2 = static_cast<unsigned char>(text[i + 2]);
    if (b0 != 0xEF || b1 < 0x9C || b1 > 0x9F || (b2 & 0xC0) != 0x80) return -1;
    return static_cast<int>(((b1 & 0x03) << 6) | (b2 & 0x3F));
}

bool ContainsByteEscape(std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if (ByteEscapeAt(utf8, i) >= 0) return true;
    return false;
}

std::string DescribeCharAt(std::string_view utf8, std::size_t offset)
{
    char code[32];
    if (offset >= utf8.size()) return {};
    const auto b = static_cast<unsigned char>(utf8[offset]);
    std::size_t at = offset;
    const std::optional<char32_t> decoded = Utf8Next(utf8, at);
    const std::size_t len = at - offset;
    const char32_t c = decoded.value_or(0);
    if (!decoded) {
        std::snprintf(code, sizeof code, "(0x%02X)", b);
        return code;
    }
    std::snprintf(code, sizeof code, "(U+%04X)", static_cast<unsigned>(c));
    // A control character would not show; its code alone says what it is.
    if (c < 0x20 || c == 0x7F) return code;
    return FormatText(Tr("ColourListText", "「%1」%2"),
                      {std::string(utf8.substr(offset, len)), code});
}

} // namespace tintora
