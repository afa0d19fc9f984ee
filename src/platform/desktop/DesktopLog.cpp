/*
 * Prints the eyedropper's trace lines and supplies monotonic timestamps.
 */
#include "DesktopLog_p.h"

#include <QtGlobal>

#include <chrono>
#include <cstdarg>
#include <cstdio>

namespace tintora {

void EyedropperLog(const char *format, ...)
{
    // Read once, at the first call: setting the variable later has no effect.
    static const bool log = qEnvironmentVariableIsSet("TINTORA_TEST_EYEDROPPER");
    if (!log) return;
    std::fputs("eyedropper: ", stdout);
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fputc('\n', stdout);
    // Flushed per line, so a reader on a pipe need not wait.
    std::fflush(stdout);
}

long long SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace tintora
