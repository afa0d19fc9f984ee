// Private to the component library: how the windows of controls tell the screen-pixel service
// which mouse event they are delivering (ScreenPixels.h).
#pragma once

#include <QMouseEvent>
#include <QPoint>

#include "platform/Types.h"

namespace tintora {

class TControl;

// The device pixel under a point of the desktop in the toolkit's (logical) units.
TPoint ScreenPixelOfLogical(QPointF logical);

// For the lifetime of one delivery of a mouse event to control at its client point local:
// ScreenPixelOfMouse(control, local) then answers with the event's own device position.
class TMouseEventScope
{
public:
    TMouseEventScope(const TControl *control, const QMouseEvent *e, QPoint local);
    ~TMouseEventScope();
    TMouseEventScope(const TMouseEventScope &) = delete;
    TMouseEventScope &operator=(const TMouseEventScope &) = delete;

private:
    const void *FPrevious;
};

} // namespace tintora
