/*
 * Registers the controls' XPM pictures under the names they are loaded by. The static's
 * initializer runs on the first call only, so repeated calls do not register them again.
 */
#include "controls/Glyphs.h"

#include "Resources.h"

#include "../../resources/glyphs/EPELLIPS.xpm"
#include "../../resources/glyphs/ETBPDIV.xpm"
#include "../../resources/glyphs/ETBPDOWN.xpm"
#include "../../resources/glyphs/ETBPUP.xpm"

namespace tintora {

void RegisterControlGlyphs()
{
    static const bool registered = [] {
        RegisterXpmResource("EPELLIPS", EPELLIPS_xpm);
        RegisterXpmResource("ETBPUP", ETBPUP_xpm);
        RegisterXpmResource("ETBPDOWN", ETBPDOWN_xpm);
        RegisterXpmResource("ETBPDIV", ETBPDIV_xpm);
        return true;
    }();
    (void)registered;
}

} // namespace tintora
