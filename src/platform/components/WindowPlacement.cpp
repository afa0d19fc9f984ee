#include "WindowPlacement.h"

#include "Forms.h"
#include "control_p.h"
#include "form_p.h"

#include <QGuiApplication>
#include <QScreen>

#include <limits>

namespace tintora {

namespace {
QWidget *windowOf(TForm *form)
{
    return form && ImplOf(form) ? ImplOf(form)->widget.data() : nullptr;
}

long long distanceSquared(const QRect &a, const QRect &b)
{
    long long dx = std::max({0, a.left() - b.right(), b.left() - a.right()});
    long long dy = std::max({0, a.top() - b.bottom(), b.top() - a.bottom()});
    return dx * dx + dy * dy;
}
} // namespace

TRect PrimaryWorkArea()
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? FromQRect(s->availableGeometry()) : Rect(0, 0, 1024, 768);
}

TRect WorkAreaNearest(const TRect &r)
{
    const auto screens = QGuiApplication::screens();
    if (screens.isEmpty()) return PrimaryWorkArea();
    const QRect q = ToQRect(r);
    QScreen *best = nullptr;
    long long bestArea = 0;
    for (QScreen *s : screens) {
        QRect in = s->geometry().intersected(q);
        long long area = in.isEmpty() ? 0 : static_cast<long long>(in.width()) * in.height();
        if (area > bestArea) {
            bestArea = area;
            best = s;
        }
    }
    if (!best) {
        long long bestDistance = std::numeric_limits<long long>::max();
        for (QScreen *s : screens) {
            long long d = distanceSquared(s->geometry(), q);
            if (d < bestDistance) {
                bestDistance = d;
                best = s;
            }
        }
    }
    return FromQRect(best->availableGeometry());
}

bool GetWindowPlacement(TForm *form, TWindowPlacement &placement)
{
    QWidget *w = windowOf(form);
    if (!w) return false;
    // The form keeps the outer rectangle it last had in its normal state: a maximised
    // window's frame is not its normal one (the window manager may drop its borders), and a
    // window not yet framed has no outer rectangle of its own yet.
    QRect normal = NormalFrameGeometry(form);
    if (normal.isEmpty()) normal = w->frameGeometry();
    const TRect origin = PrimaryWorkArea();
    placement.rcNormalPosition =
        Bounds(normal.x() - origin.Left, normal.y() - origin.Top, normal.width(), normal.height());
    placement.showCmd = w->isMinimized()   ? SW_SHOWMINIMIZED
                        : w->isMaximized() ? SW_SHOWMAXIMIZED
                                           : SW_SHOWNORMAL;
    return true;
}

struct TFormBoundsWatch::Impl : QObject
{
    QPointer<QWidget> window;
    TRect bounds;
    bool changed = false;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // A hidden window hears of its moves only once it is shown; the last geometry it had
        // while shown is what the user left it at.
        if (o == window && (e->type() == QEvent::Move || e->type() == QEvent::Resize ||
                            e->type() == QEvent::Show || e->type() == QEvent::Hide)) {
            bounds = FromQRect(window->frameGeometry());
            changed = true;
        }
        return false;
    }
};

TFormBoundsWatch::TFormBoundsWatch(TForm *form) : d(std::make_unique<Impl>())
{
    d->window = windowOf(form);
    if (form) d->bounds = tintora::Bounds(form->Left(), form->Top(), form->Width(), form->Height());
    if (d->window) d->window->installEventFilter(d.get());
}

TFormBoundsWatch::~TFormBoundsWatch()
{
    if (d->window) d->window->removeEventFilter(d.get());
}

TRect TFormBoundsWatch::Bounds() const
{
    return d->bounds;
}

bool TFormBoundsWatch::Changed() const
{
    return d->changed;
}

void TFormBoundsWatch::Reset()
{
    d->changed = false;
}

} // namespace tintora
