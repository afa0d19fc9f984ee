// Writes the stored properties of the main window's colour list ("CellData" and "CellKind" of
// Grid1) the way the combo grid's own writer stores them, as a C++ source holding the bytes.
//
//   make_formdata OUTPUT.cpp
//
// This is the form designer's side: the column settings below are the form description of
// the list, and the program reads them back through the grid's DefineProperties reader.
#include "Classes.h"
#include "Filer.h"
#include "controls/CmbGridKind.h"

#include <array>
#include <cstdio>
#include <string>

using namespace tintora;

namespace {

struct Column
{
    std::string heading;
    TCellAlignment cellAlignment;
    bool editable;
    int maxLength;
};

// The list's columns: number, swatch, hexadecimal text, red, green, blue, comment. Every
// column is a plain text column; the blue value and the comment are edited in place.
const std::array<Column, 7> kColumns{{
    {"行", caCenter | caVCenter, true, 0},
    {"色", caLeft | caVCenter, false, 0},
    {"16進", caRight | caVCenter, false, 20},
    {"赤", caRight | caVCenter, false, 0},
    {"緑", caRight | caVCenter, false, 0},
    {"青", caLeft | caVCenter, true, 0},
    {"コメント", caLeft | caVCenter, true, 0},
}};
// The designer's grid: the heading row and the one blank row.
constexpr int kRowCount = 2;

std::string grid1Properties()
{
    TCellKindList kinds;
    for (const Column &c : kColumns) {
        auto k = std::make_unique<TCellKind>();
        k->Kind = ctText;
        k->SetTitleAlignment(caCenter | caVCenter);
        k->SetCellAlignment(c.cellAlignment);
        // No edit mask and no display format: two empty entries.
        k->Items().Add("");
        k->Items().Add("");
        k->DropDownWidth = 0;
        k->TextMargin = 2;
        k->MaxLength = c.maxLength;
        k->Editable = c.editable;
        kinds.push_back(std::move(k));
    }
    const int colCount = static_cast<int>(kColumns.size());
    const std::string none;
    TMemoryStream stream;
    // The grid defines "CellData" first, then "CellKind".
    WriteDefinedProperties(stream, [&](TFiler &filer) {
        filer.DefineProperty(
            "CellData", {},
            [&](TWriter &w) {
                WriteCellData(w, colCount, kRowCount, [&](int c, int r) -> const std::string & {
                    return r == 0 ? kColumns[static_cast<std::size_t>(c)].heading : none;
                });
            },
            true);
        filer.DefineProperty(
            "CellKind", {},
            [&](TWriter &w) {
                WriteCellKinds(w, colCount, [&](int c) -> TCellKind & {
                    return *kinds[static_cast<std::size_t>(c)];
                });
            },
            true);
    });
    return stream.AsString();
}

void writeArray(std::FILE *out, const char *name, const std::string &bytes)
{
    std::fprintf(out, "const unsigned char %s[] = {", name);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        std::fprintf(out, "%s0x%02x,", i % 16 ? " " : "\n    ",
                     static_cast<unsigned char>(bytes[i]));
    std::fprintf(out, "\n};\n");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_formdata OUTPUT.cpp\n");
        return 2;
    }
    std::FILE *out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Written by make_formdata.cpp; do not edit.\n"
                      "#include \"resources/FormData.h\"\n\nnamespace tintora {\nnamespace {\n");
    writeArray(out, "kGrid1", grid1Properties());
    std::fprintf(out, "} // namespace\n\n"
                      "std::string_view StoredFormData(std::string_view name)\n{\n"
                      "    if (name == \"frmTintora.Grid1\")\n"
                      "        return {reinterpret_cast<const char *>(kGrid1), sizeof kGrid1};\n"
                      "    return {};\n}\n\n} // namespace tintora\n");
    const bool ok = std::fflush(out) == 0 && !std::ferror(out);
    return std::fclose(out) == 0 && ok ? 0 : 1;
}
