/*
 * Turns a column's settings into what the grid shows and stores: the cell's value, its check
 * state, the value after a click and the place of its text. These functions keep no state of their
 * own and reach the grid only through TCellKind's Grid pointer or the callbacks they are given.
 * The write and read functions form pairs that depend on the same field order, so a field added to
 * one side must be added at the same place on the other.
 */
#include "controls/CmbGridKind.h"

#include "Filer.h"
#include "SysUtils.h"

namespace tintora {

std::string TCellItems::Text(int i) const
{
    // The range check lets callers such as KindCellValue ask for entry 0 of an empty list;
    // operator[] has no such check.
    return i >= 0 && i < Count() ? FItems[static_cast<std::size_t>(i)].text : std::string();
}

std::int32_t TCellItems::Tag(int i) const
{
    return i >= 0 && i < Count() ? FItems[static_cast<std::size_t>(i)].tag : 0;
}

int TCellItems::IndexOf(const std::string &text) const
{
    // With duplicate texts the lowest index wins, so a later entry's tag is never found by its
    // text.
    for (int i = 0; i < Count(); ++i)
        if (SameText(FItems[static_cast<std::size_t>(i)].text, text)) return i;
    return -1;
}

void TCellKind::SetCellAlignment(TCellAlignment value)
{
    if (value == FCellAlignment) return;
    FCellAlignment = value;
    // Grid is null in a kind that belongs to no grid yet, such as those ReadCellKinds builds; then
    // nothing is notified.
    if (Grid) Grid->CellKindChanged();
}

void TCellKind::SetTitleAlignment(TCellAlignment value)
{
    if (value == FTitleAlignment) return;
    FTitleAlignment = value;
    if (Grid) Grid->CellKindChanged();
}

void TCellKind::SetItems(const TCellItems *list)
{
    // A kind handed its own list already holds the result. Replacing the items does not notify the
    // grid.
    if (list == &FItems) return;
    if (list)
        FItems = *list;
    else
        FItems.Clear();
}

void TCellKind::Assign(const TCellKind &source)
{
    if (&source == this) return;
    Kind = source.Kind;
    SetItems(&source.FItems);
    DropDownWidth = source.DropDownWidth;
    TextMargin = source.TextMargin;
    // The alignments go through their setters, so the target's own grid is notified, but only for
    // an alignment that really differs.
    SetTitleAlignment(source.FTitleAlignment);
    SetCellAlignment(source.FCellAlignment);
    MaxLength = source.MaxLength;
    Editable = source.Editable;
}

std::string KindCellValue(const TCellKind &k, const std::string &cellText)
{
    // A check cell takes its value from the cell text. A button does so only when its first item
    // is exactly UseCellData; otherwise that item is the caption in every row, and a button
    // without items has an empty caption.
    if (k.Kind == ctCheck || k.Items().Text(0) == UseCellData) return cellText;
    return k.Items().Text(0);
}

TCheckState CheckState(const TCellItems &items, const std::string &value)
{
    const int idx = items.IndexOf(value);
    if (idx < 0) return TCheckState::Unknown;
    // Tag 0 means checked and any other tag unchecked: with Yes/0 and No/1, "no" gives Unchecked
    // and "maybe" gives Unknown.
    return items.Tag(idx) == 0 ? TCheckState::Checked : TCheckState::Unchecked;
}

std::string NextCheckValue(const TCellItems &items, const std::string &value)
{
    if (items.Count() == 0) return value;
    const int idx = items.IndexOf(value);
    // An unknown or unchecked value goes to entry 0, whose tag is not looked at, so the checked
    // text belongs first. With Yes/0 and No/1, "No" and "maybe" become "Yes", and "Yes" goes on to
    // the loop, which finds "No".
    if (idx < 0 || items.Tag(idx) == 1) return items.Text(0);
    for (int i = 0; i < items.Count(); ++i)
        if (items.Tag(i) == 1) return items.Text(i);
    // Without an entry tagged 1 the value stays, but in the list's spelling: "yes" becomes "Yes".
    return items.Text(idx);
}

TTextPos CellTextPos(TCellAlignment a, int margin, int W, int H, int textWidth, int textHeight,
                     bool fixedVariant)
{
    TTextPos p{margin, (H - textHeight) / 2};
    // Right wins over centre and bottom over top when both bits are set. With W 100, margin 2 and
    // a text 30 wide, x is 68 at the right, 35 in the centre, where the margin is ignored, and 2
    // otherwise.
    if (a & caRight)
        p.x = W - margin - textWidth;
    else if (a & caCenter)
        p.x = W / 2 - textWidth / 2;
    if (a & caBottom)
        p.y = fixedVariant ? H - textHeight - 2 : H - textHeight;
    else if (a & caTop)
        p.y = 2;
    return p;
}

void WriteCellData(TWriter &w, int colCount, int rowCount,
                   const std::function<std::string(int c, int r)> &cell)
{
    w.WriteListBegin();
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < colCount; ++c) {
            const std::string &t = cell(c, r);
            // Empty cells are left out, so reading the list back does not touch them.
            if (t.empty()) continue;
            w.WriteInteger(c);
            w.WriteInteger(r);
            w.WriteString(t);
        }
    w.WriteListEnd();
}

void ReadCellData(TReader &r, const std::function<void(int c, int r, std::string)> &setCell)
{
    r.ReadListBegin();
    while (!r.EndOfList()) {
        // The reads are separate statements because C++ does not fix the order in which function
        // arguments are evaluated, and the stored order must be followed.
        const int c = r.ReadInteger();
        const int row = r.ReadInteger();
        std::string t = r.ReadString();
        setCell(c, row, std::move(t));
    }
    r.ReadListEnd();
}

void WriteCellKinds(TWriter &w, int colCount, const std::function<TCellKind &(int c)> &kind)
{
    w.WriteListBegin();
    for (int c = 0; c < colCount; ++c) {
        const TCellKind &k = kind(c);
        // Kind goes first because the reader needs it to know whether a tag follows each item
        // text. Tags of other kinds are not stored and come back as 0.
        w.WriteInteger(k.Kind);
        w.WriteInteger(k.TitleAlignment());
        w.WriteInteger(k.CellAlignment());
        w.WriteInteger(k.Items().Count());
        for (int i = 0; i < k.Items().Count(); ++i) {
            w.WriteString(k.Items()[i].text);
            if (k.Kind == ctCheck) w.WriteInteger(k.Items()[i].tag);
        }
        w.WriteInteger(k.DropDownWidth);
        w.WriteInteger(k.TextMargin);
        w.WriteInteger(k.MaxLength);
        w.WriteBoolean(k.Editable);
    }
    w.WriteListEnd();
}

TCellKindList ReadCellKinds(TReader &r)
{
    TCellKindList out;
    r.ReadListBegin();
    while (!r.EndOfList()) {
        auto k = std::make_unique<TCellKind>();
        const std::int32_t kind = r.ReadInteger();
        // Checked before the cast, so that no value outside the enumeration reaches Kind. A throw
        // here or below drops the local list, and the caller never gets a partial one.
        if (kind < ctText || kind > ctCheck) throw EReadError("Invalid property value");
        k->Kind = static_cast<TCellType>(kind);
        k->SetTitleAlignment(static_cast<TCellAlignment>(r.ReadInteger()));
        k->SetCellAlignment(static_cast<TCellAlignment>(r.ReadInteger()));
        const std::int32_t n = r.ReadInteger();
        if (n < 0) throw EReadError("Invalid property value");
        for (std::int32_t i = 0; i < n; ++i) {
            std::string t = r.ReadString();
            const std::int32_t tag = k->Kind == ctCheck ? r.ReadInteger() : 0;
            k->Items().Add(std::move(t), tag);
        }
        k->DropDownWidth = r.ReadInteger();
        k->TextMargin = static_cast<std::int8_t>(r.ReadInteger());
        k->MaxLength = r.ReadInteger();
        k->Editable = r.ReadBoolean();
        // The kind's Grid is still null; whoever takes the list has to set it for alignment
        // changes to repaint.
        out.push_back(std::move(k));
    }
    r.ReadListEnd();
    return out;
}

} // namespace tintora
