// The hint controller. It times the hints itself, with the application's pauses and on the
// library's timers (so that tests can drive the clock), and shows them in a hint window of its
// own. The toolkit's tooltip is no use for that: it hides itself 300 ms after the pointer
// leaves the widget it was shown for, also when the next control's hint has taken its place.
// The controls set no toolkit tooltips, so the toolkit's own tooltip requests find nothing to
// show and need no swallowing.
#include "Hints.h"

#include "Application.h"
#include "Timers.h"
#include "control_p.h"
#include "hints_p.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QStylePainter>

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
        w = c ? ImplOf(c)->widget.data() : nullptr;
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

// The hint window: drawn as the style draws tooltips, in the application's hint colour.
class THintWindow : public QLabel
{
public:
    THintWindow() : QLabel(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
    {
        setObjectName(QStringLiteral("tintora_hint"));
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setTextFormat(Qt::PlainText);
        setFont(QToolTip::font());
        ensurePolished();
        setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
        setFrameStyle(QFrame::NoFrame);
        setAlignment(Qt::AlignLeft);
        setIndent(1);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

    // Shows text with its top left at pos on the screen, moved inside the screen.
    void showAt(const QString &text, QPoint pos, const QColor &colour)
    {
        QPalette p = QToolTip::palette();
        p.setColor(QPalette::ToolTipBase, colour);
        setPalette(p);
        setText(text);
        adjustSize();
        if (const QScreen *screen = QGuiApplication::screenAt(pos)) {
            const QRect area = screen->availableGeometry();
            pos.setX(std::max(area.left(), std::min(pos.x(), area.right() + 1 - width())));
            pos.setY(std::max(area.top(), std::min(pos.y(), area.bottom() + 1 - height())));
        }
        move(pos);
        show();
        raise();
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QStylePainter p(this);
        QStyleOptionFrame opt;
        opt.initFrom(this);
        p.drawPrimitive(QStyle::PE_PanelTipLabel, opt);
        p.end();
        QLabel::paintEvent(e);
    }
};

QPointer<THintWindow> gHintWindow;

// Takes a hint away now.
void hideHintNow()
{
    if (gHintWindow) gHintWindow->hide();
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

    void showNow(QWidget *w)
    {
        if (!w || !Application || !Application->ShowHint()) return;
        FShowTimer.SetEnabled(false);
        FHideTimer.SetEnabled(false);
        FHintWidget = w;
        FPointer = QCursor::pos();
        activate();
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
        if (!gHintWindow) gHintWindow = new THintWindow;
        gHintWindow->showAt(ToQ(info.HintStr), QPoint(info.HintPos.X, info.HintPos.Y),
                            ToQColor(info.HintColor));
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
    // The hint window goes with the application.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete gHintWindow.data(); });
}

int PendingHintPause()
{
    return gController ? gController->pendingPause() : -1;
}

std::string ShownHint()
{
    return gHintWindow && gHintWindow->isVisible() ? ToStd(gHintWindow->text()) : std::string();
}

void CancelHint()
{
    if (gController) gController->cancel();
}

void ShowHintNow(TControl *control)
{
    if (gController && control) gController->showNow(ImplOf(control)->widget.data());
}

} // namespace tintora
