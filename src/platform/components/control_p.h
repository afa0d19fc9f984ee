// Private to the component library: the toolkit windows behind the controls. Only platform
// sources include this header (and the tests, through tests/unit/WidgetOf.h).
//
// The private data of the library's classes, one idiom throughout (a d-pointer): a class
// declares a nested `struct Impl;` in its public header, which names no toolkit type, and holds
// it as `std::unique_ptr<Impl> const d;`, made in the constructor and defined in the .cpp (or
// in a *_p.h where other platform units need it). Controls share one d-pointer along their
// hierarchy, as the toolkit's own widgets do: TControl::d holds a TControl::Impl (the window
// and the link back to the control); a control that keeps more declares `struct XImpl :
// TControl::Impl`, hands it to the protected constructor of its base that takes an Impl, and
// reaches it through a private typed accessor (eimpl(), fimpl(), gimpl(), timpl()) that casts
// impl(). impl() is protected: the control and its descendants call it; the platform's other
// units call ImplOf(control) below; the program never reaches it.
#pragma once

#include "Controls.h"
#include "Dispatch.h"
#include "dc_p.h"
#include "qttypes_p.h"
#include "screenpixels_p.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>

#include <memory>

namespace tintora {

QColor ToQColor(TColor c);
TColor FromQColor(const QColor &c);
QFont ToQFont(const TFont &f);
TShiftState ShiftFromQt(Qt::KeyboardModifiers m, Qt::MouseButtons b = Qt::NoButton);
int VirtualKeyFromQt(const QKeyEvent *e);
QCursor CursorFor(TCursor c);
// Whether the window server has the key of this native key code down now (KeyState.cpp);
// false where it cannot be asked.
bool KeyDownNow(unsigned nativeKeyCode);

// Calls the protected operations of controls on behalf of their windows.
class TControlBridge
{
public:
    static void Paint(TControl *c) { c->Paint(); }
    static void Click(TControl *c) { c->Click(); }
    static void DblClick(TControl *c) { c->DblClick(); }
    static void MouseDown(TControl *c, TMouseButton b, TShiftState s, int x, int y)
    {
        c->MouseDown(b, s, x, y);
    }
    static void MouseMove(TControl *c, TShiftState s, int x, int y) { c->MouseMove(s, x, y); }
    static void MouseUp(TControl *c, TMouseButton b, TShiftState s, int x, int y)
    {
        c->MouseUp(b, s, x, y);
    }
    static void MouseEnter(TControl *c) { c->CMMouseEnter(); }
    static void MouseLeave(TControl *c) { c->CMMouseLeave(); }
    static void HintShow(TControl *c, THintInfo &i, int &r) { c->CMHintShow(i, r); }
    static void MouseWheel(TControl *c, TWMMouseWheel &m) { c->WMMouseWheel(m); }
    static void Resize(TControl *c) { c->Resize(); }
    static void DoEnter(TWinControl *c) { c->DoEnter(); }
    static void DoExit(TWinControl *c) { c->DoExit(); }
    static void KeyDown(TWinControl *c, int &k, TShiftState s) { c->KeyDown(k, s); }
    static void KeyPress(TWinControl *c, char32_t &k) { c->KeyPress(k); }
    static void KeyUp(TWinControl *c, int &k, TShiftState s) { c->KeyUp(k, s); }
    static TCanvas *Canvas(TControl *c) { return &c->FCanvas; }
    static TControl::Impl *Impl(const TControl *c) { return c->d.get(); }
    static bool FillsBackground(TControl *c);
    static void SyncBoundsFromWidget(TControl *c, const QRect &r);
};

// The control's own painting on its canvas, over what its window has painted already.
inline void PaintControl(TControl *control, QWidget *window)
{
    QPainter p(window);
    TDeviceContext dc(&p, window);
    TCanvas *canvas = TControlBridge::Canvas(control);
    canvas->Attach(&dc);
    SafeCall(control, [&] { TControlBridge::Paint(control); });
    canvas->Detach();
}

// What a window knows of its control; cleared when the control is being destroyed so that no
// event reaches a half-destroyed object.
struct TControlLink
{
    TControl *control = nullptr;
};

// Forwards the toolkit's events of a window to its control. W is the toolkit class the
// control is built on (a plain window, an edit, a slider...); its own handling runs where
// a Win32 native window would handle the message itself.
template <class W> class TControlWidget : public W, public TControlLink
{
public:
    template <class... Args>
    explicit TControlWidget(TControl *c, Args &&...args) : W(std::forward<Args>(args)...)
    {
        control = c;
        this->setMouseTracking(true);
    }
    // The button whose press captured the mouse; moves and the release go to this window
    // wherever the pointer is. Other buttons do not capture (see mousePressEvent).
    Qt::MouseButton captureButton = Qt::NoButton;
    Qt::MouseButton pressedButton = Qt::NoButton;
    bool forcedCapture = false;
    bool inDoubleClick = false;

    TWinControl *winControl() const { return dynamic_cast<TWinControl *>(control); }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        if (!control) {
            W::paintEvent(e);
            return;
        }
        // The control's colour goes under whatever the toolkit class paints (a push button's
        // face), and the control's own painting over both.
        if (TControlBridge::FillsBackground(control)) {
            QPainter background(this);
            background.fillRect(e->rect(), ToQColor(control->Color()));
        }
        W::paintEvent(e);
        PaintControl(control, this);
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        if (!control) {
            W::mousePressEvent(e);
            return;
        }
        // The toolkit's own double-click handling of some windows comes back here as a press:
        // that press is the double-click's, which mouseDoubleClickEvent reports, once.
        if (inDoubleClick) {
            W::mousePressEvent(e);
            return;
        }
        TMouseButton b = buttonOf(e->button());
        pressedButton = e->button();
        if (e->button() == Qt::LeftButton && (control->ControlStyle() & csCaptureMouse))
            captureButton = Qt::LeftButton;
        W::mousePressEvent(e);
        QPoint pos = e->position().toPoint();
        TMouseEventScope exact(control, e, pos);
        SafeCall(control, [&] {
            TControlBridge::MouseDown(control, b, ShiftFromQt(e->modifiers(), e->buttons()),
                                      pos.x(), pos.y());
        });
        // The control took the press: it must not go on to the parent control as well.
        e->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        if (!control) {
            W::mouseDoubleClickEvent(e);
            return;
        }
        // Win32 sends the second press as a press with the double-click flag, instead
        // of a plain press: one button-down per physical press. The toolkit delivers that press
        // only as this event, and the default handling of plain windows turns it into a call
        // of mousePressEvent, which must not report it a second time.
        {
            inDoubleClick = true;
            struct Reset
            {
                bool &f;
                ~Reset() { f = false; }
            } reset{inDoubleClick};
            W::mouseDoubleClickEvent(e);
        }
        if (e->button() == Qt::LeftButton)
            SafeCall(control, [&] { TControlBridge::DblClick(control); });
        QPoint pos = e->position().toPoint();
        pressedButton = e->button();
        if (e->button() == Qt::LeftButton && (control->ControlStyle() & csCaptureMouse))
            captureButton = Qt::LeftButton;
        TMouseEventScope exact(control, e, pos);
        SafeCall(control, [&] {
            TControlBridge::MouseDown(control, buttonOf(e->button()),
                                      ShiftFromQt(e->modifiers(), e->buttons()) | ssDouble, pos.x(),
                                      pos.y());
        });
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (!control) {
            W::mouseMoveEvent(e);
            return;
        }
        W::mouseMoveEvent(e);
        QPoint pos = e->position().toPoint();
        // Without a capture, the window only hears of the pointer while it is over it.
        if (pressedButton != Qt::NoButton && captureButton == Qt::NoButton && !forcedCapture &&
            !this->rect().contains(pos))
            return;
        TMouseEventScope exact(control, e, pos);
        SafeCall(control, [&] {
            TControlBridge::MouseMove(control, ShiftFromQt(e->modifiers(), e->buttons()), pos.x(),
                                      pos.y());
        });
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (!control) {
            W::mouseReleaseEvent(e);
            return;
        }
        W::mouseReleaseEvent(e);
        QPoint pos = e->position().toPoint();
        bool captured = captureButton == e->button() || forcedCapture;
        if (e->buttons() == Qt::NoButton) pressedButton = Qt::NoButton;
        if (captureButton == e->button()) captureButton = Qt::NoButton;
        if (!captured && !this->rect().contains(pos)) return;
        TMouseEventScope exact(control, e, pos);
        SafeCall(control, [&] {
            TControlBridge::MouseUp(control, buttonOf(e->button()),
                                    ShiftFromQt(e->modifiers(), e->buttons()), pos.x(), pos.y());
        });
        if (e->button() == Qt::LeftButton && this->rect().contains(pos) &&
            (control->ControlStyle() & csClickEvents) && clicksOnRelease())
            SafeCall(control, [&] { TControlBridge::Click(control); });
        e->accept();
    }
    // Controls that raise their own clicks (buttons, edits) turn this off.
    virtual bool clicksOnRelease() const { return true; }
    void enterEvent(QEnterEvent *e) override
    {
        if (!control) {
            W::enterEvent(e);
            return;
        }
        W::enterEvent(e);
        SafeCall(control, [&] { TControlBridge::MouseEnter(control); });
    }
    void leaveEvent(QEvent *e) override
    {
        if (!control) {
            W::leaveEvent(e);
            return;
        }
        W::leaveEvent(e);
        SafeCall(control, [&] { TControlBridge::MouseLeave(control); });
    }
    void wheelEvent(QWheelEvent *e) override
    {
        if (!control) {
            W::wheelEvent(e);
            return;
        }
        TWMMouseWheel m;
        QPoint g = e->globalPosition().toPoint();
        m.XPos = static_cast<std::int16_t>(g.x());
        m.YPos = static_cast<std::int16_t>(g.y());
        m.WheelDelta = e->angleDelta().y();
        Qt::KeyboardModifiers mods = e->modifiers();
        Qt::MouseButtons bs = e->buttons();
        unsigned keys = 0;
        if (bs & Qt::LeftButton) keys |= MK_LBUTTON;
        if (bs & Qt::RightButton) keys |= MK_RBUTTON;
        if (bs & Qt::MiddleButton) keys |= MK_MBUTTON;
        if (mods & Qt::ShiftModifier) keys |= MK_SHIFT;
        if (mods & Qt::ControlModifier) keys |= MK_CONTROL;
        m.Keys = keys;
        SafeCall(control, [&] { TControlBridge::MouseWheel(control, m); });
        if (m.Result == 0)
            W::wheelEvent(e);
        else
            e->accept();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (!control) {
            W::keyPressEvent(e);
            return;
        }
        TWinControl *wc = winControl();
        if (!wc) {
            W::keyPressEvent(e);
            return;
        }
        int key = VirtualKeyFromQt(e);
        TShiftState shift = ShiftFromQt(e->modifiers());
        if (key != 0) SafeCall(control, [&] { TControlBridge::KeyDown(wc, key, shift); });
        if (key == 0 && VirtualKeyFromQt(e) != 0) {
            e->accept();
            return;
        }
        QString text = e->text();
        if (!text.isEmpty()) {
            QString passed;
            for (char32_t ch : text.toUcs4()) {
                char32_t k = ch;
                SafeCall(control, [&] { TControlBridge::KeyPress(wc, k); });
                if (k != 0) passed += QString::fromUcs4(&k, 1);
            }
            if (passed.isEmpty()) {
                e->accept();
                return;
            }
            if (passed != text) {
                QKeyEvent changed(e->type(), e->key(), e->modifiers(), passed, e->isAutoRepeat(),
                                  e->count());
                W::keyPressEvent(&changed);
                return;
            }
        }
        W::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent *e) override
    {
        if (!control) {
            W::keyReleaseEvent(e);
            return;
        }
        // The window system reports a held key as press and release pairs; the platform's
        // auto-repeat is more presses and one release, when the key is let go. Controls that
        // pair the two (a modification that starts at a press and ends at the release, a
        // button cell pressed by Space) rely on that. The toolkit marks a repeat's release
        // only when the repeat's press is already queued behind it; the server knows for
        // certain: a key it still has down was not let go.
        if (e->isAutoRepeat() || KeyDownNow(e->nativeScanCode())) {
            W::keyReleaseEvent(e);
            return;
        }
        TWinControl *wc = winControl();
        int key = VirtualKeyFromQt(e);
        if (wc && key != 0)
            SafeCall(control, [&] { TControlBridge::KeyUp(wc, key, ShiftFromQt(e->modifiers())); });
        W::keyReleaseEvent(e);
    }
    // Text an input method commits passes the control's key filter character by character, as
    // typed keys do: a character the control refuses as a key it refuses as a commit too.
    void inputMethodEvent(QInputMethodEvent *e) override
    {
        TWinControl *wc = control ? winControl() : nullptr;
        if (!wc || e->commitString().isEmpty()) {
            W::inputMethodEvent(e);
            return;
        }
        QPointer<QWidget> self(this);
        bool first = true;
        for (char32_t ch : e->commitString().toUcs4()) {
            char32_t k = ch;
            SafeCall(control, [&] { TControlBridge::KeyPress(wc, k); });
            if (!self || !control) return;
            if (k == 0) continue;
            // One commit per character, so that each is judged on the text the ones before
            // it left (a minus sign only in front, one decimal point).
            QInputMethodEvent one;
            if (first)
                one.setCommitString(QString::fromUcs4(&k, 1), e->replacementStart(),
                                    e->replacementLength());
            else
                one.setCommitString(QString::fromUcs4(&k, 1));
            first = false;
            W::inputMethodEvent(&one);
        }
        // What is still being composed stays with the input method.
        if (!e->preeditString().isEmpty() || !e->attributes().isEmpty()) {
            QInputMethodEvent rest(e->preeditString(), e->attributes());
            W::inputMethodEvent(&rest);
        }
        e->accept();
    }
    void focusInEvent(QFocusEvent *e) override
    {
        if (!control) {
            W::focusInEvent(e);
            return;
        }
        W::focusInEvent(e);
        // Switching windows is not entering a control (the control stays the form's active one).
        if (TWinControl *wc = winControl();
            wc && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
            SafeCall(control, [&] { TControlBridge::DoEnter(wc); });
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        if (!control) {
            W::focusOutEvent(e);
            return;
        }
        W::focusOutEvent(e);
        if (TWinControl *wc = winControl();
            wc && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
            SafeCall(control, [&] { TControlBridge::DoExit(wc); });
    }

private:
    static TMouseButton buttonOf(Qt::MouseButton b)
    {
        return b == Qt::RightButton    ? TMouseButton::mbRight
               : b == Qt::MiddleButton ? TMouseButton::mbMiddle
                                       : TMouseButton::mbLeft;
    }
};

using TPlainWidget = TControlWidget<QWidget>;

// The private part of any control, for the platform's units that are not the control itself
// (its own members and those of its descendants call impl()).
inline TControl::Impl *ImplOf(const TControl *c)
{
    return TControlBridge::Impl(c);
}

struct TControl::Impl
{
    template <class W> explicit Impl(TControlWidget<W> *w) : widget(w), link(w) {}
    virtual ~Impl();
    QPointer<QWidget> widget;
    TControlLink *link;
    // Where child controls go: the widget itself, or (for forms) the client area.
    virtual QWidget *container() const { return widget; }
    virtual void setBounds(int l, int t, int w, int h) { widget->setGeometry(l, t, w, h); }
};

template <class W> std::unique_ptr<TControl::Impl> MakeImpl(TControl *c)
{
    return std::make_unique<TControl::Impl>(new TControlWidget<W>(c));
}

} // namespace tintora
