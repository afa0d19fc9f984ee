#include "StdButtons.h"

#include "Forms.h"
#include "control_p.h"

#include <QPushButton>
#include <QShortcut>

namespace tintora {

namespace {
// The button raises its click from the toolkit's own clicked signal (mouse, space, Enter on
// the focused button), never from the plain window's release handling as well.
class TButtonWidget : public TControlWidget<QPushButton>
{
public:
    explicit TButtonWidget(TControl *c) : TControlWidget<QPushButton>(c)
    {
        setAutoDefault(true); // Enter on the focused button clicks it, as on Win32
        QObject::connect(this, &QPushButton::clicked, this, [this] {
            if (control) SafeCall(control, [this] { static_cast<TButton *>(control)->Click(); });
        });
    }

protected:
    bool clicksOnRelease() const override { return false; }
};
} // namespace

struct TButton::Keys
{
    QPointer<QShortcut> enter, enterPad, escape;
};

TButton::TButton(TComponent *AOwner)
    : TWinControl(AOwner, std::make_unique<TControl::Impl>(new TButtonWidget(this))),
      FKeys(std::make_unique<Keys>())
{
    impl()->widget->setFocusPolicy(Qt::StrongFocus);
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

TButton::~TButton()
{
    // The shortcuts are children of the button's window and go with it.
}

void TButton::SetCaption(const std::string &s)
{
    TControl::SetCaption(s);
    static_cast<QPushButton *>(impl()->widget.data())->setText(ToQ(s));
}

void TButton::SetDefault(bool v)
{
    FDefault = v;
    auto *w = static_cast<QPushButton *>(impl()->widget.data());
    w->setDefault(v);
    delete FKeys->enter;
    delete FKeys->enterPad;
    if (v) {
        // Window-wide, so that Enter reaches the default button from any control of the form.
        auto click = [w] {
            if (w->isEnabled() && w->isVisible()) w->click();
        };
        FKeys->enter = new QShortcut(QKeySequence(Qt::Key_Return), w, click, Qt::WindowShortcut);
        FKeys->enterPad = new QShortcut(QKeySequence(Qt::Key_Enter), w, click, Qt::WindowShortcut);
    }
}

void TButton::SetCancel(bool v)
{
    FCancel = v;
    auto *w = static_cast<QPushButton *>(impl()->widget.data());
    delete FKeys->escape;
    if (v)
        FKeys->escape = new QShortcut(
            QKeySequence(Qt::Key_Escape), w,
            [w] {
                if (w->isEnabled() && w->isVisible()) w->click();
            },
            Qt::WindowShortcut);
}

void TButton::Click()
{
    // The form's result first, as the original library does: a handler may still change it.
    if (ModalResult != 0) {
        TControl *p = this;
        while (p && !dynamic_cast<TForm *>(p))
            p = p->Parent();
        if (auto *f = dynamic_cast<TForm *>(p)) f->SetModalResult(ModalResult);
    }
    TWinControl::Click();
}

} // namespace tintora
