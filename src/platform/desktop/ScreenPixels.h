// The screen as device pixels: the one way the program reads what is on the screen and where
// the pointer is on it.
//
// Every position in this header is a DEVICE PIXEL of the virtual desktop: the pixels the
// window system really has (X11: the root window's pixels). On a scaled screen
// (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, Xft.dpi) one unit of the program's own windows
// covers 1.25, 1.5, 2 ... of them, and a colour picker must still reach each one. So picking
// never goes through a rounded logical position:
//
//   mouse event of a control at (X, Y)
//        |  ScreenPixelOfMouse(control, X, Y)    the device pixel under the hot spot, taken
//        v                                       from the window system's own event
//   device point P ----> ReadScreenPixels(rect round P, pixels)   the pixels themselves
//
// The eyedropper's session (Eyedropper.h) decides where the pixels come from: where the live
// screen can be read (X11) ReadScreenPixels reads it; where it cannot (Wayland) the session
// takes one frozen picture of the screens at the press and ReadScreenPixels reads from that
// picture until the pick ends. Callers do not know which: they keep asking for "the pixels
// round this point of the screen".
//
// The same for a control of the component library: ScreenPixelOfMouse and ScreenPixelToClient
// (Controls.h). GUI thread only. Nothing here names the toolkit.
#pragma once

#include "DevicePixels.h"
#include "GdiTypes.h"
#include "Types.h"

namespace tintora {

// Where the pointer's hot spot is now, in device pixels.
TPoint PointerScreenPixel();

// Moves the pointer's hot spot onto device pixel p. False where the system does not let a
// program move the pointer (then only the program's own idea of the pick point moves).
bool MovePointerToScreenPixel(TPoint p);

// Copies the device pixels of the rectangle (half-open, device pixels) into pixels: row by
// row from the top, Width() values a row, each 0x00BBGGRR. A pixel that lies on no screen
// (beyond the desktop, in a gap between monitors) is left as the caller put it. False when the
// screen could not be read at all.
bool ReadScreenPixels(const TRect &rect, COLORREF *pixels);

// The same at the screen's own precision (10 bits a channel on a screen of depth 30): every
// pixel read is set On, the rest are left as the caller put them; depth receives the largest
// value of each channel. One read of the screen, counted as ReadScreenPixels counts it.
bool ReadScreenPixelsDeep(const TRect &rect, TDevicePixel *pixels, TPixelDepth &depth);

// Whether device pixel p lies on some screen (monitor).
bool ScreenPixelOnScreen(TPoint p);

// How many times the screen has been read (one per ReadScreenPixels that reached the screen):
// the eyedropper's one capture per pointer move is counted with it.
long ScreenCaptureCount();

} // namespace tintora
