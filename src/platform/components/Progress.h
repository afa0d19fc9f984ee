// The progress box of a long task that runs on the main thread: a modal box with a caption, a
// text, a bar and a cancel button, shown only once the task has taken longer than a moment, so
// that a quick one shows nothing.
//
// The task calls Step as it goes, as often as it likes (a call between two looks at the clock
// costs a reading of the clock): the box shows after ShowAfterMs, and from then on each look,
// at most LookEveryMs apart, moves the bar and handles the events that came in, so the box
// paints and answers while the rest of the program's windows wait behind it. The cancel button,
// Escape and closing the box each cancel: Step answers false from then on, and the task stops
// (the program's tasks throw the silent abort, leaving what they would have changed alone).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tintora {

class TProgressBox
{
public:
    static constexpr int ShowAfterMs = 500;
    static constexpr int LookEveryMs = 50;

    // showAfterMs: how long the task runs before the box shows (tests show it at once).
    TProgressBox(const std::string &caption, const std::string &text,
                 const std::string &cancelCaption, int showAfterMs = ShowAfterMs);
    ~TProgressBox();
    TProgressBox(const TProgressBox &) = delete;
    TProgressBox &operator=(const TProgressBox &) = delete;

    // done of total (both of the task's own unit); false once the user has cancelled.
    bool Step(std::uint64_t done, std::uint64_t total);
    bool Cancelled() const;
    // Whether the box has shown.
    bool Shown() const;

private:
    struct Impl;
    std::unique_ptr<Impl> const d;
};

} // namespace tintora
