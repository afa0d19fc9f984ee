// The combo grid's cell kinds and their stored lists, without a window.
#include "Filer.h"
#include "SysUtils.h"
#include "TestFixture.h"
#include "controls/CmbGridKind.h"

#include <QTest>

using namespace tintora;

namespace {

// Takes the grid's place behind TCellKind::Grid and counts the calls, so a test can tell how many
// repaints a change asked for. The hosts live on the test's stack and are declared before the
// kinds that point to them, so the pointer stays valid for as long as the kind exists.
struct CountingHost : TCellKindHost
{
    int repaints = 0;
    void CellKindChanged() override { ++repaints; }
};

// Tag 0 marks the entry for the checked state and tag 1 the one for unchecked; the state follows
// from these tags and not from the words.
TCellItems YesNo()
{
    TCellItems items;
    items.Add("Yes", 0);
    items.Add("No", 1);
    return items;
}

} // namespace

class CmbGridKindTest : public QObject
{
    Q_OBJECT
private slots:
    void defaultsAndAssign();
    void alignmentRepaints();
    void textPosition_data();
    void textPosition();
    void checkCycle_data();
    void checkCycle();
    void buttonCaption();
    void storedLayout();
    void roundTrip();
    void damagedStreams_data();
    void damagedStreams();
};

void CmbGridKindTest::defaultsAndAssign()
{
    TCellKind k;
    QCOMPARE(k.CellAlignment(), TCellAlignment(17));
    QCOMPARE(k.TitleAlignment(), TCellAlignment(17));
    QCOMPARE(k.Kind, ctText);
    QVERIFY(k.Editable);
    QCOMPARE(k.DropDownWidth, 0);
    QCOMPARE(k.TextMargin, std::int8_t(2));
    QCOMPARE(k.MaxLength, 0);
    QVERIFY(!k.Grid);

    CountingHost host;
    TCellKind src;
    src.Kind = ctCheck;
    const TCellItems yn = YesNo();
    src.SetItems(&yn);
    src.DropDownWidth = 120;
    src.TextMargin = -3;
    src.SetTitleAlignment(caCenter | caVCenter);
    src.SetCellAlignment(caRight | caBottom);
    src.MaxLength = 20;
    src.Editable = false;
    // Set only on the source. Assign copies the settings but must not carry this link over, or a
    // change to the copy would repaint a grid it is not part of.
    src.Grid = &host;

    TCellKind copy;
    copy.Assign(src);
    QCOMPARE(copy.Kind, ctCheck);
    QVERIFY(copy.Items() == yn);
    QCOMPARE(copy.DropDownWidth, 120);
    QCOMPARE(copy.TextMargin, std::int8_t(-3));
    QCOMPARE(copy.TitleAlignment(), TCellAlignment(caCenter | caVCenter));
    QCOMPARE(copy.CellAlignment(), TCellAlignment(caRight | caBottom));
    QCOMPARE(copy.MaxLength, 20);
    QVERIFY(!copy.Editable);
    QVERIFY(!copy.Grid); // the copy belongs to nobody's grid
    // The copy owns its items: changing the source leaves it alone.
    src.Items().Add("Maybe", 1);
    QCOMPARE(copy.Items().Count(), 2);

    copy.SetItems(nullptr);
    QCOMPARE(copy.Items().Count(), 0);
}

void CmbGridKindTest::alignmentRepaints()
{
    CountingHost host;
    TCellKind k;
    k.Grid = &host;
    // A new kind already has 17 for both alignments, so the setters find nothing changed and stay
    // silent.
    k.SetCellAlignment(17); // unchanged: no repaint
    k.SetTitleAlignment(17);
    QCOMPARE(host.repaints, 0);
    k.SetCellAlignment(18);
    k.SetTitleAlignment(20);
    QCOMPARE(host.repaints, 2);
    TCellKind other;
    other.Assign(k); // the copy has no grid, so nothing to repaint
    QCOMPARE(host.repaints, 2);
    TCellKind src;
    // Assign leaves k.Grid in place and reports each alignment that changes: 18 to 17 and 20 to 17
    // add two to the two counted so far.
    k.Assign(src); // both alignments change back
    QCOMPARE(host.repaints, 4);
}

void CmbGridKindTest::textPosition_data()
{
    // A 60 x 17 cell, a text 20 x 13, margin 2.
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // Across, left gives the margin 2, centre (60 - 20) / 2 = 20 and right 60 - 20 - 2 = 38.
    QTest::newRow("17 left, centred") << 17 << false << 2 << 2;
    QTest::newRow("18 centred both ways") << 18 << false << 20 << 2;
    QTest::newRow("20 right") << 20 << false << 38 << 2;
    QTest::newRow("6 centre and right: right") << 6 << false << 38 << 2;
    QTest::newRow("top") << (caLeft | caTop) << false << 2 << 2;
    // Down, centring gives (17 - 13) / 2 = 2 and the bottom 17 - 13 = 4, with no margin taken off;
    // in a fixed cell the bottom text lies at 2. If top and bottom are both set, bottom wins, as
    // right does over centre.
    QTest::newRow("bottom normal") << (caLeft | caBottom) << false << 2 << 4;
    QTest::newRow("bottom fixed two higher") << (caLeft | caBottom) << true << 2 << 2;
    QTest::newRow("top and bottom: bottom") << (caTop | caBottom) << false << 2 << 4;
    QTest::newRow("empty set: left, centred") << 0 << false << 2 << 2;
}

void CmbGridKindTest::textPosition()
{
    QFETCH(int, alignment);
    QFETCH(bool, fixed);
    QFETCH(int, x);
    QFETCH(int, y);
    const TTextPos p = CellTextPos(TCellAlignment(alignment), 2, 60, 17, 20, 13, fixed);
    QCOMPARE(p.x, x);
    QCOMPARE(p.y, y);
}

void CmbGridKindTest::checkCycle_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("next");
    // The next value comes from the list in its own spelling, so "yes" leads to "No". A text
    // outside the list, the empty one included, leads to the checked entry.
    QTest::newRow("Yes checked") << "Yes" << int(TCheckState::Checked) << "No";
    QTest::newRow("yes in other case") << "yes" << int(TCheckState::Checked) << "No";
    QTest::newRow("No unchecked") << "No" << int(TCheckState::Unchecked) << "Yes";
    QTest::newRow("unknown text") << "maybe" << int(TCheckState::Unknown) << "Yes";
    QTest::newRow("empty text") << "" << int(TCheckState::Unknown) << "Yes";
}

void CmbGridKindTest::checkCycle()
{
    QFETCH(QString, value);
    QFETCH(int, state);
    QFETCH(QString, next);
    const TCellItems items = YesNo();
    QCOMPARE(int(CheckState(items, value.toStdString())), state);
    QCOMPARE(QString::fromStdString(NextCheckValue(items, value.toStdString())), next);
}

void CmbGridKindTest::buttonCaption()
{
    TCellKind k;
    k.Kind = ctButton;
    // A button shows its first item and not the cell's text, unless that item is the marker tried
    // below.
    QCOMPARE(KindCellValue(k, "cell"), std::string()); // no items: empty caption
    k.Items().Add("Go");
    QCOMPARE(KindCellValue(k, "cell"), std::string("Go"));
    k.Items().Clear();
    k.Items().Add(UseCellData);
    QCOMPARE(KindCellValue(k, "cell"), std::string("cell"));
    k.Items().Clear();
    k.Items().Add("%%usecelldata%%"); // the marker is compared with regard to case
    QCOMPARE(KindCellValue(k, "cell"), std::string("%%usecelldata%%"));
    k.Kind = ctCheck;
    QCOMPARE(KindCellValue(k, "cell"), std::string("cell"));

    // Every entry tagged checked: a listed value stays, an unlisted one becomes entry 0.
    TCellItems allChecked;
    allChecked.Add("A", 0);
    allChecked.Add("B", 0);
    // With no unchecked entry to switch to, "b" is found as "B" and comes back in the list's
    // spelling, while "x" is not listed and becomes "A". An empty list has nothing to offer and
    // returns the text as given.
    QCOMPARE(NextCheckValue(allChecked, "b"), std::string("B"));
    QCOMPARE(NextCheckValue(allChecked, "x"), std::string("A"));
    QCOMPARE(NextCheckValue(TCellItems(), "x"), std::string("x"));
    // Full-width letters compare without regard to case too.
    QVERIFY(SameText("\xEF\xBC\xA1", "\xEF\xBD\x81")); // U+FF21, U+FF41
    QVERIFY(!SameText("Ab", "Abc"));
}

void CmbGridKindTest::storedLayout()
{
    // One text column with two items gives exactly ten values, in this order.
    TCellKind k;
    k.SetTitleAlignment(caCenter | caVCenter);
    k.Items().Add("");
    k.Items().Add("0.00");
    k.MaxLength = 20;
    TMemoryStream s;
    {
        TWriter w(s);
        WriteCellKinds(w, 1, [&](int) -> TCellKind & { return k; });
    }
    s.SetPosition(0);
    TReader r(s);
    // Reading is strictly sequential, so a value added, dropped or moved in WriteCellKinds makes
    // the checks from that point on fail. ReadCellKinds depends on the same order.
    r.ReadListBegin();
    QCOMPARE(r.ReadInteger(), 0);  // Kind
    QCOMPARE(r.ReadInteger(), 18); // TitleAlignment
    QCOMPARE(r.ReadInteger(), 17); // CellAlignment
    QCOMPARE(r.ReadInteger(), 2);  // item count
    QCOMPARE(r.ReadString(), std::string());
    QCOMPARE(r.ReadString(), std::string("0.00"));
    QCOMPARE(r.ReadInteger(), 0);  // DropDownWidth
    QCOMPARE(r.ReadInteger(), 2);  // TextMargin
    QCOMPARE(r.ReadInteger(), 20); // MaxLength
    QCOMPARE(r.ReadBoolean(), true);
    // Holds only if nothing follows the ten values, so an eleventh would be noticed.
    QVERIFY(r.EndOfList());

    // Check columns store a tag after each entry; CellData lists non-empty cells row by row.
    TMemoryStream d;
    {
        TWriter w(d);
        // The array is indexed by row first, while the callback below gets the column first. Each
        // stored entry is column, row, text: "b" gives 1, 0, "b" and "c" gives 0, 1, "c". The two
        // empty cells leave no entry.
        const std::string cells[2][2] = {{"", "b"}, {"c", ""}}; // [row][col]
        WriteCellData(w, 2, 2,
                      [&](int c, int row) -> const std::string & { return cells[row][c]; });
    }
    d.SetPosition(0);
    TReader rd(d);
    rd.ReadListBegin();
    QCOMPARE(rd.ReadInteger(), 1);
    QCOMPARE(rd.ReadInteger(), 0);
    QCOMPARE(rd.ReadString(), std::string("b"));
    QCOMPARE(rd.ReadInteger(), 0);
    QCOMPARE(rd.ReadInteger(), 1);
    QCOMPARE(rd.ReadString(), std::string("c"));
    rd.ReadListEnd();
}

void CmbGridKindTest::roundTrip()
{
    TCellKindList kinds;
    // Column 0 keeps all its defaults, so the round trip covers an untouched kind beside the two
    // changed ones.
    for (int i = 0; i < 3; ++i)
        kinds.push_back(std::make_unique<TCellKind>());
    kinds[1]->Kind = ctCheck;
    const TCellItems yn = YesNo();
    kinds[1]->SetItems(&yn);
    kinds[1]->Editable = false;
    kinds[2]->Kind = ctDropDown;
    kinds[2]->Items().Add("赤");
    kinds[2]->DropDownWidth = 150;
    kinds[2]->TextMargin = -1;

    TMemoryStream s;
    WriteDefinedProperties(s, [&](TFiler &f) {
        // DefineProperty takes a reading and a writing callback; each pass uses one, so the other
        // is null. The name must be the same in both passes, as a stored name that is not asked
        // for ends in an EReadError.
        f.DefineProperty(
            "CellKind", nullptr,
            [&](TWriter &w) {
                WriteCellKinds(w, 3, [&](int c) -> TCellKind & { return *kinds[c]; });
            },
            true);
    });
    s.SetPosition(0);
    TCellKindList back;
    ReadDefinedProperties(s, [&](TFiler &f) {
        f.DefineProperty(
            "CellKind", [&](TReader &r) { back = ReadCellKinds(r); }, nullptr, true);
    });
    QCOMPARE(back.size(), std::size_t(3));
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(back[c]->Kind, kinds[c]->Kind);
        QVERIFY(back[c]->Items() == kinds[c]->Items());
        QCOMPARE(back[c]->Editable, kinds[c]->Editable);
        QCOMPARE(back[c]->DropDownWidth, kinds[c]->DropDownWidth);
        QCOMPARE(back[c]->TextMargin, kinds[c]->TextMargin);
        // Kinds come back from the stream without a grid, as they do from Assign; Grid has to be
        // set before their changes can cause repaints.
        QVERIFY(!back[c]->Grid);
    }
    QCOMPARE(back[1]->Items().Tag(1), 1);
}

void CmbGridKindTest::damagedStreams_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const char prop[] = "\x08\0\0\0CellKind";
    // The lengths are given by hand because the data contains zero bytes, at which a plain C
    // string would end. Here 12 also leaves out the terminating zero of prop.
    const QByteArray head(prop, 12);
    QTest::newRow("truncated name") << QByteArray("\x08\0\0\0Cell", 8);
    QTest::newRow("unknown property") << QByteArray("\x03\0\0\0Foo\x01\x00", 9);
    QTest::newRow("list never ends") << head + QByteArray("\x01\x02\0\0\0\0", 6);
    QTest::newRow("string count beyond the end")
        << head +
               QByteArray(
                   "\x01\x02\0\0\0\0\x02\x11\0\0\0\x02\x11\0\0\0\x02\x01\0\0\0\x03\xff\xff\xff\x7f",
                   27);
    QTest::newRow("integer where a string belongs")
        << head + QByteArray(
                      "\x01\x02\0\0\0\0\x02\x11\0\0\0\x02\x11\0\0\0\x02\x01\0\0\0\x02\0\0\0\0", 26);
    QTest::newRow("unknown value type") << head + QByteArray("\x01\x07", 2);
    QTest::newRow("kind out of range") << head + QByteArray("\x01\x02\x09\0\0\0", 6);
}

void CmbGridKindTest::damagedStreams()
{
    QFETCH(QByteArray, bytes);
    TMemoryStream s;
    s.SetData(std::vector<char>(bytes.begin(), bytes.end()));
    TCellKindList back;
    QVERIFY_THROWS_EXCEPTION(EReadError, ReadDefinedProperties(s, [&](TFiler &f) {
                                 f.DefineProperty(
                                     "CellKind", [&](TReader &r) { back = ReadCellKinds(r); },
                                     nullptr, true);
                             }));
    // The assignment to back happens only after ReadCellKinds has returned, so an error halfway
    // leaves it empty: a damaged stream yields no partial list.
    QVERIFY(back.empty());
}

TINTORA_TEST_APPLESS_MAIN(CmbGridKindTest)

#include "tst_cmbgridkind.moc"
