// The recent-files menu: a list of recently used file names kept in the settings store and
// shown as numbered items in a menu of the owner form.
#pragma once

#include "Component.h"
#include "document/HistoryList.h"

#include <functional>
#include <string>
#include <vector>

namespace tintora {

class TMenuItem;

using THistorySelectedEvent = std::function<void(const std::string &FileName)>;

class THistoryMenu : public TComponent
{
public:
    explicit THistoryMenu(TComponent *AOwner);
    ~THistoryMenu() override;

    bool Active() const { return FActive; }
    void SetActive(bool value);
    TMenuItem *TargetMenuItem() const { return FTargetMenuItem; }
    void SetTargetMenuItem(TMenuItem *value);
    int HistoryNum() const { return FHistoryNum; }
    void SetHistoryNum(int value);
    const std::string &SectionName() const { return FSectionName; }
    void SetSectionName(const std::string &value);
    const std::string &KeyName() const { return FKeyName; }
    void SetKeyName(const std::string &value);

    THistorySelectedEvent OnHistorySelected;

    // Puts the name at the top of the list and rebuilds the menu; the store is written when the
    // component is deactivated or destroyed.
    void Add(const std::string &fileName);
    const THistoryList &List() const { return FList; }
    int Placement() const { return FPlacement; }

    // The click handler of the items it shows.
    void ItemClick(TObject *Sender);

protected:
    void Loaded() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void LoadHistory();
    void SaveHistory();
    void RemoveMenuItems();
    void RebuildMenu();

private:
    bool inSpecialState() const;
    void freeRetired();

    int FPrefixWidth = 0;
    THistoryList FList;
    int FLastAdded = -1;
    bool FActive = false;
    TMenuItem *FTargetMenuItem = nullptr;
    int FHistoryNum = 8;
    std::string FSectionName = "History";
    std::string FKeyName;
    int FPlacement = 0;
    bool FLoadPending = true;
    // The items it made, in menu order, so that they are found again also without a target.
    std::vector<TMenuItem *> FItems;
    // Items taken out of the menu while one of them runs its click: freed later, as the
    // clicked item may not vanish under its own handler.
    std::vector<TMenuItem *> FRetired;
    int FClickDepth = 0;
};

} // namespace tintora
