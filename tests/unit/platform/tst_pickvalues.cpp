// What a pick reads: channels of any depth rounded to 8 bits, the averaging area clipped to the
// screens, the magnifier's spans, and the display profile's conversion to sRGB.
#include "DevicePixels.h"
#include "DisplayProfile.h"
#include "Magnifier.h"

#include <QFile>
#include <QTest>

#include <cmath>
#include <vector>

using namespace tintora;

namespace {
// profileTransform() goes by the ending of this path: a name that ends in "sRGB.icc" is expected
// to give back its input, while any other path is checked against adobeToSrgb().
const char *const kSrgb = "/usr/share/color/icc/sRGB.icc";
const char *const kAdobe = "/usr/share/color/icc/compatibleWithAdobeRGB1998.icc";

// A file that cannot be opened gives an empty array, the same as an empty file. The tests turn
// that into a skip, or leave out the one check, because the profiles belong to the system and may
// not be installed.
QByteArray profileBytes(const char *path)
{
    QFile f(QString::fromLatin1(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A null result means the profile was refused. An empty array still passes a non-null pointer with
// a size of 0, so the null pointer case has to call FromIcc() directly.
std::unique_ptr<TProfileTransform> transformOf(const QByteArray &bytes)
{
    return TProfileTransform::FromIcc(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                      std::size_t(bytes.size()));
}

// The sRGB curve and Adobe RGB (1998)'s, and the primaries' matrices (D65), written out from
// the two standards: the test's own reckoning of what the conversion must give.
double srgbEncode(double v)
{
    // Colours outside sRGB come in below 0 or above 1. Adobe RGB's full green gives a linear red
    // of about -0.398, which the straight branch below would turn into about -5.1 instead of 0.
    v = std::clamp(v, 0.0, 1.0);
    // The two branches meet at the threshold, where both give about 0.0404, so the curve has no
    // jump there.
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

// Decodes each channel to linear light, goes through XYZ and encodes the result with srgbEncode().
// Both matrices share one white point, so no adaptation stands between them and equal inputs stay
// neutral.
void adobeToSrgb(const double in[3], double out[3])
{
    // This is 2.19921875, the exponent Adobe RGB (1998) defines, not a rounded 2.2.
    const double g = 563.0 / 256.0;
    const double lin[3] = {std::pow(in[0], g), std::pow(in[1], g), std::pow(in[2], g)};
    const double toXyz[3][3] = {{0.5767309, 0.1855540, 0.1881852},
                                {0.2973769, 0.6273491, 0.0752741},
                                {0.0270343, 0.0706872, 0.9911085}};
    const double toSrgb[3][3] = {{3.2404542, -1.5371385, -0.4985314},
                                 {-0.9692660, 1.8760108, 0.0415560},
                                 {0.0556434, -0.2040259, 1.0572252}};
    // The loop below adds into these sums, so they have to start at zero.
    double xyz[3] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            xyz[i] += toXyz[i][j] * lin[j];
    for (int i = 0; i < 3; ++i) {
        double v = 0;
        for (int j = 0; j < 3; ++j)
            v += toSrgb[i][j] * xyz[j];
        // Encoding comes last because the matrices hold only for linear values.
        out[i] = srgbEncode(v);
    }
}

// The final true marks the pixel as lying on a screen. A default {} pixel, as in the gap rows
// below, is left out of both the sum and the count.
TDevicePixel on(int r, int g, int b)
{
    return TDevicePixel{std::uint16_t(r), std::uint16_t(g), std::uint16_t(b), true};
}
} // namespace

// QFETCH and addColumn need these types known to Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand at global scope, after the unnamed namespace has closed.
Q_DECLARE_METATYPE(TPixelDepth)
Q_DECLARE_METATYPE(std::vector<TDevicePixel>)

class TestPickValues : public QObject
{
    Q_OBJECT

private slots:
    // Each expected value is value * 255 / max rounded to nearest. The rows for 2 and 3 lie on
    // either side of one half, and truncation would fail the rows for 3, 512 and the 5-bit 16.
    void channelTo8_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("expected");
        QTest::newRow("8 bits as they are") << 200 << 255 << 200;
        QTest::newRow("10-bit full") << 1023 << 1023 << 255;
        QTest::newRow("10-bit zero") << 0 << 1023 << 0;
        QTest::newRow("10-bit 512 is 127.6") << 512 << 1023 << 128;
        QTest::newRow("10-bit 2 is 0.499") << 2 << 1023 << 0;
        QTest::newRow("10-bit 3 is 0.748") << 3 << 1023 << 1;
        // 1023 is 3 * 341 and 255 is 3 * 85, so nothing is left to round.
        QTest::newRow("10-bit 341 is 85 exactly") << 341 << 1023 << 85;
        QTest::newRow("5-bit 16 is 131.6") << 16 << 31 << 132;
        QTest::newRow("6-bit 63") << 63 << 63 << 255;
        // Scaling alone would give about 498.5, which does not fit in 8 bits, so a value above max
        // has to be held at 255.
        QTest::newRow("above the largest") << 2000 << 1023 << 255;
    }
    void channelTo8()
    {
        QFETCH(int, value);
        QFETCH(int, max);
        QFETCH(int, expected);
        QCOMPARE(int(ChannelTo8(std::uint32_t(value), std::uint32_t(max))), expected);
    }

    // Blocks of 3 x 3 or 5 x 5 pixels; the area is centred on (cx, cy) of the block.
    void averageArea_data()
    {
        QTest::addColumn<std::vector<TDevicePixel>>("block");
        QTest::addColumn<int>("width");
        QTest::addColumn<TPixelDepth>("depth");
        QTest::addColumn<int>("cx");
        QTest::addColumn<int>("cy");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("count");
        // The column holds RGB() colours and also CLR_INVALID, the result for an area without a
        // single pixel on a screen.
        QTest::addColumn<quint32>("colour");

        // A default TPixelDepth serves as 8 bits for each channel, while d10 names the largest
        // value of each channel.
        const TPixelDepth d8, d10{1023, 1023, 1023};
        std::vector<TDevicePixel> checker;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                checker.push_back((x + y) % 2 ? on(10, 250, 100) : on(200, 40, 0));
        // 5 of the first, 4 of the second: (1040 / 9, 1200 / 9, 400 / 9).
        QTest::newRow("3x3 alternating")
            << checker << 3 << d8 << 1 << 1 << 3 << 9 << quint32(RGB(116, 133, 44));
        // The centre has an even x + y, so it is one of the five pixels of the first colour, and
        // side 1 must not mix in its neighbours.
        QTest::newRow("1x1 the pixel itself")
            << checker << 3 << d8 << 1 << 1 << 1 << 1 << quint32(RGB(200, 40, 0));
        // The left column is the screen's edge: the area keeps its 6 pixels inside, three of
        // 10 and three of 11: 10.5 rounds up.
        std::vector<TDevicePixel> edge(9, on(10, 10, 10));
        for (int y = 0; y < 3; ++y)
            edge[std::size_t(y) * 3 + 1] = on(11, 11, 11);
        // Side 3 around column 0 spans columns -1 to 1. The missing column must leave the divisor
        // too: the sum is 63, and 63 / 9 would give 7 instead of 10.5.
        QTest::newRow("left edge, half up")
            << edge << 3 << d8 << 0 << 1 << 3 << 6 << quint32(RGB(11, 11, 11));
        // The top-left corner: 4 of the 9.
        std::vector<TDevicePixel> corner = {on(0, 0, 0),   on(100, 0, 0), on(9, 9, 9),
                                            on(0, 100, 0), on(0, 0, 101), on(9, 9, 9),
                                            on(9, 9, 9),   on(9, 9, 9),   on(9, 9, 9)};
        // Red and green are 100 / 4 = 25, and blue is 101 / 4 = 25.25, which rounds down. The
        // pixels of 9 lie outside the area and would shift the result if they were counted.
        QTest::newRow("top-left corner")
            << corner << 3 << d8 << 0 << 0 << 3 << 4 << quint32(RGB(25, 25, 25));
        // Between two monitors: the middle column lies on neither and is left out.
        std::vector<TDevicePixel> gap = {on(0, 0, 0), {}, on(255, 255, 255),
                                         on(0, 0, 0), {}, on(255, 255, 255),
                                         on(0, 0, 0), {}, on(255, 255, 255)};
        // Three pixels of 0 and three of 255 give 765 / 6 = 127.5, which rounds up to 128.
        QTest::newRow("gap between monitors")
            << gap << 3 << d8 << 1 << 1 << 3 << 6 << quint32(RGB(128, 128, 128));
        // The neighbours on both sides are on screens, yet none of them stands in for the picked
        // pixel.
        QTest::newRow("picked pixel in the gap, 1x1")
            << gap << 3 << d8 << 1 << 1 << 1 << 0 << quint32(CLR_INVALID);
        QTest::newRow("nothing on a screen")
            << std::vector<TDevicePixel>(9) << 3 << d8 << 1 << 1 << 3 << 0 << quint32(CLR_INVALID);
        // 10 bits: the mean of 1023 and 0 (five and four) is 568.3, 141.7 in 8 bits.
        std::vector<TDevicePixel> deep;
        for (int i = 0; i < 9; ++i)
            deep.push_back(i % 2 ? on(0, 1023, 512) : on(1023, 0, 512));
        // Green has four pixels of 1023: 4092 / 9 = 454.7, or 113.3 in 8 bits. Blue is 512
        // throughout, which gives 127.6 and so 128.
        QTest::newRow("10-bit mean")
            << deep << 3 << d10 << 1 << 1 << 3 << 9 << quint32(RGB(142, 113, 128));
        // 9 x 9 in a block of 5 x 5 (a screen of that size): all 25 count.
        std::vector<TDevicePixel> small(25, on(7, 8, 9));
        // Side 9 around (2, 2) spans -2 to 6 in both directions and is cut on all four sides to 0
        // to 4.
        QTest::newRow("9x9 clipped to a small screen")
            << small << 5 << d8 << 2 << 2 << 9 << 25 << quint32(RGB(7, 8, 9));
    }
    void averageArea()
    {
        QFETCH(std::vector<TDevicePixel>, block);
        QFETCH(int, width);
        QFETCH(TPixelDepth, depth);
        QFETCH(int, cx);
        QFETCH(int, cy);
        QFETCH(int, side);
        QFETCH(int, count);
        QFETCH(quint32, colour);
        // The rows give no height, so the block's size has to be a whole multiple of its width.
        const int height = int(block.size()) / width;
        const TAreaColour a = AverageArea(block.data(), width, height, depth, cx, cy, side);
        QCOMPARE(a.Count, count);
        QCOMPARE(quint32(a.Colour), colour);
        // With a count of 0 there is no mean to compare, only CLR_INVALID.
        if (count) {
            // The unrounded mean rounds to the same 8 bits.
            QCOMPARE(quint32(RGB(FractionTo8(a.R), FractionTo8(a.G), FractionTo8(a.B))), colour);
        }
    }

    // Sides and zooms outside the accepted set fall back to a default rather than to the nearest
    // accepted one: side 7 becomes 1, not 9.
    void sidesAndSpans()
    {
        QCOMPARE(ValidAverageSide(3), 3);
        QCOMPARE(ValidAverageSide(9), 9);
        QCOMPARE(ValidAverageSide(7), 1);
        QCOMPARE(ValidAverageSide(0), 1);
        QCOMPARE(ValidMagnifierZoom(32), 32);
        QCOMPARE(ValidMagnifierZoom(3), kMagnifierZoom);
        // The 104 x 72 box: the seed's 13 x 9 at 8 x, more or fewer pixels at other zooms.
        const int spans[][4] = {
            {2, 53, 37, 0}, {4, 27, 19, 0}, {8, 13, 9, 0}, {16, 7, 5, 0}, {32, 5, 3, 0}};
        // Each row starts with the zoom, the pixels across and the pixels down. A span is the
        // smallest odd number that fills the box, so one pixel is in the middle: 104 / 32 = 3.25
        // gives 5, and 72 / 32 = 2.25 gives 3.
        for (const auto &s : spans) {
            QCOMPARE(MagnifierSpan(kMagnifierWidth, s[0]), s[1]);
            QCOMPARE(MagnifierSpan(kMagnifierHeight, s[0]), s[2]);
        }
        // A box smaller than one magnified pixel still shows one.
        QCOMPARE(MagnifierSpan(10, 32), 1);
        QCOMPARE(FractionDecimals(TPixelDepth{}), 3);
        // Neighbouring 10-bit values are 1 / 1023, about 0.00098, apart, so three decimals could
        // show two of them alike. At 8 bits the step is about 0.0039 and three are enough.
        QCOMPARE(FractionDecimals(TPixelDepth{1023, 1023, 1023}), 4);
    }

    void fractionTo8_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<int>("expected");
        // 127.5 / 255 is exactly 0.5 in a double, so this row really sits on the half.
        QTest::newRow("half up") << 127.5 / 255 << 128;
        QTest::newRow("below half") << 127.49 / 255 << 127;
        QTest::newRow("negative") << -0.2 << 0;
        QTest::newRow("above one") << 1.3 << 255;
        // Comparisons with NaN are false, so a plain clamp can let it through, and converting it
        // to an integer is undefined. The result has to be 0.
        QTest::newRow("not a number") << std::nan("") << 0;
    }
    void fractionTo8()
    {
        QFETCH(double, v);
        QFETCH(int, expected);
        QCOMPARE(int(FractionTo8(v)), expected);
    }

    void profileTransform_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<double>("r");
        QTest::addColumn<double>("g");
        QTest::addColumn<double>("b");
        const QString srgb = QString::fromLatin1(kSrgb), adobe = QString::fromLatin1(kAdobe);
        QTest::newRow("sRGB display: mid colour") << srgb << 0.2 << 0.6 << 0.8;
        QTest::newRow("sRGB display: black") << srgb << 0.0 << 0.0 << 0.0;
        QTest::newRow("sRGB display: white") << srgb << 1.0 << 1.0 << 1.0;
        // Grey 0.5 is about 0.218 in linear light and about 0.504 in sRGB. That is one 8-bit step
        // from the input, twice the tolerance, so a mere copy of the input would fail.
        QTest::newRow("Adobe RGB display: grey") << adobe << 0.5 << 0.5 << 0.5;
        QTest::newRow("Adobe RGB display: orange")
            << adobe << 200 / 255.0 << 100 / 255.0 << 50 / 255.0;
        // The reckoned red and blue are negative before clamping, so the expected colour is about
        // (0, 1, 0).
        QTest::newRow("Adobe RGB display: green beyond sRGB") << adobe << 0.0 << 1.0 << 0.0;
        QTest::newRow("Adobe RGB display: white") << adobe << 1.0 << 1.0 << 1.0;
    }
    void profileTransform()
    {
        QFETCH(QString, profile);
        QFETCH(double, r);
        QFETCH(double, g);
        QFETCH(double, b);
        const QByteArray bytes = profileBytes(profile.toLatin1().constData());
        if (bytes.isEmpty()) QSKIP("no such profile (icc-profiles-free)");
        const auto t = transformOf(bytes);
        QVERIFY(t);
        const double in[3] = {r, g, b};
        double out[3], want[3];
        t->Apply(in, out);
        if (profile.endsWith(QLatin1String("sRGB.icc")))
            std::copy(in, in + 3, want);
        else
            adobeToSrgb(in, want);
        // Within half an 8-bit step of the standards' own arithmetic.
        for (int i = 0; i < 3; ++i)
            QVERIFY2(
                std::abs(out[i] - want[i]) < 0.5 / 255,
                qPrintable(
                    QStringLiteral("channel %1: %2, reckoned %3").arg(i).arg(out[i]).arg(want[i])));
    }

    void profileNameAndRefusals()
    {
        const QByteArray adobe = profileBytes(kAdobe);
        if (adobe.isEmpty()) QSKIP("no Adobe RGB profile (icc-profiles-free)");
        const auto t = transformOf(adobe);
        QVERIFY(t);
        QVERIFY2(QString::fromStdString(t->Name()).contains(QLatin1String("Adobe")),
                 t->Name().c_str());
        // No profile at all, a cut one, one that is no RGB display's (grey): none made.
        QVERIFY(!TProfileTransform::FromIcc(nullptr, 0));
        // This is far longer than the 128-byte ICC header, so the refusal has to come from the
        // content and not from the length.
        const QByteArray garbage(4096, 'x');
        QVERIFY(!transformOf(garbage));
        // 200 bytes keep the whole header but lose the data that the profile's tags point to.
        QVERIFY(!transformOf(adobe.left(200)));
        const QByteArray grey = profileBytes("/usr/share/color/icc/Gray.icc");
        // A missing grey profile drops only this check, since the ones above have already run.
        if (!grey.isEmpty()) QVERIFY(!transformOf(grey));
    }
};

QTEST_APPLESS_MAIN(TestPickValues)
#include "tst_pickvalues.moc"
