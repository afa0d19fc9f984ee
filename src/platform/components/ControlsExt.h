// Services of the component library that the program's own controls need beyond the core:
// handing a message to another control's handling, and moving the focus in tab order.
#pragma once

#include "Controls.h"

namespace tintora {

// Hands a mouse-wheel message to a control's own mouse-wheel handling.
void PerformMouseWheel(TControl *target, TWMMouseWheel &Message);

// Moves the keyboard focus from a control to the next one in the tab order of its form (the
// dialog-manager message for the next control).
void SelectNextControl(TWinControl *from);

} // namespace tintora

namespace tintora {
// Whether the control holds the mouse: by an explicit capture, or because the left button was
// pressed on it (csCaptureMouse) and is still held.
bool HoldsMouseCapture(const TControl *c);
} // namespace tintora
