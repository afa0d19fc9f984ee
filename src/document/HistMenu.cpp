/*
 * Shows a list of recently used texts as menu items at a target item and keeps it in the registry.
 * Activation loads the list and builds the items; deactivation or destruction writes it back. Add
 * ends in RebuildMenu, which takes the items away and creates them again from FList. A click hands
 * its text to OnHistorySelected and then calls Add, so the menu is rebuilt while the clicked item
 * is still in use; FClickDepth and FRetired keep that item alive until a later removal.
 */
#include "document/HistMenu.h"
#include "Translate.h"

#include "Dispatch.h"
#include "Menus.h"
#include "Registry.h"
#include "SysUtils.h"

#include <algorithm>

namespace tintora {

namespace {
constexpr const char *kNoTarget = TINTORA_TR_NOOP("THistoryMenu", "ターゲットが指定されていません");

// "H" followed by an index in decimal without leading zeros.
bool entryIndex(const std::string &name, long long &index)
{
    // Each index has one accepted spelling: H0 and H10 pass, H01 does not, so no two names can
    // claim the same entry.
    if (name.size() < 2 || name.size() > 20 || name[0] != 'H' ||
        (name[1] == '0' && name.size() > 2))
        return false;
    index = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        index = index * 10 + (name[i] - '0');
        if (index > 4000000000LL) return false;
    }
    return true;
}
} // namespace

THistoryMenu::THistoryMenu(TComponent *AOwner) : TComponent(AOwner) {}

THistoryMenu::~THistoryMenu()
{
    if (FActive && !(ComponentState() & csDesigning)) {
        // The list reaches the store as the program ends; a failure still gets its error box.
        SafeCall(this, [&] { SaveHistory(); });
    }
    // The items are owned and go with the component; they must not be touched after this.
    FItems.clear();
    FRetired.clear();
}

bool THistoryMenu::inSpecialState() const
{
    return (ComponentState() & (csLoading | csReading | csDesigning | csDestroying)) != 0;
}

void THistoryMenu::SetActive(bool value)
{
    if (value == FActive) return;
    FActive = value;
    if (ComponentState() & (csLoading | csReading)) return; // applied when loading completes
    if (ComponentState() & csDesigning) {
        if (value && !FTargetMenuItem) {
            FActive = false;
            throw EUserError(Tr("THistoryMenu", kNoTarget));
        }
        return;
    }
    if (value) {
        // Items that Add showed before the activation are taken away first, so that the menu
        // never shows the list twice.
        RemoveMenuItems();
        FLastAdded = -1;
        LoadHistory();
        if (!FTargetMenuItem) {
            FActive = false;
            throw EUserError(Tr("THistoryMenu", kNoTarget));
        }
        RebuildMenu();
    } else {
        SaveHistory();
        RemoveMenuItems();
    }
}

void THistoryMenu::Loaded()
{
    TComponent::Loaded();
    if (FActive && !(ComponentState() & csDesigning)) {
        // SetActive returns at once for an unchanged value, so the flag set during loading is
        // dropped first to make the activation run in full.
        FActive = false;
        SetActive(true);
    }
}

void THistoryMenu::SetTargetMenuItem(TMenuItem *value)
{
    if (value == FTargetMenuItem) return;
    if (FTargetMenuItem) RemoveFreeNotification(FTargetMenuItem);
    FTargetMenuItem = value;
    if (value) {
        FreeNotification(value);
        TMenuItem *parent = value->Parent();
        // Placement 1 is a target with no parent or an unnamed one, which takes the items inside
        // itself, below a separator if it already has some; 2 is a separator, which gets them
        // after it; 0 is any other target, which takes them inside with no separator.
        if (!parent || parent->Name().empty())
            FPlacement = 1;
        else if (value->Caption() == "-")
            FPlacement = 2;
        else
            FPlacement = 0;
        return;
    }
    if (inSpecialState())
        FActive = false;
    else
        SetActive(false);
}

void THistoryMenu::SetHistoryNum(int value)
{
    value = std::min(value, FList.MaxCount());
    if (value == FHistoryNum) return;
    FHistoryNum = value;
    if (!inSpecialState()) RebuildMenu();
}

void THistoryMenu::SetSectionName(const std::string &value)
{
    if (value == FSectionName) return;
    FSectionName = value;
    // Section and key can arrive in either order, as LoadHistory leaves the load pending until it
    // finds both. Once loaded, a new name reads nothing and only decides where the next save goes.
    if (FLoadPending && FActive) {
        LoadHistory();
        if (FTargetMenuItem) RebuildMenu();
    }
}

void THistoryMenu::SetKeyName(const std::string &value)
{
    if (value == FKeyName) return;
    FKeyName = value;
    if (FLoadPending && FActive) {
        LoadHistory();
        if (FTargetMenuItem) RebuildMenu();
    }
}

void THistoryMenu::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove) return;
    // An item destroyed from elsewhere must leave both lists, or a later removal would free it a
    // second time.
    auto forget = [&](std::vector<TMenuItem *> &list) {
        list.erase(std::remove(list.begin(), list.end(), AComponent), list.end());
    };
    forget(FItems);
    forget(FRetired);
    FLastAdded = static_cast<int>(FItems.size()) - 1;
    if (AComponent == FTargetMenuItem && !(ComponentState() & csDestroying)) {
        // Told from the item's destructor: nothing may leave it.
        SafeCall(this, [&] { SetTargetMenuItem(nullptr); });
        FTargetMenuItem = nullptr;
    }
}

void THistoryMenu::LoadHistory()
{
    if (FKeyName.empty() || FSectionName.empty()) return;
    FList.Clear();
    TRegIniFile ini(FKeyName);
    const int count = ini.ReadInteger(FSectionName, "Count", 0);
    // Only the values that are stored are read: a count of two thousand million gives the
    // same list as reading every index, each missing one as "BUG", without the wait.
    std::map<long long, std::string> values;
    for (const std::string &name : ini.ReadSection(FSectionName)) {
        long long index;
        if (entryIndex(name, index) && index < count)
            values[index] = ini.ReadString(FSectionName, name, "BUG");
    }
    FList.LoadIndexed(count, values, "BUG");
    FLoadPending = false;
}

void THistoryMenu::SaveHistory()
{
    // Without a key or a section there is nowhere to keep the list; it is not written.
    if (FKeyName.empty() || FSectionName.empty()) return;
    TRegIniFile ini(FKeyName);
    ini.WriteInteger(FSectionName, "Count", FList.Count());
    // A shorter list leaves older entries in the store: after three are saved, an old H3 is
    // skipped on loading because its index is not below Count.
    for (int i = 0; i < FList.Count(); ++i)
        ini.WriteString(FSectionName, "H" + std::to_string(i), FList.Strings(i));
}

void THistoryMenu::freeRetired()
{
    // Freeing an item can come back through Notification, which erases from FRetired, so the loop
    // runs over a local vector.
    std::vector<TMenuItem *> retired;
    retired.swap(FRetired);
    for (TMenuItem *item : retired)
        item->Free();
}

void THistoryMenu::RemoveMenuItems()
{
    if (FClickDepth == 0) freeRetired();
    if (FLastAdded < 0 && FItems.empty()) return;
    std::vector<TMenuItem *> items;
    items.swap(FItems);
    for (TMenuItem *item : items) {
        // During a click the item may be the one whose OnClick is still running, so it is only
        // detached and retired; the next removal outside a click frees it.
        if (FClickDepth > 0) {
            if (item->Parent()) item->Parent()->Remove(item);
            FRetired.push_back(item);
        } else {
            item->Free();
        }
    }
    FLastAdded = -1;
}

void THistoryMenu::RebuildMenu()
{
    RemoveMenuItems();
    if (FHistoryNum < 1 || FList.Count() == 0 || !FTargetMenuItem) {
        FLastAdded = -1;
        return;
    }
    TMenuItem *target = FTargetMenuItem;
    TMenuItem *parent = target->Parent();
    if (FPlacement == 2 && !parent) return;
    const int n = std::min(FList.Count(), FHistoryNum);
    FLastAdded = n - 1;
    int p = FPlacement == 2 ? parent->IndexOf(target) + 1 : 0;
    auto place = [&](TMenuItem *item) {
        if (FPlacement == 2)
            parent->Insert(p++, item);
        else
            target->Add(item);
        FItems.push_back(item);
    };
    bool separator = FPlacement == 2 || (FPlacement == 1 && target->Count() > 0);
    TMenuItem *line = nullptr;
    if (separator) {
        line = new TMenuItem(this);
        line->SetCaption("-");
        if (FPlacement == 2)
            parent->Insert(p, line); // the items go in before it
        else
            target->Add(line);
    }
    // ItemClick cuts this many bytes off a caption to get the text back, so it must be the width
    // the captions are built with.
    FPrefixWidth = DecimalDigits(n - 1) + 2;
    for (int i = 0; i < n; ++i) {
        auto *item = new TMenuItem(this);
        item->SetCaption(HistoryCaption(FPrefixWidth, i, FList.Strings(i)));
        item->OnClick = [this](TObject *Sender) { ItemClick(Sender); };
        place(item);
    }
    if (line) {
        // Kept in menu order: the separator follows the items with placement 2.
        if (FPlacement == 2)
            FItems.push_back(line);
        else
            FItems.insert(FItems.begin(), line);
        // The separator counts too: with three entries FLastAdded goes from 2 to 3, the last index
        // of FItems.
        ++FLastAdded;
    }
}

void THistoryMenu::ItemClick(TObject *Sender)
{
    auto *item = dynamic_cast<TMenuItem *>(Sender);
    if (!item || !OnHistorySelected) return;
    // The text is copied out before the handler runs, since a handler that calls Add makes the
    // menu drop this item.
    const std::string caption = item->Caption();
    const std::string name =
        caption.size() > static_cast<std::size_t>(FPrefixWidth) ? caption.substr(FPrefixWidth) : "";
    // A counter rather than a flag lets clicks nest, and the destructor lowers it even when the
    // handler throws.
    struct ClickScope
    {
        int &n;
        explicit ClickScope(int &n) : n(n) { ++n; }
        ~ClickScope() { --n; }
    } scope(FClickDepth);
    OnHistorySelected(name);
    // This stays inside the scope so that the rebuild retires the clicked item instead of freeing
    // it. It is not reached when the handler throws.
    Add(name);
}

void THistoryMenu::Add(const std::string &fileName)
{
    if (fileName.empty()) return;
    FList.AddToTop(fileName);
    RebuildMenu();
}

} // namespace tintora
