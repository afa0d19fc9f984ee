// The colour spaces people write colours in today, beside the editor's own four: HWB, CIE Lab
// and LCh, OKLab and OKLCH, and a naive CMYK. All in double precision, from and to sRGB with
// components 0..1, as CSS Color Module Level 4 defines them:
//   - sRGB is linearised with its transfer curve and taken to CIE XYZ (D65) by the exact
//     rational matrix of the sRGB primaries;
//   - CIE Lab and LCh are relative to D50: XYZ is adapted from D65 with the Bradford matrix;
//     L 0..100, a and b unbounded (about -128..127 for sRGB colours), C >= 0, H in degrees;
//   - OKLab and OKLCH are relative to D65: L 0..1, a and b about -0.4..0.4, C >= 0;
//   - HWB: hue in degrees, whiteness and blackness 0..1;
//   - CMYK: the naive device-independent formula, K = 1 - max(R, G, B), each 0..1.
// Hues of colours without chroma are 0 (CSS calls them powerless).
//
// The conversions back to sRGB give values outside 0..1 for colours outside its gamut; the
// caller decides (the text reader clamps each component, as CSS's simplest mapping does).
#pragma once

#include <cstdint>

namespace tintora {

struct TRgbF
{
    double R = 0, G = 0, B = 0;
};
struct THwb
{
    double H = 0, W = 0, B = 0;
};
struct TLab
{
    double L = 0, A = 0, B = 0;
};
struct TLch
{
    double L = 0, C = 0, H = 0;
};
struct TCmyk
{
    double C = 0, M = 0, Y = 0, K = 0;
};

// 8-bit components to 0..1 and back (nearest, clamped into 0..255).
TRgbF RgbF(std::uint8_t r, std::uint8_t g, std::uint8_t b);
std::uint8_t To8Bit(double v);

double SrgbToLinear(double c);
double LinearToSrgb(double c);

THwb RgbToHwb(TRgbF c);
TRgbF HwbToRgb(THwb c);

TLab RgbToLab(TRgbF c);
TRgbF LabToRgb(TLab c);

TLab RgbToOklab(TRgbF c);
// From CIE XYZ (D65, Y of white 1), the space OKLab is defined on.
TLab XyzToOklab(double x, double y, double z);
TRgbF OklabToRgb(TLab c);

// The polar forms of both Labs: chroma and hue (degrees 0..360) from a and b, and back.
TLch LabToLch(TLab c);
TLab LchToLab(TLch c);

TCmyk RgbToCmyk(TRgbF c);
TRgbF CmykToRgb(TCmyk c);

// Hue in degrees 0..360 (0 for greys) of the HSL/HSV/HWB hexagon.
double RgbHue(TRgbF c);

// Contrast of text against a background.
// WCAG 2.x relative luminance (0..1) and the contrast ratio (1..21) of two colours.
double WcagLuminance(TRgbF c);
double WcagContrastRatio(TRgbF a, TRgbF b);
// APCA's lightness contrast Lc of text on a background (0.0.98G-4g constants): positive for
// dark text on a light background, negative for light on dark; 0 below its low clip.
double ApcaContrast(TRgbF text, TRgbF background);

} // namespace tintora
