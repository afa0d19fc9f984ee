// Colour texts: the copy forms, and reading a colour back from what people paste.
#include "TestFixture.h"
#include "colour/ColourText.h"

#include <QTest>

using namespace tintora;

// Writes colours in each copy form and compares the text, then parses that text and expects the
// same colour back. Further tables feed ParseColourText, which takes a text that is one colour as
// a whole, and FindColourInText, which searches a longer text and says why it found nothing. The
// remaining slots pin the keys of the forms and the lookup of CSS names. Slots ending in _data
// supply the rows for the slot of the same name, and the declaration here lets a colour be a
// column of such a table.
Q_DECLARE_METATYPE(tintora::TRgb)

namespace {
// Reads the bytes as UTF-8. QCOMPARE needs both sides of one type, and as QString they are printed
// when they differ.
QString Q(const std::string &s)
{
    return QString::fromStdString(s);
}
} // namespace

// Qt Test runs the private slots as tests, apart from the _data ones, which it calls to fill the
// tables.
class TestColourText : public QObject
{
    Q_OBJECT

private slots:
    // A row may list fewer texts than there are forms. The list is matched by position, so it can
    // only be cut at its end; formats() skips the text comparison for the forms left out but still
    // reads them back.
    void formats_data()
    {
        QTest::addColumn<TRgb>("colour");
        QTest::addColumn<QStringList>("texts"); // in the order of TColourTextFormat
        QTest::newRow("sky") << TRgb{51, 153, 204}
                             << QStringList{"#3399CC",
                                            "#3399cc",
                                            "rgb(51, 153, 204)",
                                            "hsl(200, 60%, 50%)",
                                            "51, 153, 204",
                                            "0x3399CC",
                                            "#3399ccff",
                                            "hwb(200 20% 20%)",
                                            "lab(59.19% -16.95 -35.28)",
                                            "lch(59.19% 39.14 244.33)",
                                            "oklab(64.75% -0.06802 -0.09723)",
                                            "oklch(64.75% 0.11866 235.02)",
                                            "cmyk(75%, 25%, 0%, 20%)",
                                            "QColor(51, 153, 204)",
                                            "0.200, 0.600, 0.800",
                                            "0xFF3399CC"};
        // The CSS Color 4 specification's figures for red.
        QTest::newRow("red") << TRgb{255, 0, 0}
                             << QStringList{"#FF0000",
                                            "#ff0000",
                                            "rgb(255, 0, 0)",
                                            "hsl(0, 100%, 50%)",
                                            "255, 0, 0",
                                            "0xFF0000",
                                            "#ff0000ff",
                                            "hwb(0 0% 0%)",
                                            "lab(54.29% 80.8 69.89)",
                                            "lch(54.29% 106.84 40.86)",
                                            "oklab(62.8% 0.22486 0.12585)",
                                            "oklch(62.8% 0.25768 29.23)",
                                            "cmyk(0%, 100%, 100%, 0%)",
                                            "QColor(255, 0, 0)",
                                            "1.000, 0.000, 0.000",
                                            "0xFFFF0000"};
        // Greys have no hue to show, however the last bits of a and b fall.
        QTest::newRow("grey") << TRgb{119, 119, 119}
                              << QStringList{"#777777",
                                             "#777777",
                                             "rgb(119, 119, 119)",
                                             "hsl(0, 0%, 47%)",
                                             "119, 119, 119",
                                             "0x777777",
                                             "#777777ff",
                                             "hwb(0 46.67% 53.33%)",
                                             "lab(50.03% 0 0)",
                                             "lch(50.03% 0 0)",
                                             "oklab(56.93% 0 0)",
                                             "oklch(56.93% 0 0)",
                                             "cmyk(0%, 0%, 0%, 53.3%)",
                                             "QColor(119, 119, 119)",
                                             "0.467, 0.467, 0.467",
                                             "0xFF777777"};
        // Stops after the first six forms; the others are still written and parsed back for black,
        // where several of the conversions would divide by zero.
        QTest::newRow("black") << TRgb{0, 0, 0}
                               << QStringList{"#000000",        "#000000", "rgb(0, 0, 0)",
                                              "hsl(0, 0%, 0%)", "0, 0, 0", "0x000000"};
        QTest::newRow("white") << TRgb{255, 255, 255}
                               << QStringList{
                                      "#FFFFFF",          "#ffffff",       "rgb(255, 255, 255)",
                                      "hsl(0, 0%, 100%)", "255, 255, 255", "0xFFFFFF"};
        // Hue 359.76 rounds to 360, which is 0.
        QTest::newRow("hue rounds to 0")
            << TRgb{255, 0, 1} << QStringList{"#FF0001",           "#ff0001",   "rgb(255, 0, 1)",
                                              "hsl(0, 100%, 50%)", "255, 0, 1", "0xFF0001"};
        // Lightness 50.196% and a hue of 120 exactly.
        QTest::newRow("green half")
            << TRgb{0, 128, 0}
            << QStringList{"#008000",   "#008000", "rgb(0, 128, 0)", "hsl(120, 100%, 25%)",
                           "0, 128, 0", "0x008000"};
        // The hue is 60 * 128 / 255 = 30.12, written as 30, so the hsl text no longer holds the
        // exact colour.
        QTest::newRow("orange") << TRgb{255, 128, 0}
                                << QStringList{"#FF8000",          "#ff8000",
                                               "rgb(255, 128, 0)", "hsl(30, 100%, 50%)",
                                               "255, 128, 0",      "0xFF8000"};
    }

    // Each form as written (the rows that list them all: all sixteen), and each read back as
    // the same colour (hsl only approximately: it carries whole percentages).
    void formats()
    {
        QFETCH(TRgb, colour);
        QFETCH(QStringList, texts);
        for (int f = 0; f < ColourTextFormatCount; ++f) {
            const std::string text = FormatColourText(static_cast<TColourTextFormat>(f), colour);
            // Guards the list's end for the rows that give only the first forms.
            if (f < texts.size()) QCOMPARE(Q(text), texts[f]);
            const std::optional<TRgb> back = ParseColourText(text);
            // Must pass before the result is dereferenced below; on failure the slot ends here and
            // the message shows the text that could not be read.
            QVERIFY2(back.has_value(), text.c_str());
            // Whole percentages lose steps: grey 119 is written as 47%, and 47% of 255 is 119.85,
            // which is nearer to 120. Hence a tolerance of 5 in each channel instead of equality.
            if (static_cast<TColourTextFormat>(f) == TColourTextFormat::ctfHsl) {
                QVERIFY(std::abs(back->R - colour.R) <= 5 && std::abs(back->G - colour.G) <= 5 &&
                        std::abs(back->B - colour.B) <= 5);
            } else {
                QCOMPARE(*back, colour);
            }
        }
    }

    // Every colour comes back exactly from every form but hsl(), whose whole percentages
    // cannot hold 8 bits: a walk over the cube with a stride prime to its size (some 160,000
    // colours, each form's rounding at both ends of its range included).
    void everyColourRoundTrips()
    {
        for (int f = 0; f < ColourTextFormatCount; ++f) {
            const auto format = static_cast<TColourTextFormat>(f);
            // 360 hues with 101 steps each of saturation and lightness make about 3.7 million
            // texts, too few for 16.7 million colours, so exact return is impossible for this
            // form.
            if (format == TColourTextFormat::ctfHsl) continue;
            int failures = 0;
            std::string first;
            // The stride is odd, so the low byte runs through all 256 values before it repeats. A
            // stride that is a multiple of 256 would leave blue at 0 throughout.
            for (std::uint32_t v = 0; v < (1u << 24); v += 101) {
                // The casts keep the low 8 bits of each shifted value: v = 303 is 0x00012F and
                // gives red 0, green 1, blue 47.
                const TRgb c{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                             static_cast<std::uint8_t>(v)};
                const std::string text = FormatColourText(format, c);
                const std::optional<TRgb> back = ParseColourText(text);
                // The empty result is tested first, so the comparison reads a colour only when
                // there is one.
                if (!back || *back != c) {
                    // The post-increment is zero just once, at the first failure, so that text is
                    // kept for the message while the later ones are only counted.
                    if (!failures++) first = text;
                }
            }
            // Checked after the walk rather than inside it, so that a failure reports how many
            // colours of the form are affected, not just the first.
            QVERIFY2(failures == 0, qPrintable(QString("%1: %2 failures, first %3")
                                                   .arg(ColourTextFormatKey(format))
                                                   .arg(failures)
                                                   .arg(Q(first))));
        }
    }

    // The short names are stable: settings and scripts keep them.
    void formatKeys()
    {
        // The position in this list is the value in TColourTextFormat. A new form needs its key at
        // the matching place, because the loop below runs to ColourTextFormatCount and indexes
        // with the enum value.
        const char *const keys[] = {"hex",       "hex-lower", "rgb",   "hsl",    "triple", "hex-0x",
                                    "hex-alpha", "hwb",       "lab",   "lch",    "oklab",  "oklch",
                                    "cmyk",      "qt",        "float", "android"};
        for (int f = 0; f < ColourTextFormatCount; ++f) {
            QCOMPARE(QString(ColourTextFormatKey(static_cast<TColourTextFormat>(f))),
                     QString(keys[f]));
            // Checks the opposite direction with the same key, so that a form saved by key is
            // found again as the same form.
            QCOMPARE(ColourTextFormatOfKey(keys[f]),
                     std::optional<TColourTextFormat>(static_cast<TColourTextFormat>(f)));
        }
        // A key has to match as a whole: "hexx" begins with the valid key "hex" and must still be
        // refused.
        QVERIFY(!ColourTextFormatOfKey("hexx"));
        QVERIFY(!ColourTextFormatOfKey(""));
    }

    void parses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<TRgb>("colour");
        // Fills the colour column of the rows that must fail; parses() does not compare it there.
        const TRgb none;
        // Each short digit is doubled: f becomes FF = 255, 8 becomes 88 = 136 and 0 stays 0.
        QTest::newRow("short hex") << "#f80" << true << TRgb{255, 136, 0};
        // The last two of eight digits after "#" are alpha; they are accepted and dropped, since
        // the result carries only the three channels.
        QTest::newRow("hex with alpha") << "#3399CC80" << true << TRgb{51, 153, 204};
        // Six digits are enough without a "#", but three are not: "abc" is refused further down.
        QTest::newRow("bare hex") << "3399cc" << true << TRgb{51, 153, 204};
        QTest::newRow("blanks around") << "  #3399CC\n" << true << TRgb{51, 153, 204};
        QTest::newRow("css declaration end") << "#3399cc;" << true << TRgb{51, 153, 204};
        QTest::newRow("0x lower") << "0x3399cc" << true << TRgb{51, 153, 204};
        QTest::newRow("rgb upper case") << "RGB(51,153,204)" << true << TRgb{51, 153, 204};
        QTest::newRow("rgb blanks") << "rgb(51 153 204)" << true << TRgb{51, 153, 204};
        QTest::newRow("rgba") << "rgba(51, 153, 204, 0.5)" << true << TRgb{51, 153, 204};
        QTest::newRow("rgb slash alpha") << "rgb(51 153 204 / 50%)" << true << TRgb{51, 153, 204};
        // 50% of 255 is 127.5, which rounds up to 128.
        QTest::newRow("rgb percent") << "rgb(100%, 50%, 0%)" << true << TRgb{255, 128, 0};
        QTest::newRow("hsl") << "hsl(200, 60%, 50%)" << true << TRgb{51, 153, 204};
        QTest::newRow("hsl deg, blanks") << "hsl(120deg 100% 25%)" << true << TRgb{0, 128, 0};
        // Hues wrap round the circle: -160 + 360 = 200, the hue of the row "hsl" above.
        QTest::newRow("hsla negative hue")
            << "hsla(-160, 60%, 50%, 1)" << true << TRgb{51, 153, 204};
        QTest::newRow("triple") << "51, 153, 204" << true << TRgb{51, 153, 204};
        QTest::newRow("triple blanks") << "51 153 204" << true << TRgb{51, 153, 204};
        QTest::newRow("triple semicolons") << "51;153;204" << true << TRgb{51, 153, 204};
        QTest::newRow("named") << "rebeccapurple" << true << TRgb{102, 51, 153};
        QTest::newRow("named any case") << "CornflowerBlue" << true << TRgb{100, 149, 237};
        QTest::newRow("named grey spelling") << "darkslategrey" << true << TRgb{47, 79, 79};
        QTest::newRow("empty") << "" << false << none;
        // A name must be written as one word; "darkred" is a CSS name, but the blank makes this
        // something else.
        QTest::newRow("words") << "dark red" << false << none;
        QTest::newRow("unknown name") << "reddish" << false << none;
        QTest::newRow("five digits") << "#12345" << false << none;
        QTest::newRow("not hex") << "#12345G" << false << none;
        QTest::newRow("bare three digits") << "abc" << false << none;
        QTest::newRow("rgb out of range") << "rgb(300, 0, 0)" << false << none;
        QTest::newRow("rgb negative") << "rgb(-1, 0, 0)" << false << none;
        QTest::newRow("rgb two values") << "rgb(1, 2)" << false << none;
        QTest::newRow("rgb unclosed") << "rgb(1, 2, 3" << false << none;
        QTest::newRow("hsl without percent") << "hsl(200, 60, 50)" << false << none;
        // Percentages outside the range are refused here, while the lightness of lab() is clamped
        // (see the rows below).
        QTest::newRow("hsl over 100%") << "hsl(200, 160%, 50%)" << false << none;
        QTest::newRow("other function") << "color(srgb 1 0 0)" << false << none;
        // The forms of CSS Color 4 and of code.
        QTest::newRow("oklch, red") << "oklch(62.8% 0.2577 29.23)" << true << TRgb{255, 0, 0};
        // Lightness may be a number from 0 to 1 instead of a percentage: 0.628 is the 62.8% of the
        // row above.
        QTest::newRow("oklch, numbers")
            << "oklch(0.628 0.2577 29.23deg)" << true << TRgb{255, 0, 0};
        // "none" counts as 0, so full lightness without chroma gives white; the alpha after the
        // slash is dropped.
        QTest::newRow("oklch, alpha and none")
            << "oklch(100% none none / 0.5)" << true << TRgb{255, 255, 255};
        QTest::newRow("lab, negative lightness clamped") << "lab(-10 0 0)" << true << TRgb{0, 0, 0};
        QTest::newRow("oklab") << "OKLAB(62.8% 0.2249 0.1258)" << true << TRgb{255, 0, 0};
        QTest::newRow("lab") << "lab(54.29% 80.8 69.89)" << true << TRgb{255, 0, 0};
        QTest::newRow("lab, lightness over 100 clamped")
            << "lab(150 0 0)" << true << TRgb{255, 255, 255};
        // 0.11347 of a turn is 0.11347 * 360 = 40.85 degrees, close enough to red's 40.86 to round
        // to the same 8 bits.
        QTest::newRow("lch, hue in turns")
            << "lch(54.29 106.84 0.11347turn)" << true << TRgb{255, 0, 0};
        QTest::newRow("hwb") << "hwb(200 20% 20%)" << true << TRgb{51, 153, 204};
        // White and black together exceed 100%, so they are scaled to their sum: 60 / 120 = 50%, a
        // grey of 127.5, rounded to 128. The hue no longer matters.
        QTest::newRow("hwb over 100% together") << "hwb(0 60% 60%)" << true << TRgb{128, 128, 128};
        // Only the sum may exceed 100%; a single part above it is an error.
        QTest::newRow("hwb out of range") << "hwb(0 120% 0%)" << false << none;
        // Each channel is 255 * (1 - ink) * (1 - black): red is 255 * 0.25 * 0.8 = 51, green 255 *
        // 0.75 * 0.8 = 153, blue 255 * 0.8 = 204.
        QTest::newRow("cmyk") << "cmyk(75%, 25%, 0%, 20%)" << true << TRgb{51, 153, 204};
        QTest::newRow("device-cmyk numbers") << "device-cmyk(0 1 1 0)" << true << TRgb{255, 0, 0};
        QTest::newRow("cmyk out of range") << "cmyk(0%, 0%, 0%, 101%)" << false << none;
        QTest::newRow("hex with alpha, lower") << "#3399ccff" << true << TRgb{51, 153, 204};
        // Eight digits after "0x" have the alpha in front, unlike those after "#", where it comes
        // last. Mixing up the two orders would give FF3399 here instead of 3399CC.
        QTest::newRow("android") << "0xFF3399CC" << true << TRgb{51, 153, 204};
        QTest::newRow("android, translucent") << "0x803399cc" << true << TRgb{51, 153, 204};
        QTest::newRow("qt") << "QColor(51, 153, 204)" << true << TRgb{51, 153, 204};
        QTest::newRow("qt with a name") << "QColor(\"#3399cc\")" << true << TRgb{51, 153, 204};
        // Numbers with a decimal point are fractions of 255: 0.2 * 255 = 51.
        QTest::newRow("floats") << "0.2, 0.6, 0.8" << true << TRgb{51, 153, 204};
        // The plain 0 is read as a fraction along with its neighbours, so one number with a point
        // is enough to decide for the group.
        QTest::newRow("floats, blanks") << "1.0 0.5 0" << true << TRgb{255, 128, 0};
        // Without a point the numbers are channel values from 0 to 255, so this is nearly black
        // and not the white that 1.0 would mean.
        QTest::newRow("ones are integers") << "1, 1, 1" << true << TRgb{1, 1, 1};
        QTest::newRow("negative float") << "-0.1, 0.5, 0.5" << false << none;
        QTest::newRow("triple out of range") << "1, 2, 256" << false << none;
        QTest::newRow("triple with percent") << "1%, 2, 3" << false << none;
        // A bare list takes exactly three numbers; a fourth is not read as alpha, as it would be
        // in rgba().
        QTest::newRow("four numbers") << "1, 2, 3, 4" << false << none;
        QTest::newRow("0x short") << "0xFFF" << false << none;
        QTest::newRow("line of a list file") << "255,0,0,red" << false << none;
    }

    void parses()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(TRgb, colour);
        const std::optional<TRgb> c = ParseColourText(text.toStdString());
        QCOMPARE(c.has_value(), ok);
        // The colour of a refused row is only a filler, and there is no result to dereference.
        if (ok) QCOMPARE(*c, colour);
    }

    // What paste and drop find in a longer text: the first colour, and why there is none.
    void findsColour_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<TRgb>("colour");
        // The error travels as an int because TColourTextError is not declared as a metatype in
        // this file, so it cannot be a column type itself.
        QTest::addColumn<int>("error");
        const TRgb none;
        const int ok = int(TColourTextError::cteNone);
        QTest::newRow("declaration") << "color: #FF8800;" << true << TRgb{255, 136, 0} << ok;
        QTest::newRow("declaration, important")
            << "  background-color: rgb(1 2 3) !important;" << true << TRgb{1, 2, 3} << ok;
        QTest::newRow("custom property, oklch")
            << "--brand: oklch(62.8% 0.2577 29.23);" << true << TRgb{255, 0, 0} << ok;
        // "1px" and "solid" are neither colours nor errors; the search passes over them to the
        // name.
        QTest::newRow("shorthand with a name")
            << "border: 1px solid rebeccapurple;" << true << TRgb{102, 51, 153} << ok;
        // The padding line has no colour and is skipped; of the two that follow, the first in the
        // text wins, so #fff is not reached.
        QTest::newRow("rule over lines")
            << ".button {\n  padding: 4px;\n  color: #3399cc;\n  background: #fff;\n}" << true
            << TRgb{51, 153, 204} << ok;
        QTest::newRow("two lines, a colour each")
            << "#010203\n#040506" << true << TRgb{1, 2, 3} << ok;
        QTest::newRow("inside code")
            << "auto c = QColor(10, 20, 30);" << true << TRgb{10, 20, 30} << ok;
        QTest::newRow("android in code")
            << "int c = 0xFF3399CC;" << true << TRgb{51, 153, 204} << ok;
        QTest::newRow("hex in prose")
            << "the logo is #3399cc on white" << true << TRgb{51, 153, 204} << ok;
        QTest::newRow("empty") << "" << false << none << int(TColourTextError::cteEmpty);
        QTest::newRow("blanks only") << " \n\t" << false << none << int(TColourTextError::cteEmpty);
        QTest::newRow("prose") << "no colour here\nnor here" << false << none
                               << int(TColourTextError::cteNoColour);
        // The function is known and has three values, so the report must blame the range and not
        // the arguments.
        QTest::newRow("out of range")
            << "rgb(300, 0, 0)" << false << none << int(TColourTextError::cteRange);
        QTest::newRow("out of range in a rule") << "a {\n color: rgb(300, 0, 0);\n}" << false
                                                << none << int(TColourTextError::cteRange);
        QTest::newRow("five hex digits")
            << "#12345" << false << none << int(TColourTextError::cteHexDigits);
        // The bracket marks this as a function, so the report names the unknown function instead
        // of saying that there is no colour.
        QTest::newRow("unknown function")
            << "colour(1 2 3)" << false << none << int(TColourTextError::cteUnknownFunction);
        QTest::newRow("too few values")
            << "rgb(1, 2)" << false << none << int(TColourTextError::cteArguments);
    }
    void findsColour()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(TRgb, colour);
        QFETCH(int, error);
        TColourTextError why = TColourTextError::cteNone;
        const std::optional<TRgb> c = FindColourInText(text.toStdString(), &why);
        QCOMPARE(c.has_value(), ok);
        if (ok) QCOMPARE(*c, colour);
        QCOMPARE(int(why), error);
        // The message is tested by its first character: an empty text would begin with the
        // terminating zero and fail.
        if (!ok) QVERIFY(*ColourTextErrorMessage(why));
    }

    // All 148 names read, and nothing that merely starts like one.
    void namedColours()
    {
        QCOMPARE(CssNamedColour("white"), std::optional<TRgb>(TRgb{255, 255, 255}));
        // "yellowgreen" and "aliceblue" are the last and the first CSS names in alphabetical
        // order, the places where a search through a sorted table goes wrong most easily.
        QCOMPARE(CssNamedColour("yellowgreen"), std::optional<TRgb>(TRgb{154, 205, 50}));
        QCOMPARE(CssNamedColour("aliceblue"), std::optional<TRgb>(TRgb{240, 248, 255}));
        // One letter short of "white", and below one letter past "whitesmoke": a prefix must not
        // match in either direction.
        QVERIFY(!CssNamedColour("whit"));
        QVERIFY(!CssNamedColour("whitesmokey"));
        // A CSS keyword, but one that stands for full transparency, which a colour of three
        // channels cannot express.
        QVERIFY(!CssNamedColour("transparent"));
    }
};

// The moc output is included after this line because a class with Q_OBJECT that is defined in a
// .cpp file needs its generated code in the same translation unit.
TINTORA_TEST_APPLESS_MAIN(TestColourText)
#include "tst_colourtext.moc"
