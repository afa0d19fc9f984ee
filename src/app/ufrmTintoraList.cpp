// The main window's colour list: the grid of collected colours, its commands (add, delete,
// move, copy, drag out), its drawing, and the list's side of the document (load and save).
#include "app/ufrmTintora.h"

#include "Application.h"
#include "Clipboard.h"
#include "Filer.h"
#include "KeyState.h"
#include "MessageBox.h"
#include "SysUtils.h"
#include "Translate.h"
#include "Utf8.h"
#include "document/ColourListShape.h"
#include "document/ColourListText.h"
#include "ole/uOLE2Color.h"
#include "resources/FormData.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace tintora {

namespace {

// A component clamped into what a swatch can show.
int shown(std::int32_t v)
{
    return std::clamp<std::int32_t>(v, 0, 255);
}

// The part of after that is not in before: what one keystroke, paste or input-method commit
// put in (replacing a selection, if any). Cut at whole UTF-8 characters.
std::string_view insertedText(std::string_view before, std::string_view after)
{
    std::size_t p = 0;
    while (p < before.size() && p < after.size() && before[p] == after[p])
        ++p;
    std::size_t s = 0;
    while (s < before.size() - p && s < after.size() - p &&
           before[before.size() - 1 - s] == after[after.size() - 1 - s])
        ++s;
    std::size_t begin = p, end = after.size() - s;
    while (begin > 0 && Utf8IsTrail(after[begin]))
        --begin;
    while (end < after.size() && Utf8IsTrail(after[end]))
        ++end;
    return after.substr(begin, end - begin);
}

} // namespace

void DeleteGridRows(TStringGrid *grid, int first, int count)
{
    if (count <= 0 || first < grid->FixedRows()) return;
    if (first + count > grid->RowCount()) count = grid->RowCount() - first;
    // The rows below move up whole, which is what copying them up cell by cell and cutting
    // the row count gives, in time independent of how many there are.
    grid->DeleteRows(first, count);
}

void TfrmTintora::buildList()
{
    Grid1 = new TComboGrid(this);
    Grid1->SetName("Grid1");
    Grid1->SetParent(Panel3);
    Grid1->SetAlign(TAlign::alClient);
    Grid1->SetColCount(colCount);
    Grid1->SetRowCount(2);
    Grid1->SetFixedCols(1);
    Grid1->SetFixedRows(1);
    Grid1->SetDefaultRowHeight(17);
    TFont f;
    f.Name = "ＭＳ ゴシック";
    f.Height = -13;
    f.Charset = SHIFTJIS_CHARSET;
    Grid1->SetFont(f);
    Grid1->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine |
                      goDrawFocusSelected | goColSizing | goRowMoving | goEditing |
                      goThumbTracking);
    constexpr std::array<int, colCount> widths{26, 32, 60, 32, 30, 30, 64};
    for (int c = 0; c < colCount; ++c)
        Grid1->SetColWidths(c, widths[static_cast<std::size_t>(c)]);
    // The headings and the per-column kinds come from the form's stored properties.
    const std::string_view stored = StoredFormData("frmTintora.Grid1");
    TMemoryStream stream;
    stream.SetData(std::vector<char>(stored.begin(), stored.end()));
    ReadDefinedProperties(stream, [this](TFiler &filer) { Grid1->DefineProperties(filer); });
    // The headings as stored, in the user's language.
    static const char *const headings[colCount] = {
        TINTORA_TR_NOOP("TfrmTintora", "行"),      TINTORA_TR_NOOP("TfrmTintora", "色"),
        TINTORA_TR_NOOP("TfrmTintora", "16進"),    TINTORA_TR_NOOP("TfrmTintora", "赤"),
        TINTORA_TR_NOOP("TfrmTintora", "緑"),      TINTORA_TR_NOOP("TfrmTintora", "青"),
        TINTORA_TR_NOOP("TfrmTintora", "コメント")};
    for (int c = 0; c < colCount; ++c)
        if (Grid1->Cells(c, 0) == headings[c])
            Grid1->SetCells(c, 0, Tr("TfrmTintora", headings[c]));

    Grid1->OnClick = [this](TObject *s) { Grid1Click(s); };
    Grid1->OnDrawCell = [this](TObject *s, int c, int r, const TRect &rect, TGridDrawState st) {
        Grid1DrawCell(s, c, r, rect, st);
    };
    Grid1->OnMouseDown = [this](TObject *s, TMouseButton b, TShiftState sh, int x, int y) {
        Grid1MouseDown(s, b, sh, x, y);
    };
    Grid1->OnRowMoved = [this](TObject *s, int from, int to) { Grid1RowMoved(s, from, to); };
    Grid1->OnSelectCell = [this](TObject *s, int c, int r, bool &can) {
        Grid1SelectCell(s, c, r, can);
    };
    Grid1->OnEditEnd = [this](TObject *s) { Grid1EditEnd(s); };
    Grid1->OnGetEditText = [this](TObject *s, int c, int r, std::string &v) {
        Grid1GetEditText(s, c, r, v);
    };
    Grid1->OnSetEditText = [this](TObject *s, int c, int r, const std::string &v) {
        Grid1SetEditText(s, c, r, v);
    };

    btnCopy->OnClick = [this](TObject *s) { mitemCopyClick(s); };
    mitemCopy->OnClick = [this](TObject *s) { mitemCopyClick(s); };
    btnAdd->OnClick = [this](TObject *s) { btnAddClick(s); };
    mitemInsert->OnClick = [this](TObject *s) { btnAddClick(s); };
    btnDel->OnClick = [this](TObject *s) { btnDelClick(s); };
    mitemDelete->OnClick = [this](TObject *s) { btnDelClick(s); };
    btnUp->OnClick = [this](TObject *s) { btnUpClick(s); };
    mitem1Up->OnClick = [this](TObject *s) { btnUpClick(s); };
    btnDown->OnClick = [this](TObject *s) { btnDownClick(s); };
    mitem1Down->OnClick = [this](TObject *s) { btnDownClick(s); };

    UpdateCommands();
    UpdateUndoItems();
}

TColor TfrmTintora::RowColour(int ARow) const
{
    // Shifted as 32-bit values: components outside 0..255 spill into their neighbours, as the
    // colour value is built wherever a row's colour is read.
    const auto r = static_cast<std::uint32_t>(ColourListCellValue(Grid1->Cells(colRed, ARow)));
    const auto g = static_cast<std::uint32_t>(ColourListCellValue(Grid1->Cells(colGreen, ARow)));
    const auto b = static_cast<std::uint32_t>(ColourListCellValue(Grid1->Cells(colBlue, ARow)));
    return static_cast<TColor>(r + (g << 8) + (b << 16));
}

TColourList TfrmTintora::ListRows() const
{
    TColourList list(static_cast<std::size_t>(FCount));
    for (int r = 1; r <= FCount; ++r)
        for (int c = 0; c < colCount; ++c)
            list[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)] = Grid1->Cells(c, r);
    return list;
}

// A comment or blue value being typed is in its cell already: the edit ends before the rows
// change, so that its text stays with its row (or goes with it) and what is typed next starts
// an edit of its own.
void TfrmTintora::endListEdit()
{
    if (Grid1->EditorMode()) Grid1->SetEditorMode(false);
}

void TfrmTintora::btnAddClick(TObject *)
{
    beginListCommand();
    const TListView before = ListView();
    ++FCount;
    if (Grid1->RowCount() <= FCount) Grid1->SetRowCount(FCount + 1);
    const int n = FCount;
    const TRgb c = CurrentRgb();
    Grid1->SetCells(colNumber, n, std::to_string(n));
    Grid1->SetCells(colHex, n, ColourListHexText(c.R, c.G, c.B));
    Grid1->SetCells(colRed, n, std::to_string(c.R));
    Grid1->SetCells(colGreen, n, std::to_string(c.G));
    Grid1->SetCells(colBlue, n, std::to_string(c.B));
    Grid1->SetCells(colComment, n, std::string());
    Grid1->InvalidateCell(colSwatch, n);
    Grid1->SetRow(Grid1->RowCount() - 1);
    Document->Changed();
    FormResize(this);
    if (Grid1->CanFocus()) Grid1->SetFocus();
    Grid1->SetCol(colComment);
    fitNumberColumn();
    TListStep step;
    step.Kind = TListStep::TKind::Insert;
    step.Name = Tr("TfrmTintora", "追加");
    step.Index = n;
    step.Rows.push_back(rowCells(n));
    step.ViewBefore = before;
    step.ViewAfter = ListView();
    pushStep(std::move(step));
}

void TfrmTintora::btnDelClick(TObject *)
{
    // The last colour stays: the list is emptied only by New or by loading.
    if (FCount <= 1) return;
    beginListCommand();
    TListStep step;
    step.Kind = TListStep::TKind::Remove;
    step.Name = Tr("TfrmTintora", "削除");
    step.Index = Grid1->Row();
    step.Rows.push_back(rowCells(step.Index));
    step.ViewBefore = ListView();
    DeleteGridRows(Grid1, Grid1->Row(), 1);
    for (int r = Grid1->Row(); r < Grid1->RowCount(); ++r)
        Grid1->SetCells(colNumber, r, std::to_string(r));
    --FCount;
    fitNumberColumn();
    FormResize(this);
    step.ViewAfter = ListView();
    pushStep(std::move(step));
    Document->Changed();
}

void TfrmTintora::swapRows(int a, int b)
{
    for (int c = 0; c < colCount; ++c) {
        const std::string t = Grid1->Cells(c, a);
        Grid1->SetCells(c, a, Grid1->Cells(c, b));
        Grid1->SetCells(c, b, t);
    }
    // The numbers stay where they are.
    Grid1->SetCells(colNumber, a, std::to_string(a));
    Grid1->SetCells(colNumber, b, std::to_string(b));
}

void TfrmTintora::btnUpClick(TObject *)
{
    const int c = Grid1->Row();
    if (c <= 1) return;
    beginListCommand();
    TListStep step;
    step.Kind = TListStep::TKind::Move;
    step.Name = Tr("TfrmTintora", "一行上に移動");
    step.Index = c;
    step.To = c - 1;
    step.ViewBefore = ListView();
    swapRows(c, c - 1);
    Grid1->SetRow(c - 1);
    step.ViewAfter = ListView();
    pushStep(std::move(step));
    Document->Changed();
}

void TfrmTintora::btnDownClick(TObject *)
{
    const int c = Grid1->Row();
    if (c >= Grid1->RowCount() - 1) return;
    beginListCommand();
    TListStep step;
    step.Kind = TListStep::TKind::Move;
    step.Name = Tr("TfrmTintora", "一行下に移動");
    step.Index = c;
    step.To = c + 1;
    step.ViewBefore = ListView();
    swapRows(c, c + 1);
    Grid1->SetRow(c + 1);
    step.ViewAfter = ListView();
    pushStep(std::move(step));
    Document->Changed();
}

void TfrmTintora::mitemCopyClick(TObject *)
{
    // In the form the user chose, components clamped as the editor clamps them: a cell
    // typed as 999 copies as 255, never as a fourth hex digit.
    Clipboard()->SetAsText(CopyFormText(RowRgb(Grid1->Row())));
}

void TfrmTintora::Grid1Click(TObject *)
{
    UpdateCommands();
}

void TfrmTintora::Grid1DrawCell(TObject *, int ACol, int ARow, const TRect &Rect, TGridDrawState)
{
    TCanvas &canvas = *Grid1->Canvas();
    if (FCount == 0 && ARow == 1) {
        // The placeholder row is blank, its number cell too: the grid's own background.
        canvas.FillRect(Rect);
        return;
    }
    if (ARow > 0 && ACol == colSwatch) {
        // Components outside 0..255 (a typed blue value, a hand-written file) are shown at
        // the nearest colour a swatch has.
        auto component = [&](int col) {
            return shown(ColourListCellValue(Grid1->Cells(col, ARow)));
        };
        canvas.Brush.Color =
            component(colRed) | (component(colGreen) << 8) | (component(colBlue) << 16);
        canvas.FillRect(Rect);
        if (ACol == Grid1->Col() && ARow == Grid1->Row()) DrawFocusRect(canvas, Rect);
    }
}

void TfrmTintora::Grid1MouseDown(TObject *, TMouseButton Button, TShiftState, int X, int Y)
{
    // Where the user was when a drag of a row by its number began, for its undo.
    FViewAtPress = ListView();
    int c = -1, r = -1;
    Grid1->MouseToCell(X, Y, c, r);
    if (Button == TMouseButton::mbLeft && c > 0 && r > 0) {
        // The drag carries a colour every target can read: components clamped into 0..255.
        const TRgb rgb = RowRgb(r);
        StartColorDrag(static_cast<TColor>(rgb.R | (rgb.G << 8) | (rgb.B << 16)),
                       CopyFormText(rgb));
    }
}

void TfrmTintora::Grid1RowMoved(TObject *, int FromIndex, int ToIndex)
{
    beginListCommand();
    // The placeholder of an empty list moved onto itself changes nothing to take back.
    if (FromIndex != ToIndex && FromIndex <= FCount && ToIndex <= FCount) {
        TListStep step;
        step.Kind = TListStep::TKind::Move;
        step.Name = Tr("TfrmTintora", "行の移動");
        step.Index = FromIndex;
        step.To = ToIndex;
        step.ViewBefore = FViewAtPress;
        step.ViewAfter = ListView();
        pushStep(std::move(step));
    }
    Document->Changed();
    for (int r = 1; r < Grid1->RowCount(); ++r)
        Grid1->SetCells(colNumber, r, std::to_string(r));
}

void TfrmTintora::Grid1SelectCell(TObject *, int, int ARow, bool &)
{
    if (ARow <= 0) return;
    // The editor holds 0..255 only, as its fields accept (the conversions divide by the
    // spread of the three and would fail on others). A row with a component outside, from a
    // hand-written file or a typed blue value, keeps it in the list and comes to the editor
    // at the nearest colour, as its swatch shows it.
    auto component = [&](int col) {
        return static_cast<std::uint8_t>(shown(ColourListCellValue(Grid1->Cells(col, ARow))));
    };
    ColourEditor->SetRgb({component(colRed), component(colGreen), component(colBlue)});
}

void TfrmTintora::Grid1EditEnd(TObject *)
{
    // An editor left as it was opened changes nothing: the list stays unmarked.
    if (flushCellEdit()) Document->Changed();
}

void TfrmTintora::Grid1GetEditText(TObject *, int, int, std::string &Value)
{
    FEditBase = Value;
}

void TfrmTintora::Grid1SetEditText(TObject *, int ACol, int ARow, const std::string &Value)
{
    // The first keystroke of an edit remembers the cell as it was, for the edit's undo step.
    if (!FCellEdit.Active || FCellEdit.Col != ACol || FCellEdit.Row != ARow) {
        flushCellEdit();
        FCellEdit = TPendingCellEdit{true, ACol, ARow, FEditBase, ListView()};
    }
    // Every character is taken: one that Shift_JIS cannot hold makes the save ask for UTF-8,
    // as imported text does. A UTF-8 list refuses only the characters that stand for raw
    // bytes of a file, as they are typed or pasted (the cell and the editor go back to what
    // they held): it cannot hold them as characters.
    const std::string_view inserted = insertedText(FEditBase, Value);
    if (FListEncoding != TColourListEncoding::cleShiftJIS && ContainsByteEscape(inserted)) {
        MessageBeep(0);
        const std::string before = FEditBase;
        Grid1->SetCells(ACol, ARow, before);
        if (TInplaceEdit *e = Grid1->InplaceEditor()) e->SetText(before);
        FEditBase = before;
        return;
    }
    FEditBase = Value;
    // A typed blue value shows in the row's swatch at once.
    if (ACol == colBlue) Grid1->InvalidateCell(colSwatch, ARow);
}

void TfrmTintora::FormResize(TObject *)
{
    if (!Grid1) return;
    int w = Grid1->ClientWidth() - 6 * Grid1->GridLineWidth();
    for (int c = 0; c < colComment; ++c)
        w -= Grid1->ColWidths(c);
    // A window narrower than the other columns leaves the comment column without width
    // rather than with a negative one.
    Grid1->SetColWidths(colComment, std::max(w, 0));
}

void TfrmTintora::fitNumberColumn()
{
    // The column takes the widest row number the list has (its last), and gives the width
    // back when the list gets shorter; a width the user gave it wider than that stays.
    const int current = Grid1->ColWidths(colNumber);
    const std::string widest = std::to_string(std::max(FCount, 1));
    TCanvas &canvas = *Grid1->Canvas();
    const TFont saved = canvas.Font;
    canvas.Font = Grid1->Font();
    // The number is drawn two pixels in from the cell's left edge; as much room on its right.
    const int needed = std::max(26, canvas.TextWidth(widest) + 4);
    canvas.Font = saved;
    const int base = current == FNumberColWidth ? 26 : current;
    const int w = std::max(base, needed);
    FNumberColWidth = w;
    if (w != current) {
        Grid1->SetColWidths(colNumber, w);
        FormResize(this);
    }
}

void TfrmTintora::UpdateCommands()
{
    btnUp->SetEnabled(Grid1->Row() > 1);
    btnDown->SetEnabled(Grid1->Row() < Grid1->RowCount() - 1);
    btnDel->SetEnabled(FCount > 1);
    mitem1Up->SetEnabled(btnUp->Enabled());
    mitem1Down->SetEnabled(btnDown->Enabled());
    mitemDelete->SetEnabled(btnDel->Enabled());
}

void TfrmTintora::ClearList()
{
    endListEdit();
    // A new list starts a new history.
    FHistory.Clear();
    FCellEdit.Active = false;
    UpdateUndoItems();
    FCount = 0;
    Grid1->SetRowCount(2);
    for (int c = 0; c < colCount; ++c)
        Grid1->SetCells(c, 1, std::string());
    fitNumberColumn();
    Grid1->Invalidate();
}

void TfrmTintora::confirmListShape(TStream &stream)
{
    // A file whose lines are mostly not colour rows (notes, a picture) would open as rows of
    // words, and a Save would replace it with them: the user is asked first, and No opens
    // nothing. The start of the file tells.
    constexpr std::int64_t kLook = 256 * 1024;
    const std::int64_t at = stream.Position();
    std::string head(
        static_cast<std::size_t>(std::min(kLook, std::max<std::int64_t>(0, stream.Size() - at))),
        '\0');
    if (!head.empty()) stream.ReadBuffer(head.data(), static_cast<int>(head.size()));
    stream.SetPosition(at);
    const TColourListShape shape = ColourListShapeOf(head);
    if (!shape.Suspicious()) return;
    const auto *file = dynamic_cast<const TFileStream *>(&stream);
    const std::string name = file ? file->FileName() : std::string();
    if (Application->MessageBox(
            FormatText(Tr("TfrmTintora",
                          "%1 は色の一覧ではないようです: 調べた %2 行のうち %3 行が色の行 "
                          "(赤,緑,青,コメント) ではありません (最初は %4 行目)。\n"
                          "色の一覧として開きますか？"),
                       {name, std::to_string(shape.Lines), std::to_string(shape.NotColourLines),
                        std::to_string(shape.FirstNotColour)}),
            Application->Title(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        Abort();
}

void TfrmTintora::DocumentLoadFromStream(TObject *, TStream *Stream)
{
    // The whole file is read before the grid is touched: a read that fails midway leaves the
    // list as it was, and the document keeps its name, so no later Save writes a half-read
    // list over another file. The rows then go straight into the grid, one at a time, so a
    // long list is never held twice.
    confirmListShape(*Stream);
    const TColourListReader reader =
        FChosenEncoding ? TColourListReader(*Stream, *FChosenEncoding) : TColourListReader(*Stream);
    FListEncoding = reader.Encoding(); // the caption follows with the file's name
    endListEdit();
    FCount = static_cast<int>(reader.RowCount());
    Grid1->SetRowCount(std::max(2, FCount + 1));
    if (FCount == 0)
        for (int c = 0; c < colCount; ++c)
            Grid1->SetCells(c, 1, std::string());
    reader.ForEachRow([this](std::size_t i, const TColourListRow &row) {
        Grid1->SetRowCells(static_cast<int>(i) + 1, row);
    });
    FHistory.Clear();
    FCellEdit.Active = false;
    UpdateUndoItems();
    fitNumberColumn();
    FormResize(this);
    Grid1->Invalidate();
}

void TfrmTintora::DocumentSaveToStream(TObject *, TStream *Stream)
{
    ColourListSaveToStream(*Stream, ListRows(), FListEncoding);
}

} // namespace tintora
