// Private to the component library: how the windows of controls tell the screen-pixel service
// which mouse event they are delivering (ScreenPixels.h).
#pragma once

#include <QMouseEvent>
#include <QPoint>

namespace tintora {

class TControl;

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
