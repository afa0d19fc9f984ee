// The user's copy forms: templates expanded on a colour, their faults, the forms' names and
// their text in the settings.
#include "TestFixture.h"
#include "colour/ColourTemplate.h"

#include <QTest>

using namespace tintora;

// Expands colour templates on fixed colours and compares the text, or the reported fault and the
// piece of template it quotes, with known answers. The later slots check the names of user forms,
// their text in the settings, and lookup of a form by name. Slots ending in _data fill a table,
// and Qt Test runs the slot of the same name once for each row. QFETCH finds a column by its name
// and type, so both must agree in the two slots, and these declarations let the three types be
// held in columns.
Q_DECLARE_METATYPE(tintora::TRgb)
Q_DECLARE_METATYPE(tintora::TTemplateError)
Q_DECLARE_METATYPE(tintora::TFormNameError)

namespace {
// The channels are exactly 0.2, 0.6 and 0.8 of 255, so many derived figures come out round: black
// is 1 - 204/255 = 20% and the hue is 200.
constexpr TRgb kSky{51, 153, 204};
} // namespace

class TestColourTemplate : public QObject
{
    Q_OBJECT

private slots:
    // A plain literal is stored as a QString by Qt's own overload, so it fits the text columns
    // without a conversion.
    void expand_data()
    {
        QTest::addColumn<QString>("tmpl");
        QTest::addColumn<TRgb>("colour");
        QTest::addColumn<QString>("expected");
        // The components of #3399CC as the copy forms (tested against the published values)
        // give them, in the decimals of each placeholder.
        QTest::newRow("toolkit constructor")
            << "Color({r}, {g}, {b})" << kSky << "Color(51, 153, 204)";
        QTest::newRow("custom property") << "--brand: {hex};" << kSky << "--brand: #3399CC;";
        QTest::newRow("hex digits") << "0x{hex.r}{hex.g}{hex.b}" << kSky << "0x3399CC";
        QTest::newRow("floats") << "vec3({float.r}, {float.g}, {float.b})" << kSky
                                << "vec3(0.200, 0.600, 0.800)";
        QTest::newRow("float, 1 decimal") << "{float.g:1}" << kSky << "0.6";
        // The short names h, s and v are the HSV ones: s = (204 - 51) / 204 = 75%, v = 204 / 255 =
        // 80%.
        QTest::newRow("hsv") << "{h} {s} {v} / {hsv.h} {hsv.s} {hsv.v}" << kSky
                             << "200 75 80 / 200 75 80";
        // HSL saturation differs from HSV's for the same colour: the spread 153 / 255 gives 60% at
        // lightness 50%, against 75% above.
        QTest::newRow("hsl") << "hsl({hsl.h}deg {hsl.s}% {hsl.l}%)" << kSky
                             << "hsl(200deg 60% 50%)";
        QTest::newRow("hwb") << "{hwb.h} {hwb.w} {hwb.b}" << kSky << "200.00 20.00 20.00";
        QTest::newRow("lab") << "{lab.l} {lab.a} {lab.b}" << kSky << "59.19 -16.95 -35.28";
        QTest::newRow("lch") << "{lch.l} {lch.c} {lch.h}" << kSky << "59.19 39.14 244.33";
        QTest::newRow("oklab") << "{oklab.a} {oklab.b}" << kSky << "-0.06802 -0.09723";
        // The number after the colon replaces the default decimals, so chroma 0.11866 becomes
        // 0.119. Lightness is a fraction here (0.65), while the whole form writes it as a
        // percentage (64.75%).
        QTest::newRow("oklch, decimals given")
            << "{oklch.l:2} {oklch.c:3} {oklch.h:1}" << kSky << "0.65 0.119 235.0";
        // Black is taken out first: k = 1 - 204/255 = 20%, then c = (204 - 51) / 204 = 75% and m =
        // (204 - 153) / 204 = 25%.
        QTest::newRow("cmyk") << "{cmyk.c} {cmyk.m} {cmyk.y} {cmyk.k}" << kSky
                              << "75.0 25.0 0.0 20.0";
        // A form's name without a component gives the complete text of that form, with its own
        // fixed decimals.
        QTest::newRow("whole forms") << "{oklch} / {android} / {qt}" << kSky
                                     << "oklch(64.75% 0.11866 235.02) / 0xFF3399CC / "
                                        "QColor(51, 153, 204)";
        QTest::newRow("names in any case") << "{R},{Hex.G},{OKLCH.H:0}" << kSky << "51,99,235";
        // "{{" yields one brace and opens no placeholder, so the first r stays a letter, while the
        // single-braced {r} becomes 51.
        QTest::newRow("doubled braces") << "{{r}} = {r}; }}" << kSky << "{r} = 51; }";
        QTest::newRow("no placeholder") << "plain" << kSky << "plain";
        QTest::newRow("UTF-8 around") << "色 {hex}" << kSky << "色 #3399CC";
        // A hue just short of a full turn rounds to 0, never to 360 (red is lch(54.29%
        // 106.84 40.86)).
        QTest::newRow("hue rounding to 360")
            << "{h} {h:1} {lch.h:0}" << TRgb{255, 0, 1} << "0 359.8 41";
        // Greys: no "-0.00" from a component that is zero up to rounding.
        QTest::newRow("grey's a and b") << "{lab.a} {lab.b} {oklab.a} {oklch.c}"
                                        << TRgb{128, 128, 128} << "0.00 0.00 0.00000 0.00000";
        // The largest channel is 0, and the saturation and CMYK formulas divide by it, so these
        // values have to be set to 0 rather than computed.
        QTest::newRow("black") << "{s} {v} {hsl.s} {cmyk.k}" << TRgb{0, 0, 0} << "0 0 0 100.0";
        QTest::newRow("white") << "{hsl.s} {hsl.l} {hwb.w}" << TRgb{255, 255, 255}
                               << "0 100 100.00";
    }
    void expand()
    {
        QFETCH(QString, tmpl);
        QFETCH(TRgb, colour);
        QFETCH(QString, expected);
        TTemplateProblem problem;
        const auto text = ExpandColourTemplate(tmpl.toStdString(), colour, &problem);
        // This has to come before the dereference below: on failure QVERIFY2 leaves the slot, so
        // an empty result is not read, and the message shows the placeholder at fault.
        QVERIFY2(text, qPrintable(QString::fromStdString(problem.Placeholder)));
        QCOMPARE(QString::fromStdString(*text), expected);
        QCOMPARE(problem.Error, TTemplateError::tteNone);
    }

    // The last column is the exact piece of the template that the report must quote; it is empty
    // where the fault belongs to the template as a whole.
    void faults_data()
    {
        QTest::addColumn<QString>("tmpl");
        QTest::addColumn<TTemplateError>("error");
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("empty") << "" << TTemplateError::tteEmpty << "";
        // The quoted piece runs from the open brace up to the next open brace, trailing blank
        // included. With no further brace, as in the next row, it runs to the end of the text.
        QTest::newRow("unclosed") << "rgb({r, {g})" << TTemplateError::tteUnclosed << "{r, ";
        QTest::newRow("unclosed at the end") << "x {r" << TTemplateError::tteUnclosed << "{r";
        QTest::newRow("stray brace") << "r}" << TTemplateError::tteStrayBrace << "}";
        // The valid {r} in front does not help: one bad placeholder makes the whole expansion
        // fail, and the report quotes that one.
        QTest::newRow("unknown name") << "{r} {x}" << TTemplateError::tteUnknownName << "{x}";
        QTest::newRow("empty braces") << "{}" << TTemplateError::tteUnknownName << "{}";
        QTest::newRow("letters as decimals")
            << "{lab.l:x}" << TTemplateError::tteBadPrecision << "{lab.l:x}";
        QTest::newRow("no decimals after the colon")
            << "{lab.l:}" << TTemplateError::tteBadPrecision << "{lab.l:}";
        QTest::newRow("11 decimals")
            << "{lab.l:11}" << TTemplateError::tteBadPrecision << "{lab.l:11}";
        QTest::newRow("negative decimals")
            << "{lab.l:-1}" << TTemplateError::tteBadPrecision << "{lab.l:-1}";
        // 2 is a fair number of decimals in itself; the fault is that r takes none, hence a
        // different error from the rows above.
        QTest::newRow("decimals of an integer")
            << "{r:2}" << TTemplateError::tteNoPrecision << "{r:2}";
        QTest::newRow("decimals of hex digits")
            << "{hex.r:1}" << TTemplateError::tteNoPrecision << "{hex.r:1}";
        QTest::newRow("decimals of a whole form")
            << "{oklch:3}" << TTemplateError::tteNoPrecision << "{oklch:3}";
        // Both placeholders are valid, so the line break alone must cause the refusal. The
        // settings keep one form per line, which a template with a break would split.
        QTest::newRow("two lines") << "{r}\n{g}" << TTemplateError::tteLineBreak << "";
        QTest::newRow("too long") << QString(1001, 'x') << TTemplateError::tteTooLong << "";
    }
    void faults()
    {
        QFETCH(QString, tmpl);
        QFETCH(TTemplateError, error);
        QFETCH(QString, placeholder);
        TTemplateProblem problem;
        QVERIFY(!ExpandColourTemplate(tmpl.toStdString(), kSky, &problem));
        QCOMPARE(problem.Error, error);
        QCOMPARE(QString::fromStdString(problem.Placeholder), placeholder);
    }

    // Every placeholder the help names expands on its own, with its default decimals.
    void everyPlaceholderExpands()
    {
        const std::vector<std::string> names = TemplatePlaceholderNames();
        // The expected count follows ColourTextFormatCount when a copy form is added; a
        // placeholder that is not a copy form needs the 37 changed by hand.
        QCOMPARE(names.size(), std::size_t(37 + ColourTextFormatCount));
        for (const std::string &n : names) {
            const auto text = ExpandColourTemplate("{" + n + "}", kSky);
            QVERIFY2(text && !text->empty(), n.c_str());
        }
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<TFormNameError>("error");
        QTest::newRow("plain") << "unity" << TFormNameError::fneNone;
        QTest::newRow("Japanese, blank inside") << "ブランド 色" << TFormNameError::fneNone;
        QTest::newRow("empty") << "" << TFormNameError::fneEmpty;
        // The length is that of the UTF-8 text passed on: the Japanese name above takes 16 bytes
        // for its 6 characters.
        QTest::newRow("41 bytes") << QString(41, 'a') << TFormNameError::fneTooLong;
        QTest::newRow("blank at the start") << " unity" << TFormNameError::fneCharacters;
        QTest::newRow("blank at the end") << "unity " << TFormNameError::fneCharacters;
        // The settings text ends the name at the first equals sign, so "a=b" would come back as a
        // form called "a".
        QTest::newRow("equals sign") << "a=b" << TFormNameError::fneCharacters;
        QTest::newRow("tab") << "a\tb" << TFormNameError::fneCharacters;
        QTest::newRow("a form of the program") << "oklch" << TFormNameError::fneBuiltIn;
        QTest::newRow("a form of the program, upper case") << "HEX" << TFormNameError::fneBuiltIn;
        // Clashes with the form "brand" that names() passes in, since names are compared without
        // regard to case.
        QTest::newRow("another user form, other case") << "BRAND" << TFormNameError::fneDuplicate;
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(TFormNameError, error);
        const TUserForms others{{"brand", "{hex}"}};
        QCOMPARE(CheckUserFormName(name.toStdString(), others), error);
    }
    void renameKeepsItsOwnName()
    {
        const TUserForms forms{{"brand", "{hex}"}, {"unity", "{r}"}};
        // The last argument is the index of the form being renamed, which is left out of the
        // duplicate check. Index 0 is "brand" itself, so changing only its case is allowed; with
        // index 1 the same name clashes with entry 0.
        QCOMPARE(CheckUserFormName("Brand", forms, 0), TFormNameError::fneNone);
        QCOMPARE(CheckUserFormName("Brand", forms, 1), TFormNameError::fneDuplicate);
    }

    void settingsText()
    {
        // The second template contains an equals sign, which must survive because only the first
        // one on a line separates. The doubled braces of the third must be stored as typed, not
        // expanded.
        const TUserForms forms{
            {"brand", "--brand: {hex};"}, {"ブランド", "a=b {r}"}, {"braces", "{{ {g} }}"}};
        const std::string text = WriteUserForms(forms);
        QCOMPARE(QString::fromStdString(text),
                 QString("brand=--brand: {hex};\nブランド=a=b {r}\nbraces={{ {g} }}"));
        QCOMPARE(ReadUserForms(text), forms);
        QCOMPARE(ReadUserForms(""), TUserForms{});
        // A hand-edited store: its bad lines are left out, the good ones kept in their order.
        const TUserForms read = ReadUserForms("good={r}\r\n"
                                              "no equals sign\n"
                                              "=nameless\n"
                                              "hex={g}\n"
                                              "broken={x}\n"
                                              "GOOD={b}\n"
                                              "\n"
                                              "last={b}");
        // Besides the lines with no name or no equals sign, "hex" is dropped as a form of the
        // program, "broken" for its unknown placeholder and "GOOD" as a duplicate, the earlier
        // "good" winning. The carriage return must not end up in the first template.
        QCOMPARE(read, (TUserForms{{"good", "{r}"}, {"last", "{b}"}}));
    }

    void formatByName()
    {
        const TUserForms forms{{"Brand", "--brand: {hex};"}};
        // The fallback "-" turns a missing result into a failed comparison that shows both texts,
        // instead of reading an empty optional.
        QCOMPARE(FormatColourAs("OKLCH", kSky, forms).value_or("-"),
                 std::string("oklch(64.75% 0.11866 235.02)"));
        // The form is stored as "Brand", so user forms are found in any case, like the program's
        // own.
        QCOMPARE(FormatColourAs("brand", kSky, forms).value_or("-"),
                 std::string("--brand: #3399CC;"));
        QVERIFY(!FormatColourAs("nope", kSky, forms));
        QVERIFY(!FormatColourAs("", kSky, forms));
        // A broken template (no dialog lets one through) gives nothing, not a half text.
        QVERIFY(!FormatColourAs("bad", kSky, TUserForms{{"bad", "{r"}}));
    }
};

TINTORA_TEST_APPLESS_MAIN(TestColourTemplate)
#include "tst_colourtemplate.moc"
