// The application-properties component: a form carries the application's settings as stored
// properties and hands them to the application object once, when the form has been loaded.
#pragma once

#include "Application.h"
#include "Component.h"

#include <cstdint>
#include <string>

namespace tintora {

class TAppProperty : public TComponent
{
public:
    explicit TAppProperty(TComponent *AOwner) : TComponent(AOwner) {}

    std::string Title;
    std::string HelpFile;
    bool UpdateFormatSettings = false;
    bool UpdateMetricSettings = false;
    bool ShowMainForm = false;
    TColor HintColor = clBlack;
    std::int32_t HintPause = 0;
    std::int32_t HintShortPause = 0;
    std::int32_t HintHidePause = 0;
    bool ShowHint = false;
    std::uint16_t TwoDigitYearCenturyWindow = 0;

    decltype(TApplication::OnException) OnException;
    decltype(TApplication::OnMessage) OnMessage;
    decltype(TApplication::OnHelp) OnHelp;
    decltype(TApplication::OnHint) OnHint;
    decltype(TApplication::OnIdle) OnIdle;
    decltype(TApplication::OnDeactivate) OnDeactivate;
    decltype(TApplication::OnActivate) OnActivate;
    decltype(TApplication::OnShowHint) OnShowHint;
    decltype(TApplication::OnMinimize) OnMinimize;
    decltype(TApplication::OnRestore) OnRestore;

protected:
    void Loaded() override;

private:
    bool FApplied = false;
};

} // namespace tintora
