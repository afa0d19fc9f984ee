// The X server's monitors in device pixels, asked of the server itself: the toolkit keeps a
// screen's size only in logical units, rounded, which cannot say where a scaled monitor ends.
// Kept apart because the X headers define names (None, Bool, Status...) the rest must not see.
#include "screenmonitors_p.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace tintora {

bool QueryX11Monitors(void *display, std::vector<TDeviceMonitor> &out)
{
    auto *dpy = static_cast<Display *>(display);
    if (!dpy) return false;
    int events = 0, errors = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(dpy, &events, &errors) || !XRRQueryVersion(dpy, &major, &minor) ||
        major < 1 || (major == 1 && minor < 5))
        return false;
    int count = 0;
    XRRMonitorInfo *list = XRRGetMonitors(dpy, DefaultRootWindow(dpy), True, &count);
    if (!list) return false;
    out.clear();
    for (int i = 0; i < count; ++i) {
        TDeviceMonitor m;
        m.x = list[i].x;
        m.y = list[i].y;
        m.width = list[i].width;
        m.height = list[i].height;
        if (char *name = XGetAtomName(dpy, list[i].name)) {
            m.name = name;
            XFree(name);
        }
        out.push_back(m);
    }
    XRRFreeMonitors(list);
    return !out.empty();
}

} // namespace tintora
