// The frozen screen: the path the eyedropper takes, the picture it picks from and the gesture
// from the press to the end.
#include "FrozenScreen_p.h"

#include "DesktopCalls.h"
#include "log_p.h"
#include "screenpixels_p.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <memory>

namespace tintora {

// --- the path --------------------------------------------------------------------------------

TPickPath PickPathFor(const std::string &platformName, const std::string &waylandDisplay,
                      const std::string &sessionType)
{
    if (platformName.rfind("wayland", 0) == 0) return TPickPath::ppWayland;
    // An X client of a Wayland desktop: its X server is the compositor's, and reads black.
    if (platformName == "xcb" && (!waylandDisplay.empty() || sessionType == "wayland"))
        return TPickPath::ppXWayland;
    return TPickPath::ppX11;
}

TPickPath PickPath()
{
    static const TPickPath path =
        PickPathFor(QGuiApplication::platformName().toStdString(),
                    qEnvironmentVariable("WAYLAND_DISPLAY").toStdString(),
                    qEnvironmentVariable("XDG_SESSION_TYPE").toStdString());
    return path;
}

// --- the picture -----------------------------------------------------------------------------

namespace {
QRect BoundingBox(const QList<QRect> &screens)
{
    QRect box;
    for (const QRect &s : screens)
        box |= s;
    return box;
}
} // namespace

TFrozenPicture::TFrozenPicture(QImage picture, QList<QRect> screens)
    : FPicture(std::move(picture)), FDesktop(BoundingBox(screens)), FScreens(std::move(screens))
{
    if (FPicture.format() != QImage::Format_RGB32)
        FPicture = FPicture.convertToFormat(QImage::Format_RGB32);
    if (!FDesktop.isEmpty()) {
        FScaleX = double(FPicture.width()) / FDesktop.width();
        FScaleY = double(FPicture.height()) / FDesktop.height();
    }
    for (const QRect &s : FScreens)
        FDeviceScreens.append(DeviceRect(s));
}

QPoint TFrozenPicture::DevicePixel(QPointF p) const
{
    const double x = std::floor((p.x() - FDesktop.x()) * FScaleX);
    const double y = std::floor((p.y() - FDesktop.y()) * FScaleY);
    return QPoint(int(x), int(y)) + FNudge;
}

QRect TFrozenPicture::DeviceRect(const QRect &screen) const
{
    // Edges of neighbouring screens meet on the same device column: round both the same way.
    const int l = int(std::lround((screen.left() - FDesktop.x()) * FScaleX));
    const int t = int(std::lround((screen.top() - FDesktop.y()) * FScaleY));
    const int r = int(std::lround((screen.left() + screen.width() - FDesktop.x()) * FScaleX));
    const int b = int(std::lround((screen.top() + screen.height() - FDesktop.y()) * FScaleY));
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1)) & FPicture.rect();
}

bool TFrozenPicture::OnScreen(QPoint device) const
{
    for (const QRect &r : FDeviceScreens)
        if (r.contains(device)) return true;
    return false;
}

void TFrozenPicture::Grab(QPointF centre, int w, int h,
                          const std::function<void(QPoint, const QImage &)> &put) const
{
    if (w <= 0 || h <= 0) return;
    const QPoint c = DevicePixel(centre);
    const QRect block(c.x() - w / 2, c.y() - h / 2, w, h);
    for (const QRect &screen : FDeviceScreens) {
        const QRect part = block & screen;
        if (part.isEmpty()) continue;
        put(part.topLeft() - block.topLeft(), FPicture.copy(part));
    }
}

void TFrozenPicture::Read(const QRect &want, std::uint32_t *pixels,
                          const std::function<QPointF(QPointF)> &toLogical) const
{
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x) {
            const QPoint d =
                DevicePixel(toLogical(QPointF(want.x() + x + 0.5, want.y() + y + 0.5)));
            if (!OnScreen(d)) continue;
            const QRgb c = FPicture.pixel(d);
            pixels[std::size_t(y) * want.width() + x] = std::uint32_t(qRed(c)) |
                                                        std::uint32_t(qGreen(c)) << 8 |
                                                        std::uint32_t(qBlue(c)) << 16;
        }
}

bool TFrozenPicture::Fits(const QImage &picture, const QList<QRect> &screens)
{
    const QRect box = BoundingBox(screens);
    if (picture.isNull() || box.isEmpty()) return false;
    // One scale for both directions, between what a compositor can give (1/4 up to 8), and
    // the same within a pixel of rounding.
    const double sx = double(picture.width()) / box.width();
    const double sy = double(picture.height()) / box.height();
    if (sx < 0.25 || sx > 8 || sy < 0.25 || sy > 8) return false;
    return std::abs(sx * box.height() - picture.height()) <= 1.5;
}

namespace {
std::unique_ptr<TFrozenPicture> gFrozen; // GUI thread only
} // namespace

TFrozenPicture *FrozenPicture()
{
    return gFrozen.get();
}

void SetFrozenPicture(std::unique_ptr<TFrozenPicture> picture)
{
    gFrozen = std::move(picture);
}

bool ScreenFrozen()
{
    return gFrozen != nullptr;
}

// --- the gesture -----------------------------------------------------------------------------

enum class TFrozenPick::TState { Idle, Waiting, Picking, Overlays };

// What one eyedropper's frozen gesture knows. Shared with the answers still on their way (the
// screenshot, the overlays), which hold it weakly: an answer that comes after its gesture (or
// its eyedropper) is gone changes nothing.
struct TFrozenPick::TGesture
{
    TState state = TState::Idle;
    TEvents events;
    COLORREF offScreen = 0;
    bool released = false;
    bool moved = false;
    bool clicks = false; // a pick by clicks
    std::string hint;
    TPoint pressedAt{};
    std::optional<TPoint> last; // the last position known on the screen
    unsigned serial = 0;        // tells a late answer from the gesture it belonged to
};

namespace {
std::function<void(TScreenshotDone)> &screenshotSource()
{
    static std::function<void(TScreenshotDone)> source;
    return source;
}

QList<QRect> ScreenGeometries()
{
    QList<QRect> list;
    for (QScreen *s : QGuiApplication::screens())
        list.append(s->geometry());
    return list;
}
} // namespace

void TFrozenPick::Finish(TGesture &g, bool cancelled)
{
    g.state = TState::Idle;
    // The picture stays until the end is handled: a pick still waiting for its frame reads it.
    if (g.events.OnEnd) DesktopCall([&] { g.events.OnEnd(cancelled); });
    SetFrozenPicture(nullptr);
}

void TFrozenPick::PickAt(TGesture &g, TPoint p)
{
    g.last = p;
    qCDebug(lcEyedropper, "eyedropper: pick %d %d", p.X, p.Y);
    if (g.events.OnMove) DesktopCall([&] { g.events.OnMove(p); });
}

void TFrozenPick::ScreenshotCame(const std::shared_ptr<TGesture> &gp, TFreezeError error,
                                 const std::string &detail, QImage image)
{
    TGesture &g = *gp;
    qCDebug(lcEyedropper, "eyedropper: screenshot in %lld", SteadyNanoseconds());
    const QList<QRect> screens = ScreenGeometries();
    std::string why = detail;
    if (error == TFreezeError::feNone && !TFrozenPicture::Fits(image, screens)) {
        error = TFreezeError::feBadFile;
        const QRect box = BoundingBox(screens);
        why = "the picture is " + std::to_string(image.width()) + " x " +
              std::to_string(image.height()) + ", the screens " + std::to_string(box.width()) +
              " x " + std::to_string(box.height());
    }
    if (error != TFreezeError::feNone) {
        g.state = TState::Idle;
        if (g.events.OnFail) DesktopCall([&] { g.events.OnFail(error, why); });
        return;
    }
    SetFrozenPicture(std::make_unique<TFrozenPicture>(std::move(image), screens));
    if (PickPath() == TPickPath::ppWayland || g.clicks) {
        // A press and release on the box before the picture came picks nothing; a release
        // after a move picks where the pointer is, once the overlays learn it.
        if (g.released && !g.moved) {
            Finish(g, false);
            return;
        }
        g.state = TState::Overlays;
        const std::weak_ptr<TGesture> weak = gp;
        const unsigned serial = g.serial;
        auto alive = [weak, serial]() -> TGesture * {
            const std::shared_ptr<TGesture> g = weak.lock();
            return g && g->serial == serial && g->state == TState::Overlays ? g.get() : nullptr;
        };
        TOverlayGesture overlay;
        overlay.move = [alive](QPointF p) {
            // The screen's device pixels, as the rest of the program counts them.
            if (TGesture *g = alive()) PickAt(*g, ScreenPixelOfLogical(p));
        };
        overlay.end = [alive](bool cancelled) {
            if (TGesture *g = alive()) Finish(*g, cancelled);
        };
        overlay.released = [alive] {
            TGesture *g = alive();
            return g && g->released;
        };
        overlay.moved = [alive] {
            TGesture *g = alive();
            return g && g->moved;
        };
        overlay.dragging = [alive] {
            TGesture *g = alive();
            if (g && g->events.OnDrag) DesktopCall([&] { g->events.OnDrag(); });
        };
        overlay.offScreen = g.offScreen;
        overlay.view = g.events.View;
        overlay.clicks = g.clicks;
        overlay.hint = g.hint;
        ShowPickOverlays(std::move(overlay));
        return;
    }
    g.state = TState::Picking;
    if (g.last) PickAt(g, *g.last);
    if (g.released) Finish(g, false);
}

void SetScreenshotSource(std::function<void(TScreenshotDone)> source)
{
    screenshotSource() = std::move(source);
}

TFrozenPick::TFrozenPick(TEvents events, COLORREF offScreen)
    : FGesture(std::make_shared<TGesture>())
{
    FGesture->events = std::move(events);
    FGesture->offScreen = offScreen;
}

TFrozenPick::~TFrozenPick()
{
    Abandon();
}

void TFrozenPick::BeginClicks(const std::string &hint)
{
    TGesture &g = *FGesture;
    if (g.state != TState::Idle) return;
    Start(TPoint{}, true, hint);
}

void TFrozenPick::Begin(TPoint pressedAt)
{
    if (FGesture->state != TState::Idle) return;
    Start(pressedAt, false, std::string());
}

void TFrozenPick::Start(TPoint pressedAt, bool clicks, const std::string &hint)
{
    TGesture &g = *FGesture;
    g.state = TState::Waiting;
    g.clicks = clicks;
    g.hint = hint;
    g.released = false;
    g.moved = false;
    g.pressedAt = pressedAt;
    g.last.reset();
    const unsigned serial = ++g.serial;
    const std::weak_ptr<TGesture> weak = FGesture;
    TScreenshotDone done = [weak, serial](TFreezeError e, const std::string &detail, QImage image) {
        const std::shared_ptr<TGesture> g = weak.lock();
        if (!g || g->serial != serial || g->state != TState::Waiting) return;
        ScreenshotCame(g, e, detail, std::move(image));
    };
    if (screenshotSource())
        screenshotSource()(std::move(done));
    else
        RequestScreenshot(std::move(done));
}

void TFrozenPick::Move(TPoint p)
{
    TGesture &g = *FGesture;
    if (g.state != TState::Idle && p != g.pressedAt) g.moved = true;
    switch (g.state) {
    case TState::Waiting:
        g.last = p;
        break;
    case TState::Picking:
        if (FrozenPicture()) FrozenPicture()->ResetNudge();
        PickAt(g, p);
        break;
    default:
        break;
    }
}

void TFrozenPick::Release()
{
    TGesture &g = *FGesture;
    switch (g.state) {
    case TState::Waiting:
        g.released = true;
        break;
    case TState::Picking:
        Finish(g, false);
        break;
    case TState::Overlays:
        // Released on the box after the overlays came but before the drag began: the drag
        // must not start without the button held.
        g.released = true;
        break;
    default:
        break;
    }
}

void TFrozenPick::Abandon()
{
    TGesture &g = *FGesture;
    if (g.state != TState::Waiting && g.state != TState::Picking) return;
    SetFrozenPicture(nullptr);
    g.state = TState::Idle;
}

bool TFrozenPick::Active() const
{
    return FGesture->state != TState::Idle;
}

} // namespace tintora
