// The screen as device pixels (ScreenPixels.h), on X11 asked of the X server directly.
//
// Why not the toolkit's own screen grab and event positions: both are logical. A grab of a
// logical rectangle on a screen scaled by 2 reads only every second device pixel's start,
// and the toolkit rounds the pointer's position to whole logical units before a widget sees
// it (at 1.5, device x 151 and 152 both arrive as 101). So:
//  - pixels come from the root window (GetImage), in device pixels;
//  - the position of a mouse event is the one the X server put into that very event, which a
//    native event filter notes as the event passes (XInput 2 and core pointer events);
//  - monitors come from the server's RandR monitor list, in device pixels.
// The toolkit keeps a screen's origin in device pixels and scales only its size, so a
// logical point p of a screen with origin o and ratio r is the device point o + (p - o) * r.
// Where there is no X server (offscreen tests, Wayland) the toolkit's screens and grabs stand
// in, as exact as they can be. There a screen's origin is logical: screens of a scale above 1
// side by side would overlap as device pixels, so their origins are counted at the largest
// scale (the scale of the desktop portal's screenshot, whose pixels they then are).
#include "ScreenPixels.h"
#include "FrozenScreen_p.h"

#include "qttypes_p.h"
#include "screenmonitors_p.h"
#include "screenpixels_p.h"

#include <QAbstractNativeEventFilter>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <xcb/xinput.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace tintora {

namespace {

long gScreenCaptures = 0;

struct Monitor
{
    QRect device;     // device pixels
    double ratio = 1; // device pixels per logical unit
    QPointF origin;   // the logical point at the device rectangle's top-left
    std::string name; // the window system's name of it (X11: the RandR monitor's)
    QRectF logical() const
    {
        return QRectF(origin, QSizeF(device.width() / ratio, device.height() / ratio));
    }
};

#if QT_CONFIG(xcb)
QNativeInterface::QX11Application *x11()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
}

xcb_connection_t *connection()
{
    auto *x = x11();
    return x ? x->connection() : nullptr;
}

const xcb_screen_t *rootScreen(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data;
}
#endif

// The monitors, made again whenever the toolkit's screens change.
class Layout
{
public:
    const std::vector<Monitor> &monitors()
    {
        if (!FValid) build();
        return FMonitors;
    }
    void invalidate() { FValid = false; }

    const Monitor *atDevice(QPointF p)
    {
        for (const Monitor &m : monitors())
            if (QRectF(m.device).contains(p)) return &m;
        return nullptr;
    }
    const Monitor *atLogical(QPointF p)
    {
        for (const Monitor &m : monitors())
            if (m.logical().contains(p)) return &m;
        return nullptr;
    }

private:
    void build()
    {
        FValid = true;
        FMonitors.clear();
        if (!qGuiApp) return;
        const auto screens = QGuiApplication::screens();
        auto ratioFor = [&](const std::string &name, QPoint origin) {
            for (QScreen *s : screens)
                if (s->name().toStdString() == name) return s->devicePixelRatio();
            for (QScreen *s : screens)
                if (s->geometry().topLeft() == origin) return s->devicePixelRatio();
            return qGuiApp->devicePixelRatio();
        };
#if QT_CONFIG(xcb)
        if (auto *x = x11()) {
            std::vector<TDeviceMonitor> list;
            if (QueryX11Monitors(x->display(), list)) {
                for (const TDeviceMonitor &d : list) {
                    const QRect r(d.x, d.y, d.width, d.height);
                    FMonitors.push_back(
                        Monitor{r, ratioFor(d.name, r.topLeft()), r.topLeft(), d.name});
                }
                return;
            }
        }
#endif
        QRect desktop;
        double largest = 1;
        for (QScreen *s : screens) {
            desktop |= s->geometry();
            largest = std::max(largest, s->devicePixelRatio());
        }
        for (QScreen *s : screens) {
            const QRect g = s->geometry();
            const double r = s->devicePixelRatio();
            const QPointF o =
                QPointF(desktop.topLeft()) + QPointF(g.topLeft() - desktop.topLeft()) * largest;
            FMonitors.push_back(
                Monitor{QRect(o.toPoint(), QSize(qRound(g.width() * r), qRound(g.height() * r))), r,
                        g.topLeft(), std::string()});
        }
    }

    std::vector<Monitor> FMonitors;
    bool FValid = false;
};

Layout &layout()
{
    static Layout l;
    return l;
}

QPointF toDevice(QPointF logical)
{
    const Monitor *m = layout().atLogical(logical);
    if (!m) return logical;
    return QPointF(m->device.topLeft()) + (logical - m->origin) * m->ratio;
}

QPointF toLogical(QPointF device)
{
    const Monitor *m = layout().atDevice(device);
    if (!m) return device;
    return m->origin + (device - QPointF(m->device.topLeft())) / m->ratio;
}

TPoint floorPoint(QPointF p)
{
    // A whole device position mapped there and back may come out a hair below itself.
    return TPoint{static_cast<int>(std::floor(p.x() + 1e-6)),
                  static_cast<int>(std::floor(p.y() + 1e-6))};
}

// The pointer events of the X server as they pass, newest last: the time and the device
// position the server put into each.
struct PointerEvent
{
    quint32 time = 0;
    double x = 0, y = 0;
};

class PointerEvents : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
#if QT_CONFIG(xcb)
        if (type != "xcb_generic_event_t") return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        switch (e->response_type & 0x7F) {
        case XCB_MOTION_NOTIFY:
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE: {
            const auto *m = static_cast<const xcb_motion_notify_event_t *>(message);
            note(m->time, m->root_x, m->root_y);
            break;
        }
        case XCB_GE_GENERIC: {
            // An XInput 2 device event: press, release and motion share one layout, their
            // root position in 16.16 fixed point.
            const auto *ge = static_cast<const xcb_ge_generic_event_t *>(message);
            if (ge->extension != xinputOpcode()) break;
            if (ge->event_type != XCB_INPUT_BUTTON_PRESS &&
                ge->event_type != XCB_INPUT_BUTTON_RELEASE && ge->event_type != XCB_INPUT_MOTION)
                break;
            const auto *d = static_cast<const xcb_input_button_press_event_t *>(message);
            note(d->time, d->root_x / 65536.0, d->root_y / 65536.0);
            break;
        }
        default:
            break;
        }
#else
        Q_UNUSED(type);
        Q_UNUSED(message);
#endif
        return false;
    }

    // The device position of the toolkit's event e: the noted event of its time whose
    // position the toolkit would have rounded to e's, the oldest not yet claimed (events are
    // delivered in order). false when none is known.
    bool find(const QMouseEvent *e, QPointF &device)
    {
        const QPointF g = e->globalPosition();
        if (FLastTime == e->timestamp() && FLastGlobal == g && FLastValid) {
            device = FLastDevice; // the same event again, delivered to a parent
            return true;
        }
        // Several events of one time can become one toolkit event (it merges motion): the
        // one whose position it kept is the nearest, and of equally near ones the newest.
        unsigned best = FCount;
        double bestDistance = 1.0;
        for (unsigned i = FClaimed; i < FCount; ++i) {
            const PointerEvent &p = FRing[i % FRing.size()];
            if (p.time != e->timestamp()) continue;
            const QPointF l = toLogical(QPointF(p.x, p.y));
            const double distance = std::max(std::abs(l.x() - g.x()), std::abs(l.y() - g.y()));
            if (distance <= bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        if (best == FCount) return false;
        const PointerEvent &p = FRing[best % FRing.size()];
        FClaimed = best + 1;
        device = QPointF(p.x, p.y);
        FLastTime = e->timestamp();
        FLastGlobal = g;
        FLastDevice = device;
        FLastValid = true;
        return true;
    }

private:
    void note(quint32 time, double x, double y)
    {
        FRing[FCount % FRing.size()] = PointerEvent{time, x, y};
        ++FCount;
        if (FCount - FClaimed > FRing.size()) FClaimed = FCount - FRing.size();
    }
#if QT_CONFIG(xcb)
    int xinputOpcode()
    {
        if (FOpcode == -2) {
            FOpcode = -1;
            if (xcb_connection_t *c = connection()) {
                const char name[] = "XInputExtension";
                xcb_query_extension_reply_t *r = xcb_query_extension_reply(
                    c, xcb_query_extension(c, sizeof name - 1, name), nullptr);
                if (r) {
                    if (r->present) FOpcode = r->major_opcode;
                    std::free(r);
                }
            }
        }
        return FOpcode;
    }
    int FOpcode = -2;
#endif
    std::array<PointerEvent, 64> FRing{};
    unsigned FCount = 0, FClaimed = 0;
    quint64 FLastTime = 0;
    QPointF FLastGlobal, FLastDevice;
    bool FLastValid = false;
};

PointerEvents *gPointerEvents = nullptr;

void installScreenPixels()
{
    // Screens exist only in a GUI application; a core one (a settings-only fuzz target) has
    // none to watch.
    QGuiApplication *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!gui) return;
    gPointerEvents = new PointerEvents;
    gui->installNativeEventFilter(gPointerEvents);
    auto invalidate = [] { layout().invalidate(); };
    auto watch = [invalidate, gui](QScreen *s) {
        QObject::connect(s, &QScreen::geometryChanged, gui, invalidate);
    };
    for (QScreen *s : QGuiApplication::screens())
        watch(s);
    QObject::connect(gui, &QGuiApplication::screenAdded, gui, [invalidate, watch](QScreen *s) {
        watch(s);
        invalidate();
    });
    QObject::connect(gui, &QGuiApplication::screenRemoved, gui, invalidate);
    QObject::connect(gui, &QObject::destroyed, [] {
        delete gPointerEvents;
        gPointerEvents = nullptr;
        layout().invalidate();
    });
}
} // namespace

// Before the first event, so that the first press is known exactly too.
Q_COREAPP_STARTUP_FUNCTION(installScreenPixels)

namespace {
struct CurrentMouse
{
    const void *receiver;
    QPoint local;
    TPoint device;
    const CurrentMouse *previous;
};
const CurrentMouse *gCurrent = nullptr;
} // namespace

// A pointer moved by the program: until the server reports it there, the motion events
// still on their way carry where it was before (the server sends one for the old position
// after a warp that follows a synthetic key), and must not move the pick back.
struct Warp
{
    bool pending = false;
    TPoint target;
    QElapsedTimer since;
} gWarp;

TMouseEventScope::TMouseEventScope(const void *receiver, const QMouseEvent *e, QPoint local)
    : FPrevious(gCurrent)
{
    QPointF device;
    if (!gPointerEvents || !gPointerEvents->find(e, device)) device = toDevice(e->globalPosition());
    TPoint p = floorPoint(device);
    if (gWarp.pending) {
        if (p == gWarp.target || gWarp.since.elapsed() > 250)
            gWarp.pending = false;
        else
            p = gWarp.target;
    }
    gCurrent = new CurrentMouse{receiver, local, p, gCurrent};
}

TMouseEventScope::~TMouseEventScope()
{
    delete gCurrent;
    gCurrent = static_cast<const CurrentMouse *>(FPrevious);
}

TPoint ScreenPixelOfLogical(QPointF logical)
{
    return floorPoint(toDevice(logical));
}

TPoint ScreenPixelOfMouse(const void *receiver, const QWidget *widget, int X, int Y)
{
    if (gCurrent && gCurrent->receiver == receiver && gCurrent->local == QPoint(X, Y))
        return gCurrent->device;
    if (!widget) return TPoint{X, Y};
    return floorPoint(toDevice(widget->mapToGlobal(QPointF(X, Y))));
}

TPoint PointerScreenPixel()
{
#if QT_CONFIG(xcb)
    if (xcb_connection_t *c = connection()) {
        if (const xcb_screen_t *s = rootScreen(c)) {
            xcb_query_pointer_reply_t *r =
                xcb_query_pointer_reply(c, xcb_query_pointer(c, s->root), nullptr);
            if (r) {
                const TPoint p{r->root_x, r->root_y};
                std::free(r);
                return p;
            }
        }
    }
#endif
    return floorPoint(toDevice(QPointF(QCursor::pos())));
}

bool MovePointerToScreenPixel(TPoint p)
{
#if QT_CONFIG(xcb)
    if (xcb_connection_t *c = connection()) {
        if (const xcb_screen_t *s = rootScreen(c)) {
            xcb_warp_pointer(c, XCB_NONE, s->root, 0, 0, 0, 0, static_cast<std::int16_t>(p.X),
                             static_cast<std::int16_t>(p.Y));
            xcb_flush(c);
            gWarp.pending = true;
            gWarp.target = p;
            gWarp.since.start();
            return true;
        }
    }
#endif
    Q_UNUSED(p);
    return false;
}

int ScreenMonitorIndex(TPoint p)
{
    const auto &monitors = layout().monitors();
    for (std::size_t i = 0; i < monitors.size(); ++i)
        if (QRectF(monitors[i].device).contains(QPointF(p.X + 0.5, p.Y + 0.5)))
            return static_cast<int>(i);
    return -1;
}

std::string ScreenMonitorName(int index)
{
    const auto &monitors = layout().monitors();
    return index >= 0 && std::size_t(index) < monitors.size() ? monitors[index].name
                                                              : std::string();
}

bool ScreenPixelOnScreen(TPoint p)
{
    if (const TFrozenPicture *frozen = FrozenPicture())
        return frozen->OnScreen(frozen->DevicePixel(toLogical(QPointF(p.X + 0.5, p.Y + 0.5))));
    return layout().atDevice(QPointF(p.X + 0.5, p.Y + 0.5)) != nullptr;
}

#if QT_CONFIG(xcb)
namespace {
// How the root window's pixels hold their channels: where each channel's bits lie in a pixel
// value (the root visual's masks) and how a pixel value lies in the image's bytes.
struct X11PixelFormat
{
    bool valid = false;
    int bytesPerPixel = 0;
    int scanlinePad = 32; // bits
    bool msbFirst = false;
    std::uint32_t mask[3] = {};
    int shift[3] = {};
    TPixelDepth depth;
};

X11PixelFormat pixelFormat(xcb_connection_t *c, const xcb_screen_t *s)
{
    X11PixelFormat f;
    const xcb_setup_t *setup = xcb_get_setup(c);
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == s->root_depth) {
            f.bytesPerPixel = it.data->bits_per_pixel / 8;
            f.scanlinePad = it.data->scanline_pad;
        }
    f.msbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    const xcb_visualtype_t *visual = nullptr;
    for (auto d = xcb_screen_allowed_depths_iterator(s); d.rem && !visual; xcb_depth_next(&d)) {
        if (d.data->depth != s->root_depth) continue;
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == s->root_visual) {
                visual = v.data;
                break;
            }
    }
    if (!visual || (visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR &&
                    visual->_class != XCB_VISUAL_CLASS_DIRECT_COLOR))
        return f;
    if (f.bytesPerPixel < 2 || f.bytesPerPixel > 4 || f.scanlinePad < 8) return f;
    const std::uint32_t masks[3] = {visual->red_mask, visual->green_mask, visual->blue_mask};
    std::uint16_t *max[3] = {&f.depth.RMax, &f.depth.GMax, &f.depth.BMax};
    for (int i = 0; i < 3; ++i) {
        std::uint32_t m = masks[i];
        if (!m) return f;
        int shift = 0;
        while (!(m & 1)) {
            m >>= 1;
            ++shift;
        }
        if (m > 0xFFFF || (m & (m + 1))) return f; // not one run of at most 16 bits
        f.mask[i] = masks[i];
        f.shift[i] = shift;
        *max[i] = static_cast<std::uint16_t>(m);
    }
    f.valid = true;
    return f;
}

// The root window's format, asked once per connection.
const X11PixelFormat &rootPixelFormat(xcb_connection_t *c)
{
    static xcb_connection_t *known = nullptr;
    static X11PixelFormat format;
    if (known != c) {
        known = c;
        format = pixelFormat(c, rootScreen(c));
    }
    return format;
}
} // namespace
#endif

bool ReadScreenPixelsDeep(const TRect &rect, TDevicePixel *pixels, TPixelDepth &depth)
{
    depth = TPixelDepth{};
    const QRect want = ToQRect(rect);
    if (want.isEmpty() || !qGuiApp) return false;
    const int stride = want.width();
    auto put8 = [&](int x, int y, int r, int g, int b) {
        TDevicePixel &p = pixels[(y - want.top()) * stride + (x - want.left())];
        p = TDevicePixel{std::uint16_t(r), std::uint16_t(g), std::uint16_t(b), true};
    };
    // While the eyedropper picks from a frozen screenshot (Wayland), that is the screen: each
    // device pixel from where its centre lies in the picture.
    if (const TFrozenPicture *frozen = FrozenPicture()) {
        ++gScreenCaptures;
        constexpr COLORREF kOff = 0xFF000000u;
        std::vector<COLORREF> read(std::size_t(want.width()) * want.height(), kOff);
        frozen->Read(want, read.data(), [](QPointF device) { return toLogical(device); });
        for (int y = want.top(); y <= want.bottom(); ++y)
            for (int x = want.left(); x <= want.right(); ++x) {
                const COLORREF c = read[(y - want.top()) * stride + (x - want.left())];
                if (c != kOff) put8(x, y, GetRValue(c), GetGValue(c), GetBValue(c));
            }
        return true;
    }
    // The part on the monitors, as one rectangle: a block across a boundary is one read.
    QRect on;
    for (const Monitor &m : layout().monitors())
        on |= want & m.device;
    if (on.isEmpty()) return true; // nothing of it is on a screen: nothing to read
    auto onMonitor = [](int x, int y) {
        for (const Monitor &m : layout().monitors())
            if (m.device.contains(x, y)) return true;
        return false;
    };
#if QT_CONFIG(xcb)
    if (xcb_connection_t *c = connection()) {
        const xcb_screen_t *s = rootScreen(c);
        const X11PixelFormat &f = rootPixelFormat(c);
        on &= QRect(0, 0, s->width_in_pixels, s->height_in_pixels);
        if (on.isEmpty()) return true;
        if (f.valid) {
            ++gScreenCaptures;
            xcb_get_image_reply_t *r =
                xcb_get_image_reply(c,
                                    xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, s->root, on.x(),
                                                  on.y(), on.width(), on.height(), ~0u),
                                    nullptr);
            if (!r) return false;
            const std::uint8_t *data = xcb_get_image_data(r);
            const std::size_t length = std::size_t(xcb_get_image_data_length(r));
            const std::size_t rowBytes =
                (std::size_t(on.width()) * f.bytesPerPixel * 8 + f.scanlinePad - 1) /
                f.scanlinePad * f.scanlinePad / 8;
            if (length < rowBytes * on.height()) {
                std::free(r);
                return false;
            }
            depth = f.depth;
            const int n = f.bytesPerPixel;
            for (int y = on.top(); y <= on.bottom(); ++y) {
                const std::uint8_t *row = data + (y - on.top()) * rowBytes;
                TDevicePixel *out = pixels + (y - want.top()) * stride - want.left();
                for (int x = on.left(); x <= on.right(); ++x) {
                    if (!onMonitor(x, y)) continue;
                    const std::uint8_t *px = row + (x - on.left()) * n;
                    std::uint32_t v = 0;
                    for (int i = 0; i < n; ++i)
                        v |= std::uint32_t(px[f.msbFirst ? i : n - 1 - i]) << (8 * (n - 1 - i));
                    out[x] = TDevicePixel{std::uint16_t((v & f.mask[0]) >> f.shift[0]),
                                          std::uint16_t((v & f.mask[1]) >> f.shift[1]),
                                          std::uint16_t((v & f.mask[2]) >> f.shift[2]), true};
                }
            }
            std::free(r);
            return true;
        }
    }
#endif
    // The toolkit's grab, screen by screen: a logical rectangle that covers the device part,
    // each device pixel taken from where it lies in the picture. (8 bits a channel: the
    // toolkit's screen pictures hold no more.)
    bool ok = true;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        const double r = screen->devicePixelRatio();
        const QRect device(g.topLeft(), QSize(qRound(g.width() * r), qRound(g.height() * r)));
        const QRect part = want & device;
        if (part.isEmpty()) continue;
        const QPointF l0 = g.topLeft() + (QPointF(part.topLeft()) - g.topLeft()) / r;
        const QPointF l1 =
            g.topLeft() + (QPointF(part.bottomRight() + QPoint(1, 1)) - g.topLeft()) / r;
        const QRect logical(QPoint(int(std::floor(l0.x())), int(std::floor(l0.y()))),
                            QPoint(int(std::ceil(l1.x())) - 1, int(std::ceil(l1.y())) - 1));
        ++gScreenCaptures;
        const QImage image =
            screen->grabWindow(0, logical.x(), logical.y(), logical.width(), logical.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        if (image.isNull()) {
            ok = false;
            continue;
        }
        // The picture's pixels per logical unit, whatever the grab gave.
        const double sx = image.width() / double(logical.width());
        const double sy = image.height() / double(logical.height());
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x) {
                const double lx = g.x() + (x + 0.5 - g.x()) / r, ly = g.y() + (y + 0.5 - g.y()) / r;
                const int ix = std::clamp(int((lx - logical.x()) * sx), 0, image.width() - 1);
                const int iy = std::clamp(int((ly - logical.y()) * sy), 0, image.height() - 1);
                const QRgb c = image.pixel(ix, iy);
                put8(x, y, qRed(c), qGreen(c), qBlue(c));
            }
    }
    return ok;
}

bool ReadScreenPixels(const TRect &rect, COLORREF *pixels)
{
    const QRect want = ToQRect(rect);
    if (want.isEmpty() || !qGuiApp) return false;
    std::vector<TDevicePixel> deep(std::size_t(want.width()) * want.height());
    TPixelDepth depth;
    const bool ok = ReadScreenPixelsDeep(rect, deep.data(), depth);
    for (std::size_t i = 0; i < deep.size(); ++i)
        if (deep[i].On) pixels[i] = DevicePixelToColorRef(deep[i], depth);
    return ok;
}

void ScreenPixelToWidget(const QWidget *widget, TPoint p, double &X, double &Y)
{
    const QPointF g = toLogical(QPointF(p.X + 0.5, p.Y + 0.5));
    QPointF l = g;
    if (widget) l = widget->mapFromGlobal(g);
    X = l.x();
    Y = l.y();
}

long ScreenCaptureCount()
{
    return gScreenCaptures;
}

} // namespace tintora
