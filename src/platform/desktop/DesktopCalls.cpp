/*
 * Holds one process-wide guard and runs callbacks through it, or directly while no guard is set.
 */
#include "DesktopCalls.h"

namespace tintora {

namespace {
TCallGuard &guard()
{
    static TCallGuard g;
    return g;
}
} // namespace

void SetDesktopCallGuard(TCallGuard g)
{
    guard() = std::move(g);
}

void DesktopCall(const std::function<void()> &call)
{
    if (guard())
        guard()(call);
    else
        call();
}

} // namespace tintora
