// Speed buttons: grouped toggles, the all-up rule, and clicks only on a release over the
// pressed button.
#include "Application.h"
#include "Buttons.h"
#include "Forms.h"
#include "StdButtons.h"
#include "TestFixture.h"
#include "WidgetOf.h"

#include <QTest>
#include <QWidget>

using namespace tintora;

// Builds real forms with speed buttons and sends them Qt mouse events through WidgetOf(), then
// checks Down(), State() and the OnClick calls. Each form has to be shown and exposed before the
// mouse is used or a button's picture is taken. The last test turns to an ordinary push button and
// looks at its painted pixels.
class TestSpeedButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() {}

    void groupsAndAllUp()
    {
        TForm form(nullptr);
        // The buttons are 24 wide and placed 30 apart, so they do not overlap and a click at (5,
        // 5) meets just one of them.
        auto make = [&](int x, int group, bool allUp) {
            auto *b = new TSpeedButton(&form);
            b->SetParent(&form);
            b->SetBounds(x, 0, 24, 24);
            b->SetGroupIndex(group);
            b->SetAllowAllUp(allUp);
            return b;
        };
        // a and b share group 1, where one has to stay down. solo is alone in group 2 and may come
        // up again, and plain has group 0, which means no toggling.
        TSpeedButton *a = make(0, 1, false), *b = make(30, 1, false), *solo = make(60, 2, true);
        TSpeedButton *plain = make(90, 0, false);
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
        std::vector<bool> seenDown;
        // Notes the state at the time of the call. The expected {true, false} shows that the
        // button has already changed when OnClick runs.
        solo->OnClick = [&](TObject *) { seenDown.push_back(solo->Down()); };
        auto click = [](TSpeedButton *btn) {
            QTest::mouseClick(WidgetOf(btn), Qt::LeftButton, {}, QPoint(5, 5));
        };

        click(a);
        QVERIFY(a->Down());
        click(b);
        QVERIFY(b->Down());
        QVERIFY(!a->Down());
        // Without AllowAllUp the down button stays down.
        click(b);
        QVERIFY(b->Down());

        click(solo);
        click(solo);
        QCOMPARE(seenDown, (std::vector<bool>{true, false}));

        // Outside a group SetDown(true) has no effect, while solo obeys it in both directions.
        plain->SetDown(true);
        QVERIFY(!plain->Down());
        solo->SetDown(true);
        QVERIFY(solo->Down());
        solo->SetDown(false);
        QVERIFY(!solo->Down());
    }

    void clickNeedsReleaseOverTheButton()
    {
        TForm form(nullptr);
        auto *b = new TSpeedButton(&form);
        b->SetParent(&form);
        b->SetBounds(0, 0, 24, 24);
        int clicks = 0;
        b->OnClick = [&](TObject *) { ++clicks; };
        form.SetBounds(0, 0, 200, 100);
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
        QWidget *w = WidgetOf(b);
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(b->State(), TButtonState::bsDown);
        // The point is relative to the 24 x 24 button, so the release falls well outside it. The
        // button must come up again without a click.
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(100, 50));
        QCOMPARE(clicks, 0);
        QCOMPARE(b->State(), TButtonState::bsUp);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicks, 1);
        // A right click is no click.
        QTest::mouseClick(w, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(clicks, 1);
    }

    // A windowed control built on a toolkit class keeps that class's face: the control's
    // background goes under it, not over it.
    void pushButtonShowsItsFace()
    {
        TForm form(nullptr);
        form.SetBounds(0, 0, 200, 100);
        auto *b = new TButton(&form);
        b->SetParent(&form);
        b->SetBounds(10, 10, 72, 21);
        b->SetCaption("閉じる");
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
        // Takes the picture from the painted widget. A background laid over the face would leave a
        // single colour, while an edge, a face and the caption's text give more than three.
        QImage face = WidgetOf(b)->grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                colours.insert(face.pixel(x, y));
        QVERIFY2(colours.size() > 3, "the button is one flat colour");
    }
};

TINTORA_APP_TEST_MAIN(TestSpeedButton)

#include "tst_speedbutton.moc"
