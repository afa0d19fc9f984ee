// The program's own pictures: toolbar glyphs and the eyedropper, by resource name.
#pragma once

#include <string>
#include <vector>

namespace tintora {

// Registers "BTN_OPEN", "BTN_SAVE", "BTN_COPY", "BTN_ADD", "BTN_DELETE", "BTN_UP", "BTN_DOWN",
// "BTN_PIN", "BTN_ZOOM" (16 x 16) and "SPOIT" (24 x 24, magenta background).
void RegisterProgramPictures();

// The eyedropper cursor "CSPOITA": 32 rows of 32 ('X' black, '.' white, ' ' transparent);
// its hot spot is the pipette's tip at (1, 14).
const std::vector<std::string> &EyedropperCursorRows();
inline constexpr int kEyedropperHotX = 1;
inline constexpr int kEyedropperHotY = 14;

} // namespace tintora
