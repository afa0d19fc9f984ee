// Inside the frozen screen: the picture the portal gave, mapped onto the screens. Private to
// the component library.
#pragma once

#include "FrozenScreen.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace tintora {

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

// Whether the button was released on the pressed box during the gesture.
bool PickReleased();
// Whether the pressed box saw the pointer move away from the press.
bool PickMoved();

// The screenshot request: one at a time. done runs from the event loop, once.
using TScreenshotDone = std::function<void(TFreezeError, const std::string &detail, QImage)>;
void RequestScreenshot(TScreenshotDone done);
// Tests put their own source of screenshots in the portal's place (an empty one puts the
// portal back).
void SetScreenshotSource(std::function<void(TScreenshotDone)> source);

// Native Wayland: the full-screen windows showing the frozen picture, for one drag. Calls
// move for every position the pointer reaches (and for every nudge) and end(cancelled) once
// the overlays are gone. Returns at once; the drag runs from the event loop. When the button
// is already up (PickReleased) and the pointer had moved (PickMoved), no drag runs: the
// overlays wait for the pointer's position, which the compositor gives the surface under it,
// and move is called once with it.
// offScreen: the colour the magnifier shows beyond every screen.
void ShowPickOverlays(std::function<void(QPointF)> move, std::function<void(bool)> end,
                      COLORREF offScreen);

} // namespace tintora
