// The recent-files list: order, duplicates, the limit, and reading it from indexed values.
#include "TestFixture.h"
#include "document/HistoryList.h"

#include <QTest>

using namespace tintora;

namespace {
// The list from index 0, the newest entry, downwards, as Qt strings that QCOMPARE can print.
QStringList entries(const THistoryList &list)
{
    QStringList out;
    for (int i = 0; i < list.Count(); ++i)
        out << QString::fromStdString(list.Strings(i));
    return out;
}
using Values = std::map<long long, std::string>;
} // namespace
// Lets the map travel through a test table column. The macro specialises a Qt template, so it has
// to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Values)

class TestHistoryList : public QObject
{
    Q_OBJECT
private slots:
    void addToTop_data();
    void addToTop();
    void sameText_data();
    void sameText();
    void loadIndexed_data();
    void loadIndexed();
    void loadHugeCount();
    void caption_data();
    void caption();
};

// Each row gives the names in the order they are added and the list expected afterwards, newest
// first. Names are compared exactly, so a repeat moves its entry while another spelling makes a
// new one.
void TestHistoryList::addToTop_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("newest first") << QStringList{"A", "B", "C"} << QStringList{"C", "B", "A"};
    QTest::newRow("again moves to the top")
        << QStringList{"/data/a.txt", "/data/b.txt", "/data/a.txt"}
        << QStringList{"/data/a.txt", "/data/b.txt"};
    QTest::newRow("already on top") << QStringList{"x", "x"} << QStringList{"x"};
    // Two files on this file system: one must not take the other's place.
    QTest::newRow("letter case makes another file")
        << QStringList{"/d/A.txt", "/data/b.txt", "/D/a.TXT"}
        << QStringList{"/D/a.TXT", "/data/b.txt", "/d/A.txt"};
    QTest::newRow("the other spelling again moves only itself")
        << QStringList{"/d/A.txt", "/D/a.TXT", "/d/A.txt"} << QStringList{"/d/A.txt", "/D/a.TXT"};
    QTest::newRow("full-width letters differ by case too")
        << QStringList{"/色/ＡＢ", "/色/ａｂ"} << QStringList{"/色/ａｂ", "/色/ＡＢ"};
    // f0 to f10 are added, and the expected list runs from f10 down to f1: the eleventh name
    // pushes out f0, the oldest.
    QStringList eleven;
    for (int i = 0; i < 11; ++i)
        eleven << QString("f%1").arg(i);
    QStringList ten;
    for (int i = 10; i > 0; --i)
        ten << QString("f%1").arg(i);
    QTest::newRow("eleven keep the ten newest") << eleven << ten;
}

void TestHistoryList::addToTop()
{
    QFETCH(QStringList, added);
    THistoryList list;
    for (const QString &s : added)
        QCOMPARE(list.Add(s.toStdString()), 0);
    QTEST(entries(list), "list");
}

// SameText() ignores letter case, in contrast to the list above, which keeps such names apart. The
// non-ASCII rows need case rules for whole characters, as these letters take several bytes in
// UTF-8.
void TestHistoryList::sameText_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("ascii") << "C:/Data/A.TXT"
                           << "c:/data/a.txt" << true;
    QTest::newRow("latin-1") << "/Édith"
                             << "/édith" << true;
    QTest::newRow("full-width") << "ＡＢ"
                                << "ａｂ" << true;
    QTest::newRow("kana has no case") << "色"
                                      << "色" << true;
    QTest::newRow("different") << "a.txt"
                               << "b.txt" << false;
    QTest::newRow("prefix") << "a.txt"
                            << "a.txt2" << false;
    // These two signs are 0x20 apart in Latin-1 (0xD7 and 0xF7), just like an upper and lower case
    // letter, so folding case by a fixed offset would wrongly make them equal.
    QTest::newRow("multiplication sign is no letter") << "×"
                                                      << "÷" << false;
}

void TestHistoryList::sameText()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QTEST(SameText(a.toStdString(), b.toStdString()), "same");
}

// The rows hold only the input. The expected list is computed in loadIndexed() by a plain loop, so
// counts here have to stay small.
void TestHistoryList::loadIndexed_data()
{
    QTest::addColumn<long long>("count");
    QTest::addColumn<Values>("values");
    QTest::newRow("three") << 3LL << Values{{0, "C"}, {1, "B"}, {2, "A"}};
    QTest::newRow("H1 missing") << 3LL << Values{{0, "C"}, {2, "A"}};
    QTest::newRow("H0 missing") << 3LL << Values{{1, "B"}, {2, "A"}};
    QTest::newRow("all missing") << 4LL << Values{};
    QTest::newRow("zero") << 0LL << Values{{0, "C"}};
    // Handled like zero: the reference loop does not run, and the expected list is empty.
    QTest::newRow("negative") << -5LL << Values{{0, "C"}};
    QTest::newRow("values beyond the count") << 2LL << Values{{0, "a"}, {1, "b"}, {2, "c"}};
    QTest::newRow("duplicates of different case")
        << 4LL << Values{{0, "/x/A"}, {1, "/y"}, {2, "/x/a"}, {3, "/X/a"}};
    // Read from index 4 down: k, BUG, BUG, BUG, bug. The placeholder merges with the stored BUG
    // but not with the lower case one, giving bug, BUG, k.
    QTest::newRow("a stored BUG meets missing ones")
        << 5LL << Values{{0, "bug"}, {2, "BUG"}, {4, "k"}};
    // Even indices 0 to 28 hold seven names, f0 to f12 in steps of two, each repeated 14 indices
    // later except f2 and above 12 wrapping the same way. The odd indices and 30 are missing, so
    // eight distinct entries remain with BUG second.
    Values many;
    for (int i = 0; i < 30; i += 2)
        many[i] = "f" + std::to_string(i % 14);
    QTest::newRow("many with gaps and repeats") << 31LL << many;
    // The missing indices 2 to 5 are the oldest, so they are read first and leave one BUG at the
    // bottom, below a and b.
    QTest::newRow("leading gap") << 6LL << Values{{0, "a"}, {1, "b"}};
}

void TestHistoryList::loadIndexed()
{
    QFETCH(long long, count);
    QFETCH(Values, values);
    // What reading every value oldest first gives, one add per index.
    THistoryList expected;
    for (long long i = count - 1; i >= 0; --i) {
        auto it = values.find(i);
        expected.AddToTop(it == values.end() ? "BUG" : it->second);
    }
    THistoryList list;
    // Loading replaces the list, so this entry must not survive, not even when the count is zero
    // or negative.
    list.Add("left over");
    list.LoadIndexed(count, values, "BUG");
    QCOMPARE(entries(list), entries(expected));
}

void TestHistoryList::loadHugeCount()
{
    THistoryList list;
    // An entry ranks by the lowest index at which it occurs. BUG first occurs at 2, which puts it
    // after C and B but before A at 5. Too large a count for the reference loop, hence the literal
    // expectation.
    list.LoadIndexed(2000000000LL, Values{{0, "C"}, {1, "B"}, {5, "A"}}, "BUG");
    QCOMPARE(entries(list), (QStringList{"C", "B", "BUG", "A"}));
}

void TestHistoryList::caption_data()
{
    QTest::addColumn<int>("n"); // entries shown
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::newRow("first of three") << 3 << 0 << "&0 /data/a.txt";
    QTest::newRow("last of ten") << 10 << 9 << "&9 /data/a.txt";
    // Eleven entries have 10 as their highest index, so the prefix is two digits plus the
    // ampersand and a blank, four characters wide. Index 3 needs only three and gets a leading
    // blank.
    QTest::newRow("right-aligned in a wider prefix") << 11 << 3 << " &3 /data/a.txt";
}

void TestHistoryList::caption()
{
    QFETCH(int, n);
    QFETCH(int, index);
    // The width follows from the highest index, n - 1, and not from the number of entries: ten
    // entries still need just one digit.
    QTEST(QString::fromStdString(HistoryCaption(DecimalDigits(n - 1) + 2, index, "/data/a.txt")),
          "caption");
}

TINTORA_TEST_APPLESS_MAIN(TestHistoryList)

#include "tst_historylist.moc"
