// The window-placement component: stores its form's position, size and maximised state when
// the program ends and puts the window back there at the next start, keeping at least a strip
// of it on the screen.
#pragma once

#include "Component.h"

#include <memory>
#include <string>

namespace tintora {

class TControl;
class TForm;
class TFormBoundsWatch;

// Moves left and top so that 16 pixels of the window stay inside the work area of the screen
// the rectangle lies on (or is nearest to).
void ClampToWorkArea(int &left, int &top, int width, int height);
void SetBoundsClamped(TControl *control, int left, int top, int width, int height);
// Moves (and, only when it is larger, shrinks) the control so that it lies wholly on the work
// area of the screen it is on: the place of a window that has no stored placement.
void PlaceOnWorkArea(TControl *control);

class TRestorePos : public TComponent
{
public:
    explicit TRestorePos(TComponent *AOwner);
    ~TRestorePos() override;

    const std::string &RegistryKey() const { return FRegistryKey; }
    void SetRegistryKey(const std::string &value);
    const std::string &RegistryName() const { return FRegistryName; }
    void SetRegistryName(const std::string &value);

    virtual void RestorePlacement();
    virtual void SavePlacement(bool destroying);

    bool RestorePending() const { return FRestorePending; }

protected:
    void Loaded() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    std::string FRegistryKey;
    std::string FRegistryName;
    bool FRestorePending = true;
    bool FSavedOnDestroy = false;
    TForm *FForm = nullptr;       // the owner, when it is a form
    bool FOwnerDestroyed = false; // the owner is going: it may not be asked anything
    std::unique_ptr<TFormBoundsWatch> FWatch;
};

} // namespace tintora
