// The progress box: nothing shows while the task is young, and once it shows, its cancel
// button, Escape and closing it each stop the task; the bar shows how far it has come.
#include "Progress.h"
#include "TestFixture.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace tintora;

using TUserAction = std::function<void(QProgressDialog *)>;
// Lets the user's action travel in a data column, so that userCancels() runs one body for every
// way of stopping.
Q_DECLARE_METATYPE(TUserAction)

namespace {

// Looks through the application's top-level widgets and returns the first visible box, or null.
// With two boxes up the result would be ambiguous, so boxAsShown() calls it before it makes the
// second.
QProgressDialog *shownBox()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QProgressDialog *>(w); box && box->isVisible()) return box;
    return nullptr;
}

} // namespace

// Drives TProgressBox through Step(), whose result tells the caller whether to go on, and looks at
// the real dialog through shownBox(). The constructor's last argument is the delay: an hour keeps
// the box hidden, and 0 brings it up at the first Step(), which therefore has to come before the
// dialog is looked for.
class TestProgress : public QObject
{
    Q_OBJECT

private slots:
    void youngTaskShowsNothing()
    {
        TProgressBox progress("Tintora", "list.txt を読み込んでいます…", "キャンセル", 3600 * 1000);
        // The loop runs to the full total, so even a finished task leaves the box hidden while the
        // delay has not passed.
        for (std::uint64_t done = 0; done <= 100000; ++done)
            QVERIFY(progress.Step(done, 100000));
        QVERIFY(!progress.Shown());
        QCOMPARE(shownBox(), nullptr);
        QVERIFY(!progress.Cancelled());
    }

    void boxAsShown()
    {
        TProgressBox progress("Tintora", "list.txt を読み込んでいます…", "キャンセル", 0);
        QVERIFY(progress.Step(250, 1000));
        QProgressDialog *box = shownBox();
        QVERIFY(box);
        QVERIFY(progress.Shown());
        QCOMPARE(box->windowTitle(), QString("Tintora"));
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        QCOMPARE(box->findChild<QLabel *>()->text(), QString("list.txt を読み込んでいます…"));
        QCOMPARE(box->findChild<QPushButton *>()->text(), QString("キャンセル"));
        QProgressBar *bar = box->findChild<QProgressBar *>();
        // Compares the filled part rather than the raw value, so the test does not depend on the
        // range the bar uses.
        QCOMPARE(double(bar->value()) / (bar->maximum() - bar->minimum()), 0.25);
        // A total beyond what an int holds still shows as its part of the bar.
        TProgressBox big("Tintora", "", "キャンセル", 0);
        // Both numbers are far above 2^31, and 3 / 4 must still come out as 0.75.
        QVERIFY(big.Step(3ull << 40, 4ull << 40));
        QProgressBar *bigBar = nullptr;
        // The first box is still visible, so it has to be passed over to find the second.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<QProgressDialog *>(w); b && b != box && b->isVisible())
                bigBar = b->findChild<QProgressBar *>();
        QVERIFY(bigBar);
        QCOMPARE(double(bigBar->value()) / (bigBar->maximum() - bigBar->minimum()), 0.75);
    }

    void userCancels_data()
    {
        QTest::addColumn<TUserAction>("action");
        // The lambda is wrapped because the data's type must match the column's type exactly.
        QTest::newRow("the cancel button") << TUserAction([](QProgressDialog *box) {
            QTest::mouseClick(box->findChild<QPushButton *>(), Qt::LeftButton);
        });
        QTest::newRow("Escape") << TUserAction(
            [](QProgressDialog *box) { QTest::keyClick(box, Qt::Key_Escape); });
        QTest::newRow("closing the box") << TUserAction([](QProgressDialog *box) { box->close(); });
    }
    void userCancels()
    {
        QFETCH(TUserAction, action);
        TProgressBox progress("Tintora", "list.txt を読み込んでいます…", "キャンセル", 0);
        QVERIFY(progress.Step(1, 10));
        QProgressDialog *box = shownBox();
        QVERIFY(box);
        // Showing the box must not count as cancelling, or the check after the action would prove
        // nothing.
        QVERIFY(!progress.Cancelled());
        action(box);
        QVERIFY(progress.Cancelled());
        // Every later step says so, however soon it comes and whatever it reports.
        QVERIFY(!progress.Step(2, 10));
        QVERIFY(!progress.Step(10, 10));
    }

    void otherKeysDoNotCancel()
    {
        TProgressBox progress("Tintora", "", "キャンセル", 0);
        QVERIFY(progress.Step(1, 10));
        QProgressDialog *box = shownBox();
        QVERIFY(box);
        // The counterpart of the Escape row: a letter and an arrow key reach the box and the task
        // goes on.
        QTest::keyClick(box, Qt::Key_A);
        QTest::keyClick(box, Qt::Key_Left);
        QVERIFY(!progress.Cancelled());
        QVERIFY(progress.Step(2, 10));
    }
};

TINTORA_TEST_MAIN(TestProgress)
#include "tst_progress.moc"
