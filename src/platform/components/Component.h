// Components: objects with an owner that frees them, a name, a state and notifications.
#pragma once

#include "Types.h"

#include <memory>
#include <string>
#include <vector>

namespace tintora {

enum TComponentStateFlag : unsigned {
    csLoading = 1,
    csReading = 2,
    csWriting = 4,
    csDestroying = 8,
    csDesigning = 16,
};
using TComponentState = unsigned;

class TComponent : public TObject
{
public:
    explicit TComponent(TComponent *AOwner);
    ~TComponent() override;
    TComponent(const TComponent &) = delete;
    TComponent &operator=(const TComponent &) = delete;

    TComponent *Owner() const { return FOwner; }
    const std::string &Name() const { return FName; }
    void SetName(const std::string &name) { FName = name; }
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }
    TComponentState ComponentState() const { return FComponentState; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent *Components(int index) const { return FComponents.at(index); }
    TComponent *FindComponent(const std::string &name) const;

    // Asks to be told (Notification with opRemove) when AComponent is destroyed, though this
    // component does not own it.
    void FreeNotification(TComponent *AComponent);
    void RemoveFreeNotification(TComponent *AComponent);

    // Form loading: the state flag, and the end of loading that runs Loaded for this component
    // and all it owns (depth first, in creation order).
    void SetLoading(bool loading);
    void SetDesigning(bool designing);
    void LoadedTree();

    // Freeing: BeforeDestruction while the whole object still exists (forms run OnDestroy
    // there), then delete; it removes itself from its owner.
    void Free();
    virtual void BeforeDestruction() {}

protected:
    virtual void Loaded();
    virtual void Notification(TComponent *AComponent, TOperation Operation);
    void SetComponentStateFlag(unsigned flag, bool on);

private:
    void insertComponent(TComponent *c);
    void removeComponent(TComponent *c);
    TComponent *FOwner;
    std::string FName;
    int FTag = 0;
    TComponentState FComponentState = 0;
    std::vector<TComponent *> FComponents;   // owned, freed in reverse order of creation
    std::vector<TComponent *> FFreeNotifies; // both directions, as the original library keeps them
};

} // namespace tintora
