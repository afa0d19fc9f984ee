// The main window's frame: its layout, toolbar, menu and the stay-on-top switch.
#include "Application.h"
#include "MessageBox.h"
#include "TestFixture.h"
#include "WidgetOf.h"
#include "app/ufrmTintora.h"
#include "resources/Pictures.h"

#include <QMenuBar>
#include <QSettings>
#include <QTest>

using namespace tintora;

// Pins down how the main form looks and behaves when freshly created, from its cursor and panel
// geometry to its menu. Each test gets its own form: init() empties the stored settings and
// creates it, cleanup() frees it, so no test sees the placement another left behind. The toolbar
// and menu tables use each row's tag as a component name, which the test function looks up in the
// form and compares with the expected values. The remaining tests show the form where they need a
// live window and drive it through its own buttons and menu items.
class TestMainWindow : public QObject
{
    Q_OBJECT
    TfrmTintora *form = nullptr;

private slots:
    void initTestCase()
    {
        SetMessageBoxHook([](const std::string &, const std::string &, unsigned) { return IDOK; });
        // Has to come before InitializeMainWindowUnit(): the cursor slot is still empty here, and
        // eyedropperCursorIsRegistered() later finds it filled.
        QVERIFY(Screen->Cursors(crEyedropper) == nullptr);
        InitializeMainWindowUnit();
    }
    void init()
    {
        // Every form stores its placement when it goes; each test starts from an empty store.
        QSettings store(QStringLiteral("VORNIX"), QStringLiteral("Tintora"));
        store.clear();
        // The removal is written out before the form is created, because frameLayout() expects the
        // default position and size and not a stored one.
        store.sync();
        Application->CreateForm(form);
    }
    void cleanup()
    {
        form->Free();
        // Application outlives the form, so its main form is reset here before the next init()
        // creates another.
        Application->SetMainForm(nullptr);
    }

    void eyedropperCursorIsRegistered()
    {
        HCURSOR c = Screen->Cursors(crEyedropper);
        QVERIFY(c != nullptr);
        QVERIFY(c == EyedropperCursor());
        QCOMPARE(CursorHotSpot(c), (TPoint{1, 14}));
        // The hot spot is the pipette's tip: drawn, and nothing of the picture lies further
        // down or further left.
        const std::vector<std::string> &rows = EyedropperCursorRows();
        QCOMPARE(rows.size(), std::size_t(32));
        // Rows are indexed y first, so hot spot (1, 14) is character 1 of row 14.
        QCOMPARE(rows[14][1], 'X');
        // A drawn pixel in column 0 or in row 15 and below would fail, and the message gives its
        // position as x, y.
        for (std::size_t y = 0; y < rows.size(); ++y)
            for (std::size_t x = 0; x < rows[y].size(); ++x)
                if (rows[y][x] != ' ')
                    QVERIFY2(y <= 14 && x >= 1,
                             qPrintable(QString("pixel at %1, %2").arg(x).arg(y)));
    }

    void frameLayout()
    {
        // Bounds() takes left, top, width and height. The outer rectangle is checked before
        // Show(), the inner layout only once the window is exposed and its client size is real.
        QCOMPARE(form->BoundsRect(), Bounds(333, 123, 509, 288));
        QCOMPARE(form->Caption(), std::string("(無題) - Tintora"));
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
        int cw = form->ClientWidth(), ch = form->ClientHeight();
        QVERIFY(ch < 288); // the menu bar lies inside the window
        QCOMPARE(form->Bevel2->BoundsRect(), Bounds(0, 0, cw, 2));
        // The two panels share the client width, 205 on the right and cw - 205 on the left, and
        // both start under the 2 pixel bevel.
        QCOMPARE(form->Panel2->BoundsRect(), Bounds(cw - 205, 2, 205, ch - 2));
        QCOMPARE(form->Panel3->BoundsRect(), Bounds(0, 2, cw - 205, ch - 2));
        QCOMPARE(form->Panel1->BoundsRect(), Bounds(0, 0, cw - 205, 34));
        QVERIFY(form->Panel1->ShowHint());
    }

    void toolbarItems_data()
    {
        // Buttons are 24 wide and touch within a group, with a gap of 8 between groups: btnSave
        // ends at 24 + 24 = 48 and btnCopy starts at 56.
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("hint");
        QTest::newRow("btnOpen") << 0 << "開く（Ctrl+O)";
        QTest::newRow("btnSave") << 24 << "上書保存(Ctrl+S)";
        QTest::newRow("btnCopy") << 56 << "コピー";
        QTest::newRow("btnAdd") << 88 << "追加(Ctrl+Ins)";
        QTest::newRow("btnDel") << 112 << "削除(Ctrl+Del)";
        QTest::newRow("btnUp") << 136 << "一行上に移動(Ctrl+U)";
        QTest::newRow("btnDown") << 160 << "一行下に移動(Ctrl+D)";
        QTest::newRow("btnStayOnTop") << 192 << "常に手前に表示";
        QTest::newRow("sbtnZoom") << 224 << "拡大ウィンドウの表示";
        QTest::newRow("pboxSpoit") << 256 << "画面へドラッグして色を取得";
    }
    void toolbarItems()
    {
        QFETCH(int, x);
        QFETCH(QString, hint);
        auto *item = dynamic_cast<TControl *>(form->FindComponent(QTest::currentDataTag()));
        // The cast gives null both for a name the form does not have and for a component that is
        // no control, so this one check covers both.
        QVERIFY(item);
        QCOMPARE(item->BoundsRect(), Bounds(x, 6, 24, 24));
        QCOMPARE(QString::fromStdString(item->Hint()), hint);
        QVERIFY(item->Parent() == form->Panel1);
    }

    void menuItems_data()
    {
        QTest::addColumn<QString>("caption");
        // A shortcut of 0 means the item has none; a caption of "-" is a separator.
        QTest::addColumn<int>("shortcut");
        QTest::newRow("File1") << "ファイル(&F)" << 0;
        QTest::newRow("mitemNew") << "新規作成(&N)" << int(ShortCut('N', ssCtrl));
        QTest::newRow("mitemOpen") << "開く(&O)..." << int(ShortCut('O', ssCtrl));
        QTest::newRow("mitemSave") << "上書き保存(&S)" << int(ShortCut('S', ssCtrl));
        QTest::newRow("mitemSaveAs")
            << "名前をつけて保存(&A)..." << int(ShortCut('S', ssCtrl | ssShift));
        QTest::newRow("N2") << "-" << 0;
        QTest::newRow("mitemExit") << "終了(&X)" << 0;
        QTest::newRow("mitemEdit") << "編集(&E)" << 0;
        QTest::newRow("mitemCopy") << "コピー(&C)" << 0;
        QTest::newRow("N1") << "-" << 0;
        QTest::newRow("mitemInsert") << "追加(&A)" << int(ShortCut(VK_INSERT, ssCtrl));
        QTest::newRow("mitemDelete") << "削除(&D)" << int(ShortCut(VK_DELETE, ssCtrl));
        QTest::newRow("mitem1Up") << "一行上に移動(&U)" << int(ShortCut('U', ssCtrl));
        QTest::newRow("mitem1Down") << "一行下に移動(&D)" << int(ShortCut('D', ssCtrl));
        QTest::newRow("Show1") << "表示(&V)" << 0;
        QTest::newRow("mitemStayOnTop") << "常に手前に表示(&S)" << 0;
        QTest::newRow("mitemZoom") << "拡大ウィンドウの表示" << 0;
        QTest::newRow("Help1") << "ヘルプ(&H)" << 0;
        QTest::newRow("mitemAbout") << "バージョン情報(&A)..." << 0;
    }
    void menuItems()
    {
        QFETCH(QString, caption);
        QFETCH(int, shortcut);
        auto *item = dynamic_cast<TMenuItem *>(form->FindComponent(QTest::currentDataTag()));
        QVERIFY(item);
        QCOMPARE(QString::fromStdString(item->Caption()), caption);
        QCOMPARE(int(item->ShortCut()), shortcut);
    }
    void menuStructure()
    {
        // IndexOf() counts from 0, so seven entries stand before this separator.
        QCOMPARE(form->File1->IndexOf(form->N2), 7); // after Reopen, Import and Export
        QCOMPARE(form->File1->IndexOf(form->mitemReopen),
                 form->File1->IndexOf(form->mitemOpen) + 1);
        QCOMPARE(form->MainMenu->Items()->Count(), 4);
    }

    // The form's flag, the button, the menu item's tick and the real window state must agree after
    // every switch, whichever of the two controls made it.
    void stayOnTopKeepsButtonAndMenuInStep()
    {
        form->Show();
        QVERIFY(!form->StayOnTop());
        QVERIFY(!form->btnStayOnTop->Down());
        QVERIFY(!form->mitemStayOnTop->Checked());
        // From the button (a click toggles it), then from the menu.
        QTest::mouseClick(WidgetOf(form->btnStayOnTop), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(form->StayOnTop());
        QVERIFY(form->btnStayOnTop->Down());
        QVERIFY(form->mitemStayOnTop->Checked());
        QVERIFY(IsWindowTopmost(form));
        form->mitemStayOnTop->Click();
        QVERIFY(!form->StayOnTop());
        QVERIFY(!form->btnStayOnTop->Down());
        QVERIFY(!form->mitemStayOnTop->Checked());
        QVERIFY(!IsWindowTopmost(form));
        // Twice more from the menu: back on, back off.
        form->mitemStayOnTop->Click();
        QVERIFY(form->btnStayOnTop->Down() && form->mitemStayOnTop->Checked() &&
                IsWindowTopmost(form));
        form->mitemStayOnTop->Click();
        QVERIFY(!form->btnStayOnTop->Down() && !form->mitemStayOnTop->Checked() &&
                !IsWindowTopmost(form));
    }

    void exitClosesTheWindow()
    {
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
        // Exit hides the window and marks the application as terminated, but the form object stays
        // alive: its widget is still queried below and cleanup() frees it.
        form->mitemExit->Click();
        QVERIFY(!WidgetOf(form)->isVisible());
        QVERIFY(Application->Terminated());
    }
};

// The tests use Screen and Application without creating either, so both must exist before
// initTestCase() runs.
TINTORA_APP_TEST_MAIN(TestMainWindow)

#include "tst_mainwindow.moc"
