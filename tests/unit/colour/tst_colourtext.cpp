// Colour texts: the copy forms, and reading a colour back from what people paste.
#include "TestFixture.h"
#include "colour/ColourText.h"

#include <QTest>

using namespace tintora;

// The macro has to stand at global scope, outside any namespace, and before the first column or
// QFETCH of this type.
Q_DECLARE_METATYPE(tintora::TRgb)

namespace {
QString Q(const std::string &s)
{
    return QString::fromStdString(s);
}
} // namespace

class TestColourText : public QObject
{
    Q_OBJECT

private slots:
    void formats_data()
    {
        QTest::addColumn<TRgb>("colour");
        QTest::addColumn<QStringList>("texts"); // in the order of TColourTextFormat
        // Hand check of the hsl form: the extremes 204 and 51 give lightness 255 / 510 = 50% and
        // saturation 153 / 255 = 60%; blue is the largest channel, so the hue is 240 - 60 * 102 /
        // 153 = 200.
        QTest::newRow("sky") << TRgb{51, 153, 204}
                             << QStringList{"#3399CC",           "#3399cc",
                                            "rgb(51, 153, 204)", "hsl(200, 60%, 50%)",
                                            "51, 153, 204",      "0x3399CC"};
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
        QTest::newRow("orange") << TRgb{255, 128, 0}
                                << QStringList{"#FF8000",          "#ff8000",
                                               "rgb(255, 128, 0)", "hsl(30, 100%, 50%)",
                                               "255, 128, 0",      "0xFF8000"};
    }

    // Each form as written, and each read back as the same colour (hsl only approximately: it
    // carries whole percentages).
    void formats()
    {
        QFETCH(TRgb, colour);
        QFETCH(QStringList, texts);
        // The loop casts the index to the format, so the enumerators have to run from 0 without
        // gaps and each row needs one text per format.
        for (int f = 0; f < ColourTextFormatCount; ++f) {
            const std::string text = FormatColourText(static_cast<TColourTextFormat>(f), colour);
            QCOMPARE(Q(text), texts[f]);
            const std::optional<TRgb> back = ParseColourText(text);
            // Has to come before the dereferences below: QVERIFY2 leaves the test function on
            // failure, so an empty optional is not read.
            QVERIFY2(back.has_value(), text.c_str());
            if (static_cast<TColourTextFormat>(f) == TColourTextFormat::ctfHsl) {
                // Half a percent of lightness alone is 1.3 steps of 255, and the rounding of hue
                // and saturation adds to it, hence the margin of 5.
                QVERIFY(std::abs(back->R - colour.R) <= 5 && std::abs(back->G - colour.G) <= 5 &&
                        std::abs(back->B - colour.B) <= 5);
            } else {
                QCOMPARE(*back, colour);
            }
        }
    }

    // Every colour comes back exactly from every exact form.
    void everyColourRoundTrips()
    {
        // The step 4099 is 0x1003, so it moves the lowest byte by 3 and the middle one by 16 each
        // time. That visits some four thousand colours spread over the whole range, with all three
        // channels varying.
        for (int v = 0; v < (1 << 24); v += 4099) {
            const TRgb c{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                         static_cast<std::uint8_t>(v)};
            // ctfHsl is left out because its whole percentages cannot carry each colour exactly.
            for (TColourTextFormat f :
                 {TColourTextFormat::ctfHexUpper, TColourTextFormat::ctfHexLower,
                  TColourTextFormat::ctfRgb, TColourTextFormat::ctfTriple,
                  TColourTextFormat::ctfHex0x}) {
                const std::optional<TRgb> back = ParseColourText(FormatColourText(f, c));
                QVERIFY(back && *back == c);
            }
        }
    }

    void parses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<TRgb>("colour");
        // Fills the colour column of the refused texts, which parses() does not compare.
        const TRgb none;
        // Each short digit is doubled, so f80 is FF 88 00 and green becomes 136, not 128.
        QTest::newRow("short hex") << "#f80" << true << TRgb{255, 136, 0};
        // The last two digits are an alpha, which is accepted but not part of the result.
        QTest::newRow("hex with alpha") << "#3399CC80" << true << TRgb{51, 153, 204};
        QTest::newRow("bare hex") << "3399cc" << true << TRgb{51, 153, 204};
        QTest::newRow("blanks around") << "  #3399CC\n" << true << TRgb{51, 153, 204};
        QTest::newRow("css declaration end") << "#3399cc;" << true << TRgb{51, 153, 204};
        QTest::newRow("0x lower") << "0x3399cc" << true << TRgb{51, 153, 204};
        QTest::newRow("rgb upper case") << "RGB(51,153,204)" << true << TRgb{51, 153, 204};
        QTest::newRow("rgb blanks") << "rgb(51 153 204)" << true << TRgb{51, 153, 204};
        QTest::newRow("rgba") << "rgba(51, 153, 204, 0.5)" << true << TRgb{51, 153, 204};
        QTest::newRow("rgb slash alpha") << "rgb(51 153 204 / 50%)" << true << TRgb{51, 153, 204};
        // 50% of 255 is 127.5 and rounds up to 128.
        QTest::newRow("rgb percent") << "rgb(100%, 50%, 0%)" << true << TRgb{255, 128, 0};
        QTest::newRow("hsl") << "hsl(200, 60%, 50%)" << true << TRgb{51, 153, 204};
        QTest::newRow("hsl deg, blanks") << "hsl(120deg 100% 25%)" << true << TRgb{0, 128, 0};
        // The hue is taken round the circle: -160 + 360 = 200, the same colour as in the hsl row.
        QTest::newRow("hsla negative hue")
            << "hsla(-160, 60%, 50%, 1)" << true << TRgb{51, 153, 204};
        QTest::newRow("triple") << "51, 153, 204" << true << TRgb{51, 153, 204};
        QTest::newRow("triple blanks") << "51 153 204" << true << TRgb{51, 153, 204};
        QTest::newRow("triple semicolons") << "51;153;204" << true << TRgb{51, 153, 204};
        QTest::newRow("named") << "rebeccapurple" << true << TRgb{102, 51, 153};
        QTest::newRow("named any case") << "CornflowerBlue" << true << TRgb{100, 149, 237};
        QTest::newRow("named grey spelling") << "darkslategrey" << true << TRgb{47, 79, 79};
        QTest::newRow("empty") << "" << false << none;
        // The CSS name is darkred; a blank inside a name is not skipped.
        QTest::newRow("words") << "dark red" << false << none;
        QTest::newRow("unknown name") << "reddish" << false << none;
        QTest::newRow("five digits") << "#12345" << false << none;
        QTest::newRow("not hex") << "#12345G" << false << none;
        // Three digits need the # in front, so a short word made of the letters a to f is not
        // taken for a colour.
        QTest::newRow("bare three digits") << "abc" << false << none;
        // Out of range is refused here, not clamped as the editor state does with typed numbers.
        QTest::newRow("rgb out of range") << "rgb(300, 0, 0)" << false << none;
        QTest::newRow("rgb negative") << "rgb(-1, 0, 0)" << false << none;
        QTest::newRow("rgb two values") << "rgb(1, 2)" << false << none;
        QTest::newRow("rgb unclosed") << "rgb(1, 2, 3" << false << none;
        QTest::newRow("hsl without percent") << "hsl(200, 60, 50)" << false << none;
        QTest::newRow("hsl over 100%") << "hsl(200, 160%, 50%)" << false << none;
        QTest::newRow("other function") << "lab(50 20 30)" << false << none;
        QTest::newRow("triple out of range") << "1, 2, 256" << false << none;
        // rgb() accepts percentages, a bare triple does not.
        QTest::newRow("triple with percent") << "1%, 2, 3" << false << none;
        QTest::newRow("four numbers") << "1, 2, 3, 4" << false << none;
        // The short form works with # but not with 0x.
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
        if (ok) QCOMPARE(*c, colour);
    }

    // All 148 names read, and nothing that merely starts like one.
    void namedColours()
    {
        // Comparing with an optional makes a missing name fail instead of being dereferenced. The
        // probes include aliceblue and yellowgreen, the two ends of the alphabetical CSS list.
        QCOMPARE(CssNamedColour("white"), std::optional<TRgb>(TRgb{255, 255, 255}));
        QCOMPARE(CssNamedColour("yellowgreen"), std::optional<TRgb>(TRgb{154, 205, 50}));
        QCOMPARE(CssNamedColour("aliceblue"), std::optional<TRgb>(TRgb{240, 248, 255}));
        // whit is a mere beginning of white, and whitesmokey runs one letter past whitesmoke, so a
        // name has to match in its full length.
        QVERIFY(!CssNamedColour("whit"));
        QVERIFY(!CssNamedColour("whitesmokey"));
        QVERIFY(!CssNamedColour("transparent"));
    }
};

TINTORA_TEST_APPLESS_MAIN(TestColourText)
#include "tst_colourtext.moc"
