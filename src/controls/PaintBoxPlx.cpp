#include "controls/PaintBoxPlx.h"

#include "ControlsExt.h"

namespace tintora {

TPaintBoxPlx::TPaintBoxPlx(TComponent *AOwner) : TPaintBox(AOwner) {}

void TPaintBoxPlx::SetOpaque(bool Value)
{
    if (Value == FOpaque) return;
    FOpaque = Value;
    SetControlStyle(Value ? ControlStyle() | csOpaque : ControlStyle() & ~csOpaque);
    Invalidate();
}

void TPaintBoxPlx::CMMouseEnter()
{
    TPaintBox::CMMouseEnter();
    if (OnMouseEnter) OnMouseEnter(this);
}

void TPaintBoxPlx::CMMouseLeave()
{
    TPaintBox::CMMouseLeave();
    if (OnMouseLeave) OnMouseLeave(this);
}

void TPaintBoxPlx::CMHintShow(THintInfo &HintInfo, int &Result)
{
    TPaintBox::CMHintShow(HintInfo, Result);
    if (!OnShowHint) return;
    bool CanShow = Result == 0;
    OnShowHint(this, HintInfo.HintStr, CanShow, HintInfo);
    Result = CanShow ? 0 : -1;
}

void TPaintBoxPlx::WMMouseWheel(TWMMouseWheel &Message)
{
    if (OnMouseWheel && OnMouseWheel(this, KeysToShiftState(Message.Keys), Message.WheelDelta)) {
        Message.Result = 1;
        return;
    }
    // The message's fields are 16 bits wide, so the sums wrap as they would there.
    Message.XPos = static_cast<std::int16_t>(Message.XPos + Left());
    Message.YPos = static_cast<std::int16_t>(Message.YPos + Top());
    // The parent's handling turns the key flags into the shift state itself.
    if (Parent()) PerformMouseWheel(Parent(), Message);
}

} // namespace tintora
