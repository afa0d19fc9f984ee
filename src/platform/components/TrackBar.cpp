#include "TrackBar.h"

#include "control_p.h"

#include <QProxyStyle>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QWindow>

namespace tintora {

class TTrackBridge
{
public:
    static void Changed(TTrackBar *t) { t->Changed(); }
    static const std::vector<int> &Ticks(TTrackBar *t) { return t->FTicks; }
    static void CancelMode(TTrackBar *t) { t->WMCancelMode(); }
};

namespace {
// The track bar's geometry, the same for hit tests and painting. The thumb is 11 pixels wide
// and ThumbLength high, its top row at ThumbTop; a body, then a point of five rows towards the
// ticks below. The channel is 4 pixels high, centred on the body, from x = 8 to width - 8: the
// thumb's centre moves over exactly that span, so each end keeps 8 pixels for the thumb.
constexpr int ThumbTop = 3;
constexpr int ThumbHalf = 5;
constexpr int ThumbPoint = 5;
constexpr int EndMargin = 8;

int ThumbLengthOf(const QWidget *w);

// The thumb's centre for a value, truncated as the edit computes where the thumb is when it
// places its popup; the toolkit's own mapping rounds and would put some ticks a pixel off.
int ThumbCentre(int min, int max, int value, int width)
{
    if (max <= min) return EndMargin;
    const long long span = std::max(0, width - 2 * EndMargin);
    return static_cast<int>((static_cast<long long>(value) - min) * span / (max - min)) + EndMargin;
}

int ThumbCentre(const QSlider *s, int value)
{
    return ThumbCentre(s->minimum(), s->maximum(), value, s->width());
}

int ChannelTop(int thumbLength)
{
    const int body = std::max(1, thumbLength - ThumbPoint);
    return ThumbTop + body / 2 - 2;
}

// The toolkit's slider logic (which value a press or a drag means) asks the style where the
// groove and the handle are: the whole width, and a handle 16 pixels long round the centre.
class TTrackStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric m, const QStyleOption *o, const QWidget *w) const override
    {
        if (m == PM_SliderLength) return 2 * EndMargin;
        return QProxyStyle::pixelMetric(m, o, w);
    }
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *w) const override
    {
        const auto *so = qstyleoption_cast<const QStyleOptionSlider *>(opt);
        if (cc != CC_Slider || !so || so->orientation != Qt::Horizontal)
            return QProxyStyle::subControlRect(cc, opt, sc, w);
        const int len = ThumbLengthOf(w);
        if (sc == SC_SliderGroove) return QRect(0, ThumbTop, so->rect.width(), len);
        if (sc == SC_SliderHandle) {
            const int x =
                ThumbCentre(so->minimum, so->maximum, so->sliderPosition, so->rect.width());
            return QRect(x - EndMargin, ThumbTop, 2 * EndMargin, len);
        }
        return QProxyStyle::subControlRect(cc, opt, sc, w);
    }
};

class TSliderWidget : public TControlWidget<QSlider>
{
public:
    explicit TSliderWidget(TTrackBar *t) : TControlWidget<QSlider>(t, Qt::Horizontal)
    {
        static TTrackStyle *style = new TTrackStyle;
        setStyle(style);
        setFocusPolicy(Qt::StrongFocus);
        setTracking(true);
        QObject::connect(this, &QSlider::valueChanged, [this] {
            if (auto *t = track()) SafeCall(t, [t] { TTrackBridge::Changed(t); });
        });
    }
    TTrackBar *track() const { return static_cast<TTrackBar *>(control); }

protected:
    // Drawn in the program's own look: a sunken channel, a raised thumb pointing at the tick
    // marks below it, and no filled part of the channel (that would read as a selection).
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        TTrackBar *t = track();
        p.fillRect(rect(), ToQColor(t ? t->Color() : clBtnFace));
        const int len = t ? t->ThumbLength() : 20;
        auto line = [&](TColor c, int x0, int y0, int x1, int y1) {
            p.setPen(ToQColor(c));
            p.drawLine(x0, y0, x1, y1);
        };
        // The channel.
        const int top = ChannelTop(len), left = EndMargin - 1, right = width() - EndMargin;
        p.fillRect(QRect(left, top, right - left + 1, 4), ToQColor(clWindow));
        line(clBtnShadow, left, top, right - 1, top);
        line(clBtnShadow, left, top, left, top + 2);
        line(cl3DDkShadow, left + 1, top + 1, right - 2, top + 1);
        line(clBtnHighlight, left, top + 3, right, top + 3);
        line(clBtnHighlight, right, top, right, top + 3);
        line(cl3DLight, left + 1, top + 2, right - 1, top + 2);

        // The tick marks: the ends, then the set or regular positions.
        if (t && t->TickStyle() != TTickStyle::tsNone && maximum() > minimum()) {
            const int y = ThumbTop + len + 1;
            auto tick = [&](int pos, int n) {
                line(clWindowText, ThumbCentre(this, pos), y, ThumbCentre(this, pos), y + n - 1);
            };
            tick(minimum(), 4);
            tick(maximum(), 4);
            if (t->TickStyle() == TTickStyle::tsManual) {
                for (int pos : TTrackBridge::Ticks(t))
                    if (pos > minimum() && pos < maximum()) tick(pos, 3);
            } else if (t->Frequency() > 0) {
                for (long long pos = minimum() + t->Frequency(); pos < maximum();
                     pos += t->Frequency())
                    tick(static_cast<int>(pos), 3);
            }
        }

        // The thumb: a body and a point, highlight on the left and top, shadows on the right.
        const int x = ThumbCentre(this, sliderPosition());
        const int l = x - ThumbHalf, r = x + ThumbHalf, y0 = ThumbTop;
        const int bodyEnd = y0 + std::max(1, len - ThumbPoint) - 1;
        p.fillRect(QRect(l, y0, r - l + 1, bodyEnd - y0 + 1), ToQColor(clBtnFace));
        for (int k = 1; k <= ThumbPoint; ++k)
            line(clBtnFace, l + k, bodyEnd + k, r - k, bodyEnd + k);
        line(clBtnHighlight, l, y0, r - 1, y0);
        line(clBtnHighlight, l, y0, l, bodyEnd);
        line(cl3DDkShadow, r, y0, r, bodyEnd);
        line(clBtnShadow, r - 1, y0 + 1, r - 1, bodyEnd);
        for (int k = 1; k <= ThumbPoint; ++k) {
            p.setPen(ToQColor(clBtnHighlight));
            if (l + k < x) p.drawPoint(l + k, bodyEnd + k);
            p.setPen(ToQColor(cl3DDkShadow));
            p.drawPoint(r - k, bodyEnd + k);
            p.setPen(ToQColor(clBtnShadow));
            if (r - k - 1 > l + k) p.drawPoint(r - k - 1, bodyEnd + k);
        }
    }
    bool clicksOnRelease() const override { return false; }

public:
    // A press sent on the user's behalf (PressAt) while the user's pointer is offset pixels
    // to the right of it: the thumb then follows the pointer's moves from where it is, so the
    // first move changes the value by the distance moved and never jumps to the pointer.
    void beginRelativeDrag(int pressX, int offset)
    {
        relative = true;
        thumbX = pressX;
        pointerX = pressX + offset;
        frameOffset = offset;
        onThumbFrame = offset == 0;
    }

protected:
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (!relative) {
            TControlWidget<QSlider>::mouseMoveEvent(e);
            return;
        }
        QMouseEvent shifted = follow(e);
        TControlWidget<QSlider>::mouseMoveEvent(&shifted);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (!relative) {
            TControlWidget<QSlider>::mouseReleaseEvent(e);
            return;
        }
        QMouseEvent shifted = follow(e);
        if (e->buttons() == Qt::NoButton) relative = false;
        TControlWidget<QSlider>::mouseReleaseEvent(&shifted);
    }

private:
    // The event at the thumb's own place: moved by as much as the pointer moved since the
    // last one. The program moves the pointer onto the thumb (SetCursorPos) where the desktop
    // lets it, but an absolute pointing device (a tablet, a remote desktop, a test's absolute
    // moves) puts it back where the hand is at its next report, and a device may report once
    // more from before the move: the pointer lives in one of two places a frame offset apart,
    // and a report nearer the other place than the last one is a change of place, not a move.
    QMouseEvent follow(const QMouseEvent *e)
    {
        const int x = qRound(e->position().x());
        if (frameOffset != 0) {
            const int other = onThumbFrame ? pointerX + frameOffset : pointerX - frameOffset;
            if (std::abs(x - other) < std::abs(x - pointerX)) {
                pointerX = other;
                onThumbFrame = !onThumbFrame;
            }
        }
        thumbX += x - pointerX;
        pointerX = x;
        const QPointF at(thumbX, e->position().y());
        return QMouseEvent(e->type(), at, mapToGlobal(at), e->button(), e->buttons(),
                           e->modifiers());
    }
    bool relative = false;
    int thumbX = 0;           // where the press went in, and since moved with the pointer
    int pointerX = 0;         // where the user's pointer was at the last event
    int frameOffset = 0;      // from the place on the thumb to the place of the press
    bool onThumbFrame = true; // the pointer was last seen moved onto the thumb
};

int ThumbLengthOf(const QWidget *w)
{
    if (const auto *s = dynamic_cast<const TSliderWidget *>(w))
        if (const auto *link = static_cast<const TControlLink *>(s); link->control)
            return static_cast<TTrackBar *>(link->control)->ThumbLength();
    return 20;
}
} // namespace

struct TTrackBar::TrackImpl : TControl::Impl
{
    explicit TrackImpl(TSliderWidget *w) : Impl(w), slider(w) {}
    TSliderWidget *slider;
};

TTrackBar::TTrackBar(TComponent *AOwner)
    : TWinControl(AOwner, std::make_unique<TrackImpl>(new TSliderWidget(this)))
{
    SetTabStop(true);
    SetBounds(Left(), Top(), 150, 45);
    timpl()->slider->setRange(FMin, FMax);
    timpl()->slider->setPageStep(2);
}

TTrackBar::~TTrackBar() = default;

TTrackBar::TrackImpl *TTrackBar::timpl() const
{
    return static_cast<TrackImpl *>(impl());
}

void TTrackBar::ensureParams()
{
    if (FParamsMade) return;
    FParamsMade = true;
    TCreateParams p;
    CreateParams(p);
    FStyle = p.Style;
}

void TTrackBar::CreateParams(TCreateParams &Params)
{
    Params.Style |= TBS_ENABLESELRANGE;
}

void TTrackBar::SetStyle(unsigned s)
{
    ensureParams();
    FStyle = s;
    impl()->widget->update();
}

void TTrackBar::SetMin(int v)
{
    FMin = v;
    if (FMax < FMin) FMax = FMin;
    timpl()->slider->setRange(FMin, FMax);
}

void TTrackBar::SetMax(int v)
{
    FMax = v;
    if (FMin > FMax) FMin = FMax;
    timpl()->slider->setRange(FMin, FMax);
}

int TTrackBar::Position() const
{
    return timpl()->slider->value();
}
void TTrackBar::SetPosition(int v)
{
    timpl()->slider->setValue(v);
}
int TTrackBar::LineSize() const
{
    return timpl()->slider->singleStep();
}
void TTrackBar::SetLineSize(int v)
{
    timpl()->slider->setSingleStep(v);
}
int TTrackBar::PageSize() const
{
    return timpl()->slider->pageStep();
}
void TTrackBar::SetPageSize(int v)
{
    timpl()->slider->setPageStep(v);
}

void TTrackBar::SetTickMarks(TTickMark v)
{
    FTickMarks = v;
    impl()->widget->update();
}

void TTrackBar::SetTickStyle(TTickStyle v)
{
    FTickStyle = v;
    impl()->widget->update();
}

void TTrackBar::SetThumbLength(int v)
{
    FThumbLength = v;
    impl()->widget->update();
}

void TTrackBar::SetTick(int position)
{
    FTicks.push_back(position);
    impl()->widget->update();
}

TRect TTrackBar::GetChannelRect() const
{
    QSlider *s = timpl()->slider;
    const int top = ChannelTop(FThumbLength);
    return Rect(EndMargin, top, std::max(EndMargin, s->width() - EndMargin), top + 4);
}

void TTrackBar::Changed()
{
    if (OnChange) OnChange(this);
}

void TTrackBar::PressAt(int x, int y, int pointerOffset)
{
    TSliderWidget *s = timpl()->slider;
    s->beginRelativeDrag(x, pointerOffset);
    QWidget *top = s->window();
    QWindow *win = top->windowHandle();
    const QPoint local(x, y);
    const QPoint inWindow = s->mapTo(top, local);
    const QPoint global = s->mapToGlobal(local);
    // Sent to the window, not to the slider: then the toolkit takes the slider as the pressed
    // widget, and the user's real moves and release reach it wherever the pointer goes.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(inWindow), QPointF(global), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    if (win)
        QCoreApplication::sendEvent(win, &press);
    else
        QCoreApplication::sendEvent(s, &press);
}

// ---------------------------------------------------------------------------------------------

namespace {
// The toolkit takes the slider as the pressed widget once the popup's window has had the
// synthesized press, but it delivers the first event after that press to the popup window
// itself: a move, or, when the user lets go without moving, the release. While the thumb is
// held both belong to the track; a lost release would leave the popup open with the button up.
class TPopupFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::MouseMove && e->type() != QEvent::MouseButtonRelease)
            return QObject::eventFilter(o, e);
        auto *me = static_cast<QMouseEvent *>(e);
        for (QSlider *s : static_cast<QWidget *>(o)->findChildren<QSlider *>()) {
            if (!s->isSliderDown()) continue;
            QMouseEvent forwarded(
                e->type(), QPointF(s->mapFromGlobal(me->globalPosition().toPoint())),
                me->globalPosition(), me->button(), me->buttons(), me->modifiers());
            QCoreApplication::sendEvent(s, &forwarded);
            return true;
        }
        return QObject::eventFilter(o, e);
    }
};
} // namespace

namespace {
// The thin dialog frame of a captionless popup: a raised edge (light and highlight at the top
// and left, dark shadow and shadow at the bottom and right) and a pixel of face inside. The
// window system draws no frame round a popup, so the form's margins hold it.
constexpr int DialogFrame = 3;

class TDialogFrameWidget : public QWidget
{
public:
    explicit TDialogFrameWidget(QWidget *form) : QWidget(form)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        form->installEventFilter(this);
        setGeometry(form->rect());
        lower();
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        return false;
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const int r = width() - 1, b = height() - 1;
        auto edge = [&](int inset, TColor topLeft, TColor bottomRight) {
            p.setPen(ToQColor(topLeft));
            p.drawLine(inset, inset, r - inset - 1, inset);
            p.drawLine(inset, inset, inset, b - inset - 1);
            p.setPen(ToQColor(bottomRight));
            p.drawLine(inset, b - inset, r - inset, b - inset);
            p.drawLine(r - inset, inset, r - inset, b - inset);
        };
        edge(0, cl3DLight, cl3DDkShadow);
        edge(1, clBtnHighlight, clBtnShadow);
        edge(2, clBtnFace, clBtnFace);
    }
};
} // namespace

void MakePopupForm(TForm *form)
{
    QWidget *w = ImplOf(form)->widget;
    w->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    w->installEventFilter(new TPopupFilter(w));
    w->setContentsMargins(DialogFrame, DialogFrame, DialogFrame, DialogFrame);
    new TDialogFrameWidget(w);
    // The client area moves inside the frame at once; the outer size grows by the frame.
    form->SetBounds(form->Left(), form->Top(), form->Width() + 2 * DialogFrame,
                    form->Height() + 2 * DialogFrame);
}

} // namespace tintora
