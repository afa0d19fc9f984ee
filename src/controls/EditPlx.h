// The program's single-line edit: a side button inside the right edge, a change gate that can
// refuse a change and roll it back, per-character input filters, Esc to restore the text the
// edit was entered with, Enter to move on, and focus events that name the other window.
#pragma once

#include "Edit.h"
#include "controls/EditText.h"
#include "controls/SpeedButtonPlx.h"

#include <functional>
#include <string>

namespace tintora {

using TEditPlxChangingEvent = std::function<void(TObject *Sender, const std::string &NewText,
                                                 const std::string &OldText, bool &AllowChange)>;
using TEditPlxCancelEvent = std::function<void(TObject *Sender, std::string &CancelText)>;
// hwndGetFocus: the window that lost the focus (OnSetFocus) or receives it (OnKillFocus);
// nullptr when that is no control of the program.
using TEditPlxFocusEvent = std::function<void(TObject *Sender, TWinControl *hwndGetFocus)>;

class TCustomEditPlx : public TCustomEdit
{
public:
    explicit TCustomEditPlx(TComponent *AOwner);
    ~TCustomEditPlx() override;

    bool EnterNext = false;
    std::string CancelText;
    bool UseCancel = false;
    TEditPlxChangingEvent OnChanging;
    TEditPlxCancelEvent OnCancel;
    TEditPlxFocusEvent OnSetFocus;
    TEditPlxFocusEvent OnKillFocus;
    TNotifyEvent OnButtonClick;
    TMouseEvent OnButtonMouseUp;
    TMouseEvent OnButtonMouseDown;

    bool ShowButton() const { return FShowButton; }
    void SetShowButton(bool Value);
    // nullptr loads the default glyph "EPELLIPS".
    void SetButtonGlyph(const TBitmap *Value);
    void SetEnabled(bool Value) override;

    TSpeedButtonPlx *Button() const { return FButton; }
    TEditPlxInputKind InputKind() const { return FInputKind; }

protected:
    virtual void DoButtonClick();
    virtual void PositionButtons();
    virtual void ButtonMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X,
                                 int Y);
    virtual void ButtonMouseUp(TObject *Sender, TMouseButton Button, TShiftState Shift, int X,
                               int Y);
    virtual void UpdateEditRect();
    virtual TRect GetButtonsRect();
    virtual void InvalidateButtons();

    void Change() override;
    void KeyPress(char32_t &Key) override;
    void CreateParams(TCreateParams &Params) override;
    void CreateWnd() override;
    void Loaded() override;
    void DoEnter() override;
    void Resize() override;
    void CMEnter() override;
    void CMVisibleChanged() override;
    void WMSetFocus(TWinControl *Other) override;
    void WMKillFocus(TWinControl *Other) override;
    void WMContextMenu(TPoint ScreenPos) override;

    // Installs the edit's button handlers on a button it made, so that descendants' overrides
    // of ButtonMouseDown and ButtonMouseUp receive the events of every button.
    void WireButton(TSpeedButton *b);

    std::string FAcceptedText;
    TEditPlxInputKind FInputKind = TEditPlxInputKind::eikAny;
    int FChangeLock = 0;
    TSpeedButtonPlx *FButton;

private:
    bool FShowButton = false;
};

// Holds a change lock for its lifetime, also when an exception passes.
struct TChangeLockGuard
{
    int &n;
    explicit TChangeLockGuard(int &n) : n(n) { ++n; }
    ~TChangeLockGuard() { --n; }
    TChangeLockGuard(const TChangeLockGuard &) = delete;
    TChangeLockGuard &operator=(const TChangeLockGuard &) = delete;
};

} // namespace tintora
