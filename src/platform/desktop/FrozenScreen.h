// Picking colours where a client may not read the screen (a Wayland session): one screenshot
// of all screens, taken through the desktop portal when the eyedropper is pressed, stands in
// for the screen until the button is released.
#pragma once

#include "GdiTypes.h"
#include "Types.h"

#include <functional>
#include <string>

namespace tintora {

// How the eyedropper reaches the screen's pixels, chosen once at the first call:
//  - ppX11: the X server is read directly (an X11 session);
//  - ppXWayland: the toolkit talks X to a Wayland desktop's X server, whose screen reads black:
//    the usual gesture, its pixels from the frozen screenshot;
//  - ppWayland: the toolkit is a Wayland client: the frozen screenshot is shown full screen on
//    every output for the drag, so that the pointer stays over the program's own surfaces.
enum class TPickPath { ppX11, ppXWayland, ppWayland };
TPickPath PickPath();
// The rule itself: the toolkit's platform name and the session's variables.
TPickPath PickPathFor(const std::string &platformName, const std::string &waylandDisplay,
                      const std::string &sessionType);

// Why no screenshot came. The screen and the colour stay as they were in every case.
enum class TFreezeError {
    feNone,
    feNoPortal,     // no desktop portal on the session bus (or no session bus)
    feNoScreenshot, // a portal without a screenshot service (no backend for this desktop)
    feRefused,      // the user said no
    feFailed,       // the portal's backend could not take it (or the user said no, on
                    // portals that tell the two apart no further)
    feTimeout,      // no answer in time
    feBadFile,      // the picture the portal wrote could not be read
};

// The drag of the eyedropper on a frozen screen, from the press to the end. One at a time.
class TFrozenPick
{
public:
    struct TEvents
    {
        // Pick at this point of the screen: while the gesture runs, every capture of the screen
        // (GetPixel, BitBlt from the screen's context) reads the frozen picture.
        std::function<void(TPoint)> OnMove;
        // The gesture is over and every overlay gone; cancelled: Escape was pressed.
        std::function<void(bool cancelled)> OnEnd;
        // No screenshot: nothing was picked and no overlay shown. detail: the portal's words.
        std::function<void(TFreezeError, const std::string &detail)> OnFail;
    };
    // At the press on the eyedropper: asks for the screenshot and returns at once. pressedAt:
    // the press in the pressed box's screen coordinates, as Move gets them.
    // offScreen: the colour the magnifier shows beyond every screen.
    static void Begin(TEvents events, TPoint pressedAt, COLORREF offScreen = 0);
    // A pointer move reported by the pressed box, in screen coordinates. Before the screenshot
    // has come it is only remembered; with the overlays up the overlays report the moves. On a
    // Wayland client the box's screen coordinates are off by the window's unknown place: there
    // they tell only whether the pointer has moved since the press.
    static void Move(TPoint p);
    // The release reported by the pressed box. Before the screenshot has come the gesture ends
    // as soon as it is in, with a pick where the pointer is then (a press and release without
    // a move picks nothing).
    static void Release();
    // The program ended the pick itself (Escape on the pressed box): the gesture is dropped
    // without a word, and a screenshot still on its way is thrown away when it comes. With the
    // overlays up the drag ends the gesture.
    static void Abandon();
    static bool Active();
};

// The picture of the frozen screen while a gesture runs: how many pixels, and the pixel under
// a point of the screen (CLR_INVALID outside every screen). Tests and benchmarks use them.
bool ScreenFrozen();

} // namespace tintora
