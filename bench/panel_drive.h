// What the eyedropper's move benchmark and its empty-window counterpart share: the gradient
// the pointer moves over, the pointer's path, xdotool paced at about 1000 moves a second, and
// the process's CPU time. Both programs send the same moves, so their figures compare.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace bench {

constexpr int kGradientWidth = 1024;
constexpr int kGradientHeight = 256;

// Every device pixel its own colour: red along x, green along y, blue from both, drawn one
// picture pixel a device pixel whatever the scale.
class Gradient : public QWidget
{
public:
    Gradient()
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        const qreal r = devicePixelRatioF();
        image = QImage(kGradientWidth, kGradientHeight, QImage::Format_RGB32);
        for (int y = 0; y < kGradientHeight; ++y)
            for (int x = 0; x < kGradientWidth; ++x)
                image.setPixel(x, y, qRgb(x & 0xFF, y, (x >> 2) ^ y));
        image.setDevicePixelRatio(r);
        setGeometry(0, 0, int(std::ceil(kGradientWidth / r)), int(std::ceil(kGradientHeight / r)));
    }
    QImage image;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, image); }
};

inline double nowNs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1e9 + ts.tv_nsec;
}

inline double processCpuNs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e9 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e3;
}

inline double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5));
    return v[i];
}

// The pointer's path in device pixels: along the gradient's rows, one pixel a move, so that
// every move lands on a new colour.
inline QPoint pathPoint(int i)
{
    const int span = kGradientWidth - 40;
    const int lap = i / span, k = i % span;
    return QPoint(20 + ((lap & 1) ? span - 1 - k : k), 20 + (lap * 7) % (kGradientHeight - 40));
}

inline bool runXdotool(const QStringList &args)
{
    QProcess p;
    p.start("xdotool", args);
    return p.waitForFinished(30000) && p.exitCode() == 0;
}

// xdotool's pause between moves that gives about 1000 moves per second here: each command of
// its chain costs time of its own, which depends on the machine.
inline QString pacingFor1000PerSecond()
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

inline void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Presses the left button at press (device pixels), sends the moves of the path and waits
// until xdotool is done; the event loop runs meanwhile. Gives the seconds the moves took and
// the process CPU they cost (the queued moves included: it waits 300 ms more).
struct Drive
{
    double seconds = 0;
    double cpuNs = 0;
    double stoppedNs = 0; // CLOCK_MONOTONIC when the last move had been sent
    bool ok = false;
};

inline Drive drive(QPoint press, int moves)
{
    Drive d;
    if (!runXdotool({"mousemove", "--sync", QString::number(press.x()), QString::number(press.y()),
                     "mousedown", "1"}))
        return d;
    waitMs(200);
    const QString pause = pacingFor1000PerSecond();
    QStringList path;
    for (int i = 0; i < moves; ++i) {
        const QPoint p = pathPoint(i);
        path << "mousemove" << QString::number(p.x()) << QString::number(p.y()) << "sleep" << pause;
    }
    QProcess driver;
    const double cpu0 = processCpuNs();
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QObject::connect(&driver, &QProcess::finished, &loop, &QEventLoop::quit);
    driver.start("xdotool", path);
    loop.exec();
    d.seconds = clock.nsecsElapsed() / 1e9;
    d.stoppedNs = nowNs(CLOCK_MONOTONIC);
    waitMs(300);
    d.cpuNs = processCpuNs() - cpu0;
    runXdotool({"mouseup", "1"});
    d.ok = true;
    return d;
}

} // namespace bench
