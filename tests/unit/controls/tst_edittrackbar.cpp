// The numeric edit: setters and their invariants, OnChange, stepping by keys and by repeating
// spin buttons, the button layout, and the track-bar button on a range without a scale.
#include "Application.h"
#include "KeyState.h"
#include "SysUtils.h"
#include "TestFixture.h"
#include "Timers.h"
#include "WidgetOf.h"
#include "controls/EditTrackBarPlx.h"

#include <QInputMethodEvent>
#include <QTest>
#include <QTimer>

using namespace tintora;

// Drives a real numeric edit inside a shown form and checks its value, text, events and button
// geometry from outside. Before each test init() builds a fresh form and edit whose handlers count
// into the fixture's fields, and cleanup() frees them, so no value carries over between tests. Two
// global hooks, installed once, stand in for the speaker and the keyboard state: beeps are
// counted, and the modifiers or mouse button a test wants held are read from a field. Input goes
// through Qt events sent to the edit's or its buttons' widgets. Setup calls can raise events
// themselves, so tests that count often zero the counters just before the action they measure.
class TestEditTrackBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void defaults();
    void positionSetter_data();
    void positionSetter();
    void boundsKeepOrder();
    void hexAndPrecision();
    void logStyleRaisesMin();
    void onChangeOnlyWhenTextChanges();
    void typedTextStaysAsTyped();
    void keySteps_data();
    void keySteps();
    void keyModificationPairs();
    void spinRepeatsOnTheClock();
    void spinWithShiftStepsByPage();
    void buttonLayout();
    void trackButtonWithoutScaleBeeps();
    void inputMethodCommitsAreFiltered_data();
    void inputMethodCommitsAreFiltered();
    void popupFocusIsNoFocusChange();
    void buttonsChangedAtRunTimeArePlaced();

private:
    TForm *form = nullptr;
    TEditTrackBarPlx *edit = nullptr;
    int changes = 0;
    // Counts OnClick, which the stepping tests expect once per handled step, even when the value
    // stays put at a bound.
    int clicks = 0;
    int beeps = 0;
    // The keys and mouse button the control is to believe are down; the key state hook answers
    // from it.
    TShiftState held = 0;
};

void TestEditTrackBar::initTestCase()
{
    // Both hooks capture this and stay installed for all tests, so they touch only fixture fields
    // and never a test's locals.
    SetBeepHook([this](unsigned) { ++beeps; });
    // Maps the four virtual keys to their bits in held. Any other key reads as up, whatever the
    // real keyboard is doing.
    SetAsyncKeyStateHook([this](int vk) {
        return (vk == VK_SHIFT && (held & ssShift)) || (vk == VK_CONTROL && (held & ssCtrl)) ||
               (vk == VK_MENU && (held & ssAlt)) || (vk == VK_LBUTTON && (held & ssLeft));
    });
}

void TestEditTrackBar::init()
{
    form = new TForm(nullptr);
    form->SetBounds(100, 100, 300, 200);
    // The form owns the edit, so freeing the form in cleanup() disposes of both.
    edit = new TEditTrackBarPlx(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 60, 21);
    edit->OnChange = [this](TObject *) { ++changes; };
    edit->OnClick = [this](TObject *) { ++clicks; };
    form->Show();
    QApplication::setActiveWindow(WidgetOf(form));
    // Focus and key events need an active window, so the wait comes before SetFocus.
    QVERIFY(QTest::qWaitForWindowActive(WidgetOf(form)));
    edit->SetFocus();
    // Cleared last, because showing the form and focusing the edit may already have reached the
    // handlers or the beep hook.
    changes = clicks = beeps = 0;
    held = 0;
}

void TestEditTrackBar::cleanup()
{
    // Done here and not in the test that enables the clock: a failed QCOMPARE returns from the
    // test at once, but cleanup() still runs, so later tests get real timers back.
    TimerTestClock::SetEnabled(false);
    form->Free();
}

void TestEditTrackBar::defaults()
{
    // A separate edit without owner or parent, since the fixture's own edit has already been
    // through init(). It is destroyed at the end of the scope.
    TEditTrackBarPlx fresh(nullptr);
    QCOMPARE(fresh.Precision(), 1.0);
    QCOMPARE(fresh.Position(), 0.0);
    QCOMPARE(fresh.Min(), 0.0);
    QCOMPARE(fresh.Max(), 100.0);
    QCOMPARE(fresh.LineSize, 1.0);
    QCOMPARE(fresh.PageSize, 5.0);
    QCOMPARE(int(fresh.Buttons()), int(etbpbUpDownBit | etbpbTrackBarBit));
    QCOMPARE(fresh.TrackBarStyle(), TEditTrackBarPlxStyle::etbpsNormal);
    QVERIFY(fresh.ShowButton());
    // Any character until a setter derives the input kind.
    QCOMPARE(fresh.InputKind(), TEditPlxInputKind::eikAny);
}

void TestEditTrackBar::positionSetter_data()
{
    QTest::addColumn<double>("precision");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("position");
    QTest::addColumn<QString>("text");
    // Rounding is to the nearest multiple of the precision, with halves going away from zero: 12.5
    // gives 13 here and -2.5 gives -3 in the next row.
    QTest::newRow("half rounds up") << 1.0 << 0.0 << 100.0 << 12.5 << 13.0 << "13";
    QTest::newRow("negative half away") << 1.0 << -10.0 << 100.0 << -2.5 << -3.0 << "-3";
    // 1.3 / 0.5 is 2.6, which rounds to 3 steps, and 3 * 0.5 is 1.5.
    QTest::newRow("half grid") << 0.5 << 0.0 << 100.0 << 1.3 << 1.5 << "1.5";
    QTest::newRow("clamped above") << 1.0 << 0.0 << 255.0 << 300.0 << 255.0 << "255";
    QTest::newRow("clamped below") << 1.0 << 0.0 << 255.0 << -1.0 << 0.0 << "0";
    // 0.34 is 3.4 steps of 0.1, so 3 steps. In binary floating point 3 * 0.1 is slightly above
    // 0.3, yet the text must show a plain 0.3.
    QTest::newRow("tenths") << 0.1 << 0.0 << 1.0 << 0.34 << 0.30000000000000004 << "0.3";
}

void TestEditTrackBar::positionSetter()
{
    QFETCH(double, precision);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(double, position);
    QFETCH(QString, text);
    // Grid and range go in before the value, because SetPosition rounds and clamps by whatever is
    // set at that moment.
    edit->SetPrecision(precision);
    edit->SetMin(min);
    edit->SetMax(max);
    edit->SetPosition(value);
    // QCOMPARE on doubles allows a tiny relative difference, so this does not pin the last bits;
    // the text comparison checks what the user sees.
    QCOMPARE(edit->Position(), position);
    QCOMPARE(QString::fromStdString(edit->Text()), text);
}

void TestEditTrackBar::boundsKeepOrder()
{
    edit->SetMax(20);
    // A bound set past its opposite pushes the opposite along instead of being refused: Min 50
    // lifts Max from 20 to 50, and below Max 10 pulls Min from 20 down to 10.
    edit->SetMin(50);
    QCOMPARE(edit->Max(), 50.0);
    edit->SetMin(20);
    edit->SetMax(10);
    QCOMPARE(edit->Min(), 10.0);
    // The value followed the range: raised to 50 by the first SetMin, then clamped to 10 by the
    // last SetMax.
    QCOMPARE(edit->Position(), 10.0);
    // The popup's range has its own pair of bounds, kept in order by the same pushing rule.
    edit->SetTrackBarMax(5);
    edit->SetTrackBarMin(8);
    QCOMPARE(edit->TrackBarMax(), 8.0);
    edit->SetTrackBarMax(2);
    QCOMPARE(edit->TrackBarMin(), 2.0);
    QCOMPARE(edit->Position(), 10.0); // the popup's range does not touch the value
    QCOMPARE(edit->InputKind(), TEditPlxInputKind::eikUnsignedInteger);
    // The input kind is derived again from the new bound: a negative Min is what admits a minus
    // sign.
    edit->SetMin(-5);
    QCOMPARE(edit->InputKind(), TEditPlxInputKind::eikSignedInteger);
}

void TestEditTrackBar::hexAndPrecision()
{
    edit->SetMax(255);
    edit->SetPrecision(0.5);
    QCOMPARE(edit->InputKind(), TEditPlxInputKind::eikUnsignedDecimal);
    edit->SetPosition(255);
    edit->SetHex(true);
    // Hex shows whole numbers only, so turning it on resets the precision from 0.5 to 1.
    QCOMPARE(edit->Precision(), 1.0);
    QCOMPARE(edit->Text(), std::string("FF"));
    QCOMPARE(edit->InputKind(), TEditPlxInputKind::eikHex);
    QVERIFY_THROWS_EXCEPTION(EUserError, edit->SetPrecision(0.5));
    QCOMPARE(edit->Precision(), 1.0);
    // The throw itself is proven above; this second attempt is only there to read the message, and
    // would pass silently if nothing were thrown.
    try {
        edit->SetPrecision(0.5);
    } catch (const EUserError &e) {
        QCOMPARE(e.Message(), std::string("TCustomEditTrackBarPlx.SetPrecision: (Value <> 1) "
                                          "and (Hex)"));
    }
    // Zero and negative values must be dropped before the hex rule is applied: both differ from 1
    // and would otherwise raise the error tested above.
    edit->SetPrecision(0); // ignored
    edit->SetPrecision(-1);
    QCOMPARE(edit->Precision(), 1.0);
    // A pasted text reads through the digit rule: 1G is 16.
    edit->SetText("1G");
    QCOMPARE(edit->Position(), 16.0);
    // Reading the value out of the text does not rewrite the text, so the stray letter stays
    // visible.
    QCOMPARE(edit->Text(), std::string("1G"));
}

void TestEditTrackBar::logStyleRaisesMin()
{
    // This style needs a Min above zero, so the default 0 becomes 1 and the value 0 is clamped up
    // with it.
    edit->SetTrackBarStyle(TEditTrackBarPlxStyle::etbpsExp1);
    QCOMPARE(edit->Min(), 1.0);
    QCOMPARE(edit->Position(), 1.0);
}

void TestEditTrackBar::onChangeOnlyWhenTextChanges()
{
    edit->SetPosition(10);
    QCOMPARE(changes, 1);
    // The comparison is on the shown text: 10.2 rounds to 10, the text is the same, and no event
    // follows.
    edit->SetPosition(10.2); // rounds to the same text
    QCOMPARE(changes, 1);
    edit->SetMax(5); // clamps and re-shows
    QCOMPARE(changes, 2);
    QCOMPARE(edit->Text(), std::string("5"));
}

void TestEditTrackBar::typedTextStaysAsTyped()
{
    edit->SetMax(255); // shows the value for the first time
    changes = 0;
    // With all selected, the first key replaces the shown value instead of being inserted into it.
    edit->SelectAll();
    QTest::keyClicks(WidgetOf(edit), "300");
    QCOMPARE(edit->Text(), std::string("300"));
    // The value is clamped while the text is left alone, so the two may differ during typing: the
    // keys give 3, then 30, then 255 for the text 300.
    QCOMPARE(edit->Position(), 255.0);
    // One event per key, the last one included, although its value was clamped.
    QCOMPARE(changes, 3);
    // A text that is no number leaves the value alone but still reaches OnChange.
    edit->SetText("");
    QCOMPARE(edit->Position(), 255.0);
    QCOMPARE(changes, 4);
}

void TestEditTrackBar::keySteps_data()
{
    QTest::addColumn<double>("line");
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("result");
    const int none = Qt::NoModifier;
    QTest::newRow("up") << 1.0 << 100.0 << false << 10.0 << int(Qt::Key_Up) << none << 11.0;
    QTest::newRow("down") << 1.0 << 100.0 << false << 10.0 << int(Qt::Key_Down) << none << 9.0;
    // A step goes to the next multiple of the step size, not by a fixed distance. With the default
    // page of 5, 12 goes up to 15 and down to 10, while 10, already a multiple, goes down to 5.
    QTest::newRow("page up between")
        << 1.0 << 100.0 << false << 12.0 << int(Qt::Key_PageUp) << none << 15.0;
    QTest::newRow("page down between")
        << 1.0 << 100.0 << false << 12.0 << int(Qt::Key_PageDown) << none << 10.0;
    QTest::newRow("page down at multiple")
        << 1.0 << 100.0 << false << 10.0 << int(Qt::Key_PageDown) << none << 5.0;
    QTest::newRow("page up at 7") << 1.0 << 100.0 << false << 7.0 << int(Qt::Key_PageUp) << none
                                  << 10.0;
    // The same snapping holds for the line size: from 5 with lines of 2, up gives 6 and down gives
    // 4, not 7 and 3.
    QTest::newRow("line 2 up") << 2.0 << 100.0 << false << 5.0 << int(Qt::Key_Up) << none << 6.0;
    QTest::newRow("line 2 down") << 2.0 << 100.0 << false << 5.0 << int(Qt::Key_Down) << none
                                 << 4.0;
    QTest::newRow("stops at max") << 1.0 << 255.0 << false << 255.0 << int(Qt::Key_Up) << none
                                  << 255.0;
    // Wrapping happens when a step leaves the range from its very end: 360 goes to Min, and 0
    // going down goes to Max.
    QTest::newRow("wraps to min") << 1.0 << 360.0 << true << 360.0 << int(Qt::Key_Up) << none
                                  << 0.0;
    QTest::newRow("wraps to max") << 1.0 << 360.0 << true << 0.0 << int(Qt::Key_Down) << none
                                  << 360.0;
    QTest::newRow("ctrl steps") << 1.0 << 100.0 << false << 10.0 << int(Qt::Key_Up)
                                << int(Qt::ControlModifier) << 11.0;
    QTest::newRow("shift is not ours")
        << 1.0 << 100.0 << false << 10.0 << int(Qt::Key_Up) << int(Qt::ShiftModifier) << 10.0;
}

void TestEditTrackBar::keySteps()
{
    QFETCH(double, line);
    QFETCH(double, max);
    QFETCH(bool, wrap);
    QFETCH(double, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(double, result);
    edit->LineSize = line;
    edit->Wrap = wrap;
    // Max comes before the start value, or the rows starting at 255 and 360 would be clamped to
    // the default 100.
    edit->SetMax(max);
    edit->SetPosition(start);
    changes = clicks = 0;
    QTest::keyClick(WidgetOf(edit), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit->Position(), result);
    // With Shift the edit does not step at all, so neither event may fire. In the row that stops
    // at Max the key is still handled: one click, no change.
    const bool handled = !(modifiers & Qt::ShiftModifier);
    QCOMPARE(clicks, handled ? 1 : 0);
    QCOMPARE(changes, result != start ? 1 : 0);
}

void TestEditTrackBar::keyModificationPairs()
{
    int starts = 0, ends = 0;
    edit->OnModifyStart = [&](TObject *) { ++starts; };
    edit->OnModifyEnd = [&](TObject *) { ++ends; };
    QWidget *w = WidgetOf(edit);
    // Auto-repeated presses, then one release.
    QTest::keyPress(w, Qt::Key_Up);
    QTest::keyPress(w, Qt::Key_Up);
    QTest::keyPress(w, Qt::Key_Up);
    // The first press opens the modification and the repeats join it; only the release closes it.
    // A user of the pair sees one edit, not three.
    QCOMPARE(starts, 1);
    QCOMPARE(ends, 0);
    QTest::keyRelease(w, Qt::Key_Up);
    QCOMPARE(ends, 1);
    QCOMPARE(edit->Position(), 3.0);
}

void TestEditTrackBar::spinRepeatsOnTheClock()
{
    // Switched on before the press, so that the repeats follow Advance() and not real time.
    TimerTestClock::SetEnabled(true);
    edit->SetMax(255);
    int starts = 0, ends = 0;
    edit->OnModifyStart = [&](TObject *) { ++starts; };
    edit->OnModifyEnd = [&](TObject *) { ++ends; };
    QWidget *up = WidgetOf(edit->UpButton());
    QTest::mousePress(up, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(edit->Position(), 1.0); // the press steps at once
    TimerTestClock::Advance(399);
    QCOMPARE(edit->Position(), 1.0);
    // The first repeat comes at 400 ms and then one every 100 ms, so six fall within 999 ms. With
    // the step made by the press that is 7.
    TimerTestClock::Advance(600); // 999 ms: 400, 500, ..., 900
    QCOMPARE(edit->Position(), 7.0);
    QTest::mouseRelease(up, Qt::LeftButton, {}, QPoint(3, 3));
    // The release must have stopped the timer, or this second would add more steps.
    TimerTestClock::Advance(1000);
    QCOMPARE(edit->Position(), 7.0);
    QCOMPARE(starts, 1);
    QCOMPARE(ends, 1);
    // Each repeat counts as a click of its own, while the whole hold was a single modification
    // pair.
    QCOMPARE(clicks, 7);
    // Another button than the left steps once and does not repeat.
    QWidget *down = WidgetOf(edit->DownButton());
    QTest::mousePress(down, Qt::RightButton, {}, QPoint(3, 3));
    TimerTestClock::Advance(1000);
    QTest::mouseRelease(down, Qt::RightButton, {}, QPoint(3, 3));
    // One step down from 7, although the button was held for a full second.
    QCOMPARE(edit->Position(), 6.0);
}

void TestEditTrackBar::spinWithShiftStepsByPage()
{
    edit->SetPosition(10);
    QWidget *up = WidgetOf(edit->UpButton());
    // The mouse event below carries no modifiers, so Shift can reach the control only through the
    // key state hook.
    held = ssShift;
    QTest::mouseClick(up, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(edit->Position(), 15.0);
    // Ctrl together with Shift cancels the page step: 15 goes to 16, not 20.
    held = ssShift | ssCtrl;
    QTest::mouseClick(up, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(edit->Position(), 16.0);
}

void TestEditTrackBar::buttonLayout()
{
    // The 60 by 21 edit has a client area of 56 by 17. The track-bar button takes the right 12
    // pixels, the spin column the 12 before it, and the text the remaining 32.
    QCOMPARE(edit->Button()->BoundsRect(), Rect(44, 0, 56, 17));
    QCOMPARE(edit->UpButton()->BoundsRect(), Rect(32, 0, 44, 8));
    // Of an odd height the lower button gets the extra pixel: 17 splits into 8 and 9.
    QCOMPARE(edit->DownButton()->BoundsRect(), Rect(32, 8, 44, 17));
    QCOMPARE(edit->GetEditRect(), Rect(0, 0, 32, 17));
    edit->SetButtons(etbpbUpDownBit);
    QVERIFY(!edit->ShowButton());
    QVERIFY(edit->UpButton()->Visible());
    // One pixel more makes the client height 18, which splits evenly into 9 and 9.
    edit->SetBounds(10, 10, 60, 22);
    QCOMPARE(edit->UpButton()->BoundsRect(), Rect(44, 0, 56, 9));
}

void TestEditTrackBar::trackButtonWithoutScaleBeeps()
{
    // Min and Max are now both 0, so there is nothing to slide over: the press must beep once and
    // open no popup, and no modification may be announced.
    edit->SetMax(0); // an empty range
    int starts = 0;
    edit->OnModifyStart = [&](TObject *) { ++starts; };
    QTest::mousePress(WidgetOf(edit->Button()), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(WidgetOf(edit->Button()), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(beeps, 1);
    QCOMPARE(starts, 0);
    QVERIFY(!edit->Popup());
}

void TestEditTrackBar::inputMethodCommitsAreFiltered_data()
{
    // What an input method commits meets the rule typed keys meet, character by character.
    QTest::addColumn<double>("min");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    // Full-width digits are not taken as digits, so all three characters are refused, each with
    // its own beep.
    QTest::newRow("wide digits and kana") << 0.0 << QString("１２あ") << "" << 3;
    QTest::newRow("digits") << 0.0 << QString("12") << "12" << 0;
    QTest::newRow("digits and a letter") << 0.0 << QString("1a2") << "12" << 1;
    // The negative Min makes the field signed. The first minus is accepted, the second is refused
    // because it no longer stands in front.
    QTest::newRow("minus only in front") << -100.0 << QString("-1-") << "-1" << 1;
    QTest::newRow("minus in an unsigned field") << 0.0 << QString("-5") << "5" << 1;
}

void TestEditTrackBar::inputMethodCommitsAreFiltered()
{
    QFETCH(double, min);
    QFETCH(QString, commit);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    edit->SetMin(min);
    edit->SetMax(255);
    // The bounds may have put a value into the text; it is emptied so that the commit starts at
    // the front, where a minus is allowed.
    edit->SetText("");
    this->beeps = 0;
    QInputMethodEvent e;
    e.setCommitString(commit);
    // sendEvent delivers synchronously, so the result can be checked at once.
    QCoreApplication::sendEvent(WidgetOf(edit), &e);
    QCOMPARE(QString::fromStdString(edit->Text()), shown);
    QCOMPARE(this->beeps, beeps);
}

void TestEditTrackBar::popupFocusIsNoFocusChange()
{
    edit->SetMax(255);
    int sets = 0, kills = 0, exits = 0;
    edit->OnSetFocus = [&](TObject *, TWinControl *) { ++sets; };
    edit->OnKillFocus = [&](TObject *, TWinControl *) { ++kills; };
    edit->OnExit = [&](TObject *) { ++exits; };
    // The left button stays down, so that the popup stays until it is closed below.
    held = ssLeft;
    bool open = false;
    // Scheduled before the press, because the press does not return until the popup is closed; the
    // timer fires while it is still open.
    QTimer::singleShot(100, WidgetOf(edit), [&] {
        open = edit->Popup() != nullptr;
        held = 0;
        if (edit->Popup()) edit->Popup()->SetModalResult(1);
    });
    QTest::mousePress(WidgetOf(edit->Button()), Qt::LeftButton, {}, QPoint(3, 3));
    // Proves that the popup really was there; without this the zero counts below would also hold
    // if it had never opened.
    QVERIFY(open);
    QVERIFY(!edit->Popup());
    // Neither the popup's taking the focus nor its giving it back is a focus change of the edit.
    QCOMPARE(kills, 0);
    QCOMPARE(sets, 0);
    QCOMPARE(exits, 0);
    QVERIFY(edit->Focused());
    // The handlers refer to this function's locals, and freeing the form can move the focus again
    // after those are gone.
    edit->OnSetFocus = nullptr;
    edit->OnKillFocus = nullptr;
    edit->OnExit = nullptr;
}

void TestEditTrackBar::buttonsChangedAtRunTimeArePlaced()
{
    // Without the track-bar button the spin column moves to the right edge, at once, and the
    // text takes the room.
    edit->SetButtons(etbpbUpDownBit);
    // No SetBounds call comes in between, so SetButtons itself has to do the placing.
    QCOMPARE(edit->UpButton()->BoundsRect(), Rect(44, 0, 56, 8));
    QCOMPARE(edit->DownButton()->BoundsRect(), Rect(44, 8, 56, 17));
    QCOMPARE(edit->GetEditRect(), Rect(0, 0, 44, 17));
    edit->SetButtons(etbpbUpDownBit | etbpbTrackBarBit);
    QCOMPARE(edit->UpButton()->BoundsRect(), Rect(32, 0, 44, 8));
    QCOMPARE(edit->Button()->BoundsRect(), Rect(44, 0, 56, 17));
    QCOMPARE(edit->GetEditRect(), Rect(0, 0, 32, 17));
    edit->SetButtons(0);
    // With no buttons left the text spans the whole client width.
    QCOMPARE(edit->GetEditRect(), Rect(0, 0, 56, 17));
}

TINTORA_APP_TEST_MAIN(TestEditTrackBar)

#include "tst_edittrackbar.moc"
