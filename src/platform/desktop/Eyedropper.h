// The eyedropper: one pick from the screen, from the press on the eyedropper's box to the end,
// whatever the desktop. On an X11 desktop the live screen is read; where a client may not read
// it (a Wayland desktop, natively or through XWayland) one screenshot of all screens is taken
// through the desktop portal at the press and picked from, on a native Wayland client shown
// full screen for the drag. The program starts a session and listens to it; it never asks
// which of these runs. Nothing here names the toolkit.
#pragma once

#include "GdiTypes.h"
#include "Magnifier.h"
#include "PickSampler.h"
#include "Types.h"

#include <functional>
#include <memory>
#include <string>

namespace tintora {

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
    feNoGrab,       // a pick by clicks: another program holds the pointer or the keyboard
};

// What moved the pick.
enum class TPickCause {
    pcPointer, // the pointer moved over the pressed box
    pcKey,     // an arrow key (Nudge): the pick follows at once
    pcSession, // the session itself: the screenshot came in, or the drag is out on the
               // full-screen picture; a click on the box alone never picks this way
};

class TEyedropper
{
public:
    struct TEvents
    {
        // Pick at this device pixel of the screen: while the session runs, every capture of
        // the screen (the colour under the point, the magnifier's block round it; GetPixel,
        // BitBlt from the screen's context) reads what the session picks from.
        std::function<void(TPoint, TPickCause)> OnPick;
        // The pick is over (every full-screen picture gone); cancelled: Escape ended it where
        // the desktop hands the key to the session, and the colour goes back to the one before.
        std::function<void(bool cancelled)> OnEnd;
        // No screenshot: nothing was picked, nothing shown, the session is over. detail: the
        // desktop's own words.
        std::function<void(TFreezeError, const std::string &detail)> OnFail;
        // The colour under the pick point, where the session reads it itself (a pick by
        // clicks with its own magnifier): the centre of the magnifier's block, after OnPick.
        // ShowValue, called from here, gives the text the box shows for it.
        std::function<void(TPoint, COLORREF)> OnColour;
    };
    // offScreen: the colour a magnifier shows beyond every screen.
    TEyedropper(TEvents events, COLORREF offScreen);
    ~TEyedropper();
    TEyedropper(const TEyedropper &) = delete;
    TEyedropper &operator=(const TEyedropper &) = delete;

    // Whether a press on the box now begins a pick or joins the running one: false while a
    // pick from a screenshot runs, which a second button leaves alone.
    bool TakesPress() const;
    // The press on the eyedropper's box, at the device pixel under the hot spot. Returns at
    // once; a screenshot, where one is needed, comes from the event loop.
    void Begin(TPoint pressedAt);
    // The pointer moved over the pressed box (held button), to the device pixel p.
    void Move(TPoint p);
    // An arrow key moves the pick by (dx, dy) device pixels from where it is; the pointer
    // follows where the system lets a program move it.
    void Nudge(int dx, int dy);
    // The button was let go on the pressed box. The pick ends (OnEnd) at once, or when the
    // screenshot or the full-screen drag says so.
    void End();
    // The program ended the pick itself (Escape on the box): no event follows, and a
    // screenshot still on its way is thrown away when it comes.
    void Cancel();
    // A pick by clicks, in place of the press and drag: from here on the colour follows the
    // pointer with no button held; a left click (or Return) picks and ends it (OnEnd(false)),
    // Escape or a right click cancels it (OnEnd(true)), the arrow keys nudge (Shift: ten). The
    // session holds the pointer and the keys for it, over every monitor. A box beside the
    // pointer shows hint, and with magnifier also the block of pixels round the pick, its
    // colour and its value (ShowValue). OnFail(feNoGrab) when the pointer cannot be had.
    // False, and nothing begins, where the desktop offers no pick by clicks.
    bool BeginClickPick(const std::string &hint, bool magnifier);
    bool ClickPicking() const;
    // The value the box shows for the colour OnColour has just given.
    void ShowValue(const std::string &text);

    // From Begin (or BeginClickPick) to the end.
    bool Running() const;
    // Whether the pick from Begin ran as a drag over full-screen pictures of the screen (the
    // button held until they were up): whatever it picked, it was no click on the box.
    bool Dragged() const;
    // The device pixel the session picked at last.
    TPoint Point() const;

    // Whether the screen itself can be read outside a pick (no screenshot needed).
    static bool ScreenReadable();

    // What a pick reads (PickSampler.h): the averaging area and the colour management of
    // this session's picks, and the reading itself. During a pick the screen Sample reads is
    // what the session picks from (the frozen screenshot where one is needed).
    TPickSampler &Sampler() { return FSampler; }
    const TPickSampler &Sampler() const { return FSampler; }
    TPickSample Sample(TPoint p, COLORREF *block = nullptr, int columns = 0, int rows = 0) const
    {
        return FSampler.Sample(p, block, columns, rows);
    }
    // The magnifier's zoom (Magnifier.h; any other value gives the default), the same in the
    // window's box and the full-screen pictures, which outline the averaging area too.
    void SetZoom(int zoom) { FZoom = ValidMagnifierZoom(zoom); }
    int Zoom() const { return FZoom; }
    TMagnifierView MagnifierView() const { return TMagnifierView{FZoom, FSampler.Average()}; }

private:
    struct Impl;
    std::unique_ptr<Impl> const d;
    TPickSampler FSampler;
    int FZoom = kMagnifierZoom;
};

} // namespace tintora
