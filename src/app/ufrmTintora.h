// The main window: the colour list with its toolbar on the left, the colour editor with the
// magnifier on the right.
#pragma once

#include "app/ColourEditor.h"
#include "app/ColourListPane.h"
#include "colour/ColourTemplate.h"
#include "colour/ColourText.h"
#include "controls/CmbGrid.h"

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Eyedropper.h"
#include "Forms.h"
#include "KeyState.h"
#include "Timers.h"
#include "controls/EditTrackBarPlx.h"
#include "controls/PaintBoxPlx.h"
#include "document/ColourListFile.h"
#include "document/ListHistory.h"
#include "document/Palette.h"
#include "document/uDocument.h"
#include "graphics/uRecPicture.h"
#include <array>

#include "Menus.h"
#include "Screen.h"
#include <chrono>
#include <optional>

namespace tintora {

class TAppProperty;
class TfrmContrast;

class TDocument;
class THistoryMenu;
class TOpenDialog;
class TProgressBox;
class TRestorePos;
class TSaveDialog;
class TStream;

// The program's key in the settings store (under HKEY_CURRENT_USER).
inline constexpr const char *TintoraRegistryKey = "SOFTWARE\\VORNIX\\Tintora";

// The eyedropper cursor's number in the screen's cursor list.
inline constexpr TCursor crEyedropper = 20;

// Loads the eyedropper cursor and the program's pictures and registers them: what the main
// window's unit does before the program entry runs.
void InitializeMainWindowUnit();
HCURSOR EyedropperCursor();

class TfrmTintora : public TForm
{
public:
    explicit TfrmTintora(TComponent *AOwner);
    ~TfrmTintora() override;

    // The frame.
    TBevel *Bevel2 = nullptr;
    TPanel *Panel2 = nullptr;
    TPanel *Panel3 = nullptr;
    TPanel *Panel1 = nullptr;
    // The toolbar.
    TSpeedButton *btnOpen = nullptr;
    TSpeedButton *btnSave = nullptr;
    TSpeedButton *btnCopy = nullptr;
    TSpeedButton *btnAdd = nullptr;
    TSpeedButton *btnDel = nullptr;
    TSpeedButton *btnUp = nullptr;
    TSpeedButton *btnDown = nullptr;
    TSpeedButton *btnStayOnTop = nullptr;
    TSpeedButton *sbtnZoom = nullptr;
    TPaintBox *pboxSpoit = nullptr;
    // The menu.
    TMainMenu *MainMenu = nullptr;
    TMenuItem *File1 = nullptr, *mitemNew = nullptr, *mitemOpen = nullptr, *mitemSave = nullptr,
              *mitemSaveAs = nullptr, *N2 = nullptr, *mitemExit = nullptr;
    TMenuItem *mitemEdit = nullptr, *mitemUndo = nullptr, *mitemRedo = nullptr, *N3 = nullptr,
              *mitemCopy = nullptr, *N1 = nullptr, *mitemInsert = nullptr, *mitemDelete = nullptr,
              *mitem1Up = nullptr, *mitem1Down = nullptr;
    TMenuItem *Show1 = nullptr, *mitemStayOnTop = nullptr, *mitemZoom = nullptr;
    TMenuItem *Help1 = nullptr, *mitemAbout = nullptr;
    // Colours in and out (ufrmTintoraInterchange.cpp).
    TMenuItem *mitemImport = nullptr, *mitemExport = nullptr;
    // Reopen with encoding: the list file read again as Shift_JIS or as UTF-8.
    TMenuItem *mitemReopen = nullptr, *mitemReopenShiftJIS = nullptr, *mitemReopenUtf8 = nullptr;
    TMenuItem *mitemCopyAs = nullptr, *mitemPasteColor = nullptr, *mitemCopyForm = nullptr,
              *mitemCopyCurrent = nullptr;
    // The Contrast window and the typed colour (ufrmTintoraContrast.cpp).
    TMenuItem *mitemContrast = nullptr, *mitemTypeColour = nullptr, *mitemRowAsBackground = nullptr;
    // The Contrast window, made at its first use.
    TfrmContrast *ContrastWindow();
    // The list's current row as the Contrast window's background (a beep for an empty list).
    void mitemRowAsBackgroundClick(TObject *Sender);
    TRgb CurrentRgb() const;
    // The copy forms of the user's own (ufrmTintoraForms.cpp): their dialog, the settings.
    TMenuItem *mitemUserForms = nullptr;
    const TUserForms &UserForms() const { return FUserForms; }
    void SetUserForms(const TUserForms &forms);
    void mitemUserFormsClick(TObject *Sender);
    // The form of Copy by its name: one of the program's forms' short names or a user form's
    // (#RRGGBB's "hex" when the stored one is neither), and the colour in it.
    std::string CopyFormName() const;
    void SetCopyFormName(const std::string &name);
    std::string CopyFormText(TRgb colour) const;

    bool StayOnTop() const { return FStayOnTop; }

    // --- The colour editor (ColourEditor.h) ---
    TColourEditor *ColourEditor = nullptr;
    // The editor's controls that are reached through the window by their names; the others
    // through Field(tag) or the editor.
    TLabel *Label1 = nullptr;
    TPaintBox *pboxColor = nullptr;
    TEditTrackBarPlx *edtRed = nullptr, *edtGrn = nullptr, *edtHue = nullptr, *edtBri = nullptr,
                     *edtY = nullptr;
    TEditTrackBarPlx *Field(int tag) const { return ColourEditor->Field(tag); }
    TLabel *FieldLabel(int tag) const { return ColourEditor->FieldLabel(tag); }

    // --- The eyedropper and the magnifier (ufrmTintoraColour.cpp) ---
    TImage *ImageSpoit = nullptr;
    TPanel *pnlZoom = nullptr;
    TPaintBoxPlx *pboxZoom = nullptr;
    bool Dragging() const { return FDragging; }
    const TRecPicture &ZoomPicture() const { return FZoomPicture; }

    void pboxSpoitMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void pboxSpoitMouseMove(TObject *Sender, TShiftState Shift, int X, int Y);
    void pboxSpoitMouseUp(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void pboxSpoitPaint(TObject *Sender);
    void pboxZoomPaint(TObject *Sender);
    void pboxZoomMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void pboxZoomMouseMove(TObject *Sender, TShiftState Shift, int X, int Y);
    // While the eyedropper is held: the arrow keys move the pick by one device pixel (Shift:
    // ten), Escape ends the drag without a pick; no key reaches anything else.
    void pboxSpoitKeyDown(int Key, TShiftState Shift);
    // The device pixel the eyedropper picks now.
    TPoint PickPoint() const { return FPickPoint; }
    // The pick still waiting for its frame, and the panel's paint, now.
    void FlushPick();
    // ---------------------------------------------------------------------------------------

    // --- What the eyedropper picks and how the magnifier shows it (ufrmTintoraPick.cpp) ---
    // The averaging area's side (1, 3, 5, 9 device pixels) and the magnifier's zoom (2 to 32),
    // chosen in the magnifier's context menu, by the wheel over it or by keys while picking
    // (1, 3, 5, 9; + and -), and kept in the settings ("PickAverage", "MagnifierZoom").
    int PickAverage();
    void SetPickAverage(int side);
    int MagnifierZoom();
    void SetMagnifierZoom(int zoom);
    void StepMagnifierZoom(int steps);
    // Colour-managed values (the View menu, stored as "ColourManaged"): picks converted from
    // the display's colours to sRGB through the display's profile, when one is known; the
    // line beside the magnifier names the profile while it is in use.
    bool ColourManaged();
    void SetColourManaged(bool managed);
    TMenuItem *mitemManaged = nullptr;
    TLabel *lblProfile = nullptr;
    // The magnifier's context menu, at the pointer.
    void ZoomMenuPopup();
    // What the last pick read (its value at the screen's own precision, the profile used).
    const TPickSample &LastPick() const { return FLastPick; }
    // The current colour in the float form at the precision the eyedropper read it with,
    // while it is the colour the last pick gave; false otherwise.
    bool PreciseFloatText(std::string &text) const;
    // ---------------------------------------------------------------------------------------

    // The list file named on the command line: opened at the first showing in place of the
    // last file.
    void SetStartFile(const std::string &FileName) { FStartFile = FileName; }

    // Handlers.
    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void FormCloseQuery(TObject *Sender, bool &CanClose);
    void FormClose(TObject *Sender, TCloseAction &Action);
    void FormDestroy(TObject *Sender);
    void FormResize(TObject *Sender);
    void mitemExitClick(TObject *Sender);
    void mitemStayOnTopClick(TObject *Sender);
    void mitemZoomClick(TObject *Sender);

    // --- Documents, settings and the application (ufrmTintoraCommands.cpp) ---
    TSaveDialog *SaveDialog = nullptr;
    TOpenDialog *OpenPreviewDialogX = nullptr;
    TDocument *Document = nullptr;
    TAppProperty *AppProperty = nullptr;
    THistoryMenu *HistoryMenu = nullptr;
    TRestorePos *RestorePos = nullptr;

    // The caption: the document's file title or "(無題)", "(変更)" while modified, " - " and
    // the application's title; set only when it differs.
    void UpdateCaption();
    // The file-name part of a path without its extension; "" for "".
    static std::string FileTitle(const std::string &path);

    void DocumentClear(TObject *Sender);
    void DocumentChange(TObject *Sender);
    void DocumentModifiedChange(TObject *Sender);
    void DocumentFilenameChanged(TObject *Sender);
    void mitemNewClick(TObject *Sender);
    void mitemOpenClick(TObject *Sender);
    void mitemSaveClick(TObject *Sender);
    void mitemSaveAsClick(TObject *Sender);
    void mitemAboutClick(TObject *Sender);
    void HistoryMenuHistorySelected(const std::string &FileName);

    // --- Colours in and out: palettes, copy as, paste, drops (ufrmTintoraInterchange.cpp) ---
    TOpenDialog *ImportDialog = nullptr;
    TSaveDialog *ExportDialog = nullptr;

    // Appends the colours as rows, each with its name as the comment, in one change of the
    // document and one undoable step named StepName (an import's by default): what an import
    // or a drop onto the list adds. Nothing happens for none.
    void AddRows(const TPalette &rows, const std::string &StepName = std::string());
    // The rows of the list as a palette (the comments as names).
    TPalette ListPalette() const;
    // Reads a palette file and adds its colours; EPaletteError (naming the file) or the
    // file's error leaves the list as it was.
    void ImportPaletteFile(const std::string &fileName);
    // Writes the list as a palette, through a temporary file and a rename.
    void ExportPaletteFile(const std::string &fileName, TPaletteFormat format);
    void mitemImportClick(TObject *Sender);
    void mitemExportClick(TObject *Sender);
    // The current row's colour on the clipboard in the form (components clamped into
    // 0..255, as the editor clamps them).
    void CopyColourAs(TColourTextFormat format);
    // The form of Copy (Ctrl+C, the toolbar's button) and of Copy Current Colour, chosen by
    // the user and kept in the settings ("CopyForm", the form's short name; #RRGGBB when
    // none is stored).
    TColourTextFormat CopyForm() const;
    void SetCopyForm(TColourTextFormat format);
    // The list row's colour, each component clamped into 0..255.
    TRgb RowRgb(int ARow) const;
    // The editor's current colour on the clipboard in the form of Copy.
    void mitemCopyCurrentClick(TObject *Sender);
    // Makes the colour the clipboard's text holds (or the first one written in it) the
    // current one; a message says why when it holds none.
    void mitemPasteColorClick(TObject *Sender);
    // The current colour: the editor's red, green and blue.
    void SetCurrentColour(TRgb colour);
    // The encoding the list is saved in (the one it was read in; Shift_JIS for a new list).
    TColourListEncoding ListEncoding() const { return FListEncoding; }
    void SetListEncoding(TColourListEncoding encoding);
    // Before a save: the encoding from the save dialog's type, the question when a Shift_JIS
    // list holds what Shift_JIS cannot (Yes saves UTF-8, anything else aborts silently).
    void PrepareListSave();
    // A save of the list under fileName: the check of PrepareListSave, then save (the
    // document's own, which writes the file through DocumentSaveToStream), under one progress
    // box that shows when they take longer than a moment. Its cancel throws the silent abort
    // from the check or the writing, which leaves the file, its backup and the encoding as
    // they were.
    void SaveListFile(const std::string &fileName, const std::function<void()> &save);
    // Before the save dialog asks for a name: a line break in a cell, which no file holds,
    // raises EColourListSaveError naming its row.
    void CheckListLineEnds() const;
    // ---------------------------------------------------------------------------------------

    // ---- The colour list (ColourListPane.h; the window's side in ufrmTintoraList.cpp) ------
    TColourListPane *ColourList = nullptr;
    TComboGrid *Grid1 = nullptr; // the list's grid

    int ColourCount() const { return ColourList->Count(); }
    TColor RowColour(int ARow) const { return ColourList->RowColour(ARow); }
    const TListHistory &History() const { return ColourList->History(); }
    TListView ListView() const { return ColourList->View(); }
    void AddRows(const TColourList &rows, const std::string &name)
    {
        ColourList->AddRows(rows, name);
    }

    void btnAddClick(TObject *Sender);
    void btnDelClick(TObject *Sender);
    void btnUpClick(TObject *Sender);
    void btnDownClick(TObject *Sender);
    void mitemCopyClick(TObject *Sender);
    void mitemUndoClick(TObject *Sender);
    void mitemRedoClick(TObject *Sender);
    void Grid1Click(TObject *Sender);
    void DocumentLoadFromStream(TObject *Sender, TStream *Stream);
    void confirmListShape(TStream &stream);
    void DocumentSaveToStream(TObject *Sender, TStream *Stream);

    // Enables Move up, Move down and Delete (buttons and menu items) as the list allows.
    void UpdateCommands();
    // The Edit menu's Undo and Redo items: enabled, and named after their step.
    void UpdateUndoItems();
    // ---- end of the colour list ------------------------------------------------------------

private:
    void buildFrame();
    void buildToolbar();
    void buildMenu();
    void buildCommands();
    void setMinimumSize();
    void OpenLastFile();
    void OpenStartFile();
    bool OpenFileAtStart(const std::string &FileName);
    void RestoreZoomWindow();
    void StoreZoomWindow();
    void StoreLastFile();
    // A setting written while the window closes: a store that cannot be written is reported
    // and the close goes on.
    void StoreSettingOnClose(const char *name, const std::string &value);
    bool FShownOnce = false;
    std::string FStartFile;
    TSpeedButton *toolButton(const char *name, int x, const std::string &hint, const char *glyph);
    TMenuItem *menuItem(TMenuItem *parent, const char *name, const std::string &caption,
                        TShortCut shortcut = 0);
    bool FStayOnTop = false;
    void buildInterchange();
    void buildContrast();
    // The pick by clicks (ufrmTintoraClickPick.cpp): a click on the eyedropper's box or the
    // menu's key starts it; the colour follows the pointer until a left click picks or Escape
    // or a right click gives back the colour from before.
    void buildClickPick();
    void mitemClickPickClick(TObject *Sender);
    bool StartClickPick();
    TMenuItem *mitemClickPick = nullptr;
    void contrastColourChanged();
    TfrmContrast *FContrast = nullptr;
    void buildUserForms();
    void rebuildUserFormItems();
    bool copyFormItemChosen(const TMenuItem *item) const;
    TUserForms FUserForms;
    void checkCopyForm();
    void startSwatchDrag(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    TColourListEncoding FListEncoding = TColourListEncoding::cleShiftJIS;
    // The progress box of the save under way (SaveListFile), none outside one.
    TProgressBox *FSaveProgress = nullptr;
    // The save's bar at at of SaveBarSteps; the silent abort once the user has cancelled.
    // The check takes the bar's first SaveCheckPart, the writing the rest; both look at the
    // box every SaveRowsPerStep rows.
    static constexpr std::uint64_t SaveBarSteps = 1000, SaveCheckPart = 250;
    static constexpr std::size_t SaveRowsPerStep = 4096;
    void saveStep(std::uint64_t at);
    // The encoding the next load reads the file in, instead of the one its bytes suggest.
    std::optional<TColourListEncoding> FChosenEncoding;
    void ReopenWithEncoding(TColourListEncoding encoding);
    void UpdateReopenItems();

    // The colour list.
    void buildList();
    // The colour editor, the eyedropper and the magnifier.
    void buildColourPanel();
    void CreateZoomPicture();
    bool FDragging = false;
    bool FSpoitLeftBox = false; // the eyedropper's drag went out of its box
    TRecPicture FZoomPicture;
    // The eyedropper's drag: where it picks, what Escape gives back, and the keys it holds.
    void PickAt(TPoint P);
    void EndPick();
    // A move is picked and shown at once, but no more often than once a frame: moves come
    // faster than a screen shows them, and a capture and twelve fields for each would cost
    // several times what receiving the move costs. A move that comes within a frame of the
    // last one shown waits for that frame's end, where only the newest position is picked, so
    // the last position is on the screen within one frame of the last move. The release
    // picks what still waits; Escape drops it.
    void QueuePick(TPoint P);
    void ShowPick();
    bool FPickPending = false;
    TTimer *FFrameTimer = nullptr;
    std::chrono::steady_clock::time_point FLastFrame;
    TPoint FPickPoint;
    struct TBeforePick
    {
        TColourEditor::TColourValues values;
        std::vector<std::uint8_t> zoom;
    } FBeforePick;
    std::unique_ptr<TKeyGrab> FKeyGrab;
    // The end of the eyedropper's drag (the release).
    void SpoitDragEnd();
    // The eyedropper's session, made at the first press, and what the window does with its
    // picks; why no screenshot came (ufrmTintoraFrozen.cpp).
    TEyedropper &Eyedropper();
    std::unique_ptr<TEyedropper> FEyedropper;
    void EyedropperPick(TPoint P, TPickCause Cause);
    // The pick's options (ufrmTintoraPick.cpp).
    void buildPickOptions();
    void checkPickOptions();
    bool PickOptionKey(int Key);
    int ZoomColumns() const;
    int ZoomRows() const;
    TPickSample CaptureZoom(TPoint P);
    bool ZoomCellAt(int X, int Y, int &col, int &row) const;
    void ShowProfileInUse(const std::string &name);
    TPopupMenu *FZoomMenu = nullptr;
    std::vector<TMenuItem *> FAverageItems, FZoomItems;
    std::vector<COLORREF> FZoomBlock;
    bool FPickedOnce = false;
    TPickSample FLastPick;
    void FrozenPickFailed(TFreezeError Error, const std::string &Detail);
};

} // namespace tintora
