// The asynchronous state of keys and mouse buttons, and the default beep.
#pragma once

#include "Types.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tintora {

// The state of a key or mouse button at the moment of the call (VK_SHIFT, VK_CONTROL,
// VK_MENU, VK_LBUTTON, VK_RBUTTON, VK_MBUTTON): the high bit is set while it is down.
std::int16_t GetAsyncKeyState(int vKey);

// Shift, Alt and Ctrl as they are held now.
TShiftState AsyncShiftState();

// Tests decide which keys are down (nullptr: the real state again).
void SetAsyncKeyStateHook(std::function<bool(int vKey)> isDown);

// The system's default beep (MessageBeep with 0).
void MessageBeep(unsigned type = 0);

// Tests count beeps instead of hearing them (nullptr: the real beep again).
void SetBeepHook(std::function<void(unsigned type)> hook);

class TWinControl;

// While one lives, every key the program receives goes to OnKeyDown (virtual key, shift state)
// and nowhere else: no control, menu or shortcut sees it, key releases included. The keyboard
// is grabbed for window meanwhile, so the keys come here also while the pointer is over
// another program's window (a drag out of the program). One at a time.
class TKeyGrab
{
public:
    TKeyGrab(TWinControl *window, std::function<void(int vKey, TShiftState Shift)> OnKeyDown);
    ~TKeyGrab();
    TKeyGrab(const TKeyGrab &) = delete;
    TKeyGrab &operator=(const TKeyGrab &) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tintora
