// The main window's exchange of colours with other programs: palette files in and out, copying
// a colour in the form the next program reads, pasting a colour, the swatch's drag and drops
// from other programs, and the text encoding of the list file.
#include "app/ufrmTintora.h"

#include "Application.h"
#include "Classes.h"
#include "Clipboard.h"
#include "Dialogs.h"
#include "DropTarget.h"
#include "Files.h"
#include "KeyState.h"
#include "MessageBox.h"
#include "Registry.h"
#include "Utf8.h"
#include "XColor.h"
#include "ole/uOLE2Color.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace tintora {

namespace {

// 256 shifted by 20 bits is 268435456 bytes. The arithmetic is 64-bit to match the stream's size,
// and the limit still fits the int that ReadBuffer is given.
constexpr std::int64_t kPaletteFileLimit = std::int64_t(256) << 20;

// Clamps before narrowing to a byte: 300 becomes 255 and -5 becomes 0, where a bare cast would
// wrap 300 round to 44.
std::uint8_t component(const std::string &cell)
{
    return static_cast<std::uint8_t>(std::clamp<std::int32_t>(ColourListCellValue(cell), 0, 255));
}

// The colour a drop from another program carries: its "application/x-color" bytes (four
// native-endian 16-bit values; the nearest 8-bit value of each), else a text that reads as a
// colour.
std::optional<TRgb> droppedColour(const TDroppedData &data)
{
    if (const std::string *x = data.Find(kXColorMime))
        if (const std::optional<TXColor> c = XColorDecode(*x))
            return TRgb{XColorTo8(c->Red), XColorTo8(c->Green), XColorTo8(c->Blue)};
    if (const std::string *text = data.Find("text/plain")) return FindColourInText(*text);
    return std::nullopt;
}

// Does the same full parse as the drop handlers, so data is accepted on its content and not merely
// because it has a listed type.
bool offersColour(const TDroppedData &data)
{
    return droppedColour(data).has_value();
}

// Caption and pattern alternate between the bars. Only the source text is kept here;
// buildInterchange passes it through Tr when it fills the dialog.
const char *const kImportFilter = TINTORA_TR_NOOP(
    "TfrmTintora",
    "パレット(*.gpl;*.ase;*.css;*.hex)|*.gpl;*.ase;*.css;*.hex|GIMP パレット(*.gpl)|*.gpl|"
    "Adobe スウォッチ交換(*.ase)|*.ase|CSS カスタムプロパティ(*.css)|*.css|"
    "16 進の一覧(*.hex)|*.hex|全てのファイル(*.*)|*.*");
// In the order of TPaletteFormat.
const char *const kExportFilter =
    TINTORA_TR_NOOP("TfrmTintora", "GIMP パレット(*.gpl)|*.gpl|Adobe スウォッチ交換(*.ase)|*.ase|"
                                   "CSS カスタムプロパティ(*.css)|*.css|16 進の一覧(*.hex)|*.hex");

} // namespace

void TfrmTintora::buildInterchange()
{
    mitemImport = new TMenuItem(this);
    mitemImport->SetName("mitemImport");
    mitemImport->SetCaption(Tr("TfrmTintora", "インポート(&I)..."));
    mitemExport = new TMenuItem(this);
    mitemExport->SetName("mitemExport");
    mitemExport->SetCaption(Tr("TfrmTintora", "エクスポート(&E)..."));
    // Beside the other file commands, above the recent files and Exit.
    File1->Insert(File1->IndexOf(N2), mitemImport);
    File1->Insert(File1->IndexOf(N2), mitemExport);
    mitemImport->OnClick = [this](TObject *s) { mitemImportClick(s); };
    mitemExport->OnClick = [this](TObject *s) { mitemExportClick(s); };

    mitemCopyAs = new TMenuItem(this);
    mitemCopyAs->SetName("mitemCopyAs");
    mitemCopyAs->SetCaption(Tr("TfrmTintora", "形式を選んでコピー(&F)"));
    // The same place gives the same form every time: the order is fixed.
    for (int f = 0; f < ColourTextFormatCount; ++f) {
        auto *item = new TMenuItem(this);
        item->SetName("mitemCopyAs" + std::to_string(f));
        item->SetCaption(ColourTextFormatName(static_cast<TColourTextFormat>(f)));
        item->SetTag(f);
        item->OnClick = [this, f](TObject *) { CopyColourAs(static_cast<TColourTextFormat>(f)); };
        mitemCopyAs->Add(item);
    }
    mitemCopyForm = new TMenuItem(this);
    mitemCopyForm->SetName("mitemCopyForm");
    mitemCopyForm->SetCaption(Tr("TfrmTintora", "コピーの形式(&K)"));
    for (int f = 0; f < ColourTextFormatCount; ++f) {
        auto *item = new TMenuItem(this);
        item->SetName("mitemCopyForm" + std::to_string(f));
        item->SetCaption(ColourTextFormatName(static_cast<TColourTextFormat>(f)));
        item->SetTag(f);
        item->OnClick = [this, f](TObject *) { SetCopyForm(static_cast<TColourTextFormat>(f)); };
        mitemCopyForm->Add(item);
    }
    mitemCopyCurrent = new TMenuItem(this);
    mitemCopyCurrent->SetName("mitemCopyCurrent");
    mitemCopyCurrent->SetCaption(Tr("TfrmTintora", "現在の色をコピー(&G)"));
    mitemCopyCurrent->SetShortCut(ShortCut('C', ssCtrl | ssShift));
    mitemCopyCurrent->OnClick = [this](TObject *s) { mitemCopyCurrentClick(s); };
    mitemPasteColor = new TMenuItem(this);
    mitemPasteColor->SetName("mitemPasteColor");
    mitemPasteColor->SetCaption(Tr("TfrmTintora", "色を貼り付け(&P)"));
    mitemPasteColor->SetShortCut(ShortCut('V', ssCtrl | ssShift));
    mitemPasteColor->OnClick = [this](TObject *s) { mitemPasteColorClick(s); };
    mitemEdit->Insert(mitemEdit->IndexOf(mitemCopy) + 1, mitemCopyAs);
    mitemEdit->Insert(mitemEdit->IndexOf(mitemCopyAs) + 1, mitemCopyForm);
    mitemEdit->Insert(mitemEdit->IndexOf(mitemCopyForm) + 1, mitemCopyCurrent);
    mitemEdit->Insert(mitemEdit->IndexOf(mitemCopyCurrent) + 1, mitemPasteColor);
    checkCopyForm();

    ImportDialog = new TOpenDialog(this);
    ImportDialog->SetName("ImportDialog");
    ImportDialog->Filter = Tr("TfrmTintora", kImportFilter);
    ImportDialog->Options = ofHideReadOnly | ofFileMustExist | ofPathMustExist | ofEnableSizing;
    ExportDialog = new TSaveDialog(this);
    ExportDialog->SetName("ExportDialog");
    ExportDialog->Filter = Tr("TfrmTintora", kExportFilter);
    ExportDialog->Options =
        ofOverwritePrompt | ofHideReadOnly | ofNoReadOnlyReturn | ofEnableSizing;

    ColourEditor->pboxColor->OnMouseDown = [this](TObject *s, TMouseButton b, TShiftState sh, int x,
                                                  int y) { startSwatchDrag(s, b, sh, x, y); };
    const std::vector<std::string> types{kXColorMime, "text/plain"};
    auto setCurrent = [this](const TDroppedData &data, int, int) {
        const std::optional<TRgb> c = droppedColour(data);
        if (c) SetCurrentColour(*c);
        return c.has_value();
    };
    RegisterDropTarget(ColourEditor->pboxColor, types, offersColour, setCurrent);
    RegisterDropTarget(Panel2, types, offersColour, setCurrent);
    RegisterDropTarget(Grid1, types, offersColour, [this](const TDroppedData &data, int, int) {
        const std::optional<TRgb> c = droppedColour(data);
        if (c) AddRows({TPaletteEntry{*c, {}}}, Tr("TfrmTintora", "ドロップ"));
        return c.has_value();
    });
}

void TfrmTintora::checkCopyForm()
{
    for (int i = 0; i < mitemCopyForm->Count(); ++i)
        mitemCopyForm->Items(i)->SetChecked(copyFormItemChosen(mitemCopyForm->Items(i)));
}

// --- the current colour --------------------------------------------------------------------

void TfrmTintora::SetCurrentColour(TRgb colour)
{
    ColourEditor->SetRgb(colour);
}

void TfrmTintora::startSwatchDrag(TObject *, TMouseButton Button, TShiftState, int, int)
{
    if (Button != TMouseButton::mbLeft) return;
    const TRgb c = CurrentRgb();
    StartColorDrag(static_cast<TColor>(c.R | (c.G << 8) | (c.B << 16)), CopyFormText(c));
}

// --- copy as and paste ---------------------------------------------------------------------

TColourTextFormat TfrmTintora::CopyForm() const
{
    const std::string stored = GetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, "CopyForm");
    return ColourTextFormatOfKey(stored).value_or(TColourTextFormat::ctfHexUpper);
}

void TfrmTintora::SetCopyForm(TColourTextFormat format)
{
    SetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, "CopyForm", ColourTextFormatKey(format));
    checkCopyForm();
}

TRgb TfrmTintora::RowRgb(int ARow) const
{
    // Columns 3, 4 and 5 hold red, green and blue.
    return {component(Grid1->Cells(colRed, ARow)), component(Grid1->Cells(colGreen, ARow)),
            component(Grid1->Cells(colBlue, ARow))};
}

void TfrmTintora::CopyColourAs(TColourTextFormat format)
{
    // The list's current row, as Copy takes it.
    Clipboard()->SetAsText(FormatColourText(format, RowRgb(Grid1->Row())));
}

void TfrmTintora::mitemCopyCurrentClick(TObject *)
{
    // A colour still as the eyedropper picked it keeps the screen's precision in the float
    // form (ufrmTintoraPick.cpp).
    if (CopyForm() == TColourTextFormat::ctfFloat) {
        std::string precise;
        if (PreciseFloatText(precise)) return Clipboard()->SetAsText(precise);
    }
    Clipboard()->SetAsText(CopyFormText(CurrentRgb()));
}

namespace {

std::string pasteRefusal(TColourTextError error)
{
    switch (error) {
    case TColourTextError::cteEmpty:
        return Tr("TfrmTintora", "クリップボードに文字がありません。");
    case TColourTextError::cteTooLong:
        return Tr("TfrmTintora", "クリップボードの文字は色としては長すぎます。");
    case TColourTextError::cteHexDigits:
        return Tr("TfrmTintora", "16 進の色は 3, 4, 6 または 8 桁の 16 進数で書きます。");
    case TColourTextError::cteRange:
        return Tr("TfrmTintora", "色の成分が範囲を超えています。");
    case TColourTextError::cteArguments:
        return Tr("TfrmTintora", "色の関数の値の数か種類が違います。");
    case TColourTextError::cteUnknownFunction:
        return Tr("TfrmTintora", "色の関数として知らない名前です。");
    default:
        break;
    }
    return Tr("TfrmTintora", "クリップボードの文字に色が見つかりません。");
}

} // namespace

void TfrmTintora::mitemPasteColorClick(TObject *)
{
    const std::string text = Clipboard()->AsText();
    TColourTextError why = TColourTextError::cteNone;
    const std::optional<TRgb> c = FindColourInText(text, &why);
    if (!c) {
        MessageBeep(0);
        // The start of the text, so that the user sees what was read.
        std::string shown = text.substr(0, text.find('\n'));
        if (shown.size() > 60) {
            std::size_t cut = 60;
            while (cut > 0 && Utf8IsTrail(shown[cut]))
                --cut;
            shown = shown.substr(0, cut) + "...";
        }
        std::string message =
            Tr("TfrmTintora", "色を貼り付けられません。") + "\n" + pasteRefusal(why);
        if (!shown.empty()) message += "\n\n" + shown;
        Application->MessageBox(message, Application->Title(), MB_OK | MB_ICONWARNING);
        return;
    }
    SetCurrentColour(*c);
}

// --- rows in, palettes in and out ----------------------------------------------------------

void TfrmTintora::AddRows(const TPalette &rows, const std::string &StepName)
{
    TColourList list;
    list.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TPaletteEntry &e = rows[i];
        list.push_back({std::to_string(ColourCount() + 1 + static_cast<int>(i)), std::string(),
                        ColourListHexText(e.Colour.R, e.Colour.G, e.Colour.B),
                        std::to_string(e.Colour.R), std::to_string(e.Colour.G),
                        std::to_string(e.Colour.B), e.Name});
    }
    // One undoable step however many colours came in.
    AddRows(list, StepName.empty() ? Tr("TfrmTintora", "インポート") : StepName);
}

TPalette TfrmTintora::ListPalette() const
{
    TPalette palette;
    palette.reserve(static_cast<std::size_t>(ColourCount()));
    for (int r = 1; r <= ColourCount(); ++r)
        palette.push_back(
            {{component(Grid1->Cells(colRed, r)), component(Grid1->Cells(colGreen, r)),
              component(Grid1->Cells(colBlue, r))},
             Grid1->Cells(colComment, r)});
    return palette;
}

void TfrmTintora::ImportPaletteFile(const std::string &fileName)
{
    const std::optional<TPaletteFormat> format = PaletteFormatOfFileName(fileName);
    if (!format)
        throw EPaletteError(FormatText(
            Tr("TfrmTintora", "%1: 拡張子 (.gpl .ase .css .hex) からパレットの形式がわかりません"),
            {fileName}));
    std::string bytes;
    {
        TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
        const std::int64_t size = stream.Size();
        if (size > kPaletteFileLimit)
            throw EPaletteError(
                FormatText(Tr("TfrmTintora", "%1: パレットとしては大きすぎます (%2 バイト)"),
                           {fileName, std::to_string(size)}));
        bytes.resize(static_cast<std::size_t>(size));
        if (size > 0) stream.ReadBuffer(bytes.data(), static_cast<int>(size));
    }
    TPaletteImport read;
    try {
        read = ImportPalette(*format, bytes);
    } catch (const EPaletteError &e) {
        throw EPaletteError(fileName + ": " + e.Message());
    }
    const bool blank = bytes.find_first_not_of(" \t\r\n") == std::string::npos;
    bytes = std::string(); // the text's memory goes before the rows take theirs
    // The lines that did not read, as many as a box can show.
    std::string skipped;
    constexpr std::size_t kShown = 10;
    for (std::size_t i = 0; i < read.Skipped.size() && i < kShown; ++i)
        skipped += "\n" + FormatText(Tr("TfrmTintora", "行 %1: %2"),
                                     {std::to_string(read.Skipped[i].Line), read.Skipped[i].Why});
    if (read.Skipped.size() > kShown)
        skipped += "\n" + FormatText(Tr("TfrmTintora", "ほか %1 行"),
                                     {std::to_string(read.Skipped.size() - kShown)});
    if (read.Colours.empty()) {
        if (!read.Skipped.empty())
            throw EPaletteError(
                FormatText(
                    Tr("TfrmTintora", "%1: 色として読める行がありません。%2 行を読めませんでした:"),
                    {fileName, std::to_string(read.Skipped.size())}) +
                skipped);
        // An empty file is an empty palette; anything else without a colour is no palette.
        if (!blank)
            throw EPaletteError(
                FormatText(Tr("TfrmTintora", "%1: パレットの色が見つかりません"), {fileName}));
        return;
    }
    AddRows(read.Colours);
    if (!read.Skipped.empty())
        Application->MessageBox(
            FormatText(Tr("TfrmTintora",
                          "%1 から %2 色を読み込みました。読めなかった %3 行は飛ばしました:"),
                       {fileName, std::to_string(read.Colours.size()),
                        std::to_string(read.Skipped.size())}) +
                skipped,
            Application->Title(), MB_OK | MB_ICONWARNING);
}

void TfrmTintora::ExportPaletteFile(const std::string &fileName, TPaletteFormat format)
{
    const std::string bytes = WritePalette(format, ListPalette(), FileTitle(fileName));
    // The list's own safe save: the previous file kept as its backup, the new contents
    // written under a temporary name and renamed once they are all on disk. The backup is
    // the exported file's own ("pal.gpl.bak"): "pal.bak" is the backup of the list "pal.txt",
    // which no export may touch.
    class TExportWriter : public TDocument
    {
    public:
        using TDocument::TDocument;
        std::string BackupName(const std::string &name) const override { return name + ".bak"; }
    };
    std::unique_ptr<TDocument, void (*)(TDocument *)> writer(new TExportWriter(this),
                                                             [](TDocument *d) { d->Free(); });
    writer->OnSaveToStream = [&bytes](TObject *, TStream *stream) {
        if (!bytes.empty()) stream->WriteBuffer(bytes.data(), static_cast<int>(bytes.size()));
    };
    writer->SaveFile(fileName);
}

void TfrmTintora::mitemImportClick(TObject *)
{
    ImportDialog->FileName.clear();
    if (ImportDialog->Execute()) ImportPaletteFile(ImportDialog->FileName);
}

void TfrmTintora::mitemExportClick(TObject *)
{
    const std::string title =
        Document->FileName().empty() ? "colours" : FileTitle(Document->FileName());
    ExportDialog->FileName = title;
    if (!ExportDialog->Execute()) return;
    std::string name = ExportDialog->FileName;
    // An extension the user typed wins over the chosen file type: a name ending in .css is written
    // as CSS even with the GIMP type selected.
    std::optional<TPaletteFormat> format = PaletteFormatOfFileName(name);
    if (!format) {
        // A name without a palette's extension gets the one of the chosen file type.
        const int index = std::clamp(ExportDialog->FilterIndex, 1, PaletteFormatCount);
        // The dialog counts file types from 1 and the enum from 0, so the second type gives format
        // 1. This holds only while kExportFilter keeps the enum's order.
        format = static_cast<TPaletteFormat>(index - 1);
        name += std::string(".") + PaletteFormatExtension(*format);
    }
    ExportPaletteFile(name, *format);
}

// --- the list file's encoding ----------------------------------------------------------------

void TfrmTintora::SetListEncoding(TColourListEncoding encoding)
{
    FListEncoding = encoding;
    UpdateCaption();
}

void TfrmTintora::CheckListLineEnds() const
{
    ColourList->ForEachRow(
        [](std::size_t i, const TColourListRow &row) { ColourListCheckLineEnds(row, i + 1); });
}

void TfrmTintora::PrepareListSave()
{
    // One walk over the rows, each taken from the grid as it comes: a line break stops the
    // save (naming its row), and a Shift_JIS list learns whether the code page holds it. A
    // list that passes both encodes whole in its encoding, so nothing more is checked here.
    const bool shiftJIS = FListEncoding == TColourListEncoding::cleShiftJIS;
    bool fits = true;
    const std::size_t count = static_cast<std::size_t>(ColourCount());
    ColourList->ForEachRow([&](std::size_t i, const TColourListRow &row) {
        ColourListCheckLineEnds(row, i + 1);
        if (shiftJIS && fits) fits = ColourListRowFitsShiftJIS(row);
        if ((i + 1) % SaveRowsPerStep == 0) saveStep(SaveCheckPart * (i + 1) / count);
    });
    if (!fits) {
        // Nothing of the file has been touched yet: the user chooses between a UTF-8 file and
        // no save at all, never a file without the characters.
        const int answer = Application->MessageBox(
            Tr("TfrmTintora", "一覧のコメントに Shift_JIS で保存できない文字があります。\n"
                              "UTF-8 のファイルとして保存しますか？"),
            Application->Title(), MB_YESNO | MB_ICONWARNING);
        if (answer != IDYES) Abort();
        // With the byte order mark, so that the file is never taken for Shift_JIS.
        SetListEncoding(TColourListEncoding::cleUtf8Bom);
    }
}

} // namespace tintora
