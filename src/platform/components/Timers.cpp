#include "Timers.h"

#include "Dispatch.h"

#include <QObject>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace tintora {

namespace {
bool testClockOn = false;
long long testNow = 0;
std::vector<TTimer *> &testTimers()
{
    static std::vector<TTimer *> timers;
    return timers;
}
} // namespace

struct TTimer::Impl
{
    QTimer timer;
    long long due = 0; // on the test clock
};

TTimer::TTimer(TComponent *AOwner) : TComponent(AOwner), d(std::make_unique<Impl>())
{
    // The toolkit's default timers may fire 5 % early; a repeat button's 400 ms and 100 ms are
    // meant as they stand.
    d->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&d->timer, &QTimer::timeout, [this] { tick(); });
    testTimers().push_back(this);
    restart();
}

TTimer::~TTimer()
{
    auto &all = testTimers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void TTimer::SetEnabled(bool v)
{
    if (v == FEnabled) return;
    FEnabled = v;
    restart();
}

void TTimer::SetInterval(unsigned ms)
{
    if (ms == FInterval) return;
    FInterval = ms;
    restart();
}

void TTimer::restart()
{
    d->timer.stop();
    d->due = testNow + FInterval;
    if (FEnabled && FInterval > 0 && !testClockOn) d->timer.start(static_cast<int>(FInterval));
}

void TTimer::Timer()
{
    if (OnTimer) OnTimer(this);
}

void TTimer::tick()
{
    SafeCall(this, [this] { Timer(); });
}

// Runs the ticks that fall due up to the end of an advance of the test clock.
struct TimerClock
{
    static void RestartAll()
    {
        for (TTimer *t : testTimers())
            t->restart();
    }
    static void Advance(int ms)
    {
        const long long end = testNow + ms;
        for (;;) {
            TTimer *next = nullptr;
            for (TTimer *t : testTimers())
                if (t->FEnabled && t->FInterval > 0 && t->d->due <= end &&
                    (!next || t->d->due < next->d->due))
                    next = t;
            if (!next) break;
            testNow = next->d->due;
            next->d->due = testNow + next->FInterval; // the handler may set a new interval
            next->tick();
        }
        testNow = end;
    }
};

namespace TimerTestClock {

void SetEnabled(bool on)
{
    testClockOn = on;
    testNow = 0;
    TimerClock::RestartAll();
}

bool Enabled()
{
    return testClockOn;
}

} // namespace TimerTestClock

void TimerTestClock::Advance(int ms)
{
    TimerClock::Advance(ms);
}

} // namespace tintora
