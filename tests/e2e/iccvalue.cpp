// What Little CMS makes of a display's colour: the test suite's own reckoning, for the tests
// that check the program's colour-managed picks (part of the test suite, not of the program).
//
//   iccvalue PROFILE.icc R G B      (each 0..255, the display's device value)
//
// prints the sRGB colour as "R G B" (each rounded to 8 bits, halves upwards) that the device
// value becomes through the profile, relative colorimetric, in floating point.
#include <lcms2.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: iccvalue PROFILE R G B\n");
        return 2;
    }
    cmsHPROFILE display = cmsOpenProfileFromFile(argv[1], "r");
    if (!display) {
        std::fprintf(stderr, "iccvalue: %s is no profile\n", argv[1]);
        return 1;
    }
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHTRANSFORM t = cmsCreateTransform(display, TYPE_RGB_DBL, srgb, TYPE_RGB_DBL,
                                         INTENT_RELATIVE_COLORIMETRIC, 0);
    if (!t) return 1;
    double in[3], out[3];
    for (int i = 0; i < 3; ++i)
        in[i] = std::atoi(argv[2 + i]) / 255.0;
    cmsDoTransform(t, in, out, 1);
    int v[3];
    for (int i = 0; i < 3; ++i) {
        const double c = out[i] < 0 ? 0 : out[i] > 1 ? 1 : out[i];
        v[i] = static_cast<int>(std::floor(c * 255 + 0.5));
    }
    std::printf("%d %d %d\n", v[0], v[1], v[2]);
    cmsDeleteTransform(t);
    cmsCloseProfile(srgb);
    cmsCloseProfile(display);
    return 0;
}
