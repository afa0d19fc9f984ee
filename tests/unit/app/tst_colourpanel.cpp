// The main window's colour editor panel and eyedropper box: the fields' layout and settings,
// the key filter, the select-all on entry, typing and stepping in any field, the swatch and
// frame pixels, the eyedropper's states and the magnifier switch. The picks from the real
// screen are tested end to end (tests/e2e/test_eyedropper.py, test_pixels.py at every scale).
#include "Application.h"
#include "KeyState.h"
#include "MainWindowTest.h"
#include "MessageBox.h"
#include "TestFixture.h"
#include "WidgetOf.h"
#include "app/ufrmTintora.h"

#include <QClipboard>
#include <QTest>

using namespace tintora;

namespace {

// The colour model alone, fed the same typing: what the twelve fields must show.
class TReference : public TColourState
{
public:
    using TColourState::FactorChange;

protected:
    // Both display hooks are empty because the reference has no edit fields or swatch to fill. The
    // tests read its results through ShownValue and Color instead.
    void ShowColorFields() override {}
    void PaintSwatch() override {}
};

// A COLORREF keeps red in its lowest byte, while QRgb keeps blue there, so the bytes must be taken
// apart and put together again. 0xCC9933 gives red 0x33 = 51, green 0x99 = 153 and blue 0xCC =
// 204. qRgb also sets full alpha, which lets the result be compared directly with a pixel of a
// grabbed image.
QRgb Rgb(COLORREF c)
{
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

} // namespace

// Drives a real main window with keys and mouse events and compares it with a second, windowless
// colour model or with fixed pixels. init builds a new form for each test and each data row and
// cleanup frees it, so a test may replace handlers or leave a colour set without affecting the
// next one. The two counters outlive the form.
class TestColourPanel : public QObject
{
    Q_OBJECT
    TfrmTintora *form = nullptr;
    // Handed to the test set-up in initTestCase and read by keyFilter. It lives as long as the
    // test object, so it has to be zeroed before each count.
    int beeps = 0;
    // Counts every swatch paint since the program began and is not reset between tests. Compare it
    // with a value taken just before the step under test.
    int swatchPaints = 0;

    // The texts come in tag order: red, green, blue, then the three HSV fields, the three HSL
    // fields, and Y, Cb, Cr. The expected strings in the tests below list their twelve numbers in
    // the same order.
    QStringList fieldTexts() const
    {
        QStringList l;
        for (int tag = 0; tag < TColourState::FieldCount; ++tag)
            l << QString::fromStdString(form->Field(tag)->Text());
        return l;
    }
    // What the window shows of control c now, pixel for pixel.
    QImage look(TControl *c) const
    {
        // Grabbing the whole window and cutting the control out brings in whatever its parents and
        // siblings draw there too. The cut uses widget units as image pixels, which agree at a
        // device pixel ratio of 1. Points passed to pixel() afterwards count from the control's
        // own top left corner.
        QWidget *top = WidgetOf(form);
        QImage all = top->grab().toImage();
        QPoint at = WidgetOf(c)->mapTo(top, QPoint(0, 0));
        return all.copy(QRect(at, WidgetOf(c)->size()));
    }
    // With the old text selected, the first character replaces it and the rest are appended. Each
    // character is a key event of its own, so typing 255 takes the field through 2, 25 and 255,
    // with a change at each stage.
    void typeInto(int tag, const QString &text)
    {
        TEditTrackBarPlx *e = form->Field(tag);
        e->SetFocus();
        e->SelectAll();
        QTest::keyClicks(WidgetOf(e), text);
    }

private slots:
    void initTestCase() { test::InitializeMainWindowForTest(beeps); }
    void init()
    {
        Application->CreateForm(form);
        // The form's own handler is copied before it is replaced, so the wrapper can count and
        // then still paint. Calling pboxColor->OnPaint from inside the wrapper would call the
        // wrapper itself. It is installed before Show, so the first paint goes through it as well.
        TNotifyEvent paint = form->pboxColor->OnPaint;
        form->pboxColor->OnPaint = [this, paint](TObject *s) {
            ++swatchPaints;
            paint(s);
        };
        form->Show();
        QApplication::setActiveWindow(WidgetOf(form));
        // The tests depend on keyboard focus, which needs an active window. Without this wait,
        // checks such as Focused() could run before the window system has activated the form.
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(form)));
        // Zeroed last, so that a beep while the form was being created or shown is not charged to
        // the test.
        beeps = 0;
    }
    void cleanup()
    {
        form->Free();
        // The form is gone at this point, so the application must not go on holding it as its main
        // form when the next init creates another.
        Application->SetMainForm(nullptr);
    }

    void fieldLayoutAndSettings_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("label");
        QTest::newRow("red") << 0 << "edtRed" << QPoint(40, 92) << 255 << "赤：";
        QTest::newRow("green") << 1 << "edtGrn" << QPoint(40, 116) << 255 << "緑：";
        QTest::newRow("blue") << 2 << "edtBlu" << QPoint(40, 140) << 255 << "青：";
        QTest::newRow("hsv hue") << 3 << "edtHue" << QPoint(40, 172) << 360 << "色相：";
        QTest::newRow("hsv saturation") << 4 << "edtSat" << QPoint(40, 196) << 100 << "彩度：";
        QTest::newRow("hsv value") << 5 << "edtBri" << QPoint(40, 220) << 100 << "明度：";
        // The HSL column starts at x 144, one pixel to the right of the Y, Cb and Cr column at
        // 143. The difference is part of the expected layout.
        QTest::newRow("hsl hue") << 6 << "edtHSLHue" << QPoint(144, 172) << 360 << "色相：";
        QTest::newRow("hsl saturation") << 7 << "edtHSLSat" << QPoint(144, 196) << 100 << "彩度：";
        QTest::newRow("hsl luminance") << 8 << "edtHSLBri" << QPoint(144, 220) << 100 << "輝度：";
        QTest::newRow("y") << 9 << "edtY" << QPoint(143, 92) << 255 << "Y：";
        QTest::newRow("cb") << 10 << "edtCb" << QPoint(143, 116) << 255 << "Cb：";
        QTest::newRow("cr") << 11 << "edtCr" << QPoint(143, 140) << 255 << "Cr：";
    }
    void fieldLayoutAndSettings()
    {
        QFETCH(int, tag);
        QFETCH(QString, name);
        QFETCH(QPoint, pos);
        QFETCH(int, max);
        QFETCH(QString, label);
        TEditTrackBarPlx *e = form->Field(tag);
        QVERIFY(e);
        QCOMPARE(QString::fromStdString(e->Name()), name);
        QCOMPARE(e->Tag(), tag);
        QVERIFY(e->Parent() == form->Panel2);
        QCOMPARE(e->BoundsRect(), Bounds(pos.x(), pos.y(), 60, 21));
        QCOMPARE(e->Min(), 0.0);
        QCOMPARE(e->Max(), double(max));
        QCOMPARE(e->Precision(), 1.0);
        QCOMPARE(e->LineSize, 1.0);
        QCOMPARE(e->PageSize, 5.0);
        QVERIFY(!e->Wrap);
        QVERIFY(!e->Hex());
        QCOMPARE(e->TrackBarStyle(), TEditTrackBarPlxStyle::etbpsNormal);
        QCOMPARE(int(e->Buttons()), int(etbpbUpDownBit | etbpbTrackBarBit));
        // Three characters is a looser limit than Max. 999 fits into a hue field whose maximum is
        // 360, and 300 into a red field that ends at 255; typingUpdatesTheOtherFields covers both.
        QCOMPARE(e->MaxLength(), 3);
        // With AutoSelect off, the selection expected by enteringSelectsTheWholeText has to come
        // from somewhere other than this property, so the handlers checked next matter.
        QVERIFY(!e->AutoSelect());
        QVERIFY(e->OnChange && e->OnEnter && e->OnKeyPress);
        // The label stands right-aligned against the field, on its row.
        TLabel *l = form->FieldLabel(tag);
        QCOMPARE(QString::fromStdString(l->Caption()), label);
        QVERIFY(l->Parent() == form->Panel2);
        QCOMPARE(l->Alignment(), TAlignment::taRightJustify);
        QCOMPARE(l->Left() + l->Width(), pos.x());
        // Both comparisons are strict: for red, the label must start below 92 and end above 113,
        // so it lies wholly inside the 21 pixel height of the field.
        QVERIFY(l->Top() > pos.y() && l->Top() + l->Height() < pos.y() + 21);
    }

    void panelLayout()
    {
        QCOMPARE(form->pboxColor->BoundsRect(), Bounds(40, 42, 41, 42));
        QVERIFY(form->pboxColor->Parent() == form->Panel2);
        QCOMPARE(form->Label1->Caption(), std::string("色："));
        QCOMPARE(form->Label1->Left() + form->Label1->Width(), 40);
        QCOMPARE(form->ImageSpoit->BoundsRect(), Bounds(47, 53, 24, 24));
        QVERIFY(!form->ImageSpoit->Visible());
        QCOMPARE(form->ImageSpoit->Picture().Width(), 24);
        QCOMPARE(form->pnlZoom->BoundsRect(), Bounds(96, 8, 106, 74));
        QCOMPARE(form->pnlZoom->BevelOuter(), TBevelCut::bvLowered);
        QVERIFY(form->pboxZoom->Parent() == form->pnlZoom);
        // One pixel on each side of the 106 by 74 panel leaves 104 by 72. That is 8 times the 13
        // by 9 bitmap checked below, so each bitmap pixel has room for an 8 by 8 square. Pixels
        // (0, 0) and (103, 71) are the opposite corners of this area.
        QCOMPARE(form->pboxZoom->BoundsRect(), Bounds(1, 1, 104, 72));
        QVERIFY(form->pboxZoom->Opaque());
        QCOMPARE(form->pboxZoom->Cursor(), crEyedropper);
        // The magnifier's record: 13 x 9 true colour on a section, all button face at first.
        const TRecPicture &z = form->ZoomPicture();
        QVERIFY(z.hBitmap);
        QCOMPARE(z.pBIHeader->biWidth, 13);
        QCOMPARE(z.pBIHeader->biHeight, 9);
        QCOMPARE(int(z.pBIHeader->biBitCount), 24);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const QImage zoom = look(form->pboxZoom);
        QCOMPARE(zoom.pixel(0, 0), Rgb(face));
        QCOMPARE(zoom.pixel(103, 71), Rgb(face));
    }

    void firstShowingFillsTheFields()
    {
        // Black gives 0 everywhere except Cb and Cr, whose neutral point is 128. The fields must
        // be filled although nobody has set a colour yet.
        QCOMPARE(fieldTexts().join(','), QString("0,0,0,0,0,0,0,0,0,0,128,128"));
    }

    void keyFilter_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("beeps");
        const int none = Qt::NoModifier;
        QTest::newRow("digit passes") << "1" << int(Qt::Key_7) << "7" << none << "17" << 0;
        QTest::newRow("letter beeps once") << "1" << int(Qt::Key_A) << "a" << none << "1" << 1;
        QTest::newRow("space beeps") << "1" << int(Qt::Key_Space) << " " << none << "1" << 1;
        QTest::newRow("minus beeps") << "1" << int(Qt::Key_Minus) << "-" << none << "1" << 1;
        // A full-width five is a digit in Unicode but not one of the characters 0 to 9, so a
        // filter that asks for any Unicode digit would wrongly let it in. It has no key code of
        // its own, hence Key_unknown.
        QTest::newRow("wide digit beeps")
            << "1" << int(Qt::Key_unknown) << "５" << none << "1" << 1;
        QTest::newRow("backspace passes")
            << "12" << int(Qt::Key_Backspace) << "\b" << none << "1" << 0;
        // Ctrl+V arrives as the control character 0x16, which is no digit but must reach the field
        // for the paste to happen. The 42 is what keyFilter puts on the clipboard.
        QTest::newRow("ctrl+v passes")
            << "" << int(Qt::Key_V) << "\x16" << int(Qt::ControlModifier) << "42" << 0;
    }
    void keyFilter()
    {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(QString, result);
        QFETCH(int, beeps);
        QApplication::clipboard()->setText("42");
        TEditTrackBarPlx *e = form->edtGrn;
        e->SetFocus();
        e->SetText(start.toStdString());
        // The caret goes to the end so that the key acts there: 7 after "1" gives "17", and
        // Backspace turns "12" into "1".
        e->SetSelStart(int(e->Text().size()));
        this->beeps = 0;
        // sendKeyEvent takes the key code and the text separately, which the full-width digit and
        // the control characters need.
        QTest::sendKeyEvent(QTest::Click, WidgetOf(e), Qt::Key(key), text,
                            Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QString::fromStdString(e->Text()), result);
        QCOMPARE(this->beeps, beeps);
    }

    void enteringSelectsTheWholeText()
    {
        // This colour is red 51, green 153, blue 204, so the green field holds 153 and the luma
        // field 0.299 * 51 + 0.587 * 153 + 0.114 * 204, about 128. Those are the two selections
        // expected below.
        form->ColourEditor->SetColor(0xCC9933);
        // By Tab from the last field of the left column to the first of the right.
        form->edtBri->SetFocus();
        QTest::keyClick(WidgetOf(form->edtBri), Qt::Key_Tab);
        QVERIFY(form->edtY->Focused());
        // The retrying compare runs the event loop, so a selection made shortly after the focus
        // change is accepted too.
        QTRY_COMPARE(form->edtY->SelText(), std::string("128"));
        // By a click into the text: the caret the press places must not undo the selection.
        QTest::mouseClick(WidgetOf(form->edtGrn), Qt::LeftButton, {}, QPoint(6, 10));
        QVERIFY(form->edtGrn->Focused());
        QTRY_COMPARE(form->edtGrn->SelText(), std::string("153"));
    }

    void typingUpdatesTheOtherFields_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // empty: as the colour model computes them
        // Pure red sits where the hue circle closes: the HSV field shows it as 0 and the HSL field
        // as 360. Both are expected.
        QTest::newRow("red at black") << 0 << 0 << "255"
                                      << "255,0,0,0,100,100,360,100,50,76,84,255";
        QTest::newRow("Y at black gives white") << 0 << 9 << "255"
                                                << "255,255,255,0,0,100,0,0,100,255,128,128";
        // The start colour has HSL 200, 60, 50. At luminance 75 the spread between the largest and
        // smallest part is 0.5 * 0.6 = 0.3, so they are 0.9 and 0.6, or 229 and 153. Green lies
        // two thirds of the way up at 0.8, or 204.
        QTest::newRow("HSL luminance 75") << 0xCC9933 << 8 << "75"
                                          << "153,204,229,200,33,90,200,60,75,192,149,100";
        // The field keeps 999 while the colour is red again, as at hue 360. Wrapping round the
        // circle would give 999 - 720 = 279, a violet, and fail this row.
        QTest::newRow("999 into the hue keeps its text")
            << 0x0000FF << 3 << "999"
            << "255,0,0,999,100,100,360,100,50,76,84,255";
        QTest::newRow("300 into red keeps its text") << 0xCC9933 << 0 << "300"
                                                     << "";
        // One entry for each tag, in tag order, each within the range of its field. A new field
        // needs an entry here, since the loop below runs to FieldCount.
        const char *const typed[] = {"200", "10", "99", "45",  "30",  "60",
                                     "300", "20", "40", "100", "200", "30"};
        for (int tag = 0; tag < TColourState::FieldCount; ++tag)
            QTest::addRow("field %d", tag) << 0xCC9933 << tag << typed[tag] << "";
    }
    void typingUpdatesTheOtherFields()
    {
        QFETCH(int, start);
        QFETCH(int, tag);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TReference ref;
        // Some rows start at 0, the colour a new form shows. Setting a colour that is already held
        // may do nothing, so the derived values are worked out first.
        ref.RgbChanged();
        ref.SetColor(start);
        form->ColourEditor->SetColor(start);
        typeInto(tag, typed);
        // The model is fed every prefix, "2", "25", "255", because the window sees the same steps.
        // The half-typed values change the colour too, and the end result may depend on them.
        for (int i = 1; i <= typed.size(); ++i)
            ref.FactorChange(tag, typed.left(i).toStdString());
        if (shown.isEmpty()) {
            QStringList want;
            // The typed field is compared with the text as typed, since an out-of-range entry such
            // as 300 stays as it is. The other eleven must show the model's values.
            for (int t = 0; t < TColourState::FieldCount; ++t)
                want << (t == tag ? typed : QString::number(ref.ShownValue(t)));
            shown = want.join(',');
        }
        QCOMPARE(fieldTexts().join(','), shown);
        QCOMPARE(form->ColourEditor->Color(), ref.Color());
        QCOMPARE(look(form->pboxColor).pixel(20, 20), Rgb(ref.Color()));
    }

    void spinButtonUpdatesTheOtherFields()
    {
        form->ColourEditor->SetColor(0x0000FF);
        TReference ref;
        ref.SetColor(0x0000FF);
        QTest::mouseClick(WidgetOf(form->edtHue->UpButton()), Qt::LeftButton, {}, QPoint(3, 3));
        ref.FactorChange(TColourState::tagHue, "1");
        QCOMPARE(form->edtHue->Text(), std::string("1"));
        QStringList want;
        for (int t = 0; t < TColourState::FieldCount; ++t)
            want << QString::number(ref.ShownValue(t));
        QCOMPARE(fieldTexts().join(','), want.join(','));
        QCOMPARE(form->ColourEditor->Color(), ref.Color());
        // Guards against both sides standing still: the window and the reference would also agree
        // if neither had reacted to the step from hue 0 to 1.
        QVERIFY(form->ColourEditor->Color() != 0x0000FF);
    }

    void swatchIsPaintedAtOnce()
    {
        const int before = swatchPaints;
        // No event loop runs between this call and the check, so a repaint that was merely queued
        // would not be counted.
        form->ColourEditor->SetColor(0xCC9933);
        // Painted inside SetColor, not on a later repaint request.
        QCOMPARE(swatchPaints, before + 1);
        // The same colour again paints nothing and rewrites no field.
        int changes = 0;
        // This takes the place of the form's own handler and is not put back, since cleanup frees
        // the form. A rewritten red field would raise the count.
        form->edtRed->OnChange = [&](TObject *) { ++changes; };
        form->ColourEditor->SetColor(0xCC9933);
        QCOMPARE(swatchPaints, before + 1);
        QCOMPARE(changes, 0);

        const QImage s = look(form->pboxColor);
        QCOMPARE(s.size(), QSize(41, 42));
        struct Px
        {
            int x, y;
            QRgb c;
        };
        const QRgb colour = qRgb(51, 153, 204);
        // The sunken frame: grey and black at the top left, white and silver at the bottom right.
        for (Px p : {Px{0, 0, qRgb(128, 128, 128)},
                     {39, 0, qRgb(128, 128, 128)},
                     {40, 1, qRgb(255, 255, 255)},
                     {1, 1, qRgb(0, 0, 0)},
                     {0, 41, qRgb(255, 255, 255)},
                     {40, 41, qRgb(255, 255, 255)},
                     {39, 40, qRgb(192, 192, 192)},
                     {2, 2, colour},
                     {38, 39, colour},
                     {20, 20, colour}})
            QCOMPARE(s.pixel(p.x, p.y), p.c);
    }

    void eyedropperBoxStates()
    {
        const QRgb white = qRgb(255, 255, 255), silver = qRgb(192, 192, 192),
                   grey = qRgb(128, 128, 128), black = qRgb(0, 0, 0);
        const QRgb face = Rgb(GetSysColor(COLOR_BTNFACE));
        QImage rest = look(form->pboxSpoit);
        QCOMPARE(rest.size(), QSize(24, 24));
        QCOMPARE(rest.pixel(0, 0), white); // raised
        QCOMPARE(rest.pixel(1, 1), silver);
        QCOMPARE(rest.pixel(23, 23), black);
        QCOMPARE(rest.pixel(22, 22), grey);
        QCOMPARE(rest.pixel(5, 2), face); // the picture's magenta is not drawn
        QCOMPARE(rest.pixel(2, 21), face);

        // Taken before the press, so the comparison further down shows that pressing, releasing
        // and moving without a button did not read the screen at all.
        const long captures = ScreenCaptureCount();
        form->ColourEditor->SetColor(0xCC9933);
        QWidget *box = WidgetOf(form->pboxSpoit);
        QTest::mousePress(box, Qt::LeftButton, {}, QPoint(12, 12));
        QVERIFY(form->Dragging());
        QCOMPARE(Screen->Cursor(), crEyedropper);
        QImage pressed = look(form->pboxSpoit);
        QCOMPARE(pressed.pixel(0, 0), grey); // sunken
        QCOMPARE(pressed.pixel(1, 1), black);
        QCOMPARE(pressed.pixel(23, 23), white);
        QCOMPARE(pressed.pixel(22, 22), silver);
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(12, 12));
        QVERIFY(!form->Dragging());
        QCOMPARE(Screen->Cursor(), crDefault);
        // A press and a release without a move pick nothing; nor does a move afterwards.
        QTest::mouseMove(box, QPoint(5, 5));
        QCOMPARE(form->ColourEditor->Color(), 0xCC9933);
        QCOMPARE(ScreenCaptureCount(), captures);
        // Such a click starts the pick by clicks once it is over (the box pressed again, the
        // eyedropper's cursor); Escape ends it with the colour as it was.
        QTRY_VERIFY(form->Dragging());
        QCOMPARE(Screen->Cursor(), crEyedropper);
        // The key handler is called directly, so this step does not depend on which control has
        // the focus.
        form->pboxSpoitKeyDown(VK_ESCAPE, TShiftState{});
        QVERIFY(!form->Dragging());
        QCOMPARE(Screen->Cursor(), crDefault);
        QCOMPARE(form->ColourEditor->Color(), 0xCC9933);

        // From the first release on, the picture carries a raised frame of its own, whose
        // inner lines show inside the box's frame.
        QImage after = look(form->pboxSpoit);
        QCOMPARE(after.pixel(0, 0), white);
        // The same point was button face at rest, so it tells the two looks apart; the box's outer
        // frame alone would not.
        QCOMPARE(after.pixel(5, 2), silver);
        QCOMPARE(after.pixel(2, 5), silver);
        QCOMPARE(after.pixel(21, 10), grey);
        QCOMPARE(after.pixel(10, 21), grey);
    }

    void aMoveWhileDraggingIsPickedWithOneCaptureAndShownWithinAFrame()
    {
        int zoomPaints = 0;
        TNotifyEvent paint = form->pboxZoom->OnPaint;
        form->pboxZoom->OnPaint = [&](TObject *s) {
            ++zoomPaints;
            paint(s);
        };
        QWidget *box = WidgetOf(form->pboxSpoit);
        QTest::mousePress(box, Qt::LeftButton, {}, QPoint(12, 12));
        // Lets the repaint caused by the press finish before any paints are counted.
        QCoreApplication::processEvents();
        // The event states that the left button is held and goes straight to the box. sendEvent
        // returns after it has been handled, so the effects can be checked on the next line, and
        // quick moves are not merged in a queue.
        auto moveTo = [&](int x) {
            QMouseEvent move(QEvent::MouseMove, QPointF(x, 12), box->mapToGlobal(QPointF(x, 12)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &move);
        };
        // A move after a quiet frame is captured once and shown before it has been handled,
        // also when the colour stayed the same.
        QTest::qWait(20);
        long captures = ScreenCaptureCount();
        int before = zoomPaints;
        moveTo(13);
        QCOMPARE(ScreenCaptureCount(), captures + 1);
        QCOMPARE(zoomPaints, before + 1);
        // Moves quicker than frames: the newest is picked and shown within a frame (16 ms;
        // the wait allows for a loaded machine) without any further event, with one capture.
        captures = ScreenCaptureCount();
        before = zoomPaints;
        moveTo(14);
        moveTo(15);
        const TPoint last = ScreenPixelOfMouse(form->pboxSpoit, 15, 12);
        // The pick point follows the newest move at once, even while its capture and painting wait
        // for the frame.
        QCOMPARE(form->PickPoint(), last);
        QTRY_VERIFY_WITH_TIMEOUT(zoomPaints > before, 200);
        // Two are allowed because on a slow machine the move to 14 may already fall after a quiet
        // frame and be captured at once, with the move to 15 following in a capture of its own.
        QVERIFY(ScreenCaptureCount() - captures <= 2);
        // The release picks what still waits for its frame.
        moveTo(16);
        moveTo(17);
        captures = ScreenCaptureCount();
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(17, 12));
        QCOMPARE(form->PickPoint(), ScreenPixelOfMouse(form->pboxSpoit, 17, 12));
        // No capture at all is fine too: if the move to 17 was picked at once, the release has
        // nothing left to do.
        QVERIFY(ScreenCaptureCount() <= captures + 1);
    }

    void keysWhileDraggingNudgeThePickOrCancelIt()
    {
        // A colour whose fields are not all what its red, green and blue would give: Escape
        // must give back the fields themselves.
        form->ColourEditor->SetColor(0x123456);
        // The colour is red 86, green 52, blue 18, with hue 30. Typing 7 yields a colour rounded
        // to whole parts, from which the hue and its neighbours need not come out the same again.
        typeInto(TColourState::tagHue, "7");
        const QStringList fieldsBefore = fieldTexts();
        const int colourBefore = form->ColourEditor->Color();
        const TRecPicture &zoom = form->ZoomPicture();
        // A copy of the bytes is needed because zoom refers to the live record, which the drag
        // overwrites. Rows of 13 pixels take 39 bytes and are padded to 40, so nine rows make 360.
        const QByteArray zoomBefore(reinterpret_cast<const char *>(zoom.pBits),
                                    int(zoom.pBIHeader->biSizeImage));
        // The list has the focus and rows: an arrow key that reached it would load a row.
        form->Grid1->SetFocus();
        const int rowBefore = form->Grid1->Row();

        QWidget *box = WidgetOf(form->pboxSpoit);
        QTest::mousePress(box, Qt::LeftButton, {}, QPoint(12, 12));
        QMouseEvent move(QEvent::MouseMove, QPointF(30, 40), box->mapToGlobal(QPointF(30, 40)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        // Carries out the waiting move now, so that no late frame interferes with the key steps
        // that follow.
        form->FlushPick();
        const TPoint at = form->PickPoint();
        QTest::keyClick(WidgetOf(form->Grid1), Qt::Key_Right);
        QCOMPARE(form->PickPoint(), (TPoint{at.X + 1, at.Y}));
        // Shift makes the step ten pixels instead of one. From the start point the keys lead to
        // (+1, 0), then (+1, -10), then (+1, -9).
        QTest::keyClick(WidgetOf(form->Grid1), Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(form->PickPoint(), (TPoint{at.X + 1, at.Y - 10}));
        QTest::keyClick(WidgetOf(form->Grid1), Qt::Key_Down);
        QCOMPARE(form->PickPoint(), (TPoint{at.X + 1, at.Y - 9}));
        // Up and Down were sent to the list itself, so an unchanged row shows that the drag took
        // them first.
        QCOMPARE(form->Grid1->Row(), rowBefore);
        QVERIFY(form->Dragging());

        QTest::keyClick(WidgetOf(form->Grid1), Qt::Key_Escape);
        QVERIFY(!form->Dragging());
        QCOMPARE(Screen->Cursor(), crDefault);
        QCOMPARE(form->ColourEditor->Color(), colourBefore);
        QCOMPARE(fieldTexts(), fieldsBefore);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(zoom.pBits),
                            int(zoom.pBIHeader->biSizeImage)),
                 zoomBefore);
        QCOMPARE(look(form->pboxColor).pixel(20, 20), Rgb(COLORREF(colourBefore)));
        // The rest of the drag picks nothing, its release included; keys reach the list again.
        QMouseEvent later(QEvent::MouseMove, QPointF(31, 41), box->mapToGlobal(QPointF(31, 41)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &later);
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(31, 41));
        QCOMPARE(form->ColourEditor->Color(), colourBefore);
        QCOMPARE(fieldTexts(), fieldsBefore);
    }

    void rightButtonInTheMagnifierPicksNothing()
    {
        form->ColourEditor->SetColor(0xCC9933);
        // The magnifier still shows plain button face here, so a pick from it would replace the
        // colour set above.
        QTest::mouseClick(WidgetOf(form->pboxZoom), Qt::RightButton, {}, QPoint(50, 30));
        QCOMPARE(form->ColourEditor->Color(), 0xCC9933);
    }

    void magnifierSwitchKeepsButtonAndMenuInStep()
    {
        // The panel, the speed button and the menu item each hold their own state; all three must
        // agree. The clicks below go menu off, button on, button off, menu on, so each control is
        // tried in both directions.
        auto inStep = [this](bool shown) {
            return form->pnlZoom->Visible() == shown && form->sbtnZoom->Down() == shown &&
                   form->mitemZoom->Checked() == shown;
        };
        QVERIFY(inStep(true));
        form->mitemZoom->Click();
        QVERIFY(inStep(false));
        QVERIFY(!WidgetOf(form->pnlZoom)->isVisible());
        QTest::mouseClick(WidgetOf(form->sbtnZoom), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(inStep(true));
        QTest::mouseClick(WidgetOf(form->sbtnZoom), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(inStep(false));
        form->mitemZoom->Click();
        QVERIFY(inStep(true));
        QVERIFY(WidgetOf(form->pnlZoom)->isVisible());
    }
};

// The moc file has to be included below because a class with Q_OBJECT is declared in this source
// file and not in a header.
TINTORA_APP_TEST_MAIN(TestColourPanel)

#include "tst_colourpanel.moc"
