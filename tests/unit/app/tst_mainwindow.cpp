// The main window's frame: its layout, toolbar, menu and the stay-on-top switch.
#include "app/ufrmTintora.h"
#include "resources/Pictures.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/control_p.h"
#include "TestFixture.h"

#include <QMenuBar>
#include <QSettings>
#include <QTest>

using namespace tintora;

class TestMainWindow : public QObject
{
    Q_OBJECT
    TfrmTintora *form = nullptr;

private slots:
    void initTestCase()
    {
        SetMessageBoxHook([](const std::string &, const std::string &, unsigned) { return IDOK; });
        QVERIFY(Screen->Cursors(crEyedropper) == nullptr);
        InitializeMainWindowUnit();
    }
    void init()
    {
        // Every form stores its placement when it goes; each test starts from an empty store.
        QSettings store(QStringLiteral("VORNIX"), QStringLiteral("Tintora"));
        store.clear();
        store.sync();
        Application->CreateForm(form);
    }
    void cleanup()
    {
        form->Free();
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
        QCOMPARE(rows[14][1], 'X');
        for (std::size_t y = 0; y < rows.size(); ++y)
            for (std::size_t x = 0; x < rows[y].size(); ++x)
                if (rows[y][x] != ' ')
                    QVERIFY2(y <= 14 && x >= 1, qPrintable(QString("pixel at %1, %2").arg(x).arg(y)));
    }

    void frameLayout()
    {
        QCOMPARE(form->BoundsRect(), Bounds(333, 123, 509, 288));
        QCOMPARE(form->Caption(), std::string("(無題) - Tintora"));
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form->impl()->widget));
        int cw = form->ClientWidth(), ch = form->ClientHeight();
        QVERIFY(ch < 288); // the menu bar lies inside the window
        QCOMPARE(form->Bevel2->BoundsRect(), Bounds(0, 0, cw, 2));
        QCOMPARE(form->Panel2->BoundsRect(), Bounds(cw - 205, 2, 205, ch - 2));
        QCOMPARE(form->Panel3->BoundsRect(), Bounds(0, 2, cw - 205, ch - 2));
        QCOMPARE(form->Panel1->BoundsRect(), Bounds(0, 0, cw - 205, 34));
        struct Item { TControl *c; int x; const char *hint; };
        for (Item i : {Item{form->btnOpen, 0, "開く（Ctrl+O)"}, {form->btnSave, 24, "上書保存(Ctrl+S)"},
                       {form->btnCopy, 56, "コピー"}, {form->btnAdd, 88, "追加(Ctrl+Ins)"},
                       {form->btnDel, 112, "削除(Ctrl+Del)"}, {form->btnUp, 136, "一行上に移動(Ctrl+U)"},
                       {form->btnDown, 160, "一行下に移動(Ctrl+D)"},
                       {form->btnStayOnTop, 192, "常に手前に表示"},
                       {form->sbtnZoom, 224, "拡大ウィンドウの表示"}, {form->pboxSpoit, 256, ""}}) {
            QCOMPARE(i.c->BoundsRect(), Bounds(i.x, 6, 24, 24));
            QCOMPARE(i.c->Hint(), std::string(i.hint));
            QVERIFY(i.c->Parent() == form->Panel1);
        }
        QVERIFY(form->Panel1->ShowHint());
    }

    void menuCaptionsAndShortcuts()
    {
        struct Row { TMenuItem *item; const char *caption; TShortCut shortcut; };
        for (Row r : {Row{form->File1, "ファイル(&F)", 0}, {form->mitemNew, "新規作成(&N)", ShortCut('N', ssCtrl)},
                      {form->mitemOpen, "開く(&O)...", ShortCut('O', ssCtrl)},
                      {form->mitemSave, "上書き保存(&S)", ShortCut('S', ssCtrl)},
                      {form->mitemSaveAs, "名前をつけて保存(&A)...", ShortCut('S', ssCtrl | ssShift)},
                      {form->N2, "-", 0}, {form->mitemExit, "終了(&X)", 0},
                      {form->mitemEdit, "編集(&E)", 0}, {form->mitemCopy, "コピー(&C)", 0},
                      {form->N1, "-", 0}, {form->mitemInsert, "追加(&A)", ShortCut(VK_INSERT, ssCtrl)},
                      {form->mitemDelete, "削除(&D)", ShortCut(VK_DELETE, ssCtrl)},
                      {form->mitem1Up, "一行上に移動(&U)", ShortCut('U', ssCtrl)},
                      {form->mitem1Down, "一行下に移動(&D)", ShortCut('D', ssCtrl)},
                      {form->Show1, "表示(&V)", 0}, {form->mitemStayOnTop, "常に手前に表示(&S)", 0},
                      {form->mitemZoom, "拡大ウィンドウの表示", 0}, {form->Help1, "ヘルプ(&H)", 0},
                      {form->mitemAbout, "バージョン情報(&A)...", 0}}) {
            QCOMPARE(r.item->Caption(), std::string(r.caption));
            QCOMPARE(r.item->ShortCut(), r.shortcut);
        }
        QCOMPARE(form->File1->IndexOf(form->N2), 4);
        QCOMPARE(form->MainMenu->Items()->Count(), 4);
    }

    void stayOnTopKeepsButtonAndMenuInStep()
    {
        form->Show();
        QVERIFY(!form->StayOnTop());
        QVERIFY(!form->btnStayOnTop->Down());
        QVERIFY(!form->mitemStayOnTop->Checked());
        // From the button (a click toggles it), then from the menu.
        QTest::mouseClick(form->btnStayOnTop->impl()->widget, Qt::LeftButton, {}, QPoint(5, 5));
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
        QVERIFY(form->btnStayOnTop->Down() && form->mitemStayOnTop->Checked() && IsWindowTopmost(form));
        form->mitemStayOnTop->Click();
        QVERIFY(!form->btnStayOnTop->Down() && !form->mitemStayOnTop->Checked() && !IsWindowTopmost(form));
    }

    void exitClosesTheWindow()
    {
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form->impl()->widget));
        form->mitemExit->Click();
        QVERIFY(!form->impl()->widget->isVisible());
        QVERIFY(Application->Terminated());
    }
};

TINTORA_APP_TEST_MAIN(TestMainWindow)

#include "tst_mainwindow.moc"
