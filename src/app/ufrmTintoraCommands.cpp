// The main window's document commands, its caption, its settings in the store and its
// start-up and close sequences.
#include "app/uAppProperty.h"
#include "app/ufrmAbout.h"
#include "app/ufrmTintora.h"

#include "Application.h"
#include "Dialogs.h"
#include "MessageBox.h"
#include "Registry.h"
#include "SysUtils.h"
#include "Translate.h"
#include "document/HistMenu.h"
#include "document/RestorePos.h"
#include "document/uDocument.h"

namespace tintora {

namespace {
// The colour list's document: every save, also the one the save question on closing starts
// inside the document component, goes through the main window's, which first checks that the
// file can hold the list, so that a list it cannot hold stops before the backup is made or the
// file created, and shows the save's progress.
class TColourListDocument : public TDocument
{
public:
    using TSave = std::function<void(const std::string &fileName, const std::function<void()> &)>;
    TColourListDocument(TComponent *AOwner, TSave save) : TDocument(AOwner), FSave(std::move(save))
    {}
    void SaveFile(const std::string &fileName) override
    {
        FSave(fileName, [&] { TDocument::SaveFile(fileName); });
    }

private:
    TSave FSave;
};

// The list's save dialog: its file types choose the list's encoding. It opens on the type of
// the list's encoding; "all files" keeps the encoding as it is.
class TListSaveDialog : public TSaveDialog
{
public:
    TListSaveDialog(TComponent *AOwner, TfrmTintora *form) : TSaveDialog(AOwner), FForm(form) {}
    bool Execute() override
    {
        // A list no file can hold stops before the name is asked for.
        FForm->CheckListLineEnds();
        const TColourListEncoding was = FForm->ListEncoding();
        FilterIndex = was == TColourListEncoding::cleShiftJIS ? 1 : 2;
        if (!TSaveDialog::Execute()) return false;
        if (FilterIndex == 1)
            FForm->SetListEncoding(TColourListEncoding::cleShiftJIS);
        else if (FilterIndex == 2 && was == TColourListEncoding::cleShiftJIS)
            // With the byte order mark: a UTF-8 list of the program's own is never in doubt.
            FForm->SetListEncoding(TColourListEncoding::cleUtf8Bom);
        return true;
    }

private:
    TfrmTintora *FForm;
};
} // namespace

void TfrmTintora::buildCommands()
{
    SaveDialog = new TListSaveDialog(this, this);
    SaveDialog->SetName("SaveDialog");
    SaveDialog->DefaultExt = "txt";
    SaveDialog->Filter = Tr("TfrmTintora", "テキストファイル(*.txt)|*.txt|テキストファイル "
                                           "UTF-8(*.txt)|*.txt|全てのファイル(*.*)|*.*");
    SaveDialog->Options =
        ofOverwritePrompt | ofCreatePrompt | ofHideReadOnly | ofNoReadOnlyReturn | ofEnableSizing;

    OpenPreviewDialogX = new TOpenDialog(this);
    OpenPreviewDialogX->SetName("OpenPreviewDialogX");
    OpenPreviewDialogX->Filter = Tr("TfrmTintora", "全てのファイル(*.*)|*.*");

    Document = new TColourListDocument(
        this, [this](const std::string &name, const std::function<void()> &save) {
            SaveListFile(name, save);
        });
    Document->SetName("Document");
    Document->SaveDialog = SaveDialog;
    Document->OpenDialog = OpenPreviewDialogX;
    Document->RegistryName = "DataDir";
    Document->bMajorVersion = 0;
    Document->bMinorVersion = 0;
    Document->OnClear = [this](TObject *s) { DocumentClear(s); };
    Document->OnChange = [this](TObject *s) { DocumentChange(s); };
    Document->OnModifiedChange = [this](TObject *s) { DocumentModifiedChange(s); };
    Document->OnFilenameChanged = [this](TObject *s) { DocumentFilenameChanged(s); };
    Document->OnLoadFromStream = [this](TObject *s, TStream *st) { DocumentLoadFromStream(s, st); };
    Document->OnSaveToStream = [this](TObject *s, TStream *st) { DocumentSaveToStream(s, st); };

    AppProperty = new TAppProperty(this);
    AppProperty->SetName("AppProperty");
    AppProperty->HintColor = clInfoBk;
    AppProperty->Title = "Tintora";
    AppProperty->HintPause = 500;
    AppProperty->HintShortPause = 0;
    AppProperty->HintHidePause = 2500;
    AppProperty->ShowHint = true;
    AppProperty->ShowMainForm = true;
    AppProperty->TwoDigitYearCenturyWindow = 0;
    AppProperty->UpdateFormatSettings = true;
    AppProperty->UpdateMetricSettings = true;

    HistoryMenu = new THistoryMenu(this);
    HistoryMenu->SetName("HistoryMenu");
    HistoryMenu->SetTargetMenuItem(N2);
    HistoryMenu->OnHistorySelected = [this](const std::string &f) {
        HistoryMenuHistorySelected(f);
    };

    RestorePos = new TRestorePos(this);
    RestorePos->SetName("RestorePos");
    RestorePos->SetRegistryName("PosMain");

    mitemNew->OnClick = [this](TObject *s) { mitemNewClick(s); };
    mitemOpen->OnClick = [this](TObject *s) { mitemOpenClick(s); };
    btnOpen->OnClick = [this](TObject *s) { mitemOpenClick(s); };
    mitemSave->OnClick = [this](TObject *s) { mitemSaveClick(s); };
    btnSave->OnClick = [this](TObject *s) { mitemSaveClick(s); };
    mitemSaveAs->OnClick = [this](TObject *s) { mitemSaveAsClick(s); };
    mitemAbout->OnClick = [this](TObject *s) { mitemAboutClick(s); };

    // As text editors offer it: a file whose bytes read in both encodings may have been taken
    // for the wrong one.
    mitemReopen = new TMenuItem(this);
    mitemReopen->SetName("mitemReopen");
    mitemReopen->SetCaption(Tr("TfrmTintora", "エンコーディングを指定して開き直す(&R)"));
    File1->Insert(File1->IndexOf(mitemOpen) + 1, mitemReopen);
    mitemReopenShiftJIS = new TMenuItem(this);
    mitemReopenShiftJIS->SetName("mitemReopenShiftJIS");
    mitemReopenShiftJIS->SetCaption("&Shift_JIS");
    mitemReopen->Add(mitemReopenShiftJIS);
    mitemReopenUtf8 = new TMenuItem(this);
    mitemReopenUtf8->SetName("mitemReopenUtf8");
    mitemReopenUtf8->SetCaption("&UTF-8");
    mitemReopen->Add(mitemReopenUtf8);
    mitemReopenShiftJIS->OnClick = [this](TObject *) {
        ReopenWithEncoding(TColourListEncoding::cleShiftJIS);
    };
    mitemReopenUtf8->OnClick = [this](TObject *) {
        ReopenWithEncoding(TColourListEncoding::cleUtf8);
    };
}

// --- start-up and close ----------------------------------------------------------------------

void TfrmTintora::FormCreate(TObject *)
{
    Document->RegistryKey = TintoraRegistryKey;
    RestorePos->SetRegistryKey(TintoraRegistryKey); // puts the window where it was
    // Nothing stored: the design-time place, but on the screen whatever its scale.
    if (RestorePos->RestorePending()) PlaceOnWorkArea(this);
    HistoryMenu->SetKeyName(TintoraRegistryKey);
    try {
        HistoryMenu->SetActive(true); // reads and lists the recent files
    } catch (const ERegistryException &) {
        // A recent-files value of the wrong type: say so, and start without the list rather
        // than without the window.
        Application->HandleException(this, std::current_exception());
    }
    CreateZoomPicture(); // the magnifier's record, filled with the button face
    Document->New();     // empties the list, updates the commands, caption (無題) - Tintora
}

void TfrmTintora::FormShow(TObject *)
{
    // Only the first showing runs the sequence: reopening the last file again would throw
    // away what the user has done since.
    if (FShownOnce) return;
    FShownOnce = true;
    ColourEditor->RgbChanged(); // the fields and the swatch show the current colour
    if (FStartFile.empty())
        OpenLastFile();
    else
        OpenStartFile();
    RestoreZoomWindow();
    pboxZoom->SetCursor(crEyedropper); // the eyedropper over the magnifier
}

void TfrmTintora::FormCloseQuery(TObject *, bool &CanClose)
{
    CanClose = Document->CloseQuery();
    if (CanClose) StoreZoomWindow();
}

void TfrmTintora::FormClose(TObject *, TCloseAction &)
{
    StoreLastFile();
}

void TfrmTintora::FormDestroy(TObject *)
{
    try {
        RestorePos->SavePlacement(false);
    } catch (...) {
        // The window is going whatever the store says; what follows must still be freed.
        Application->HandleException(this, std::current_exception());
    }
    RecPictureFree(FZoomPicture); // the magnifier's record
}

void TfrmTintora::OpenLastFile()
{
    std::string last = GetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, "LastFile");
    // On failure "LastFile" keeps the path, so the next start tells again until a titled
    // document is open at the close.
    if (!last.empty()) OpenFileAtStart(last);
}

void TfrmTintora::OpenStartFile()
{
    // A file named on the command line is opened as the Open command opens one.
    if (OpenFileAtStart(FStartFile)) HistoryMenu->Add(FStartFile);
}

bool TfrmTintora::OpenFileAtStart(const std::string &FileName)
{
    try {
        Document->OpenFile(FileName);
        UpdateCommands();
        return true;
    } catch (const EAbort &) {
    } catch (...) {
        // The start goes on with an empty, untitled document.
        Application->MessageBox(ExceptionMessage(std::current_exception()), Application->Title(),
                                MB_OK | MB_ICONERROR);
    }
    return false;
}

void TfrmTintora::RestoreZoomWindow()
{
    // Only "0" hides the magnifier; anything else, nothing included, leaves it shown.
    if (GetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, "ZoomWindow") == "0")
        mitemZoomClick(this);
}

void TfrmTintora::StoreZoomWindow()
{
    StoreSettingOnClose("ZoomWindow", pnlZoom->Visible() ? "1" : "0");
}

void TfrmTintora::StoreLastFile()
{
    // An untitled document leaves the previous last file in place.
    if (!Document->FileName().empty()) StoreSettingOnClose("LastFile", Document->FileName());
}

void TfrmTintora::StoreSettingOnClose(const char *name, const std::string &value)
{
    // The user has already answered for the document; a store that cannot be written must not
    // keep the window from closing: the error is shown and the close goes on.
    try {
        SetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, name, value);
    } catch (...) {
        Application->HandleException(this, std::current_exception());
    }
}

// --- caption ---------------------------------------------------------------------------------

std::string TfrmTintora::FileTitle(const std::string &path)
{
    std::string name = path.substr(path.rfind('/') + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    return name;
}

void TfrmTintora::UpdateCaption()
{
    std::string text = Document->FileName().empty() ? Tr("TfrmTintora", "(無題)")
                                                    : FileTitle(Document->FileName());
    if (Document->Modified()) text += Tr("TfrmTintora", "(変更)");
    // Shift_JIS is the list's own format; another encoding is named.
    if (FListEncoding == TColourListEncoding::cleUtf8) text += " [UTF-8]";
    if (FListEncoding == TColourListEncoding::cleUtf8Bom) text += " [UTF-8 BOM]";
    text += " - " + Application->Title();
    if (text != Caption()) SetCaption(text);
    UpdateReopenItems();
}

void TfrmTintora::UpdateReopenItems()
{
    if (!mitemReopen) return;
    // Only a list that has a file can be read again; the mark shows the encoding in use.
    mitemReopen->SetEnabled(!Document->FileName().empty());
    mitemReopenShiftJIS->SetChecked(FListEncoding == TColourListEncoding::cleShiftJIS);
    mitemReopenUtf8->SetChecked(FListEncoding != TColourListEncoding::cleShiftJIS);
}

void TfrmTintora::ReopenWithEncoding(TColourListEncoding encoding)
{
    const std::string name = Document->FileName();
    // Changes not saved are the user's to keep or drop first, as before any other open.
    if (name.empty() || !Document->CloseQuery()) return;
    struct TChosen
    {
        std::optional<TColourListEncoding> &chosen;
        ~TChosen() { chosen.reset(); }
    } chosen{FChosenEncoding};
    FChosenEncoding = encoding;
    Document->OpenFile(name);
    UpdateCommands();
    UpdateCaption();
}

// --- the document's events -------------------------------------------------------------------

void TfrmTintora::DocumentClear(TObject *)
{
    ColourList->Clear();
    FListEncoding = TColourListEncoding::cleShiftJIS; // a new list is Shift_JIS
    UpdateCommands();
    UpdateCaption();
}

void TfrmTintora::DocumentChange(TObject *)
{
    UpdateCommands();
}

void TfrmTintora::DocumentModifiedChange(TObject *)
{
    // Saved (or opened): the list as it stands is the one on disk, for undo to come back to.
    if (!Document->Modified()) ColourList->MarkSaved();
    UpdateCaption();
}

void TfrmTintora::DocumentFilenameChanged(TObject *)
{
    UpdateCaption();
}

// --- commands --------------------------------------------------------------------------------

void TfrmTintora::mitemNewClick(TObject *)
{
    if (Document->CloseQuery()) {
        Document->New();
        UpdateCaption();
    }
}

void TfrmTintora::mitemOpenClick(TObject *)
{
    if (Document->Open()) {
        UpdateCommands();
        HistoryMenu->Add(Document->FileName());
    }
}

void TfrmTintora::mitemSaveClick(TObject *)
{
    // A list the file cannot hold stops before the document keeps a backup and creates the
    // file (PrepareListSave), and before the save dialog asks for a name (CheckListLineEnds),
    // so the file on disk stays as it was.
    // A list saved under a name it did not have (through the dialog) is a recent file, as
    // after Save As.
    const std::string before = Document->FileName();
    if (Document->Save() && Document->FileName() != before) HistoryMenu->Add(Document->FileName());
}

void TfrmTintora::mitemSaveAsClick(TObject *)
{
    if (Document->SaveAs()) HistoryMenu->Add(Document->FileName());
}

void TfrmTintora::HistoryMenuHistorySelected(const std::string &FileName)
{
    if (Document->CloseQuery()) {
        Document->OpenFile(FileName);
        UpdateCommands();
        HistoryMenu->Add(FileName);
    }
}

void TfrmTintora::mitemAboutClick(TObject *)
{
    // Owned by the main window for one showing, and gone again also when showing fails.
    std::unique_ptr<TfrmAbout, void (*)(TfrmAbout *)> frmAbout(new TfrmAbout(this),
                                                               [](TfrmAbout *f) { f->Free(); });
    frmAbout->ShowModal();
}

} // namespace tintora
