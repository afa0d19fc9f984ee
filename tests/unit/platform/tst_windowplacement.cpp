// A form's bounds are its outer bounds, frame included, before and after it shows, and its
// placement record keeps the normal outer rectangle while it is maximised. Run on the offscreen
// platform with its own window frames (2 pixels each side), which it tells only once a window
// shows: the case of a window manager that cannot tell the frame beforehand.
#include "Application.h"
#include "Forms.h"
#include "TestFixture.h"
#include "WidgetOf.h"
#include "WindowPlacement.h"
#include "control_p.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

using namespace tintora;

namespace {
QRect outer(TForm &f)
{
    return WidgetOf(f)->frameGeometry();
}
} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT
    std::unique_ptr<TApplication> app;

private slots:
    void initTestCase()
    {
        app = std::make_unique<TApplication>();
        int argc = 0;
        Application->Initialize(argc, nullptr);
    }

    void outerBoundsBeforeAndAfterShow()
    {
        TForm form(nullptr);
        form.SetBounds(100, 50, 300, 200);
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
        // The frame is known now; the window keeps the outer size it was given.
        QTRY_COMPARE(outer(form), QRect(100, 50, 300, 200));
        QVERIFY(WidgetOf(form)->geometry() != outer(form)); // there is a frame
        QCOMPARE(form.Width(), 300);
        QCOMPARE(form.Height(), 200);
        form.SetBounds(120, 60, 310, 210);
        QTRY_COMPARE(outer(form), QRect(120, 60, 310, 210));
    }

    void maximisedKeepsNormalRectangle()
    {
        TForm form(nullptr);
        form.SetBounds(100, 50, 300, 200);
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
        QTRY_COMPARE(outer(form), QRect(100, 50, 300, 200));
        form.SetWindowState(TWindowState::wsMaximized);
        QTRY_VERIFY(WidgetOf(form)->isMaximized());
        QTRY_VERIFY(outer(form).width() > 300);
        TWindowPlacement wp;
        QVERIFY(GetWindowPlacement(&form, wp));
        const TRect work = PrimaryWorkArea();
        QCOMPARE(wp.showCmd, int(SW_SHOWMAXIMIZED));
        QCOMPARE(wp.rcNormalPosition.Left, 100 - work.Left);
        QCOMPARE(wp.rcNormalPosition.Top, 50 - work.Top);
        QCOMPARE(wp.rcNormalPosition.Width(), 300);
        QCOMPARE(wp.rcNormalPosition.Height(), 200);
    }
};

int main(int argc, char **argv)
{
    tintora::test::TestHome home;
    // The plugin's own configuration: a frame round every window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication toolkit(argc, argv);
    TestWindowPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowplacement.moc"
