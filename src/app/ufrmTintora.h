// The main window: the colour list with its toolbar on the left, the colour editor panel with
// the magnifier on the right, and the colour state behind the twelve fields.
#pragma once

#include "colour/ColourState.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/Screen.h"

namespace tintora {

// The eyedropper cursor's number in the screen's cursor list.
inline constexpr TCursor crEyedropper = 20;

// Loads the eyedropper cursor and the program's pictures and registers them: what the main
// window's unit does before the program entry runs.
void InitializeMainWindowUnit();
HCURSOR EyedropperCursor();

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

protected:
    void ShowColorFields() override;
    void PaintSwatch() override;

private:
    void buildFrame();
    void buildToolbar();
    void buildMenu();
    TSpeedButton *toolButton(const char *name, int x, const char *hint, const char *glyph);
    TMenuItem *menuItem(TMenuItem *parent, const char *name, const char *caption,
                        TShortCut shortcut = 0);
    bool FStayOnTop = false;
};

} // namespace tintora
