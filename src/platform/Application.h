// The application object: initialisation, the main form, the message loop, the title, the
// hint settings and the error box.
#pragma once

#include "platform/Component.h"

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
        if (!FMainForm)
            FMainForm = ref;
    }
    TForm *MainForm() const { return FMainForm; }
    void SetMainForm(TForm *f) { FMainForm = f; }
    // Shows the main form and runs the message loop until it closes.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    void ProcessMessages();

    const std::string &Title() const { return FTitle; }
    void SetTitle(const std::string &t);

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
    void SetShowHint(bool v) { FShowHint = v; }

    // Shows an exception in the error box (stop icon, OK, the title as caption, the message
    // with the "." rule); the silent abort is dropped. OnException replaces the box.
    void HandleException(TObject *Sender, std::exception_ptr e);
    void ShowException(const std::exception_ptr &e);
    std::function<void(TObject *Sender, std::exception_ptr e)> OnException;

    int MessageBox(const std::string &text, const std::string &caption, unsigned flags);

private:
    TForm *FMainForm = nullptr;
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
