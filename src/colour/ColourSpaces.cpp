#include "colour/ColourSpaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tintora {

namespace {

using TMatrix = double[3][3];

struct TVec
{
    double x, y, z;
};

TVec multiply(const TMatrix &m, TVec v)
{
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Linear sRGB to CIE XYZ (D65) and back: the rational forms of CSS Color 4, so that the two
// are inverses to the last bits and white comes out as the D65 white point exactly.
constexpr TMatrix kLinearSrgbToXyz = {
    {506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
    {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
    {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270},
};
constexpr TMatrix kXyzToLinearSrgb = {
    {12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {705.0 / 12673, -2585.0 / 12673, 705.0 / 667},
};

// Bradford chromatic adaptation between D65 and D50.
constexpr TMatrix kD65ToD50 = {
    {1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
    {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
    {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371},
};
constexpr TMatrix kD50ToD65 = {
    {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
    {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
    {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
};

// The D50 white of CIE Lab, from its chromaticity (0.3457, 0.3585).
constexpr double kD50X = 0.3457 / 0.3585;
constexpr double kD50Z = (1.0 - 0.3457 - 0.3585) / 0.3585;

constexpr double kEpsilon = 216.0 / 24389; // (6/29)^3
constexpr double kKappa = 24389.0 / 27;    // (29/3)^3

// OKLab: XYZ (D65) to the cone responses, and their cube roots to L, a, b; recomputed for
// CSS Color 4 from the original definition so that D65 white is exactly (1, 0, 0).
constexpr TMatrix kXyzToLms = {
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
};
constexpr TMatrix kLmsToOklab = {
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
};
constexpr TMatrix kLmsToXyz = {
    {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
};
constexpr TMatrix kOklabToLms = {
    {1.0000000000000000, 0.3963377773761749, 0.2158037573099136},
    {1.0000000000000000, -0.1055613458156586, -0.0638541728258133},
    {1.0000000000000000, -0.0894841775298119, -1.2914855480194092},
};

TVec linear(TRgbF c)
{
    return {SrgbToLinear(c.R), SrgbToLinear(c.G), SrgbToLinear(c.B)};
}

TRgbF gamma(TVec v)
{
    return {LinearToSrgb(v.x), LinearToSrgb(v.y), LinearToSrgb(v.z)};
}

double labF(double t)
{
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16) / 116;
}

double labFInverse(double f)
{
    const double cube = f * f * f;
    return cube > kEpsilon ? cube : (116 * f - 16) / kKappa;
}

// Below this chroma a hue is noise of the last bits: greys get hue 0.
constexpr double kAchromatic = 1e-9;

} // namespace

TRgbF RgbF(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return {r / 255.0, g / 255.0, b / 255.0};
}

std::uint8_t To8Bit(double v)
{
    if (!(v > 0)) return 0; // NaN as well
    if (v >= 1) return 255;
    return static_cast<std::uint8_t>(std::floor(v * 255 + 0.5));
}

double SrgbToLinear(double c)
{
    // Odd around zero, as CSS extends the curve to values outside the gamut.
    const double a = std::abs(c);
    const double v = a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4);
    return c < 0 ? -v : v;
}

double LinearToSrgb(double c)
{
    const double a = std::abs(c);
    const double v = a <= 0.0031308 ? a * 12.92 : 1.055 * std::pow(a, 1 / 2.4) - 0.055;
    return c < 0 ? -v : v;
}

double RgbHue(TRgbF c)
{
    const double mx = std::max({c.R, c.G, c.B}), mn = std::min({c.R, c.G, c.B});
    const double d = mx - mn;
    if (d <= 0) return 0;
    double h;
    if (mx == c.R)
        h = (c.G - c.B) / d + (c.G < c.B ? 6 : 0);
    else if (mx == c.G)
        h = (c.B - c.R) / d + 2;
    else
        h = (c.R - c.G) / d + 4;
    h *= 60;
    return h >= 360 ? h - 360 : h;
}

THwb RgbToHwb(TRgbF c)
{
    return {RgbHue(c), std::min({c.R, c.G, c.B}), 1 - std::max({c.R, c.G, c.B})};
}

TRgbF HwbToRgb(THwb c)
{
    double w = c.W, b = c.B;
    // Whiteness and blackness that add up to more than 1 are scaled to a grey, as CSS does.
    if (w + b >= 1) {
        const double grey = w / (w + b);
        return {grey, grey, grey};
    }
    double h = std::fmod(c.H, 360.0);
    if (h < 0) h += 360;
    // The pure hue at full saturation and half lightness, then mixed with white and black.
    auto channel = [h](double n) {
        const double k = std::fmod(n + h / 30, 12.0);
        return 0.5 - 0.5 * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    const double scale = 1 - w - b;
    return {channel(0) * scale + w, channel(8) * scale + w, channel(4) * scale + w};
}

TLab RgbToLab(TRgbF c)
{
    const TVec xyz = multiply(kD65ToD50, multiply(kLinearSrgbToXyz, linear(c)));
    const double fx = labF(xyz.x / kD50X), fy = labF(xyz.y), fz = labF(xyz.z / kD50Z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

TRgbF LabToRgb(TLab c)
{
    const double fy = (c.L + 16) / 116;
    const double fx = c.A / 500 + fy;
    const double fz = fy - c.B / 200;
    const double y = c.L > kKappa * kEpsilon ? fy * fy * fy : c.L / kKappa;
    const TVec xyz{labFInverse(fx) * kD50X, y, labFInverse(fz) * kD50Z};
    return gamma(multiply(kXyzToLinearSrgb, multiply(kD50ToD65, xyz)));
}

TLab XyzToOklab(double x, double y, double z)
{
    TVec lms = multiply(kXyzToLms, {x, y, z});
    lms = {std::cbrt(lms.x), std::cbrt(lms.y), std::cbrt(lms.z)};
    const TVec lab = multiply(kLmsToOklab, lms);
    return {lab.x, lab.y, lab.z};
}

TLab RgbToOklab(TRgbF c)
{
    const TVec xyz = multiply(kLinearSrgbToXyz, linear(c));
    return XyzToOklab(xyz.x, xyz.y, xyz.z);
}

TRgbF OklabToRgb(TLab c)
{
    TVec lms = multiply(kOklabToLms, {c.L, c.A, c.B});
    lms = {lms.x * lms.x * lms.x, lms.y * lms.y * lms.y, lms.z * lms.z * lms.z};
    return gamma(multiply(kXyzToLinearSrgb, multiply(kLmsToXyz, lms)));
}

TLch LabToLch(TLab c)
{
    const double chroma = std::hypot(c.A, c.B);
    if (chroma < kAchromatic) return {c.L, 0, 0};
    double h = std::atan2(c.B, c.A) * 180 / std::numbers::pi;
    if (h < 0) h += 360;
    if (h >= 360) h -= 360;
    return {c.L, chroma, h};
}

TLab LchToLab(TLch c)
{
    const double chroma = std::max(0.0, c.C); // CSS clamps a negative chroma to 0
    const double h = c.H * std::numbers::pi / 180;
    return {c.L, chroma * std::cos(h), chroma * std::sin(h)};
}

TCmyk RgbToCmyk(TRgbF c)
{
    const double k = 1 - std::max({c.R, c.G, c.B});
    if (k >= 1) return {0, 0, 0, 1};
    return {(1 - c.R - k) / (1 - k), (1 - c.G - k) / (1 - k), (1 - c.B - k) / (1 - k), k};
}

TRgbF CmykToRgb(TCmyk c)
{
    return {(1 - c.C) * (1 - c.K), (1 - c.M) * (1 - c.K), (1 - c.Y) * (1 - c.K)};
}

double WcagLuminance(TRgbF c)
{
    // WCAG writes the curve's threshold as 0.03928; no 8-bit value lies between it and
    // sRGB's 0.04045, so the two give the same figures.
    const TVec v = linear(c);
    return 0.2126 * v.x + 0.7152 * v.y + 0.0722 * v.z;
}

double WcagContrastRatio(TRgbF a, TRgbF b)
{
    const double la = WcagLuminance(a), lb = WcagLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double ApcaContrast(TRgbF text, TRgbF background)
{
    // Screen luminance with APCA's simple exponent and its coefficients, then the soft clamp
    // of near-black that models flare.
    auto screenY = [](TRgbF c) {
        auto p = [](double v) { return std::pow(std::clamp(v, 0.0, 1.0), 2.4); };
        double y = 0.2126729 * p(c.R) + 0.7151522 * p(c.G) + 0.0721750 * p(c.B);
        constexpr double blackThreshold = 0.022, blackClamp = 1.414;
        if (y < blackThreshold) y += std::pow(blackThreshold - y, blackClamp);
        return y;
    };
    const double yText = screenY(text), yBack = screenY(background);
    constexpr double deltaYMin = 0.0005, scale = 1.14, lowClip = 0.1, lowOffset = 0.027;
    if (std::abs(yBack - yText) < deltaYMin) return 0;
    double out;
    if (yBack > yText) {
        const double sapc = (std::pow(yBack, 0.56) - std::pow(yText, 0.57)) * scale;
        out = sapc < lowClip ? 0 : sapc - lowOffset;
    } else {
        const double sapc = (std::pow(yBack, 0.65) - std::pow(yText, 0.62)) * scale;
        out = sapc > -lowClip ? 0 : sapc + lowOffset;
    }
    return out * 100;
}

} // namespace tintora
