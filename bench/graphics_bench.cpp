// The magnifier's work on every eyedropper move: the 13 x 9 capture and its stretch onto the
// 104 x 72 paint box; and a large stretch to show how the row-by-row drawing scales.
//
// The stretches draw into a 32-bit picture through a painter, as a control's backing store
// is painted. The capture needs a real screen: run under an X server (e.g. Xvfb) for figures;
// on the offscreen platform it is reported as skipped.
#include "Gdi_p.h"
#include "graphics/uRecPicture.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

using namespace tintora;

namespace {

void fillPattern(TRecPicture &r)
{
    const int w = r.pBIHeader->biWidth, h = r.pBIHeader->biHeight;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t *p = RecPicturePixel(r, x, y);
            p[0] = std::uint8_t(x * 7), p[1] = std::uint8_t(y * 5), p[2] = std::uint8_t(x ^ y);
        }
}

void stretch(benchmark::State &state, int sw, int sh, int dw, int dh)
{
    TRecPicture r;
    RecPictureCreate(r, TPoint{0, 0}, sw, sh, 24, true);
    fillPattern(r);
    QImage target(dw, dh, QImage::Format_RGB32);
    QPainter painter(&target);
    TPainterDC dc(&painter);
    for (auto _ : state) {
        RecPictureStretchBlt(r, dc.Handle(), 0, 0, dw, dh, 0, 0, sw, sh, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(dw) * dh);
}

void BM_StretchMagnifier(benchmark::State &state)
{
    stretch(state, 13, 9, 104, 72);
}
BENCHMARK(BM_StretchMagnifier);

void BM_StretchLarge(benchmark::State &state)
{
    stretch(state, 256, 256, 2048, 2048);
}
BENCHMARK(BM_StretchLarge)->Unit(benchmark::kMillisecond);

// One eyedropper move's screen work: fill with the button face, one capture of 13 x 9, the
// picked colour read from the capture's centre.
void BM_CaptureScreen(benchmark::State &state)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        state.SkipWithError("needs a real screen (run under an X server)");
        return;
    }
    TRecPicture r;
    RecPictureCreate(r, TPoint{0, 0}, 13, 9, 24, true);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int x = 100;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RecPictureCaptureScreen(r, TPoint{x, 200}, face));
        x = x == 300 ? 100 : x + 1;
    }
}
BENCHMARK(BM_CaptureScreen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
