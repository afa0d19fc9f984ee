// Private to the component library: what the placement services need to know of a form.
#pragma once

#include <QRect>

namespace tintora {

class TForm;

// The outer rectangle the form's window has (or last had, while maximised or minimised) in its
// normal state, in desktop coordinates.
QRect NormalFrameGeometry(TForm *form);

} // namespace tintora
