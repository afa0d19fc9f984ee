// Undo and redo of the colour list's changes. Each command records one step with what it
// changed and where the user was; undoing reverses it and puts the current cell and the scroll
// position back as they were before it, redoing applies it again and puts them where they were
// after it. The modified mark follows the history: back at the saved state it goes.
#include "app/ufrmTintora.h"

#include "Translate.h"
#include "document/uDocument.h"

#include <algorithm>

namespace tintora {

TListView TfrmTintora::ListView() const
{
    return TListView{Grid1->Col(), Grid1->Row(), Grid1->TopRow(), Grid1->LeftCol()};
}

TColourListRow TfrmTintora::rowCells(int r) const
{
    TColourListRow row;
    for (int c = 0; c < colCount; ++c)
        row[static_cast<std::size_t>(c)] = Grid1->Cells(c, r);
    return row;
}

void TfrmTintora::renumberRows(int from)
{
    for (int r = std::max(from, 1); r <= FCount; ++r)
        Grid1->SetCells(colNumber, r, std::to_string(r));
}

void TfrmTintora::insertListRows(int at, const TColourList &rows)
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

void TfrmTintora::removeListRows(int at, int count)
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

void TfrmTintora::moveListRow(int from, int to)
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

void TfrmTintora::restoreView(const TListView &v)
{
    Grid1->SetRow(v.Row);
    Grid1->SetCol(v.Col);
    Grid1->SetTopRow(v.TopRow);
    Grid1->SetLeftCol(v.LeftCol);
}

void TfrmTintora::pushStep(TListStep step)
{
    FHistory.Push(std::move(step));
    UpdateUndoItems();
}

void TfrmTintora::RecordRowsInserted(int first, int count, const std::string &name,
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
    s.ViewAfter = ListView();
    pushStep(std::move(s));
}

void TfrmTintora::AddRows(const TColourList &rows, const std::string &name)
{
    if (rows.empty()) return;
    beginListCommand();
    const TListView before = ListView();
    const int first = FCount + 1;
    insertListRows(first, rows);
    Grid1->Invalidate();
    Grid1->SetRow(first);
    fitNumberColumn();
    FormResize(this);
    RecordRowsInserted(first, static_cast<int>(rows.size()), name, before);
    Document->Changed();
}

bool TfrmTintora::flushCellEdit()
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

void TfrmTintora::beginListCommand()
{
    // The open edit ends first: its text stays with its own row and becomes its own step.
    endListEdit();
    flushCellEdit();
}

void TfrmTintora::applyStep(const TListStep &s, bool forward)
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
    FormResize(this);
    Document->Changed(); // the commands follow the list
    // Back where the file was saved, the list is no longer modified; anywhere else it is.
    if (FHistory.IsClean()) Document->SetModified(false);
    UpdateUndoItems();
}

void TfrmTintora::mitemUndoClick(TObject *)
{
    // An open cell edit ends first and becomes the step undone.
    if (Grid1->EditorMode()) Grid1->SetEditorMode(false);
    flushCellEdit();
    if (!FHistory.CanUndo()) return;
    applyStep(FHistory.Undo(), false);
}

void TfrmTintora::mitemRedoClick(TObject *)
{
    if (Grid1->EditorMode()) Grid1->SetEditorMode(false);
    flushCellEdit();
    if (!FHistory.CanRedo()) return;
    applyStep(FHistory.Redo(), true);
}

void TfrmTintora::UpdateUndoItems()
{
    if (!mitemUndo) return;
    const TListStep *u = FHistory.UndoStep();
    const TListStep *r = FHistory.RedoStep();
    mitemUndo->SetCaption(u ? FormatText(Tr("TfrmTintora", "元に戻す - %1(&U)"), {u->Name})
                            : Tr("TfrmTintora", "元に戻す(&U)"));
    mitemRedo->SetCaption(r ? FormatText(Tr("TfrmTintora", "やり直し - %1(&R)"), {r->Name})
                            : Tr("TfrmTintora", "やり直し(&R)"));
    mitemUndo->SetEnabled(u != nullptr);
    mitemRedo->SetEnabled(r != nullptr);
}

} // namespace tintora
