/*
 * Keeps a table from names to XPM pictures; only the pointers are stored, so a registered array
 * must outlive its use.
 */
#include "Resources.h"

#include <map>

namespace tintora {

namespace {
std::map<std::string, const char *const *> &xpms()
{
    static std::map<std::string, const char *const *> table;
    return table;
}
} // namespace

// Registering a name again replaces its picture.
void RegisterXpmResource(const std::string &name, const char *const *xpm)
{
    xpms()[name] = xpm;
}

const char *const *FindXpmResource(const std::string &name)
{
    auto it = xpms().find(name);
    return it == xpms().end() ? nullptr : it->second;
}

} // namespace tintora
