// The one point through which the component library calls program code (event handlers and
// the virtual hooks descendants override). Nothing thrown by program code crosses the
// toolkit's event loop: the silent abort is dropped, anything else goes to
// Application->HandleException and is shown in the error box.
#pragma once

#include <functional>

namespace tintora {

class TObject;

// Runs f; returns false when it raised (after the exception has been handled).
bool SafeCall(TObject *Sender, const std::function<void()> &f);

} // namespace tintora
