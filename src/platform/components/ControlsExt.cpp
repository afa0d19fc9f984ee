/*
 * Works on the toolkit widget behind a control to move the focus or tell whether the mouse is
 * held, and forwards wheel messages through the control bridge.
 */
#include "ControlsExt.h"

#include "control_p.h"

namespace tintora {

void PerformMouseWheel(TControl *target, TWMMouseWheel &Message)
{
    if (target) TControlBridge::MouseWheel(target, Message);
}

void SelectNextControl(TWinControl *from)
{
    QWidget *start = from ? ImplOf(from)->widget.data() : nullptr;
    if (!start) return;
    // The focus chain is a ring, so the walk ends on returning to start; if no other widget
    // qualifies, the focus stays put.
    for (QWidget *w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (w->window() == start->window() && (w->focusPolicy() & Qt::TabFocus) &&
            w->isVisibleTo(w->window()) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace tintora

namespace tintora {
bool HoldsMouseCapture(const TControl *c)
{
    QWidget *w = ImplOf(c)->widget;
    if (!w) return false;
    if (QWidget::mouseGrabber() == w) return true;
    if (auto *pw = dynamic_cast<TPlainWidget *>(w)) return pw->captureButton != Qt::NoButton;
    return false;
}
} // namespace tintora
