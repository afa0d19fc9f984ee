/*
 * Copies the settings and handlers a form carries onto the global application object when the form
 * has loaded. Plain settings overwrite the application's; the help file, the century window and
 * the handlers only fill what is still unset.
 */
#include "app/uAppProperty.h"

#include "SysUtils.h"

namespace tintora {

namespace {
// An application handler that is already there is kept: the component only fills gaps.
template <class E> void adopt(E &application, const E &mine)
{
    if (!application && mine) application = mine;
}
} // namespace

void TAppProperty::Loaded()
{
    TComponent::Loaded();
    // FApplied is set only once an application exists, so a call that comes too early leaves the
    // chance open, while a repeated one cannot overwrite later changes.
    if ((ComponentState() & csDesigning) || FApplied || !Application) return;
    FApplied = true;
    TApplication &app = *Application;
    app.UpdateFormatSettings = UpdateFormatSettings;
    app.UpdateMetricSettings = UpdateMetricSettings;
    app.SetHintColor(HintColor);
    app.SetHintPause(HintPause);
    app.SetTitle(Title);
    app.SetHintShortPause(HintShortPause);
    app.SetHintHidePause(HintHidePause);
    app.SetShowHint(ShowHint);
    app.ShowMainForm = ShowMainForm;
    if (app.HelpFile.empty()) app.HelpFile = HelpFile;
    if (tintora::TwoDigitYearCenturyWindow == 0)
        tintora::TwoDigitYearCenturyWindow = TwoDigitYearCenturyWindow;
    adopt(app.OnActivate, OnActivate);
    adopt(app.OnDeactivate, OnDeactivate);
    adopt(app.OnException, OnException);
    adopt(app.OnIdle, OnIdle);
    adopt(app.OnHelp, OnHelp);
    adopt(app.OnHint, OnHint);
    adopt(app.OnMessage, OnMessage);
    adopt(app.OnMinimize, OnMinimize);
    adopt(app.OnRestore, OnRestore);
    adopt(app.OnShowHint, OnShowHint);
}

} // namespace tintora
