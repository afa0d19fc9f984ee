// The magnifier box that floats beside the pointer wherever a pick runs outside the main window
// (the full-screen pictures of a Wayland pick, the box that follows the pointer on X11): the
// block of device pixels enlarged, the picked pixel framed at its centre, its colour's swatch
// and value, and a line on how to pick and cancel. One piece of code draws it everywhere.
// Private to the desktop services.
#pragma once

#include "Magnifier.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace tintora {

// What a box shows. block: the pixels round the picked one, shown as view says (the picked one
// at its centre; a null image: no magnifier, only the hint); value: the picked colour's text, lines
// apart by
// "\n" (empty: "#RRGGBB" and its red, green and blue); hint: one line under it (may be empty).
struct TMagnifierBoxLook
{
    QImage block;
    TMagnifierView view;
    QColor swatch;
    QString value;
    QString hint;
};

// The text a box shows for the colour when it is given none.
QString DefaultMagnifierValue(QColor colour);
// The box's size for what it shows (logical units).
QSize MagnifierBoxSize(const TMagnifierBoxLook &look);
// Where a box of that size goes beside the hot spot inside area (both in the same units):
// below and right of it, turned to the other side at area's edges; never over the hot spot's
// block.
QRect MagnifierBoxBeside(QPointF hotSpot, QSize size, const QRect &area);
// Paints the box into rect (its top-left at rect's).
void PaintMagnifierBox(QPainter &painter, const QRect &rect, const TMagnifierBoxLook &look);

} // namespace tintora
