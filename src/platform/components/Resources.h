// The program's resources by name: pictures (XPM) and cursors. The program registers them at
// start-up; the library loads them by name, as resources are loaded from the executable.
#pragma once

#include <string>

namespace tintora {

void RegisterXpmResource(const std::string &name, const char *const *xpm);
// nullptr when no resource of that name was registered.
const char *const *FindXpmResource(const std::string &name);

} // namespace tintora
