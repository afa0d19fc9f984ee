// Private to the platform layer: how the windows of controls tell the screen-pixel service
// which mouse event they are delivering, and the same questions as ScreenPixels.h asked of a
// toolkit window.
#pragma once

#include <QMouseEvent>
#include <QPoint>

#include <string>

#include "Types.h"

class QWidget;

namespace tintora {

// The index of the monitor device pixel p lies on, in the window system's own list of them
// (the X server's monitors in its order); -1 when it lies on none.
int ScreenMonitorIndex(TPoint p);
// The window system's name of that monitor (X11: the RandR monitor's, the output's name for
// the monitors the server makes itself); empty when it has none.
std::string ScreenMonitorName(int index);

// The device pixel under a point of the desktop in the toolkit's (logical) units.
TPoint ScreenPixelOfLogical(QPointF logical);

// The device pixel under the hot spot for the mouse event that receiver (whatever the caller
// tells its windows apart by) gets at point (X, Y) of widget: the event's own exact position
// while a TMouseEventScope of that receiver and point is alive, otherwise the point mapped
// through the screen it lies on.
TPoint ScreenPixelOfMouse(const void *receiver, const QWidget *widget, int X, int Y);
// The centre of device pixel p in widget's coordinates (logical units, with their fraction).
void ScreenPixelToWidget(const QWidget *widget, TPoint p, double &X, double &Y);

// For the lifetime of one delivery of a mouse event to receiver at its point local:
// ScreenPixelOfMouse(receiver, ..., local) then answers with the event's own device position.
class TMouseEventScope
{
public:
    TMouseEventScope(const void *receiver, const QMouseEvent *e, QPoint local);
    ~TMouseEventScope();
    TMouseEventScope(const TMouseEventScope &) = delete;
    TMouseEventScope &operator=(const TMouseEventScope &) = delete;

private:
    const void *FPrevious;
};

} // namespace tintora
