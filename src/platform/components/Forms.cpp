#include "Forms.h"

#include "Dispatch.h"

#include "Application.h"
#include "Menus.h"
#include "control_p.h"
#include "form_p.h"
#include "frameextents_p.h"
#include "log_p.h"
#include "menus_p.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include <cstdio>
#include <optional>

namespace tintora {

class TFormBridge
{
public:
    static bool CloseQuery(TForm *f) { return f->CloseQuery(); }
    static void DoClose(TForm *f, TCloseAction &a) { f->DoClose(a); }
    static void DoShow(TForm *f) { f->DoShow(); }
    static void DoHide(TForm *f) { f->DoHide(); }
    static void Activate(TForm *f) { f->Activate(); }
    static void Deactivate(TForm *f) { f->Deactivate(); }
    static void CancelMode(TForm *f) { f->WMCancelMode(); }
    static void Layout(TForm *f);
    static void FrameChanged(TForm *f);
    static QRect NormalFrame(TForm *f);
};

class TFormWidget : public TControlWidget<QWidget>
{
public:
    explicit TFormWidget(TForm *f) : TControlWidget<QWidget>(f), client(new QWidget(this))
    {
        client->setMouseTracking(true);
    }
    QWidget *client;
    QMenuBar *menuBar = nullptr;
    TForm *form() const { return static_cast<TForm *>(control); }
    QEventLoop *modalLoop = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        if (!control) {
            e->accept();
            return;
        }
        TForm *f = form();
        bool canClose = true;
        // A handler that raised refuses the close, as an exception leaves the close unfinished.
        if (!SafeCall(f, [&] { canClose = TFormBridge::CloseQuery(f); })) canClose = false;
        if (!canClose) {
            e->ignore();
            return;
        }
        TCloseAction action = TCloseAction::caHide;
        if (!SafeCall(f, [&] { TFormBridge::DoClose(f, action); })) action = TCloseAction::caNone;
        if (action == TCloseAction::caNone) {
            e->ignore();
            return;
        }
        e->accept();
        if (modalLoop) {
            if (f->ModalResult() == 0) f->SetModalResult(static_cast<int>(TModalResult::mrCancel));
        } else if (Application && Application->MainForm() == f) {
            Application->Terminate();
        }
    }
    void showEvent(QShowEvent *e) override
    {
        TControlWidget<QWidget>::showEvent(e);
        // A frame that could not be told beforehand may be known once the window is up, also
        // where no move or resize follows the show.
        if (control)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (control) TFormBridge::FrameChanged(form());
                },
                Qt::QueuedConnection);
        if (control && !e->spontaneous()) SafeCall(control, [&] { TFormBridge::DoShow(form()); });
    }
    void hideEvent(QHideEvent *e) override
    {
        TControlWidget<QWidget>::hideEvent(e);
        if (control && !e->spontaneous()) SafeCall(control, [&] { TFormBridge::DoHide(form()); });
        if (modalLoop) modalLoop->quit();
    }
    void resizeEvent(QResizeEvent *e) override
    {
        TControlWidget<QWidget>::resizeEvent(e);
        if (control) {
            TFormBridge::Layout(form());
            TControlBridge::SyncBoundsFromWidget(control, frameGeometry());
            TFormBridge::FrameChanged(form());
        }
    }
    void moveEvent(QMoveEvent *e) override
    {
        TControlWidget<QWidget>::moveEvent(e);
        if (control) {
            TControlBridge::SyncBoundsFromWidget(control, frameGeometry());
            TFormBridge::FrameChanged(form());
        }
    }
    void changeEvent(QEvent *e) override
    {
        TControlWidget<QWidget>::changeEvent(e);
        if (control && e->type() == QEvent::ActivationChange) {
            if (isActiveWindow())
                SafeCall(control, [&] { TFormBridge::Activate(form()); });
            else
                SafeCall(control, [&] { TFormBridge::Deactivate(form()); });
        }
    }
};

struct TForm::FormImpl : TControl::Impl
{
    explicit FormImpl(TFormWidget *w) : Impl(w), fw(w) {}
    TFormWidget *fw;
    QWidget *container() const override { return fw->client; }
    // The outer rectangle of the window in its normal state. The toolkit keeps only the
    // client's normal geometry, and that one goes stale once the window manager maximises the
    // window; the frame of a maximised window is not the normal one either.
    QRect normalFrame;
    // An outer size still to be given once the frame is measured: the window manager could
    // not tell its frame before the window was shown.
    std::optional<QSize> pendingFrameSize;
    // A window manager is to frame the window: until its frame is measured, the toolkit's
    // geometry is the client's and not yet where the manager puts it.
    bool expectFrame = false;

    bool inNormalState() const
    {
        return !(fw->windowState() &
                 (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    }
    // Popups, hints and frameless windows get no frame of the window manager's.
    bool framedByManager() const
    {
        const Qt::WindowFlags f = fw->windowFlags();
        const Qt::WindowType type = fw->windowType();
        return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
               !(f & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint));
    }
    // The frame as measured on the shown window; nothing while no frame is round it yet.
    std::optional<QMargins> measuredMargins() const
    {
        const QRect frame = fw->frameGeometry(), inner = fw->geometry();
        if (!fw->isVisible() || frame == inner) return std::nullopt;
        return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                        frame.right() - inner.right(), frame.bottom() - inner.bottom());
    }
    // The window manager's frame is in device pixels; the toolkit rounds it to the program's
    // units the same way when it measures it.
    std::optional<QMargins> logical(std::optional<QMargins> m) const
    {
        const qreal ratio = fw->screen() ? fw->screen()->devicePixelRatio() : 1.0;
        if (!m || ratio == 1.0) return m;
        return QMargins(qRound(m->left() / ratio), qRound(m->top() / ratio),
                        qRound(m->right() / ratio), qRound(m->bottom() / ratio));
    }
    static QSize clientSize(QSize outer, const QMargins &m)
    {
        return QSize(std::max(1, outer.width() - m.left() - m.right()),
                     std::max(1, outer.height() - m.top() - m.bottom()));
    }
    void setBounds(int l, int t, int w, int h) override
    {
        // Bounds are outer bounds: the client gets them less the frame, which is measured on
        // a shown window and asked of the window manager before the window first shows (a
        // window sized as its own outer size would grow by its frame at every start).
        normalFrame = QRect(l, t, w, h);
        pendingFrameSize.reset();
        std::optional<QMargins> m = inNormalState() ? measuredMargins() : std::nullopt;
        if (!m) m = framedByManager() ? logical(EstimatedFrameMargins()) : QMargins();
        if (!m) pendingFrameSize = QSize(w, h);
        expectFrame = !m || !m->isNull();
        fw->move(l, t); // a top-level window's position is its frame's
        fw->resize(clientSize(QSize(w, h), m.value_or(QMargins())));
    }
    void frameChanged()
    {
        if (!fw->isVisible() || !inNormalState()) return;
        const std::optional<QMargins> m = measuredMargins();
        if (pendingFrameSize && m) {
            const QSize outer = *pendingFrameSize;
            pendingFrameSize.reset();
            fw->resize(clientSize(outer, *m));
            return;
        }
        // A window closed before its frame came keeps the outer rectangle it was given.
        if (m || !expectFrame) normalFrame = fw->frameGeometry();
    }
};

void TFormBridge::FrameChanged(TForm *f)
{
    f->fimpl()->frameChanged();
}

QRect TFormBridge::NormalFrame(TForm *f)
{
    return f->fimpl()->normalFrame;
}

QRect NormalFrameGeometry(TForm *form)
{
    return TFormBridge::NormalFrame(form);
}

void TFormBridge::Layout(TForm *f)
{
    auto *fw = f->fimpl()->fw;
    // A frame the form draws itself (a frameless popup's dialog frame) is its contents margins.
    const QMargins m = fw->contentsMargins();
    const int width = std::max(0, fw->width() - m.left() - m.right());
    int top = m.top();
    if (fw->menuBar && !fw->menuBar->isHidden()) {
        int h = fw->menuBar->heightForWidth(width);
        if (h < 0) h = fw->menuBar->sizeHint().height();
        fw->menuBar->setGeometry(m.left(), top, width, h);
        top += h;
    }
    fw->client->setGeometry(m.left(), top, width, std::max(0, fw->height() - top - m.bottom()));
}

TForm::TForm(TComponent *AOwner)
    : TWinControl(AOwner, std::make_unique<FormImpl>(new TFormWidget(this)))
{
    QWidget *w = impl()->widget;
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setWindowFlags(Qt::Window);
    w->setFocusPolicy(Qt::NoFocus);
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
}

TForm::~TForm() = default;

TForm::FormImpl *TForm::fimpl() const
{
    return static_cast<FormImpl *>(impl());
}

void TForm::BuildForm(const std::function<void()> &build)
{
    SetLoading(true);
    build();
    LoadedTree();
    TFormBridge::Layout(this);
    Realign();
    // The form has its first size now, as a window hears of its size when it is created; the
    // sizes set while loading raised no OnResize.
    SafeCall(this, [this] { Resize(); });
    DoCreate();
}

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    TFormBridge::Layout(this);
    Realign();
}

void TForm::SetMinClientSize(int AWidth, int AHeight)
{
    auto *fw = fimpl()->fw;
    const QMargins m = fw->contentsMargins();
    int menu = 0;
    if (fw->menuBar && !fw->menuBar->isHidden()) {
        // At its narrowest the menu bar may take more lines than at the present width.
        menu = fw->menuBar->heightForWidth(AWidth);
        if (menu < 0) menu = fw->menuBar->sizeHint().height();
    }
    fw->setMinimumSize(AWidth + m.left() + m.right(), AHeight + menu + m.top() + m.bottom());
    // A window already smaller grows to it now.
    if (fw->width() < fw->minimumWidth() || fw->height() < fw->minimumHeight())
        fw->resize(std::max(fw->width(), fw->minimumWidth()),
                   std::max(fw->height(), fw->minimumHeight()));
}

TRect TForm::ClientRect() const
{
    QWidget *c = fimpl()->fw->client;
    return Rect(0, 0, c->width(), c->height());
}

void TForm::SetVisible(bool v)
{
    TControl::SetVisible(v);
    QWidget *w = impl()->widget;
    if (v && !w->isVisible())
        w->show();
    else if (!v && w->isVisible())
        w->hide();
}

void TForm::SetMenu(TMainMenu *menu)
{
    FMenu = menu;
    auto *fw = fimpl()->fw;
    if (menu) {
        fw->menuBar = MenuBarOf(menu, fw);
        fw->menuBar->show();
    } else if (fw->menuBar) {
        fw->menuBar->hide();
        fw->menuBar = nullptr;
    }
    TFormBridge::Layout(this);
    Realign();
}

void TForm::SetBorderStyle(TBorderStyle s)
{
    FBorderStyle = s;
    QWidget *w = impl()->widget;
    Qt::WindowFlags f = w->windowFlags();
    switch (s) {
    case TBorderStyle::bsNone:
        f = Qt::Window | Qt::FramelessWindowHint;
        break;
    case TBorderStyle::bsDialog:
        f = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
        break;
    case TBorderStyle::bsToolWindow:
    case TBorderStyle::bsSizeToolWin:
        f = Qt::Tool;
        break;
    default:
        f = Qt::Window;
        break;
    }
    bool visible = w->isVisible();
    w->setWindowFlags(f);
    // A window that gains or loses its frame keeps its outer bounds.
    const QRect outer = fimpl()->normalFrame;
    if (!outer.isEmpty()) fimpl()->setBounds(outer.x(), outer.y(), outer.width(), outer.height());
    if (visible) w->show();
}

void TForm::SetBorderIcons(TBorderIcons i)
{
    FBorderIcons = i;
    QWidget *w = impl()->widget;
    w->setWindowFlag(Qt::WindowMinimizeButtonHint, (i & biMinimize) != 0);
    w->setWindowFlag(Qt::WindowMaximizeButtonHint, (i & biMaximize) != 0);
}

void TForm::SetFormStyle(TFormStyle s)
{
    SetWindowTopmost(this, s == TFormStyle::fsStayOnTop);
}

TWindowState TForm::WindowState() const
{
    QWidget *w = impl()->widget;
    if (w->isMaximized()) return TWindowState::wsMaximized;
    if (w->isMinimized()) return TWindowState::wsMinimized;
    return TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState s)
{
    QWidget *w = impl()->widget;
    Qt::WindowStates st = w->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
    if (s == TWindowState::wsMaximized)
        st |= Qt::WindowMaximized;
    else if (s == TWindowState::wsMinimized)
        st |= Qt::WindowMinimized;
    w->setWindowState(st);
}

TWinControl *TForm::ActiveControl() const
{
    QWidget *f = impl()->widget->focusWidget();
    while (f) {
        if (auto *link = dynamic_cast<TControlLink *>(f); link && link->control)
            if (auto *wc = dynamic_cast<TWinControl *>(link->control)) return wc;
        f = f->parentWidget();
    }
    return nullptr;
}

void TForm::SetActiveControl(TWinControl *c)
{
    if (c) c->SetFocus();
}

void TForm::Close()
{
    impl()->widget->close();
}

bool TForm::Active() const
{
    return impl()->widget->isActiveWindow();
}

void TForm::BringToFrontAndActivate()
{
    impl()->widget->raise();
    impl()->widget->activateWindow();
}

void TForm::SetModalResult(int r)
{
    FModalResult = r;
    auto *fw = fimpl()->fw;
    if (r != 0 && fw->modalLoop) fw->hide();
}

int TForm::ShowModal()
{
    auto *fw = fimpl()->fw;
    FModalResult = 0;
    fw->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    fw->modalLoop = &loop;
    SetVisible(true);
    if (fw->isVisible() && FModalResult == 0) loop.exec(QEventLoop::DialogExec);
    fw->modalLoop = nullptr;
    SetVisible(false);
    fw->setWindowModality(Qt::NonModal);
    return FModalResult;
}

void TForm::DoCreate()
{
    // As the library's forms do: an error of the creation handler is shown, and the form is
    // still made, rather than ending the program from inside its first window.
    if (OnCreate) SafeCall(this, [this] { OnCreate(this); });
}

void TForm::DoShow()
{
    if (OnShow) OnShow(this);
    // End-to-end tests learn here that the showing is over, boxes it asked included.
    qCDebug(lcBoxes, "shown: %s", Name().c_str());
}

void TForm::DoHide()
{
    if (OnHide) OnHide(this);
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::DoClose(TCloseAction &Action)
{
    if (OnClose) OnClose(this, Action);
}

void TForm::DoDestroy()
{
    if (OnDestroy) OnDestroy(this);
}

void TForm::BeforeDestruction()
{
    if (!FDestroyHandled) {
        FDestroyHandled = true;
        SafeCall(this, [&] { DoDestroy(); });
    }
}

void TForm::Activate()
{
    if (OnActivate) OnActivate(this);
}

void TForm::Deactivate()
{
    if (OnDeactivate) OnDeactivate(this);
}

void SetWindowTopmost(TForm *form, bool topmost)
{
    QWidget *w = ImplOf(form)->widget;
    // A window that exists is changed in place: the window system is asked to change its
    // stacking state (no unmapping, so it neither moves nor flickers nor takes the focus).
    if (QWindow *win = w->windowHandle()) {
        win->setFlag(Qt::WindowStaysOnTopHint, topmost);
        if (topmost && win->isVisible()) win->raise();
    } else {
        w->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    }
}

bool IsWindowTopmost(TForm *form)
{
    QWidget *w = ImplOf(form)->widget;
    if (QWindow *win = w->windowHandle()) return win->flags().testFlag(Qt::WindowStaysOnTopHint);
    return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace tintora
