// Private to the component library: the hint controller behind Hints.h.
#pragma once

namespace tintora {

// Watches the pointer over the program's windows from now on (once per toolkit application).
void InstallHintController();

} // namespace tintora
