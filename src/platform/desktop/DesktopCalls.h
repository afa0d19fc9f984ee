// How the desktop services call the program back (the eyedropper's events): through one guard
// that the component library installs, its dispatch point, so that nothing the program throws
// crosses the toolkit's event loop. Nothing here names the toolkit.
#pragma once

#include <functional>

namespace tintora {

using TCallGuard = std::function<void(const std::function<void()> &call)>;
// Installs the guard (an empty one calls straight through).
void SetDesktopCallGuard(TCallGuard guard);
// Runs call through the guard.
void DesktopCall(const std::function<void()> &call);

} // namespace tintora
