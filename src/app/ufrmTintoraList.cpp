// The main window's side of the colour list: the list wired to the toolbar, the menu, the
// editor and the document; a row copied or dragged out; the list file's load and save.
#include "app/ufrmTintora.h"

#include "Application.h"
#include "Clipboard.h"
#include "Filer.h"
#include "Files.h"
#include "MessageBox.h"
#include "Progress.h"
#include "SysUtils.h"
#include "Translate.h"
#include "document/ColourListShape.h"
#include "document/ColourListText.h"
#include "ole/uOLE2Color.h"

#include <algorithm>

namespace tintora {

void TfrmTintora::buildList()
{
    ColourList = new TColourListPane(this, Panel3);
    Grid1 = ColourList->Grid1;
    Grid1->OnClick = [this](TObject *s) { Grid1Click(s); };
    ColourList->OnChange = [this](TObject *) { Document->Changed(); };
    ColourList->OnBackAtSaved = [this](TObject *) { Document->SetModified(false); };
    ColourList->OnHistoryChange = [this](TObject *) { UpdateUndoItems(); };
    ColourList->OnRowChosen = [this](TRgb colour) { ColourEditor->SetRgb(colour); };
    ColourList->OnRowDrag = [this](int ARow) {
        // The drag carries a colour every target can read: components clamped into 0..255.
        const TRgb rgb = RowRgb(ARow);
        StartColorDrag(static_cast<TColor>(rgb.R | (rgb.G << 8) | (rgb.B << 16)),
                       CopyFormText(rgb));
    };
    ColourList->OnAcceptTyped = [this](std::string_view inserted) {
        // Every character is taken: one that Shift_JIS cannot hold makes the save ask for
        // UTF-8, as imported text does. A UTF-8 list refuses only the characters that stand
        // for raw bytes of a file: it cannot hold them as characters.
        return FListEncoding == TColourListEncoding::cleShiftJIS || !ContainsByteEscape(inserted);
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

void TfrmTintora::btnAddClick(TObject *)
{
    ColourList->AddColour(CurrentRgb());
}

void TfrmTintora::btnDelClick(TObject *)
{
    ColourList->DeleteRow();
}

void TfrmTintora::btnUpClick(TObject *)
{
    ColourList->MoveRowUp();
}

void TfrmTintora::btnDownClick(TObject *)
{
    ColourList->MoveRowDown();
}

void TfrmTintora::mitemUndoClick(TObject *)
{
    ColourList->Undo();
}

void TfrmTintora::mitemRedoClick(TObject *)
{
    ColourList->Redo();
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

void TfrmTintora::FormResize(TObject *)
{
    if (ColourList) ColourList->FitColumns();
}

void TfrmTintora::UpdateCommands()
{
    btnUp->SetEnabled(Grid1->Row() > 1);
    btnDown->SetEnabled(Grid1->Row() < Grid1->RowCount() - 1);
    btnDel->SetEnabled(ColourCount() > 1);
    mitem1Up->SetEnabled(btnUp->Enabled());
    mitem1Down->SetEnabled(btnDown->Enabled());
    mitemDelete->SetEnabled(btnDel->Enabled());
}

void TfrmTintora::UpdateUndoItems()
{
    if (!mitemUndo) return;
    const TListStep *u = ColourList->History().UndoStep();
    const TListStep *r = ColourList->History().RedoStep();
    mitemUndo->SetCaption(u ? FormatText(Tr("TfrmTintora", "元に戻す - %1(&U)"), {u->Name})
                            : Tr("TfrmTintora", "元に戻す(&U)"));
    mitemRedo->SetCaption(r ? FormatText(Tr("TfrmTintora", "やり直し - %1(&R)"), {r->Name})
                            : Tr("TfrmTintora", "やり直し(&R)"));
    mitemUndo->SetEnabled(u != nullptr);
    mitemRedo->SetEnabled(r != nullptr);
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
    // list over another file.
    confirmListShape(*Stream);
    // A long list shows how far it has come and can be given up: the cancel throws the silent
    // abort, which leaves the document before it takes the file's name, and the list, its
    // history and the encoding are only replaced once every row is in.
    const auto *file = dynamic_cast<const TFileStream *>(Stream);
    TProgressBox progress(Application->Title(),
                          FormatText(Tr("TfrmTintora", "%1 を読み込んでいます…"),
                                     {file ? ExtractFileName(file->FileName()) : std::string()}),
                          Tr("TfrmTintora", "キャンセル"));
    // One bar for both parts of the load: on a million rows reading and decoding the file
    // takes about a fifth of the time, taking the rows apart and storing them the rest.
    constexpr std::uint64_t kBar = 1000, kReadPart = 200;
    const auto step = [&progress](std::uint64_t at) {
        if (!progress.Step(at, kBar)) Abort();
    };
    const TColourListProgress reading = [&](std::uint64_t done, std::uint64_t total) {
        step(total ? kReadPart * done / total : 0);
    };
    const TColourListReader reader = FChosenEncoding
                                         ? TColourListReader(*Stream, *FChosenEncoding, reading)
                                         : TColourListReader(*Stream, reading);
    ColourList->Load(reader, [&](std::size_t done, std::size_t total) {
        step(kReadPart + (total ? (kBar - kReadPart) * done / total : 0));
    });
    FListEncoding = reader.Encoding(); // the caption follows with the file's name
}

void TfrmTintora::saveStep(std::uint64_t at)
{
    if (FSaveProgress && !FSaveProgress->Step(at, SaveBarSteps)) Abort();
}

void TfrmTintora::SaveListFile(const std::string &fileName, const std::function<void()> &save)
{
    TProgressBox progress(
        Application->Title(),
        FormatText(Tr("TfrmTintora", "%1 を保存しています…"), {ExtractFileName(fileName)}),
        Tr("TfrmTintora", "キャンセル"));
    struct TCurrent
    {
        TProgressBox *&Progress;
        ~TCurrent() { Progress = nullptr; }
    } current{FSaveProgress = &progress};
    const TColourListEncoding encoding = FListEncoding;
    try {
        PrepareListSave();
        save();
    } catch (const EAbort &) {
        // Given up (or the question answered No): the list keeps the encoding it had, as the
        // file on disk does.
        if (FListEncoding != encoding) SetListEncoding(encoding);
        throw;
    }
}

void TfrmTintora::DocumentSaveToStream(TObject *, TStream *Stream)
{
    // Each row goes from the grid's cells to the stream as it is encoded, a block at a time:
    // the save holds one row and one block, never a copy of the list. A cancel midway throws
    // out of the writing, and the document throws its temporary file away.
    TColourListWriter writer(*Stream, FListEncoding);
    const std::size_t count = static_cast<std::size_t>(ColourCount());
    ColourList->ForEachRow([&](std::size_t i, const TColourListRow &row) {
        writer.Add(row);
        if ((i + 1) % SaveRowsPerStep == 0)
            saveStep(SaveCheckPart + (SaveBarSteps - SaveCheckPart) * (i + 1) / count);
    });
    writer.Finish();
}

} // namespace tintora
