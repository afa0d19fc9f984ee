// The program's one UTF-8 reader: what counts as a character and what as a stray byte.
#include "TestFixture.h"
#include "Utf8.h"

#include <QTest>

using namespace tintora;

// Feeds short byte sequences to Utf8ValidLength and Utf8Next, which must agree on where a
// character starts and how long it is. Valid ones are written back with AppendUtf8 and must give
// the same bytes.
class TestUtf8 : public QObject
{
    Q_OBJECT

private slots:
    void next_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("length"); // of the character at 0; 0: none starts there
        QTest::addColumn<uint>("code");
        QTest::newRow("ascii") << QByteArray("A") << 1 << 0x41u;
        QTest::newRow("two bytes") << QByteArray("\xC3\xA9") << 2 << 0xE9u;
        QTest::newRow("three bytes") << QByteArray("\xE3\x81\x82") << 3 << 0x3042u;
        QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x8E\xA8") << 4 << 0x1F3A8u;
        QTest::newRow("last code point") << QByteArray("\xF4\x8F\xBF\xBF") << 4 << 0x10FFFFu;
        // These bytes would decode to 0x110000, one past the last code point.
        QTest::newRow("beyond the last") << QByteArray("\xF4\x90\x80\x80") << 0 << 0u;
        // The three overlong rows all spell 0x2F, which fits in one byte; only the shortest form
        // counts.
        QTest::newRow("overlong two") << QByteArray("\xC0\xAF") << 0 << 0u;
        QTest::newRow("overlong three") << QByteArray("\xE0\x80\xAF") << 0 << 0u;
        QTest::newRow("overlong four") << QByteArray("\xF0\x80\x80\xAF") << 0 << 0u;
        // Would decode to 0xD800, a surrogate, which UTF-8 does not allow.
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << 0 << 0u;
        QTest::newRow("stray trail byte") << QByteArray("\x80") << 0 << 0u;
        QTest::newRow("cut short") << QByteArray("\xE3\x81") << 0 << 0u;
        QTest::newRow("bad trail") << QByteArray("\xE3\x41\x82") << 0 << 0u;
        // A private use code point, read like any other three-byte character.
        QTest::newRow("escape of a byte") << QByteArray("\xEF\x9C\x80") << 3 << 0xF700u;
    }
    void next()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, length);
        QFETCH(uint, code);
        const std::string_view s(bytes.constData(), bytes.size());
        QCOMPARE(int(Utf8ValidLength(s, 0)), length);
        std::size_t i = 0;
        const std::optional<char32_t> c = Utf8Next(s, i);
        QCOMPARE(c.has_value(), length > 0);
        // For the cut short E3 81 the index stops at 1, so 81 is examined next by itself and a
        // reading loop still moves on.
        QCOMPARE(int(i), length > 0 ? length : 1); // a stray byte is stepped over alone
        if (c) QCOMPARE(uint(*c), code);
        if (c) {
            std::string back;
            AppendUtf8(back, *c);
            QCOMPARE(QByteArray::fromStdString(back), bytes);
        }
    }
};

TINTORA_TEST_APPLESS_MAIN(TestUtf8)
#include "tst_utf8.moc"
