#include "Menus.h"

#include "control_p.h"
#include "menus_p.h"

#include "SysUtils.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <utility>

namespace tintora {

QKeySequence ToQKeySequence(TShortCut s)
{
    if (s == 0) return {};
    int vk = s & 0xFF;
    int key = 0;
    if (vk >= '0' && vk <= '9')
        key = Qt::Key_0 + (vk - '0');
    else if (vk >= 'A' && vk <= 'Z')
        key = Qt::Key_A + (vk - 'A');
    else if (vk >= 0x70 && vk <= 0x87)
        key = Qt::Key_F1 + (vk - 0x70);
    else
        switch (vk) {
        case VK_INSERT:
            key = Qt::Key_Insert;
            break;
        case VK_DELETE:
            key = Qt::Key_Delete;
            break;
        case VK_BACK:
            key = Qt::Key_Backspace;
            break;
        case VK_RETURN:
            key = Qt::Key_Return;
            break;
        case VK_ESCAPE:
            key = Qt::Key_Escape;
            break;
        case VK_SPACE:
            key = Qt::Key_Space;
            break;
        case VK_UP:
            key = Qt::Key_Up;
            break;
        case VK_DOWN:
            key = Qt::Key_Down;
            break;
        case VK_LEFT:
            key = Qt::Key_Left;
            break;
        case VK_RIGHT:
            key = Qt::Key_Right;
            break;
        case VK_HOME:
            key = Qt::Key_Home;
            break;
        case VK_END:
            key = Qt::Key_End;
            break;
        case VK_PRIOR:
            key = Qt::Key_PageUp;
            break;
        case VK_NEXT:
            key = Qt::Key_PageDown;
            break;
        default:
            return {};
        }
    int mods = 0;
    if (s & scShift) mods |= Qt::ShiftModifier;
    if (s & scCtrl) mods |= Qt::ControlModifier;
    if (s & scAlt) mods |= Qt::AltModifier;
    return QKeySequence(key | mods);
}

struct TMenuItem::Impl
{
    QAction *action = nullptr; // owned here
    QMenu *menu = nullptr;     // the submenu, made when the item gets children
    QPointer<QMenuBar> bar;    // the root item of a main menu shown in a window
    // The edit whose own command the item stood for when its menu was last opened.
    QPointer<QLineEdit> edit;
    ~Impl()
    {
        delete menu;
        delete action;
    }
};

TMenuItem::TMenuItem(TComponent *AOwner) : TComponent(AOwner), d(std::make_unique<Impl>())
{
    d->action = new QAction();
    // The main menu's own routing (see the shortcut filter) runs shortcuts, so that they take
    // precedence over whatever control has the focus; the action only shows the text.
    d->action->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(d->action, &QAction::triggered, [this] {
        // The menu closes before the item runs: the edit was settled when it opened.
        if (QPointer<QLineEdit> edit = std::exchange(d->edit, nullptr)) {
            if (FEditCommand == TEditCommand::ecUndo)
                edit->undo();
            else
                edit->redo();
            return;
        }
        SafeCall(this, [this] { Click(); });
    });
}

void TMenuItem::SetEditCommand(TEditCommand command, const std::string &editCaption)
{
    FEditCommand = command;
    FEditCaption = editCaption;
}

TMenuItem::~TMenuItem()
{
    for (TMenuItem *child : FItems)
        child->FParent = nullptr;
    if (FParent) FParent->Remove(this);
}

void TMenuItem::changed()
{
    QAction *a = d->action;
    a->setSeparator(IsLine());
    a->setText(IsLine() ? QString() : ToQ(FCaption));
    a->setShortcut(ToQKeySequence(FShortCut));
    a->setCheckable(FChecked);
    a->setChecked(FChecked);
    a->setEnabled(FEnabled);
    a->setVisible(FVisible);
}

void TMenuItem::SetCaption(const std::string &c)
{
    FCaption = c;
    changed();
}
void TMenuItem::SetShortCut(TShortCut s)
{
    FShortCut = s;
    changed();
}
void TMenuItem::SetChecked(bool v)
{
    FChecked = v;
    changed();
}
void TMenuItem::SetEnabled(bool v)
{
    FEnabled = v;
    changed();
}
void TMenuItem::SetVisible(bool v)
{
    FVisible = v;
    changed();
}

namespace {
// The item as it stands for the focused edit's command (nullptr: none, the item's own).
void showEditCommand(TMenuItem *item, QLineEdit *edit)
{
    using C = TMenuItem::TEditCommand;
    if (item->EditCommand() == C::ecNone) return;
    TMenuItem::Impl *d = item->impl();
    if (!edit || edit->isReadOnly()) {
        d->edit = nullptr;
        item->SetCaption(item->Caption()); // the item's own text and state again
        return;
    }
    d->edit = edit;
    d->action->setText(ToQ(item->EditCaption()));
    d->action->setEnabled(item->EditCommand() == C::ecUndo ? edit->isUndoAvailable()
                                                           : edit->isRedoAvailable());
}

void rebuild(TMenuItem *item)
{
    TMenuItem::Impl *d = item->impl();
    if (d->bar) {
        d->bar->clear();
        for (int i = 0; i < item->Count(); ++i)
            d->bar->addAction(item->Items(i)->impl()->action);
        return;
    }
    if (item->Count() == 0) {
        d->action->setMenu(nullptr);
        return;
    }
    if (!d->menu) {
        d->menu = new QMenu();
        // Items that stand for the focused edit's own command show it while the menu is open.
        QObject::connect(d->menu, &QMenu::aboutToShow, [item] {
            auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            for (int i = 0; i < item->Count(); ++i)
                showEditCommand(item->Items(i), edit);
        });
    }
    // Also after the item had no children for a while (setMenu(nullptr) above).
    if (d->action->menu() != d->menu) d->action->setMenu(d->menu);
    d->menu->clear();
    for (int i = 0; i < item->Count(); ++i)
        d->menu->addAction(item->Items(i)->impl()->action);
}
} // namespace

void TMenuItem::Add(TMenuItem *item)
{
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem *item)
{
    if (!item || item->FParent) throw EMenuError("Menu inserted twice");
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
    rebuild(this);
}

void TMenuItem::Delete(int index)
{
    if (index < 0 || index >= Count()) throw EMenuError("Menu index out of range");
    TMenuItem *item = FItems[index];
    FItems.erase(FItems.begin() + index);
    item->FParent = nullptr;
    rebuild(this);
}

void TMenuItem::Remove(TMenuItem *item)
{
    int i = IndexOf(item);
    if (i < 0) throw EMenuError("Sub-menu is not in menu");
    Delete(i);
}

int TMenuItem::IndexOf(const TMenuItem *item) const
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TMenuItem::MenuIndex() const
{
    return FParent ? FParent->IndexOf(this) : -1;
}

void TMenuItem::SetMenuIndex(int index)
{
    if (!FParent) return;
    TMenuItem *parent = FParent;
    int count = parent->Count();
    index = std::clamp(index, 0, count - 1);
    if (index == MenuIndex()) return;
    parent->Delete(MenuIndex());
    parent->Insert(index, this);
}

void TMenuItem::Click()
{
    if (OnClick) OnClick(this);
}

// ---------------------------------------------------------------------------------------------

namespace {
std::vector<TMainMenu *> &menus()
{
    static std::vector<TMainMenu *> list;
    return list;
}

bool findShortCut(TMenuItem *item, TShortCut s, TMenuItem *&found)
{
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem *child = item->Items(i);
        if (!child->Visible()) continue;
        const auto &more = child->SecondaryShortCuts();
        if ((child->ShortCut() == s || std::find(more.begin(), more.end(), s) != more.end()) &&
            child->Count() == 0) {
            found = child;
            return true;
        }
        if (child->Enabled() && findShortCut(child, s, found)) return true;
    }
    return false;
}

TShortCut shortCutOf(const QKeyEvent *e)
{
    int vk = VirtualKeyFromQt(e);
    if (vk == 0 || vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) return 0;
    return ShortCut(vk, ShiftFromQt(e->modifiers()));
}

// Menu shortcuts run before the focused control sees the key: an edit's own use of Ctrl+D,
// Ctrl+U or Ctrl+Del does not hide the list commands.
class TShortCutFilter : public QObject
{
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || QApplication::activePopupWidget() != nullptr ||
            (QApplication::activeModalWidget() != nullptr &&
             QApplication::activeModalWidget() != w->window()))
            return false;
        TShortCut s = shortCutOf(static_cast<QKeyEvent *>(e));
        if (s == 0) return false;
        for (TMainMenu *m : menus()) {
            QMenuBar *bar = m->Items()->impl()->bar;
            if (!bar || bar->window() != w->window()) continue;
            TMenuItem *item = nullptr;
            // A disabled command leaves the key to the control, as if there were no shortcut.
            if (!findShortCut(m->Items(), s, item) || !item->Enabled()) continue;
            if (item->LeavesKeysToEdits() && qobject_cast<QLineEdit *>(w)) return false;
            if (e->type() == QEvent::ShortcutOverride) {
                // Claim the key so that it arrives as a key press, which runs the command.
                e->accept();
                return true;
            }
            SafeCall(item, [item] { item->Click(); });
            return true;
        }
        return false;
    }
};

void installShortCutFilter()
{
    static TShortCutFilter *filter = nullptr;
    if (!filter && qApp) {
        filter = new TShortCutFilter();
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}
} // namespace

TMainMenu::TMainMenu(TComponent *AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr))
{
    FItems->FMenu = this;
    menus().push_back(this);
    installShortCutFilter();
}

TMainMenu::~TMainMenu()
{
    menus().erase(std::remove(menus().begin(), menus().end(), this), menus().end());
    delete FItems->impl()->bar.data();
    FItems->Free();
}

QMenuBar *MenuBarOf(TMainMenu *menu, QWidget *window)
{
    TMenuItem::Impl *d = menu->Items()->impl();
    if (!d->bar) {
        d->bar = new QMenuBar(window);
        d->bar->setNativeMenuBar(false);
        rebuild(menu->Items());
    }
    return d->bar;
}

} // namespace tintora
