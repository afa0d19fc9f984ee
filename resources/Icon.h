// The program's icon as a resource.
#pragma once

namespace tintora {

// Registers "MAINICON" (32 x 32, magenta background).
void RegisterProgramIcon();

} // namespace tintora
