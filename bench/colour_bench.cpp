// The three conversions the eyedropper runs on every pointer move, from one RGB colour.
#include "colour/Conversions.h"

#include <benchmark/benchmark.h>

#include <cstdint>

using namespace tintora;

namespace {
// Walks the colour cube with a stride prime to 2^24 so that every branch of the hue
// computations is taken in turn and nothing is predicted for free.
struct ColourWalk
{
    std::uint32_t colour = 0x336699;
    void next() { colour = (colour + 0x9E3779u) & 0xFFFFFFu; }
    int r() const { return colour & 0xFF; }
    int g() const { return (colour >> 8) & 0xFF; }
    int b() const { return (colour >> 16) & 0xFF; }
};

void BM_RgbToHsv(benchmark::State &state)
{
    ColourWalk walk;
    for (auto _ : state) {
        int h, s, v;
        RgbToHsv(walk.r(), walk.g(), walk.b(), h, s, v);
        benchmark::DoNotOptimize(h + s + v);
        walk.next();
    }
}
BENCHMARK(BM_RgbToHsv);

void BM_RgbToHsl(benchmark::State &state)
{
    ColourWalk walk;
    for (auto _ : state) {
        int h, s, l;
        RgbToHsl(walk.r(), walk.g(), walk.b(), h, s, l);
        benchmark::DoNotOptimize(h + s + l);
        walk.next();
    }
}
BENCHMARK(BM_RgbToHsl);

void BM_RgbToYCbCr(benchmark::State &state)
{
    ColourWalk walk;
    for (auto _ : state) {
        int y, cb, cr;
        RgbToYCbCr(walk.r() * 256, walk.g() * 256, walk.b() * 256, y, cb, cr);
        benchmark::DoNotOptimize(y + cb + cr);
        walk.next();
    }
}
BENCHMARK(BM_RgbToYCbCr);

// All three, as one eyedropper move does them.
void BM_AllThreeFromRgb(benchmark::State &state)
{
    ColourWalk walk;
    for (auto _ : state) {
        int h, s, v, hh, ss, l, y, cb, cr;
        RgbToHsv(walk.r(), walk.g(), walk.b(), h, s, v);
        RgbToHsl(walk.r(), walk.g(), walk.b(), hh, ss, l);
        RgbToYCbCr(walk.r() * 256, walk.g() * 256, walk.b() * 256, y, cb, cr);
        benchmark::DoNotOptimize(h + s + v + hh + ss + l + y + cb + cr);
        walk.next();
    }
}
BENCHMARK(BM_AllThreeFromRgb);
} // namespace

BENCHMARK_MAIN();
