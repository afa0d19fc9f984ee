// The application object: initialisation, the main form, the message loop, the title, the
// hint settings and the error box.
#pragma once

#include "Component.h"
#include "Controls.h"

#include <exception>
#include <functional>
#include <string>

namespace tintora {

class TForm;

class TApplication : public TComponent
{
public:
    TApplication();
    ~TApplication() override;

    // Creates the toolkit's application; a test that already made one keeps it.
    void Initialize(int &argc, char **argv);
    // Creates a form owned by the application; the first one becomes the main form.
    template <class T> void CreateForm(T *&ref)
    {
        ref = new T(this);
        if (!FMainForm) FMainForm = ref;
    }
    TForm *MainForm() const { return FMainForm; }
    void SetMainForm(TForm *f) { FMainForm = f; }
    // Shows the main form and runs the message loop until it closes.
    void Run();
    // The message loop without a main form (a pick from the command line), until Terminate;
    // the application may run again afterwards.
    void RunLoop();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    void ProcessMessages();

    // The program's icon: shown by the About box and given to the program's windows (its
    // transparent colour left out).
    const TBitmap &Icon() const { return FIcon; }
    void SetIcon(const TBitmap &icon);

    const std::string &Title() const { return FTitle; }
    void SetTitle(const std::string &t);

    // The name of the desktop entry (without ".desktop") the program's windows belong to: the
    // desktop shows its icon and name for them, a Wayland compositor gets it as the app id.
    void SetDesktopFileName(const std::string &id);

    // Hints: times in milliseconds.
    int HintPause() const { return FHintPause; }
    void SetHintPause(int v) { FHintPause = v; }
    int HintShortPause() const { return FHintShortPause; }
    void SetHintShortPause(int v) { FHintShortPause = v; }
    int HintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(int v) { FHintHidePause = v; }
    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor c);
    bool ShowHint() const { return FShowHint; }
    // Switching hints off takes a hint that is up away.
    void SetShowHint(bool v);

    // Whether Run shows the main form before the message loop starts.
    bool ShowMainForm = true;
    std::string HelpFile;
    // Qt follows the locale's formats and the system metrics by itself; the flags are kept for
    // the forms that set them and change nothing here.
    bool UpdateFormatSettings = true;
    bool UpdateMetricSettings = true;

    // The application's events. OnActivate and OnDeactivate fire when the program gains and
    // loses the active window, OnShowHint before a hint shows (it may change the text or
    // refuse). The others have no source on Linux (no help system, no window
    // messages, no idle or minimise notification of the application) and are only kept.
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    std::function<void(TObject *Sender, bool &Done)> OnIdle;
    std::function<bool(unsigned short Command, long Data, bool &CallHelp)> OnHelp;
    TNotifyEvent OnHint;
    std::function<void(void *Msg, bool &Handled)> OnMessage;
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;
    std::function<void(std::string &HintStr, bool &CanShow, THintInfo &HintInfo)> OnShowHint;

    // Shows an exception in the error box (stop icon, OK, the title as caption, the message
    // with the "." rule); the silent abort is dropped. OnException replaces the box.
    void HandleException(TObject *Sender, std::exception_ptr e);
    void ShowException(const std::exception_ptr &e);
    std::function<void(TObject *Sender, std::exception_ptr e)> OnException;

    int MessageBox(const std::string &text, const std::string &caption, unsigned flags);

private:
    TForm *FMainForm = nullptr;
    TBitmap FIcon;
    std::string FTitle;
    bool FTerminated = false;
    bool FOwnsToolkit = false;
    int FHintPause = 500;
    int FHintShortPause = 50;
    int FHintHidePause = 2500;
    TColor FHintColor = clInfoBk;
    bool FShowHint = true;
};

extern TApplication *Application;

} // namespace tintora
