#include "Dispatch.h"

#include "Application.h"
#include "DesktopCalls.h"
#include "SysUtils.h"

#include <cstdio>

namespace tintora {

bool SafeCall(TObject *Sender, const std::function<void()> &f)
{
    try {
        f();
        return true;
    } catch (const EAbort &) {
        return false;
    } catch (...) {
        std::exception_ptr e = std::current_exception();
        try {
            if (Application)
                Application->HandleException(Sender, e);
            else
                std::fprintf(stderr, "%s\n", ExceptionMessage(e).c_str());
        } catch (...) {
            // The error box itself failed; there is nobody left to tell but the terminal.
            std::fprintf(stderr, "%s\n", ExceptionMessage(e).c_str());
        }
        return false;
    }
}

// The desktop services' calls back into the program (the eyedropper's events) go through the
// same point. Installed while the program's statics are made, before any event loop runs.
const bool gDesktopGuarded = [] {
    SetDesktopCallGuard([](const std::function<void()> &call) { SafeCall(nullptr, call); });
    return true;
}();

} // namespace tintora
