// The popup track bar's scale and placement.
#include "TestFixture.h"
#include "controls/TrackScale.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace tintora;

// Checks the arithmetic behind the popup track bar with tables of inputs and results, without
// opening a window. The small roundings are tested first, then the mapping between a position
// index and a value, then BuildPopupScale, which yields position count, width, labels and ticks,
// or nothing for an unusable range. ThumbOffset and PlacePopup turn such results into pixels. The
// metatype declaration lets a table column carry the style.
Q_DECLARE_METATYPE(tintora::TEditTrackBarPlxStyle)

namespace {
using S = TEditTrackBarPlxStyle;
// Collects one field of the labels into a Qt list, so that QCOMPARE can compare it with a table
// column as a whole. LabelXs does the same for the positions.
QStringList LabelTexts(const TPopupScale &s)
{
    QStringList out;
    for (const auto &l : s.Labels)
        out << QString::fromStdString(l.Text);
    return out;
}
QList<int> LabelXs(const TPopupScale &s)
{
    QList<int> out;
    for (const auto &l : s.Labels)
        out << l.X;
    return out;
}
} // namespace

class TestTrackScale : public QObject
{
    Q_OBJECT
private slots:
    void niceNumber_data();
    void niceNumber();
    void roundToSignificant_data();
    void roundToSignificant();
    void indexValue_data();
    void indexValue();
    void popupScale_data();
    void popupScale();
    void noScale_data();
    void noScale();
    void thumbOffset();
    void placement_data();
    void placement();
};

void TestTrackScale::niceNumber_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("nice");
    // The leading digits decide, and the power of ten is kept: 14.9 is 1.49 times 10 and gives 10.
    // The limits are 1.5, 3 and somewhere above 5.1, with results 1, 2, 5 or 10.
    QTest::newRow("below 1.5") << 14.9 << 10.0;
    QTest::newRow("1.5 gives 2") << 1.5 << 2.0;
    QTest::newRow("below 3") << 0.29 << 0.2;
    QTest::newRow("3 gives 5") << 300.0 << 500.0;
    QTest::newRow("51 gives 50") << 51.0 << 50.0;
    QTest::newRow("7 gives 10") << 7.0 << 10.0;
    QTest::newRow("72 gives 100") << 72.0 << 100.0;
}

void TestTrackScale::niceNumber()
{
    QFETCH(double, x);
    QFETCH(double, nice);
    QCOMPARE(NiceNumber(x), nice);
}

void TestTrackScale::roundToSignificant_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::newRow("three of 1234") << 3 << 1234.0 << 1230.0;
    QTest::newRow("two of 0.1234") << 2 << 0.1234 << 0.12;
    // Zero has no leading digit and no logarithm, so it must come back unchanged.
    QTest::newRow("zero") << 2 << 0.0 << 0.0;
    // -25 is -2.5 tens, and the half moves away from zero to -3 tens.
    QTest::newRow("negative half away") << 1 << -25.0 << -30.0;
    QTest::newRow("two of sqrt 10") << 2 << std::sqrt(10.0) << 3.2;
}

void TestTrackScale::roundToSignificant()
{
    QFETCH(int, digits);
    QFETCH(double, x);
    QFETCH(double, expected);
    QCOMPARE(RoundToSignificant(digits, x), expected);
}

void TestTrackScale::indexValue_data()
{
    QTest::addColumn<S>("style");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("back"); // ValueToIndex of the value
    QTest::newRow("linear start") << S::etbpsNormal << 0.0 << 1.0 << 0 << 0.0 << 0;
    QTest::newRow("linear offset") << S::etbpsNormal << 50.0 << 1.0 << 10 << 60.0 << 10;
    QTest::newRow("linear tenths") << S::etbpsNormal << 0.0 << 0.1 << 7 << 0.7 << 7;
    // Values keep three significant digits, so index 1234 gives 1230. The way back therefore
    // yields 1230 and not the index it started from.
    QTest::newRow("linear three digits") << S::etbpsNormal << 0.0 << 1.0 << 1234 << 1230.0 << 1230;
    // The sum -1 + 2 * 0.5 has to be exactly 0, since the comparison of doubles is relative and
    // leaves no tolerance at zero.
    QTest::newRow("linear near zero") << S::etbpsNormal << -1.0 << 0.5 << 2 << 0.0 << 2;
    // In this style the line is a step of the decimal exponent: 100 steps of 0.01 make one decade,
    // from 1 to 10.
    QTest::newRow("log decade") << S::etbpsExp1 << 1.0 << 0.01 << 100 << 10.0 << 100;
    QTest::newRow("log from 10") << S::etbpsExp1 << 10.0 << 0.5 << 2 << 100.0 << 2;
    // This style walks 1, 2, ... 9, 10, 20, so the step grows tenfold at each decade: index 8 is
    // 9, index 9 is 10 and index 10 is 20.
    QTest::newRow("nine per decade, 10") << S::etbpsExp2 << 1.0 << 1.0 << 9 << 10.0 << 9;
    QTest::newRow("nine per decade, 20") << S::etbpsExp2 << 1.0 << 1.0 << 10 << 20.0 << 10;
    QTest::newRow("nine per decade, 9") << S::etbpsExp2 << 1.0 << 1.0 << 8 << 9.0 << 8;
    // A start inside a decade shortens the first stretch: from 30 it takes seven steps of 10 to
    // reach 100.
    QTest::newRow("nine per decade from 30") << S::etbpsExp2 << 30.0 << 1.0 << 7 << 100.0 << 7;
}

void TestTrackScale::indexValue()
{
    QFETCH(S, style);
    QFETCH(double, lo);
    QFETCH(double, line);
    QFETCH(int, index);
    QFETCH(double, value);
    QFETCH(int, back);
    // The upper bound only completes the range here. Index 1234 passes the bound of 1000 and is
    // still expected to give 1230, so IndexToValue does not clamp.
    const TTrackRange r{style, lo, lo + 1000, line};
    QCOMPARE(IndexToValue(r, index), value);
    QCOMPARE(ValueToIndex(r, value), back);
}

void TestTrackScale::popupScale_data()
{
    QTest::addColumn<S>("style");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("line");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("h");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<int>>("xs");
    QTest::addColumn<QList<int>>("ticks"); // empty: every interior position

    // A fifth of the range is 51, which NiceNumber turns into a label distance of 50. The upper
    // end is always labelled in these rows, and 250 is left out beside it.
    QTest::newRow("0 to 255") << S::etbpsNormal << 0.0 << 255.0 << 1.0 << 256 << 256
                              << QStringList{"0", "50", "100", "150", "200", "255"}
                              << QList<int>{0, 50, 100, 150, 200, 256}
                              << QList<int>{50, 100, 150, 200};
    // With more than 256 positions the width stays at 256, so neighbouring positions can share a
    // pixel.
    QTest::newRow("0 to 360") << S::etbpsNormal << 0.0 << 360.0 << 1.0 << 361 << 256
                              << QStringList{"0", "100", "200", "300", "360"}
                              << QList<int>{0, 71, 142, 213, 256} << QList<int>{100, 200, 300};
    // With fewer positions the width is the largest multiple of their number up to 256: 101
    // positions get 2 pixels each, 202 in all.
    QTest::newRow("0 to 100") << S::etbpsNormal << 0.0 << 100.0 << 1.0 << 101 << 202
                              << QStringList{"0", "20", "40", "60", "80", "100"}
                              << QList<int>{0, 40, 80, 121, 161, 202} << QList<int>{20, 40, 60, 80};
    QTest::newRow("tenths 0 to 1")
        << S::etbpsNormal << 0.0 << 1.0 << 0.1 << 11 << 253
        << QStringList{"0", "0.2", "0.4", "0.6", "0.8", "1"}
        << QList<int>{0, 50, 101, 151, 202, 253} << QList<int>{2, 4, 6, 8};
    // Ticks are position indexes and not values: the value 0 has index 100.
    QTest::newRow("negative -100 to 100")
        << S::etbpsNormal << -100.0 << 100.0 << 1.0 << 201 << 201
        << QStringList{"-100", "-50", "0", "50", "100"} << QList<int>{0, 50, 100, 150, 201}
        << QList<int>{50, 100, 150};
    // Three decades in steps of 0.01 give 300 steps and 301 positions. Half decades are labelled
    // with two significant digits, so 3.16 appears as 3.2, while the ticks are 50 indexes apart.
    QTest::newRow("log 1 to 1000")
        << S::etbpsExp1 << 1.0 << 1000.0 << 0.01 << 301 << 256
        << QStringList{"1", "3.2", "10", "32", "100", "320", "1000"}
        << QList<int>{0, 42, 85, 128, 170, 213, 256} << QList<int>{50, 100, 150, 200, 250};
    // Three decades of nine steps give 27 steps and 28 positions. The label 5 has index 4, and 4 *
    // 252 / 27 gives 37.
    QTest::newRow("nine per decade 1 to 1000")
        << S::etbpsExp2 << 1.0 << 1000.0 << 1.0 << 28 << 252
        << QStringList{"1", "5", "10", "50", "100", "500", "1000"}
        << QList<int>{0, 37, 84, 121, 168, 205, 252} << QList<int>{};
    QTest::newRow("nine per decade 10 to 10000")
        << S::etbpsExp2 << 10.0 << 10000.0 << 1.0 << 28 << 252
        << QStringList{"10", "50", "100", "500", "1000", "5000", "10000"}
        << QList<int>{0, 37, 84, 121, 168, 205, 252} << QList<int>{};
    QTest::newRow("nine per decade from 3")
        << S::etbpsExp2 << 3.0 << 1000.0 << 1.0 << 26 << 234
        << QStringList{"3", "5", "10", "50", "100", "500", "1000"}
        << QList<int>{0, 18, 65, 102, 149, 187, 234} << QList<int>{};
    // 10 is only one step after 9, about 12 pixels away, and gets no label.
    QTest::newRow("nine per decade from 9") << S::etbpsExp2 << 9.0 << 1000.0 << 1.0 << 20 << 240
                                            << QStringList{"9", "50", "100", "500", "1000"}
                                            << QList<int>{0, 63, 126, 176, 240} << QList<int>{};
}

void TestTrackScale::popupScale()
{
    QFETCH(S, style);
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(double, line);
    QFETCH(int, n);
    QFETCH(int, h);
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, xs);
    QFETCH(QList<int>, ticks);
    const auto scale = BuildPopupScale({style, lo, hi, line});
    // The result may be empty, so it is checked before it is read below.
    QVERIFY(scale);
    QCOMPARE(scale->N, n);
    QCOMPARE(scale->H, h);
    QCOMPARE(LabelTexts(*scale), labels);
    QCOMPARE(LabelXs(*scale), xs);
    // An empty column stands for a tick at each position except the two ends, which saves writing
    // out long lists. Such a row cannot express a scale without ticks.
    if (ticks.isEmpty())
        for (int i = 1; i <= n - 2; ++i)
            ticks << i;
    QCOMPARE(QList<int>(scale->Ticks.begin(), scale->Ticks.end()), ticks);
}

void TestTrackScale::noScale_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<S>("style");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("line");
    QTest::newRow("empty range") << S::etbpsNormal << 5.0 << 5.0 << 1.0;
    QTest::newRow("reversed range") << S::etbpsNormal << 6.0 << 5.0 << 1.0;
    // The range holds only a third of a step, which rounds to none and would leave a single
    // position.
    QTest::newRow("step below half the range") << S::etbpsNormal << 0.0 << 1.0 << 3.0;
    QTest::newRow("zero step") << S::etbpsNormal << 0.0 << 10.0 << 0.0;
    QTest::newRow("negative step") << S::etbpsNormal << 0.0 << 10.0 << -1.0;
    // This would take 1e12 steps, more than an int can count.
    QTest::newRow("too many positions") << S::etbpsNormal << 0.0 << 1e9 << 1e-3;
    // Comparisons with NaN are false, so a plain test for a reversed range would let it through.
    QTest::newRow("not a number") << S::etbpsNormal << nan << 10.0 << 1.0;
    QTest::newRow("log from zero") << S::etbpsExp1 << 0.0 << 10.0 << 0.01;
    QTest::newRow("log from negative") << S::etbpsExp1 << -1.0 << 10.0 << 0.01;
    QTest::newRow("nine per decade from zero") << S::etbpsExp2 << 0.0 << 10.0 << 1.0;
    // Both ends fall on the digit 2, so there is no second position to move to.
    QTest::newRow("nine per decade within one digit") << S::etbpsExp2 << 2.0 << 2.2 << 1.0;
}

// Ranges that cannot carry a scale give none, rather than a division by zero, an endless label
// loop or a track of billions of positions.
void TestTrackScale::noScale()
{
    QFETCH(S, style);
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(double, line);
    QVERIFY(!BuildPopupScale({style, lo, hi, line}));
}

void TestTrackScale::thumbOffset()
{
    // A track 272 pixels wide keeps 8 at each end: position 128 of 0..255 sits at 136.
    QCOMPARE(ThumbOffset(0, 0, 255, 272), 8);
    // 128 * 256 / 255 is 128.5, cut to 128, plus the margin of 8.
    QCOMPARE(ThumbOffset(128, 0, 255, 272), 136);
    QCOMPARE(ThumbOffset(255, 0, 255, 272), 264);
    // A value so large that the label loop's step is lost in its last bits still ends.
    const double lo = 1e20;
    // Near 1e20 neighbouring doubles are 16384 apart, so this range is the smallest possible one.
    // A line of 8192 divides it into two steps and thus three positions, while adding a fifth of
    // the range to the lower bound would leave it unchanged.
    const auto huge = BuildPopupScale({S::etbpsNormal, lo, std::nextafter(lo, 2 * lo), 8192});
    QVERIFY(huge);
    QCOMPARE(huge->N, 3);
}

void TestTrackScale::placement_data()
{
    QTest::addColumn<int>("editBottom");
    QTest::addColumn<int>("pointerX");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("shift");
    // popup 286 x 43, track 8 pixels into it, thumb at 136, edit 21 high, screen 1280 x 1024
    QTest::newRow("free") << 500 << 600 << 456 << 500 << 0;
    // 981 + 43 is exactly 1024, so touching the screen's lower edge still counts as fitting.
    QTest::newRow("just fits the bottom") << 981 << 600 << 456 << 981 << 0;
    // 1010 + 43 passes 1024, so the popup goes above the edit: 1010 - 21 - 43 = 946.
    QTest::newRow("bottom of the screen opens above") << 1010 << 600 << 456 << 946 << 0;
    // The wanted left edge is 50 - 144 = -94. It is moved to 0, and shift reports the 94 pixels by
    // which the thumb has left the pointer.
    QTest::newRow("left edge pushes right") << 500 << 50 << 0 << 500 << 94;
    // The wanted 1106 is limited to 1280 - 286 = 994, so the shift is -112. Its sign gives the
    // direction of the move.
    QTest::newRow("right edge pushes left") << 500 << 1250 << 994 << 500 << -112;
    QTest::newRow("bottom left corner") << 1010 << 50 << 0 << 946 << 94;
}

void TestTrackScale::placement()
{
    QFETCH(int, editBottom);
    QFETCH(int, pointerX);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, shift);
    const TPopupPlacementInput in{editBottom, 21, pointerX, 8, 136, 286, 43, {0, 0, 1280, 1024}};
    // The parentheses around the expected value are needed because the preprocessor would
    // otherwise take the commas inside the braces as separating macro arguments.
    QCOMPARE(PlacePopup(in), (TPopupPlacement{left, top, shift}));
}

TINTORA_TEST_APPLESS_MAIN(TestTrackScale)

#include "tst_trackscale.moc"
