#include "platform/KeyState.h"

#include <QApplication>
#include <QGuiApplication>

namespace tintora {

namespace {
std::function<bool(int)> &keyHook()
{
    static std::function<bool(int)> hook;
    return hook;
}
std::function<void(unsigned)> &beepHook()
{
    static std::function<void(unsigned)> hook;
    return hook;
}
} // namespace

std::int16_t GetAsyncKeyState(int vKey)
{
    bool down = false;
    if (keyHook()) {
        down = keyHook()(vKey);
    } else {
        // queryKeyboardModifiers asks the window system now, not the last event; for the
        // buttons the state of the newest event processed is the best the toolkit knows.
        const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
        const Qt::MouseButtons b = QGuiApplication::mouseButtons();
        switch (vKey) {
        case VK_SHIFT:
            down = m & Qt::ShiftModifier;
            break;
        case VK_CONTROL:
            down = m & Qt::ControlModifier;
            break;
        case VK_MENU:
            down = m & Qt::AltModifier;
            break;
        case VK_LBUTTON:
            down = b & Qt::LeftButton;
            break;
        case VK_RBUTTON:
            down = b & Qt::RightButton;
            break;
        case VK_MBUTTON:
            down = b & Qt::MiddleButton;
            break;
        default:
            break;
        }
    }
    return down ? static_cast<std::int16_t>(0x8000) : 0;
}

TShiftState AsyncShiftState()
{
    TShiftState s = 0;
    if (GetAsyncKeyState(VK_SHIFT) < 0) s |= ssShift;
    if (GetAsyncKeyState(VK_MENU) < 0) s |= ssAlt;
    if (GetAsyncKeyState(VK_CONTROL) < 0) s |= ssCtrl;
    return s;
}

void SetAsyncKeyStateHook(std::function<bool(int vKey)> isDown)
{
    keyHook() = std::move(isDown);
}

void MessageBeep(unsigned type)
{
    if (beepHook())
        beepHook()(type);
    else
        QApplication::beep();
}

void SetBeepHook(std::function<void(unsigned type)> hook)
{
    beepHook() = std::move(hook);
}

} // namespace tintora
