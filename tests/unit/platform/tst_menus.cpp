// Main menus: shortcuts that take precedence over the focused control while their command is
// enabled, check marks, and items inserted, moved and freed at run time.
#include "Application.h"
#include "Forms.h"
#include "Menus.h"
#include "MessageBox.h"
#include "TestFixture.h"
#include "WidgetOf.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace tintora;

// Builds a main menu on a form and checks it through the Qt widgets behind it. The shortcut test
// presses each key combination in a focused line edit, with the command first enabled and then
// disabled, and counts the clicks. The other test changes items after the menu is attached and
// expects the QMenu to follow. Each run makes its own form, which is passed as owner to the menu
// and its items.
class TestMenus : public QObject
{
    Q_OBJECT

    static QMenuBar *barOf(TForm &f) { return WidgetOf(f)->findChild<QMenuBar *>(); }

private slots:
    void initTestCase() {}

    void shortcutsBeatTheFocusedEdit_data()
    {
        // Each row gives one combination twice: as Qt key and modifiers for the simulated press,
        // and as the ShortCut value for the menu item.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("shortcut");
        QTest::newRow("Ctrl+Del") << int(Qt::Key_Delete) << int(Qt::ControlModifier)
                                  << ShortCut(VK_DELETE, ssCtrl);
        QTest::newRow("Ctrl+Ins") << int(Qt::Key_Insert) << int(Qt::ControlModifier)
                                  << ShortCut(VK_INSERT, ssCtrl);
        QTest::newRow("Ctrl+U") << int(Qt::Key_U) << int(Qt::ControlModifier)
                                << ShortCut('U', ssCtrl);
        QTest::newRow("Ctrl+D") << int(Qt::Key_D) << int(Qt::ControlModifier)
                                << ShortCut('D', ssCtrl);
        QTest::newRow("Ctrl+Shift+S")
            << int(Qt::Key_S) << int(Qt::ControlModifier | Qt::ShiftModifier)
            << ShortCut('S', ssCtrl | ssShift);
    }
    void shortcutsBeatTheFocusedEdit()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, shortcut);
        TForm form(nullptr);
        auto *menu = new TMainMenu(&form);
        auto *top = new TMenuItem(&form);
        top->SetCaption("編集(&E)");
        menu->Items()->Add(top);
        auto *item = new TMenuItem(&form);
        item->SetCaption("command");
        item->SetShortCut(shortcut);
        top->Add(item);
        int clicks = 0;
        item->OnClick = [&](TObject *) { ++clicks; };
        form.SetMenu(menu);
        // Parented to a direct child of the form's widget, so that the edit sits in the same
        // window as the menu. With a null parent it would be a window of its own.
        auto *edit = new QLineEdit(
            WidgetOf(form)->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
        edit->setText("abc def");
        // Leaves " def" to the right of the cursor, so a Ctrl+Del that reached the edit would
        // delete text and show in the comparison below.
        edit->setCursorPosition(3);
        form.Show();
        WidgetOf(form)->activateWindow();
        edit->show();
        edit->setFocus();
        // Shortcuts of a window are matched only while it is active, so the key must not be sent
        // earlier.
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(form)));
        QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The key goes to the edit, not to the form: one click shows that the menu took it, and
        // the unchanged text that the edit did not act on it as well.
        QCOMPARE(clicks, 1);
        QCOMPARE(edit->text(), QString("abc def"));

        // Disabled, the key is the edit's again and the command does not run.
        item->SetEnabled(false);
        QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The count runs on from the first press, so 1 means no further click. The text is not
        // compared again, because the edit may now change it.
        QCOMPARE(clicks, 1);
    }

    void captionsChecksAndRuntimeItems()
    {
        TForm form(nullptr);
        auto *menu = new TMainMenu(&form);
        auto *file = new TMenuItem(&form);
        file->SetCaption("ファイル(&F)");
        menu->Items()->Add(file);
        std::vector<TMenuItem *> items;
        // A caption of "-" makes a separator, checked below at index 1.
        for (const char *c : {"新規作成(&N)", "-", "終了(&X)"}) {
            auto *i = new TMenuItem(&form);
            i->SetCaption(c);
            file->Add(i);
            items.push_back(i);
        }
        form.SetMenu(menu);
        QMenuBar *bar = barOf(form);
        QVERIFY(bar);
        QCOMPARE(bar->actions().size(), 1);
        QCOMPARE(bar->actions()[0]->text(), QString("ファイル(&F)"));
        // Fetched once and used to the end, so the later changes have to appear in this same
        // QMenu.
        QMenu *sub = bar->actions()[0]->menu();
        QVERIFY(sub);
        QCOMPARE(sub->actions().size(), 3);
        QVERIFY(sub->actions()[1]->isSeparator());

        items[2]->SetChecked(true);
        QVERIFY(sub->actions()[2]->isChecked());
        items[2]->SetChecked(false);
        QVERIFY(!sub->actions()[2]->isChecked());

        // Insert before the separator, move it to the end, free it.
        auto *recent = new TMenuItem(&form);
        recent->SetCaption("1 a.txt");
        // Pushes the separator to 2 and the last command to 3.
        file->Insert(1, recent);
        QCOMPARE(recent->MenuIndex(), 1);
        QCOMPARE(sub->actions()[1]->text(), QString("1 a.txt"));
        // The index is the place after the move: with four items, 3 is the end, and the separator
        // and the last command drop back to 1 and 2.
        recent->SetMenuIndex(3);
        QCOMPARE(file->IndexOf(recent), 3);
        QCOMPARE(sub->actions()[3]->text(), QString("1 a.txt"));
        // Freeing the item also has to take it out of its parent and out of the QMenu, which
        // leaves the three first items in their old order.
        recent->Free();
        QCOMPARE(file->Count(), 3);
        QCOMPARE(sub->actions().size(), 3);
        QCOMPARE(sub->actions()[2]->text(), QString("終了(&X)"));
    }
};

TINTORA_APP_TEST_MAIN(TestMenus)

#include "tst_menus.moc"
