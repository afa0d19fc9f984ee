// The frozen screen: the path the eyedropper takes, the picture it picks from and the gesture
// from the press to the end.
#include "FrozenScreen_p.h"

#include "DesktopCalls.h"
#include "screenpixels_p.h"

#include <QGuiApplication>
#include <QScreen>

#include <chrono>
#include <cmath>
#include <cstdio>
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

namespace {
enum class TPickState { Idle, Waiting, Picking, Overlays };

struct TGesture
{
    TPickState state = TPickState::Idle;
    TFrozenPick::TEvents events;
    bool released = false;
    bool moved = false;
    TPoint pressedAt{};
    std::optional<TPoint> last; // the last position known on the screen
    unsigned serial = 0;        // tells a late answer from the gesture it belonged to
    COLORREF offScreen = 0;     // what the overlays' magnifier shows beyond every screen
};

std::function<void(TScreenshotDone)> &screenshotSource()
{
    static std::function<void(TScreenshotDone)> source;
    return source;
}

TGesture &gesture()
{
    static TGesture g;
    return g;
}

QList<QRect> ScreenGeometries()
{
    QList<QRect> list;
    for (QScreen *s : QGuiApplication::screens())
        list.append(s->geometry());
    return list;
}

void Finish(bool cancelled)
{
    TGesture &g = gesture();
    g.state = TPickState::Idle;
    auto events = std::move(g.events);
    g.events = {};
    // The picture stays until the end is handled: a pick still waiting for its frame reads it.
    if (events.OnEnd) DesktopCall([&] { events.OnEnd(cancelled); });
    SetFrozenPicture(nullptr);
}

void PickAt(TPoint p)
{
    TGesture &g = gesture();
    g.last = p;
    // End-to-end tests see where the frozen picture was read.
    static const bool log = qEnvironmentVariableIsSet("TINTORA_TEST_EYEDROPPER");
    if (log) {
        std::printf("eyedropper: pick %d %d\n", p.X, p.Y);
        std::fflush(stdout);
    }
    if (g.events.OnMove) DesktopCall([&] { g.events.OnMove(p); });
}

void ScreenshotCame(unsigned serial, TFreezeError error, const std::string &detail, QImage image)
{
    TGesture &g = gesture();
    if (g.serial != serial || g.state != TPickState::Waiting) return;
    static const bool log = qEnvironmentVariableIsSet("TINTORA_TEST_EYEDROPPER");
    if (log) {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
        std::printf("eyedropper: screenshot in %lld\n", static_cast<long long>(ns));
        std::fflush(stdout);
    }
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
        g.state = TPickState::Idle;
        auto events = std::move(g.events);
        g.events = {};
        if (events.OnFail) DesktopCall([&] { events.OnFail(error, why); });
        return;
    }
    SetFrozenPicture(std::make_unique<TFrozenPicture>(std::move(image), screens));
    if (PickPath() == TPickPath::ppWayland) {
        // A press and release on the box before the picture came picks nothing; a release
        // after a move picks where the pointer is, once the overlays learn it.
        if (g.released && !g.moved) {
            Finish(false);
            return;
        }
        g.state = TPickState::Overlays;
        ShowPickOverlays(
            [](QPointF p) {
                // The screen's device pixels, as the rest of the program counts them.
                if (gesture().state == TPickState::Overlays) PickAt(ScreenPixelOfLogical(p));
            },
            [](bool cancelled) {
                if (gesture().state == TPickState::Overlays) Finish(cancelled);
            },
            g.offScreen);
        return;
    }
    g.state = TPickState::Picking;
    if (g.last) PickAt(*g.last);
    if (g.released) Finish(false);
}
} // namespace

void SetScreenshotSource(std::function<void(TScreenshotDone)> source)
{
    screenshotSource() = std::move(source);
}

void TFrozenPick::Begin(TEvents events, TPoint pressedAt, COLORREF offScreen)
{
    TGesture &g = gesture();
    if (g.state != TPickState::Idle) return;
    g.state = TPickState::Waiting;
    g.events = std::move(events);
    g.released = false;
    g.moved = false;
    g.pressedAt = pressedAt;
    g.offScreen = offScreen;
    g.last.reset();
    const unsigned serial = ++g.serial;
    TScreenshotDone done = [serial](TFreezeError e, const std::string &detail, QImage image) {
        ScreenshotCame(serial, e, detail, std::move(image));
    };
    if (screenshotSource())
        screenshotSource()(std::move(done));
    else
        RequestScreenshot(std::move(done));
}

void TFrozenPick::Move(TPoint p)
{
    TGesture &g = gesture();
    if (g.state != TPickState::Idle && p != g.pressedAt) g.moved = true;
    switch (g.state) {
    case TPickState::Waiting:
        g.last = p;
        break;
    case TPickState::Picking:
        if (FrozenPicture()) FrozenPicture()->ResetNudge();
        PickAt(p);
        break;
    default:
        break;
    }
}

void TFrozenPick::Release()
{
    TGesture &g = gesture();
    switch (g.state) {
    case TPickState::Waiting:
        g.released = true;
        break;
    case TPickState::Picking:
        Finish(false);
        break;
    case TPickState::Overlays:
        // Released on the box after the overlays came but before the drag began: the drag
        // must not start without the button held.
        g.released = true;
        break;
    default:
        break;
    }
}

bool PickReleased()
{
    return gesture().released;
}

bool PickMoved()
{
    return gesture().moved;
}

void TFrozenPick::Abandon()
{
    TGesture &g = gesture();
    if (g.state != TPickState::Waiting && g.state != TPickState::Picking) return;
    SetFrozenPicture(nullptr);
    g.state = TPickState::Idle;
    g.events = {};
}

bool TFrozenPick::Active()
{
    return gesture().state != TPickState::Idle;
}

} // namespace tintora
