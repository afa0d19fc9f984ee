// Private to the component library: the window system's monitors in device pixels.
#pragma once

#include <string>
#include <vector>

namespace tintora {

struct TDeviceMonitor
{
    int x = 0, y = 0, width = 0, height = 0; // device pixels
    std::string name;
};

// The monitors of the X display (an Xlib Display *); false when the server cannot tell.
bool QueryX11Monitors(void *display, std::vector<TDeviceMonitor> &out);

} // namespace tintora
