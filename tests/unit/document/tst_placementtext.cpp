// Tokens of the placement text, the work-area clamp and the placement text itself.
#include "TestFixture.h"
#include "document/Placement.h"

#include <QTest>

using namespace tintora;

// Checks how a comma-separated placement record is split into tokens, turned into numbers with
// fallbacks and written back, and how a window rectangle is held to a work area. Qt Test runs a
// `_data` slot before the test of the same name and then calls that test once per row, so column
// names and types must match the QFETCH and QTEST uses. Text positions count from 1, and the call
// under test moves them past the separator. The tests share no state, so their order does not
// matter.
class TestPlacementText : public QObject
{
    Q_OBJECT
private slots:
    void nextToken_data();
    void nextToken();
    void nextIntToken_data();
    void nextIntToken();
    void clampToWorkArea_data();
    void clampToWorkArea();
    void fitInWorkArea_data();
    void fitInWorkArea();
    void placementText_data();
    void placementText();
    void formatPlacementText();
};

void TestPlacementText::nextToken_data()
{
    // The text is raw bytes, not QString, because one row ends inside a UTF-8 character and a
    // conversion to QString would replace the broken bytes.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<int>("end");
    // "ab" takes positions 1 and 2 and the comma position 3, so the next token starts at 4.
    QTest::newRow("first of three") << QByteArray("ab,cd,ef") << 1 << QByteArray("ab") << 4;
    QTest::newRow("middle") << QByteArray("ab,cd,ef") << 4 << QByteArray("cd") << 7;
    // The text is 8 bytes long. With no separator left, the position ends one past the last byte,
    // at 9.
    QTest::newRow("last, no separator after")
        << QByteArray("ab,cd,ef") << 7 << QByteArray("ef") << 9;
    // Position 3 is already one past the two bytes, so the default comes back and the position
    // must not move any further.
    QTest::newRow("past the end gives default") << QByteArray("ab") << 3 << QByteArray("-") << 3;
    // Start 3 is the second comma. The field before it is empty, so the default is returned, but
    // the separator is still consumed and the position becomes 4.
    QTest::newRow("empty field gives default") << QByteArray("a,,b") << 3 << QByteArray("-") << 4;
    QTest::newRow("empty text") << QByteArray("") << 1 << QByteArray("-") << 1;
    // "表" is E8 A1 A8: taken whole, the separator after it still ends the token.
    QTest::newRow("multi-byte character whole")
        << QByteArray("\xE8\xA1\xA8x,y") << 1 << QByteArray("\xE8\xA1\xA8x") << 6;
    // The lead byte announces three bytes and only two are there. The token must stop at the end
    // of the text, giving position 4 for 3 bytes.
    QTest::newRow("character cut off at the end")
        << QByteArray("a\xE8\xA1") << 1 << QByteArray("a\xE8\xA1") << 4;
}

void TestPlacementText::nextToken()
{
    QFETCH(QByteArray, text);
    QFETCH(int, start);
    QFETCH(QByteArray, token);
    int position = start;
    // The call changes position, so it has to come before the check of the end column below.
    QCOMPARE(QByteArray::fromStdString(NextToken(text.toStdString(), position, ',', "-")), token);
    QTEST(position, "end");
}

void TestPlacementText::nextIntToken_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("end");
    QTest::newRow("number") << "120,80" << 120 << 5;
    QTest::newRow("negative") << "-600,100" << -600 << 6;
    QTest::newRow("blank before") << " 7,1" << 7 << 4;
    QTest::newRow("empty text") << "" << 99 << 1;
    QTest::newRow("empty field") << ",5" << 99 << 2;
    // One bad character spoils the whole field: the result is the default 99, not the leading 12.
    // The position still passes the comma, so later fields stay in step.
    QTest::newRow("garbage") << "12x,5" << 99 << 5;
    QTest::newRow("sign alone") << "-,5" << 99 << 3;
    QTest::newRow("largest") << "2147483647" << 2147483647 << 11;
    // 2147483648 does not fit an int, so the literal is made long long, negated and only then
    // narrowed.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483648LL) << 12;
    // One more than the largest int must give the default and not wrap to a negative number.
    QTest::newRow("beyond 32 bits") << "2147483648" << 99 << 11;
    // These 23 digits exceed 64 bits as well, so accumulating in a wider integer is not enough to
    // pass this row.
    QTest::newRow("far beyond") << "99999999999999999999999" << 99 << 24;
}

void TestPlacementText::nextIntToken()
{
    QFETCH(QString, text);
    int position = 1;
    QTEST(NextIntToken(text.toStdString(), position, ',', 99), "value");
    QTEST(position, "end");
}

void TestPlacementText::clampToWorkArea_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("workTop");
    QTest::addColumn<int>("newLeft");
    QTest::addColumn<int>("newTop");
    // Work area (0, workTop)-(1024, 738).
    QTest::newRow("inside stays") << 120 << 80 << 509 << 288 << 0 << 120 << 80;
    // The right edge would lie at -600 + 509 = -91. Keeping 16 pixels visible gives 16 - 509 =
    // -493.
    QTest::newRow("off the left keeps 16 pixels") << -600 << 100 << 509 << 288 << 0 << -493 << 100;
    // The limit on the far side is 1024 - 16 = 1008, whatever the width is.
    QTest::newRow("off the right") << 5000 << 100 << 509 << 288 << 0 << 1008 << 100;
    QTest::newRow("off the bottom") << 10 << 900 << 509 << 288 << 0 << 10 << 722;
    // The limit follows the work area's top, not zero: 30 + 16 - 288 = -242.
    QTest::newRow("above a task bar at the top") << 10 << -400 << 509 << 288 << 30 << 10 << -242;
    QTest::newRow("exactly 16 visible on the left") << -493 << 0 << 509 << 288 << 0 << -493 << 0;
    // Clamping moves a window only when too little of it shows. It neither shrinks nor aligns it,
    // unlike FitInWorkArea.
    QTest::newRow("larger than the work area") << -50 << -50 << 3000 << 2000 << 0 << -50 << -50;
    // left + width is 4000000000 here, beyond a 32-bit int. A wrapped sum would look like a window
    // off the left side.
    QTest::newRow("huge width does not wrap")
        << 2000000000 << 0 << 2000000000 << 288 << 0 << 1008 << 0;
    QTest::newRow("huge negative left") << int(-2147483648LL) << 0 << 100 << 288 << 0 << -84 << 0;
}

void TestPlacementText::clampToWorkArea()
{
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, workTop);
    ClampToWorkArea(left, top, width, height, TWorkArea{0, workTop, 1024, 738});
    QTEST(left, "newLeft");
    QTEST(top, "newTop");
}

void TestPlacementText::fitInWorkArea_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("work");
    QTest::addColumn<QRect>("placed");
    QTest::newRow("fits where it is")
        << QRect(333, 123, 509, 288) << QRect(0, 0, 1280, 1024) << QRect(333, 123, 509, 288);
    // A 1280 x 1024 screen at a scale of two is 640 x 512 for the program.
    QTest::newRow("design place at scale two")
        << QRect(333, 123, 509, 288) << QRect(0, 0, 640, 512) << QRect(131, 123, 509, 288);
    // Both axes move: left becomes 640 - 509 = 131, and top rises from 10 to the work area's first
    // row, 30.
    QTest::newRow("below a task bar at the top")
        << QRect(333, 10, 509, 288) << QRect(0, 30, 640, 482) << QRect(131, 30, 509, 288);
    QTest::newRow("off the left of a second screen")
        << QRect(1200, 123, 509, 288) << QRect(1280, 0, 1280, 1024) << QRect(1280, 123, 509, 288);
    // The size is cut to 400 x 200 first. Only then can the corner be placed, which leaves 0, 0.
    QTest::newRow("larger than the work area shrinks to it")
        << QRect(333, 123, 509, 288) << QRect(0, 0, 400, 200) << QRect(0, 0, 400, 200);
    QTest::newRow("exactly the work area")
        << QRect(0, 0, 640, 512) << QRect(0, 0, 640, 512) << QRect(0, 0, 640, 512);
}

void TestPlacementText::fitInWorkArea()
{
    QFETCH(QRect, window);
    QFETCH(QRect, work);
    int left = window.x(), top = window.y(), width = window.width(), height = window.height();
    // TWorkArea takes right and bottom as exclusive edges. QRect::right() is x + width - 1, so the
    // edges are computed from the size instead.
    FitInWorkArea(
        left, top, width, height,
        TWorkArea{work.left(), work.top(), work.x() + work.width(), work.y() + work.height()});
    QTEST(QRect(left, top, width, height), "placed");
}

void TestPlacementText::placementText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("values"); // left, top, width, height, show
    // Defaults: the form's current 333,123,509,288.
    QTest::newRow("five fields") << "120,80,509,288,1" << QList<int>{120, 80, 509, 288, 1};
    QTest::newRow("maximised") << "100,50,509,288,3" << QList<int>{100, 50, 509, 288, 3};
    QTest::newRow("four fields") << "10,20,300,200" << QList<int>{10, 20, 300, 200, 1};
    QTest::newRow("two fields keep the size") << "100,50" << QList<int>{100, 50, 509, 288, 1};
    QTest::newRow("no number at all") << "garbage" << QList<int>{333, 123, 509, 288, 1};
    // A field that is no number falls back alone: left, width and show keep their defaults while 7
    // and 400 are taken.
    QTest::newRow("field by field") << "x,7,,400,z" << QList<int>{333, 7, 509, 400, 1};
    QTest::newRow("blanks after commas, as typed by hand")
        << "1, 2, 3, 4, 3" << QList<int>{1, 2, 3, 4, 3};
    QTest::newRow("extra fields ignored") << "1,2,3,4,2,9,9" << QList<int>{1, 2, 3, 4, 2};
}

void TestPlacementText::placementText()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, values);
    TPlacementValues v = ParsePlacementText(text.toStdString(), {333, 123, 509, 288, 1});
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    QCOMPARE((QList<int>{v.Left, v.Top, v.Width, v.Height, v.Show}), values);
}

void TestPlacementText::formatPlacementText()
{
    QCOMPARE(FormatPlacementText(120, 80, 509, 288, 1), std::string("120,80,509,288,1"));
    // Without a show argument the text has four fields. Reading such a text back leaves show at
    // the caller's default.
    QCOMPARE(FormatPlacementText(-493, 100, 509, 288), std::string("-493,100,509,288"));
    // Negative coordinates have to survive the round trip, so the minus sign must not be taken for
    // a separator or garbage.
    TPlacementValues back = ParsePlacementText(FormatPlacementText(-5, -7, 1, 2, 3), {});
    QCOMPARE((QList<int>{back.Left, back.Top, back.Width, back.Height, back.Show}),
             (QList<int>{-5, -7, 1, 2, 3}));
}

TINTORA_TEST_APPLESS_MAIN(TestPlacementText)

#include "tst_placementtext.moc"
