// The pick by clicks on a live X11 screen. The box is a window the window manager leaves alone
// (override-redirect), moved beside the pointer at every move, never under it (so the screen's
// pixels round the pointer are never the box's own); it holds the pointer and the keyboard
// (grabs) so that nothing else on the screen sees the clicks and keys of the pick. Positions
// come from the X server's own events, in device pixels, as the eyedropper's drag takes them.
#include "livepick_p.h"

#include "DesktopCalls.h"
#include "Magnifier.h"
#include "ScreenPixels.h"
#include "log_p.h"
#include "screenpixels_p.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tintora {

class TLiveLoupe : public QWidget
{
public:
    TLiveLoupe(TLivePickEvents events, const QString &hint, bool magnifier)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus),
          FEvents(std::move(events)), FMagnifier(magnifier)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setWindowTitle(QStringLiteral("Tintora pick"));
        setMouseTracking(true);
        FLook.hint = hint;
        if (FMagnifier) {
            FLook.block = QImage(1, 1, QImage::Format_RGB32);
            FLook.block.fill(Qt::white);
        }
        if (const QCursor *c = QGuiApplication::overrideCursor()) setCursor(*c);
        FAt = PointerScreenPixel();
        Place();
        show();
        // The grabs need the window on the screen: tried until the server has mapped it.
        FGrabTries.start();
        TryGrab();
    }

    ~TLiveLoupe() override { Stop(); }

    // The grabs let go and the box gone; no event follows.
    void Stop()
    {
        FDone = true;
        FEvents = TLivePickEvents();
        if (FGrabbed) {
            FGrabbed = false;
            releaseKeyboard();
            releaseMouse();
        }
        hide();
    }

    // Moves the box beside device pixel p; true when it stood over the pixels round p, which
    // then show the box itself until the windows under it have painted again.
    bool MoveBeside(TPoint p)
    {
        double X = 0, Y = 0;
        ScreenPixelToWidget(nullptr, p, X, Y);
        const bool covered = isVisible() && geometry()
                                                .adjusted(-kMagnifierColumns, -kMagnifierRows,
                                                          kMagnifierColumns, kMagnifierRows)
                                                .contains(QPoint(int(X), int(Y)));
        FAt = p;
        Place();
        return covered;
    }

    void Show(TPoint p, TMagnifierBoxLook look)
    {
        FAt = p;
        if (!FMagnifier) {
            look.block = QImage();
            look.value.clear();
        }
        look.hint = FLook.hint;
        FLook = std::move(look);
        Place();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (!FGrabbed) {
            // Nothing is shown as picked before the pick holds the pointer.
            painter.fillRect(rect(), Qt::white);
            return;
        }
        PaintMagnifierBox(painter, rect(), FLook);
        if (!FAnnounced) {
            FAnnounced = true;
            QTimer::singleShot(0, this, [] {
                qCDebug(lcEyedropper, "eyedropper: magnifier shown %lld", SteadyNanoseconds());
            });
        }
    }

    void mouseMoveEvent(QMouseEvent *e) override
    {
        const TPoint p = DevicePixel(e);
        if (p == FAt) return;
        FAt = p;
        Call(FEvents.move, p);
    }

    void mousePressEvent(QMouseEvent *e) override
    {
        // The pick is decided at the press; the release ends it (so that it is not left to
        // the window under the pointer).
        if (FDecided != Decision::None) return;
        if (e->button() == Qt::LeftButton) {
            FDecided = Decision::Pick;
            FAt = DevicePixel(e);
        } else if (e->button() == Qt::RightButton)
            FDecided = Decision::Cancel;
    }

    void mouseReleaseEvent(QMouseEvent *) override { Decide(); }

    void keyPressEvent(QKeyEvent *e) override
    {
        const int step = (e->modifiers() & Qt::ShiftModifier) ? 10 : 1;
        switch (e->key()) {
        case Qt::Key_Escape:
            FDecided = Decision::Cancel;
            Decide();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            FDecided = Decision::Pick;
            Decide();
            return;
        case Qt::Key_Left:
            return Call(FEvents.nudge, -step, 0);
        case Qt::Key_Right:
            return Call(FEvents.nudge, step, 0);
        case Qt::Key_Up:
            return Call(FEvents.nudge, 0, -step);
        case Qt::Key_Down:
            return Call(FEvents.nudge, 0, step);
        default:
            return;
        }
    }

private:
    enum class Decision { None, Pick, Cancel };

    // By value: the handler may end the pick, and this window's events with it.
    template <class F, class... A> void Call(F f, A... a)
    {
        if (f) DesktopCall([&] { f(a...); });
    }

    TPoint DevicePixel(QMouseEvent *e)
    {
        const QPoint local = e->position().toPoint();
        TMouseEventScope scope(this, e, local);
        return ScreenPixelOfMouse(this, this, local.x(), local.y());
    }

    void Decide()
    {
        const Decision d = FDecided;
        if (d == Decision::None || FDone) return;
        FDone = true;
        // The handlers may end the pick (and this window with it): called last.
        if (d == Decision::Pick)
            Call(FEvents.pick, FAt);
        else
            Call(FEvents.cancel);
    }

    void TryGrab()
    {
        QWindow *w = windowHandle();
        if (w && w->isExposed() && w->setMouseGrabEnabled(true)) {
            if (w->setKeyboardGrabEnabled(true)) {
                FGrabbed = true;
                // The widget receives the grabbed events wherever the pointer is.
                grabMouse();
                grabKeyboard();
                qCDebug(lcEyedropper, "eyedropper: pick grabbed %lld", SteadyNanoseconds());
                Call(FEvents.move, FAt);
                update();
                return;
            }
            w->setMouseGrabEnabled(false);
        }
        if (FDone) return;
        constexpr int kGrabWait = 2000; // ms: a menu of another program may still hold them
        if (FGrabTries.elapsed() > kGrabWait) {
            Call(FEvents.fail, std::string("the pointer and the keyboard are held by another "
                                           "program"));
            return;
        }
        QTimer::singleShot(5, this, [this] { TryGrab(); });
    }

    void Place()
    {
        // The box beside the pointer, on the pointer's own monitor, in the toolkit's units.
        double X = 0, Y = 0;
        ScreenPixelToWidget(nullptr, FAt, X, Y);
        const QPointF hot(X, Y);
        QScreen *screen = QGuiApplication::screenAt(hot.toPoint());
        if (!screen) screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->geometry() : QRect(0, 0, 1 << 14, 1 << 14);
        const QRect box = MagnifierBoxBeside(hot, MagnifierBoxSize(FLook), area);
        if (box != geometry()) setGeometry(box);
    }

    TLivePickEvents FEvents;
    bool FMagnifier;
    TMagnifierBoxLook FLook;
    TPoint FAt{};
    bool FGrabbed = false;
    bool FAnnounced = false;
    bool FDone = false;
    Decision FDecided = Decision::None;
    QElapsedTimer FGrabTries;
};

TLivePick::TLivePick(TLivePickEvents events, const std::string &hint, bool magnifier)
    : FLoupe(
          std::make_unique<TLiveLoupe>(std::move(events), QString::fromStdString(hint), magnifier))
{}

TLivePick::~TLivePick()
{
    // The pick may end inside one of the window's own events: it goes once that is over.
    FLoupe->Stop();
    FLoupe.release()->deleteLater();
}

bool TLivePick::MoveBeside(TPoint p)
{
    return FLoupe->MoveBeside(p);
}

void TLivePick::Show(TPoint p, TMagnifierBoxLook look)
{
    FLoupe->Show(p, std::move(look));
}

} // namespace tintora
