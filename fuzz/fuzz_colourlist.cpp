// The whole colour list file: whatever a file holds, the list read from it saves without
// complaint, and saving that list and reading it again gives the same list and the same bytes.
#include "Classes.h"
#include "FuzzCheck.h"
#include "document/ColourListFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace tintora;

namespace {
TColourList load(const std::string &bytes, TColourListEncoding *encoding)
{
    TMemoryStream stream;
    stream.SetData(std::vector<char>(bytes.begin(), bytes.end()));
    TColourList list = ColourListLoadFromStream(stream, encoding);
    FUZZ_CHECK(*encoding == ColourListDetectEncoding(bytes));
    FUZZ_CHECK(stream.Position() == stream.Size());
    return list;
}

std::string save(const TColourList &list, TColourListEncoding encoding)
{
    TMemoryStream stream;
    ColourListSaveToStream(stream, list, encoding);
    return stream.AsString();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    // Read in the file's own encoding (Shift_JIS or UTF-8) and saved in it again.
    TColourListEncoding encoding, again;
    const TColourList first = load(bytes, &encoding);

    for (std::size_t r = 0; r < first.size(); ++r) {
        FUZZ_CHECK(first[r][0] == std::to_string(r + 1));
        FUZZ_CHECK(first[r][1] == "''");
        FUZZ_CHECK(first[r][2] == ColourListHexText(ColourListCellValue(first[r][3]),
                                                    ColourListCellValue(first[r][4]),
                                                    ColourListCellValue(first[r][5])));
    }

    ColourListCheckSave(first, encoding); // a list read from a file can always be written again
    const std::string saved = save(first, encoding);
    const TColourList second = load(saved, &again);
    // What the save dropped (fields after a quoted fourth) may have been all that made the
    // file no UTF-8: read again as UTF-8 it shows other characters, but keeps every byte.
    if (again == encoding) FUZZ_CHECK(second == first);
    FUZZ_CHECK(save(second, again) == saved);
    return 0;
}
