// The numeric edit's arithmetic: text forms, the value grid, quantizing and stepping.
#include "TestFixture.h"
#include "controls/EditMath.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace tintora;

// Checks the numeric edit's arithmetic as plain functions, with no control involved. Tests come in
// pairs: Qt runs the function ending in _data first, then calls its partner once for each row,
// which fetches the columns by name and compares one result. The tables cover number and
// hexadecimal text in both directions, rounding to a value grid, and stepping with clamped or
// wrapped ends. noGridPointSkipped differs in that it walks a whole range up and down again,
// feeding each result into the next step, to catch rounding errors that single rows would miss.
class TestEditMath : public QObject
{
    Q_OBJECT
private slots:
    void floatToText_data();
    void floatToText();
    void textToFloat_data();
    void textToFloat();
    void hexText_data();
    void hexText();
    void hexToInt_data();
    void hexToInt();
    void quantize_data();
    void quantize();
    void gridValue_data();
    void gridValue();
    void steps_data();
    void steps();
    void noGridPointSkipped_data();
    void noGridPointSkipped();
    void stepRange_data();
    void stepRange();
};

void TestEditMath::floatToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("integer") << 255.0 << "255";
    QTest::newRow("zero") << 0.0 << "0";
    // Negative zero compares equal to zero but carries a sign bit, which must not show up as "-0".
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("negative fraction") << -12.25 << "-12.25";
    // The sum is 0.30000000000000004 as a double. Rounded to fifteen significant digits its tail
    // is all zeros, and those are dropped.
    QTest::newRow("binary noise hidden") << 0.1 + 0.2 << "0.3";
    QTest::newRow("fifteen digits") << 1.0 / 3 << "0.333333333333333";
    // This is the smallest power of ten written in fixed form; one decade lower, the exponent form
    // takes over.
    QTest::newRow("smallest fixed") << 0.00001 << "0.00001";
    QTest::newRow("below fixed") << 0.000001 << "1E-6";
    QTest::newRow("below fixed with digits") << -0.0000015 << "-1.5E-6";
    QTest::newRow("fifteen integer digits") << 123456789012345.0 << "123456789012345";
    // Sixteen integer digits no longer fit into fifteen, so the text turns to the exponent form
    // and its last digit rounds from 5 up to 6.
    QTest::newRow("sixteen integer digits") << 1234567890123456.0 << "1.23456789012346E15";
    QTest::newRow("large round") << 1e20 << "1E20";
    QTest::newRow("rounds up to next power") << 9.9999999999999999 << "10";
    QTest::newRow("trailing zeros of a decade") << 1000.0 << "1000";
}

void TestEditMath::floatToText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FloatToText(value)), text);
}

void TestEditMath::textToFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "255" << true << 255.0;
    QTest::newRow("negative decimal") << "-12.25" << true << -12.25;
    // A digit on one side of the point is enough, before or after it. A point with no digit at all
    // is refused further down.
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("trailing point") << "5." << true << 5.0;
    QTest::newRow("exponent") << "1.5E-6" << true << 1.5e-6;
    QTest::newRow("lower-case exponent") << "2e3" << true << 2000.0;
    QTest::newRow("plus sign") << "+7" << true << 7.0;
    QTest::newRow("blanks round it") << " 42 " << true << 42.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("lone minus") << "-" << false << 0.0;
    QTest::newRow("lone point") << "." << false << 0.0;
    QTest::newRow("minus point") << "-." << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("letters") << "12a" << false << 0.0;
    QTest::newRow("comma is no decimal point") << "1,5" << false << 0.0;
    // The C library's own parser accepts this word and the hexadecimal form below, so a plain call
    // to it would not satisfy these rows.
    QTest::newRow("infinity word") << "inf" << false << 0.0;
    QTest::newRow("hexadecimal float") << "0x10" << false << 0.0;
    // The form is correct, but the value lies beyond the largest double, about 1.8E308. It must
    // fail and not become infinity.
    QTest::newRow("overflow") << "1e400" << false << 0.0;
    QTest::newRow("minus inside") << "1-2" << false << 0.0;
}

void TestEditMath::textToFloat()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto parsed = TextToFloat(text.toStdString());
    QCOMPARE(parsed.has_value(), ok);
    // The value is looked at only on success, since reading an empty optional is undefined. The
    // 0.0 in the failing rows is just a filler.
    if (ok) QCOMPARE(*parsed, value);
}

void TestEditMath::hexText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("byte") << 255.0 << "FF";
    QTest::newRow("no leading zeros") << 16.0 << "10";
    // Negative values appear as their 32-bit two's complement, so -1 has all eight digits set.
    QTest::newRow("minus one") << -1.0 << "FFFFFFFF";
    // 254.5 is rounded to 255 before conversion; cutting off the fraction would give "FE".
    QTest::newRow("rounded first") << 254.5 << "FF";
}

void TestEditMath::hexText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(IntToHexText(value)), text);
}

void TestEditMath::hexToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("upper") << "FF" << 255;
    QTest::newRow("lower") << "ff" << 255;
    // A bad character still takes up a place: 1 * 16 + 0 = 16.
    QTest::newRow("non-digit counts zero") << "1G" << 16;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("all ones") << "FFFFFFFF" << -1;
    // Nine digits make 2^32 + 1. Only the low 32 bits are kept, which leaves 1.
    QTest::newRow("wraps past 32 bits") << "100000001" << 1;
}

void TestEditMath::hexToInt()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(HexToInt(text.toStdString()), value);
}

void TestEditMath::quantize_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("expected");
    // The bound with the larger magnitude sets the rounding unit, three decades below its leading
    // digit: 255 leads with hundreds, so the unit is 0.1.
    QTest::newRow("hundreds keep tenths") << 12.34 << 0.0 << 255.0 << 12.3;
    QTest::newRow("exact tenth") << 0.30000000000000004 << 0.0 << 100.0 << 0.3;
    QTest::newRow("thousands keep units") << 12.6 << 0.0 << 1000.0 << 13.0;
    QTest::newRow("units keep thousandths") << 0.12345 << 0.0 << 1.0 << 0.123;
    QTest::newRow("ten thousands keep tens") << 1234.0 << 0.0 << 10000.0 << 1230.0;
    // The magnitude counts, not the sign: 360 outweighs 10, so tenths are kept.
    QTest::newRow("larger bound is the negative one") << -12.34 << -360.0 << 10.0 << -12.3;
    // Bounds of zero have no leading digit to derive a unit from, so this case needs its own
    // answer, zero.
    QTest::newRow("both bounds zero") << 5.0 << 0.0 << 0.0 << 0.0;
}

void TestEditMath::quantize()
{
    QFETCH(double, x);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, expected);
    // QCOMPARE allows doubles a relative difference of about one part in 10^12, so the last bits
    // need not agree.
    QCOMPARE(QuantizeValue(x, min, max), expected);
}

void TestEditMath::gridValue_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("precision");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("expected");
    QTest::newRow("half rounds up") << 12.5 << 1.0 << 0.0 << 100.0 << 13.0;
    QTest::newRow("negative half away") << -2.5 << 1.0 << -10.0 << 100.0 << -3.0;
    // 1.3 / 0.5 = 2.6 rounds to 3 grid steps, and 3 * 0.5 = 1.5.
    QTest::newRow("half grid") << 1.3 << 0.5 << 0.0 << 100.0 << 1.5;
    QTest::newRow("above max") << 300.0 << 1.0 << 0.0 << 255.0 << 255.0;
    QTest::newRow("below min") << -4.0 << 1.0 << 0.0 << 255.0 << 0.0;
    // Comparisons with a NaN are false, so an ordinary range check would let it through; the lower
    // bound is the defined result.
    QTest::newRow("not a number goes to min")
        << std::numeric_limits<double>::quiet_NaN() << 1.0 << 3.0 << 255.0 << 3.0;
}

void TestEditMath::gridValue()
{
    QFETCH(double, v);
    QFETCH(double, precision);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, expected);
    QCOMPARE(GridValue(v, precision, min, max), expected);
}

void TestEditMath::steps_data()
{
    // bias: the Up rules and the down spin button use Precision / 100, the Down key Precision.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("precision");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("up");
    QTest::addColumn<double>("downKey");
    QTest::addColumn<double>("downSpin");
    QTest::newRow("line at multiple") << 10.0 << 1.0 << 1.0 << 11.0 << 9.0 << 9.0;
    // A step goes to the next multiple of the step size and does not add it to x: from 12 with
    // step 5 to 15 or 10, not 17 or 7.
    QTest::newRow("page between multiples") << 12.0 << 1.0 << 5.0 << 15.0 << 10.0 << 10.0;
    QTest::newRow("page at multiple") << 10.0 << 1.0 << 5.0 << 15.0 << 5.0 << 5.0;
    QTest::newRow("page just below multiple") << 7.0 << 1.0 << 5.0 << 10.0 << 5.0 << 5.0;
    QTest::newRow("line 2 at odd") << 5.0 << 1.0 << 2.0 << 6.0 << 4.0 << 4.0;
    // Multiples are sought towards minus infinity for negative values as well: from -3 with step
    // 2, down is -4 and up is -2.
    QTest::newRow("negative") << -3.0 << 1.0 << 2.0 << -2.0 << -4.0 << -4.0;
    QTest::newRow("half grid between multiples") << 10.5 << 0.5 << 1.0 << 11.0 << 10.0 << 10.0;
}

void TestEditMath::steps()
{
    QFETCH(double, x);
    QFETCH(double, precision);
    QFETCH(double, step);
    QFETCH(double, up);
    QFETCH(double, downKey);
    QFETCH(double, downSpin);
    QCOMPARE(StepUp(x, precision / 100, step), up);
    QCOMPARE(StepDown(x, precision, step), downKey);
    QCOMPARE(StepDown(x, precision / 100, step), downSpin);
}

void TestEditMath::noGridPointSkipped_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("max");
    QTest::newRow("tenths") << 0.1 << 100.0;
    QTest::newRow("hundredths") << 0.01 << 10.0;
    QTest::newRow("twentieths") << 0.05 << 50.0;
    QTest::newRow("fifths") << 0.2 << 255.0;
    QTest::newRow("thousandths") << 0.001 << 1.0;
}

// Every grid point reached by stepping, up or down, is the neighbour of the one before: the
// floating-point quotient of an exact multiple must not fall just short of the whole number.
void TestEditMath::noGridPointSkipped()
{
    QFETCH(double, step);
    QFETCH(double, max);
    // The quotient may fall just below a whole number, and the cast alone would then lose the last
    // point.
    const int points = static_cast<int>(std::round(max / step));
    int skipped = 0;
    int firstSkip = -1;
    double p = 0;
    for (int k = 0; k < points; ++k) {
        // Quantizing after every step stops errors from adding up, and each step starts from the
        // previous result, as repeated key presses would.
        const double next = QuantizeValue(StepUp(p, step / 100, step), 0, max);
        // Both sides are compared as grid numbers: 0.3 / 0.1 is slightly under 3 as a double but
        // rounds to 3. The counter is raised only on a mismatch, and the first one keeps its
        // position.
        if (std::round(next / step) != k + 1 && skipped++ == 0) firstSkip = k;
        p = next;
    }
    // p still holds the top value from the way up, so this loop walks the same points back to
    // zero.
    for (int k = points; k > 0; --k) {
        const double keyDown = QuantizeValue(StepDown(p, step, step), 0, max);
        const double spinDown = QuantizeValue(StepDown(p, step / 100, step), 0, max);
        // The key and the spin button pass different biases but must land on the same point, and
        // that point must be the direct neighbour below.
        if ((std::round(keyDown / step) != k - 1 || spinDown != keyDown) && skipped++ == 0)
            firstSkip = k;
        p = keyDown;
    }
    QVERIFY2(
        skipped == 0,
        qPrintable(QStringLiteral("%1 skips, first at grid point %2").arg(skipped).arg(firstSkip)));
}

void TestEditMath::stepRange_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<double>("expected");
    QTest::newRow("above, clamped") << 361.0 << false << 360.0;
    QTest::newRow("below, clamped") << -1.0 << false << 0.0;
    // Wrapping goes to the opposite bound and does not carry the excess over: 361 gives 0, not 1.
    QTest::newRow("above, wrapped") << 361.0 << true << 0.0;
    QTest::newRow("below, wrapped") << -1.0 << true << 360.0;
    // A value within the bounds is left alone even when wrapping is on.
    QTest::newRow("inside") << 12.0 << true << 12.0;
}

void TestEditMath::stepRange()
{
    QFETCH(double, x);
    QFETCH(bool, wrap);
    QFETCH(double, expected);
    QCOMPARE(StepRange(x, 0, 360, wrap), expected);
}

TINTORA_TEST_APPLESS_MAIN(TestEditMath)

#include "tst_editmath.moc"
