#include "frameextents_p.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>
#endif

namespace tintora {

#if QT_CONFIG(xcb)
namespace {
xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The 32-bit values of a property (at most max of them); empty when it is missing.
std::vector<uint32_t> cardinals(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property,
                                xcb_atom_t type, uint32_t max)
{
    std::vector<uint32_t> out;
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, max), nullptr);
    if (r && r->format == 32) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r));
        out.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return out;
}

// The window manager's answer lasts as long as it runs: it is asked again only when another
// one has taken over.
struct Cache
{
    xcb_window_t wm = XCB_WINDOW_NONE;
    std::optional<QMargins> margins;
};
} // namespace

std::optional<QMargins> EstimatedFrameMargins()
{
    // Elsewhere the frame is measured once the window shows.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    const xcb_screen_t *screen = c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data : nullptr;
    if (!screen) return QMargins();
    const xcb_window_t root = screen->root;

    // Names are interned once: a form is sized many times while it is built.
    static const xcb_atom_t wmCheck = atom(c, "_NET_SUPPORTING_WM_CHECK");
    static const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    static const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    const std::vector<uint32_t> check = cardinals(c, root, wmCheck, XCB_ATOM_WINDOW, 1);
    if (check.empty()) return QMargins(); // no window manager: the window is its own frame
    static Cache cache;
    if (cache.wm == check[0] && cache.margins) return cache.margins;

    const std::vector<uint32_t> supported =
        cardinals(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (std::find(supported.begin(), supported.end(), request) == supported.end())
        return std::nullopt;

    // The manager estimates the frame of a window that is not mapped yet: a stand-in of the
    // normal kind is enough, and the program's own windows stay untouched until they show.
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const xcb_atom_t type = atom(c, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t normal = atom(c, "_NET_WM_WINDOW_TYPE_NORMAL");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, probe, type, XCB_ATOM_ATOM, 32, 1, &normal);
    xcb_client_message_event_t ev;
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = probe;
    ev.type = request;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&ev));
    xcb_flush(c);

    std::optional<QMargins> result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::vector<uint32_t> v = cardinals(c, probe, extents, XCB_ATOM_CARDINAL, 4);
        if (v.size() == 4) {
            result = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    if (result) cache = Cache{check[0], result};
    return result;
}
#else
std::optional<QMargins> EstimatedFrameMargins()
{
    return std::nullopt;
}
#endif

} // namespace tintora
