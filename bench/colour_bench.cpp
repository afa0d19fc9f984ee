// The three conversions the eyedropper runs on every pointer move, from one RGB colour.
#include "colour/ColourSpaces.h"
#include "colour/ColourTemplate.h"
#include "colour/ColourText.h"
#include "colour/Contrast.h"
#include "colour/Conversions.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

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

// Each copy form's cost per colour: the conversion and the text, as Copy and --convert make it.
void BM_FormatColourText(benchmark::State &state)
{
    const auto format = static_cast<TColourTextFormat>(state.range(0));
    state.SetLabel(ColourTextFormatKey(format));
    ColourWalk walk;
    for (auto _ : state) {
        const TRgb c{static_cast<std::uint8_t>(walk.r()), static_cast<std::uint8_t>(walk.g()),
                     static_cast<std::uint8_t>(walk.b())};
        benchmark::DoNotOptimize(FormatColourText(format, c));
        walk.next();
    }
}
BENCHMARK(BM_FormatColourText)->DenseRange(0, ColourTextFormatCount - 1);

// And reading each form back, as paste does.
void BM_ParseColourText(benchmark::State &state)
{
    const auto format = static_cast<TColourTextFormat>(state.range(0));
    state.SetLabel(ColourTextFormatKey(format));
    std::vector<std::string> texts;
    ColourWalk walk;
    for (int i = 0; i < 4096; ++i, walk.next())
        texts.push_back(FormatColourText(format, {static_cast<std::uint8_t>(walk.r()),
                                                  static_cast<std::uint8_t>(walk.g()),
                                                  static_cast<std::uint8_t>(walk.b())}));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseColourText(texts[i++ & 4095]));
    }
}
BENCHMARK(BM_ParseColourText)->DenseRange(0, ColourTextFormatCount - 1);

// The conversions alone, there and back.
template <auto To, auto From> void BM_RoundTrip(benchmark::State &state)
{
    ColourWalk walk;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            From(To(RgbF(static_cast<std::uint8_t>(walk.r()), static_cast<std::uint8_t>(walk.g()),
                         static_cast<std::uint8_t>(walk.b())))));
        walk.next();
    }
}
BENCHMARK(BM_RoundTrip<RgbToHwb, HwbToRgb>)->Name("BM_HwbThereAndBack");
BENCHMARK(BM_RoundTrip<RgbToLab, LabToRgb>)->Name("BM_LabThereAndBack");
BENCHMARK(BM_RoundTrip<RgbToOklab, OklabToRgb>)->Name("BM_OklabThereAndBack");
BENCHMARK(BM_RoundTrip<RgbToCmyk, CmykToRgb>)->Name("BM_CmykThereAndBack");

// One contrast check: both ratios, as the Contrast figures and --contrast make them.
void BM_Contrast(benchmark::State &state)
{
    ColourWalk walk;
    for (auto _ : state) {
        const TRgb c{static_cast<std::uint8_t>(walk.r()), static_cast<std::uint8_t>(walk.g()),
                     static_cast<std::uint8_t>(walk.b())};
        benchmark::DoNotOptimize(ContrastOf(c, {255, 255, 255}));
        walk.next();
    }
}
BENCHMARK(BM_Contrast);

// A user's copy form per colour: one template that takes every model (the components are
// computed once per expansion, whatever the template uses), and one of three integers.
void BM_ExpandColourTemplate(benchmark::State &state)
{
    const char *const templates[] = {
        "Color({r}, {g}, {b})",
        "{hex} {float.r} {h} {hsl.l} {hwb.w} {lab.a} {lch.c} {oklab.b} {oklch.l:3} {cmyk.k}"};
    const char *tmpl = templates[state.range(0)];
    ColourWalk walk;
    for (auto _ : state) {
        TRgb c{static_cast<std::uint8_t>(walk.r()), static_cast<std::uint8_t>(walk.g()),
               static_cast<std::uint8_t>(walk.b())};
        benchmark::DoNotOptimize(ExpandColourTemplate(tmpl, c));
        walk.next();
    }
}
BENCHMARK(BM_ExpandColourTemplate)->Arg(0)->Arg(1);
} // namespace

BENCHMARK_MAIN();
