// The screen as a source of pixels, and the system's colours.
#include "platform/Gdi_p.h"
#include "platform/FrozenScreen_p.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace tintora {

namespace {
long gScreenCaptures = 0; // GUI thread only
} // namespace

long ScreenCaptureCount()
{
    return gScreenCaptures;
}

bool GrabScreen(QRect want, const std::function<void(QPoint, const QImage &)> &put)
{
    if (want.isEmpty() || !qGuiApp) return false;
    // While the eyedropper picks from a frozen screenshot, that is the screen: the block of
    // device pixels round the rectangle's centre.
    if (const TFrozenPicture *frozen = FrozenPicture()) {
        ++gScreenCaptures;
        frozen->Grab(QPointF(want.x() + want.width() / 2, want.y() + want.height() / 2),
                     want.width(), want.height(), put);
        return true;
    }
    bool ok = true;
    // Each screen gives only its own part: what lies between or beyond the screens would read
    // black, and the caller keeps its own pixels there instead. Normally the rectangle lies on
    // one screen and this is one capture.
    const auto screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        const QRect part = want & screen->geometry();
        if (part.isEmpty()) continue;
        // With window 0 the coordinates are those of the whole virtual desktop.
        ++gScreenCaptures;
        const QPixmap pixmap =
            screen->grabWindow(0, part.x(), part.y(), part.width(), part.height());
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
    if (const TFrozenPicture *frozen = FrozenPicture())
        return frozen->OnScreen(frozen->DevicePixel(QPointF(p.X, p.Y)));
    return qGuiApp && QGuiApplication::screenAt(QPoint(p.X, p.Y)) != nullptr;
}

COLORREF GetSysColor(int index)
{
    return COLORREF(ColorToRGB(clSystemColor | (index & 0xFF)));
}

} // namespace tintora
