// The floating magnifier box: one drawing for every place it is shown.
#include "magnifierbox_p.h"

#include "Magnifier.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace tintora {

namespace {
constexpr int kPad = 4, kInfoH = 34;
constexpr int kMinW = 152;
constexpr int kGap = 24; // between the hot spot and the box
constexpr int kTextPx = 12;

QFont BoxFont()
{
    QFont font;
    font.setPixelSize(kTextPx);
    return font;
}

QString ValueOf(const TMagnifierBoxLook &look)
{
    return look.value.isEmpty() ? DefaultMagnifierValue(look.swatch) : look.value;
}
} // namespace

QString DefaultMagnifierValue(QColor c)
{
    return QStringLiteral("#%1%2%3\nR%4 G%5 B%6")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .toUpper();
}

QSize MagnifierBoxSize(const TMagnifierBoxLook &look)
{
    const QFontMetrics fm(BoxFont());
    int w = kMinW, h = kPad;
    if (!look.block.isNull()) {
        const QRect text = fm.boundingRect(QRect(0, 0, 2000, kInfoH), Qt::AlignLeft, ValueOf(look));
        w = std::max(w, kPad + kInfoH + kPad + text.width() + kPad);
        w = std::max(w, kPad + kMagnifierWidth + kPad);
        h += kMagnifierHeight + kPad + kInfoH + kPad;
    }
    if (!look.hint.isEmpty()) {
        w = std::max(w, kPad + fm.horizontalAdvance(look.hint) + kPad);
        h += fm.height() + kPad;
    }
    return QSize(w, h);
}

QRect MagnifierBoxBeside(QPointF hotSpot, QSize size, const QRect &area)
{
    const double lx = hotSpot.x() - area.x(), ly = hotSpot.y() - area.y();
    int x = int(lx) + kGap, y = int(ly) + kGap;
    if (x + size.width() > area.width()) x = int(lx) - kGap - size.width();
    if (y + size.height() > area.height()) y = int(ly) - kGap - size.height();
    x = std::clamp(x, 0, std::max(0, area.width() - size.width()));
    y = std::clamp(y, 0, std::max(0, area.height() - size.height()));
    return QRect(QPoint(x + area.x(), y + area.y()), size);
}

void PaintMagnifierBox(QPainter &painter, const QRect &box, const TMagnifierBoxLook &look)
{
    painter.save();
    painter.fillRect(box, QColor(255, 255, 255));
    painter.setPen(QColor(0, 0, 0));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setFont(BoxFont());
    int y = box.y() + kPad;
    if (!look.block.isNull()) {
        const QRect loupe(box.x() + kPad, y, kMagnifierWidth, kMagnifierHeight);
        // Nearest neighbour: every picked pixel a block of kMagnifierZoom x kMagnifierZoom.
        painter.drawImage(loupe, look.block.scaled(kMagnifierWidth, kMagnifierHeight,
                                                   Qt::IgnoreAspectRatio, Qt::FastTransformation));
        // The centre pixel framed black inside white, seen on any colour.
        const QRect mark(loupe.x() + kMagnifierColumns / 2 * kMagnifierZoom,
                         loupe.y() + kMagnifierRows / 2 * kMagnifierZoom, kMagnifierZoom,
                         kMagnifierZoom);
        painter.setPen(QColor(255, 255, 255));
        painter.drawRect(mark.adjusted(-2, -2, 1, 1));
        painter.setPen(QColor(0, 0, 0));
        painter.drawRect(mark.adjusted(-1, -1, 0, 0));

        const QRect swatch(loupe.x(), loupe.bottom() + 1 + kPad, kInfoH, kInfoH);
        painter.fillRect(swatch, look.swatch);
        painter.setPen(QColor(0, 0, 0));
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        const QRect text(swatch.right() + 1 + kPad, swatch.y(),
                         box.right() - swatch.right() - 2 * kPad, kInfoH);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, ValueOf(look));
        y = swatch.bottom() + 1 + kPad;
    }
    if (!look.hint.isEmpty()) {
        const QFontMetrics fm(painter.font());
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(QRect(box.x() + kPad, y, box.width() - 2 * kPad, fm.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, look.hint);
    }
    painter.restore();
}

} // namespace tintora
