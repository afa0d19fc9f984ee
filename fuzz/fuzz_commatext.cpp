// The comma text: fields written and read back into a row come back byte for byte, in order,
// the empty ones taking no cell.
#include "FuzzCheck.h"
#include "document/ColourListFile.h"
#include "document/ColourListText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace tintora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Up to four fields separated by 0xFF, as file bytes; decoding gives what a cell holds
    // after loading (a NUL never reaches a cell, it stands as a private-use character).
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF && fields.size() < 4)
            fields.emplace_back();
        else
            fields.back() += static_cast<char>(data[i]);
    }
    std::vector<std::string> cells;
    for (const std::string &f : fields)
        cells.push_back(Cp932ToUtf8(f));
    std::vector<std::string_view> views(cells.begin(), cells.end());

    const std::string line = ColourListCommaText(views);
    TColourListRow row;
    row.fill("stale");
    ColourListReadCells("1,'',''," + line, row);

    FUZZ_CHECK(row[0] == "1" && row[1] == "''" && row[2] == "''");
    std::size_t next = 3;
    for (const std::string &c : cells) {
        if (c.empty()) continue;
        FUZZ_CHECK(row[next] == c);
        ++next;
    }
    for (; next < row.size(); ++next)
        FUZZ_CHECK(row[next].empty());

    // Read text of any shape fills cells in order and never more than seven.
    TColourListRow free;
    ColourListReadCells(std::string_view(reinterpret_cast<const char *>(data), size), free);
    bool emptySeen = false;
    for (const std::string &c : free) {
        if (c.empty())
            emptySeen = true;
        else
            FUZZ_CHECK(!emptySeen); // a filled cell never follows an empty one
    }
    return 0;
}
