/*
 * Implements the controls on top of Qt widgets: a control keeps its own position, look and parent
 * and pushes changes to the widget in its Impl. SetParent joins it to the parent's list, widget
 * and look. SetBounds and Realign work as a pair, a changed aligned child making its parent lay
 * out the children again. Colour and font spread down to children that follow their parent, while
 * unhandled wheel messages climb up. Painting is left to Qt's requests, or to a hold on a whole
 * window that drops them until an Update or a short timer.
 */
#include "Controls.h"

#include "control_p.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace tintora {

TControl::Impl::~Impl() = default;

TShiftState KeysToShiftState(unsigned keys)
{
    // The MK flags carry no state for Alt, so ssAlt never comes from here; ShiftFromQt does report
    // it.
    TShiftState s = 0;
    if (keys & MK_SHIFT) s |= ssShift;
    if (keys & MK_CONTROL) s |= ssCtrl;
    if (keys & MK_LBUTTON) s |= ssLeft;
    if (keys & MK_RBUTTON) s |= ssRight;
    if (keys & MK_MBUTTON) s |= ssMiddle;
    return s;
}

TShiftState ShiftFromQt(Qt::KeyboardModifiers m, Qt::MouseButtons b)
{
    TShiftState s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (b & Qt::LeftButton) s |= ssLeft;
    if (b & Qt::RightButton) s |= ssRight;
    if (b & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

int VirtualKeyFromQt(const QKeyEvent *e)
{
    int k = e->key();
    // Digits and letters use their character codes as key codes: Key_C gives 'A' + 2 = 'C'. Keypad
    // digits end here too, since the modifiers are not looked at.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    // Function keys are consecutive on both sides: Key_F5 gives 0x70 + 4 = 0x74.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 0x70 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return (e->modifiers() & Qt::KeypadModifier) ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus:
        return (e->modifiers() & Qt::KeypadModifier) ? VK_SUBTRACT : VK_OEM_MINUS;
    default:
        return 0;
    }
}

bool TControlBridge::FillsBackground(TControl *c)
{
    return dynamic_cast<TWinControl *>(c) && !(c->ControlStyle() & csOpaque);
}

void TControlBridge::SyncBoundsFromWidget(TControl *c, const QRect &r)
{
    // Takes over bounds the widget already has, so nothing is sent back to it. The sizes must be
    // compared before the fields are overwritten.
    bool resized = r.width() != c->FWidth || r.height() != c->FHeight;
    c->FLeft = r.x();
    c->FTop = r.y();
    c->FWidth = r.width();
    c->FHeight = r.height();
    if (resized) {
        if (auto *wc = dynamic_cast<TWinControl *>(c)) wc->Realign();
        SafeCall(c, [&] { c->Resize(); });
    }
}

// ---------------------------------------------------------------------------------------------

TControl::TControl(TComponent *AOwner) : TControl(AOwner, MakeImpl<QWidget>(this))
{
    d->widget->setFocusPolicy(Qt::NoFocus);
}

TControl::TControl(TComponent *AOwner, std::unique_ptr<Impl> impl)
    : TComponent(AOwner), d(std::move(impl))
{
    d->widget->hide();
    // Until the control has a parent its window waits, hidden, without one.
}

TControl::~TControl()
{
    // The widget may be gone already, as Qt deletes child widgets together with their parent
    // widget.
    if (d->widget) {
        // Cleared first, so that nothing following the link during the widget's deletion finds a
        // control already in its destructor.
        d->link->control = nullptr;
        delete d->widget.data();
    }
    if (FParent) FParent->removeControl(this);
}

void TControl::SetParent(TWinControl *AParent)
{
    if (AParent == FParent) return;
    // The old parent is left first; removeControl also lays out the children that remain there.
    if (FParent) FParent->removeControl(this);
    FParent = AParent;
    QWidget *w = d->widget;
    if (FParent) {
        FParent->insertControl(this);
        w->setParent(FParent->d->container());
        d->setBounds(FLeft, FTop, FWidth, FHeight);
        if (FParentFont) FFont = FParent->FFont;
        if (FParentColor) FColor = FParent->FColor;
        applyFont();
        applyColor();
        // Qt hides a widget when its parent changes, so visibility is set again, after bounds,
        // font and colour are in place.
        w->setVisible(FVisible);
        FParent->Realign();
    } else {
        w->setParent(nullptr);
    }
    applyHint();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Negative sizes become 0 before the comparison. An unchanged result ends the call, which also
    // keeps layout from going round in circles.
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    bool resized = AWidth != FWidth || AHeight != FHeight;
    bool moved = ALeft != FLeft || ATop != FTop;
    if (!resized && !moved) return;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    d->setBounds(FLeft, FTop, FWidth, FHeight);
    // An aligned control that changes itself is put back in line: an alTop child grown from 20 to
    // 30 keeps its new height, and the aligned controls below it move down by 10.
    if (FParent && FAlign != TAlign::alNone) FParent->Realign();
    if (resized) {
        // The children are laid out before Resize, so its handler sees their new places. During
        // loading Resize is held back.
        if (auto *wc = dynamic_cast<TWinControl *>(this)) wc->Realign();
        if (!(ComponentState() & csLoading)) SafeCall(this, [&] { Resize(); });
    }
}

TRect TControl::ClientRect() const
{
    return Rect(0, 0, FWidth, FHeight);
}

void TControl::SetClientWidth(int v)
{
    // The difference between outer and client width is kept as the frame: with 110 outside and 100
    // inside, a request for 200 sets 210.
    SetWidth(FWidth - ClientWidth() + v);
}

void TControl::SetClientHeight(int v)
{
    SetHeight(FHeight - ClientHeight() + v);
}

void TControl::SetAlign(TAlign a)
{
    if (a == FAlign) return;
    FAlign = a;
    if (FParent) FParent->Realign();
}

void TControl::SetVisible(bool v)
{
    if (v == FVisible) return;
    FVisible = v;
    // A windowed control without a parent only records the flag; SetParent applies it to the
    // widget later.
    if (FParent || !dynamic_cast<TWinControl *>(this)) d->widget->setVisible(v);
    // Realign skips hidden controls, so the others close the gap or make room again.
    if (FParent && FAlign != TAlign::alNone) FParent->Realign();
    SafeCall(this, [&] { CMVisibleChanged(); });
}

bool TControl::Showing() const
{
    return d->widget && d->widget->isVisible();
}

void TControl::SetEnabled(bool v)
{
    if (v == FEnabled) return;
    FEnabled = v;
    d->widget->setEnabled(v);
    d->widget->update();
    SafeCall(this, [&] { CMEnabledChanged(); });
}

void TControl::SetCaption(const std::string &s)
{
    if (s == FCaption) return;
    FCaption = s;
    if (d->widget->isWindow()) d->widget->setWindowTitle(ToQ(s));
    d->widget->update();
}

void TControl::SetColor(TColor c)
{
    // Cleared before the comparison: setting the very colour the parent gave still detaches the
    // control from the parent's later changes.
    FParentColor = false;
    if (c == FColor) return;
    FColor = c;
    applyColor();
}

void TControl::SetParentColor(bool v)
{
    FParentColor = v;
    if (v && FParent) {
        FColor = FParent->FColor;
        applyColor();
    }
}

void TControl::applyColor()
{
    d->widget->update();
    SafeCall(this, [&] { CMColorChanged(); });
    // A child with a colour of its own stops the spread, for itself and for what lies below it.
    if (auto *wc = dynamic_cast<TWinControl *>(this))
        for (TControl *child : wc->FControls)
            if (child->FParentColor) {
                child->FColor = FColor;
                child->applyColor();
            }
}

void TControl::SetFont(const TFont &f)
{
    FParentFont = false;
    FFont = f;
    applyFont();
}

void TControl::SetParentFont(bool v)
{
    // Turning this off keeps the font in use; turning it on copies the parent's at once.
    FParentFont = v;
    if (v && FParent) {
        FFont = FParent->FFont;
        applyFont();
    }
}

void TControl::applyFont()
{
    d->widget->setFont(ToQFont(FFont));
    d->widget->update();
    SafeCall(this, [&] { CMFontChanged(); });
    if (auto *wc = dynamic_cast<TWinControl *>(this))
        for (TControl *child : wc->FControls)
            if (child->FParentFont) {
                child->FFont = FFont;
                child->applyFont();
            }
}

void TControl::CMFontChanged() {}

void TControl::SetHint(const std::string &s)
{
    FHint = s;
    applyHint();
}

void TControl::SetShowHint(bool v)
{
    FShowHint = v;
    // A value set here is the control's own, so it no longer counts as following the parent.
    FParentShowHint = false;
    applyHint();
}

void TControl::SetParentShowHint(bool v)
{
    FParentShowHint = v;
    applyHint();
}

void TControl::applyHint()
{
    // The hint is decided when it is about to show (the hint controller, Hints.cpp).
    d->widget->setAttribute(Qt::WA_AlwaysShowToolTips, true);
}

void TControl::SetCursor(TCursor c)
{
    FCursor = c;
    // A widget without a cursor of its own shows its parent's, which setting an arrow would
    // prevent.
    if (c == crDefault)
        d->widget->unsetCursor();
    else
        d->widget->setCursor(CursorFor(c));
}

void TControl::SetControlStyle(TControlStyle s)
{
    FControlStyle = s;
    // With this attribute Qt does not erase before painting, so an opaque control must paint its
    // whole area or old content stays visible.
    d->widget->setAttribute(Qt::WA_OpaquePaintEvent, (s & csOpaque) != 0);
}

TPoint TControl::ClientToScreen(TPoint p) const
{
    QPoint g = d->widget->mapToGlobal(QPoint(p.X, p.Y));
    return TPoint{g.x(), g.y()};
}

TPoint TControl::ScreenToClient(TPoint p) const
{
    QPoint l = d->widget->mapFromGlobal(QPoint(p.X, p.Y));
    return TPoint{l.x(), l.y()};
}

void TControl::Invalidate()
{
    d->widget->update();
}

void TControl::Repaint()
{
    d->widget->repaint();
}

namespace {
// The windows whose paints are held: the toolkit's requests to paint them are dropped (what
// needs painting stays marked), and an Update sends a request of its own.
class TPaintHold : public QObject
{
public:
    // Weak pointers: a window destroyed while held turns to null here and matches no live one.
    QList<QPointer<QWidget>> held;
    // Above zero while sendUpdateRequest is sending; a count, since a paint may itself lead to
    // another Update.
    int passing = 0;
    bool isHeld(QWidget *w) const
    {
        for (const QPointer<QWidget> &h : held)
            if (h == w) return true;
        return false;
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::UpdateRequest || passing || !o->isWidgetType()) return false;
        auto *window = static_cast<QWidget *>(o);
        if (!isHeld(window)) return false;
        // Whatever else asked for the paint (an uncovered part, another control) is painted
        // a frame later at the latest, also when no Update comes meanwhile.
        if (!due.contains(window)) {
            // One timer per window, however many requests are dropped until it fires.
            due.append(window);
            // The window is the timer's context, so Qt drops the call if the window is destroyed
            // first.
            QTimer::singleShot(16, window, [this, window] {
                // Taken off before the paint, so that the next dropped request can start a new
                // timer.
                due.removeAll(window);
                if (isHeld(window)) sendUpdateRequest(window);
            });
        }
        return true;
    }
    QList<QWidget *> due;
    static void sendUpdateRequest(QWidget *window);
};
TPaintHold &paintHold()
{
    static TPaintHold *h = new TPaintHold; // lives as long as the program
    return *h;
}
void TPaintHold::sendUpdateRequest(QWidget *window)
{
    // sendEvent runs the filter and the paint before it returns, so the raised count lets this
    // request past eventFilter.
    ++paintHold().passing;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window, &request);
    --paintHold().passing;
}
} // namespace

void TControl::HoldWindowPaints(bool Hold)
{
    QWidget *window = d->widget->window();
    TPaintHold &h = paintHold();
    // Holds do not add up: a second hold on the same window does nothing, and one release ends it.
    // The window is looked up afresh on each call, so hold and release must be made while the
    // control is in the same window.
    if (Hold == h.isHeld(window)) return;
    if (Hold) {
        h.held.append(window);
        window->installEventFilter(&h);
    } else {
        h.held.removeAll(window);
        window->removeEventFilter(&h);
        // A request dropped meanwhile is not made again by the toolkit.
        if (window->isVisible()) TPaintHold::sendUpdateRequest(window);
    }
}

void TControl::Update()
{
    // Paint what is pending now, in one go with whatever else of the window waits; nothing
    // at all when nothing is pending.
    if (!d->widget->isVisible()) return;
    QWidget *window = d->widget->window();
    // Under a hold the posted requests have been swallowed, so one is sent directly. Otherwise a
    // request already queued is delivered now, ahead of other events.
    if (paintHold().isHeld(window))
        TPaintHold::sendUpdateRequest(window);
    else
        QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
}

void TControl::BringToFront()
{
    d->widget->raise();
}

void TControl::SendToBack()
{
    d->widget->lower();
}

bool TControl::MouseCapture() const
{
    return QWidget::mouseGrabber() == d->widget;
}

void TControl::SetMouseCapture(bool v)
{
    // Only a grab by its own widget is released, so another control's capture survives.
    if (v)
        d->widget->grabMouse();
    else if (QWidget::mouseGrabber() == d->widget)
        d->widget->releaseMouse();
}

void TControl::Click()
{
    // The handler is called from this base method, so an override that does not call it silences
    // OnClick. The same holds for the other event methods below.
    if (OnClick) OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Resize()
{
    if (OnResize) OnResize(this);
}

void TControl::Paint() {}
void TControl::CMMouseEnter() {}
void TControl::CMMouseLeave() {}
void TControl::CMHintShow(THintInfo &, int &) {}

void TControl::WMMouseWheel(TWMMouseWheel &Message)
{
    // Positions are screen coordinates, so the same message can climb from parent to parent
    // unchanged.
    TPoint pos{Message.XPos, Message.YPos};
    if (DoMouseWheel(KeysToShiftState(Message.Keys), Message.WheelDelta, pos)) {
        Message.Result = 1;
        return;
    }
    if (FParent) FParent->WMMouseWheel(Message);
}

bool TControl::DoMouseWheel(TShiftState, int, TPoint)
{
    return false;
}

// ---------------------------------------------------------------------------------------------

TWinControl::TWinControl(TComponent *AOwner) : TWinControl(AOwner, MakeImpl<QWidget>(this)) {}

TWinControl::TWinControl(TComponent *AOwner, std::unique_ptr<Impl> pimpl)
    : TControl(AOwner, std::move(pimpl))
{
    impl()->widget->setFocusPolicy(Qt::NoFocus);
}

// Runs before ~TControl deletes the widget and ~TComponent frees the owned components. With
// FParent cleared, a child destroyed later does not call removeControl on a parent that is already
// gone.
TWinControl::~TWinControl()
{
    // Children outlive the parent window only as orphans: cut their link to us.
    for (TControl *c : FControls)
        c->FParent = nullptr;
    FControls.clear();
}

void TWinControl::insertControl(TControl *c)
{
    // No Realign here: SetParent calls it once the widget, bounds and look are in place.
    FControls.push_back(c);
}

void TWinControl::removeControl(TControl *c)
{
    // The control leaves the list before Realign, so its space goes to the others. Its FParent
    // still points here and is the caller's to change.
    FControls.erase(std::remove(FControls.begin(), FControls.end(), c), FControls.end());
    Realign();
}

void TWinControl::SetTabStop(bool v)
{
    FTabStop = v;
    // A control without a tab stop can still take the focus by a click; the NoFocus of the
    // constructor ends with the first call.
    impl()->widget->setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus);
}

int TWinControl::TabOrder() const
{
    if (!Parent()) return -1;
    // Counts the windowed siblings before this one: in a list of graphic control, edit, graphic
    // control and button, the button gets 1.
    int order = 0;
    for (TControl *c : Parent()->FControls) {
        if (c == this) return order;
        if (dynamic_cast<TWinControl *>(c)) ++order;
    }
    return -1;
}

void TWinControl::SetTabOrder(int)
{
    // The tab chain follows creation order, which is how the program builds its forms.
}

bool TWinControl::CanFocus() const
{
    // A hidden or disabled ancestor rules out the focus just as the control's own state does.
    const TControl *c = this;
    while (c) {
        if (!c->Visible() || !c->Enabled()) return false;
        c = c->Parent();
    }
    return impl()->widget->focusPolicy() != Qt::NoFocus;
}

void TWinControl::SetFocus()
{
    impl()->widget->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const
{
    return impl()->widget->hasFocus();
}

void TWinControl::PostCall(std::function<void()> f)
{
    // The widget is the context of the queued call and is deleted with the control, so Qt discards
    // the call and the captured this is not used after its end.
    QMetaObject::invokeMethod(
        impl()->widget.data(), [this, f = std::move(f)] { SafeCall(this, f); },
        Qt::QueuedConnection);
}

void TWinControl::Realign()
{
    // Placing a child can run handlers that lead back here; such a call is dropped, not queued.
    if (FRealigning) return;
    FRealigning = true;
    TRect r = ClientRect();
    // r is the area still free, and each placed child cuts its strip off it. In a client area of
    // 100 by 80, an alTop child of height 20 leaves rows 20 to 80, an alBottom child of height 10
    // sits at 70, an alLeft child of width 30 gets height 50, and alClient receives 70 by 50 at
    // (30, 20). Handlers run by SetBounds must not add or remove children, as the loop is walking
    // FControls.
    auto place = [&](TAlign which) {
        for (TControl *c : FControls) {
            if (c->FAlign != which || !c->FVisible) continue;
            int l = r.Left, t = r.Top, w = r.Width(), h = r.Height();
            switch (which) {
            case TAlign::alTop:
                h = c->FHeight;
                r.Top += h;
                break;
            case TAlign::alBottom:
                h = c->FHeight;
                t = r.Bottom - h;
                r.Bottom -= h;
                break;
            case TAlign::alLeft:
                w = c->FWidth;
                r.Left += w;
                break;
            case TAlign::alRight:
                w = c->FWidth;
                l = r.Right - w;
                r.Right -= w;
                break;
            // alClient takes what is left without reducing r, so several such children share the
            // same area.
            default:
                break;
            }
            TAlign keep = c->FAlign;
            c->FAlign = TAlign::alNone; // no realign of ourselves from the child's SetBounds
            // The free area turns negative when the strips need more than there is; such children
            // get size 0.
            c->SetBounds(l, t, std::max(0, w), std::max(0, h));
            c->FAlign = keep;
        }
    };
    place(TAlign::alTop);
    place(TAlign::alBottom);
    place(TAlign::alLeft);
    place(TAlign::alRight);
    place(TAlign::alClient);
    FRealigning = false;
}

void TWinControl::DoEnter()
{
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit) OnExit(this);
}

void TWinControl::KeyDown(int &Key, TShiftState Shift)
{
    // Key is passed by reference, so a change made by the handler reaches the caller.
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(char32_t &Key)
{
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::KeyUp(int &Key, TShiftState Shift)
{
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

TCustomControl::TCustomControl(TComponent *AOwner) : TWinControl(AOwner) {}

TCustomControl::TCustomControl(TComponent *AOwner, std::unique_ptr<Impl> impl)
    : TWinControl(AOwner, std::move(impl))
{}

TGraphicControl::TGraphicControl(TComponent *AOwner) : TControl(AOwner) {}

TPoint ScreenPixelOfMouse(const TControl *control, int X, int Y)
{
    // control may be null; the call then goes on with a null widget.
    const TControl::Impl *impl = control ? ImplOf(control) : nullptr;
    return ScreenPixelOfMouse(static_cast<const void *>(control), impl ? impl->widget : nullptr, X,
                              Y);
}

void ScreenPixelToClient(const TControl *control, TPoint p, double &X, double &Y)
{
    const TControl::Impl *impl = control ? ImplOf(control) : nullptr;
    ScreenPixelToWidget(impl ? impl->widget : nullptr, p, X, Y);
}

} // namespace tintora
