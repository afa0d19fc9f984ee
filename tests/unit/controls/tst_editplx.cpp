// The edit base control, the paint box and the speed button extensions, on real windows.
#include "Application.h"
#include "Forms.h"
#include "KeyState.h"
#include "controls/EditPlx.h"
#include "controls/PaintBoxPlx.h"

#include "TestFixture.h"
#include "WidgetOf.h"

#include <QScopeGuard>
#include <QTest>
#include <QWidget>

using namespace tintora;

namespace {

// A parent that records the wheel messages handed to it.
class TWheelPanel : public TWinControl
{
public:
    using TWinControl::TWinControl;
    std::vector<TWMMouseWheel> received;

protected:
    void WMMouseWheel(TWMMouseWheel &m) override { received.push_back(m); }
};

class TTestPaintBox : public TPaintBoxPlx
{
public:
    using TPaintBoxPlx::TPaintBoxPlx;
    void Wheel(TWMMouseWheel &m) { WMMouseWheel(m); }
    void Hint(THintInfo &i, int &r) { CMHintShow(i, r); }
};
} // namespace

class TestEditPlx : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void changeGateRollsBack();
    void changeGateAsksOnlyForNewText();
    void filtersBeep_data();
    void filtersBeep();
    void escRestoresCancelText();
    void enterNeverBreaksLine();
    void focusEventsNameTheOtherWindow();
    void buttonLayoutAndTextRect();
    void buttonPressFocusesAndEvents();
    void hiddenCaretStillTakesKeys();
    void paintBoxWheelOpaqueAndHint();

private:
    TForm *form = nullptr;
    TCustomEditPlx *edit = nullptr;
    int beeps = 0;
    QStringList changes;
};

void TestEditPlx::initTestCase()
{
    SetBeepHook([this](unsigned) { ++beeps; });
}

void TestEditPlx::init()
{
    form = new TForm(nullptr);
    form->SetBounds(100, 100, 300, 200);
    edit = new TCustomEditPlx(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 60, 21);
    edit->OnChange = [this](TObject *) { changes << QString::fromStdString(edit->Text()); };
    form->Show();
    form->BringToFrontAndActivate();
    QApplication::setActiveWindow(WidgetOf(form));
    QVERIFY(QTest::qWaitForWindowActive(WidgetOf(form)));
    edit->SetFocus();
    beeps = 0;
    changes.clear();
}

void TestEditPlx::cleanup()
{
    form->Free();
    form = nullptr;
}

void TestEditPlx::changeGateRollsBack()
{
    edit->SetText("12");
    QCOMPARE(changes, QStringList{"12"});
    changes.clear();
    int asked = 0;
    edit->OnChanging = [&](TObject *, const std::string &newText, const std::string &oldText,
                           bool &allow) {
        ++asked;
        QCOMPARE(oldText, std::string("12"));
        allow = newText.size() <= 2;
    };
    edit->SetSelStart(2);
    QTest::keyClick(WidgetOf(edit), Qt::Key_3);
    QCOMPARE(asked, 1);
    QCOMPARE(edit->Text(), std::string("12"));
    QCOMPARE(edit->SelStart(), 2);
    QCOMPARE(edit->SelLength(), 0);
    // The refused text never reaches OnChange; the restored one does, once.
    QCOMPARE(changes, QStringList{"12"});
}

void TestEditPlx::changeGateAsksOnlyForNewText()
{
    edit->SetText("ab");
    int asked = 0;
    edit->OnChanging = [&](TObject *, const std::string &, const std::string &, bool &) {
        ++asked;
    };
    edit->SetText("ab"); // no change at all
    edit->SetText("abc");
    QCOMPARE(asked, 1);
    // Refusing inside a wide character puts the caret before it, never inside.
    edit->OnChanging = [](TObject *, const std::string &, const std::string &, bool &allow) {
        allow = false;
    };
    edit->SetText("abcい");
    changes.clear();
    edit->SetText("abcう");
    QCOMPARE(edit->Text(), std::string("abc"));
    QCOMPARE(edit->SelStart(), 3);
}

Q_DECLARE_METATYPE(tintora::TEditPlxInputKind)

void TestEditPlx::filtersBeep_data()
{
    // The filter's rules are tabled in tst_edittext; here they must reach the real edit.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    QTest::newRow("signed integer") << 1 << "-12a."
                                    << "-12" << 2;
    QTest::newRow("unsigned decimal") << 4 << "1.5.-"
                                      << "1.5" << 2;
    QTest::newRow("hex turns upper") << 5 << "fag"
                                     << "FA" << 1;
    QTest::newRow("any") << 0 << "a-.g"
                         << "a-.g" << 0;
}

// A test edit that sets its input kind as a descendant does.
namespace {
class TKindEdit : public TCustomEditPlx
{
public:
    using TCustomEditPlx::TCustomEditPlx;
    void SetKind(TEditPlxInputKind k) { FInputKind = k; }
};
} // namespace

void TestEditPlx::filtersBeep()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    auto *e = new TKindEdit(form);
    e->SetParent(form);
    e->SetBounds(10, 40, 80, 21);
    e->SetKind(static_cast<TEditPlxInputKind>(kind));
    e->SetFocus();
    QTest::keyClicks(WidgetOf(e), typed);
    QCOMPARE(QString::fromStdString(e->Text()), shown);
    QCOMPARE(this->beeps, beeps);
    // Backspace never beeps.
    QTest::keyClick(WidgetOf(e), Qt::Key_Backspace);
    QCOMPARE(this->beeps, beeps);
}

void TestEditPlx::escRestoresCancelText()
{
    edit->SetText("7");
    // Entering the edit captures the text Esc restores.
    form->SetFocus();
    auto *other = new TCustomEditPlx(form);
    other->SetParent(form);
    other->SetFocus();
    edit->SetFocus();
    QCOMPARE(edit->CancelText, std::string("7"));
    QCOMPARE(edit->SelLength(), 1); // AutoSelect on an entry not made by the mouse
    edit->SetSelStart(1);
    QTest::keyClicks(WidgetOf(edit), "89");
    QTest::keyClick(WidgetOf(edit), Qt::Key_Escape);
    QCOMPARE(edit->Text(), std::string("789")); // UseCancel off: Esc is the platform's
    edit->UseCancel = true;
    QTest::keyClick(WidgetOf(edit), Qt::Key_Escape);
    QCOMPARE(edit->Text(), std::string("7"));
    edit->OnCancel = [](TObject *, std::string &t) { t = "0"; };
    QTest::keyClick(WidgetOf(edit), Qt::Key_Escape);
    QCOMPARE(edit->Text(), std::string("0"));
}

void TestEditPlx::enterNeverBreaksLine()
{
    edit->SetShowButton(true);
    QVERIFY(edit->Style() & ES_MULTILINE);
    QTest::keyClicks(WidgetOf(edit), "1");
    QTest::keyClick(WidgetOf(edit), Qt::Key_Return);
    QCOMPARE(edit->Text(), std::string("1"));
    // EnterNext moves the focus to the next control in tab order.
    auto *next = new TCustomEditPlx(form);
    next->SetParent(form);
    next->SetBounds(10, 40, 60, 21);
    edit->SetFocus();
    edit->EnterNext = true;
    QTest::keyClick(WidgetOf(edit), Qt::Key_Return);
    QVERIFY(next->Focused());
}

void TestEditPlx::focusEventsNameTheOtherWindow()
{
    auto *other = new TCustomEditPlx(form);
    other->SetParent(form);
    other->SetBounds(10, 40, 60, 21);
    TWinControl *setFrom = nullptr, *killTo = nullptr;
    int sets = 0, kills = 0;
    edit->OnSetFocus = [&](TObject *, TWinControl *w) { setFrom = w, ++sets; };
    edit->OnKillFocus = [&](TObject *, TWinControl *w) { killTo = w, ++kills; };
    // The handlers see this function's locals: gone with it, before the form loses its focus.
    auto unhook = qScopeGuard([&] {
        edit->OnSetFocus = nullptr;
        edit->OnKillFocus = nullptr;
    });
    other->SetFocus();
    QCOMPARE(kills, 1);
    QCOMPARE(killTo, static_cast<TWinControl *>(other));
    edit->SetFocus();
    QCOMPARE(sets, 1);
    QCOMPARE(setFrom, static_cast<TWinControl *>(other));
    // The form's destruction moves the focus again: the handlers must not outlive the locals.
    edit->OnSetFocus = nullptr;
    edit->OnKillFocus = nullptr;
}

void TestEditPlx::buttonLayoutAndTextRect()
{
    edit->SetShowButton(true);
    QVERIFY(edit->Button()->Visible());
    edit->SetBounds(10, 10, 60, 21);
    // Flush with the right edge of the client area, full client height.
    QCOMPARE(edit->Button()->BoundsRect(), Rect(44, 0, 56, 17));
    edit->SetFocus();
    QCOMPARE(edit->GetEditRect(), Rect(0, 0, 44, 17));
    edit->SetShowButton(false);
    QVERIFY(!edit->Button()->Visible());
    QVERIFY(!(edit->Style() & ES_MULTILINE));
    // The text has its width back.
    QCOMPARE(edit->GetEditRect(), Rect(0, 0, 56, 17));
}

void TestEditPlx::buttonPressFocusesAndEvents()
{
    edit->SetShowButton(true);
    edit->SetText("abc");
    auto *other = new TCustomEditPlx(form);
    other->SetParent(form);
    other->SetFocus();
    int downs = 0, ups = 0, clicks = 0;
    TObject *sender = nullptr;
    edit->OnButtonMouseDown = [&](TObject *s, TMouseButton, TShiftState, int, int) {
        ++downs, sender = s;
    };
    edit->OnButtonMouseUp = [&](TObject *, TMouseButton, TShiftState, int, int) { ++ups; };
    TObject *clickSender = nullptr;
    edit->OnButtonClick = [&](TObject *s) { ++clicks, clickSender = s; };
    QWidget *b = WidgetOf(edit->Button());
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(edit->Focused());
    QCOMPARE(downs, 1);
    QCOMPARE(ups, 1);
    QCOMPARE(clicks, 1);
    QCOMPARE(clickSender, static_cast<TObject *>(edit));
    QCOMPARE(sender, static_cast<TObject *>(edit->Button()));
    QCOMPARE(edit->SelStart(), 3);
    QVERIFY(!edit->CaretHidden()); // the caret is back
    edit->SetEnabled(false);
    QVERIFY(!edit->Button()->Enabled());
}

void TestEditPlx::hiddenCaretStillTakesKeys()
{
    // A steady caret, so that pictures of the edit differ only by it.
    const int flash = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    auto restore = qScopeGuard([flash] { QApplication::setCursorFlashTime(flash); });
    edit->SetText("12");
    edit->SetSelStart(2);
    QWidget *w = WidgetOf(edit);
    QTRY_VERIFY(w->hasFocus());
    const QImage shown = w->grab().toImage();
    edit->HideCaret();
    edit->HideCaret(); // the calls nest
    QVERIFY(edit->CaretHidden());
    QVERIFY(w->grab().toImage() != shown);
    // Hidden, the caret still takes what is typed.
    QTest::keyClick(w, Qt::Key_3);
    QCOMPARE(edit->Text(), std::string("123"));
    QTest::keyClick(w, Qt::Key_Backspace);
    edit->ShowCaret();
    QVERIFY(edit->CaretHidden());
    edit->ShowCaret();
    QVERIFY(!edit->CaretHidden());
    QCOMPARE(w->grab().toImage(), shown);
    // An edit that gets the focus has a shown caret, whatever was left hidden.
    edit->HideCaret();
    auto *other = new TCustomEditPlx(form);
    other->SetParent(form);
    other->SetFocus();
    edit->SetFocus();
    QVERIFY(!edit->CaretHidden());
}

void TestEditPlx::paintBoxWheelOpaqueAndHint()
{
    auto *panel = new TWheelPanel(form);
    panel->SetParent(form);
    auto *box = new TTestPaintBox(form);
    box->SetParent(panel);
    box->SetBounds(40, 10, 20, 20);
    TWMMouseWheel m;
    m.XPos = 5;
    m.YPos = 7;
    m.Keys = MK_SHIFT;
    box->Wheel(m);
    QCOMPARE(panel->received.size(), std::size_t(1));
    QCOMPARE(int(panel->received[0].XPos), 45);
    QCOMPARE(int(panel->received[0].YPos), 17);
    m.XPos = 32760; // the 16-bit field wraps
    box->Wheel(m);
    QCOMPARE(int(panel->received[1].XPos), -32736);

    QVERIFY(!(box->ControlStyle() & csOpaque));
    box->SetOpaque(true);
    QVERIFY(box->ControlStyle() & csOpaque);
    box->SetOpaque(false);
    QVERIFY(!(box->ControlStyle() & csOpaque));

    THintInfo info;
    info.HintStr = "a";
    int result = 0;
    box->Hint(info, result);
    QCOMPARE(result, 0); // no handler: the platform's decision stands
    box->OnShowHint = [](TObject *, std::string &hint, bool &canShow, THintInfo &) {
        canShow = hint != "hide";
        hint += "!";
    };
    box->Hint(info, result);
    QCOMPARE(result, 0);
    QCOMPARE(info.HintStr, std::string("a!"));
    info.HintStr = "hide";
    box->Hint(info, result);
    QCOMPARE(result, -1);
}

TINTORA_APP_TEST_MAIN(TestEditPlx)

#include "tst_editplx.moc"
