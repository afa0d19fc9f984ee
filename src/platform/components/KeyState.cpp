#include "KeyState.h"

#include "control_p.h"

#include <QApplication>
#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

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
// The mouse buttons as the window server has them now. The toolkit's own idea is the state of
// the newest event it has processed, which a synthesized press changes too and which lags
// behind a release still in the queue; a popup that must know whether the user's button is
// still held asks the server.
Qt::MouseButtons MouseButtonsNow()
{
#if QT_CONFIG(xcb)
    auto *x11 = qGuiApp && QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    if (xcb_connection_t *c = x11 ? x11->connection() : nullptr) {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        if (screen) {
            xcb_query_pointer_reply_t *r =
                xcb_query_pointer_reply(c, xcb_query_pointer(c, screen->root), nullptr);
            if (r) {
                const unsigned mask = r->mask;
                std::free(r);
                Qt::MouseButtons b;
                if (mask & XCB_BUTTON_MASK_1) b |= Qt::LeftButton;
                if (mask & XCB_BUTTON_MASK_2) b |= Qt::MiddleButton;
                if (mask & XCB_BUTTON_MASK_3) b |= Qt::RightButton;
                return b;
            }
        }
    }
#endif
    return QGuiApplication::mouseButtons();
}
} // namespace

bool KeyDownNow(unsigned nativeKeyCode)
{
#if QT_CONFIG(xcb)
    auto *x11 = qGuiApp && QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c || nativeKeyCode == 0 || nativeKeyCode > 255) return false;
    xcb_query_keymap_reply_t *r = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    if (!r) return false;
    const bool down = r->keys[nativeKeyCode / 8] & (1u << (nativeKeyCode % 8));
    std::free(r);
    return down;
#else
    (void)nativeKeyCode;
    return false;
#endif
}

std::int16_t GetAsyncKeyState(int vKey)
{
    bool down = false;
    if (keyHook()) {
        down = keyHook()(vKey);
    } else {
        // Both ask the window system now, not the last event; each only when it is needed,
        // as every question is a round trip to the server.
        const bool mouse = vKey == VK_LBUTTON || vKey == VK_RBUTTON || vKey == VK_MBUTTON;
        const Qt::KeyboardModifiers m =
            mouse ? Qt::NoModifier : QGuiApplication::queryKeyboardModifiers();
        const Qt::MouseButtons b = mouse ? MouseButtonsNow() : Qt::NoButton;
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

struct TKeyGrab::Impl : QObject
{
    QPointer<QWidget> widget;
    std::function<void(int, TShiftState)> onKeyDown;
    int inFilter = 0;

    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::ShortcutOverride:
            // Taken: no menu shortcut fires, and the key comes on as a key press.
            e->accept();
            return true;
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(e);
            const int vKey = VirtualKeyFromQt(k);
            const TShiftState shift = ShiftFromQt(k->modifiers());
            if (onKeyDown) {
                // The handler may end the grab: keep what it needs until it returns (the
                // grab's end then leaves this object to be deleted afterwards).
                auto call = onKeyDown;
                ++inFilter;
                SafeCall(nullptr, [&] { call(vKey, shift); });
                --inFilter;
            }
            return true;
        }
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
        }
    }
};

TKeyGrab::TKeyGrab(TWinControl *window, std::function<void(int, TShiftState)> OnKeyDown)
    : d(std::make_unique<Impl>())
{
    d->onKeyDown = std::move(OnKeyDown);
    if (window && ImplOf(window)) {
        d->widget = ImplOf(window)->widget->window();
        d->widget->grabKeyboard();
    }
    qApp->installEventFilter(d.get());
}

TKeyGrab::~TKeyGrab()
{
    qApp->removeEventFilter(d.get());
    if (d->widget) d->widget->releaseKeyboard();
    if (d->inFilter) {
        d->onKeyDown = nullptr;
        d.release()->deleteLater();
    }
}

} // namespace tintora
