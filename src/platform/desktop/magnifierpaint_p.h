// The magnifier's one painter: the window's box and the full-screen picture of a Wayland drag
// both show their block through it. Private to the platform layer.
#pragma once

#include "Magnifier.h"

class QImage;
class QPainter;
class QRect;

namespace tintora {

// Paints block (the picked pixel at column width / 2, row height / 2) enlarged view.Zoom times
// into box, the picked pixel's enlargement at the box's centre, parts beyond the box cut off;
// a one-pixel grid from kMagnifierGridZoom on; the averaging area outlined when it is larger
// than one pixel, or always when markCentre.
void PaintMagnifier(QPainter &painter, const QRect &box, const QImage &block,
                    const TMagnifierView &view, bool markCentre);

} // namespace tintora
