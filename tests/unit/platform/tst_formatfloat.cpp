// Number texts and edit masks as the combo grid's text columns use them.
#include "EditMask.h"
#include "FormatFloat.h"
#include "TestFixture.h"

#include <QTest>

using namespace tintora;

// Checks three text conversions: numbers to text by a pattern, text to numbers, and edit masks
// translated into Qt's input mask syntax. The slots ending in _data fill tables, and the slot of
// the same name runs once for each row. Numbers are compared as finished text, so rounding, signs
// and literals are checked together. The mask's saved value and its completeness are tested
// directly, on texts as an edit field would hold them.
class CmbGridFormatTest : public QObject
{
    Q_OBJECT
private slots:
    void formatFloat_data();
    void formatFloat();
    void strToFloat_data();
    void strToFloat();
    void maskSyntax_data();
    void maskSyntax();
    void maskValue();
};

void CmbGridFormatTest::formatFloat_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two decimals") << "0.00" << 1.5 << "1.50";
    // The double nearest to 1.005 lies slightly below it and would round to 1.00; 1.01 comes from
    // rounding the decimal digits 1.005.
    QTest::newRow("half away on decimal digits") << "0.00" << 1.005 << "1.01";
    QTest::newRow("carry into a new digit") << "0.00" << 9.995 << "10.00";
    // A half goes away from zero, not to the even neighbour, which would be -2.
    QTest::newRow("half away, negative") << "0" << -2.5 << "-3";
    QTest::newRow("thousands") << "#,##0" << 1234567.0 << "1,234,567";
    QTest::newRow("thousands negative") << "#,##0.00" << -1234.5 << "-1,234.50";
    QTest::newRow("optional decimals kept") << "0.###" << 2.5 << "2.5";
    // When no decimals are left the point goes with them.
    QTest::newRow("no fraction, no point") << "0.##" << 1.0 << "1";
    QTest::newRow("no integer zero") << "#.##" << 0.5 << ".5";
    QTest::newRow("leading zeros") << "000" << 7.0 << "007";
    // Integer digits beyond the pattern's places are kept, not cut off.
    QTest::newRow("more digits than places") << "0" << 123456.0 << "123456";
    // Digits fill the places from the right: 34 after the literal, 12 before it.
    QTest::newRow("literal between digits") << "00-00" << 1234.0 << "12-34";
    QTest::newRow("quoted literal") << "'#'0 \"kg\"" << 5.0 << "#5 kg";
    QTest::newRow("scientific E+") << "0.00E+00" << 12345.0 << "1.23E+04";
    // E- writes a sign just for a negative exponent, while E+ also writes the plus.
    QTest::newRow("scientific E- small") << "0.0E-0" << 0.00012 << "1.2E-4";
    QTest::newRow("scientific e- positive") << "0.0e-00" << 1234.0 << "1.2e03";
    // The negative section gets the value without its sign, so the brackets stand in for the
    // minus.
    QTest::newRow("negative section") << "0;(0)" << -5.0 << "(5)";
    QTest::newRow("zero section") << "0.0;-0.0;'zero'" << 0.0 << "zero";
    // The section is chosen after rounding: -0.01 becomes 0.0 with one decimal, so the third
    // section applies, not the empty second.
    QTest::newRow("rounds to zero uses zero section") << "0.0;;zero" << -0.01 << "zero";
    QTest::newRow("rounds to zero has no minus") << "0.00" << -0.001 << "0.00";
    QTest::newRow("empty pattern is general") << "" << 0.1 << "0.1";
    QTest::newRow("general large") << "" << 1e20 << "1E20";
}

void CmbGridFormatTest::formatFloat()
{
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(FormatFloat(pattern.toStdString(), value)), expected);
}

void CmbGridFormatTest::strToFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("blanks around") << " 1.5 " << true << 1.5;
    QTest::newRow("exponent") << "-2e3" << true << -2000.0;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("trailing point") << "5." << true << 5.0;
    QTest::newRow("plus sign") << "+3" << true << 3.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    // The whole text must be a number; the valid start "1" is not enough.
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("infinity word") << "inf" << false << 0.0;
    // The largest double is about 1.8e308, so this fails instead of giving infinity.
    QTest::newRow("out of range") << "1e999" << false << 0.0;
    QTest::newRow("comma") << "1,5" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
}

void CmbGridFormatTest::strToFloat()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // A value that no row expects, so an untouched target differs from one set to 0.
    double v = -99;
    QCOMPARE(TryStrToFloat(text.toStdString(), v), ok);
    if (ok)
        QCOMPARE(v, value);
    else
        QCOMPARE(v, -99.0); // a failed conversion leaves the target alone
}

void CmbGridFormatTest::maskSyntax_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("inputMask");
    // The digits swap meaning: a required digit is 0 in the mask and 9 for Qt, an optional one the
    // other way round. The last field is the blank character.
    QTest::newRow("required digits, literal") << "000-0000;1;_"
                                              << "999-9999;_";
    QTest::newRow("optional digits, blank space") << "!99/99/00;1; "
                                                  << "00/00/99; ";
    // Without further fields the blank is an underscore; the escaped 0 stays a literal.
    QTest::newRow("escaped mask character") << "LL\\0"
                                            << "AA\\0;_";
    QTest::newRow("case shifts") << ">aa<a"
                                 << ">nn<n;_";
    // The pair <> ends case shifting, which Qt writes as an exclamation mark.
    QTest::newRow("case off, any char") << "<>Cc"
                                        << "!Xx;_";
    // A and x mean something to Qt, so as literals they are escaped; the underscore inside the
    // mask becomes a space.
    QTest::newRow("literal that the engine would read") << "#\\A_x"
                                                        << "#\\A \\x;_";
    // An empty mask stays empty and gets no blank field, so no input mask is set up.
    QTest::newRow("empty mask") << ""
                                << "";
}

void CmbGridFormatTest::maskSyntax()
{
    QFETCH(QString, mask);
    QFETCH(QString, inputMask);
    QCOMPARE(QString::fromStdString(TEditMask::Parse(mask.toStdString()).inputMask), inputMask);
}

void CmbGridFormatTest::maskValue()
{
    // The middle field decides on literals: 0 leaves the hyphen out of the value, 1 keeps it.
    const TEditMask dropped = TEditMask::Parse("000-0000;0;_");
    QCOMPARE(dropped.Value("123-4567"), std::string("1234567"));
    const TEditMask kept = TEditMask::Parse("000-0000;1;_");
    QCOMPARE(kept.Value("123-4567"), std::string("123-4567"));
    QVERIFY(kept.Complete("123-4567"));
    // A blank in a required place makes the text incomplete, and so does a text that stops early.
    QVERIFY(!kept.Complete("12 -4567"));
    QVERIFY(!kept.Complete("123"));
    QVERIFY(TEditMask::Parse("999").Complete("   ")); // optional positions may stay blank
}

TINTORA_TEST_APPLESS_MAIN(CmbGridFormatTest)

#include "tst_formatfloat.moc"
