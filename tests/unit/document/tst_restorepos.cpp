// The window-placement component on a real form: restoring, clamping, maximising, saving.
#include "Application.h"
#include "Forms.h"
#include "Registry.h"
#include "TestFixture.h"
#include "WindowPlacement.h"
#include "document/RestorePos.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tintora;

namespace {
// Checks how a form's position is restored from a text record in the registry and written back.
// The record holds left, top, width, height and a state, with left and top counted from the work
// area's corner. Restoring runs once the component has both its value name and its key, so the
// tests write the record first and set the key last. Saving is tested by freeing the form, both
// with an OnDestroy handler that saves and without one.
const std::string kKey = "SOFTWARE\\VORNIX\\Tintora";
}

class TestRestorePos : public QObject
{
    Q_OBJECT
private slots:
    void restore_data();
    void restore();
    void saveRoundTrip();
};

void TestRestorePos::restore_data()
{
    // Expected bounds are built from the real work area, so the rows hold on screens with a
    // taskbar or an offset origin.
    const TRect w = PrimaryWorkArea();
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("bounds"); // left, top, width, height on the screen
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("pending");
    QTest::newRow("inside") << "120,80,509,288,1" << QList<int>{w.Left + 120, w.Top + 80, 509, 288}
                            << false << false;
    // At -500 a width of 509 leaves 9 pixels showing, fewer than 16, so the form moves right until
    // 16 remain.
    QTest::newRow("partly off the left keeps 16 pixels")
        << "-500,100,509,288,1" << QList<int>{w.Left + 16 - 509, w.Top + 100, 509, 288} << false
        << false;
    // Five pixels would show at the right edge, so the form moves left until 16 do.
    QTest::newRow("partly off the right keeps 16 pixels")
        << QString("%1,10,509,288,1").arg(w.Width() - 5)
        << QList<int>{w.Right - 16, w.Top + 10, 509, 288} << false << false;
    // Wholly outside: closed on a monitor that is gone; back whole at the nearest edge.
    QTest::newRow("monitor gone on the left")
        << "-600,100,509,288,1" << QList<int>{w.Left, w.Top + 100, 509, 288} << false << false;
    QTest::newRow("monitor gone on the right")
        << "5000,10,509,288,1" << QList<int>{w.Right - 509, w.Top + 10, 509, 288} << false << false;
    // The height is cut to the work area's, which leaves the top edge as the one place where it
    // fits.
    QTest::newRow("monitor gone below, larger than the screen")
        << "100,5000,509,9000,1" << QList<int>{w.Left + 100, w.Top, 509, w.Height()} << false
        << false;
    // A state of 3 maximises the form; the other full records carry 1. The normal bounds are
    // applied as well.
    QTest::newRow("maximised") << "100,50,509,288,3"
                               << QList<int>{w.Left + 100, w.Top + 50, 509, 288} << true << false;
    QTest::newRow("two fields keep the size")
        << "100,50" << QList<int>{w.Left + 100, w.Top + 50, 300, 200} << false << false;
    // The form's own 10 and 20 stand in for the missing numbers and are then offset by the work
    // area's corner like stored ones.
    QTest::newRow("no number: current values shifted")
        << "garbage" << QList<int>{w.Left + 10, w.Top + 20, 300, 200} << false << false;
    // Neither 2000000000 nor -5 is taken as a size; the form keeps its 300 by 200.
    QTest::newRow("huge size is no size")
        << "0,0,2000000000,-5,1" << QList<int>{w.Left, w.Top, 300, 200} << false << false;
    // With no record the bounds are not even offset, and the restore stays pending.
    QTest::newRow("empty changes nothing") << "" << QList<int>{10, 20, 300, 200} << false << true;
}

void TestRestorePos::restore()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, bounds);
    SetRegistryVal(HKEY_CURRENT_USER, kKey, "PosMain", text.toStdString());
    auto *form = new TForm(Application);
    // The starting bounds that the rows fall back on when a field is missing or unusable.
    form->SetBounds(10, 20, 300, 200);
    auto *pos = new TRestorePos(form);
    pos->SetRegistryName("PosMain"); // no key yet: nothing happens
    QVERIFY(pos->RestorePending());
    // Setting the key completes the pair and triggers the restore at once.
    pos->SetRegistryKey(kKey);
    QCOMPARE((QList<int>{form->Left(), form->Top(), form->Width(), form->Height()}), bounds);
    QTEST(form->WindowState() == TWindowState::wsMaximized, "maximised");
    QTEST(pos->RestorePending(), "pending");
    form->Free();
}

void TestRestorePos::saveRoundTrip()
{
    auto *form = new TForm(Application);
    auto *pos = new TRestorePos(form);
    pos->SetRegistryName("PosMain");
    pos->SetRegistryKey("SOFTWARE\\VORNIX\\Empty"); // nothing stored there
    const TRect w = PrimaryWorkArea();
    form->SetBounds(w.Left + 40, w.Top + 30, 400, 250);
    // The handler uses pos, so it must run while the form's components still exist.
    form->OnDestroy = [pos](TObject *) { pos->SavePlacement(false); };
    form->Free(); // OnDestroy stores the record; the removal notification adds nothing
    // The position is stored relative to the work area, followed by 1 for a window that is not
    // maximised.
    QCOMPARE(GetRegistryVal(HKEY_CURRENT_USER, "SOFTWARE\\VORNIX\\Empty", "PosMain"),
             std::string("40,30,400,250,1"));

    // Without OnDestroy the fallback stores the last bounds in screen coordinates.
    form = new TForm(Application);
    pos = new TRestorePos(form);
    pos->SetRegistryName("PosMain");
    pos->SetRegistryKey("SOFTWARE\\VORNIX\\Fallback");
    form->SetVisible(true);
    form->SetBounds(w.Left + 7, w.Top + 9, 350, 260);
    form->Free();
    // This record has four fields and no state, and its position includes the work area's corner,
    // unlike the one written by SavePlacement above.
    QCOMPARE(GetRegistryVal(HKEY_CURRENT_USER, "SOFTWARE\\VORNIX\\Fallback", "PosMain"),
             std::to_string(w.Left + 7) + "," + std::to_string(w.Top + 9) + ",350,260");
}

TINTORA_APP_TEST_MAIN(TestRestorePos)

#include "tst_restorepos.moc"
