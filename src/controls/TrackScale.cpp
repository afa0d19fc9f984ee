#include "controls/TrackScale.h"

#include "controls/EditMath.h"

#include <cmath>

namespace tintora {

double NiceNumber(double x)
{
    const double e = std::floor(std::log10(x));
    const double f = x / std::pow(10.0, e);
    const double m = f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10;
    return m * std::pow(10.0, e);
}

TNiceScale NiceScale(double a, double b)
{
    const double step = NiceNumber(std::fabs(a - b) / 5);
    return {step, std::floor(a / step) * step};
}

double RoundToSignificant(int digits, double x)
{
    if (x == 0) return 0;
    const int k = static_cast<int>(std::floor(std::log10(std::fabs(x)))) - digits + 1;
    // An exact power of ten to divide by for the small units keeps 0.12 from becoming
    // 0.12000000000000001.
    if (k < 0) {
        const double s = std::pow(10.0, -k);
        return RoundedHalfAway(x * s) / s;
    }
    const double p = std::pow(10.0, k);
    return p * RoundedHalfAway(x / p);
}

namespace {
double Frac(double t)
{
    return t - std::trunc(t);
}

// A whole power of ten of an integer exponent, exact for every exponent the styles use.
double Pow10(int e)
{
    return e >= 0 ? std::pow(10.0, e) : 1 / std::pow(10.0, -e);
}
} // namespace

int DecadeIndex(double v)
{
    const double l = std::log10(v);
    return static_cast<int>(RoundedHalfAway(std::pow(10.0, Frac(l)) - 1)) +
           9 * static_cast<int>(std::trunc(l));
}

double IndexToValue(const TTrackRange &r, int i)
{
    switch (r.Style) {
    case TEditTrackBarPlxStyle::etbpsNormal: {
        const double v = r.Low + i * r.LineSize;
        if (std::fabs(v) < r.LineSize / 2) return 0;
        return RoundToSignificant(3, RoundedHalfAway(v / r.LineSize)) * r.LineSize;
    }
    case TEditTrackBarPlxStyle::etbpsExp1:
        return std::pow(10.0, std::log10(r.Low) + i * r.LineSize);
    case TEditTrackBarPlxStyle::etbpsExp2: {
        const int a = i + DecadeIndex(r.Low);
        return Pow10(a / 9) * (a % 9 + 1);
    }
    }
    return 0;
}

int ValueToIndex(const TTrackRange &r, double x)
{
    double i = 0;
    switch (r.Style) {
    case TEditTrackBarPlxStyle::etbpsNormal:
        i = RoundedHalfAway((x - r.Low) / r.LineSize);
        break;
    case TEditTrackBarPlxStyle::etbpsExp1:
        i = RoundedHalfAway(std::log10(x / r.Low) / r.LineSize);
        break;
    case TEditTrackBarPlxStyle::etbpsExp2:
        // A value at or below 0 has no decade; it sits at the track's start.
        i = x > 0 ? DecadeIndex(x) - DecadeIndex(r.Low) : 0;
        break;
    }
    // The track bar keeps its position within its range anyway; what must not happen is an
    // undefined conversion of NaN or of a value beyond int.
    if (!(i > -1e9)) return std::isnan(i) ? 0 : -1000000000;
    if (i > 1e9) return 1000000000;
    return static_cast<int>(i);
}

std::optional<TPopupScale> BuildPopupScale(const TTrackRange &r)
{
    const double lo = r.Low, hi = r.High;
    if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi)) return std::nullopt;
    if (r.Style != TEditTrackBarPlxStyle::etbpsExp2 &&
        !(r.LineSize > 0 && std::isfinite(r.LineSize)))
        return std::nullopt;
    if (r.Style != TEditTrackBarPlxStyle::etbpsNormal && !(lo > 0)) return std::nullopt;

    double positions = 0;
    TNiceScale scale{};
    switch (r.Style) {
    case TEditTrackBarPlxStyle::etbpsNormal:
        positions = RoundedHalfAway((hi - lo) / r.LineSize) + 1;
        scale = NiceScale(lo, hi);
        break;
    case TEditTrackBarPlxStyle::etbpsExp1:
        positions = RoundedHalfAway((std::log10(hi) - std::log10(lo)) / r.LineSize) + 1;
        scale = NiceScale(std::log10(lo), std::log10(hi));
        break;
    case TEditTrackBarPlxStyle::etbpsExp2:
        positions = DecadeIndex(hi) - DecadeIndex(lo) + 1;
        break;
    }
    // One position only would leave the track nothing to move over (and divide by zero below).
    if (!(positions >= 2) || positions > MaxTrackPositions) return std::nullopt;

    TPopupScale out;
    const int n = static_cast<int>(positions);
    out.N = n;
    out.H = n <= 256 ? (256 / n) * n : 256;
    const auto xOf = [&](int i) {
        return static_cast<int>(static_cast<long long>(out.H) * i / (n - 1));
    };

    out.Labels.push_back({FloatToText(lo), 0});
    // The loops below add one step at a time; a step lost in the low bits of a huge first value
    // would never end them, so they also stop when v stops growing. Ten steps is what NiceScale
    // can give at most over a range, with room to spare.
    constexpr int MaxLabels = 64;
    switch (r.Style) {
    case TEditTrackBarPlxStyle::etbpsNormal:
    case TEditTrackBarPlxStyle::etbpsExp1: {
        const bool linear = r.Style == TEditTrackBarPlxStyle::etbpsNormal;
        const double base = linear ? lo : std::log10(lo);
        const double top = linear ? hi : std::log10(hi);
        double v = scale.First + scale.Step;
        for (int count = 0; v < top - scale.Step / 2 + r.LineSize && count < MaxLabels; ++count) {
            const int i = static_cast<int>(RoundedHalfAway((v - base) / r.LineSize));
            out.Ticks.push_back(i);
            const double shown = linear ? v : std::pow(10.0, v);
            out.Labels.push_back({FloatToText(RoundToSignificant(2, shown)), xOf(i)});
            const double next = v + scale.Step;
            if (!(next > v)) break;
            v = next;
        }
        break;
    }
    case TEditTrackBarPlxStyle::etbpsExp2: {
        const int a = static_cast<int>(RoundedHalfAway(std::pow(10.0, Frac(std::log10(lo))) - 1));
        int v, k;
        if (a <= 2) {
            v = 4 - a;
            k = 4;
        } else if (a <= 7) {
            v = 9 - a;
            k = 5;
        } else {
            v = 13 - a;
            k = 4;
        }
        while (v < n - 3) {
            out.Labels.push_back({FloatToText(IndexToValue(r, v)), xOf(v)});
            k = 9 - k;
            v += k;
        }
        for (int i = 1; i <= n - 2; ++i)
            out.Ticks.push_back(i);
        break;
    }
    }
    out.Labels.push_back({FloatToText(hi), out.H});
    return out;
}

int ThumbOffset(int position, int min, int max, int trackWidth)
{
    return static_cast<int>(static_cast<long long>(position - min) * (trackWidth - 16) /
                            (max - min)) +
           8;
}

TPopupPlacement PlacePopup(const TPopupPlacementInput &in)
{
    TPopupPlacement out{in.PointerX - in.TrackOffset - in.Thumb, in.EditBottom, 0};
    if (out.Top + in.PopupHeight > in.WorkArea.Bottom)
        out.Top = out.Top - in.PopupHeight - in.EditHeight;
    if (out.Left < in.WorkArea.Left) {
        out.PointerShift = in.WorkArea.Left - out.Left;
        out.Left = in.WorkArea.Left;
    } else if (out.Left + in.PopupWidth > in.WorkArea.Right) {
        out.PointerShift = in.WorkArea.Right - (out.Left + in.PopupWidth);
        out.Left += out.PointerShift;
    }
    return out;
}

} // namespace tintora
