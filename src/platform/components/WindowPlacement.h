// Window placement: the normal rectangle and show state of a form, the work area a window
// belongs to, and a watch that remembers a form's bounds up to its destruction.
#pragma once

#include "Types.h"

#include <memory>

namespace tintora {

class TForm;

// Show states of the placement record.
enum : int { SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3 };

struct TWindowPlacement
{
    int showCmd = SW_SHOWNORMAL;
    // The outer rectangle the window has when neither maximised nor minimised, measured from
    // the top-left corner of the first screen's work area.
    TRect rcNormalPosition;
};

// False when the form has no window any more.
bool GetWindowPlacement(TForm *form, TWindowPlacement &placement);

// The first screen's work area (the screen without panels and docks), in desktop coordinates;
// the desktop's rectangle when there is no screen.
TRect PrimaryWorkArea();
// The work area of the screen that holds most of r, or of the nearest screen when r lies on
// none of them.
TRect WorkAreaNearest(const TRect &r);

// Remembers the outer bounds of a form's window as they change, so that they can still be
// told while the form is being destroyed and can no longer be asked. Changed() says whether
// the window moved or changed its size since the last Reset().
class TFormBoundsWatch
{
public:
    explicit TFormBoundsWatch(TForm *form);
    ~TFormBoundsWatch();
    TRect Bounds() const;
    bool Changed() const;
    void Reset();

private:
    struct Impl;
    std::unique_ptr<Impl> const d;
};

} // namespace tintora
