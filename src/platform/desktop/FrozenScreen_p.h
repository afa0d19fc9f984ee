// Inside the frozen screen: the picture the portal gave, mapped onto the screens. Private to
// the component library.
#pragma once

#include "FrozenScreen.h"
#include "Magnifier.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

// One screenshot of the whole desktop. The compositor draws every output into one picture at
// the largest output scale, so a point p of the desktop (logical units) lies on the device
// pixel floor((p - desktop origin) x picture size / desktop size).
class TFrozenPicture
{
public:
    // screens: the logical geometry of every screen; the picture covers their bounding box.
    TFrozenPicture(QImage picture, QList<QRect> screens);

    const QImage &Picture() const { return FPicture; }
    QRect Desktop() const { return FDesktop; }
    // The device pixel of the picture under p (exact, from the event), nudged.
    QPoint DevicePixel(QPointF p) const;
    // The part of the picture that shows screen s (device pixels).
    QRect DeviceRect(const QRect &screen) const;
    // Whether the device pixel lies on some screen (the picture's parts between the screens
    // show nothing).
    bool OnScreen(QPoint device) const;
    // The block of device pixels w x h centred on the device pixel under the point centre
    // (column w / 2, row h / 2), handed over in parts that lie on a screen:
    // put(offset inside the block, pixels).
    void Grab(QPointF centre, int w, int h,
              const std::function<void(QPoint, const QImage &)> &put) const;

    // The device pixels of the rectangle (the desktop's device pixels, which toLogical maps
    // onto the program's units) into pixels, row by row, 0x00BBGGRR; those on no screen are
    // left as they are.
    void Read(const QRect &want, std::uint32_t *pixels,
              const std::function<QPointF(QPointF)> &toLogical) const;

    // Arrow keys move the pick by whole device pixels from where the pointer is.
    void Nudge(int dx, int dy) { FNudge += QPoint(dx, dy); }
    void ResetNudge() { FNudge = QPoint(); }
    QPoint NudgeOffset() const { return FNudge; }

    // Whether a picture is plausible as a screenshot of these screens: it covers their bounding
    // box at one scale in both directions (a damaged or unrelated file does not).
    static bool Fits(const QImage &picture, const QList<QRect> &screens);

private:
    QImage FPicture;
    QRect FDesktop;
    QList<QRect> FScreens;
    QList<QRect> FDeviceScreens;
    double FScaleX = 1, FScaleY = 1;
    QPoint FNudge;
};

// The picture the running gesture picks from; nullptr when there is none.
TFrozenPicture *FrozenPicture();
// Installs a picture (nullptr removes it): the screen's captures read it from then on.
void SetFrozenPicture(std::unique_ptr<TFrozenPicture> picture);

// The screenshot request: one at a time. done runs from the event loop, once.
using TScreenshotDone = std::function<void(TFreezeError, const std::string &detail, QImage)>;
void RequestScreenshot(TScreenshotDone done);
// Tests put their own source of screenshots in the portal's place (an empty one puts the
// portal back).
void SetScreenshotSource(std::function<void(TScreenshotDone)> source);

// The drag of the eyedropper on a frozen screen, from the press to the end, for one eyedropper
// (TEyedropper runs it on the paths where the screen cannot be read).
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
        // How the overlays' magnifier shows its block.
        std::function<TMagnifierView()> View;
        // The full-screen drag began with the button still held: the gesture is no click.
        std::function<void()> OnDrag;
    };
    // offScreen: the colour the overlays' magnifier shows beyond every screen.
    TFrozenPick(TEvents events, COLORREF offScreen);
    ~TFrozenPick();
    TFrozenPick(const TFrozenPick &) = delete;
    TFrozenPick &operator=(const TFrozenPick &) = delete;

    // At the press on the eyedropper: asks for the screenshot and returns at once. pressedAt:
    // the press in the pressed box's screen coordinates, as Move gets them. Nothing while a
    // gesture runs.
    void Begin(TPoint pressedAt);
    // A pick by clicks on the frozen screen: the screenshot, then the full-screen pictures on
    // every output (on XWayland too), which take the pointer's moves, the clicks and the keys
    // themselves: a left click (or Return) picks, Escape or a right click cancels, the arrows
    // nudge. hint: the line the box beside the pointer shows.
    void BeginClicks(const std::string &hint);
    // A pointer move reported by the pressed box, in screen coordinates. Before the screenshot
    // has come it is only remembered; with the overlays up the overlays report the moves. On a
    // Wayland client the box's screen coordinates are off by the window's unknown place: there
    // they tell only whether the pointer has moved since the press.
    void Move(TPoint p);
    // The release reported by the pressed box. Before the screenshot has come the gesture ends
    // as soon as it is in, with a pick where the pointer is then (a press and release without
    // a move picks nothing).
    void Release();
    // The program ended the pick itself (Escape on the pressed box): the gesture is dropped
    // without a word, and a screenshot still on its way is thrown away when it comes. With the
    // overlays up the drag ends the gesture.
    void Abandon();
    bool Active() const;

private:
    enum class TState;
    struct TGesture;
    void Start(TPoint pressedAt, bool clicks, const std::string &hint);
    static void Finish(TGesture &g, bool cancelled);
    static void PickAt(TGesture &g, TPoint p);
    static void ScreenshotCame(const std::shared_ptr<TGesture> &g, TFreezeError error,
                               const std::string &detail, QImage image);
    const std::shared_ptr<TGesture> FGesture;
};

// Native Wayland: what the overlays need of the gesture they show. move: every position the
// pointer reaches (and every nudge); end(cancelled): once the overlays are gone; released and
// moved: whether the button was let go on the pressed box and whether the pointer had moved
// there; offScreen: the colour the magnifier shows beyond every screen.
struct TOverlayGesture
{
    std::function<void(QPointF)> move;
    std::function<void(bool)> end;
    std::function<bool()> released;
    std::function<bool()> moved;
    std::function<void()> dragging; // the drag begins, the button held
    COLORREF offScreen = 0;
    // How the magnifier shows its block (the zoom and averaging area the program chose).
    std::function<TMagnifierView()> view;
    // A pick by clicks: no drag; the overlays take the moves, clicks and keys themselves, and
    // the box shows hint.
    bool clicks = false;
    std::string hint;
};

// The value the overlays' box shows for the colour under the pointer (empty: its hex and its
// red, green and blue).
void SetOverlayValue(const std::string &value);

// The full-screen windows showing the frozen picture, for one drag. Returns at once; the drag
// runs from the event loop. When the button is already up (released) and the pointer had moved
// (moved), no drag runs: the overlays wait for the pointer's position, which the compositor
// gives the surface under it, and move is called once with it.
void ShowPickOverlays(TOverlayGesture gesture);

} // namespace tintora
