#include "Edit.h"

#include "Utf8.h"
#include "edit_p.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>

namespace tintora {

namespace {
// The window that had the keyboard focus before the one now receiving it. The toolkit tells
// the new window only that it got the focus; the focus-changed signal comes after the focus
// events, so during a focus-in event this still names the window that lost it.
QPointer<QWidget> &previousFocus()
{
    static QPointer<QWidget> w;
    return w;
}
void TrackFocus()
{
    static bool connected = false;
    if (connected || !qApp) return;
    connected = true;
    QObject::connect(qApp, &QApplication::focusChanged,
                     [](QWidget *, QWidget *now) { previousFocus() = now; });
}

// Byte offsets of UTF-8 text against character offsets of the toolkit's text.
int BytesBefore(const QString &s, int pos)
{
    return s.left(pos).toUtf8().size();
}
int CharsBefore(const QString &s, int bytes)
{
    if (bytes <= 0) return 0;
    const QByteArray u = s.toUtf8();
    if (bytes >= u.size()) return s.size();
    // Stop at the start of the character the offset falls into.
    while (bytes > 0 && Utf8IsTrail(u[bytes]))
        --bytes;
    return QString::fromUtf8(u.left(bytes)).size();
}
} // namespace

TWinControl *WinControlOf(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (auto *link = dynamic_cast<TControlLink *>(w))
            return dynamic_cast<TWinControl *>(link->control);
    return nullptr;
}

namespace {
// The edit's face is a plain fill: the border is the program's own two-pixel one (paintEvent),
// so the style's rounded frame, drawn only to be painted over, is left out. It was the larger
// part of what an edit cost to paint, and the colour fields repaint on every eyedropper move.
class TEditFaceStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p,
                       const QWidget *w) const override
    {
        if (pe == PE_PanelLineEdit || pe == PE_FrameLineEdit) {
            if (pe == PE_PanelLineEdit) p->fillRect(opt->rect, opt->palette.brush(QPalette::Base));
            return;
        }
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }
    // A hidden caret is drawn zero pixels wide: the edit keeps taking keys, unlike the
    // read-only state, which hides the caret too.
    int pixelMetric(PixelMetric m, const QStyleOption *opt, const QWidget *w) const override
    {
        if (m == PM_TextCursorWidth) {
            const QObject *o = w ? w : opt ? opt->styleObject : nullptr;
            if (o && o->property(kCaretHidden).toBool()) return 0;
        }
        return QProxyStyle::pixelMetric(m, opt, w);
    }
    static constexpr const char *kCaretHidden = "tintoraCaretHidden";
};

QStyle *editFaceStyle()
{
    static QPointer<TEditFaceStyle> style;
    if (!style) {
        style = new TEditFaceStyle();
        style->setParent(qApp);
    }
    return style;
}
} // namespace

TEditWidget::TEditWidget(TCustomEdit *e) : TControlWidget<QLineEdit>(e), client(new QWidget(this))
{
    setStyle(editFaceStyle());
    // The client area lets every mouse event it does not take itself go on to the edit.
    client->setFocusPolicy(Qt::NoFocus);
    client->setCursor(Qt::IBeamCursor);
    client->setGeometry(2, 2, 0, 0);
    client->show();
    setFocusPolicy(Qt::StrongFocus);
    // Dropped text would pass by the edit's key filter; a drop goes to the control beneath.
    setAcceptDrops(false);
    QObject::connect(this, &QLineEdit::textChanged, [this] {
        TCustomEdit *ed = edit();
        if (ed && ed->HandleAllocated()) SafeCall(ed, [ed] { TEditBridge::Change(ed); });
    });
    TrackFocus();
}

void TEditWidget::paintEvent(QPaintEvent *e)
{
    // The native edit paints its own face; no fill of the control colour over it.
    QLineEdit::paintEvent(e);
    if (!hasFrame() || width() < 4 || height() < 4) return;
    // The sunken two-pixel border every edit of the program has, drawn over the style's own
    // rounded frame (whose corners it leaves unpainted): shadow over dark shadow at the top
    // and left, highlight over light at the bottom and right. The client area starts inside.
    QPainter p(this);
    const int r = width() - 1, b = height() - 1;
    // One-pixel fills rather than pen strokes: the same pixels at a fraction of the cost.
    auto edge = [&](int inset, TColor topLeft, TColor bottomRight) {
        const QColor tl = ToQColor(topLeft), br = ToQColor(bottomRight);
        p.fillRect(inset, inset, r - 2 * inset, 1, tl);
        p.fillRect(inset, inset, 1, b - 2 * inset, tl);
        p.fillRect(inset, b - inset, r - 2 * inset + 1, 1, br);
        p.fillRect(r - inset, inset, 1, b - 2 * inset + 1, br);
    };
    edge(0, clBtnShadow, clBtnHighlight);
    edge(1, cl3DDkShadow, cl3DLight);
}

void TEditWidget::resizeEvent(QResizeEvent *e)
{
    QLineEdit::resizeEvent(e);
    client->setGeometry(2, 2, std::max(0, width() - 4), std::max(0, height() - 4));
}

void TEditWidget::showEvent(QShowEvent *e)
{
    QLineEdit::showEvent(e);
    if (edit() && !e->spontaneous()) edit()->HandleNeeded();
}

void TEditWidget::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) leftButtonEntry = true;
    TControlWidget<QLineEdit>::mousePressEvent(e);
}

void TEditWidget::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) leftButtonEntry = false;
    TControlWidget<QLineEdit>::mouseReleaseEvent(e);
}

void TEditWidget::focusInEvent(QFocusEvent *e)
{
    // The toolkit selects everything on a Tab entry by itself; whether an entry selects is
    // AutoSelect's decision, so the selection is put back and CMEnter decides.
    const int cursor = cursorPosition();
    const int selStart = selectionStart();
    const int selLength = selectedText().size();
    QLineEdit::focusInEvent(e);
    if (selStart >= 0)
        setSelection(selStart, selLength);
    else
        setCursorPosition(cursor);
    TCustomEdit *ed = edit();
    if (!ed) return;
    SafeCall(ed, [ed] { TEditBridge::ResetCaret(ed); });
    const bool fromMouse = leftButtonEntry || e->reason() == Qt::MouseFocusReason;
    TWinControl *other = WinControlOf(previousFocus());
    TEditBridge::FocusIn(ed, other,
                         e->reason() == Qt::ActiveWindowFocusReason ||
                             e->reason() == Qt::PopupFocusReason,
                         fromMouse);
}

void TEditWidget::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    TCustomEdit *ed = edit();
    if (!ed) return;
    QWidget *to = QApplication::focusWidget();
    // A pop-up without a focused control of its own takes the keys itself; the toolkit still
    // names this edit as the focus window then.
    if (e->reason() == Qt::PopupFocusReason && (!to || to == this))
        to = QApplication::activePopupWidget();
    TEditBridge::FocusOut(ed, WinControlOf(to),
                          e->reason() == Qt::ActiveWindowFocusReason ||
                              e->reason() == Qt::PopupFocusReason);
}

void TEditWidget::contextMenuEvent(QContextMenuEvent *e)
{
    TCustomEdit *ed = edit();
    if (!ed) {
        QLineEdit::contextMenuEvent(e);
        return;
    }
    const QPoint g = e->globalPos();
    SafeCall(ed, [&] { TEditBridge::ContextMenu(ed, Point(g.x(), g.y())); });
}

// ---------------------------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent *AOwner)
    : TWinControl(AOwner, std::make_unique<EditImpl>(new TEditWidget(this)))
{
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
    SetBounds(Left(), Top(), 121, 21);
}

TCustomEdit::~TCustomEdit() = default;

TCustomEdit::EditImpl *TCustomEdit::eimpl() const
{
    return static_cast<EditImpl *>(impl());
}

std::string TCustomEdit::Text() const
{
    return ToStd(eimpl()->edit->text());
}

void TCustomEdit::SetText(const std::string &s)
{
    QLineEdit *w = eimpl()->edit;
    const QString q = ToQ(s);
    if (q == w->text()) return;
    w->setText(q);
}

int TCustomEdit::SelStart() const
{
    QLineEdit *w = eimpl()->edit;
    const int start = w->hasSelectedText() ? w->selectionStart() : w->cursorPosition();
    return BytesBefore(w->text(), start);
}

void TCustomEdit::SetSelStart(int v)
{
    QLineEdit *w = eimpl()->edit;
    w->setCursorPosition(CharsBefore(w->text(), v));
}

int TCustomEdit::SelLength() const
{
    QLineEdit *w = eimpl()->edit;
    return w->hasSelectedText() ? static_cast<int>(w->selectedText().toUtf8().size()) : 0;
}

void TCustomEdit::SetSelLength(int v)
{
    QLineEdit *w = eimpl()->edit;
    const QString t = w->text();
    const int start = CharsBefore(t, SelStart());
    const int end = CharsBefore(t, SelStart() + std::max(0, v));
    if (end > start)
        w->setSelection(start, end - start);
    else
        w->setCursorPosition(start);
}

std::string TCustomEdit::SelText() const
{
    return ToStd(eimpl()->edit->selectedText());
}

void TCustomEdit::SelectAll()
{
    eimpl()->edit->selectAll();
}

int TCustomEdit::MaxLength() const
{
    const int m = eimpl()->edit->maxLength();
    return m == 32767 ? 0 : m;
}

void TCustomEdit::SetMaxLength(int v)
{
    eimpl()->edit->setMaxLength(v <= 0 ? 32767 : v);
}

void TCustomEdit::SetReadOnly(bool v)
{
    FReadOnly = v;
    applyReadOnly();
}

TRect TCustomEdit::ClientRect() const
{
    return Rect(0, 0, std::max(0, Width() - 4), std::max(0, Height() - 4));
}

TRect TCustomEdit::GetEditRect() const
{
    const QMargins m = eimpl()->edit->textMargins();
    const TRect c = ClientRect();
    return Rect(c.Left + m.left(), c.Top + m.top(), c.Right - m.right(), c.Bottom - m.bottom());
}

void TCustomEdit::SetEditRect(const TRect &r)
{
    const TRect c = ClientRect();
    eimpl()->edit->setTextMargins(std::max(0, r.Left - c.Left), std::max(0, r.Top - c.Top),
                                  std::max(0, c.Right - r.Right), std::max(0, c.Bottom - r.Bottom));
}

void TCustomEdit::ScrollCaret()
{
    // Re-placing the caret makes the edit scroll it into the (possibly narrowed) rectangle.
    QLineEdit *w = eimpl()->edit;
    if (w->hasSelectedText()) return;
    const int p = w->cursorPosition();
    w->setCursorPosition(p);
    w->update();
}

// The count nests like Win32's caret hiding. The caret belongs to the focus: an edit
// that gets the focus has a new, shown one (resetCaret), whatever was left hidden before.
void TCustomEdit::HideCaret()
{
    ++FCaretHidden;
    applyCaret();
}

void TCustomEdit::ShowCaret()
{
    if (FCaretHidden > 0) --FCaretHidden;
    applyCaret();
}

bool TCustomEdit::CaretHidden() const
{
    return FCaretHidden > 0;
}

void TCustomEdit::resetCaret()
{
    FCaretHidden = 0;
    applyCaret();
}

void TCustomEdit::applyCaret()
{
    QLineEdit *w = eimpl()->edit;
    const bool hidden = FCaretHidden > 0;
    if (w->property(TEditFaceStyle::kCaretHidden).toBool() == hidden) return;
    w->setProperty(TEditFaceStyle::kCaretHidden, hidden);
    w->update();
}

void TCustomEdit::applyReadOnly()
{
    eimpl()->edit->setReadOnly(FReadOnly);
}

bool TCustomEdit::IsFocusedWindow() const
{
    return QApplication::focusWidget() == eimpl()->edit;
}

void TCustomEdit::HandleNeeded()
{
    if (FHandleAllocated) return;
    FHandleAllocated = true;
    FParams = {};
    CreateParams(FParams);
    SafeCall(this, [this] { CreateWnd(); });
}

void TCustomEdit::RecreateWnd()
{
    if (!FHandleAllocated) return;
    FParams = {};
    CreateParams(FParams);
    SafeCall(this, [this] { CreateWnd(); });
}

void TCustomEdit::CreateWnd() {}

void TCustomEdit::Change()
{
    if (OnChange) OnChange(this);
}

void TCustomEdit::CMEnter()
{
    if (FAutoSelect && !(FControlState & csLButtonDown) && !(FParams.Style & ES_MULTILINE))
        SelectAll();
    DoEnter();
}

void TCustomEdit::WMSetFocus(TWinControl *)
{
    if (!FWindowSwitch) CMEnter();
}

void TCustomEdit::WMKillFocus(TWinControl *)
{
    if (!FWindowSwitch) DoExit();
}

void TCustomEdit::WMContextMenu(TPoint ScreenPos)
{
    DefaultContextMenu(ScreenPos);
}

void TCustomEdit::DefaultContextMenu(TPoint ScreenPos)
{
    QLineEdit *w = eimpl()->edit;
    std::unique_ptr<QMenu> menu(w->createStandardContextMenu());
    menu->exec(QPoint(ScreenPos.X, ScreenPos.Y));
}

// Called by the window for the protected operations.
void TEditBridge::Change(TCustomEdit *e)
{
    e->Change();
}

void TEditBridge::FocusIn(TCustomEdit *e, TWinControl *other, bool windowSwitch, bool fromMouse)
{
    struct Restore
    {
        TCustomEdit *e;
        ~Restore()
        {
            e->FWindowSwitch = false;
            e->FControlState &= ~csLButtonDown;
        }
    } restore{e};
    e->FWindowSwitch = windowSwitch;
    if (fromMouse) e->FControlState |= csLButtonDown;
    SafeCall(e, [&] { e->WMSetFocus(other); });
}

void TEditBridge::FocusOut(TCustomEdit *e, TWinControl *other, bool windowSwitch)
{
    struct Restore
    {
        TCustomEdit *e;
        ~Restore() { e->FWindowSwitch = false; }
    } restore{e};
    e->FWindowSwitch = windowSwitch;
    SafeCall(e, [&] { e->WMKillFocus(other); });
}

void TEditBridge::ResetCaret(TCustomEdit *e)
{
    e->resetCaret();
}

void TEditBridge::ContextMenu(TCustomEdit *e, TPoint p)
{
    e->WMContextMenu(p);
}

} // namespace tintora
