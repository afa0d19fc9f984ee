// The eyedropper's move path in the real main window: one pointer move is one screen capture,
// SetColor with the twelve fields and the swatch, and the magnifier's stretch and paint.
//
// Needs an X server (run it through bench/panel_bench.py, which starts a private Xvfb and runs
// it at several scales beside the empty window of panel_empty). A gradient window of its own
// gives every device pixel a different colour, so that each move does the whole work. Two
// measurements:
//  1. direct: the move handler called in a loop (no input events), each move picked and
//     painted at once: time and CPU per move;
//  2. driven: xdotool presses the eyedropper and moves the pointer over the gradient at about
//     1000 moves per second while the program runs its event loop as it does for a user: the
//     process's CPU per move, the handler's time per move, the moves handled against those
//     sent, and how long after the last move the program had shown its colour.
#include "Application.h"
#include "app/ufrmTintora.h"
#include "control_p.h"
#include "panel_drive.h"

using namespace tintora;
using namespace bench;

namespace {
QWidget *WidgetOf(TControl *c)
{
    return ImplOf(c)->widget;
}
} // namespace

int main(int argc, char **argv)
{
    TApplication app;
    Application->Initialize(argc, argv);
    InitializeMainWindowUnit();
    const int moves = argc > 1 ? std::max(100, std::atoi(argv[1])) : 3000;
    // "direct" alone: the move handler only, for a profiler; "average=N" and "zoom=Z": the
    // pick's averaging area and the magnifier's zoom for the run.
    bool directOnly = false;
    int average = 1, zoom = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "direct") directOnly = true;
        if (a.rfind("average=", 0) == 0) average = std::atoi(a.c_str() + 8);
        if (a.rfind("zoom=", 0) == 0) zoom = std::atoi(a.c_str() + 5);
    }

    Gradient gradient;
    gradient.show();
    TfrmTintora *form = nullptr;
    Application->CreateForm(form);
    form->SetBounds(300, 400, 509, 288);
    form->Show();
    form->SetPickAverage(average);
    if (zoom) form->SetMagnifierZoom(zoom);
    std::printf("average %d x %d, zoom %d x\n", form->PickAverage(), form->PickAverage(),
                form->MagnifierZoom());
    waitMs(500);
    auto colourAt = [&](TPoint device) {
        const QRgb c = gradient.image.pixel(device.X, device.Y);
        return int(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
    };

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
        lastSeen = form->PickPoint();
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
    std::printf("scale %.2f\n", double(WidgetOf(form->pboxSpoit)->devicePixelRatioF()));

    // 1. Direct calls of the move path, while dragging: client points of the path's device
    // pixels (their logical units), picked through the same mapping as an event's.
    form->pboxSpoitMouseDown(form->pboxSpoit, TMouseButton::mbLeft, ssLeft, 12, 12);
    QWidget *box = WidgetOf(form->pboxSpoit);
    const qreal r = box->devicePixelRatioF();
    long captures = ScreenCaptureCount();
    double cpu0 = processCpuNs();
    for (int i = 0; i < moves; ++i) {
        const QPoint d = pathPoint(i);
        const QPoint l = box->mapFromGlobal(QPointF(d.x() / r, d.y() / r)).toPoint();
        form->pboxSpoit->OnMouseMove(form->pboxSpoit, ssLeft, l.x(), l.y());
        // Each move picked and painted now, as if each came after a quiet frame: the whole
        // work of one move (driven moves share theirs within a frame).
        form->FlushPick();
    }
    const double directCpu = processCpuNs() - cpu0;
    report("direct", directCpu, moves);
    std::printf("  screen captures per move: %.3f\n",
                double(ScreenCaptureCount() - captures) / moves);
    // At 1 x 1 the colour is the last pixel's; an averaging area gives its mean instead.
    if (form->PickAverage() == 1)
        std::printf("  last colour shown: %s\n",
                    form->ColourEditor->Color() == colourAt(form->PickPoint()) ? "the last pixel's"
                                                                               : "WRONG");
    form->pboxSpoitMouseUp(form->pboxSpoit, TMouseButton::mbLeft, 0, 12, 12);
    if (directOnly) {
        form->Free();
        return 0;
    }

    // 2. Driven by xdotool at about 1000 moves per second. The moment the magnifier is
    // painted with the path's last position picked is when that move is on the screen.
    const QPoint last = pathPoint(moves - 1);
    double lastShown = 0;
    TNotifyEvent zoomPaint = form->pboxZoom->OnPaint;
    form->pboxZoom->OnPaint = [&](TObject *s) {
        zoomPaint(s);
        if (lastShown == 0 && form->PickPoint() == TPoint{last.x(), last.y()})
            lastShown = nowNs(CLOCK_MONOTONIC);
    };
    const QPoint spoit = box->mapToGlobal(QPoint(12, 12));
    wall.clear();
    cpu.clear();
    captures = ScreenCaptureCount();
    const Drive d = drive(QPoint(int(spoit.x() * r), int(spoit.y() * r)), moves);
    if (!d.ok) {
        std::fprintf(stderr, "xdotool could not press the eyedropper\n");
        return 1;
    }
    // The press's own moves before the path are not the path's.
    report("driven", d.cpuNs, moves);
    std::printf("  pointer rate:   %.0f moves per second\n", moves / d.seconds);
    std::printf("  screen captures per move handled: %.3f\n",
                double(ScreenCaptureCount() - captures) / std::max<size_t>(1, wall.size()));
    std::printf("  last move shown %.1f ms after it was received, %.1f ms after the pointer "
                "stopped (%s, colour %s)\n",
                lastShown > 0 ? (lastShown - lastHandled) / 1e6 : -1.0,
                lastShown > 0 ? std::max(0.0, lastShown - d.stoppedNs) / 1e6 : -1.0,
                lastSeen.X == last.x() && lastSeen.Y == last.y() ? "its position"
                                                                 : "WRONG position",
                form->PickAverage() > 1 ? "an area's mean"
                : form->ColourEditor->Color() == colourAt(TPoint{last.x(), last.y()}) ? "right"
                                                                                      : "WRONG");
    form->Free();
    return 0;
}
