// The eyedropper's session on a desktop whose screen can be read (the offscreen platform takes
// the X client's path): what it tells the window for each press, move, key and release. The
// paths on a frozen screenshot are tested in tst_frozenscreen and end to end.
#include "Eyedropper.h"
#include "TestFixture.h"

#include <QTest>

using namespace tintora;

namespace {
struct TRecorder
{
    QStringList calls;
    TEyedropper::TEvents Events()
    {
        TEyedropper::TEvents e;
        e.OnPick = [this](TPoint p, TPickCause cause) {
            const char *why = cause == TPickCause::pcPointer ? "pointer"
                              : cause == TPickCause::pcKey   ? "key"
                                                             : "session";
            calls << QStringLiteral("pick %1,%2 %3").arg(p.X).arg(p.Y).arg(why);
        };
        e.OnEnd = [this](bool cancelled) { calls << (cancelled ? "cancel" : "end"); };
        e.OnFail = [this](TFreezeError e, const std::string &) {
            calls << QStringLiteral("fail %1").arg(int(e));
        };
        return e;
    }
};
} // namespace

class TestEyedropper : public QObject
{
    Q_OBJECT

private slots:
    void liveScreen()
    {
        QVERIFY(TEyedropper::ScreenReadable());
        TRecorder r;
        TEyedropper e(r.Events(), 0);
        QVERIFY(!e.Running());
        e.Move(TPoint{1, 1}); // no pick before the press
        e.End();
        QVERIFY(r.calls.isEmpty());

        e.Begin(TPoint{10, 20});
        QVERIFY(e.Running());
        QVERIFY(e.TakesPress()); // a second button joins the pick
        QCOMPARE(e.Point(), (TPoint{10, 20}));
        e.Nudge(1, 0); // from the press, before any move
        e.Move(TPoint{30, 40});
        e.Nudge(-10, 0);
        e.Nudge(0, 1);
        e.Begin(TPoint{99, 99}); // the second button: the pick goes on where it is
        QCOMPARE(e.Point(), (TPoint{20, 41}));
        e.End();
        QVERIFY(!e.Running());
        e.Move(TPoint{5, 5}); // after the end: nothing
        e.Nudge(1, 1);
        QCOMPARE(r.calls, QStringList({"pick 11,20 key", "pick 30,40 pointer", "pick 20,40 key",
                                       "pick 20,41 key", "end"}));

        // Escape: the program ends the pick itself, and hears nothing more of it.
        r.calls.clear();
        e.Begin(TPoint{3, 4});
        e.Move(TPoint{5, 6});
        e.Cancel();
        QVERIFY(!e.Running());
        e.End();
        QCOMPARE(r.calls, QStringList({"pick 5,6 pointer"}));
    }
};

TINTORA_TEST_MAIN(TestEyedropper)
#include "tst_eyedropper.moc"
