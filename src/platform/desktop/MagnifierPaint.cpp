#include "magnifierpaint_p.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>

namespace tintora {

void PaintMagnifier(QPainter &painter, const QRect &box, const QImage &block,
                    const TMagnifierView &view, bool markCentre)
{
    const int z = ValidMagnifierZoom(view.Zoom);
    // The picked pixel's enlargement sits at the box's centre; the rest of the block round it.
    const int cx = box.x() + (box.width() - z) / 2, cy = box.y() + (box.height() - z) / 2;
    const int left = cx - block.width() / 2 * z, top = cy - block.height() / 2 * z;
    painter.save();
    painter.setClipRect(box);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(left, top, block.width() * z, block.height() * z), block);
    if (z >= kMagnifierGridZoom) {
        // One device pixel wide at any scale, seen on light and dark pixels alike.
        QPen grid(QColor(128, 128, 128, 170));
        grid.setWidth(0);
        painter.setPen(grid);
        for (int i = 0; i <= block.width(); ++i)
            painter.drawLine(QLineF(left + i * z, box.top(), left + i * z, box.bottom() + 1));
        for (int i = 0; i <= block.height(); ++i)
            painter.drawLine(QLineF(box.left(), top + i * z, box.right() + 1, top + i * z));
    }
    const int side = view.Average > 1 ? view.Average : 1;
    if (side > 1 || markCentre) {
        // The area framed black inside white, seen on any colour.
        const int reach = side / 2 * z;
        const QRect area(cx - reach, cy - reach, side * z, side * z);
        painter.setPen(QColor(255, 255, 255));
        painter.drawRect(area.adjusted(-2, -2, 1, 1));
        painter.setPen(QColor(0, 0, 0));
        painter.drawRect(area.adjusted(-1, -1, 0, 0));
    }
    painter.restore();
}

} // namespace tintora
