// The edit base control's text rules: the common prefix and the input filters.
#include "TestFixture.h"
#include "controls/EditText.h"

#include <QTest>

using namespace tintora;

// Runs table-driven checks on two free functions, CommonPrefixLength and FilterKey, without
// creating a control. Each _data method fills a table, and the test method of the same name runs
// once per row, fetching the columns by name. The prefix rows expect lengths in UTF-8 bytes that
// never split a character. The filter rows describe a text, a selection and a key, and expect the
// key to be inserted or 0.
Q_DECLARE_METATYPE(tintora::TEditPlxInputKind)

class TestEditText : public QObject
{
    Q_OBJECT
private slots:
    void commonPrefix_data();
    void commonPrefix();
    void filter_data();
    void filter();
};

void TestEditText::commonPrefix_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<int>("length");
    QTest::newRow("prefix of the other") << QByteArray("ab") << QByteArray("abc") << 2;
    QTest::newRow("equal") << QByteArray("abc") << QByteArray("abc") << 3;
    QTest::newRow("first empty") << QByteArray() << QByteArray("abc") << 0;
    QTest::newRow("second empty") << QByteArray("abc") << QByteArray() << 0;
    QTest::newRow("differ at start") << QByteArray("xbc") << QByteArray("abc") << 0;
    // い is E3 81 84, う is E3 81 86: same lead byte, different last byte.
    QTest::newRow("same lead, different trail") << QByteArray("い") << QByteArray("う") << 0;
    // The shared あ takes three bytes, so the length is 3. The lead bytes that い and う also share
    // are not counted.
    QTest::newRow("after a wide character") << QByteArray("あい") << QByteArray("あう") << 3;
    QTest::newRow("two-byte characters") << QByteArray("aé") << QByteArray("aè") << 1;
    // Three bytes agree, 61 E3 81, but the first string stops in the middle of い. The result falls
    // back to 1, the end of the last complete character.
    QTest::newRow("one ends inside a character")
        << QByteArray("a\xE3\x81") << QByteArray("aい") << 1;
}

void TestEditText::commonPrefix()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(int, length);
    QCOMPARE(CommonPrefixLength(a.toStdString(), b.toStdString()), length);
    // The arguments are swapped to show that the result does not depend on which string is shorter
    // or cut off.
    QCOMPARE(CommonPrefixLength(b.toStdString(), a.toStdString()), length);
}

void TestEditText::filter_data()
{
    QTest::addColumn<TEditPlxInputKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<uint>("key");
    QTest::addColumn<uint>("result"); // 0: swallowed with a beep
    using K = TEditPlxInputKind;
    const auto row = [](const char *name, K kind, const char *text, int s, int l, char32_t key,
                        char32_t result) {
        QTest::newRow(name) << kind << QString::fromUtf8(text) << s << l << uint(key)
                            << uint(result);
    };
    row("minus at start", K::eikSignedInteger, "12", 0, 0, '-', '-');
    row("minus inside", K::eikSignedInteger, "12", 1, 0, '-', 0);
    row("second minus", K::eikSignedInteger, "-12", 0, 0, '-', 0);
    // Selected text counts as already gone: with all of "-12" selected the old minus is about to
    // be replaced, so a new one is allowed. The row above has no selection and is refused.
    row("minus over whole selection", K::eikSignedInteger, "-12", 0, 3, '-', '-');
    row("minus into empty", K::eikSignedDecimal, "", 0, 0, '-', '-');
    row("minus unsigned", K::eikUnsignedInteger, "", 0, 0, '-', 0);
    row("second point", K::eikUnsignedDecimal, "1.5", 3, 0, '.', 0);
    row("point over whole selection", K::eikUnsignedDecimal, "1.5", 0, 3, '.', '.');
    row("point into empty", K::eikUnsignedDecimal, "", 0, 0, '.', '.');
    row("point in integer", K::eikSignedInteger, "1", 1, 0, '.', 0);
    row("digit", K::eikUnsignedInteger, "1", 1, 0, '7', '7');
    row("slash", K::eikSignedDecimal, "1", 1, 0, '/', 0);
    row("plus", K::eikUnsignedInteger, "1", 1, 0, '+', 0);
    row("letter", K::eikSignedInteger, "1", 1, 0, 'e', 0);
    row("space", K::eikUnsignedDecimal, "1", 1, 0, ' ', 0);
    row("non-ASCII digit", K::eikUnsignedInteger, "1", 1, 0, U'１', 0);
    // Codes below the space, such as 8 and 3, pass unchanged even in numeric kinds, so that
    // editing keys keep working.
    row("backspace", K::eikUnsignedInteger, "1", 1, 0, 8, 8);
    row("control key", K::eikSignedDecimal, "1", 1, 0, 3, 3);
    // The filter may change a key as well as refuse it, which is why the table holds a resulting
    // key and not a yes or no.
    row("hex lower turns upper", K::eikHex, "", 0, 0, 'f', 'F');
    row("hex upper", K::eikHex, "", 0, 0, 'A', 'A');
    row("hex digit", K::eikHex, "", 0, 0, '9', '9');
    row("hex beyond f", K::eikHex, "", 0, 0, 'g', 0);
    row("hex minus", K::eikHex, "", 0, 0, '-', 0);
    row("hex non-ASCII", K::eikHex, "", 0, 0, U'é', 0);
    row("hex backspace", K::eikHex, "F", 1, 0, 8, 8);
    row("any passes everything", K::eikAny, "", 0, 0, U'あ', U'あ');
}

void TestEditText::filter()
{
    QFETCH(TEditPlxInputKind, kind);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(uint, key);
    QFETCH(uint, result);
    const TEditState edit{text.toStdU32String(), selStart, selLength};
    const TKeyVerdict v = FilterKey(kind, edit, key);
    QCOMPARE(uint(v.Key), result);
    // The beep is tied to refusal in both directions: a swallowed key must beep and an accepted
    // one must stay silent.
    QCOMPARE(v.Beep, result == 0);
}

TINTORA_TEST_APPLESS_MAIN(TestEditText)

#include "tst_edittext.moc"
