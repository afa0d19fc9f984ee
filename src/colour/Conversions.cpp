#include "colour/Conversions.h"

namespace tintora {

namespace {
std::int32_t clampTo(std::int32_t v, std::int32_t lo, std::int32_t hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
} // namespace

void RgbToHsv(std::int32_t R, std::int32_t G, std::int32_t B, std::int32_t &H, std::int32_t &S,
              std::int32_t &V)
{
    // This order of comparisons decides nothing but which of two equal components is named
    // the maximum; it is kept so that the hue branches below see the same one every time.
    std::int32_t max, min;
    if (G > R) {
        max = B > G ? B : G;
        min = R > B ? B : R;
    } else {
        max = B > R ? B : R;
        min = G > B ? B : G;
    }
    V = max;
    if (min == max) {
        S = 0;
        H = 0;
        return;
    }
    const std::int32_t d = max - min;
    S = (256 * d + max / 2) / max;
    // The half step is added before a division that truncates toward zero, so a negative
    // numerator rounds away from zero: (255, 0, 1) gives -234 and thus 359766.
    const std::int32_t half = d / 2;
    if (R == max) {
        H = (60000 * (G - B) + half) / d;
        if (H < 0) H += 360000;
    } else if (G == max) {
        H = (60000 * (B - R) + half) / d + 120000;
    } else {
        H = (60000 * (R - G) + half) / d + 240000;
    }
}

void HsvToRgb(std::int32_t H, std::int32_t S, std::int32_t V, std::int32_t &R, std::int32_t &G,
              std::int32_t &B)
{
    if (S == 0) {
        R = G = B = V;
        return;
    }
    std::int32_t h = H % 360000;
    // The editor never stores a negative hue; should one arrive, it is the same angle, not a
    // sector that does not exist.
    if (h < 0) h += 360000;
    const std::int32_t i = h / 60000;
    const std::int32_t f = h % 60000;
    const std::int32_t p = ((256 - S) * V + 128) / 256;
    const std::int32_t t1 = (S * f + 30000) / 60000;
    const std::int32_t q = ((256 - t1) * V + 128) / 256;
    const std::int32_t t = ((256 - S + t1) * V + 128) / 256;
    switch (i) {
    case 0:
        R = V, G = t, B = p;
        break;
    case 1:
        R = q, G = V, B = p;
        break;
    case 2:
        R = p, G = V, B = t;
        break;
    case 3:
        R = p, G = q, B = V;
        break;
    case 4:
        R = t, G = p, B = V;
        break;
    default:
        R = V, G = p, B = q;
        break;
    }
    // In range (S <= 256, V <= 255) every result already lies in 0..255; a saturation above
    // full scale must still give a colour and not a component that spills into its neighbour.
    R = clampTo(R, 0, 255);
    G = clampTo(G, 0, 255);
    B = clampTo(B, 0, 255);
}

void RgbToHsl(std::int32_t R, std::int32_t G, std::int32_t B, std::int32_t &H, std::int32_t &S,
              std::int32_t &L)
{
    std::int32_t min, max;
    if (R < G) {
        min = R;
        max = G;
    } else {
        min = G;
        max = R;
    }
    if (max < B) max = B;
    if (min > B) min = B;

    L = (max + min + 1) * 128;
    const std::int32_t d = (max - min) * 256;
    if (d == 0) {
        S = 0;
        H = 0;
        return;
    }
    if (L <= 32640)
        S = (d * 255) / (max + min);
    else
        S = (d * 255) / (510 - max - min);

    const std::int32_t rc = (max - R) * 65280 / d;
    const std::int32_t gc = (max - G) * 65280 / d;
    const std::int32_t bc = (max - B) * 65280 / d;

    // The hue in units of 255 per sector (0..1530); pure red lands on 1530, not 0.
    std::int32_t hh;
    if (max == R)
        hh = min == G ? 1275 + bc : 255 - gc;
    else if (max == G)
        hh = min == B ? 255 + rc : 765 - bc;
    else
        hh = min == R ? 765 + gc : 1275 - rc;
    H = (hh * 1024) / 255;
}

void HslToRgb(std::int32_t H, std::int32_t S, std::int32_t L, std::int32_t &R, std::int32_t &G,
              std::int32_t &B)
{
    std::int32_t m2;
    if (L <= 32640)
        m2 = L * ((S + 65280) / 4) / 16320;
    else
        m2 = S + L - ((L / 4) * S) / 16320;
    if (m2 <= 0) {
        R = G = B = 0;
        return;
    }
    const std::int32_t m1 = 2 * L - m2;

    // Sector 6 is 360 degrees, red like sector 0. Hues the editor never produces (negative,
    // or past sector 6) are taken round the circle instead of reading an undefined sector.
    if (H < 0 || H >= 7 * 1024) {
        H %= 6144;
        if (H < 0) H += 6144;
    }
    const std::int32_t sector = H / 1024;
    const std::int32_t frac = H - sector * 1024;
    const std::int32_t delta = ((m2 - m1) * frac) / 1024;
    const std::int32_t up = m1 + delta;
    const std::int32_t down = m2 - delta;
    switch (sector) {
    case 1:
        R = down, G = m2, B = m1;
        break;
    case 2:
        R = m1, G = m2, B = up;
        break;
    case 3:
        R = m1, G = down, B = m2;
        break;
    case 4:
        R = up, G = m1, B = m2;
        break;
    case 5:
        R = m2, G = m1, B = down;
        break;
    default:
        R = m2, G = up, B = m1;
        break; // 0 and 6
    }
    // Only the top needs the clamp for stored values (m1 is never negative for them); the
    // bottom one keeps an oversaturated input from giving a negative component.
    R = clampTo(R / 256, 0, 255);
    G = clampTo(G / 256, 0, 255);
    B = clampTo(B / 256, 0, 255);
}

void RgbToYCbCr(std::int32_t R, std::int32_t G, std::int32_t B, std::int32_t &Y, std::int32_t &Cb,
                std::int32_t &Cr)
{
    // BT.601 on a 4096 scale: 0.299 0.587 0.114; -0.1687 -0.3313 0.5; 0.5 -0.4187 -0.0813.
    Y = (1225 * R + 2404 * G + 467 * B) / 4096;
    Cb = (2048 * B - 691 * R - 1357 * G) / 4096 + 32640;
    Cr = (2048 * R - 1715 * G - 333 * B) / 4096 + 32640;
}

void YCbCrToRgb(std::int32_t Y, std::int32_t Cb, std::int32_t Cr, std::int32_t &R, std::int32_t &G,
                std::int32_t &B)
{
    // 1.402, 0.34414, 0.71414 and 1.772 on the 4096 scale.
    R = clampTo(Y + ((Cr - 32640) * 5743) / 4096, 0, 65280);
    G = clampTo(Y + ((Cb - 32640) * (-1410) - (Cr - 32640) * 2925) / 4096, 0, 65280);
    B = clampTo(Y + ((Cb - 32640) * 7258) / 4096, 0, 65280);
}

std::int32_t RoundHalfAway(double x)
{
    return static_cast<std::int32_t>(x >= 0 ? x + 0.5 : x - 0.5);
}

} // namespace tintora
