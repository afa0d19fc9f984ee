// The main window: the colour list with its toolbar on the left, the colour editor panel with
// the magnifier on the right, and the colour state behind the twelve fields.
#pragma once

#include "colour/ColourState.h"
#include "controls/CmbGrid.h"
#include "controls/EditTrackBarPlx.h"
#include "controls/PaintBoxPlx.h"
#include "document/ColourListFile.h"
#include "document/uDocument.h"
#include "graphics/uRecPicture.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/Screen.h"

namespace tintora {

class TAppProperty;
class TDocument;
class THistoryMenu;
class TOpenDialog;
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

// Removes count rows from first on: the rows below move up cell by cell and the row count
// shrinks. Nothing happens for count <= 0 or a fixed first row; count is cut at the last row.
void DeleteGridRows(TStringGrid *grid, int first, int count);

class TfrmTintora : public TForm, public TColourState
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
    TMenuItem *mitemEdit = nullptr, *mitemCopy = nullptr, *N1 = nullptr, *mitemInsert = nullptr,
              *mitemDelete = nullptr, *mitem1Up = nullptr, *mitem1Down = nullptr;
    TMenuItem *Show1 = nullptr, *mitemStayOnTop = nullptr, *mitemZoom = nullptr;
    TMenuItem *Help1 = nullptr, *mitemAbout = nullptr;

    bool StayOnTop() const { return FStayOnTop; }

    // --- The colour editor panel, the eyedropper and the magnifier (ufrmTintoraColour.cpp) ---
    TLabel *Label1 = nullptr; // "色：", beside the swatch
    TPaintBox *pboxColor = nullptr;
    // The twelve fields, by Tag: RGB 0..2, HSV 3..5, HSL 6..8, YCbCr 9..11.
    TEditTrackBarPlx *edtRed = nullptr, *edtGrn = nullptr, *edtBlu = nullptr;
    TEditTrackBarPlx *edtHue = nullptr, *edtSat = nullptr, *edtBri = nullptr;
    TEditTrackBarPlx *edtHSLHue = nullptr, *edtHSLSat = nullptr, *edtHSLBri = nullptr;
    TEditTrackBarPlx *edtY = nullptr, *edtCb = nullptr, *edtCr = nullptr;
    TEditTrackBarPlx *Field(int tag) const { return FFields[tag]; }
    TLabel *FieldLabel(int tag) const { return FFieldLabels[tag]; }
    TImage *ImageSpoit = nullptr;
    TPanel *pnlZoom = nullptr;
    TPaintBoxPlx *pboxZoom = nullptr;
    bool Dragging() const { return FDragging; }
    const TRecPicture &ZoomPicture() const { return FZoomPicture; }

    void SetEditValue(TEditTrackBarPlx *edit, int v);
    void edtRedKeyPress(TObject *Sender, char32_t &Key);
    void edtEnter(TObject *Sender);
    void pboxColorPaint(TObject *Sender);
    void pboxSpoitMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void pboxSpoitMouseMove(TObject *Sender, TShiftState Shift, int X, int Y);
    void pboxSpoitMouseUp(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void pboxSpoitPaint(TObject *Sender);
    void pboxZoomPaint(TObject *Sender);
    void pboxZoomMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void pboxZoomMouseMove(TObject *Sender, TShiftState Shift, int X, int Y);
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
    void edtFactorChange(TObject *Sender);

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


    // ---- The colour list (ufrmTintoraList.cpp) ---------------------------------------------
    TComboGrid *Grid1 = nullptr;

    // The number of colours in the list (rows 1..FCount of the grid).
    int ColourCount() const { return FCount; }
    // The colour of a row as its cells 3, 4 and 5 give it (0x00BBGGRR, 32-bit wrap-around).
    TColor RowColour(int ARow) const;
    // Rows 1..FCount as the colour list file holds them.
    TColourList ListRows() const;

    void btnAddClick(TObject *Sender);
    void btnDelClick(TObject *Sender);
    void btnUpClick(TObject *Sender);
    void btnDownClick(TObject *Sender);
    void mitemCopyClick(TObject *Sender);
    void Grid1Click(TObject *Sender);
    void Grid1DrawCell(TObject *Sender, int ACol, int ARow, const TRect &Rect,
                       TGridDrawState State);
    void Grid1MouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Grid1RowMoved(TObject *Sender, int FromIndex, int ToIndex);
    void Grid1SelectCell(TObject *Sender, int ACol, int ARow, bool &CanSelect);
    void Grid1EditEnd(TObject *Sender);
    void DocumentLoadFromStream(TObject *Sender, TStream *Stream);
    void DocumentSaveToStream(TObject *Sender, TStream *Stream);

    // Enables Move up, Move down and Delete (buttons and menu items) as the list allows.
    void UpdateCommands();
    // Empties the list: no colours, one blank placeholder row.
    void ClearList();
    // ---- end of the colour list ------------------------------------------------------------

protected:
    void ShowColorFields() override;
    void PaintSwatch() override;

private:
    void buildFrame();
    void buildToolbar();
    void buildMenu();
    void buildCommands();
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
    TSpeedButton *toolButton(const char *name, int x, const char *hint, const char *glyph);
    TMenuItem *menuItem(TMenuItem *parent, const char *name, const char *caption,
                        TShortCut shortcut = 0);
    bool FStayOnTop = false;

    // The colour list.
    void buildList();
    void swapRows(int a, int b);
    void Grid1GetEditText(TObject *Sender, int ACol, int ARow, std::string &Value);
    void Grid1SetEditText(TObject *Sender, int ACol, int ARow, const std::string &Value);
    int FCount = 0;
    std::string FEditBase; // the edited cell's text before the latest keystroke or paste
    // The colour editor panel, the eyedropper and the magnifier.
    void buildColourPanel();
    TEditTrackBarPlx *colourField(const char *name, int tag, int x, int y, const char *label,
                                  int labelX);
    void CreateZoomPicture();
    TEditTrackBarPlx *FFields[FieldCount] = {};
    TLabel *FFieldLabels[FieldCount] = {};
    bool FDragging = false;
    TRecPicture FZoomPicture;
};

} // namespace tintora
