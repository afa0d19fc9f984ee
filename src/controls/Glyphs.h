// The controls' glyph pictures, registered with the program's resources under their names
// ("EPELLIPS", "ETBPUP", "ETBPDOWN", "ETBPDIV").
#pragma once

namespace tintora {
void RegisterControlGlyphs();
}
