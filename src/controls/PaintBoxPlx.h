// A paint box with an opaque mode, mouse enter and leave events, a hint event, and the mouse
// wheel handed on to its parent.
#pragma once

#include "ExtCtrls.h"

#include <functional>

namespace tintora {

using TControlShowHintEvent =
    std::function<void(TObject *Sender, std::string &HintStr, bool &CanShow, THintInfo &HintInfo)>;

class TPaintBoxPlx : public TPaintBox
{
public:
    explicit TPaintBoxPlx(TComponent *AOwner);

    bool Opaque() const { return FOpaque; }
    void SetOpaque(bool Value);

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TControlShowHintEvent OnShowHint;
    // The mouse wheel over the box (WheelDelta 120 a notch, away from the user positive); a
    // handler that returns true has used it, otherwise it goes on to the parent.
    std::function<bool(TObject *Sender, TShiftState Shift, int WheelDelta)> OnMouseWheel;

protected:
    void CMMouseEnter() override;
    void CMMouseLeave() override;
    void CMHintShow(THintInfo &HintInfo, int &Result) override;
    void WMMouseWheel(TWMMouseWheel &Message) override;

private:
    bool FOpaque = false;
};

} // namespace tintora
