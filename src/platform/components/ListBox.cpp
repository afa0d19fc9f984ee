#include "ListBox.h"

#include "control_p.h"

#include <QListWidget>

namespace tintora {

class TListBoxWidget : public TControlWidget<QListWidget>
{
public:
    explicit TListBoxWidget(TCustomListBox *c) : TControlWidget<QListWidget>(c)
    {
        setSelectionMode(QAbstractItemView::SingleSelection);
        setUniformItemSizes(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setMouseTracking(true);
    }
    // No list box any more while the control's base classes are being destroyed (events still
    // reach the widget then): the cast says so instead of pretending.
    TCustomListBox *list() const { return dynamic_cast<TCustomListBox *>(control); }

protected:
    // The view paints its entries on its viewport; the list has nothing of its own to draw.
    void paintEvent(QPaintEvent *e) override { QListWidget::paintEvent(e); }
    // Clicks come from selection changes, not from releases.
    bool clicksOnRelease() const override { return false; }

    // A press outside the shown pop-up comes to the list itself, not to its viewport (where
    // the scroll area would drop it): it closes the list, as a drop-down list does.
    bool event(QEvent *ev) override
    {
        if (list() && list()->Detached() && isVisible() &&
            (ev->type() == QEvent::MouseButtonPress || ev->type() == QEvent::MouseButtonDblClick)) {
            auto *e = static_cast<QMouseEvent *>(ev);
            const QPoint g = e->globalPosition().toPoint();
            if (!rect().contains(mapFromGlobal(g))) {
                TControl *sender = nullptr;
                for (QWidget *w = QApplication::widgetAt(g); w && !sender; w = w->parentWidget())
                    if (auto *link = dynamic_cast<TControlLink *>(w)) sender = link->control;
                bool pass = true;
                SafeCall(control, [&] {
                    pass = list()->PressOutside(sender, TPoint{g.x(), g.y()});
                });
                setAttribute(Qt::WA_NoMouseReplay, !pass);
                e->accept();
                return true;
            }
        }
        return TControlWidget<QListWidget>::event(ev);
    }
    void hideEvent(QHideEvent *e) override
    {
        TControlWidget<QListWidget>::hideEvent(e);
        // The toolkit closes a pop-up by itself too (another program activated): the control
        // must not go on believing it is shown.
        if (control && control->Visible()) SafeCall(control, [&] { control->Hide(); });
    }
};

struct TCustomListBox::ListImpl : TControl::Impl
{
    explicit ListImpl(TListBoxWidget *w) : Impl(w), list(w) {}
    void setBounds(int l, int t, int w, int h) override { widget->setGeometry(l, t, w, h); }
    TListBoxWidget *list;
};

namespace {
QListWidget *ListOf(const TControl *c)
{
    return static_cast<QListWidget *>(ImplOf(c)->widget.data());
}
} // namespace

TCustomListBox::TCustomListBox(TComponent *AOwner)
    : TWinControl(AOwner, std::make_unique<ListImpl>(new TListBoxWidget(this)))
{
    SetColor(clWindow);
    SetTabStop(true);
    QListWidget *w = ListOf(this);
    w->setFocusPolicy(Qt::StrongFocus);
    // The selection, not the current row: the view makes a row current without selecting it
    // when it gets the focus, which changes nothing the user chose.
    QObject::connect(w, &QListWidget::itemSelectionChanged, w, [this] {
        if (!FSettingIndex) SafeCall(this, [this] { Click(); });
    });
    SetBounds(0, 0, 121, 97);
}

TCustomListBox::~TCustomListBox() = default;

int TCustomListBox::Count() const
{
    return ListOf(this)->count();
}

std::string TCustomListBox::Items(int i) const
{
    const QListWidgetItem *it = ListOf(this)->item(i);
    return it ? ToStd(it->text()) : std::string();
}

void TCustomListBox::Clear()
{
    FSettingIndex = true;
    ListOf(this)->clear();
    FSettingIndex = false;
}

void TCustomListBox::Add(const std::string &s)
{
    FSettingIndex = true;
    ListOf(this)->addItem(ToQ(s));
    FSettingIndex = false;
}

int TCustomListBox::IndexOf(const std::string &s) const
{
    const QString q = ToQ(s);
    QListWidget *w = ListOf(this);
    for (int i = 0; i < w->count(); ++i)
        if (w->item(i)->text().compare(q, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int TCustomListBox::ItemIndex() const
{
    QListWidget *w = ListOf(this);
    const QListWidgetItem *it = w->currentItem();
    return it && it->isSelected() ? w->row(it) : -1;
}

void TCustomListBox::SetItemIndex(int i)
{
    QListWidget *w = ListOf(this);
    FSettingIndex = true;
    if (i >= 0 && i < w->count()) {
        w->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
        w->scrollToItem(w->item(i));
    } else {
        w->clearSelection();
        w->setCurrentRow(-1);
    }
    FSettingIndex = false;
}

int TCustomListBox::ItemHeight() const
{
    QListWidget *w = ListOf(this);
    return w->count() > 0 ? w->sizeHintForRow(0) : w->fontMetrics().height();
}

namespace {
int QtKeyOf(int vk)
{
    switch (vk) {
    case VK_UP:
        return Qt::Key_Up;
    case VK_DOWN:
        return Qt::Key_Down;
    case VK_LEFT:
        return Qt::Key_Left;
    case VK_RIGHT:
        return Qt::Key_Right;
    case VK_PRIOR:
        return Qt::Key_PageUp;
    case VK_NEXT:
        return Qt::Key_PageDown;
    case VK_HOME:
        return Qt::Key_Home;
    case VK_END:
        return Qt::Key_End;
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    default:
        return 0;
    }
}
Qt::KeyboardModifiers ModifiersOf(TShiftState s)
{
    Qt::KeyboardModifiers m;
    if (s & ssShift) m |= Qt::ShiftModifier;
    if (s & ssCtrl) m |= Qt::ControlModifier;
    if (s & ssAlt) m |= Qt::AltModifier;
    return m;
}
} // namespace

void TCustomListBox::KeyDownMessage(int Key, TShiftState Shift)
{
    if (const int k = QtKeyOf(Key)) {
        QKeyEvent e(QEvent::KeyPress, k, ModifiersOf(Shift),
                    Key == VK_RETURN ? QStringLiteral("\r") : QString());
        QCoreApplication::sendEvent(impl()->widget, &e);
    }
}

void TCustomListBox::KeyUpMessage(int Key, TShiftState Shift)
{
    if (const int k = QtKeyOf(Key)) {
        QKeyEvent e(QEvent::KeyRelease, k, ModifiersOf(Shift),
                    Key == VK_RETURN ? QStringLiteral("\r") : QString());
        QCoreApplication::sendEvent(impl()->widget, &e);
    }
}

void TCustomListBox::Click()
{
    TWinControl::Click();
}

void TCustomListBox::SetVisible(bool v)
{
    TWinControl::SetVisible(v);
    // A detached list has no parent window to show it: it is a window of its own.
    if (FDetached) impl()->widget->setVisible(v);
}

bool TCustomListBox::PressOutside(TControl *, TPoint)
{
    Hide();
    return true;
}

void TCustomListBox::DetachWindow()
{
    if (FDetached) return;
    FDetached = true;
    QWidget *w = impl()->widget;
    const bool shown = Visible();
    // The parent widget stays as the pop-up's owner (fonts, lifetime); the window is the
    // desktop's, placed in screen coordinates.
    w->setParent(w->parentWidget(), Qt::Popup | Qt::FramelessWindowHint);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setGeometry(Left(), Top(), Width(), Height());
    w->setVisible(shown);
}

} // namespace tintora
