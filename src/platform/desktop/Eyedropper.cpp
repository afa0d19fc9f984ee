#include "Eyedropper.h"

#include "DesktopCalls.h"
#include "FrozenScreen_p.h"
#include "ScreenPixels.h"

#include <optional>

namespace tintora {

struct TEyedropper::Impl
{
    TEvents events;
    COLORREF offScreen;
    bool running = false;
    TPoint point{};
    // Where the screen cannot be read: the gesture on the frozen screenshot.
    std::optional<TFrozenPick> frozen;

    void Pick(TPoint p, TPickCause cause)
    {
        point = p;
        if (events.OnPick) DesktopCall([&] { events.OnPick(p, cause); });
    }
    void Ended(bool cancelled)
    {
        running = false;
        if (events.OnEnd) DesktopCall([&] { events.OnEnd(cancelled); });
    }
};

TEyedropper::TEyedropper(TEvents events, COLORREF offScreen) : d(std::make_unique<Impl>())
{
    d->events = std::move(events);
    d->offScreen = offScreen;
    if (!ScreenReadable()) {
        TFrozenPick::TEvents frozen;
        Impl *impl = d.get();
        frozen.OnMove = [impl](TPoint p) { impl->Pick(p, TPickCause::pcSession); };
        frozen.OnEnd = [impl](bool cancelled) { impl->Ended(cancelled); };
        frozen.OnFail = [impl](TFreezeError e, const std::string &detail) {
            impl->running = false;
            if (impl->events.OnFail) impl->events.OnFail(e, detail);
        };
        frozen.View = [this] { return MagnifierView(); };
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
    if (d->frozen) d->frozen->Abandon();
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
