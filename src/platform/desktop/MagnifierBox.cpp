// The floating magnifier box: one drawing for every place it is shown.
#include "magnifierbox_p.h"

#include "Magnifier.h"
#include "magnifierpaint_p.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace tintora {

namespace {
constexpr int kPad = 4, kInfoH = 34, kSwatchW = 22;
// The box is as wide as its picture and the margins round it: the swatch and the value share
// the row below the picture. A value that does not fit even at the smallest size (a long
// form of the command line's choice) widens it, as does the hint.
constexpr int kBaseW = kMagnifierWidth + 2 * kPad;
constexpr int kGap = 24; // between the hot spot and the box
constexpr int kLargest = 12, kSmallest = 8, kHintPx = 11;

QFont FontOf(int px)
{
    QFont font;
    font.setPixelSize(px);
    return font;
}

QString ValueOf(const TMagnifierBoxLook &look)
{
    return look.value.isEmpty() ? DefaultMagnifierValue(look.swatch) : look.value;
}

// The room beside the swatch in a box of width w.
int TextWidth(int w)
{
    return w - 2 * kPad - kSwatchW - kPad;
}

// The largest size up to 12 pixels at which the value fits beside the swatch in the box of the
// base width; 0 when none does.
int FittingSize(const QString &value, const QString &widest)
{
    for (int size = kLargest; size >= kSmallest; --size)
        if (QFontMetrics(FontOf(size))
                .boundingRect(QRect(0, 0, 4000, kInfoH), Qt::AlignLeft,
                              widest.isEmpty() ? value : widest)
                .width() <= TextWidth(kBaseW))
            return size;
    return 0;
}

int ValueSize(const TMagnifierBoxLook &look)
{
    // The default value keeps one size however its digits fall.
    const QString widest =
        look.value.isEmpty() ? QStringLiteral("#DDDDDD\n255, 255, 255") : QString();
    const int size = FittingSize(ValueOf(look), widest);
    return size ? size : kLargest - 2;
}
} // namespace

QString DefaultMagnifierValue(QColor c)
{
    return QStringLiteral("#%1%2%3\n%4, %5, %6")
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
    int w = kBaseW, h = kPad;
    if (!look.block.isNull()) {
        const QRect text =
            QFontMetrics(FontOf(ValueSize(look)))
                .boundingRect(QRect(0, 0, 4000, kInfoH), Qt::AlignLeft, ValueOf(look));
        w = std::max(w, kPad + kSwatchW + kPad + text.width() + kPad);
        h += kMagnifierHeight + kPad + kInfoH + kPad;
    }
    if (!look.hint.isEmpty()) {
        const QRect hint = QFontMetrics(FontOf(kHintPx))
                               .boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft, look.hint);
        w = std::max(w, kPad + hint.width() + kPad);
        h += hint.height() + kPad;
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
    int y = box.y() + kPad;
    if (!look.block.isNull()) {
        const QRect loupe(box.x() + kPad, y, kMagnifierWidth, kMagnifierHeight);
        // The picked pixel (or the averaging area) framed, whatever the zoom.
        PaintMagnifier(painter, loupe, look.block, look.view, true);

        const QRect swatch(loupe.x(), loupe.bottom() + 1 + kPad, kSwatchW, kInfoH);
        painter.fillRect(swatch, look.swatch);
        painter.setPen(QColor(0, 0, 0));
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        const QRect text(swatch.right() + 1 + kPad, swatch.y(), TextWidth(box.width()), kInfoH);
        painter.setFont(FontOf(ValueSize(look)));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, ValueOf(look));
        y = swatch.bottom() + 1 + kPad;
    }
    if (!look.hint.isEmpty()) {
        painter.setFont(FontOf(kHintPx));
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(QRect(box.x() + kPad, y, box.width() - 2 * kPad, box.bottom() - kPad - y),
                         Qt::AlignLeft | Qt::AlignTop, look.hint);
    }
    painter.restore();
}

} // namespace tintora
