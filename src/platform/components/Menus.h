// Main menus and their items: captions with access keys ("&"), separators ("-"), shortcuts
// that take precedence over the focused control, check marks and enabled state. Items can be
// inserted, moved and destroyed while the program runs.
#pragma once

#include "Component.h"

#include <string>
#include <vector>

namespace tintora {

class TMainMenu;

class TMenuItem : public TComponent
{
public:
    explicit TMenuItem(TComponent *AOwner);
    ~TMenuItem() override;

    const std::string &Caption() const { return FCaption; }
    void SetCaption(const std::string &c);
    bool IsLine() const { return FCaption == "-"; }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut s);
    // Further keys that run the item; the menu shows only ShortCut.
    const std::vector<TShortCut> &SecondaryShortCuts() const { return FSecondaryShortCuts; }
    void AddSecondaryShortCut(TShortCut s) { FSecondaryShortCuts.push_back(s); }
    // While a text edit has the keyboard focus, the item's keys are left to it (Ctrl+Z in a
    // field is that field's own undo, not the window's), and so is the item itself: a menu
    // opened then shows editCaption and runs the edit's own command, so that the menu says
    // what its keys do.
    enum class TEditCommand { ecNone, ecUndo, ecRedo };
    bool LeavesKeysToEdits() const { return FEditCommand != TEditCommand::ecNone; }
    void SetEditCommand(TEditCommand command, const std::string &editCaption);
    TEditCommand EditCommand() const { return FEditCommand; }
    const std::string &EditCaption() const { return FEditCaption; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool v);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    bool Visible() const { return FVisible; }
    void SetVisible(bool v);
    const std::string &Hint() const { return FHint; }
    void SetHint(const std::string &h) { FHint = h; }

    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem *Items(int i) const { return FItems.at(i); }
    TMenuItem *Parent() const { return FParent; }
    void Add(TMenuItem *item);
    void Insert(int index, TMenuItem *item);
    void Delete(int index); // takes the item out (does not free it)
    void Remove(TMenuItem *item);
    int IndexOf(const TMenuItem *item) const;
    int MenuIndex() const;
    void SetMenuIndex(int index);

    // Runs the item's command, as choosing it does.
    virtual void Click();
    TNotifyEvent OnClick;

    struct Impl;
    Impl *impl() const { return d.get(); }

private:
    void changed();
    std::unique_ptr<Impl> const d;
    std::string FCaption;
    TShortCut FShortCut = 0;
    std::vector<TShortCut> FSecondaryShortCuts;
    TEditCommand FEditCommand = TEditCommand::ecNone;
    std::string FEditCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    std::string FHint;
    TMenuItem *FParent = nullptr;
    TMainMenu *FMenu = nullptr; // set on the root item of a main menu
    std::vector<TMenuItem *> FItems;
    friend class TMainMenu;
};

class TMainMenu : public TComponent
{
public:
    explicit TMainMenu(TComponent *AOwner);
    ~TMainMenu() override;
    TMenuItem *Items() const { return FItems; }

private:
    TMenuItem *FItems;
};

} // namespace tintora
