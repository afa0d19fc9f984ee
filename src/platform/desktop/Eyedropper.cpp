#include "Eyedropper.h"

#include "DesktopCalls.h"
#include "FrozenScreen_p.h"
#include "Magnifier.h"
#include "ScreenPixels.h"
#include "livepick_p.h"
#include "log_p.h"

#include <QColor>
#include <QImage>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

namespace tintora {

struct TEyedropper::Impl
{
    const TEyedropper *owner = nullptr; // its sampler and magnifier view
    TEvents events;
    COLORREF offScreen;
    bool running = false;
    TPoint point{};
    // Where the screen cannot be read: the gesture on the frozen screenshot.
    std::optional<TFrozenPick> frozen;
    // A pick by clicks on the live screen: the box beside the pointer that holds it.
    std::unique_ptr<TLivePick> live;
    bool clickMode = false;
    bool dragged = false; // the frozen gesture's drag ran: no click
    bool magnifier = false;
    std::string value;
    // The box had to leave the pick point: the pixels there are read again once the windows
    // under it have had the time to paint, and a click meanwhile waits for that.
    QObject settleGuard;
    unsigned settleSerial = 0;
    bool settling = false;
    bool pickWaiting = false;

    void Pick(TPoint p, TPickCause cause)
    {
        point = p;
        if (live && live->MoveBeside(p)) Settle();
        if (events.OnPick) DesktopCall([&] { events.OnPick(p, cause); });
        if (live) ShowBox(p);
        if (frozen && clickMode && magnifier) FrozenValue(p);
    }
    // A pick by clicks on the frozen screen: the overlays' box shows the program's value for
    // the pixel the screen's reading gives there (the picture, nudges included).
    void FrozenValue(TPoint p)
    {
        // What cannot be read picks white, as GetPixel's invalid colour does.
        const TPickSample sample = owner->Sample(p);
        const COLORREF c = sample.Colour == CLR_INVALID ? RGB(255, 255, 255) : sample.Colour;
        value.clear();
        if (events.OnColour) DesktopCall([&] { events.OnColour(p, c); });
        SetOverlayValue(value);
    }
    void Settle()
    {
        constexpr int kRepaint = 60; // ms: another program's repaint of what the box uncovered
        settling = true;
        const unsigned serial = ++settleSerial;
        QTimer::singleShot(kRepaint, &settleGuard, [this, serial] {
            if (serial != settleSerial || !live) return;
            settling = false;
            if (events.OnPick) DesktopCall([&] { events.OnPick(point, TPickCause::pcSession); });
            ShowBox(point);
            if (pickWaiting) {
                pickWaiting = false;
                Ended(false);
            }
        });
    }
    void ClickPicked(TPoint p)
    {
        if (p != point) Pick(p, TPickCause::pcPointer);
        if (settling)
            pickWaiting = true;
        else
            Ended(false);
    }
    void Ended(bool cancelled)
    {
        running = false;
        clickMode = false;
        settling = pickWaiting = false;
        ++settleSerial;
        live.reset();
        if (events.OnEnd) DesktopCall([&] { events.OnEnd(cancelled); });
    }
    // The box of a pick by clicks: the block round p (one read of the screen), its centre's
    // colour handed to the program for its value.
    void ShowBox(TPoint p)
    {
        TMagnifierBoxLook look;
        qCDebug(lcEyedropper, "eyedropper: pick %d %d", p.X, p.Y);
        if (magnifier) {
            // The block the box shows at the zoom, and at least the averaging area; the value
            // is the sampler's (the area's mean, the display's profile when asked).
            const TMagnifierView view = owner->MagnifierView();
            const int side = std::max(1, view.Average);
            const int w = std::max(MagnifierSpan(kMagnifierWidth, view.Zoom), side | 1);
            const int h = std::max(MagnifierSpan(kMagnifierHeight, view.Zoom), side | 1);
            std::vector<COLORREF> px(std::size_t(w) * h, offScreen);
            const TPickSample sample = owner->Sample(p, px.data(), w, h);
            QImage block(w, h, QImage::Format_RGB32);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const COLORREF c = px[std::size_t(y) * w + x];
                    block.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
                }
            // What cannot be read picks white, as GetPixel's invalid colour does.
            const COLORREF centre =
                sample.Colour == CLR_INVALID ? RGB(255, 255, 255) : sample.Colour;
            value.clear();
            if (events.OnColour) DesktopCall([&] { events.OnColour(p, centre); });
            look.block = std::move(block);
            look.view = view;
            look.swatch = QColor(GetRValue(centre), GetGValue(centre), GetBValue(centre));
            look.value = QString::fromStdString(value);
        }
        if (live) live->Show(p, std::move(look));
    }
};

TEyedropper::TEyedropper(TEvents events, COLORREF offScreen) : d(std::make_unique<Impl>())
{
    d->owner = this;
    d->events = std::move(events);
    d->offScreen = offScreen;
    if (!ScreenReadable()) {
        TFrozenPick::TEvents frozen;
        Impl *impl = d.get();
        frozen.OnMove = [impl](TPoint p) { impl->Pick(p, TPickCause::pcSession); };
        frozen.OnEnd = [impl](bool cancelled) { impl->Ended(cancelled); };
        frozen.OnFail = [impl](TFreezeError e, const std::string &detail) {
            impl->running = false;
            impl->clickMode = false;
            if (impl->events.OnFail) impl->events.OnFail(e, detail);
        };
        frozen.View = [this] { return MagnifierView(); };
        frozen.OnDrag = [impl] { impl->dragged = true; };
        d->frozen.emplace(std::move(frozen), offScreen);
    }
}

TEyedropper::~TEyedropper() = default;

bool TEyedropper::ScreenReadable()
{
    return PickPath() == TPickPath::ppX11;
}

bool TEyedropper::TakesPress() const
{
    return !(d->frozen && d->frozen->Active());
}

void TEyedropper::Begin(TPoint pressedAt)
{
    if (!d->running) FSampler.Refresh(); // the displays' profiles as they are now
    if (!d->running) d->point = pressedAt;
    if (!d->running) d->dragged = false;
    d->running = true;
    if (d->frozen) d->frozen->Begin(pressedAt);
}

void TEyedropper::Move(TPoint p)
{
    if (!d->running) return;
    if (d->frozen)
        // XWayland: picked from the screenshot once it is in. Native Wayland: the box's
        // positions are relative to a window whose place on the screen is unknown; they only
        // tell that the pointer moved, and the full-screen pictures report where it is.
        d->frozen->Move(p);
    else
        d->Pick(p, TPickCause::pcPointer);
}

void TEyedropper::Nudge(int dx, int dy)
{
    if (!d->running) return;
    const TPoint to{d->point.X + dx, d->point.Y + dy};
    // The pick follows at once; the pointer follows where the system lets it (its move then
    // lands on the same pixel).
    d->Pick(to, TPickCause::pcKey);
    MovePointerToScreenPixel(to);
}

void TEyedropper::End()
{
    if (!d->running) return;
    if (d->frozen)
        d->frozen->Release(); // the pick ends when the gesture says so
    else
        d->Ended(false);
}

void TEyedropper::Cancel()
{
    d->running = false;
    d->clickMode = false;
    d->settling = d->pickWaiting = false;
    ++d->settleSerial;
    d->live.reset();
    if (d->frozen) d->frozen->Abandon();
}

bool TEyedropper::BeginClickPick(const std::string &hint, bool magnifier)
{
    if (d->running || (d->frozen && d->frozen->Active())) return false;
    if (d->frozen) {
        // One screenshot, then the full-screen pictures take the pointer, clicks and keys.
        d->running = true;
        d->clickMode = true;
        d->magnifier = magnifier;
        SetOverlayValue(std::string());
        d->frozen->BeginClicks(hint);
        return true;
    }
    d->running = true;
    d->clickMode = true;
    d->magnifier = magnifier;
    d->point = PointerScreenPixel();
    Impl *impl = d.get();
    TLivePickEvents live;
    live.move = [impl](TPoint p) { impl->Pick(p, TPickCause::pcPointer); };
    live.pick = [impl](TPoint p) { impl->ClickPicked(p); };
    live.cancel = [impl] { impl->Ended(true); };
    live.nudge = [this](int dx, int dy) { Nudge(dx, dy); };
    live.fail = [impl](const std::string &why) {
        impl->running = false;
        impl->clickMode = false;
        impl->live.reset();
        if (impl->events.OnFail)
            DesktopCall([&] { impl->events.OnFail(TFreezeError::feNoGrab, why); });
    };
    d->live = std::make_unique<TLivePick>(std::move(live), hint, magnifier);
    return true;
}

bool TEyedropper::ClickPicking() const
{
    return d->running && d->clickMode;
}

void TEyedropper::ShowValue(const std::string &text)
{
    d->value = text;
}

bool TEyedropper::Dragged() const
{
    return d->dragged;
}

bool TEyedropper::Running() const
{
    return d->running;
}

TPoint TEyedropper::Point() const
{
    return d->point;
}

} // namespace tintora
