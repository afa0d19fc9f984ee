#include "document/RestorePos.h"

#include "Forms.h"
#include "Registry.h"
#include "WindowPlacement.h"
#include "document/Placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tintora {

namespace {
int addSaturated(int a, int b)
{
    return static_cast<int>(std::clamp<std::int64_t>(
        std::int64_t(a) + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

TWorkArea workAreaFor(int left, int top, int width, int height)
{
    TRect r =
        WorkAreaNearest(Rect(left, top, addSaturated(left, width), addSaturated(top, height)));
    return TWorkArea{r.Left, r.Top, r.Right, r.Bottom};
}
} // namespace

void ClampToWorkArea(int &left, int &top, int width, int height)
{
    ClampToWorkArea(left, top, width, height, workAreaFor(left, top, width, height));
}

void SetBoundsClamped(TControl *control, int left, int top, int width, int height)
{
    ClampToWorkArea(left, top, width, height);
    control->SetBounds(left, top, width, height);
}

void PlaceOnWorkArea(TControl *control)
{
    int left = control->Left(), top = control->Top();
    int width = control->Width(), height = control->Height();
    FitInWorkArea(left, top, width, height, workAreaFor(left, top, width, height));
    if (left != control->Left() || top != control->Top() || width != control->Width() ||
        height != control->Height())
        control->SetBounds(left, top, width, height);
}

TRestorePos::TRestorePos(TComponent *AOwner) : TComponent(AOwner)
{
    FForm = dynamic_cast<TForm *>(AOwner);
    if (!(ComponentState() & csDesigning) && FForm) {
        FreeNotification(FForm);
        FWatch = std::make_unique<TFormBoundsWatch>(FForm);
    }
}

TRestorePos::~TRestorePos() = default;

void TRestorePos::SetRegistryKey(const std::string &value)
{
    if (value == FRegistryKey) return;
    FRegistryKey = value;
    if (FRestorePending) RestorePlacement();
}

void TRestorePos::SetRegistryName(const std::string &value)
{
    if (value == FRegistryName) return;
    FRegistryName = value;
    if (FRestorePending) RestorePlacement();
}

void TRestorePos::Loaded()
{
    TComponent::Loaded();
    if (!(ComponentState() & csDesigning)) RestorePlacement();
}

void TRestorePos::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove || (ComponentState() & csDesigning) || !FForm ||
        AComponent != Owner())
        return;
    // The owner is past its own destructor's body here: only what the watch remembered of it
    // may be used. Nothing may leave a destructor either; a store that cannot be written while
    // the program ends has nobody left to tell.
    FOwnerDestroyed = true;
    try {
        SavePlacement(true);
    } catch (...) {
    }
}

void TRestorePos::RestorePlacement()
{
    if (!FForm || FOwnerDestroyed || (ComponentState() & (csDesigning | csReading)) ||
        FRegistryKey.empty() || FRegistryName.empty())
        return;
    const std::string text = GetRegistryVal(HKEY_CURRENT_USER, FRegistryKey, FRegistryName);
    if (text.empty()) return;
    // Stored texts count from the first screen's work area; the window is then kept on the
    // screen it lands on, which may be another one.
    const TRect origin = PrimaryWorkArea();
    TPlacementValues v = ParsePlacementText(
        text, {FForm->Left(), FForm->Top(), FForm->Width(), FForm->Height(), SW_SHOWNORMAL});
    int left = addSaturated(v.Left, origin.Left), top = addSaturated(v.Top, origin.Top);
    PlaceRestoredWindow(left, top, v.Width, v.Height, workAreaFor(left, top, v.Width, v.Height));
    FForm->SetBounds(left, top, v.Width, v.Height);
    if (v.Show == SW_SHOWMAXIMIZED) FForm->SetWindowState(TWindowState::wsMaximized);
    FRestorePending = false;
}

void TRestorePos::SavePlacement(bool destroying)
{
    if (!FForm || (ComponentState() & csDesigning) || FRegistryKey.empty() || FRegistryName.empty())
        return;
    if (destroying && FOwnerDestroyed) {
        // The fallback while the owner goes: its last bounds in screen coordinates, unless
        // the placement was stored already and the window has not moved since.
        if (!(FSavedOnDestroy && !FWatch->Changed())) {
            const TRect b = FWatch->Bounds();
            SetRegistryVal(HKEY_CURRENT_USER, FRegistryKey, FRegistryName,
                           FormatPlacementText(b.Left, b.Top, b.Width(), b.Height()));
        }
        return;
    }
    TWindowPlacement wp;
    if (FOwnerDestroyed || !GetWindowPlacement(FForm, wp)) return;
    const TRect &r = wp.rcNormalPosition;
    SetRegistryVal(HKEY_CURRENT_USER, FRegistryKey, FRegistryName,
                   FormatPlacementText(r.Left, r.Top, r.Width(), r.Height(), wp.showCmd));
    FSavedOnDestroy = true;
    if (FWatch) FWatch->Reset();
}

} // namespace tintora
