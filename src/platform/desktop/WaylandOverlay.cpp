// The eyedropper's drag on a Wayland desktop. A client learns where the pointer is only over
// its own surfaces, and a held button keeps sending every move to the pressed surface in
// coordinates of a window whose place on the screen it cannot know. So the frozen screenshot
// is shown full screen on every output, and a drag-and-drop session runs over it: during one,
// the surface under the pointer receives the pointer's positions, relative to its output.
// Near the pointer the overlay shows the magnifier, the colour's swatch and its value.
#include "FrozenScreen_p.h"

#include "DevicePixels.h"
#include "Magnifier.h"
#include "log_p.h"
#include "magnifierbox_p.h"

#include <QDrag>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tintora {

namespace {
// The drag's own format: no other program's drop target takes it.
const QString kMime = QStringLiteral("application/x-tintora-eyedropper");
constexpr int kBlockW = kMagnifierColumns, kBlockH = kMagnifierRows;

class TPickOverlay;

struct TOverlayRun
{
    std::vector<std::unique_ptr<TPickOverlay>> windows;
    TOverlayGesture gesture;     // the frozen gesture the drag belongs to
    std::optional<QPointF> last; // the pointer on the desktop, logical units
    bool cancelled = false;
    bool entered = false;
    bool dragged = false; // the drag moved on after it reached the overlays
    int unseen = 0;       // overlays the compositor has not shown on their output yet
    bool started = false; // the drag
    unsigned serial = 0;
    long moves = 0; // positions handed to the main window
    // Outside the drag: where the compositor last put the pointer over an overlay (desktop,
    // logical); settling: the button was let go before the drag reached the overlays, and
    // that position is where.
    std::optional<QPointF> hover;
    bool settling = false;
    // A pick by clicks: the button pressed over an overlay, whose release ends the pick.
    Qt::MouseButton clickButton = Qt::NoButton;
};
TOverlayRun *gRun = nullptr;

void Announce(const char *what, long moves = -1)
{
    // End-to-end tests time the overlay from the press: the moment it is on the screen.
    if (moves >= 0)
        qCDebug(lcEyedropper, "eyedropper: %s %lld moves %ld", what, SteadyNanoseconds(), moves);
    else
        qCDebug(lcEyedropper, "eyedropper: %s %lld", what, SteadyNanoseconds());
}

// What the magnifier shows beyond every screen: the colour the eyedropper was given for it.
QColor Face()
{
    const COLORREF c = gRun ? gRun->gesture.offScreen : 0;
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The eyedropper's cursor: the one the program has put over every window for the gesture.
QCursor PickCursor()
{
    const QCursor *c = QGuiApplication::overrideCursor();
    return c ? *c : QCursor(Qt::ArrowCursor);
}

class TPickOverlay : public QWidget
{
public:
    explicit TPickOverlay(QScreen *screen)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
          FScreen(screen)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setAcceptDrops(true);
        setWindowTitle(QStringLiteral("Tintora eyedropper"));
        setCursor(PickCursor());
        setGeometry(screen->geometry());
        // The output's part of the picture, one device pixel a pixel.
        if (TFrozenPicture *f = FrozenPicture()) {
            FBackground = f->Picture().copy(f->DeviceRect(screen->geometry()));
            FBackground.setDevicePixelRatio(double(FBackground.width()) /
                                            std::max(1, screen->geometry().width()));
        }
    }

    void Open()
    {
        // On its screen from the start: its first frame already at the output's scale.
        setScreen(FScreen);
        create();
        windowHandle()->setScreen(FScreen);
        windowHandle()->installEventFilter(this);
        showFullScreen();
    }

    QRect Origin() const { return FScreen->geometry(); }

    // The run is over: the overlay paints and takes nothing more, and hides once the compositor
    // has answered its last frame; then (or at once when it is hidden already) hidden() is
    // called. Hidden while that answer may be on its way, the toolkit's Wayland client (6.4)
    // could free the frame's callback twice, from its event thread and from the hide, and the
    // program aborted (seen once in a drag across two outputs of different scales).
    void Close(std::function<void()> hidden)
    {
        FHidden = std::move(hidden);
        FClosing = true;
        if (isVisible() && windowHandle()) {
            // Delivered once no frame is waiting for its answer.
            windowHandle()->requestUpdate();
            return;
        }
        hideNow();
    }
    // The compositor did not answer in time: hidden all the same.
    void CloseNow()
    {
        if (FClosing) hideNow();
    }

    // The pointer moved to p (desktop, logical); repaint where the box was and is.
    void PointerAt(std::optional<QPointF> p)
    {
        const QRect old = FBox;
        FBox = QRect();
        if (p && Origin().contains(p->toPoint())) FBox = BoxFor(*p - QPointF(Origin().topLeft()));
        if (old != FBox || !FBox.isNull()) {
            // A pixel round each: on a scaled output the frame's lines reach half a unit out.
            update(old.adjusted(-1, -1, 1, 1));
            update(FBox.adjusted(-1, -1, 1, 1));
        }
        FPointer = p;
    }

protected:
    bool event(QEvent *e) override
    {
        // A repaint asked for before the run ended is not made: its frame would want an answer
        // of its own.
        if (FClosing && e->type() == QEvent::UpdateRequest) return true;
        return QWidget::event(e);
    }

    void paintEvent(QPaintEvent *e) override
    {
        QPainter painter(this);
        for (const QRect &r : e->region()) {
            if (FBackground.isNull())
                painter.fillRect(r, Qt::black);
            else {
                const double k = FBackground.devicePixelRatio();
                const QRectF src(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
                painter.drawImage(QRectF(r), FBackground, src);
            }
        }
        if (!FBox.isNull() && e->region().intersects(FBox)) PaintBox(painter);
        if (FPainted) return;
        FPainted = true;
        // The first frame goes to the compositor once this paint is over; the next update
        // comes when the compositor has shown it on the output (its frame callback).
        QTimer::singleShot(0, this, [this] {
            if (windowHandle()) windowHandle()->requestUpdate();
        });
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == windowHandle() && FClosing) {
            switch (e->type()) {
            case QEvent::UpdateRequest:
                hideNow();
                return true;
            case QEvent::Expose:
            case QEvent::Paint:
            case QEvent::Enter:
            case QEvent::Leave:
            case QEvent::MouseMove:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::DragLeave:
            case QEvent::Drop:
                return true;
            default:
                return QWidget::eventFilter(o, e);
            }
        }
        if (o != windowHandle() || !gRun) return QWidget::eventFilter(o, e);
        if (e->type() == QEvent::UpdateRequest && FPainted && !FSeen) {
            FSeen = true;
            Seen();
            if (!gRun) return QWidget::eventFilter(o, e);
        }
        if (gRun->gesture.clicks) return Clicks(e) || QWidget::eventFilter(o, e);
        switch (e->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
            Hover(static_cast<QSinglePointEvent *>(e)->position());
            break;
        case QEvent::Leave:
            gRun->hover.reset();
            break;
        default:
            break;
        }
        return QWidget::eventFilter(o, e);
    }

    void dragEnterEvent(QDragEnterEvent *e) override
    {
        if (!e->mimeData()->hasFormat(kMime)) return e->ignore();
        e->acceptProposedAction();
        if (gRun) gRun->entered = true;
        Moved(e->position());
    }
    void dragMoveEvent(QDragMoveEvent *e) override
    {
        if (!e->mimeData()->hasFormat(kMime)) return e->ignore();
        e->acceptProposedAction();
        Moved(e->position());
    }
    void dropEvent(QDropEvent *e) override
    {
        e->acceptProposedAction();
        Moved(e->position());
    }

private:
    void Moved(QPointF local);
    void PaintBox(QPainter &painter);
    void Hover(QPointF local);
    void Seen();
    bool Clicks(QEvent *e);

    QRect BoxFor(QPointF local) const;

    QScreen *FScreen;
    QImage FBackground;
    QRect FBox;
    std::optional<QPointF> FPointer;
    bool FPainted = false;
    bool FSeen = false;
    bool FClosing = false;
    std::function<void()> FHidden;

    void hideNow()
    {
        FClosing = false;
        hide();
        if (auto f = std::move(FHidden)) f();
    }
};

// The value the box shows; empty: its own hex and red, green and blue.
QString gValue;

TMagnifierBoxLook BoxLook()
{
    TMagnifierBoxLook look;
    look.block = QImage(kBlockW, kBlockH, QImage::Format_RGB32);
    look.value = gValue;
    if (gRun && gRun->gesture.clicks) look.hint = QString::fromStdString(gRun->gesture.hint);
    return look;
}

QRect TPickOverlay::BoxFor(QPointF local) const
{
    return MagnifierBoxBeside(local, MagnifierBoxSize(BoxLook()), rect());
}

void EndRun();

void Broadcast(std::optional<QPointF> p)
{
    if (!gRun) return;
    for (auto &w : gRun->windows)
        w->PointerAt(p);
}

void TPickOverlay::Moved(QPointF local)
{
    if (!gRun) return;
    const QPointF p = local + QPointF(Origin().topLeft());
    if (gRun->last && *gRun->last == p) return;
    if (TFrozenPicture *f = FrozenPicture()) f->ResetNudge();
    // The drag's first position is where the pointer stood when the overlays came up: shown,
    // but picked only once the pointer has moved from there, so that a press and release
    // without a move picks nothing; unless it had moved already over the pressed box.
    const bool first = !gRun->last;
    gRun->last = p;
    if (!first) gRun->dragged = true;
    if (first && !gRun->gesture.moved()) {
        Broadcast(p);
        return;
    }
    // The main window first, then the overlay: both show the same pixel.
    ++gRun->moves;
    if (gRun->gesture.move) gRun->gesture.move(p);
    Broadcast(p);
}

void TPickOverlay::PaintBox(QPainter &painter)
{
    TFrozenPicture *f = FrozenPicture();
    if (!f || !FPointer || !gRun) return;
    const TMagnifierView view = gRun->gesture.view ? gRun->gesture.view() : TMagnifierView{};
    // The block the box shows at the zoom, and at least the averaging area.
    const int side = std::max(1, view.Average);
    const int columns = std::max(MagnifierSpan(kMagnifierWidth, view.Zoom), side | 1);
    const int rows = std::max(MagnifierSpan(kMagnifierHeight, view.Zoom), side | 1);
    QImage block(columns, rows, QImage::Format_RGB32);
    block.fill(Face());
    std::vector<TDevicePixel> area(std::size_t(columns) * rows);
    QPainter bp(&block);
    f->Grab(*FPointer, columns, rows, [&](QPoint at, const QImage &px) {
        bp.drawImage(at, px);
        for (int y = 0; y < px.height(); ++y)
            for (int x = 0; x < px.width(); ++x) {
                const QRgb c = px.pixel(x, y);
                area[std::size_t(at.y() + y) * columns + at.x() + x] =
                    TDevicePixel{std::uint16_t(qRed(c)), std::uint16_t(qGreen(c)),
                                 std::uint16_t(qBlue(c)), true};
            }
    });
    bp.end();
    // The swatch shows the value the pick gives: the mean of the area (the pixel itself at
    // 1 x 1).
    const TAreaColour mean =
        AverageArea(area.data(), columns, rows, TPixelDepth{}, columns / 2, rows / 2, side);
    TMagnifierBoxLook look = BoxLook();
    look.swatch =
        mean.Count ? QColor(GetRValue(mean.Colour), GetGValue(mean.Colour), GetBValue(mean.Colour))
                   : QColor(block.pixel(columns / 2, rows / 2));
    look.block = std::move(block);
    look.view = view;
    PaintMagnifierBox(painter, FBox, look);
}

// Keys during the drag: installed after the drag's own filter, so it sees them first. Escape
// is passed on (the drag ends cancelled); the arrows move the pick by one device pixel.
// Only where the compositor hands keys to a client during a drag: wlroots compositors (sway)
// keep every key from clients until the drag is over.
class TKeyFilter : public QObject
{
protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!gRun || e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Escape) {
            gRun->cancelled = true;
            return false;
        }
        int dx = 0, dy = 0;
        switch (key) {
        case Qt::Key_Left:
            dx = -1;
            break;
        case Qt::Key_Right:
            dx = 1;
            break;
        case Qt::Key_Up:
            dy = -1;
            break;
        case Qt::Key_Down:
            dy = 1;
            break;
        default:
            return QObject::eventFilter(o, e);
        }
        TFrozenPicture *f = FrozenPicture();
        if (f && gRun->last) {
            f->Nudge(dx, dy);
            if (gRun->gesture.move) gRun->gesture.move(*gRun->last);
            Broadcast(gRun->last);
        }
        return true;
    }
};

void RunDrag()
{
    if (!gRun || gRun->gesture.released()) return;
    if (gRun->gesture.dragging) gRun->gesture.dragging();
    if (!gRun) return;
    auto *source = gRun->windows.empty() ? nullptr : gRun->windows.front().get();
    QDrag drag(source);
    auto *mime = new QMimeData;
    mime->setData(kMime, QByteArray("eyedropper"));
    drag.setMimeData(mime);
    // The pipette rides on the pointer with its tip on the hot spot.
    const QCursor cursor = PickCursor();
    if (!cursor.pixmap().isNull()) {
        drag.setPixmap(cursor.pixmap());
        drag.setHotSpot(cursor.hotSpot());
    }
    TKeyFilter keys;
    QTimer::singleShot(0, &keys, [&keys] { qApp->installEventFilter(&keys); });
    // The overlays take every drop, so a drag that ends without one was cancelled: by Escape
    // where the compositor cancels the drag itself (GNOME), or before it ever reached them.
    const Qt::DropAction result = drag.exec(Qt::CopyAction, Qt::CopyAction);
    qApp->removeEventFilter(&keys);
    // A drag that ends without a drop before it moved on over the overlays was let go before
    // the compositor heard that the overlay takes it (a race a quick release wins under load):
    // a release where it entered, not an Escape.
    if (result == Qt::IgnoreAction && gRun && gRun->dragged) gRun->cancelled = true;
}

// The run ends at once (nothing more of it is handled); it is told to have ended once every
// overlay is off the screen, each hidden when the compositor has answered its last frame.
void EndRun()
{
    if (!gRun) return;
    std::shared_ptr<TOverlayRun> run(gRun);
    gRun = nullptr;
    struct TClosing
    {
        std::size_t left = 0;
        bool over = false;
    };
    auto closing = std::make_shared<TClosing>();
    closing->left = run->windows.size();
    auto finish = [run, closing] {
        if (closing->over) return;
        closing->over = true;
        // Later, not from inside an overlay's own event: the overlays go now.
        QTimer::singleShot(0, [run] {
            run->windows.clear();
            Announce(run->cancelled ? "overlay cancelled" : "overlay closed", run->moves);
            if (run->gesture.end) run->gesture.end(run->cancelled);
        });
    };
    if (closing->left == 0) return finish();
    for (auto &w : run->windows)
        w->Close([closing, finish] {
            if (--closing->left == 0) finish();
        });
    // A compositor that answers no frame of a surface it does not show.
    constexpr int kFrameAnswerWait = 250; // ms
    QTimer::singleShot(kFrameAnswerWait, [run, closing] {
        if (closing->over) return;
        for (auto &w : run->windows)
            w->CloseNow();
    });
}

// After a release that came before the drag could reach the overlays: the compositor hands the
// surface under the pointer its position (when a surface appears under it, is placed under it
// or is under it when a drag ends), and that is where the pointer was let go. Nothing is
// picked when it does not come.
void SettleAt(QPointF p)
{
    QTimer::singleShot(0, [p] {
        if (!gRun || !gRun->settling) return;
        gRun->settling = false;
        ++gRun->moves;
        if (gRun->gesture.move) gRun->gesture.move(p);
        EndRun();
    });
}

void Settle()
{
    gRun->cancelled = false;
    gRun->settling = true;
    if (gRun->hover) return SettleAt(*gRun->hover);
    constexpr int kWait = 1000; // ms
    QTimer::singleShot(kWait, [s = gRun->serial] {
        if (gRun && gRun->serial == s && gRun->settling) EndRun();
    });
}

// A pick by clicks: the pointer's moves come to the surface under it, and its clicks and the
// keys to the overlays themselves (a surface of the program's own with the keyboard's focus, so
// that a compositor that keeps the keys from a drag hands them over here).
bool TPickOverlay::Clicks(QEvent *e)
{
    auto pickAt = [this](QPointF local) {
        const QPointF p = local + QPointF(Origin().topLeft());
        if (TFrozenPicture *f = FrozenPicture()) f->ResetNudge();
        gRun->last = p;
        ++gRun->moves;
        if (gRun->gesture.move) gRun->gesture.move(p);
        Broadcast(p);
    };
    // Ended once the event is over: the overlays go with the run.
    auto end = [](bool cancelled) {
        gRun->cancelled = cancelled;
        const unsigned serial = gRun->serial;
        QTimer::singleShot(0, [serial] {
            if (gRun && gRun->serial == serial) EndRun();
        });
    };
    switch (e->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        pickAt(static_cast<QSinglePointEvent *>(e)->position());
        return true;
    // The pick ends on the button's release, not its press: with the overlays gone at the
    // press, the release went to the window beneath, and the toolkit then took the button for
    // one held over it, which later moves turned into presses of its own.
    case QEvent::MouseButtonPress: {
        auto *m = static_cast<QMouseEvent *>(e);
        if (gRun->clickButton != Qt::NoButton) return true;
        if (m->button() == Qt::LeftButton) pickAt(m->position());
        if (m->button() == Qt::LeftButton || m->button() == Qt::RightButton)
            gRun->clickButton = m->button();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *m = static_cast<QMouseEvent *>(e);
        if (m->button() != gRun->clickButton) return true;
        end(gRun->clickButton == Qt::RightButton);
        return true;
    }
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        const int step = (k->modifiers() & Qt::ShiftModifier) ? 10 : 1;
        int dx = 0, dy = 0;
        switch (k->key()) {
        case Qt::Key_Escape:
            end(true);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (gRun->last) end(false);
            return true;
        case Qt::Key_Left:
            dx = -step;
            break;
        case Qt::Key_Right:
            dx = step;
            break;
        case Qt::Key_Up:
            dy = -step;
            break;
        case Qt::Key_Down:
            dy = step;
            break;
        default:
            return true;
        }
        TFrozenPicture *f = FrozenPicture();
        if (f && gRun->last) {
            f->Nudge(dx, dy);
            qCDebug(lcEyedropper, "eyedropper: nudge %d %d", f->NudgeOffset().x(),
                    f->NudgeOffset().y());
            if (gRun->gesture.move) gRun->gesture.move(*gRun->last);
            Broadcast(gRun->last);
        }
        return true;
    }
    default:
        return false;
    }
}

void TPickOverlay::Hover(QPointF local)
{
    gRun->hover = local + QPointF(Origin().topLeft());
    if (gRun->settling) SettleAt(*gRun->hover);
}

// The drag starts once the compositor has shown every overlay on its output (or after a while
// without word from it); a pick by clicks is told to have begun then. Started earlier, a drag can
// get no position at all until the compositor has placed the overlay under the pointer (sway places
// a window only once every window it reconfigured has answered, or after 200 ms), and its first one
// then comes where the pointer has already gone, which is taken for the press point and not picked:
// a quick drag picked nothing. Moves made before the drag starts reach the pressed box (the
// gesture's move), so the drag's first position is picked then.
void StartDrag()
{
    if (!gRun || gRun->started) return;
    gRun->started = true;
    Announce("overlay shown");
    // A pick by clicks has no drag: the overlays take the pointer themselves.
    if (gRun->gesture.clicks) return;
    // The drag runs its own loop: started from the event loop, not from inside an event
    // handler, and ended with the overlays once it returns.
    QTimer::singleShot(0, [] {
        RunDrag();
        if (gRun && !gRun->entered && gRun->gesture.moved()) {
            Settle();
            return;
        }
        EndRun();
    });
}

void TPickOverlay::Seen()
{
    if (gRun && --gRun->unseen <= 0) StartDrag();
}

} // namespace

void SetOverlayValue(const std::string &value)
{
    gValue = QString::fromStdString(value);
}

void ShowPickOverlays(TOverlayGesture gesture)
{
    if (gRun) return;
    static unsigned serial = 0;
    gRun = new TOverlayRun;
    gRun->gesture = std::move(gesture);
    gRun->serial = ++serial;
    for (QScreen *s : QGuiApplication::screens()) {
        gRun->windows.push_back(std::make_unique<TPickOverlay>(s));
        gRun->windows.back()->Open();
    }
    // The keys of a pick by clicks come to the overlay that has the focus.
    if (gRun->gesture.clicks) gRun->windows.front()->activateWindow();
    gRun->unseen = int(gRun->windows.size());
    // A compositor that sends no frame callback for a surface, or a slow one: the drag starts
    // all the same.
    constexpr int kFrameWait = 1000; // ms
    QTimer::singleShot(kFrameWait, [s = gRun->serial] {
        if (gRun && gRun->serial == s) StartDrag();
    });
}

} // namespace tintora
