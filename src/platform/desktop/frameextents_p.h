// Private to the component library: the frame a window manager puts round a top-level window.
#pragma once

#include <QMargins>

#include <optional>

namespace tintora {

// The frame (left, top, right, bottom) the window manager will give a normal top-level window,
// asked before the window is shown so that an outer rectangle can be turned into the client's
// one. No margins when no window manager runs (nothing frames the window); nothing when one
// runs but cannot tell beforehand (the frame is then measured once the window is shown).
std::optional<QMargins> EstimatedFrameMargins();

} // namespace tintora
