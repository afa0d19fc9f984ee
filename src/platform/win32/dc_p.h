// What a device context (HDC) is inside the platform layer. Private to it.
#pragma once

#include "GdiTypes.h"

#include <memory>

class QPainter;
class QPaintDevice;

namespace tintora {

// A device context: the painter of a paint in progress, or of a picture the library owns.
// Other platform units derive their own kinds (memory and screen contexts).
struct TDeviceContext
{
    explicit TDeviceContext(QPainter *p = nullptr, QPaintDevice *dev = nullptr)
        : painter(p), device(dev)
    {}
    virtual ~TDeviceContext() = default;
    QPainter *painter;
    QPaintDevice *device;
    std::shared_ptr<void> gdi; // selected pen, brush, bitmap and pen position (Gdi.cpp)
};

} // namespace tintora
