// The line reader: CR LF, a lone CR, a lone LF and SUB each end one line, the end of the stream
// ends the last; every byte between line ends comes back, and the reader always moves on.
#include "Classes.h"
#include "FuzzCheck.h"
#include "document/ColourListFile.h"
#include "document/ColourListText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace tintora;

namespace {
// The same rules written the other way round: split the whole buffer at once.
std::vector<std::string> splitLines(const std::string &bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n' || c == '\x1a') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    TMemoryStream stream;
    stream.SetData(std::vector<char>(bytes.begin(), bytes.end()));

    std::vector<std::string> lines;
    while (stream.Position() != stream.Size()) {
        const std::int64_t before = stream.Position();
        const std::string text = ReadLine(stream);
        FUZZ_CHECK(stream.Position() > before);
        std::string raw;
        FUZZ_CHECK(Utf8ToCp932(text, raw));
        lines.push_back(raw);
    }
    FUZZ_CHECK(lines == splitLines(bytes));
    return 0;
}
