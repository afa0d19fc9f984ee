// The screen as a source of pixels, and the system's colours.
#include "platform/Gdi_p.h"

#include <QGuiApplication>
#include <QPalette>
#include <QPixmap>
#include <QScreen>

namespace tintora {

bool GrabScreen(QRect want, const std::function<void(QPoint, const QImage &)> &put)
{
    if (want.isEmpty() || !qGuiApp)
        return false;
    bool ok = true;
    // Each screen gives only its own part: what lies between or beyond the screens would read
    // black, and the caller keeps its own pixels there instead. Normally the rectangle lies on
    // one screen and this is one capture.
    const auto screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        const QRect part = want & screen->geometry();
        if (part.isEmpty())
            continue;
        // With window 0 the coordinates are those of the whole virtual desktop.
        const QPixmap pixmap = screen->grabWindow(0, part.x(), part.y(), part.width(), part.height());
        if (pixmap.isNull()) {
            ok = false;
            continue;
        }
        QImage pixels = pixmap.toImage();
        if (pixels.size() != part.size())
            pixels = pixels.scaled(part.size()); // a scaled screen: back to one pixel a pixel
        put(part.topLeft() - want.topLeft(), pixels);
    }
    return ok;
}

bool PtOnScreen(TPoint p)
{
    return qGuiApp && QGuiApplication::screenAt(QPoint(p.x, p.y)) != nullptr;
}

COLORREF GetSysColor(int index)
{
    // Without an application object (tools, tests of pure code) the classic colours stand in.
    if (!qGuiApp) {
        switch (index) {
        case COLOR_BTNFACE:
            return RGB(240, 240, 240);
        case COLOR_BTNSHADOW:
            return RGB(160, 160, 160);
        case COLOR_BTNHIGHLIGHT:
        case COLOR_WINDOW:
            return RGB(255, 255, 255);
        default:
            return RGB(0, 0, 0);
        }
    }
    const QPalette palette = QGuiApplication::palette();
    QPalette::ColorRole role = QPalette::Button;
    switch (index) {
    case COLOR_BTNFACE:
        role = QPalette::Button;
        break;
    case COLOR_BTNSHADOW:
        role = QPalette::Dark;
        break;
    case COLOR_BTNTEXT:
        role = QPalette::ButtonText;
        break;
    case COLOR_BTNHIGHLIGHT:
        role = QPalette::Light;
        break;
    case COLOR_WINDOW:
        role = QPalette::Base;
        break;
    case COLOR_WINDOWTEXT:
        role = QPalette::Text;
        break;
    default:
        return RGB(0, 0, 0);
    }
    const QColor c = palette.color(QPalette::Active, role);
    return RGB(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()));
}

} // namespace tintora
