// The frozen screen: which path the eyedropper takes, where a point of the desktop lies in the
// portal's picture at each scale and layout, and which files from the portal are read and
// removed.
#include "FrozenScreen_p.h"
#include "PortalScreenshot_p.h"
#include "TestFixture.h"

#include "Gdi.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace tintora;

Q_DECLARE_METATYPE(TPickPath)

namespace {
// What a gesture told the program, in order.
struct TRecorder
{
    QStringList calls;
    QList<COLORREF> colours; // the screen's pixel at each move, read as the program reads it
    TFrozenPick::TEvents Events()
    {
        TFrozenPick::TEvents e;
        e.OnMove = [this](TPoint p) {
            calls << QStringLiteral("move %1,%2").arg(p.X).arg(p.Y);
            TScreenDC screen;
            colours << GetPixel(screen.Handle(), p.X, p.Y);
        };
        e.OnEnd = [this](bool cancelled) { calls << (cancelled ? "cancel" : "end"); };
        e.OnFail = [this](TFreezeError e, const std::string &detail) {
            calls << QStringLiteral("fail %1 %2").arg(int(e)).arg(QString::fromStdString(detail));
        };
        return e;
    }
};
} // namespace

class TestFrozenScreen : public QObject
{
    Q_OBJECT

private:
    // A picture of the given size whose pixel (x, y) is (x mod 256, y mod 256, x div 256).
    static QImage Named(int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixel(x, y, qRgb(x % 256, y % 256, x / 256));
        return img;
    }

private slots:
    void path_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("session");
        QTest::addColumn<TPickPath>("path");
        QTest::newRow("x11 session") << "xcb"
                                     << ""
                                     << "x11" << TPickPath::ppX11;
        QTest::newRow("x11, no session type") << "xcb"
                                              << ""
                                              << "" << TPickPath::ppX11;
        QTest::newRow("xwayland by display") << "xcb"
                                             << "wayland-0"
                                             << "" << TPickPath::ppXWayland;
        QTest::newRow("xwayland by session") << "xcb"
                                             << ""
                                             << "wayland" << TPickPath::ppXWayland;
        QTest::newRow("native wayland") << "wayland"
                                        << "wayland-0"
                                        << "wayland" << TPickPath::ppWayland;
        QTest::newRow("native wayland-egl") << "wayland-egl"
                                            << ""
                                            << "" << TPickPath::ppWayland;
        QTest::newRow("offscreen") << "offscreen"
                                   << "wayland-0"
                                   << "wayland" << TPickPath::ppX11;
    }
    void path()
    {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, session);
        QFETCH(TPickPath, path);
        QCOMPARE(PickPathFor(platform.toStdString(), display.toStdString(), session.toStdString()),
                 path);
    }

    void devicePixel_data()
    {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QPoint>("pixel");
        const QList<QRect> one{QRect(0, 0, 1280, 800)};
        const QList<QRect> half{QRect(0, 0, 640, 400)};
        const QList<QRect> two{QRect(0, 0, 1280, 800), QRect(1280, 0, 1280, 800)};
        QTest::newRow("scale 1 origin") << one << QSize(1280, 800) << QPointF(0, 0) << QPoint(0, 0);
        QTest::newRow("scale 1 last pixel")
            << one << QSize(1280, 800) << QPointF(1279, 799) << QPoint(1279, 799);
        QTest::newRow("scale 2 whole")
            << half << QSize(1280, 800) << QPointF(37, 21) << QPoint(74, 42);
        QTest::newRow("scale 2 half step")
            << half << QSize(1280, 800) << QPointF(37.5, 21.5) << QPoint(75, 43);
        QTest::newRow("two outputs, second")
            << two << QSize(2560, 800) << QPointF(1290, 5) << QPoint(1290, 5);
        QTest::newRow("desktop not at 0")
            << QList<QRect>{QRect(-1280, 0, 1280, 800), QRect(0, 0, 1280, 800)} << QSize(2560, 800)
            << QPointF(-1, 0) << QPoint(1279, 0);
    }
    void devicePixel()
    {
        QFETCH(QList<QRect>, screens);
        QFETCH(QSize, picture);
        QFETCH(QPointF, at);
        QFETCH(QPoint, pixel);
        TFrozenPicture f(Named(picture.width(), picture.height()), screens);
        QCOMPARE(f.DevicePixel(at), pixel);
        QVERIFY(f.OnScreen(pixel));
        // Nudged by the arrow keys: whole device pixels from there.
        f.Nudge(1, -1);
        QCOMPARE(f.DevicePixel(at), pixel + QPoint(1, -1));
        f.ResetNudge();
        QCOMPARE(f.DevicePixel(at), pixel);
    }

    // The magnifier's block round a point: the picture's pixels, centred; what lies beyond
    // the screens and in the gap between two is not handed over.
    void grab()
    {
        const QList<QRect> gap{QRect(0, 0, 100, 50), QRect(200, 0, 100, 50)};
        TFrozenPicture f(Named(300, 50), gap);
        QImage block(13, 9, QImage::Format_RGB32);
        block.fill(qRgb(1, 2, 3));
        auto put = [&](QPoint at, const QImage &px) {
            for (int y = 0; y < px.height(); ++y)
                for (int x = 0; x < px.width(); ++x)
                    block.setPixel(at.x() + x, at.y() + y, px.pixel(x, y));
        };
        f.Grab(QPointF(2, 1), 13, 9, put);
        QCOMPARE(block.pixel(6, 4), qRgb(2, 1, 0)); // the centre: the pixel itself
        QCOMPARE(block.pixel(4, 3), qRgb(0, 0, 0)); // the picture's origin
        QCOMPARE(block.pixel(3, 3), qRgb(1, 2, 3)); // left of the screen: untouched
        QCOMPARE(block.pixel(6, 2), qRgb(1, 2, 3)); // above the screen: untouched
        block.fill(qRgb(1, 2, 3));
        f.Grab(QPointF(100, 10), 13, 9, put);
        QCOMPARE(block.pixel(5, 4), qRgb(99, 10, 0)); // the first screen's last column
        QCOMPARE(block.pixel(6, 4), qRgb(1, 2, 3));   // the gap shows nothing
        QVERIFY(!f.OnScreen(QPoint(150, 10)));
    }

    // The gesture from the press to the end, the screenshot answered by the test. (The
    // offscreen platform takes the X client's path: the usual gesture on the frozen picture.)
    void gesture()
    {
        TScreenshotDone answer;
        SetScreenshotSource([&](TScreenshotDone done) { answer = std::move(done); });
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QImage picture = Named(screen.width(), screen.height());
        auto reply = [&](TFreezeError e, QImage img) {
            QVERIFY(answer);
            auto done = std::move(answer);
            answer = nullptr;
            done(e, e == TFreezeError::feNone ? "" : "the portal's words", std::move(img));
        };

        { // Moves before the picture came are remembered; the release before it too: the
            // last position is picked from the picture as soon as it is in.
            TRecorder r;
            TFrozenPick pick(r.Events(), 0);
            pick.Begin(TPoint{});
            QVERIFY(pick.Active());
            pick.Move(TPoint{5, 6});
            pick.Move(TPoint{300, 200});
            pick.Release();
            QVERIFY(r.calls.isEmpty());
            reply(TFreezeError::feNone, picture);
            QCOMPARE(r.calls, QStringList({"move 300,200", "end"}));
            QCOMPARE(r.colours, QList<COLORREF>{COLORREF(RGB(300 % 256, 200, 1))});
            QVERIFY(!pick.Active());
            QVERIFY(!ScreenFrozen());
        }
        { // A press and a release without a move: nothing picked.
            TRecorder r;
            TFrozenPick pick(r.Events(), 0);
            pick.Begin(TPoint{});
            pick.Release();
            reply(TFreezeError::feNone, picture);
            QCOMPARE(r.calls, QStringList({"end"}));
        }
        { // Moves after the picture came pick at once, from it; a second press meanwhile
            // changes nothing (no second screenshot).
            TRecorder r;
            TFrozenPick pick(r.Events(), 0);
            pick.Begin(TPoint{});
            reply(TFreezeError::feNone, picture);
            pick.Begin(TPoint{});
            QVERIFY(!answer);
            pick.Move(TPoint{17, 3});
            QVERIFY(ScreenFrozen());
            pick.Release();
            QCOMPARE(r.calls, QStringList({"move 17,3", "end"}));
            QCOMPARE(r.colours, QList<COLORREF>{COLORREF(RGB(17, 3, 0))});
        }
        { // No screenshot: told once, nothing picked, nothing frozen.
            TRecorder r;
            TFrozenPick pick(r.Events(), 0);
            pick.Begin(TPoint{});
            pick.Move(TPoint{10, 10});
            reply(TFreezeError::feNoPortal, {});
            QCOMPARE(r.calls, QStringList({"fail 1 the portal's words"}));
            QVERIFY(!pick.Active());
            QVERIFY(!ScreenFrozen());
        }
        { // A picture that is no screenshot of these screens is a damaged one.
            TRecorder r;
            TFrozenPick pick(r.Events(), 0);
            pick.Begin(TPoint{});
            reply(TFreezeError::feNone, Named(10, 10));
            QCOMPARE(r.calls.size(), 1);
            QVERIFY2(r.calls[0].startsWith(QStringLiteral("fail %1 the picture is 10 x 10")
                                               .arg(int(TFreezeError::feBadFile))),
                     qPrintable(r.calls[0]));
        }
        { // The pick given up before the answer (Escape): the late answer changes nothing,
            // and the next press starts afresh.
            TRecorder r;
            TFrozenPick pick(r.Events(), 0);
            pick.Begin(TPoint{});
            TScreenshotDone late = std::move(answer);
            answer = nullptr;
            pick.Abandon();
            QVERIFY(!pick.Active());
            late(TFreezeError::feNone, {}, picture);
            QVERIFY(r.calls.isEmpty());
            QVERIFY(!ScreenFrozen());
            pick.Begin(TPoint{});
            pick.Move(TPoint{1, 2});
            reply(TFreezeError::feNone, picture);
            pick.Release();
            QCOMPARE(r.calls, QStringList({"move 1,2", "end"}));
        }
        { // An eyedropper gone before its answer: the answer changes nothing.
            TScreenshotDone late;
            {
                TRecorder r;
                TFrozenPick pick(r.Events(), 0);
                pick.Begin(TPoint{});
                late = std::move(answer);
                answer = nullptr;
            }
            late(TFreezeError::feNone, {}, picture);
            QVERIFY(!ScreenFrozen());
        }
        SetScreenshotSource({});
    }

    void fits_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("fits");
        QTest::newRow("scale 1") << QSize(1280, 800) << true;
        QTest::newRow("scale 2") << QSize(2560, 1600) << true;
        QTest::newRow("rounded scale") << QSize(1920, 1201) << true;
        QTest::newRow("another aspect") << QSize(1280, 1024) << false;
        QTest::newRow("tiny") << QSize(16, 10) << false;
        QTest::newRow("empty") << QSize(0, 0) << false;
    }
    void fits()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, fits);
        const QImage img = picture.isEmpty() ? QImage() : QImage(picture, QImage::Format_RGB32);
        QCOMPARE(TFrozenPicture::Fits(img, {QRect(0, 0, 1280, 800)}), fits);
    }

    // The portal's file: read, and removed only once it decoded as a picture and when it lies
    // where portals put screenshots (the runtime folder here); a damaged one, one elsewhere, a
    // link or a remote address is left alone.
    void portalFile()
    {
        QTemporaryDir dir;
        const QByteArray runtimeWas = qgetenv("XDG_RUNTIME_DIR");
        QVERIFY(QDir().mkpath(dir.filePath("runtime/portal")));
        qputenv("XDG_RUNTIME_DIR", dir.filePath("runtime").toUtf8());
        const QString good = dir.filePath("runtime/portal/good.png");
        QVERIFY(Named(40, 30).save(good));
        std::string why;
        QImage img = TakePortalPicture(QUrl::fromLocalFile(good).toString(), &why);
        QCOMPARE(img.size(), QSize(40, 30));
        QCOMPARE(img.pixel(39, 29), qRgb(39, 29, 0));
        QVERIFY(!QFile::exists(good));

        const QString bad = dir.filePath("runtime/bad.png");
        {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\x89PNG\r\n\x1a\n this is no picture");
        }
        QVERIFY(TakePortalPicture(QUrl::fromLocalFile(bad).toString(), &why).isNull());
        QVERIFY(!why.empty());
        QVERIFY(QFile::exists(bad));

        // A picture (and a document) of the user elsewhere: read, but kept.
        QVERIFY(QDir().mkpath(dir.filePath("home/Documents")));
        const QString elsewhere = dir.filePath("home/Documents/holiday.png");
        QVERIFY(Named(8, 8).save(elsewhere));
        QCOMPARE(TakePortalPicture(QUrl::fromLocalFile(elsewhere).toString(), &why).size(),
                 QSize(8, 8));
        QVERIFY(QFile::exists(elsewhere));
        const QString notes = dir.filePath("home/Documents/notes.txt");
        {
            QFile f(notes);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Meeting notes\n");
        }
        QVERIFY(TakePortalPicture(QUrl::fromLocalFile(notes).toString(), &why).isNull());
        QVERIFY(QFile::exists(notes));

        const QString target = dir.filePath("runtime/target.png");
        QVERIFY(Named(4, 4).save(target));
        const QString link = dir.filePath("runtime/link.png");
        QVERIFY(QFile::link(target, link));
        QVERIFY(TakePortalPicture(QUrl::fromLocalFile(link).toString(), &why).isNull());
        QVERIFY(QFile::exists(target));
        QVERIFY(QFile::exists(link));

        QVERIFY(TakePortalPicture("https://example.invalid/out.png", &why).isNull());
        QVERIFY(TakePortalPicture(QUrl::fromLocalFile(dir.filePath("none.png")).toString(), &why)
                    .isNull());
        qputenv("XDG_RUNTIME_DIR", runtimeWas);
    }
};

TINTORA_TEST_MAIN(TestFrozenScreen)
#include "tst_frozenscreen.moc"
