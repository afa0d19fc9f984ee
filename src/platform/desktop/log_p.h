// The program's logging categories, switched on with QT_LOGGING_RULES (the end-to-end tests
// set "tintora.boxes.debug=true", "tintora.eyedropper.debug=true"): what the user is told in
// message boxes and which forms have shown, and where the eyedropper picked, when the
// screenshot came in, when the overlays showed and closed. Their lines go to standard output,
// one message a line, where the tests read them; the toolkit's own messages go on to standard
// error as always. Private to the platform layer.
#pragma once

#include <QLoggingCategory>

namespace tintora {

Q_DECLARE_LOGGING_CATEGORY(lcBoxes)
Q_DECLARE_LOGGING_CATEGORY(lcEyedropper)

// The steady clock in nanoseconds, as the tests' own clock reads it.
long long SteadyNanoseconds();

} // namespace tintora
