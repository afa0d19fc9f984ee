// The colour spaces of CSS Color 4 (HWB, Lab, LCh, OKLab, OKLCH), the naive CMYK and the
// contrast figures: published values, and round trips over every 8-bit colour.
#include "TestFixture.h"
#include "colour/ColourSpaces.h"
#include "colour/ColourText.h"
#include "colour/Contrast.h"

#include <QTest>

#include <cmath>

using namespace tintora;

// The metatype declaration lets TRgb travel as a test-data column, through addColumn<TRgb> and
// QFETCH. The macro specialises a Qt template, so it stands at global scope with the qualified
// name, ahead of the first use.
Q_DECLARE_METATYPE(tintora::TRgb)

namespace {
// The bound is inclusive and absolute, not relative to the size of the values. A NaN on either
// side makes the comparison false, so a broken conversion fails its check.
bool near(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}
// Unpacks 0xRRGGBB: the casts keep the low byte of each shift, so 0x3399CC gives 51, 153, 204.
TRgb rgbOf(std::uint32_t v)
{
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}
// Round trips are compared after To8Bit, so floating-point noise counts only when it is large
// enough to move a channel to another byte value.
TRgb back8(TRgbF c)
{
    return {To8Bit(c.R), To8Bit(c.G), To8Bit(c.B)};
}
} // namespace

// Qt Test runs the private slots as tests and calls a slot named X_data first to fill the rows for
// X, so the two names must stay paired. Q_OBJECT in a .cpp file is why the moc output is included
// at the end.
class TestColourSpaces : public QObject
{
    Q_OBJECT

private slots:
    // The reference table of OKLab's definition: XYZ (D65) in, L a b out to 3 decimals.
    void oklabReference_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("z");
        QTest::addColumn<double>("l");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::newRow("white") << 0.950 << 1.000 << 1.089 << 1.000 << 0.000 << 0.000;
        QTest::newRow("X") << 1.000 << 0.000 << 0.000 << 0.450 << 1.236 << -0.019;
        QTest::newRow("Y") << 0.000 << 1.000 << 0.000 << 0.922 << -0.671 << 0.263;
        QTest::newRow("Z") << 0.000 << 0.000 << 1.000 << 0.153 << -1.415 << -0.449;
    }
    void oklabReference()
    {
        // QFETCH looks a column up by the variable's name and type. Renaming or retyping one side
        // alone aborts the test at run time.
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, z);
        QFETCH(double, l);
        QFETCH(double, a);
        QFETCH(double, b);
        const TLab v = XyzToOklab(x, y, z);
        // The tolerance is half a unit of the table's third decimal: an expected 0.450 accepts
        // 0.4495 to 0.4505. On failure the message shows the three computed values.
        QVERIFY2(near(v.L, l, 0.0005) && near(v.A, a, 0.0005) && near(v.B, b, 0.0005),
                 qPrintable(QString("%1 %2 %3").arg(v.L).arg(v.A).arg(v.B)));
    }

    // sRGB colours in CSS Color 4's Lab (D50) and LCh, and in OKLab's polar form.
    void srgbReference_data()
    {
        QTest::addColumn<TRgb>("colour");
        QTest::addColumn<QList<double>>("lab");   // L a b
        QTest::addColumn<QList<double>>("lch");   // L C H
        QTest::addColumn<QList<double>>("oklch"); // L C H
        // The columns describe one colour and must agree: for red, C is about sqrt(80.80² +
        // 69.89²) = 106.8 and H is about atan2(69.89, 80.80) = 40.9 degrees.
        QTest::newRow("red") << TRgb{255, 0, 0} << QList<double>{54.29, 80.80, 69.89}
                             << QList<double>{54.29, 106.84, 40.85}
                             << QList<double>{0.628, 0.2577, 29.23};
        QTest::newRow("lime") << TRgb{0, 255, 0} << QList<double>{87.82, -79.27, 80.99}
                              << QList<double>{87.82, 113.33, 134.38}
                              << QList<double>{0.8664, 0.2948, 142.50};
        // Blue has a negative b, so atan2 gives about -58.64 degrees, and the expected hue is that
        // plus 360 = 301.36. This row holds LabToLch to hues from 0 up to 360.
        QTest::newRow("blue") << TRgb{0, 0, 255} << QList<double>{29.57, 68.29, -112.03}
                              << QList<double>{29.57, 131.20, 301.36}
                              << QList<double>{0.4520, 0.3132, 264.05};
        // For white and black a and b are nearly zero, so their angle would be rounding noise. The
        // expected hue of 0 requires LabToLch to treat such colours as having no hue, on both the
        // Lab and the OKLab scale.
        QTest::newRow("white") << TRgb{255, 255, 255} << QList<double>{100, 0, 0}
                               << QList<double>{100, 0, 0} << QList<double>{1, 0, 0};
        QTest::newRow("black") << TRgb{0, 0, 0} << QList<double>{0, 0, 0} << QList<double>{0, 0, 0}
                               << QList<double>{0, 0, 0};
    }
    void srgbReference()
    {
        QFETCH(TRgb, colour);
        QFETCH(QList<double>, lab);
        QFETCH(QList<double>, lch);
        QFETCH(QList<double>, oklch);
        const TRgbF f = RgbF(colour.R, colour.G, colour.B);
        const TLab l = RgbToLab(f);
        QVERIFY2(near(l.L, lab[0], 0.01) && near(l.A, lab[1], 0.01) && near(l.B, lab[2], 0.01),
                 qPrintable(QString("%1 %2 %3").arg(l.L).arg(l.A).arg(l.B)));
        // Takes the Lab just computed, not the table's rounded one, so the rounding of the
        // reference does not add to the error.
        const TLch c = LabToLch(l);
        QVERIFY2(near(c.L, lch[0], 0.01) && near(c.C, lch[1], 0.01) && near(c.H, lch[2], 0.01),
                 qPrintable(QString("%1 %2 %3").arg(c.L).arg(c.C).arg(c.H)));
        // OKLab uses the same polar form as Lab, so LabToLch serves both; only the scale of the
        // numbers differs.
        const TLch o = LabToLch(RgbToOklab(f));
        // Half a unit of the last digit in the table: three decimals for red's L, four for chroma,
        // two for hue.
        QVERIFY2(near(o.L, oklch[0], 0.0005) && near(o.C, oklch[1], 0.00005) &&
                     near(o.H, oklch[2], 0.005),
                 qPrintable(QString("%1 %2 %3").arg(o.L).arg(o.C).arg(o.H)));
    }

    // Pairs the CSS Color 4 specification gives as the same colour in lab() and lch().
    void labLchPairs_data()
    {
        QTest::addColumn<QList<double>>("lab");
        QTest::addColumn<QList<double>>("lch");
        QTest::newRow("orange") << QList<double>{52.2345, 40.1645, 59.9971}
                                << QList<double>{52.2345, 72.2, 56.2};
        // A negative a with a positive b puts the hue past 90 degrees, here 95.2. A plain atan(b /
        // a) would land in the wrong quadrant.
        QTest::newRow("yellow") << QList<double>{60.2345, -5.3654, 58.956}
                                << QList<double>{60.2345, 59.2, 95.2};
        QTest::newRow("green") << QList<double>{62.2345, -34.9638, 47.7721}
                               << QList<double>{62.2345, 59.2, 126.2};
    }
    void labLchPairs()
    {
        QFETCH(QList<double>, lab);
        QFETCH(QList<double>, lch);
        const TLch c = LabToLch({lab[0], lab[1], lab[2]});
        QVERIFY(near(c.C, lch[1], 0.05) && near(c.H, lch[2], 0.05));
        const TLab l = LchToLab({lch[0], lch[1], lch[2]});
        // Wider than the 0.05 above because the inputs are rounded to one decimal: at C = 72.2 a
        // hue error of 0.05 degrees alone moves the point by about 0.06.
        QVERIFY(near(l.A, lab[1], 0.1) && near(l.B, lab[2], 0.1));
    }

    void hwbAndCmyk_data()
    {
        QTest::addColumn<TRgb>("colour");
        QTest::addColumn<QList<double>>("hwb");  // H W B
        QTest::addColumn<QList<double>>("cmyk"); // C M Y K
        // As fractions the channels are 0.2, 0.6 and 0.8. W is the smallest, B is 1 - 0.8 = 0.2,
        // and K is the same 0.2. Then C = (1 - 0.2 - 0.2) / 0.8 = 0.75 and M = (1 - 0.6 - 0.2) /
        // 0.8 = 0.25.
        QTest::newRow("sky") << TRgb{51, 153, 204} << QList<double>{200, 0.2, 0.2}
                             << QList<double>{0.75, 0.25, 0, 0.2};
        QTest::newRow("red") << TRgb{255, 0, 0} << QList<double>{0, 0, 0}
                             << QList<double>{0, 1, 1, 0};
        // With K = 1 the divisor 1 - K is zero, so C, M and Y have to come out as 0, not as NaN.
        QTest::newRow("black") << TRgb{0, 0, 0} << QList<double>{0, 0, 1}
                               << QList<double>{0, 0, 0, 1};
        QTest::newRow("grey") << TRgb{102, 102, 102} << QList<double>{0, 0.4, 0.6}
                              << QList<double>{0, 0, 0, 0.6};
        // Red is the largest channel and blue exceeds green, so the raw hue is -60 × 128 / 255 =
        // -30.12, which wraps to 329.88.
        QTest::newRow("magenta-ish")
            << TRgb{255, 0, 128} << QList<double>{329.88, 0, 0} << QList<double>{0, 1, 0.498, 0};
    }
    void hwbAndCmyk()
    {
        QFETCH(TRgb, colour);
        QFETCH(QList<double>, hwb);
        QFETCH(QList<double>, cmyk);
        const TRgbF f = RgbF(colour.R, colour.G, colour.B);
        const THwb h = RgbToHwb(f);
        QVERIFY(near(h.H, hwb[0], 0.01) && near(h.W, hwb[1], 1e-9) && near(h.B, hwb[2], 1e-9));
        const TCmyk k = RgbToCmyk(f);
        QVERIFY(near(k.C, cmyk[0], 0.001) && near(k.M, cmyk[1], 0.001) &&
                near(k.Y, cmyk[2], 0.001) && near(k.K, cmyk[3], 1e-9));
        // Whiteness and blackness past 100 % together make a grey.
        const TRgbF grey = HwbToRgb({120, 0.6, 0.6});
        // W and B are scaled by their sum: 0.6 / 1.2 = 0.5 in each channel, and the hue of 120 has
        // no effect.
        QVERIFY(near(grey.R, 0.5, 1e-12) && near(grey.G, 0.5, 1e-12) && near(grey.B, 0.5, 1e-12));
    }

    // The 8-bit colours come back as themselves from each space: every third of the cube here
    // (the whole cube takes some 12 s; set TINTORA_WHOLE_CUBE=1 to run it).
    void everyColourRoundTrips()
    {
        // Only the variable's presence counts, so a value of 0 also runs the whole cube. 256
        // leaves remainder 1 when divided by 3, so step 3 visits the colours whose R + G + B is a
        // multiple of 3, which includes all 256 greys.
        const std::uint32_t step = qEnvironmentVariableIsSet("TINTORA_WHOLE_CUBE") ? 1 : 3;
        int failures[4] = {};
        // 0xFFFFFF is a multiple of 3: white is in the sweep.
        for (std::uint32_t v = 0; v < (1u << 24); v += step) {
            const TRgb c = rgbOf(v);
            const TRgbF f = RgbF(c.R, c.G, c.B);
            // Each comparison adds 0 or 1. Counting keeps millions of QCOMPARE calls out of the
            // loop and shows how widespread a failure is.
            failures[0] += back8(HwbToRgb(RgbToHwb(f))) != c;
            failures[1] += back8(LabToRgb(LchToLab(LabToLch(RgbToLab(f))))) != c;
            failures[2] += back8(OklabToRgb(LchToLab(LabToLch(RgbToOklab(f))))) != c;
            failures[3] += back8(CmykToRgb(RgbToCmyk(f))) != c;
        }
        QCOMPARE(failures[0], 0); // HWB
        QCOMPARE(failures[1], 0); // Lab through LCh
        QCOMPARE(failures[2], 0); // OKLab through OKLCH
        QCOMPARE(failures[3], 0); // CMYK
    }

    void contrast_data()
    {
        QTest::addColumn<TRgb>("text");
        QTest::addColumn<TRgb>("background");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<double>("lc"); // APCA's published values, where there are some
        QTest::addColumn<QString>(
            "verdicts"); // AA normal, AA large, AAA normal, AAA large, graphics
        // The verdicts follow the WCAG minimums 4.5, 3, 7, 4.5 and 3 in column order. 4.48 passes
        // only large AA text and graphics, hence 01001.
        QTest::newRow("grey 77 on white")
            << TRgb{0x77, 0x77, 0x77} << TRgb{255, 255, 255} << "4.48:1" << qQNaN() << "01001";
        QTest::newRow("black on white")
            << TRgb{0, 0, 0} << TRgb{255, 255, 255} << "21.00:1" << 106.04 << "11111";
        QTest::newRow("white on black")
            << TRgb{255, 255, 255} << TRgb{0, 0, 0} << "21.00:1" << -107.88 << "11111";
        QTest::newRow("888 on white")
            << TRgb{0x88, 0x88, 0x88} << TRgb{255, 255, 255} << "3.54:1" << 63.06 << "01001";
        QTest::newRow("white on 888")
            << TRgb{255, 255, 255} << TRgb{0x88, 0x88, 0x88} << "3.54:1" << -68.54 << "01001";
        QTest::newRow("black on aaa")
            << TRgb{0, 0, 0} << TRgb{0xAA, 0xAA, 0xAA} << "9.04:1" << 58.15 << "11111";
        QTest::newRow("aaa on black")
            << TRgb{0xAA, 0xAA, 0xAA} << TRgb{0, 0, 0} << "9.04:1" << -56.24 << "11111";
        // 4.4936: rounds to 4.49 anyway; 767676 on white is 4.54, a pass.
        QTest::newRow("same colour")
            << TRgb{51, 153, 204} << TRgb{51, 153, 204} << "1.00:1" << 0.0 << "00000";
        // One step darker than 777777 is enough to cross 4.5, so normal AA and large AAA text both
        // turn to passes.
        QTest::newRow("767676 on white")
            << TRgb{0x76, 0x76, 0x76} << TRgb{255, 255, 255} << "4.54:1" << qQNaN() << "11011";
    }
    void contrast()
    {
        QFETCH(TRgb, text);
        QFETCH(TRgb, background);
        QFETCH(QString, ratio);
        QFETCH(double, lc);
        QFETCH(QString, verdicts);
        // The order of arguments matters: swapping 888 and white keeps the ratio at 3.54 but turns
        // Lc from 63.06 into -68.54.
        const TContrast c = ContrastOf(text, background);
        QCOMPARE(QString::fromStdString(FormatContrastRatio(c.Ratio)), ratio);
        // NaN marks a row without a published Lc, and the check is then skipped.
        if (!qIsNaN(lc)) QVERIFY2(near(c.Lc, lc, 0.005), qPrintable(QString::number(c.Lc)));
        const bool got[] = {c.AANormal, c.AALarge, c.AAANormal, c.AAALarge, c.Graphics};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(got[i], verdicts[i] == '1');
    }

    // A ratio just short of a level never shows as that level.
    void ratioShortOfALevel()
    {
        // Plain rounding would show 4.50, a pass that the ratio does not reach. 6.996 and 2.9951
        // test the same at 7 and 3.
        QCOMPARE(QString::fromStdString(FormatContrastRatio(4.4999)), QString("4.49:1"));
        QCOMPARE(QString::fromStdString(FormatContrastRatio(6.996)), QString("6.99:1"));
        QCOMPARE(QString::fromStdString(FormatContrastRatio(2.9951)), QString("2.99:1"));
        QCOMPARE(QString::fromStdString(FormatContrastRatio(4.5)), QString("4.50:1"));
        // Away from a level the figure is rounded as usual: cutting digits off would give 4.47.
        QCOMPARE(QString::fromStdString(FormatContrastRatio(4.4781)), QString("4.48:1"));
    }
};

TINTORA_TEST_APPLESS_MAIN(TestColourSpaces)
#include "tst_colourspaces.moc"
