// Forms: top-level windows built in code, with the loading protocol of stored forms.
#pragma once

#include "Controls.h"

#include <functional>

namespace tintora {

class TMainMenu;

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = unsigned;
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

class TForm : public TWinControl
{
public:
    explicit TForm(TComponent *AOwner);
    ~TForm() override;

    // Left, Top, Width and Height are the outer geometry as the window system reports it; the
    // menu bar lies inside it, above the client area.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    TRect ClientRect() const override;
    void SetVisible(bool v) override;

    // The smallest client area (below the menu bar) the window can be sized to, by the user
    // or by the program: a smaller size given to SetBounds is enlarged to it.
    void SetMinClientSize(int AWidth, int AHeight);

    TMainMenu *Menu() const { return FMenu; }
    void SetMenu(TMainMenu *menu);
    void SetBorderStyle(TBorderStyle s);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderIcons(TBorderIcons i);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetFormStyle(TFormStyle s);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState s);
    bool KeyPreview = false;
    TWinControl *ActiveControl() const;
    void SetActiveControl(TWinControl *c);

    // Closing: OnCloseQuery may refuse, OnClose chooses the action (the main form's close
    // ends the message loop).
    void Close();
    int ShowModal(); // a nested loop until ModalResult is set; returns it
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int r);
    bool Active() const;
    // Brings the window to the front and gives it the keyboard.
    void BringToFrontAndActivate();

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    // Runs a form's construction the way a stored form is read: csLoading on the form and on
    // every component created meanwhile, then Loaded for all of them, then OnCreate.
    void BuildForm(const std::function<void()> &build);

    struct FormImpl;

protected:
    virtual void DoCreate();
    virtual void DoShow();
    virtual void DoHide();
    virtual bool CloseQuery();
    virtual void DoClose(TCloseAction &Action);
    virtual void DoDestroy();
    virtual void Activate();
    virtual void Deactivate();
    // Win32's cancel-mode notification (a capture or popup must end now).
    virtual void WMCancelMode() {}
    void BeforeDestruction() override;

private:
    friend struct FormImpl;
    friend class TFormBridge;
    FormImpl *fimpl() const;
    TMainMenu *FMenu = nullptr;
    TBorderStyle FBorderStyle = TBorderStyle::bsSizeable;
    TBorderIcons FBorderIcons = biSystemMenu | biMinimize | biMaximize;
    int FModalResult = 0;
    bool FDestroyHandled = false;
};

// Makes a window topmost or not, without moving, sizing or activating it.
void SetWindowTopmost(TForm *form, bool topmost);
bool IsWindowTopmost(TForm *form);

} // namespace tintora
