// The colour editor state: typed values to stored ones and back, the recomputations, the
// re-entrancy counter and the two hooks of the window.
#include "SysUtils.h"
#include "TestFixture.h"
#include "colour/ColourState.h"

#include <QTest>

#include <functional>
#include <string>

using namespace tintora;

namespace {
using Shown = QList<int>;

// Stands in for the main window: records every hook call and what the fields would show.
class Probe : public TColourState
{
public:
    using TColourState::FBlue;
    using TColourState::FCb;
    using TColourState::FColor;
    using TColourState::FCr;
    using TColourState::FGreen;
    using TColourState::FHslHue;
    using TColourState::FHslLuminance;
    using TColourState::FHslSaturation;
    using TColourState::FHue;
    using TColourState::FRed;
    using TColourState::FSaturation;
    using TColourState::FUpdating;
    using TColourState::FValue;
    using TColourState::FY;

    // Comparing the whole string checks the number of hook calls and their order at once: "SP"
    // means that each ran once, the fields before the swatch.
    QString log;              // "S" per ShowColorFields, "P" per PaintSwatch
    // Captured inside the hook, so it shows whether all twelve values were already final when the
    // window would write its fields.
    Shown lastShown;          // what ShowColorFields saw last
    // -1 is no possible colour, so it marks that ShowColorFields has not run yet.
    int colorAtShow = -1;     // FColor when the fields were written
    int updatingAtHooks = -1; // FUpdating when the fields were written
    // Optional actions that run after the hook has logged its call, so even a hook that throws
    // leaves its letter in the log.
    std::function<void()> onShow, onPaint;

    // Maps a field's tag to the stored component behind it. The pointer is into this Probe and
    // lives as long as it does. The tag is not checked, so callers keep to 0 up to FieldCount - 1.
    int *stored(int tag)
    {
        // The order must match the tag numbers of TColourState: RGB, HSV, HSL, then Y, Cb, Cr.
        int *components[] = {&FRed,          &FGreen, &FBlue,   &FHue,
                             &FSaturation,   &FValue, &FHslHue, &FHslSaturation,
                             &FHslLuminance, &FY,     &FCb,     &FCr};
        return components[tag];
    }
    // Brings a Probe to a known start: RgbChanged derives the other three groups, and the log is
    // cleared so that a test sees only its own hook calls. lastShown, colorAtShow and
    // updatingAtHooks keep what this call recorded.
    void setRgb(int r, int g, int b)
    {
        FRed = r, FGreen = g, FBlue = b;
        RgbChanged();
        log.clear();
    }
    // Lists the display values in tag order, so expected lists read R G B, H S V, H S L, Y Cb Cr.
    Shown shown() const
    {
        Shown values;
        for (int tag = 0; tag < FieldCount; ++tag)
            values << ShownValue(tag);
        return values;
    }
    Shown rgb() const { return {FRed, FGreen, FBlue}; }

protected:
    void ShowColorFields() override
    {
        log += u'S';
        // The state is read before onShow runs, so whatever a test does in that action cannot
        // alter the record.
        lastShown = shown();
        colorAtShow = FColor;
        updatingAtHooks = FUpdating;
        if (onShow) onShow();
    }
    void PaintSwatch() override
    {
        log += u'P';
        if (onPaint) onPaint();
    }
};
} // namespace

// Each test builds its own Probe, so no colour, log or counter carries over from one row to the
// next.
class TestColourState : public QObject
{
    Q_OBJECT
private slots:
    void startsBlackAndFirstRecomputationFillsTheFields();
    void typedValueSurvivesStoredAndBack_data();
    void typedValueSurvivesStoredAndBack();
    void typedValueIsStored_data();
    void typedValueIsStored();
    void editRecomputesTheOtherGroups_data();
    void editRecomputesTheOtherGroups();
    void hslLuminanceWorkedExample();
    void textThatChangesNothing_data();
    void textThatChangesNothing();
    void eachRecomputationCallsTheHooksOnce_data();
    void eachRecomputationCallsTheHooksOnce();
    void echoesFromWritingTheFieldsAreIgnored();
    void counterIsReleasedWhenAHookThrows();
    void setColor();
    void illegalTag();
};

void TestColourState::startsBlackAndFirstRecomputationFillsTheFields()
{
    // A new object holds zeros throughout, even in Cb and Cr, where zero is not neutral. The
    // groups agree with each other only after a first recomputation.
    Probe p;
    QCOMPARE(p.FColor, 0);
    QCOMPARE(p.FUpdating, 0);
    for (int tag = 0; tag < TColourState::FieldCount; ++tag)
        QCOMPARE(*p.stored(tag), 0);

    p.RgbChanged();
    QCOMPARE(p.log, QStringLiteral("SP"));
    QCOMPARE(p.lastShown, (Shown{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 128, 128}));
    // Stored luminance runs to 65280, so black's 128 is about 0.2 % and is shown as 0.
    QCOMPARE(p.FHslLuminance, 128);
    // Chroma is stored times 256: the neutral 32640 is 127.5 × 256, and the field rounds it up to
    // 128.
    QCOMPARE(p.FCb, 32640);
    QCOMPARE(p.FCr, 32640);
    QCOMPARE(p.FUpdating, 0);
}

// Indexed by tag and used to name the rows, so the order must follow the tags here too.
static const char *const fieldNames[] = {
    "red",       "green",   "blue",           "HSV hue",       "HSV saturation",
    "HSV value", "HSL hue", "HSL saturation", "HSL luminance", "Y",
    "Cb",        "Cr"};

void TestColourState::typedValueSurvivesStoredAndBack_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("typed");
    // Runs through each whole number a field can hold, because a rounding error between the two
    // scales may hit single values only.
    for (int tag = 0; tag < TColourState::FieldCount; ++tag)
        for (int c = 0; c <= TColourState::FieldMax(tag); ++c)
            QTest::addRow("%s %d", fieldNames[tag], c) << tag << c;
}

// The edited group keeps what was typed, so the field shows the typed value again.
void TestColourState::typedValueSurvivesStoredAndBack()
{
    QFETCH(int, tag);
    QFETCH(int, typed);
    Probe p;
    p.setRgb(51, 153, 204);
    // For a value that the field shows already, such as 51 for red, this call changes nothing and
    // the check below still holds.
    p.FactorChange(tag, std::to_string(typed));
    QCOMPARE(p.ShownValue(tag), typed);
    QCOMPARE(p.FUpdating, 0);
}

void TestColourState::typedValueIsStored_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");

    // The two HSV percentages have different scales: saturation 50 is 50 × 256 / 100 = 128, while
    // value 50 is 50 × 255 / 100 = 127.5, rounded to 128.
    QTest::newRow("HSV saturation 50") << 4 << "50" << 128 << 50;
    QTest::newRow("HSV value 50") << 5 << "50" << 128 << 50;
    // HSV hue is stored in thousandths of a degree.
    QTest::newRow("HSV hue 123") << 3 << "123" << 123000 << 123;
    // HSL hue has 6144 steps to the circle: 359 × 6144 / 360 = 6126.9 is stored as 6127, and going
    // back rounds to 359 again.
    QTest::newRow("HSL hue 359") << 6 << "359" << 6127 << 359;
    QTest::newRow("HSL hue 1") << 6 << "1" << 17 << 1;
    // HSL percentages scale by 652.8: 33 gives 21542.4, stored as 21542.
    QTest::newRow("HSL saturation 33") << 7 << "33" << 21542 << 33;
    QTest::newRow("HSL luminance 75") << 8 << "75" << 48960 << 75;
    QTest::newRow("Cb 7") << 10 << "7" << 1792 << 7;
    QTest::newRow("blanks round the number") << 0 << " 42 " << 42 << 42;
    QTest::newRow("plus sign") << 1 << "+42" << 42 << 42;

    // Three digits may be typed into any field: each clamps to its own maximum, and a
    // negative number to 0.
    const int storedMax[] = {255,  255,   255,   360000, 256,   255,
                             6144, 65280, 65280, 65280,  65280, 65280};
    // The limit applies to the typed number, in display units, and the result is then scaled: 999
    // in the Y field becomes 255 and is stored as 255 × 256 = 65280.
    for (int tag = 0; tag < TColourState::FieldCount; ++tag) {
        QTest::addRow("%s 999", fieldNames[tag])
            << tag << "999" << storedMax[tag] << TColourState::FieldMax(tag);
        QTest::addRow("%s -5", fieldNames[tag]) << tag << "-5" << 0 << 0;
    }
}

void TestColourState::typedValueIsStored()
{
    QFETCH(int, tag);
    QFETCH(QString, text);
    Probe p;
    // Every stored component of this colour is neither 0 nor its maximum, so every row is a
    // real change.
    p.setRgb(51, 153, 204);
    p.FactorChange(tag, text.toStdString());
    // QTEST compares with the column of the given name, so this checks the stored scale and the
    // next line the way back to the display.
    QTEST(*p.stored(tag), "stored");
    QTEST(p.ShownValue(tag), "shown");
    QCOMPARE(p.log, QStringLiteral("SP"));
}

void TestColourState::editRecomputesTheOtherGroups_data()
{
    QTest::addColumn<Shown>("start");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Shown>("rgb");
    QTest::addColumn<Shown>("shown");

    // Only Y is edited. Cb and Cr stay at the neutral 32640 that setRgb derived from black, so the
    // result has no tint. On a Probe without that first recomputation they would still be 0.
    QTest::newRow("Y 255 from black gives white")
        << Shown{0, 0, 0} << 9 << "255" << Shown{255, 255, 255}
        << Shown{255, 255, 255, 0, 0, 100, 0, 0, 100, 255, 128, 128};
    // 360 degrees is stored as 360000 and converted like 0, yet the field keeps 360; the
    // red that results has the HSL hue 6144, shown as 360 too.
    QTest::newRow("HSV hue 360") << Shown{51, 153, 204} << 3 << "360" << Shown{204, 51, 51}
                                 << Shown{204, 51, 51, 360, 75, 80, 360, 60, 50, 97, 102, 204};
    // The HSV group was edited and keeps its hue of 200, while the HSL group is derived from the
    // grey and falls back to hue 0.
    QTest::newRow("HSV saturation 0 gives grey")
        << Shown{51, 153, 204} << 4 << "0" << Shown{204, 204, 204}
        << Shown{204, 204, 204, 200, 0, 80, 0, 0, 80, 204, 128, 128};
    QTest::newRow("green 999 clamps to 255")
        << Shown{0, 0, 0} << 1 << "999" << Shown{0, 255, 0}
        << Shown{0, 255, 0, 120, 100, 100, 120, 100, 50, 150, 43, 21};
}

void TestColourState::editRecomputesTheOtherGroups()
{
    QFETCH(Shown, start);
    QFETCH(int, tag);
    QFETCH(QString, text);
    Probe p;
    p.setRgb(start[0], start[1], start[2]);
    p.FactorChange(tag, text.toStdString());
    QTEST(p.rgb(), "rgb");
    QTEST(p.lastShown, "shown");
    // FColor holds blue in the high byte and red in the low one. Taking the value seen by the hook
    // proves that it was composed before the fields were written.
    QCOMPARE(p.colorAtShow, (p.FBlue << 16) + (p.FGreen << 8) + p.FRed);
}

void TestColourState::hslLuminanceWorkedExample()
{
    Probe p;
    p.setRgb(51, 153, 204);
    QCOMPARE(p.shown(), (Shown{51, 153, 204, 200, 75, 80, 200, 60, 50, 128, 170, 72}));

    // 75 % is stored as 75 × 652.8 = 48960. With the hue at 200 and the saturation at 60 %, exact
    // arithmetic gives the channels 153, 204 and 229.5.
    p.FactorChange(TColourState::tagHslLuminance, "75");
    QCOMPARE(p.FHslLuminance, 48960);
    QCOMPARE(p.rgb(), (Shown{153, 204, 229}));
    // HSV is derived from the new whole-number RGB: the saturation is (229 - 153) / 229 × 256,
    // about 85, which the field shows as 33.
    QCOMPARE((Shown{p.FHue, p.FSaturation, p.FValue}), (Shown{199738, 85, 229}));
    // Divided by 256 these are about 191.6, 148.6 and 100.0, hence 192, 149 and 100 in the fields.
    QCOMPARE((Shown{p.FY, p.FCb, p.FCr}), (Shown{49049, 38042, 25592}));
    // The HSL group keeps what was typed, though converting the new RGB back would differ.
    QCOMPARE((Shown{p.FHslHue, p.FHslSaturation}), (Shown{3413, 39168}));
    QCOMPARE(p.lastShown, (Shown{153, 204, 229, 200, 33, 90, 200, 60, 75, 192, 149, 100}));
    QCOMPARE(p.FColor, (229 << 16) + (204 << 8) + 153);
    QCOMPARE(p.log, QStringLiteral("SP"));
}

void TestColourState::textThatChangesNothing_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty field") << 0 << "";
    QTest::newRow("blanks") << 1 << "  ";
    QTest::newRow("letters") << 2 << "abc";
    // The text must be a number as a whole: a valid start such as 12 is not used on its own.
    QTest::newRow("trailing letters") << 3 << "12a";
    QTest::newRow("sign only") << 4 << "-";
    QTest::newRow("two signs") << 5 << "+-5";
    QTest::newRow("decimal point") << 6 << "1.5";
    QTest::newRow("exponent") << 7 << "1e2";
    QTest::newRow("hexadecimal") << 8 << "0x10";
    // A number too large for an int counts as no number and is ignored, unlike 999, which is
    // clamped.
    QTest::newRow("beyond 32 bits") << 9 << "99999999999";
    // The value the field already shows maps back onto the stored one.
    QTest::newRow("red retyped") << 0 << "51";
    // 80 % of 255 is exactly the stored 204, so the equality test finds no change.
    QTest::newRow("HSV value retyped") << 5 << "80";
    QTest::newRow("HSL saturation retyped") << 7 << "60";
}

void TestColourState::textThatChangesNothing()
{
    QFETCH(int, tag);
    QFETCH(QString, text);
    Probe p;
    p.setRgb(51, 153, 204);
    Shown before;
    // All twelve stored components are compared, since a rounding change in another group would
    // not always show in its field.
    for (int t = 0; t < TColourState::FieldCount; ++t)
        before << *p.stored(t);

    p.FactorChange(tag, text.toStdString());

    Shown after;
    for (int t = 0; t < TColourState::FieldCount; ++t)
        after << *p.stored(t);
    QCOMPARE(after, before);
    // An empty log means that the hooks were not called either, so ignored text causes no repaint.
    QCOMPARE(p.log, QString());
    QCOMPARE(p.FUpdating, 0);

    // A number typed afterwards applies again (emptying a field is no lasting state).
    p.FactorChange(0, "10");
    QCOMPARE(p.FRed, 10);
}

void TestColourState::eachRecomputationCallsTheHooksOnce_data()
{
    QTest::addColumn<std::function<void(Probe &)>>("change");
    // The lambdas are wrapped explicitly because the data stream takes the type of what it is
    // given, and a bare lambda would not match the column's type.
    QTest::newRow("RgbChanged") << std::function<void(Probe &)>([](Probe &p) { p.RgbChanged(); });
    QTest::newRow("HsvChanged") << std::function<void(Probe &)>([](Probe &p) { p.HsvChanged(); });
    QTest::newRow("HslChanged") << std::function<void(Probe &)>([](Probe &p) { p.HslChanged(); });
    QTest::newRow("YCbCrChanged") << std::function<void(Probe &)>(
        [](Probe &p) { p.YCbCrChanged(); });
    // A list row equal to the current colour still recomputes: that path has no equality test.
    QTest::newRow("same RGB from a list row")
        << std::function<void(Probe &)>([](Probe &p) { p.FRed = 51, p.RgbChanged(); });
    // In the starting colour no field shows 1, so each of these rows is a real change. The tag is
    // captured by value because the lambda runs long after the loop has ended.
    for (int tag = 0; tag < TColourState::FieldCount; ++tag)
        QTest::addRow("typed into %s", fieldNames[tag])
            << std::function<void(Probe &)>([tag](Probe &p) { p.FactorChange(tag, "1"); });
    // 7 is a dark red and differs from the starting colour; an equal colour would call no hook.
    QTest::newRow("SetColor") << std::function<void(Probe &)>([](Probe &p) { p.SetColor(7); });
}

void TestColourState::eachRecomputationCallsTheHooksOnce()
{
    QFETCH(std::function<void(Probe &)>, change);
    Probe p;
    p.setRgb(51, 153, 204);
    change(p);
    QCOMPARE(p.log, QStringLiteral("SP"));
    // The counter must be above zero while the fields are written, as that is how their change
    // events are told apart from typing. After the change it is back at 0.
    QVERIFY(p.updatingAtHooks > 0);
    QCOMPARE(p.colorAtShow, (p.FBlue << 16) + (p.FGreen << 8) + p.FRed);
    QCOMPARE(p.FColor, p.colorAtShow);
    QCOMPARE(p.FUpdating, 0);
}

// Writing a field fires its change event at once; those nested reports must change nothing,
// or a half-written set of fields would feed back into the colour.
void TestColourState::echoesFromWritingTheFieldsAreIgnored()
{
    Probe p;
    p.setRgb(51, 153, 204);
    // Plays the part of the edit fields: while they are being written, each reports a change. The
    // action is set after setRgb, so it runs only for the edit below.
    p.onShow = [&p] {
        for (int tag = 0; tag < TColourState::FieldCount; ++tag)
            p.FactorChange(tag, "3");
        p.FactorChange(99, "3"); // not even an illegal tag is looked at
    };
    p.FactorChange(TColourState::tagBlue, "100");
    // Blue alone has changed. Had one nested call got through, a 3 would have reached some
    // component and the log would hold more than one SP.
    QCOMPARE(p.rgb(), (Shown{51, 153, 100}));
    // (51 + 153) / 2 = 102, and 102 / 255 is 40 %.
    QCOMPARE(p.ShownValue(TColourState::tagHslLuminance), 40);
    QCOMPARE(p.log, QStringLiteral("SP"));
    QCOMPARE(p.FUpdating, 0);
}

void TestColourState::counterIsReleasedWhenAHookThrows()
{
    Probe p;
    p.setRgb(51, 153, 204);
    // The swatch is the second hook, so the exception leaves in the middle of an update, with the
    // counter raised.
    p.onPaint = [] { throw EUserError("paint failed"); };
    QVERIFY_THROWS_EXCEPTION(EUserError, p.FactorChange(TColourState::tagRed, "1"));
    // A counter left above zero would make FactorChange take all later typing for echoes, and the
    // fields would stop working.
    QCOMPARE(p.FUpdating, 0);
    // SetColor is tried separately, since it must release the counter on this path as well.
    QVERIFY_THROWS_EXCEPTION(EUserError, p.SetColor(0x123456));
    QCOMPARE(p.FUpdating, 0);

    p.onPaint = nullptr;
    // The throwing calls logged their letters before the exception, so the log is emptied to count
    // the next edit alone.
    p.log.clear();
    p.FactorChange(TColourState::tagRed, "2");
    QCOMPARE(p.FRed, 2);
    QCOMPARE(p.log, QStringLiteral("SP"));
}

void TestColourState::setColor()
{
    Probe p;
    // Black at creation: the same colour again does nothing at all.
    p.SetColor(0);
    QCOMPARE(p.log, QString());

    // The byte order is 0x00BBGGRR, so CC is blue, 99 green and 33 red: the colour 51, 153, 204
    // used throughout these tests.
    p.SetColor(0x00CC9933);
    QCOMPARE(p.rgb(), (Shown{0x33, 0x99, 0xCC}));
    QCOMPARE(p.FColor, 0x00CC9933);
    QCOMPARE(p.lastShown, (Shown{51, 153, 204, 200, 75, 80, 200, 60, 50, 128, 170, 72}));
    QCOMPARE(p.log, QStringLiteral("SP"));

    p.log.clear();
    p.SetColor(0x00CC9933);
    // Setting the current colour again returns without calling a hook, whereas RgbChanged
    // recomputes even when nothing differs.
    QCOMPARE(p.log, QString());
    QCOMPARE(p.FUpdating, 0);
}

void TestColourState::illegalTag()
{
    // The valid tags are 0 to 11, so -1 and 12 are the nearest illegal ones on each side.
    for (int tag : {-1, 12, 1000}) {
        Probe p;
        p.setRgb(51, 153, 204);
        try {
            p.FactorChange(tag, "10");
            // Reached only if no exception came. QFAIL records the failure and leaves the test
            // function.
            QFAIL(qPrintable(QStringLiteral("tag %1 was accepted").arg(tag)));
        } catch (const EUserError &e) {
            // The text is compared literally, so rewording the message in TColourState breaks this
            // test.
            QCOMPARE(e.Message(), std::string("TfrmTintora.edtFactorChange:Illegal iIndex"));
        }
        // A rejected tag must leave the object as it was: counter at 0, no hook called, colour
        // unchanged.
        QCOMPARE(p.FUpdating, 0);
        QCOMPARE(p.log, QString());
        QCOMPARE(p.rgb(), (Shown{51, 153, 204}));
    }
}

TINTORA_TEST_APPLESS_MAIN(TestColourState)

#include "tst_colourstate.moc"
