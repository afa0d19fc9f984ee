#include "app/ColourListPane.h"

#include "Filer.h"
#include "KeyState.h"
#include "Translate.h"
#include "Utf8.h"
#include "resources/FormData.h"

#include <algorithm>
#include <array>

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

TColourListPane::TColourListPane(TComponent *AOwner, TWinControl *AParent) : TComponent(AOwner)
{
    SetName("ColourList");
    Grid1 = new TComboGrid(AOwner);
    Grid1->SetName("Grid1");
    Grid1->SetParent(AParent);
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
}

void TColourListPane::changed()
{
    if (OnChange) OnChange(this);
}

TColor TColourListPane::RowColour(int ARow) const
{
    // Shifted as 32-bit values: components outside 0..255 spill into their neighbours, as the
    // colour value is built wherever a row's colour is read.
    const auto r = static_cast<std::uint32_t>(ColourListCellValue(Grid1->Cells(colRed, ARow)));
    const auto g = static_cast<std::uint32_t>(ColourListCellValue(Grid1->Cells(colGreen, ARow)));
    const auto b = static_cast<std::uint32_t>(ColourListCellValue(Grid1->Cells(colBlue, ARow)));
    return static_cast<TColor>(r + (g << 8) + (b << 16));
}

TColourList TColourListPane::Rows() const
{
    TColourList list(static_cast<std::size_t>(FCount));
    for (int r = 1; r <= FCount; ++r)
        for (int c = 0; c < colCount; ++c)
            list[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)] = Grid1->Cells(c, r);
    return list;
}

void TColourListPane::ForEachRow(
    const std::function<void(std::size_t index, const TColourListRow &row)> &f) const
{
    TColourListRow row;
    for (int r = 1; r <= FCount; ++r) {
        Grid1->RowCells(r, row);
        f(static_cast<std::size_t>(r - 1), row);
    }
}

// A comment or blue value being typed is in its cell already: the edit ends before the rows
// change, so that its text stays with its row (or goes with it) and what is typed next starts
// an edit of its own.
void TColourListPane::endListEdit()
{
    if (Grid1->EditorMode()) Grid1->SetEditorMode(false);
}

void TColourListPane::AddColour(TRgb colour)
{
    beginListCommand();
    const TListView before = View();
    ++FCount;
    if (Grid1->RowCount() <= FCount) Grid1->SetRowCount(FCount + 1);
    const int n = FCount;
    Grid1->SetCells(colNumber, n, std::to_string(n));
    Grid1->SetCells(colHex, n, ColourListHexText(colour.R, colour.G, colour.B));
    Grid1->SetCells(colRed, n, std::to_string(colour.R));
    Grid1->SetCells(colGreen, n, std::to_string(colour.G));
    Grid1->SetCells(colBlue, n, std::to_string(colour.B));
    Grid1->SetCells(colComment, n, std::string());
    Grid1->InvalidateCell(colSwatch, n);
    Grid1->SetRow(Grid1->RowCount() - 1);
    changed();
    FitColumns();
    if (Grid1->CanFocus()) Grid1->SetFocus();
    Grid1->SetCol(colComment);
    fitNumberColumn();
    TListStep step;
    step.Kind = TListStep::TKind::Insert;
    step.Name = Tr("TfrmTintora", "追加");
    step.Index = n;
    step.Rows.push_back(rowCells(n));
    step.ViewBefore = before;
    step.ViewAfter = View();
    pushStep(std::move(step));
}

void TColourListPane::DeleteRow()
{
    // The last colour stays: the list is emptied only by New or by loading.
    if (FCount <= 1) return;
    beginListCommand();
    TListStep step;
    step.Kind = TListStep::TKind::Remove;
    step.Name = Tr("TfrmTintora", "削除");
    step.Index = Grid1->Row();
    step.Rows.push_back(rowCells(step.Index));
    step.ViewBefore = View();
    DeleteGridRows(Grid1, Grid1->Row(), 1);
    for (int r = Grid1->Row(); r < Grid1->RowCount(); ++r)
        Grid1->SetCells(colNumber, r, std::to_string(r));
    --FCount;
    fitNumberColumn();
    FitColumns();
    step.ViewAfter = View();
    pushStep(std::move(step));
    changed();
}

void TColourListPane::swapRows(int a, int b)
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

void TColourListPane::MoveRowUp()
{
    const int c = Grid1->Row();
    if (c <= 1) return;
    beginListCommand();
    TListStep step;
    step.Kind = TListStep::TKind::Move;
    step.Name = Tr("TfrmTintora", "一行上に移動");
    step.Index = c;
    step.To = c - 1;
    step.ViewBefore = View();
    swapRows(c, c - 1);
    Grid1->SetRow(c - 1);
    step.ViewAfter = View();
    pushStep(std::move(step));
    changed();
}

void TColourListPane::MoveRowDown()
{
    const int c = Grid1->Row();
    if (c >= Grid1->RowCount() - 1) return;
    beginListCommand();
    TListStep step;
    step.Kind = TListStep::TKind::Move;
    step.Name = Tr("TfrmTintora", "一行下に移動");
    step.Index = c;
    step.To = c + 1;
    step.ViewBefore = View();
    swapRows(c, c + 1);
    Grid1->SetRow(c + 1);
    step.ViewAfter = View();
    pushStep(std::move(step));
    changed();
}

void TColourListPane::Grid1DrawCell(TObject *, int ACol, int ARow, const TRect &Rect,
                                    TGridDrawState)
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

void TColourListPane::Grid1MouseDown(TObject *, TMouseButton Button, TShiftState, int X, int Y)
{
    // Where the user was when a drag of a row by its number began, for its undo.
    FViewAtPress = View();
    int c = -1, r = -1;
    Grid1->MouseToCell(X, Y, c, r);
    if (Button == TMouseButton::mbLeft && c > 0 && r > 0 && OnRowDrag) OnRowDrag(r);
}

void TColourListPane::Grid1RowMoved(TObject *, int FromIndex, int ToIndex)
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
        step.ViewAfter = View();
        pushStep(std::move(step));
    }
    changed();
    for (int r = 1; r < Grid1->RowCount(); ++r)
        Grid1->SetCells(colNumber, r, std::to_string(r));
}

void TColourListPane::Grid1SelectCell(TObject *, int, int ARow, bool &)
{
    if (ARow <= 0) return;
    // The editor holds 0..255 only, as its fields accept (the conversions divide by the
    // spread of the three and would fail on others). A row with a component outside, from a
    // hand-written file or a typed blue value, keeps it in the list and comes to the editor
    // at the nearest colour, as its swatch shows it.
    auto component = [&](int col) {
        return static_cast<std::uint8_t>(shown(ColourListCellValue(Grid1->Cells(col, ARow))));
    };
    if (OnRowChosen) OnRowChosen({component(colRed), component(colGreen), component(colBlue)});
}

void TColourListPane::Grid1EditEnd(TObject *)
{
    // An editor left as it was opened changes nothing: the list stays unmarked.
    if (flushCellEdit()) changed();
}

void TColourListPane::Grid1GetEditText(TObject *, int, int, std::string &Value)
{
    FEditBase = Value;
}

void TColourListPane::Grid1SetEditText(TObject *, int ACol, int ARow, const std::string &Value)
{
    // The first keystroke of an edit remembers the cell as it was, for the edit's undo step.
    if (!FCellEdit.Active || FCellEdit.Col != ACol || FCellEdit.Row != ARow) {
        flushCellEdit();
        FCellEdit = TPendingCellEdit{true, ACol, ARow, FEditBase, View()};
    }
    // What the owner refuses is taken back as it is typed or pasted: the cell and the editor
    // go back to what they held.
    const std::string_view inserted = insertedText(FEditBase, Value);
    if (OnAcceptTyped && !OnAcceptTyped(inserted)) {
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

void TColourListPane::FitColumns()
{
    int w = Grid1->ClientWidth() - 6 * Grid1->GridLineWidth();
    for (int c = 0; c < colComment; ++c)
        w -= Grid1->ColWidths(c);
    // A window narrower than the other columns leaves the comment column without width
    // rather than with a negative one.
    Grid1->SetColWidths(colComment, std::max(w, 0));
}

void TColourListPane::fitNumberColumn()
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
        FitColumns();
    }
}

void TColourListPane::Clear()
{
    endListEdit();
    // A new list starts a new history.
    FHistory.Clear();
    FCellEdit.Active = false;
    if (OnHistoryChange) OnHistoryChange(this);
    FCount = 0;
    Grid1->SetRowCount(2);
    for (int c = 0; c < colCount; ++c)
        Grid1->SetCells(c, 1, std::string());
    fitNumberColumn();
    Grid1->Invalidate();
}

void TColourListPane::Load(const TColourListReader &reader,
                           const std::function<void(std::size_t done, std::size_t total)> &progress)
{
    // The rows go into a store apart from the grid, which shows the list before them until the
    // last row is in: a load stopped halfway has nothing to undo. The store packs each row as
    // the grid does, and the grid takes its rows over without a copy.
    const std::size_t count = reader.RowCount();
    TGridRows rows(colCount);
    rows.Reserve(static_cast<int>(std::max<std::size_t>(count, 1)) + 1); // and the heading
    constexpr std::size_t kRowsPerStep = 4096;
    reader.ForEachRow([&](std::size_t i, const TColourListRow &row) {
        rows.Append(row);
        if (progress && (i + 1) % kRowsPerStep == 0) progress(i + 1, count);
    });
    if (count == 0) rows.Append({}); // the blank placeholder row of an empty list
    endListEdit();
    FCount = static_cast<int>(count);
    Grid1->ReplaceRows(1, std::move(rows));
    FHistory.Clear();
    FCellEdit.Active = false;
    if (OnHistoryChange) OnHistoryChange(this);
    fitNumberColumn();
    FitColumns();
    Grid1->Invalidate();
}

TListView TColourListPane::View() const
{
    return TListView{Grid1->Col(), Grid1->Row(), Grid1->TopRow(), Grid1->LeftCol()};
}

TColourListRow TColourListPane::rowCells(int r) const
{
    TColourListRow row;
    for (int c = 0; c < colCount; ++c)
        row[static_cast<std::size_t>(c)] = Grid1->Cells(c, r);
    return row;
}

void TColourListPane::renumberRows(int from)
{
    for (int r = std::max(from, 1); r <= FCount; ++r)
        Grid1->SetCells(colNumber, r, std::to_string(r));
}

void TColourListPane::insertListRows(int at, const TColourList &rows)
{
    const int k = static_cast<int>(rows.size());
    if (k == 0) return;
    const int old = FCount;
    at = std::clamp(at, 1, old + 1);
    FCount += k;
    if (old == 0) // the empty list's blank row takes the first
        Grid1->SetRowCount(FCount + 1);
    else
        Grid1->InsertRows(at, k);
    for (int i = 0; i < k; ++i)
        for (int c = 0; c < colCount; ++c)
            Grid1->SetCells(c, at + i,
                            rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)]);
    renumberRows(at);
}

void TColourListPane::removeListRows(int at, int count)
{
    if (count <= 0 || at < 1 || at > FCount) return;
    count = std::min(count, FCount - at + 1);
    if (count == FCount) {
        // Back to the empty list's one blank row.
        FCount = 0;
        Grid1->SetRowCount(2);
        for (int c = 0; c < colCount; ++c)
            Grid1->SetCells(c, 1, std::string());
        return;
    }
    DeleteGridRows(Grid1, at, count);
    FCount -= count;
    renumberRows(at);
}

void TColourListPane::moveListRow(int from, int to)
{
    if (from == to || from < 1 || to < 1 || from > FCount || to > FCount) return;
    const TColourListRow moved = rowCells(from);
    // Whole rows shift: a row dragged across 100,000 costs no more than across two.
    Grid1->DeleteRows(from, 1);
    Grid1->InsertRows(to, 1);
    for (int c = 0; c < colCount; ++c)
        Grid1->SetCells(c, to, moved[static_cast<std::size_t>(c)]);
    for (int r = std::min(from, to); r <= std::max(from, to); ++r)
        Grid1->SetCells(colNumber, r, std::to_string(r));
}

void TColourListPane::restoreView(const TListView &v)
{
    Grid1->SetRow(v.Row);
    Grid1->SetCol(v.Col);
    Grid1->SetTopRow(v.TopRow);
    Grid1->SetLeftCol(v.LeftCol);
}

void TColourListPane::pushStep(TListStep step)
{
    FHistory.Push(std::move(step));
    if (OnHistoryChange) OnHistoryChange(this);
}

void TColourListPane::RecordRowsInserted(int first, int count, const std::string &name,
                                         const TListView &before)
{
    if (count <= 0) return;
    beginListCommand();
    TListStep s;
    s.Kind = TListStep::TKind::Insert;
    s.Name = name;
    s.Index = first;
    for (int r = first; r < first + count && r <= FCount; ++r)
        s.Rows.push_back(rowCells(r));
    s.ViewBefore = before;
    s.ViewAfter = View();
    pushStep(std::move(s));
}

void TColourListPane::AddRows(const TColourList &rows, const std::string &name)
{
    if (rows.empty()) return;
    beginListCommand();
    const TListView before = View();
    const int first = FCount + 1;
    insertListRows(first, rows);
    Grid1->Invalidate();
    Grid1->SetRow(first);
    fitNumberColumn();
    FitColumns();
    RecordRowsInserted(first, static_cast<int>(rows.size()), name, before);
    changed();
}

bool TColourListPane::flushCellEdit()
{
    if (!FCellEdit.Active) return false;
    FCellEdit.Active = false;
    const std::string now = Grid1->Cells(FCellEdit.Col, FCellEdit.Row);
    if (FCellEdit.Row > FCount || now == FCellEdit.Text) return false;
    TListStep s;
    s.Kind = TListStep::TKind::SetCell;
    s.Name = FCellEdit.Col == colBlue ? Tr("TfrmTintora", "青の編集")
                                      : Tr("TfrmTintora", "コメントの編集");
    s.Index = FCellEdit.Row;
    s.To = FCellEdit.Col;
    s.Before = FCellEdit.Text;
    s.After = now;
    s.ViewBefore = FCellEdit.View;
    s.ViewAfter = FCellEdit.View;
    pushStep(std::move(s));
    return true;
}

void TColourListPane::beginListCommand()
{
    // The open edit ends first: its text stays with its own row and becomes its own step.
    endListEdit();
    flushCellEdit();
}

void TColourListPane::applyStep(const TListStep &s, bool forward)
{
    using K = TListStep::TKind;
    const bool inserting = (s.Kind == K::Insert) == forward;
    switch (s.Kind) {
    case K::Insert:
    case K::Remove:
        if (inserting)
            insertListRows(s.Index, s.Rows);
        else
            removeListRows(s.Index, static_cast<int>(s.Rows.size()));
        break;
    case K::Move:
        if (forward)
            moveListRow(s.Index, s.To);
        else
            moveListRow(s.To, s.Index);
        break;
    case K::SetCell:
        Grid1->SetCells(s.To, s.Index, forward ? s.After : s.Before);
        Grid1->InvalidateCell(colSwatch, s.Index);
        break;
    }
    Grid1->Invalidate();
    fitNumberColumn();
    restoreView(forward ? s.ViewAfter : s.ViewBefore);
    FitColumns();
    changed(); // the commands follow the list
    // Back where the file was saved, the list is no longer modified; anywhere else it is.
    if (FHistory.IsClean() && OnBackAtSaved) OnBackAtSaved(this);
    if (OnHistoryChange) OnHistoryChange(this);
}

void TColourListPane::Undo()
{
    // An open cell edit ends first and becomes the step undone.
    if (Grid1->EditorMode()) Grid1->SetEditorMode(false);
    flushCellEdit();
    if (!FHistory.CanUndo()) return;
    applyStep(FHistory.Undo(), false);
}

void TColourListPane::Redo()
{
    if (Grid1->EditorMode()) Grid1->SetEditorMode(false);
    flushCellEdit();
    if (!FHistory.CanRedo()) return;
    applyStep(FHistory.Redo(), true);
}

} // namespace tintora
