/*
 * Keeps the ownership tree of components and the links by which they learn of each other's end. A
 * constructor enters the component in its owner's list; destruction tells the linked components,
 * frees the owned ones and last leaves the owner. The loading flag passes from an owner to a new
 * component, and LoadedTree ends the loading for a whole tree.
 */
#include "Component.h"

#include <algorithm>

namespace tintora {

TComponent::TComponent(TComponent *AOwner) : FOwner(AOwner)
{
    if (FOwner) {
        // A component created while its owner's form is being loaded is loading too.
        if (FOwner->FComponentState & csLoading) FComponentState |= csLoading;
        // The owner's Notification runs while only the TComponent part of the new object exists
        // and its name is not yet set.
        FOwner->insertComponent(this);
    }
}

TComponent::~TComponent()
{
    FComponentState |= csDestroying;
    // Tell everyone who asked, then forget them, so nobody holds a dangling pointer.
    std::vector<TComponent *> notifies;
    notifies.swap(FFreeNotifies);
    for (TComponent *c : notifies) {
        auto &theirs = c->FFreeNotifies;
        theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
        c->Notification(this, TOperation::opRemove);
    }
    // Free shortens the list through removeComponent, so back() is read afresh in each round.
    while (!FComponents.empty()) {
        TComponent *last = FComponents.back();
        last->Free(); // removes itself from FComponents
    }
    // The list entry goes first, so the owner's Notification no longer finds this component there.
    // The derived parts are gone by then: the pointer is good for comparing, not for casting to a
    // derived class.
    if (FOwner) {
        FOwner->removeComponent(this);
        FOwner->Notification(this, TOperation::opRemove);
    }
}

void TComponent::insertComponent(TComponent *c)
{
    FComponents.push_back(c);
    Notification(c, TOperation::opInsert);
}

void TComponent::removeComponent(TComponent *c)
{
    FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), c), FComponents.end());
}

TComponent *TComponent::FindComponent(const std::string &name) const
{
    for (TComponent *c : FComponents)
        if (c->FName == name) return c;
    return nullptr;
}

void TComponent::FreeNotification(TComponent *AComponent)
{
    // The link is kept on both sides and once per pair: after A.FreeNotification(B), A lists B and
    // B lists A, so whichever is destroyed first tells the other.
    if (!AComponent || AComponent == this) return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
        FFreeNotifies.push_back(AComponent);
    auto &theirs = AComponent->FFreeNotifies;
    if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent *AComponent)
{
    if (!AComponent) return;
    FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent),
                        FFreeNotifies.end());
    auto &theirs = AComponent->FFreeNotifies;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

void TComponent::SetComponentStateFlag(unsigned flag, bool on)
{
    if (on)
        FComponentState |= flag;
    else
        FComponentState &= ~flag;
}

void TComponent::SetLoading(bool loading)
{
    SetComponentStateFlag(csLoading | csReading, loading);
}

void TComponent::SetDesigning(bool designing)
{
    SetComponentStateFlag(csDesigning, designing);
}

void TComponent::LoadedTree()
{
    // Clear every flag first, then run Loaded in order, as a stored form's reader does.
    std::vector<TComponent *> all;
    // An owner comes before what it owns: A owning B and D, with B owning C, gives A, B, C, D. The
    // list holds plain pointers, so no Loaded may free a component still to come.
    std::function<void(TComponent *)> collect = [&](TComponent *c) {
        all.push_back(c);
        for (TComponent *child : c->FComponents)
            collect(child);
    };
    collect(this);
    for (TComponent *c : all)
        c->SetComponentStateFlag(csLoading | csReading, false);
    for (TComponent *c : all)
        c->Loaded();
}

void TComponent::Free()
{
    BeforeDestruction();
    delete this;
}

void TComponent::Loaded() {}

void TComponent::Notification(TComponent *, TOperation) {}

} // namespace tintora
