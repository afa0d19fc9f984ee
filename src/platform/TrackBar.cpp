#include "platform/TrackBar.h"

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
// The platform's track bar keeps 8 pixels at each end of the channel for the thumb, so the
// thumb's centre moves from 8 to width - 8; a thumb 16 pixels long on the full width gives
// exactly that mapping.
class TTrackStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric m, const QStyleOption *o, const QWidget *w) const override
    {
        if (m == PM_SliderLength) return 16;
        return QProxyStyle::pixelMetric(m, o, w);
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
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        p.fillRect(rect(), palette().window());
        opt.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
        style()->drawComplexControl(QStyle::CC_Slider, &opt, &p, this);
        TTrackBar *t = track();
        if (!t || t->TickStyle() == TTickStyle::tsNone || maximum() <= minimum()) return;
        // Ticks below the channel: the ends, then the set or regular positions.
        p.setPen(palette().windowText().color());
        const TRect ch = t->GetChannelRect();
        const int y = ch.Bottom + 4;
        auto tick = [&](int pos, int len) {
            const int x =
                QStyle::sliderPositionFromValue(minimum(), maximum(), pos, width() - 16) + 8;
            p.drawLine(x, y, x, y + len - 1);
        };
        tick(minimum(), 4);
        tick(maximum(), 4);
        if (t->TickStyle() == TTickStyle::tsManual) {
            for (int pos : TTrackBridge::Ticks(t))
                if (pos > minimum() && pos < maximum()) tick(pos, 3);
        } else if (t->Frequency() > 0) {
            for (long long pos = minimum() + t->Frequency(); pos < maximum(); pos += t->Frequency())
                tick(static_cast<int>(pos), 3);
        }
    }
    bool clicksOnRelease() const override { return false; }
};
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

void TTrackBar::SetFrequency(int v)
{
    FFrequency = v;
    impl()->widget->update();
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
    QStyleOptionSlider opt;
    opt.initFrom(s);
    opt.orientation = Qt::Horizontal;
    opt.minimum = s->minimum();
    opt.maximum = s->maximum();
    opt.sliderPosition = s->sliderPosition();
    opt.sliderValue = s->value();
    opt.tickPosition = QSlider::NoTicks;
    // The channel runs from the thumb's first to its last centre, round the thumb's middle.
    const QRect handle =
        s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
    const int mid = handle.center().y();
    const int top = std::max(0, std::min(mid - 2, s->height() - 16));
    return Rect(8, top, std::max(8, s->width() - 8), top + 4);
}

void TTrackBar::Changed()
{
    if (OnChange) OnChange(this);
}

void TTrackBar::PressAt(int x, int y)
{
    QSlider *s = timpl()->slider;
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
// The popup window hears the one move that leaves it itself; while the thumb is held it
// belongs to the track.
class TPopupFilter : public QObject
{
public:
    using QObject::QObject;
    TForm *form = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseMove) {
            auto *me = static_cast<QMouseEvent *>(e);
            for (QSlider *s : static_cast<QWidget *>(o)->findChildren<QSlider *>()) {
                if (s->isSliderDown() && o != s) {
                    QMouseEvent moved(QEvent::MouseMove,
                                      QPointF(s->mapFromGlobal(me->globalPosition().toPoint())),
                                      me->globalPosition(), Qt::NoButton, me->buttons(),
                                      me->modifiers());
                    QCoreApplication::sendEvent(s, &moved);
                    return true;
                }
            }
        }
        return QObject::eventFilter(o, e);
    }
};
} // namespace

void MakePopupForm(TForm *form)
{
    QWidget *w = form->impl()->widget;
    w->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    auto *filter = new TPopupFilter(w);
    filter->form = form;
    w->installEventFilter(filter);
}

} // namespace tintora
