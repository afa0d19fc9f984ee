// The fixed-point conversions, checked against hand-computed colours and swept over every
// RGB colour for the ranges the editor's fields rely on.
#include "TestFixture.h"
#include "colour/Conversions.h"

#include <QTest>

#include <algorithm>

using namespace tintora;

namespace {
// One type for the three numbers of any colour space, so a conversion is compared in one go. The
// defaulted operator compares a, b and c, which QCOMPARE needs.
struct Triple
{
    int a, b, c;
    bool operator==(const Triple &) const = default;
};
} // namespace

Q_DECLARE_METATYPE(Triple)

namespace QTest {
// Makes a failing comparison print the three numbers. The specialisation has to be declared before
// the first QCOMPARE of a Triple, and Qt Test frees the returned text with delete[].
template <> char *toString(const Triple &t)
{
    return QTest::toString(QStringLiteral("(%1, %2, %3)").arg(t.a).arg(t.b).arg(t.c));
}
} // namespace QTest

class TestConversions : public QObject
{
    Q_OBJECT
private slots:
    void fromRgb_data();
    void fromRgb();
    void hsvToRgb_data();
    void hsvToRgb();
    void hslToRgb_data();
    void hslToRgb();
    void yCbCrToRgb_data();
    void yCbCrToRgb();
    void roundHalfAway_data();
    void roundHalfAway();
    void fullySaturatedHsvHasAZeroComponent();
    void everyRgbColourStaysInRange();
};

void TestConversions::fromRgb_data()
{
    // The columns use different scales. HSV hue counts thousandths of a degree, its saturation
    // runs to 256 and its value to 255; HSL hue runs to 6144, and the remaining HSL and YCbCr
    // numbers are on a scale of 255 * 256.
    QTest::addColumn<Triple>("rgb");
    QTest::addColumn<Triple>("hsv");
    QTest::addColumn<Triple>("hsl");
    QTest::addColumn<Triple>("ycbcr");
    // Each HSL lightness in this table is (max + min) * 128 + 128, so black has 128 and white
    // 65408.
    QTest::newRow("black") << Triple{0, 0, 0} << Triple{0, 0, 0} << Triple{0, 0, 128}
                           << Triple{0, 32640, 32640};
    QTest::newRow("white") << Triple{255, 255, 255} << Triple{0, 0, 255} << Triple{0, 0, 65408}
                           << Triple{65280, 32640, 32640};
    QTest::newRow("grey 128") << Triple{128, 128, 128} << Triple{0, 0, 128} << Triple{0, 0, 32896}
                              << Triple{32768, 32640, 32640};
    // The same red has hue 0 in HSV but the full circle, 6144, in HSL; the conversions back accept
    // either end.
    QTest::newRow("red") << Triple{255, 0, 0} << Triple{0, 256, 255} << Triple{6144, 65280, 32768}
                         << Triple{19523, 21628, 65280};
    QTest::newRow("green") << Triple{0, 255, 0} << Triple{120000, 256, 255}
                           << Triple{2048, 65280, 32768} << Triple{38313, 11013, 5308};
    QTest::newRow("blue") << Triple{0, 0, 255} << Triple{240000, 256, 255}
                          << Triple{4096, 65280, 32768} << Triple{7442, 65280, 27333};
    QTest::newRow("#3399CC") << Triple{51, 153, 204} << Triple{200001, 192, 204}
                             << Triple{3413, 39168, 32768} << Triple{32847, 43573, 18523};
    // A sixth of the circle is 60000 in HSV and 1024 in HSL: 60000 * 128 / 255 = 30117.6 gives
    // 30118, and 1024 * 128 / 255 gives 514.
    QTest::newRow("orange") << Triple{255, 128, 0} << Triple{30118, 256, 255}
                            << Triple{514, 65280, 32768} << Triple{38755, 10772, 51560};
    QTest::newRow("crimson") << Triple{200, 30, 90} << Triple{338825, 218, 200}
                             << Triple{5782, 48250, 29568} << Triple{22446, 32978, 53151};
}

void TestConversions::fromRgb()
{
    QFETCH(Triple, rgb);
    Triple hsv, hsl, ycbcr;
    RgbToHsv(rgb.a, rgb.b, rgb.c, hsv.a, hsv.b, hsv.c);
    RgbToHsl(rgb.a, rgb.b, rgb.c, hsl.a, hsl.b, hsl.c);
    // RgbToYCbCr takes its channels times 256, while the two calls above take plain 0 to 255.
    RgbToYCbCr(rgb.a * 256, rgb.b * 256, rgb.c * 256, ycbcr.a, ycbcr.b, ycbcr.c);
    QTEST(hsv, "hsv");
    QTEST(hsl, "hsl");
    QTEST(ycbcr, "ycbcr");
}

void TestConversions::hsvToRgb_data()
{
    QTest::addColumn<Triple>("in");
    QTest::addColumn<Triple>("rgb");
    QTest::newRow("#3399CC") << Triple{200000, 192, 204} << Triple{51, 153, 204};
    QTest::newRow("orange") << Triple{30000, 256, 255} << Triple{255, 128, 0};
    // Half saturation puts the lowest channel at half of 200; 90 degrees is halfway from yellow to
    // green, so red lies midway at 150.
    QTest::newRow("half saturated") << Triple{90000, 128, 200} << Triple{150, 200, 100};
    QTest::newRow("360 degrees is red") << Triple{360000, 256, 255} << Triple{255, 0, 0};
    QTest::newRow("0 degrees is red") << Triple{0, 256, 255} << Triple{255, 0, 0};
    QTest::newRow("grey ignores the hue") << Triple{123456, 0, 77} << Triple{77, 77, 77};
    // (255, 0, 1) has the hue 359766: the half step rounds the negative numerator away from
    // zero; going back lands on the same colour.
    QTest::newRow("just below 360") << Triple{359766, 256, 255} << Triple{255, 0, 1};
    // A negative hue is the same angle taken round the circle.
    QTest::newRow("-60 degrees is 300") << Triple{-60000, 256, 255} << Triple{255, 0, 255};
    QTest::newRow("-330 degrees is 30") << Triple{-330000, 256, 255} << Triple{255, 128, 0};
}

void TestConversions::hsvToRgb()
{
    QFETCH(Triple, in);
    Triple rgb;
    HsvToRgb(in.a, in.b, in.c, rgb.a, rgb.b, rgb.c);
    QTEST(rgb, "rgb");
}

void TestConversions::hslToRgb_data()
{
    QTest::addColumn<Triple>("in");
    QTest::addColumn<Triple>("rgb");
    QTest::newRow("#3399CC") << Triple{3413, 39168, 32640} << Triple{51, 153, 204};
    // HSL results are cut, not rounded: half of 255 is 127.5 and green becomes 127, where HSV
    // gives 128 for the same angle.
    QTest::newRow("orange") << Triple{512, 65280, 32640} << Triple{255, 127, 0};
    QTest::newRow("lavender") << Triple{4608, 32640, 48960} << Triple{191, 159, 223};
    QTest::newRow("hue 6144 is red") << Triple{6144, 65280, 32640} << Triple{255, 0, 0};
    QTest::newRow("hue 0 is red") << Triple{0, 65280, 32640} << Triple{255, 0, 0};
    QTest::newRow("grey") << Triple{0, 0, 32640} << Triple{127, 127, 127};
    QTest::newRow("full lightness") << Triple{0, 65280, 65280} << Triple{255, 255, 255};
    // White's stored lightness 65408 lies above full scale: m1 = 65536 would be 256.
    QTest::newRow("top clamp") << Triple{0, 65280, 65408} << Triple{255, 255, 255};
    QTest::newRow("zero lightness") << Triple{2048, 65280, 0} << Triple{0, 0, 0};
    // -2048 + 6144 = 4096 is blue, and in the next row -5632 + 6144 = 512 is the hue of the orange
    // row.
    QTest::newRow("negative hue is blue") << Triple{-2048, 65280, 32640} << Triple{0, 0, 255};
    QTest::newRow("negative hue is orange") << Triple{-5632, 65280, 32640} << Triple{255, 127, 0};
}

void TestConversions::hslToRgb()
{
    QFETCH(Triple, in);
    Triple rgb;
    HslToRgb(in.a, in.b, in.c, rgb.a, rgb.b, rgb.c);
    QTEST(rgb, "rgb");
}

void TestConversions::yCbCrToRgb_data()
{
    QTest::addColumn<Triple>("in");
    QTest::addColumn<Triple>("rgb");
    // The results stay on the scale of channels times 256: 39168 is exactly 153, and 52047 is
    // about 203.3.
    QTest::newRow("#3399CC-ish") << Triple{32768, 43520, 18432} << Triple{12847, 39168, 52047};
    QTest::newRow("red-ish") << Triple{19456, 21504, 65280} << Triple{65220, 0, 0};
    // Cb and Cr lie 32640 below neutral, so red and blue would be negative and clamp to 0, while
    // green gains 34544. The next row mirrors this above neutral: 65280 - 34544 = 30736.
    QTest::newRow("all zero") << Triple{0, 0, 0} << Triple{0, 34544, 0};
    QTest::newRow("clamped at the top")
        << Triple{65280, 65280, 65280} << Triple{65280, 30736, 65280};
    QTest::newRow("white") << Triple{65280, 32640, 32640} << Triple{65280, 65280, 65280};
}

void TestConversions::yCbCrToRgb()
{
    QFETCH(Triple, in);
    Triple rgb;
    YCbCrToRgb(in.a, in.b, in.c, rgb.a, rgb.b, rgb.c);
    QTEST(rgb, "rgb");
}

void TestConversions::roundHalfAway_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("rounded");
    // Rounding to even would give 2 here, and floor(x + 0.5) would give -2 for the -2.5 below, so
    // these two rows tell the methods apart.
    QTest::newRow("2.5") << 2.5 << 3;
    QTest::newRow("-2.5") << -2.5 << -3;
    QTest::newRow("0.49") << 0.49 << 0;
    QTest::newRow("-0.49") << -0.49 << 0;
    QTest::newRow("127.5") << 127.5 << 128;
    QTest::newRow("2.4999") << 2.4999 << 2;
    QTest::newRow("-7.6") << -7.6 << -8;
    QTest::newRow("0") << 0.0 << 0;
}

void TestConversions::roundHalfAway()
{
    QFETCH(double, x);
    QTEST(RoundHalfAway(x), "rounded");
}

void TestConversions::fullySaturatedHsvHasAZeroComponent()
{
    // Quarter-degree steps of the hue with each value from 0 to 255. At full saturation, 256, the
    // lowest channel has to be 0 and the highest v itself, with no rounding slip at the borders
    // between sectors.
    for (int h = 0; h <= 360000; h += 250) {
        for (int v = 0; v <= 255; ++v) {
            int r, g, b;
            HsvToRgb(h, 256, v, r, g, b);
            if (std::min({r, g, b}) != 0 || std::max({r, g, b}) != v)
                QFAIL(qPrintable(QStringLiteral("H %1 V %2 gave (%3, %4, %5)")
                                     .arg(h)
                                     .arg(v)
                                     .arg(r)
                                     .arg(g)
                                     .arg(b)));
        }
    }
}

// The fields derive their shown values from these stored ranges; a value outside them would
// show as, say, hue 361 or luminance -1.
void TestConversions::everyRgbColourStaysInRange()
{
    // Called only from a failed check, so the text is not built for each of the 16777216 colours.
    auto fail = [](int r, int g, int b, const char *what, int x, int y, int z) {
        return QStringLiteral("(%1, %2, %3): %4 (%5, %6, %7)")
            .arg(r)
            .arg(g)
            .arg(b)
            .arg(QLatin1String(what))
            .arg(x)
            .arg(y)
            .arg(z);
    };
    for (int r = 0; r < 256; ++r) {
        for (int g = 0; g < 256; ++g) {
            for (int b = 0; b < 256; ++b) {
                int h, s, v;
                RgbToHsv(r, g, b, h, s, v);
                const bool grey = r == g && g == b;
                // A computed HSV hue has to stay below 360000, whereas the HSL check further down
                // admits 6144, which pure red yields.
                if (h < 0 || h >= 360000 || s < 0 || s > 256 || v != std::max({r, g, b}) ||
                    (grey && (h != 0 || s != 0)))
                    QFAIL(qPrintable(fail(r, g, b, "HSV", h, s, v)));
                RgbToHsl(r, g, b, h, s, v);
                if (h < 0 || h > 6144 || s < 0 || s > 65280 || v < 128 || v > 65408 ||
                    (grey && (h != 0 || s != 0)))
                    QFAIL(qPrintable(fail(r, g, b, "HSL", h, s, v)));
                RgbToYCbCr(r * 256, g * 256, b * 256, h, s, v);
                // A grey has to hit the neutral 32640 exactly, or editing its Y would bring in a
                // tint.
                if (h < 0 || h > 65280 || s < 0 || s > 65280 || v < 0 || v > 65280 ||
                    (grey && (s != 32640 || v != 32640)))
                    QFAIL(qPrintable(fail(r, g, b, "YCbCr", h, s, v)));
            }
        }
    }
}

TINTORA_TEST_APPLESS_MAIN(TestConversions)

#include "tst_conversions.moc"
