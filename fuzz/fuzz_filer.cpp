// The combo grid's stored properties: a stream that reads writes the values it read, and that
// writing reads back to the same values and writes the same bytes again.
#include "Filer.h"
#include "FuzzCheck.h"
#include "SysUtils.h"
#include "controls/CmbGridKind.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace tintora;

namespace {
// What a grid of 8 x 8 cells keeps of the two properties, the way the combo grid keeps them:
// cells outside the grid are ignored, the kinds replaced whole.
constexpr int kCols = 8, kRows = 8;

struct Model
{
    std::string cells[kRows][kCols];
    TCellKindList kinds;

    void define(TFiler &f)
    {
        f.DefineProperty(
            "CellData",
            [this](TReader &r) {
                ReadCellData(r, [this](int c, int row, std::string t) {
                    if (c >= 0 && row >= 0 && c < kCols && row < kRows)
                        cells[row][c] = std::move(t);
                });
            },
            [this](TWriter &w) {
                WriteCellData(w, kCols, kRows, [this](int c, int row) -> const std::string & {
                    return cells[row][c];
                });
            },
            true);
        f.DefineProperty(
            "CellKind", [this](TReader &r) { kinds = ReadCellKinds(r); },
            [this](TWriter &w) {
                WriteCellKinds(w, static_cast<int>(kinds.size()),
                               [this](int c) -> TCellKind & { return *kinds[c]; });
            },
            true);
    }

    bool read(const std::string &bytes)
    {
        TMemoryStream s;
        s.SetData(std::vector<char>(bytes.begin(), bytes.end()));
        try {
            ReadDefinedProperties(s, [this](TFiler &f) { define(f); });
        } catch (const EReadError &) {
            return false;
        }
        return true;
    }

    std::string write()
    {
        TMemoryStream s;
        WriteDefinedProperties(s, [this](TFiler &f) { define(f); });
        return s.AsString();
    }
};

bool sameKinds(const TCellKindList &a, const TCellKindList &b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const TCellKind &x = *a[i], &y = *b[i];
        if (x.Kind != y.Kind || x.CellAlignment() != y.CellAlignment() ||
            x.TitleAlignment() != y.TitleAlignment() || !(x.Items() == y.Items()) ||
            x.Editable != y.Editable || x.DropDownWidth != y.DropDownWidth ||
            x.TextMargin != y.TextMargin || x.MaxLength != y.MaxLength)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Model first;
    if (!first.read(std::string(reinterpret_cast<const char *>(data), size))) return 0;
    const std::string written = first.write();

    Model second;
    FUZZ_CHECK(second.read(written));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            FUZZ_CHECK(second.cells[r][c] == first.cells[r][c]);
    FUZZ_CHECK(sameKinds(second.kinds, first.kinds));
    FUZZ_CHECK(second.write() == written);
    return 0;
}
