// The list box: a column of texts with one selected entry. Used by the combo grid's drop-down
// list, which turns it into a window of the desktop of its own (DetachWindow).
#pragma once

#include "Controls.h"

#include <memory>
#include <string>

namespace tintora {

class TCustomListBox : public TWinControl
{
public:
    explicit TCustomListBox(TComponent *AOwner);
    ~TCustomListBox() override;

    int Count() const;
    std::string Items(int i) const;
    void Clear();
    void Add(const std::string &s);
    // Ignores letter case, as the list's own search does; -1 when absent.
    int IndexOf(const std::string &s) const;
    // -1: nothing selected. Setting it fires no click.
    int ItemIndex() const;
    void SetItemIndex(int i);
    int ItemHeight() const;

    void SetVisible(bool v) override;
    // Delivers a key-down (key-up) message to the list as if it came from the keyboard: the
    // arrows, pages, Home, End, Enter and Esc.
    void KeyDownMessage(int Key, TShiftState Shift = 0);
    void KeyUpMessage(int Key, TShiftState Shift = 0);

    struct ListImpl;

protected:
    // The original library's click: the selection was changed by the mouse or the keyboard.
    void Click() override;
    // Makes the list a window of the desktop: no window of the program clips it, it shows
    // above all of them without taking the activation from the form, and its Left and Top are
    // screen positions from now on. The control keeps its Parent (owner and font).
    void DetachWindow();
    bool Detached() const { return FDetached; }
    // A mouse button went down outside a detached list while it is shown (the toolkit's
    // pop-up handling brings every press to the list then), over Sender: the control under the
    // pointer, nullptr outside the program's windows. The platform's handling is the
    // cancel-mode one: the list closes. The answer says whether the press goes on to the
    // window under the pointer once the list has closed.
    virtual bool PressOutside(TControl *Sender, TPoint ScreenPos);

private:
    friend struct ListImpl;
    friend class TListBoxWidget;
    bool FDetached = false;
    bool FSettingIndex = false;
};

class TListBox : public TCustomListBox
{
public:
    using TCustomListBox::TCustomListBox;
};

} // namespace tintora
