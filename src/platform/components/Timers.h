// Timers: a component that calls OnTimer every Interval milliseconds while Enabled.
#pragma once

#include "Component.h"

#include <memory>

namespace tintora {

class TTimer : public TComponent
{
public:
    explicit TTimer(TComponent *AOwner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    // Changing the interval of a running timer starts its period anew, as Win32 timers do.
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned ms);

    TNotifyEvent OnTimer;

protected:
    virtual void Timer();

private:
    friend struct TimerClock;
    void restart();
    void tick();
    struct Impl;
    std::unique_ptr<Impl> const d;
    bool FEnabled = true;
    unsigned FInterval = 1000;
};

// A clock for tests: while it is on, timers do not run by themselves but fire when the test
// advances the clock, in order of their due times, each at its due time. Timing rules are thus
// tested exactly and without sleeping.
namespace TimerTestClock {
void SetEnabled(bool on);
bool Enabled();
// Moves the clock forward by ms, firing every tick that falls due on the way (a tick due
// exactly at the end fires too).
void Advance(int ms);
} // namespace TimerTestClock

} // namespace tintora
