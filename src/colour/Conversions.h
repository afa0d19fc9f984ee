// The colour spaces of the editor and the conversions between them.
//
// Every space is kept in integers on a fixed-point scale of its own:
//   RGB    R, G, B    0..255
//   HSV    H          0..359999 thousandths of a degree (360000 is taken as 0)
//          S          0..256 (256 = fully saturated),  V  0..255 (the largest of R, G, B)
//   HSL    H          0..6144, 1024 per 60 degree sector (pure red computes as 6144)
//          S          0..65280 (255 * 256),  L  256 * the lightness, 128..65408 from RGB
//   YCbCr  Y, Cb, Cr  0..65280, 256 * an 8-bit value, Cb and Cr centred on 32640
// The YCbCr pair takes and gives RGB on the 256-times scale as well.
//
// The shown values of the twelve fields are derived from these stored integers, so the
// arithmetic below is exact to the last bit: 32-bit signed integers, C++ division (which
// truncates toward zero) and the rounding steps as written. No floating point, no tables:
// these run three at a time on every eyedropper move.
#pragma once

#include <cstdint>

namespace tintora {

void RgbToHsv(std::int32_t R, std::int32_t G, std::int32_t B, std::int32_t &H, std::int32_t &S,
              std::int32_t &V);
void HsvToRgb(std::int32_t H, std::int32_t S, std::int32_t V, std::int32_t &R, std::int32_t &G,
              std::int32_t &B);

void RgbToHsl(std::int32_t R, std::int32_t G, std::int32_t B, std::int32_t &H, std::int32_t &S,
              std::int32_t &L);
void HslToRgb(std::int32_t H, std::int32_t S, std::int32_t L, std::int32_t &R, std::int32_t &G,
              std::int32_t &B);

// R, G and B in and out are 256 * the 8-bit intensity; the results are clamped to 0..65280.
void RgbToYCbCr(std::int32_t R, std::int32_t G, std::int32_t B, std::int32_t &Y, std::int32_t &Cb,
                std::int32_t &Cr);
void YCbCrToRgb(std::int32_t Y, std::int32_t Cb, std::int32_t Cr, std::int32_t &R, std::int32_t &G,
                std::int32_t &B);

// The one rule for turning a floating-point value into an integer anywhere in the program:
// halves go away from zero (2.5 -> 3, -2.5 -> -3). Callers keep x inside the 32-bit range.
std::int32_t RoundHalfAway(double x);

} // namespace tintora
