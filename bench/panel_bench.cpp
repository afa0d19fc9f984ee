// The eyedropper's move path in the real main window: one pointer move is one screen capture,
// SetColor with the twelve fields and the swatch, and the magnifier's stretch and paint.
//
// Needs an X server (run it through bench/panel_bench.py, which starts a private Xvfb). A
// gradient window of its own gives every pointer position a different colour, so that each
// move does the whole work. Two measurements:
//  1. direct: the move handler called in a loop (no input events): time and CPU per move;
//  2. driven: xdotool presses the eyedropper and moves the pointer over the gradient at about
//     1000 moves per second while the program runs its event loop as it does for a user: the
//     process's CPU per move, the handler's time per move, the moves handled against those
//     sent, and how long after the last move the program had shown its colour.
#include "app/ufrmTintora.h"
#include "platform/Application.h"
#include "platform/control_p.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QProcess>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace tintora;

namespace {

constexpr int kGradientWidth = 1024;
constexpr int kGradientHeight = 256;

// Every pixel its own colour: red along x, green along y, blue from both.
class Gradient : public QWidget
{
public:
    Gradient()
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        setGeometry(0, 0, kGradientWidth, kGradientHeight);
        image = QImage(kGradientWidth, kGradientHeight, QImage::Format_RGB32);
        for (int y = 0; y < kGradientHeight; ++y)
            for (int x = 0; x < kGradientWidth; ++x)
                image.setPixel(x, y, qRgb(x & 0xFF, y, (x >> 2) ^ y));
    }
    QImage image;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, image); }
};

double nowNs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1e9 + ts.tv_nsec;
}

double processCpuNs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e9 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e3;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5));
    return v[i];
}

// The pointer's path: along the gradient's rows, one pixel a move, so that every move lands on
// a new colour.
TPoint pathPoint(int i)
{
    const int span = kGradientWidth - 40;
    const int lap = i / span, k = i % span;
    return TPoint{20 + ((lap & 1) ? span - 1 - k : k), 20 + (lap * 7) % (kGradientHeight - 40)};
}

bool runXdotool(const QStringList &args)
{
    QProcess p;
    p.start("xdotool", args);
    return p.waitForFinished(30000) && p.exitCode() == 0;
}

// xdotool's pause between moves that gives about 1000 moves per second here: each command of
// its chain costs time of its own, which depends on the machine.
QString pacingFor1000PerSecond()
{
    QString best;
    double bestError = 1e9;
    for (const char *pause : {"0.0006", "0.0005", "0.0004", "0.0003", "0.0002", "0.0001"}) {
        QStringList chain;
        for (int i = 0; i < 300; ++i)
            chain << "mousemove" << QString::number(10 + i) << "300"
                  << "sleep" << pause;
        QElapsedTimer t;
        t.start();
        runXdotool(chain);
        const double rate = 300 / (t.nsecsElapsed() / 1e9);
        if (std::abs(rate - 1000) < bestError) {
            bestError = std::abs(rate - 1000);
            best = pause;
        }
    }
    return best;
}

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    TApplication app;
    Application->Initialize(argc, argv);
    InitializeMainWindowUnit();
    const int moves = argc > 1 ? std::max(100, std::atoi(argv[1])) : 3000;

    Gradient gradient;
    gradient.show();
    TfrmTintora *form = nullptr;
    Application->CreateForm(form);
    form->SetBounds(300, 400, 509, 288);
    form->Show();
    waitMs(500);

    // Whatever the handler does on a move, timed from outside it.
    std::vector<double> wall, cpu;
    wall.reserve(moves * 2);
    cpu.reserve(moves * 2);
    TMouseMoveEvent handler = form->pboxSpoit->OnMouseMove;
    TPoint lastSeen{-1, -1};
    double lastHandled = 0;
    form->pboxSpoit->OnMouseMove = [&](TObject *s, TShiftState sh, int x, int y) {
        const double w0 = nowNs(CLOCK_MONOTONIC), c0 = nowNs(CLOCK_THREAD_CPUTIME_ID);
        handler(s, sh, x, y);
        lastHandled = nowNs(CLOCK_MONOTONIC);
        wall.push_back(lastHandled - w0);
        cpu.push_back(nowNs(CLOCK_THREAD_CPUTIME_ID) - c0);
        lastSeen = form->pboxSpoit->ClientToScreen(TPoint{x, y});
    };
    auto report = [&](const char *what, double processCpu, int sent) {
        std::printf("%s: %zu moves handled of %d sent\n", what, wall.size(), sent);
        std::printf("  time per move:  median %.3f ms, 99th percentile %.3f ms\n",
                    percentile(wall, 0.5) / 1e6, percentile(wall, 0.99) / 1e6);
        std::printf("  handler CPU:    median %.3f ms, 99th percentile %.3f ms\n",
                    percentile(cpu, 0.5) / 1e6, percentile(cpu, 0.99) / 1e6);
        if (processCpu >= 0)
            std::printf("  process CPU:    %.3f ms per move sent, %.3f ms per move handled\n",
                        processCpu / 1e6 / sent,
                        processCpu / 1e6 / std::max<size_t>(1, wall.size()));
    };

    // 1. Direct calls of the move path, while dragging.
    form->pboxSpoitMouseDown(form->pboxSpoit, TMouseButton::mbLeft, ssLeft, 12, 12);
    long captures = ScreenCaptureCount();
    double cpu0 = processCpuNs();
    for (int i = 0; i < moves; ++i) {
        const TPoint p = form->pboxSpoit->ScreenToClient(pathPoint(i));
        form->pboxSpoit->OnMouseMove(form->pboxSpoit, ssLeft, p.X, p.Y);
    }
    const double directCpu = processCpuNs() - cpu0;
    report("direct", directCpu, moves);
    std::printf("  screen captures per move: %.3f\n",
                double(ScreenCaptureCount() - captures) / moves);
    const QRgb expect = gradient.image.pixel(pathPoint(moves - 1).X, pathPoint(moves - 1).Y);
    std::printf("  last colour shown: %s\n",
                form->TColourState::Color() ==
                        int(qRed(expect) | (qGreen(expect) << 8) | (qBlue(expect) << 16))
                    ? "the last pixel's"
                    : "WRONG");
    form->pboxSpoitMouseUp(form->pboxSpoit, TMouseButton::mbLeft, 0, 12, 12);

    // 2. Driven by xdotool at about 1000 moves per second.
    wall.clear();
    cpu.clear();
    const TPoint spoit = form->pboxSpoit->ClientToScreen(TPoint{12, 12});
    if (!runXdotool({"mousemove", "--sync", QString::number(spoit.X), QString::number(spoit.Y),
                     "mousedown", "1"})) {
        std::fprintf(stderr, "xdotool could not press the eyedropper\n");
        return 1;
    }
    waitMs(200);
    wall.clear();
    cpu.clear();
    const QString pause = pacingFor1000PerSecond();
    QStringList path;
    for (int i = 0; i < moves; ++i) {
        const TPoint p = pathPoint(i);
        path << "mousemove" << QString::number(p.X) << QString::number(p.Y) << "sleep" << pause;
    }
    QProcess driver;
    captures = ScreenCaptureCount();
    cpu0 = processCpuNs();
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QObject::connect(&driver, &QProcess::finished, &loop, &QEventLoop::quit);
    driver.start("xdotool", path);
    loop.exec();
    const double driveSeconds = clock.nsecsElapsed() / 1e9;
    const double stopped = nowNs(CLOCK_MONOTONIC);
    // The moves still queued when the pointer stopped.
    waitMs(300);
    const double drivenCpu = processCpuNs() - cpu0;
    report("driven", drivenCpu, moves);
    std::printf("  pointer rate:   %.0f moves per second\n", moves / driveSeconds);
    std::printf("  screen captures per move handled: %.3f\n",
                double(ScreenCaptureCount() - captures) / std::max<size_t>(1, wall.size()));
    const TPoint last = pathPoint(moves - 1);
    std::printf("  last move shown %.1f ms after the pointer stopped (%s)\n",
                std::max(0.0, lastHandled - stopped) / 1e6,
                lastSeen.X == last.X && lastSeen.Y == last.Y ? "its position" : "WRONG position");
    runXdotool({"mouseup", "1"});
    form->Free();
    return 0;
}
