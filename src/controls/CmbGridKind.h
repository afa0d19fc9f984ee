// The combo grid's per-column settings (TCellKind) and what follows from them without a window:
// the place of a cell's text, the value a button or check cell shows, the check cycle, and the
// stored lists "CellData" and "CellKind". Plain C++, so all of it is tested without a display.
#pragma once

#include "SysUtils.h" // SameText, as the string lists compare

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tintora {

class TReader;
class TWriter;

// The alignment set, one bit per element. caLeft and caVCenter are what the drawing does when
// neither other element of their axis is present.
using TCellAlignment = std::uint8_t;
enum : TCellAlignment {
    caLeft = 1,
    caCenter = 2,
    caRight = 4,
    caTop = 8,
    caVCenter = 16,
    caBottom = 32,
};

enum TCellType : std::uint8_t { ctText = 0, ctDropDown = 1, ctButton = 2, ctCheck = 3 };

// A column's Items: texts, each with a 32-bit tag (the check state for check columns).
// Look-ups ignore letter case, as the original library's string lists compare.
struct TCellItem
{
    std::string text;
    std::int32_t tag = 0;
    bool operator==(const TCellItem &) const = default;
};

class TCellItems
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }
    void Add(std::string text, std::int32_t tag = 0) { FItems.push_back({std::move(text), tag}); }
    // Missing entries count as the empty text (and tag 0).
    std::string Text(int i) const;
    std::int32_t Tag(int i) const;
    const TCellItem &operator[](int i) const { return FItems[static_cast<std::size_t>(i)]; }
    int IndexOf(const std::string &text) const;
    bool operator==(const TCellItems &) const = default;

private:
    std::vector<TCellItem> FItems;
};

// The grid a kind repaints when an alignment changes; the combo grid is one.
class TCellKindHost
{
public:
    virtual void CellKindChanged() = 0;

protected:
    ~TCellKindHost() = default;
};

class TCellKind
{
public:
    TCellKind() = default;
    TCellKind(const TCellKind &) = delete;
    TCellKind &operator=(const TCellKind &) = delete;

    TCellAlignment CellAlignment() const { return FCellAlignment; }
    TCellAlignment TitleAlignment() const { return FTitleAlignment; }
    void SetCellAlignment(TCellAlignment value);
    void SetTitleAlignment(TCellAlignment value);
    const TCellItems &Items() const { return FItems; }
    TCellItems &Items() { return FItems; }
    void SetItems(const TCellItems *list); // a copy; nullptr empties
    void Assign(const TCellKind &source);  // everything but Grid

    TCellType Kind = ctText;
    TCellKindHost *Grid = nullptr; // not owned
    bool Editable = true;
    std::int32_t DropDownWidth = 0;
    std::int8_t TextMargin = 2;
    std::int32_t MaxLength = 0;

private:
    TCellAlignment FCellAlignment = caLeft | caVCenter;
    TCellAlignment FTitleAlignment = caLeft | caVCenter;
    TCellItems FItems;
};

using TCellKindList = std::vector<std::unique_ptr<TCellKind>>;

inline constexpr const char *UseCellData = "%%USECELLDATA%%";

// The caption of a button cell or the value of a check cell.
std::string KindCellValue(const TCellKind &k, const std::string &cellText);

enum class TCheckState { Checked, Unchecked, Unknown };
TCheckState CheckState(const TCellItems &items, const std::string &value);
// The value a click gives a check cell.
std::string NextCheckValue(const TCellItems &items, const std::string &value);

// Where a text of the given extent goes in a W x H cell: the top-left corner of the text
// relative to the cell. Fixed cells keep a bottom-aligned text two pixels off the bottom.
struct TTextPos
{
    int x, y;
};
TTextPos CellTextPos(TCellAlignment a, int margin, int W, int H, int textWidth, int textHeight,
                     bool fixedVariant);

// The stored lists. CellData: (column, row, text) for every non-empty cell, row by row.
void WriteCellData(TWriter &w, int colCount, int rowCount,
                   const std::function<std::string(int c, int r)> &cell);
void ReadCellData(TReader &r, const std::function<void(int c, int r, std::string)> &setCell);
// CellKind: per column Kind, TitleAlignment, CellAlignment, n, n items (each followed by its
// tag for check columns), DropDownWidth, TextMargin, MaxLength, Editable.
void WriteCellKinds(TWriter &w, int colCount, const std::function<TCellKind &(int c)> &kind);
TCellKindList ReadCellKinds(TReader &r);

} // namespace tintora
