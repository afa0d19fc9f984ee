// The hint controller. Qt's own tooltip event comes after the style's fixed wake-up delay,
// which knows nothing of the application's pauses; the controls swallow it (ShowControlHint)
// and this controller times the hints itself, on the library's timers so that tests can drive
// the clock.
#include "platform/Hints.h"

#include "control_p.h"
#include "hints_p.h"
#include "platform/Application.h"
#include "platform/Timers.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>

#include <climits>

namespace tintora {

namespace {

// The control whose window (or a window inside it) is w, with that window.
std::pair<TControl *, QWidget *> controlOf(QObject *o)
{
    for (QWidget *w = qobject_cast<QWidget *>(o); w; w = w->parentWidget())
        if (auto *link = dynamic_cast<TControlLink *>(w); link && link->control)
            return {link->control, w};
    return {nullptr, nullptr};
}

// Whether the control shows hints: its own switch, or its parent's while it follows it.
bool showsHint(const TControl *c)
{
    while (c->ParentShowHint() && c->Parent())
        c = c->Parent();
    return c->ShowHint();
}

// The control a hint is for: the nearest one up the parent chain that shows hints.
std::pair<TControl *, QWidget *> hintControlOf(QObject *o)
{
    auto [c, w] = controlOf(o);
    while (c && !showsHint(c)) {
        c = c->Parent();
        w = c ? c->impl()->widget.data() : nullptr;
    }
    return {c, w};
}

// The hint text: the control's own, or the nearest parent's when it has none; only the part
// before "|" is shown.
std::string shortHint(const TControl *c)
{
    while (c && c->Hint().empty())
        c = c->Parent();
    std::string hint = c ? c->Hint() : std::string();
    if (auto bar = hint.find('|'); bar != std::string::npos) hint.resize(bar);
    return hint;
}

// Takes a hint away now: Qt's own hiding waits 300 ms more, a Win32 hint goes at the
// end of its pause.
void hideHintNow()
{
    QToolTip::hideText();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible()) w->hide();
}

class THintController : public QObject
{
public:
    explicit THintController(QObject *parent) : QObject(parent)
    {
        FShowTimer.SetEnabled(false);
        FShowTimer.OnTimer = [this](TObject *) {
            FShowTimer.SetEnabled(false);
            activate();
        };
        FHideTimer.SetEnabled(false);
        FHideTimer.OnTimer = [this](TObject *) {
            FHideTimer.SetEnabled(false);
            hideHintNow();
        };
    }

    int pendingPause() const
    {
        return FShowTimer.Enabled() ? static_cast<int>(FShowTimer.Interval()) : -1;
    }

    void cancel()
    {
        FShowTimer.SetEnabled(false);
        FHideTimer.SetEnabled(false);
        if (FHintWidget) hideHintNow();
        FHintWidget = nullptr;
        FHintActive = false;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
            // While a button is held the pressed control has the pointer: no hints then. A
            // move a control leaves unhandled travels on to its parents, and entering a
            // control enters its parents too: the window under the pointer decides, not the
            // one the event reached.
            if (QGuiApplication::mouseButtons() == Qt::NoButton) {
                QPoint g = static_cast<QSinglePointEvent *>(e)->globalPosition().toPoint();
                FPointer = g;
                pointerOver(QApplication::widgetAt(g));
            }
            break;
        case QEvent::Leave:
            // The pointer left the program's window (not just one control for the next).
            if (auto *w = qobject_cast<QWidget *>(o); w && w->isWindow() && controlOf(w).first)
                cancel();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::ApplicationDeactivate:
            if (FHintWidget || FShowTimer.Enabled()) cancel();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void pointerOver(QObject *o)
    {
        auto [c, w] = hintControlOf(o);
        if (!c || !Application || !Application->ShowHint()) {
            if (FHintWidget || FHintActive) cancel();
            return;
        }
        if (w == FHintWidget) return;
        FHintWidget = w;
        FHideTimer.SetEnabled(false);
        int wait = FHintActive ? Application->HintShortPause() : Application->HintPause();
        FShowTimer.SetEnabled(false);
        if (wait <= 0) {
            activate();
            return;
        }
        FShowTimer.SetInterval(static_cast<unsigned>(wait));
        FShowTimer.SetEnabled(true);
    }

    void activate()
    {
        QWidget *w = FHintWidget;
        auto [c, cw] = controlOf(w);
        if (!c || cw != w) return;
        QPoint g = FPointer;
        QPoint local = w->mapFromGlobal(g);
        THintInfo info;
        info.HintControl = c;
        info.HintStr = shortHint(c);
        info.CursorPos = TPoint{local.x(), local.y()};
        info.CursorRect = c->ClientRect();
        info.HintPos = TPoint{g.x(), g.y() + 20};
        info.HintColor = Application->HintColor();
        int result = info.HintStr.empty() ? -1 : 0;
        // A structured binding cannot be captured by every compiler this builds with (clang
        // before 16): hand the lambda a plain copy.
        TControl *control = c;
        SafeCall(control, [&] { TControlBridge::HintShow(control, info, result); });
        if (result == 0 && Application->OnShowHint) {
            bool canShow = true;
            SafeCall(Application, [&] { Application->OnShowHint(info.HintStr, canShow, info); });
            if (!canShow) result = -1;
        }
        if (result != 0 || info.HintStr.empty()) {
            hideHintNow();
            return;
        }
        // Qt would take the hint away on its own clock; the hide pause is ours.
        QToolTip::showText(QPoint(info.HintPos.X, info.HintPos.Y - 20), ToQ(info.HintStr), w,
                           ToQRect(info.CursorRect), INT_MAX);
        FHintActive = true;
        int hide = info.HideTimeout > 0 ? info.HideTimeout : Application->HintHidePause();
        FHideTimer.SetInterval(static_cast<unsigned>(std::max(1, hide)));
        FHideTimer.SetEnabled(true);
    }

    TTimer FShowTimer{nullptr};
    TTimer FHideTimer{nullptr};
    QPointer<QWidget> FHintWidget;
    QPoint FPointer; // where the pointer was last seen, on the screen
    // A hint was shown and not cancelled since: the next control's hint follows at once.
    bool FHintActive = false;
};

QPointer<THintController> gController;

} // namespace

void InstallHintController()
{
    if (gController || !qApp) return;
    gController = new THintController(qApp);
    qApp->installEventFilter(gController);
}

int PendingHintPause()
{
    return gController ? gController->pendingPause() : -1;
}

std::string ShownHint()
{
    return QToolTip::isVisible() ? ToStd(QToolTip::text()) : std::string();
}

void CancelHint()
{
    if (gController) gController->cancel();
}

} // namespace tintora
