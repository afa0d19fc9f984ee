// The eyedropper's stored options, for every session the program starts (the main window's,
// a pick from the command line): the averaging area ("PickAverage"), the magnifier's zoom
// ("MagnifierZoom") and colour-managed values ("ColourManaged") as the user last chose them.
#pragma once

#include "Eyedropper.h"

namespace tintora {

inline constexpr const char *kPickAverageValue = "PickAverage";
inline constexpr const char *kMagnifierZoomValue = "MagnifierZoom";
inline constexpr const char *kColourManagedValue = "ColourManaged";

// Sets session's options from the settings; a value that is no choice gives the default.
void ApplyStoredPickOptions(TEyedropper &session);

} // namespace tintora
