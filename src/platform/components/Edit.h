// The native single-line edit: text, selection, caret, text rectangle, and the notifications
// the program's edits build on (every text change, keys, focus with the other window, the
// enter notification, the context menu).
#pragma once

#include "Controls.h"

#include <string>

namespace tintora {

// Window style bits the edit's descendants add in CreateParams.
enum : unsigned {
    ES_MULTILINE = 0x0004,
    WS_CLIPCHILDREN = 0x02000000,
    WS_DLGFRAME = 0x00400000,
    WS_POPUP = 0x80000000,
};
struct TCreateParams
{
    unsigned Style = 0;
    unsigned ExStyle = 0;
};

enum TControlStateFlag : unsigned {
    csLButtonDown = 1, // the left button went down on the control and is still held
    csFocusing = 2,
};

class TCustomEdit : public TWinControl
{
public:
    explicit TCustomEdit(TComponent *AOwner);
    ~TCustomEdit() override;

    // The text, UTF-8. Setting a different text reports a change (Change, OnChange) before it
    // returns, once the window exists; text set before that is stored silently.
    std::string Text() const;
    void SetText(const std::string &s);

    // Selection and caret in bytes of Text, never inside a character.
    int SelStart() const;
    void SetSelStart(int v); // collapses the selection to a caret at v
    int SelLength() const;
    void SetSelLength(int v); // from SelStart on
    std::string SelText() const;
    void SelectAll();

    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool v) { FAutoSelect = v; }
    int MaxLength() const;
    void SetMaxLength(int v); // 0: no limit
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v);
    // Edits have a sunken border of 2 pixels on each side; child controls sit in the client
    // area inside it.
    TRect ClientRect() const override;

    // The text rectangle in client coordinates: the text is laid out and scrolled inside it
    // (EM_GETRECT / EM_SETRECTNP; the client area is the control less its 2-pixel border).
    TRect GetEditRect() const;
    void SetEditRect(const TRect &r);
    void ScrollCaret();
    // Hides (shows) the caret; the calls nest. The edit takes keys either way.
    void HideCaret();
    void ShowCaret();
    bool CaretHidden() const;

    // The window: created when the control is first shown or when HandleNeeded asks for it;
    // RecreateWnd runs CreateParams and CreateWnd again.
    bool HandleAllocated() const { return FHandleAllocated; }
    void HandleNeeded();
    void RecreateWnd();
    unsigned Style() const { return FParams.Style; }
    unsigned ControlState() const { return FControlState; }

    // Whether the window with the keyboard focus is this edit's.
    bool IsFocusedWindow() const;

    TNotifyEvent OnChange;

    struct EditImpl;

protected:
    virtual void Change(); // fires OnChange
    virtual void CreateParams(TCreateParams &Params) {}
    virtual void CreateWnd();
    // The keyboard focus came from (went to) the other window; nullptr when that is no control
    // of the program. The original library's handling is the enter (CMEnter) or exit (DoExit)
    // notification; descendants that drop a message do not call it.
    virtual void WMSetFocus(TWinControl *Other);
    virtual void WMKillFocus(TWinControl *Other);
    // The original library's enter notification: selects the whole text with AutoSelect when the
    // entry was not caused by a left-button press.
    virtual void CMEnter();
    // The context menu at a screen point; the original library's handling is the native edit's own
    // menu (DefaultContextMenu), as edits have no popup menu of their own here.
    virtual void WMContextMenu(TPoint ScreenPos);
    void DefaultContextMenu(TPoint ScreenPos);
    // Whether the focus message being handled comes from switching top-level windows (which
    // is no entry into or exit from the control).
    bool FocusFromWindowSwitch() const { return FWindowSwitch; }

private:
    friend struct EditImpl;
    friend class TEditBridge;
    EditImpl *eimpl() const;
    void applyReadOnly();
    void applyCaret();
    void resetCaret();
    bool FReadOnly = false;
    int FCaretHidden = 0;
    TCreateParams FParams;
    bool FHandleAllocated = false;
    bool FAutoSelect = true;
    bool FWindowSwitch = false;
    unsigned FControlState = 0;
};

class TEdit : public TCustomEdit
{
public:
    using TCustomEdit::TCustomEdit;
};

} // namespace tintora
