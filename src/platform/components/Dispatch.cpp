#include "platform/Dispatch.h"

#include "platform/Application.h"
#include "platform/SysUtils.h"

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

} // namespace tintora
