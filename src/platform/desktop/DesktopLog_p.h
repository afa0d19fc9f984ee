// What the eyedropper tells the end-to-end tests: where it picked, when the screenshot came in,
// when the overlays showed and closed. Private to the desktop services.
#pragma once

namespace tintora {

// One line "eyedropper: ..." on standard output, printf-style, when the tests ask for it.
[[gnu::format(printf, 1, 2)]] void EyedropperLog(const char *format, ...);
// The steady clock in nanoseconds, as the tests' own clock reads it.
long long SteadyNanoseconds();

} // namespace tintora
