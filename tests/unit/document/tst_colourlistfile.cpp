// The colour list file: line ends, comma text, CP932 and the load and save of whole lists.
#include "Classes.h"
#include "TestFixture.h"
#include "document/ColourListFile.h"
#include "document/ColourListText.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <random>

using namespace tintora;

namespace {

// Builds the array from pointer and length, so a NUL byte inside a cell or a file survives; a
// conversion from a C string would stop at it. Cells and saved streams pass through here so that
// QCOMPARE compares raw bytes.
QByteArray B(const std::string &s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// The way back for bytes from the data tables. The length is passed along for the same reason as
// in B.
std::string S(const QByteArray &b)
{
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Tests read straight from the stream this returns. Only loadsFromTheStreamPosition moves it
// first, to skip a header.
TMemoryStream streamOf(const QByteArray &bytes)
{
    TMemoryStream stream;
    stream.SetData(std::vector<char>(bytes.begin(), bytes.end()));
    return stream;
}

// Loads with the encoding left to detection, so a table row with UTF-8 bytes and one with
// Shift_JIS bytes go through the same call.
TColourList load(const QByteArray &bytes)
{
    TMemoryStream stream = streamOf(bytes);
    return ColourListLoadFromStream(stream);
}

// Names no encoding, and the tests built on it expect Shift_JIS bytes out, whatever the list was
// loaded from. Tests about the other encodings call ColourListSaveToStream themselves with the
// encoding they want.
QByteArray save(const TColourList &list)
{
    TMemoryStream stream;
    ColourListSaveToStream(stream, list);
    return B(stream.AsString());
}

// Fills the seven cells in list order: number, two cells that are not written to a file, red,
// green, blue, comment. Cells 1 and 2 are just fillers here. A loaded row has "''" and a code such
// as "#FF8000" there, so a row built here does not equal a loaded one cell for cell.
TColourListRow row(int n, const std::string &r, const std::string &g, const std::string &b,
                   const std::string &comment)
{
    return {std::to_string(n), "", "#", r, g, b, comment};
}

// A file stream that claims more bytes than it can deliver, like a file on a failing disk.
class TFailingStream : public TStream
{
public:
    // Hands out bytes only up to FGood and then returns 0. From position 0 a request for 64 bytes
    // gets min(64, 10 - 0) = 10, and the next one gets 0, although Seek has promised 1000.
    int Read(void *buffer, int count) override
    {
        int n = std::min(count, FGood - FPos);
        // After a seek to the end FPos is 1000 and n is 10 - 1000 = -990. Without the clamp to 0
        // the cast to size_t would turn that into a huge length for memset.
        std::memset(buffer, 'x', static_cast<std::size_t>(std::max(n, 0)));
        FPos += std::max(n, 0);
        return std::max(n, 0);
    }
    int Write(const void *, int) override { return 0; }
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override
    {
        // A caller that measures the stream by seeking to its end is told 1000 bytes. The gap
        // between that and the 10 bytes Read delivers is what the loader has to notice.
        if (origin == TSeekOrigin::soEnd) return FPos = 1000 + static_cast<int>(offset);
        if (origin == TSeekOrigin::soCurrent) return FPos += static_cast<int>(offset);
        return FPos = static_cast<int>(offset);
    }

private:
    // Bytes that can really be read. It must stay below the 1000 that Seek reports, or the stream
    // would no longer fall short.
    int FGood = 10;
    int FPos = 0;
};

// A memory stream that remembers its largest single write.
class TWriteSizeStream : public TMemoryStream
{
public:
    // Notes the size before passing the block on, so the data still lands in the memory stream and
    // AsString gives the complete output afterwards.
    int Write(const void *buffer, int count) override
    {
        Largest = std::max(Largest, count);
        return TMemoryStream::Write(buffer, count);
    }
    // Size in bytes of the biggest block so far, 0 until the first write. writerInBlocks reads it
    // to prove that the output came in pieces.
    int Largest = 0;
};

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name without the ending, which then runs once per row and takes the columns
// with QFETCH by name. The class has no fields, so no test depends on what another left behind.
class ListFileTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the bytes of a file, the encoding that must be detected and the first comment
    // as it must read. An empty comment means that the text is not compared; detection and the
    // round trip are still checked.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("encoding");    // TColourListEncoding
        QTest::addColumn<QString>("comment"); // of the first row
        const int sjis = int(TColourListEncoding::cleShiftJIS);
        const int utf8 = int(TColourListEncoding::cleUtf8);
        const int bom = int(TColourListEncoding::cleUtf8Bom);
        // Pure ASCII has the same bytes in both encodings, so the content decides nothing and the
        // expected answer is the format's own encoding.
        QTest::newRow("ASCII is Shift_JIS") << QByteArray("1,2,3,sky\r\n") << sjis << "sky";
        QTest::newRow("Shift_JIS Japanese")
            << QByteArray("1,2,3,\x8B\xF3\x90\x46\r\n") << sjis << "空色";
        QTest::newRow("UTF-8 Japanese") << QByteArray("1,2,3,空色\r\n") << utf8 << "空色";
        QTest::newRow("UTF-8 accents, euro, emoji")
            << QByteArray("1,2,3,\"café € ñ 🎨\"\n") << utf8 << "café € ñ 🎨";
        // The literal is cut after the mark because a hex escape goes on for as long as hex digits
        // follow: \xBF1 would be taken as one escape. The other split literals in these tables are
        // split for the same reason.
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "1,2,3,x\r\n")
                                         << bom << "x";
        // The mark settles the encoding even when later bytes are not UTF-8. Such a byte is kept
        // as the character U+F700 plus its value, here FF as U+F7FF, and saving turns it back into
        // the single byte.
        QTest::newRow("byte order mark, then bytes no UTF-8") << QByteArray("\xEF\xBB\xBF"
                                                                            "1,2,3,a\xFF\r\n")
                                                              << bom << "a\uF7FF";
        // No row follows the mark, so the list is empty and list.at(0) must not be touched; the
        // empty comment sees to that. Saving the empty list in this encoding has to give the three
        // bytes of the mark back.
        QTest::newRow("byte order mark only") << QByteArray("\xEF\xBB\xBF") << bom << "";
        QTest::newRow("UTF-8 but for one byte is Shift_JIS")
            << QByteArray("1,2,3,空\r\n4,5,6,\x8B\xF3\r\n") << sjis
            << QString(); // mojibake, but every byte kept
        // EF 9C 81 is well-formed UTF-8 for U+F701, which lies in the range used for escaped
        // bytes. Read as that one character it could not be told from an escaped byte 01, so each
        // of the three bytes is escaped by itself and saving restores all three.
        QTest::newRow("UTF-8 holding the escape range")
            << QByteArray("1,2,3,\xEF\x9C\x81\r\n") << utf8 << "\uF7EF\uF79C\uF781";
        QTest::newRow("overlong form is no UTF-8")
            << QByteArray("1,2,3,\xC0\xAF\r\n") << sjis << QString();
    }

    // A file is read in its own encoding and saved in it again, byte for byte.
    void encodings()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, encoding);
        QFETCH(QString, comment);
        TMemoryStream in = streamOf(file);
        TColourListEncoding found = TColourListEncoding::cleUtf8;
        const TColourList list = ColourListLoadFromStream(in, &found);
        QCOMPARE(int(found), encoding);
        // The detector called on the raw bytes must give the same answer as the loader, so code
        // that asks only for the encoding cannot disagree with a real load.
        QCOMPARE(ColourListDetectEncoding(S(file)), found);
        if (!comment.isEmpty()) QCOMPARE(QString::fromStdString(list.at(0)[6]), comment);
        TMemoryStream out;
        ColourListSaveToStream(out, list, found);
        // Line ends become CR LF, as the format writes them; all else comes back.
        QByteArray expected = file;
        // Two steps are needed: CR LF first shrinks to LF, then each LF grows to CR LF. With the
        // second step alone "\r\n" would become "\r\r\n". The emoji row ends in a bare LF and
        // shows the change.
        expected.replace("\r\n", "\n").replace("\n", "\r\n");
        QCOMPARE(B(out.AsString()), expected);
    }

    // Comments people write, in the encoding they were written in, many of them valid in both
    // (C3 BD is "ﾃｽ" and "ý", "café" reads as "cafﾃｩ"): each comes back as it was written.
    void detection_data()
    {
        // In Shift_JIS the bytes A1 to DF are half-width kana of one byte each. In UTF-8, C2 to DF
        // open a two-byte character and 80 to BF continue one. A pair such as C3 BD therefore
        // passes as either, and the detector has to weigh the text around it, not just test
        // whether the bytes are well formed.
        QTest::addColumn<QByteArray>("comment"); // the bytes of the file's comment
        QTest::addColumn<int>("encoding");       // TColourListEncoding
        QTest::addColumn<QString>("text");       // the comment as read
        const int sjis = int(TColourListEncoding::cleShiftJIS);
        const int utf8 = int(TColourListEncoding::cleUtf8);
        QTest::newRow("Shift_JIS ﾃｽ") << QByteArray("\xC3\xBD") << sjis << QString("ﾃｽ");
        // D0 BD is also well-formed UTF-8, for the Cyrillic letter U+043D. Kana is expected all
        // the same, so passing as UTF-8 is not enough for a file to be read as such.
        QTest::newRow("Shift_JIS ﾐｽ") << QByteArray("\xD0\xBD") << sjis << QString("ﾐｽ");
        QTest::newRow("Shift_JIS ﾃｽﾄ") << QByteArray("\xC3\xBD\xC4") << sjis << QString("ﾃｽﾄ");
        // BA cannot begin a UTF-8 character, so validity alone rules that encoding out here,
        // unlike in the two-byte rows above.
        QTest::newRow("Shift_JIS ｺﾒﾝﾄ")
            << QByteArray("\xBA\xD2\xDD\xC4") << sjis << QString("ｺﾒﾝﾄ");
        QTest::newRow("Shift_JIS ﾌﾞﾙｰ")
            << QByteArray("\xCC\xDE\xD9\xB0") << sjis << QString("ﾌﾞﾙｰ");
        QTest::newRow("Shift_JIS ﾃﾞｻﾞｲﾝ")
            << QByteArray("\xC3\xDE\xBB\xDE\xB2\xDD") << sjis << QString("ﾃﾞｻﾞｲﾝ");
        QTest::newRow("Shift_JIS ｽｶｲ") << QByteArray("\xBD\xB6\xB2") << sjis << QString("ｽｶｲ");
        // The hardest of the kana rows: D2 B2 and DD 90 are each a well-formed UTF-8 pair and F is
        // ASCII, so the whole comment would pass. As Shift_JIS the bytes split differently: D2, B2
        // and DD are three kana, and 90 46 is one kanji whose second byte is the letter F.
        QTest::newRow("Shift_JIS ﾒｲﾝ色") << QByteArray("\xD2\xB2\xDD\x90"
                                                       "F")
                                         << sjis << QString("ﾒｲﾝ色");
        QTest::newRow("Shift_JIS 背景") << QByteArray("\x94w\x8Ci") << sjis << QString("背景");
        QTest::newRow("Shift_JIS 明るい赤")
            << QByteArray("\x96\xBE\x82\xE9\x82\xA2\x90\xD4") << sjis << QString("明るい赤");
        QTest::newRow("Shift_JIS 空色") << QByteArray("\x8B\xF3\x90"
                                                      "F")
                                        << sjis << QString("空色");
        QTest::newRow("Shift_JIS 群青") << QByteArray("\x8CQ\x90\xC2") << sjis << QString("群青");
        // C3 A9 would be two kana in Shift_JIS, but it follows Latin letters, and the expected
        // reading is one accented letter. The last row of this table has the same two bytes with
        // no letters around them and expects the opposite.
        QTest::newRow("UTF-8 café") << QByteArray("caf\xC3\xA9") << utf8 << QString("café");
        QTest::newRow("UTF-8 Müller") << QByteArray("M\xC3\xBCller") << utf8 << QString("Müller");
        QTest::newRow("UTF-8 año") << QByteArray("a\xC3\xB1o") << utf8 << QString("año");
        QTest::newRow("UTF-8 Crème brûlée") << QByteArray("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                                                          "e")
                                            << utf8 << QString("Crème brûlée");
        QTest::newRow("UTF-8 naïve") << QByteArray("na\xC3\xAFve") << utf8 << QString("naïve");
        QTest::newRow("UTF-8 Ångström")
            << QByteArray("\xC3\x85ngstr\xC3\xB6m") << utf8 << QString("Ångström");
        QTest::newRow("UTF-8 Straße") << QByteArray("Stra\xC3\x9F"
                                                    "e")
                                      << utf8 << QString("Straße");
        QTest::newRow("UTF-8 São Paulo")
            << QByteArray("S\xC3\xA3o Paulo") << utf8 << QString("São Paulo");
        QTest::newRow("UTF-8 résumé")
            << QByteArray("r\xC3\xA9sum\xC3\xA9") << utf8 << QString("résumé");
        QTest::newRow("UTF-8 déjà vu")
            << QByteArray("d\xC3\xA9j\xC3\xA0 vu") << utf8 << QString("déjà vu");
        QTest::newRow("UTF-8 Blåbær") << QByteArray("Bl\xC3\xA5"
                                                    "b\xC3\xA6r")
                                      << utf8 << QString("Blåbær");
        // The accented character need not stand beside letters: here C2 B0 follows digits, and
        // UTF-8 is still expected.
        QTest::newRow("UTF-8 30°") << QByteArray("30\xC2\xB0") << utf8 << QString("30°");
        QTest::newRow("UTF-8 €5") << QByteArray("\xE2\x82\xAC"
                                                "5")
                                  << utf8 << QString("€5");
        QTest::newRow("UTF-8 'quoted' — ok")
            << QByteArray("\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\x94 ok") << utf8
            << QString("“quoted” — ok");
        // In Shift_JIS C3 would be a kana, while 98 is a lead byte that can take the following r
        // (72) as its trail byte. The letter after the accent would then vanish into a kanji.
        QTest::newRow("UTF-8 Ørsted") << QByteArray("\xC3\x98rsted") << utf8 << QString("Ørsted");
        QTest::newRow("UTF-8 Ñandú") << QByteArray("\xC3\x91"
                                                   "and\xC3\xBA")
                                     << utf8 << QString("Ñandú");
        QTest::newRow("UTF-8 smörgåsbord")
            << QByteArray("sm\xC3\xB6rg\xC3\xA5sbord") << utf8 << QString("smörgåsbord");
        QTest::newRow("UTF-8 über") << QByteArray("\xC3\xBC"
                                                  "ber")
                                    << utf8 << QString("über");
        QTest::newRow("UTF-8 Île") << QByteArray("\xC3\x8Ele") << utf8 << QString("Île");
        QTest::newRow("UTF-8 açaí") << QByteArray("a\xC3\xA7"
                                                  "a\xC3\xAD")
                                    << utf8 << QString("açaí");
        QTest::newRow("UTF-8 Köln") << QByteArray("K\xC3\xB6ln") << utf8 << QString("Köln");
        QTest::newRow("UTF-8 空色")
            << QByteArray("\xE7\xA9\xBA\xE8\x89\xB2") << utf8 << QString("空色");
        QTest::newRow("UTF-8 明るい赤")
            << QByteArray("\xE6\x98\x8E\xE3\x82\x8B\xE3\x81\x84\xE8\xB5\xA4") << utf8
            << QString("明るい赤");
        // Half-width kana take three bytes each in UTF-8, such as EF BD BD. The row makes sure
        // that kana as such do not pull the answer towards Shift_JIS.
        QTest::newRow("UTF-8 ｽｶｲ")
            << QByteArray("\xEF\xBD\xBD\xEF\xBD\xB6\xEF\xBD\xB2") << utf8 << QString("ｽｶｲ");
        QTest::newRow("UTF-8 背景")
            << QByteArray("\xE8\x83\x8C\xE6\x99\xAF") << utf8 << QString("背景");
        QTest::newRow("UTF-8 群青")
            << QByteArray("\xE7\xBE\xA4\xE9\x9D\x92") << utf8 << QString("群青");
        // Two bytes alone that make one Latin letter or two half-width kana: nothing tells
        // them apart, and the format's own encoding wins (Reopen with encoding is the way out).
        QTest::newRow("lone é is ambiguous") << QByteArray("\xC3\xA9") << sjis << QString("ﾃｩ");
    }

    void detection()
    {
        QFETCH(QByteArray, comment);
        QFETCH(int, encoding);
        QFETCH(QString, text);
        // The detector sees a whole file, not the bare comment: ASCII numbers and separators come
        // before it and a plain ASCII line after it. The comment is not quoted, so those with
        // spaces, such as "São Paulo", also rely on the loader keeping the rest of the line
        // together.
        const QByteArray file = "10,20,30," + comment + "\r\n255,255,255,white\r\n";
        QCOMPARE(int(ColourListDetectEncoding(S(file))), encoding);
        TMemoryStream in = streamOf(file);
        const TColourList list = ColourListLoadFromStream(in);
        QCOMPARE(QString::fromStdString(list.at(0)[6]), text);
    }

    // A reading the user chooses: the same bytes as the other encoding, saved back unchanged.
    void chosenEncoding_data()
    {
        // "chosen" is the encoding asked for and "encoding" the one the reader must report. They
        // differ only in the row with the byte order mark, where asking for UTF-8 has to give
        // UTF-8 with the mark, or the next save would drop it.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("comment");
        const int sjis = int(TColourListEncoding::cleShiftJIS);
        const int utf8 = int(TColourListEncoding::cleUtf8);
        const int bom = int(TColourListEncoding::cleUtf8Bom);
        QTest::newRow("ﾃｩ as UTF-8") << QByteArray("1,2,3,\xC3\xA9\r\n") << utf8 << utf8 << "é";
        QTest::newRow("café as Shift_JIS")
            << QByteArray("1,2,3,caf\xC3\xA9\r\n") << sjis << sjis << "cafﾃｩ";
        QTest::newRow("marked UTF-8 stays marked") << QByteArray("\xEF\xBB\xBF"
                                                                 "1,2,3,x\r\n")
                                                   << utf8 << bom << "x";
        // The choice holds even where the bytes are not UTF-8. 8B and F3 become U+F78B and U+F7F3,
        // so a wrong choice shows odd characters but loses nothing when the list is saved.
        QTest::newRow("Shift_JIS as UTF-8 keeps its bytes")
            << QByteArray("1,2,3,\x8B\xF3\r\n") << utf8 << utf8 << "\uF78B\uF7F3";
    }

    void chosenEncoding()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, chosen);
        QFETCH(int, encoding);
        QFETCH(QString, comment);
        TMemoryStream in = streamOf(file);
        // Passing an encoding to the reader replaces detection. What to save with later is
        // reader.Encoding(), not the value passed in, because the reader adds what it learned
        // about the mark.
        const TColourListReader reader(in, TColourListEncoding(chosen));
        QCOMPARE(int(reader.Encoding()), encoding);
        TColourList list;
        // Rows arrive one at a time; the index is not needed here, since they are appended in the
        // order they come.
        reader.ForEachRow([&](std::size_t, const TColourListRow &row) { list.push_back(row); });
        QCOMPARE(QString::fromStdString(list.at(0)[6]), comment);
        TMemoryStream out;
        ColourListSaveToStream(out, list, reader.Encoding());
        QCOMPARE(B(out.AsString()), file);
    }

    // A UTF-8 list takes every character; a Shift_JIS list says which one it cannot hold.
    void savesInTheListsEncoding()
    {
        // Row 1 holds é and €, neither of which CP932 has, and row 2 holds kanji that it does
        // have. One bad row is enough to make the whole list unfit for Shift_JIS.
        const TColourList list{row(1, "1", "2", "3", "café €"), row(2, "4", "5", "6", "空色")};
        QVERIFY(!ColourListFitsShiftJIS(list));
        QVERIFY_THROWS_EXCEPTION(EColourListSaveError, ColourListCheckSave(list));
        // Checks the same list that was just refused. There is nothing to compare: an exception
        // thrown here would fail the test.
        ColourListCheckSave(list, TColourListEncoding::cleUtf8);
        TMemoryStream out;
        ColourListSaveToStream(out, list, TColourListEncoding::cleUtf8Bom);
        QCOMPARE(B(out.AsString()), QByteArray("\xEF\xBB\xBF"
                                               "1,2,3,\"café €\"\r\n4,5,6,空色\r\n"));
        // A line break in a cell splits the row in any encoding.
        const TColourList broken{row(1, "1", "2", "3", "a\nb")};
        QVERIFY_THROWS_EXCEPTION(EColourListSaveError,
                                 ColourListCheckSave(broken, TColourListEncoding::cleUtf8));
        // The kanji row alone fits, which shows that the refusal above came from é and € and not
        // from Japanese text.
        QVERIFY(ColourListFitsShiftJIS({row(1, "1", "2", "3", "空色")}));
        // A first cell that starts with the byte order mark's bytes (a character U+FEFF, or
        // those bytes kept from a file) is quoted, so the file is not taken for one with the
        // mark and read back shifted by a field.
        for (auto [encoding, red] : {std::pair{TColourListEncoding::cleUtf8, std::string("\uFEFF"
                                                                                         "1")},
                                     std::pair{TColourListEncoding::cleShiftJIS,
                                               std::string("\uF7EF\uFF7B\uFF7F\uFF71")}}) {
            // The second value is text that encodes to the mark's bytes: U+F7EF gives EF, and the
            // half-width kana U+FF7B, U+FF7F and U+FF71 give BB, BF and B1. The stray B1 after the
            // three bytes is not valid UTF-8, so the saved file is still detected as Shift_JIS.
            const TColourList marked{row(1, red, "2", "3", "x")};
            TMemoryStream saved;
            ColourListSaveToStream(saved, marked, encoding);
            TMemoryStream in = streamOf(B(saved.AsString()));
            TColourListEncoding found;
            const TColourList back = ColourListLoadFromStream(in, &found);
            QCOMPARE(int(found), int(encoding));
            // Had the bytes been taken for a mark, they would be missing from the red cell. The
            // next comparison looks at the comment to show that the fields after it kept their
            // places.
            QCOMPARE(B(back.at(0)[3]), B(red));
            QCOMPARE(B(back.at(0)[6]), QByteArray("x"));
        }
    }

    void handWrittenLinesKeepTheirWords_data()
    {
        // People type lists without quotes, so an unquoted fourth field runs to the end of the
        // line. Commas and blanks inside it belong to the comment; blanks before it and at its end
        // do not.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("comment");
        QTest::newRow("words") << QByteArray("255, 0, 0, dark red") << "dark red";
        QTest::newRow("several commas") << QByteArray("1,2,3,a, b ,c") << "a, b ,c";
        QTest::newRow("trailing blanks go") << QByteArray("1,2,3,dark red \t") << "dark red";
        QTest::newRow("quote inside the rest") << QByteArray("1,2,3,say \"hi\"") << "say \"hi\"";
        // A fourth field that opens with a quote ends at the closing quote, so "c d" after it is
        // dropped. Compare the row above, where the quotes come later in the text and are kept as
        // they stand.
        QTest::newRow("quoted fourth field reads as before")
            << QByteArray("1,2,3,\"a b\",c d") << "a b";
        // With nothing after the last comma the comment is "a", not "a,": an empty field at the
        // end adds nothing to it.
        QTest::newRow("one word and an empty field") << QByteArray("1,2,3,a,") << "a";
        QTest::newRow("as the program writes it") << QByteArray("1,2,3,\"a, b\"") << "a, b";
        QTest::newRow("Japanese words")
            << QByteArray("1,2,3,\x8B\xF3\x90\x46 \x90\xC2") << "空色 青";
    }

    // The next save writes the whole comment, and reading that gives it again.
    void handWrittenLinesKeepTheirWords()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, comment);
        const TColourList list = load(line + "\r\n");
        QCOMPARE(QString::fromStdString(list.at(0)[6]), comment);
        // Compares whole rows, including the number and the colour code worked out on loading.
        // Saving puts "a, b ,c" in quotes, so the second load takes the quoted path and must reach
        // the same text.
        QCOMPARE(load(save(list)), list);
    }

    // Spells out the exact bytes of a small list. The second comment has spaces and a comma, so 22
    // stands on both sides of it. The third is empty, yet the comma before it stays: 30 2c 30 2c
    // 30 2c 0d 0a.
    void workedExampleSaves()
    {
        TColourList list = {row(1, "255", "128", "0", "orange"),
                            row(2, "51", "153", "204", "sky blue, light"),
                            row(3, "0", "0", "0", "")};
        QCOMPARE(save(list).toHex(' '),
                 QByteArray("32 35 35 2c 31 32 38 2c 30 2c 6f 72 61 6e 67 65 0d 0a 35 31 2c 31 "
                            "35 33 2c 32 30 34 2c 22 73 6b 79 20 62 6c 75 65 2c 20 6c 69 67 68 "
                            "74 22 0d 0a 30 2c 30 2c 30 2c 0d 0a"));
    }

    void workedExampleLoads()
    {
        TColourList list = load("255,128,0,orange\r\n51,153,204,\"sky blue, light\"\r\n0,0,0,\r\n");
        // The colour code is built from the three numbers: 255, 128 and 0 are FF, 80 and 00, and
        // 51, 153 and 204 are 33, 99 and CC. Row numbers come from the line's place in the file,
        // which does not store them.
        TColourList expected = {{"1", "''", "#FF8000", "255", "128", "0", "orange"},
                                {"2", "''", "#3399CC", "51", "153", "204", "sky blue, light"},
                                {"3", "''", "#000000", "0", "0", "0", ""}};
        // Must come before the loop: QCOMPARE leaves the test when it fails, so list[r] is not
        // reached with a row that does not exist.
        QCOMPARE(list.size(), expected.size());
        for (std::size_t r = 0; r < list.size(); ++r)
            for (int c = 0; c < ColourListCellCount; ++c)
                QCOMPARE(B(list[r][c]), B(expected[r][c]));
    }

    void commaText_data()
    {
        // The rule behind these rows: a comment is quoted if it holds a blank, a tab or byte 01, a
        // comma or a quote, and a quote inside is doubled. Apostrophes, byte 7F and Japanese text
        // do not call for quotes.
        QTest::addColumn<QByteArray>("comment");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plain") << QByteArray("orange") << QByteArray("1,2,3,orange");
        QTest::newRow("empty") << QByteArray("") << QByteArray("1,2,3,");
        QTest::newRow("comma") << QByteArray("a,b") << QByteArray("1,2,3,\"a,b\"");
        QTest::newRow("quote") << QByteArray("a\"b") << QByteArray("1,2,3,\"a\"\"b\"");
        QTest::newRow("space") << QByteArray("a b") << QByteArray("1,2,3,\"a b\"");
        QTest::newRow("tab") << QByteArray("a\tb") << QByteArray("1,2,3,\"a\tb\"");
        QTest::newRow("control 1") << QByteArray("a\x01") << QByteArray("1,2,3,\"a\x01\"");
        QTest::newRow("DEL is not quoted") << QByteArray("a\x7f") << QByteArray("1,2,3,a\x7f");
        QTest::newRow("apostrophes") << QByteArray("'x'") << QByteArray("1,2,3,'x'");
        // Two quotes double to four, and the pair around them makes six.
        QTest::newRow("only quotes") << QByteArray("\"\"") << QByteArray("1,2,3,\"\"\"\"\"\"");
        QTest::newRow("leading space") << QByteArray(" a") << QByteArray("1,2,3,\" a\"");
        QTest::newRow("double-byte") << QByteArray("空色") << QByteArray("1,2,3,空色");
    }

    // Every comment comes back from the line it is written as.
    void commaText()
    {
        QFETCH(QByteArray, comment);
        QFETCH(QByteArray, line);
        QCOMPARE(B(ColourListCommaText({"1", "2", "3", S(comment)})), line);
        TColourListRow cells;
        // Gives the fields as they stand in the line, so the comment is cell 3 here. In a row of
        // the list it is cell 6, behind the number, the two unsaved cells and the three colours.
        ColourListReadCells(S(line), cells);
        QCOMPARE(B(cells[2]), QByteArray("3"));
        QCOMPARE(B(cells[3]), comment);
    }

    void readsLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("cells"); // cells 2..6 of the loaded row
        QTest::newRow("hand-written with spaces")
            << QByteArray("255, 0, 0, dark red")
            << QStringList{"#FF0000", "255", "0", "0", "dark red"};
        // The empty second field is skipped, so the later ones move up: green becomes 0, blue
        // becomes x and the comment is left empty. As x is not a number it counts as 0, which
        // gives #FF0000.
        QTest::newRow("empty fields take no cell")
            << QByteArray("255,,0,x") << QStringList{"#FF0000", "255", "0", "x", ""};
        QTest::newRow("empty line") << QByteArray("") << QStringList{"#000000", "", "", "", ""};
        QTest::newRow("missing fields")
            << QByteArray("12") << QStringList{"#0C0000", "12", "", "", ""};
        QTest::newRow("extra fields kept in the comment")
            << QByteArray("1,2,3,a,b,c") << QStringList{"#010203", "1", "2", "3", "a,b,c"};
        QTest::newRow("leading blanks and comma")
            << QByteArray(" \t,1,2,3,c") << QStringList{"#010203", "1", "2", "3", "c"};
        QTest::newRow("quoted numbers")
            << QByteArray("\"1\",\"2\",\"3\",\"\"") << QStringList{"#010203", "1", "2", "3", ""};
        QTest::newRow("unclosed quote keeps the rest")
            << QByteArray("1,2,3,\"a, b") << QStringList{"#010203", "1", "2", "3", "a, b"};
        // The closing quote ends the third field even without a comma, so x starts the fourth, and
        // that runs to the end of the line as "x,c".
        QTest::newRow("text after a closing quote is a field")
            << QByteArray("1,2,\"3\"x,c") << QStringList{"#010203", "1", "2", "3", "x,c"};
        // Only decimal numbers count, with or without a sign: "red" and "0x10" give 0 and "+7"
        // gives 7, hence #000007. The cells keep the text as it was typed.
        QTest::newRow("not numbers count as 0")
            << QByteArray("red,0x10,+7,c") << QStringList{"#000007", "red", "0x10", "+7", "c"};
        // The parts are not cut to a byte. 256 shifted up 16 bits is 1000000 in hex and 4096 is
        // 1000, which together make the seven digits #1001000.
        QTest::newRow("above 255 stays as written")
            << QByteArray("256,0,4096,") << QStringList{"#1001000", "256", "0", "4096", ""};
        // -1 shifted up 16 bits is FFFF0000 as a 32-bit value, so the code has eight digits.
        QTest::newRow("negative wraps")
            << QByteArray("-1,0,0,") << QStringList{"#FFFF0000", "-1", "0", "0", ""};
        // 99999999999 does not fit in 32 bits and counts as 0 in the colour code, while the cell
        // keeps the digits, so a save does not change the file.
        QTest::newRow("overflow counts as 0")
            << QByteArray("99999999999,1,2,")
            << QStringList{"#000102", "99999999999", "1", "2", ""};
    }

    void readsLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, cells);
        TColourList list = load(line + "\r\n");
        QCOMPARE(list.size(), std::size_t(1));
        QCOMPARE(B(list[0][0]), QByteArray("1"));
        QCOMPARE(B(list[0][1]), QByteArray("''"));
        // Cells 0 and 1 were compared above, so the expected list begins at cell 2 and is read
        // with an offset of 2.
        for (int c = 2; c < ColourListCellCount; ++c)
            QCOMPARE(QString::fromStdString(list[0][c]), cells[c - 2]);
    }

    void lineEnds_data()
    {
        // CR LF counts as one line end; CR, LF and byte 1A alone count as one each. A line end
        // closes a line and does not open another, so "a\r\nb\r\n" has two lines, while text
        // without an end at the bottom is still a line.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        // Only CR followed by LF is a pair. Here LF closes "a", and the CR after it closes an
        // empty line.
        QTest::newRow("LF CR is two") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("CR CR is two") << QByteArray("a\r\rb") << QStringList{"a", "", "b"};
        QTest::newRow("SUB") << QByteArray("a\x1a"
                                           "b\r\n")
                             << QStringList{"a", "b"};
        QTest::newRow("no end at the last") << QByteArray("a\r\nbcd") << QStringList{"a", "bcd"};
        QTest::newRow("last line one character") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("empty line inside") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("only CR LF") << QByteArray("\r\n") << QStringList{""};
    }

    // The same lines from memory and from a real file (whose reading is buffered and must
    // still give back the byte after a lone CR).
    void lineEnds()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string path = dir.filePath("lines.txt").toStdString();
        {
            // The inner block closes the writing stream before the same path is opened for
            // reading, so the reader finds the complete file.
            TFileStream out(path, fmCreate);
            out.WriteBuffer(file.constData(), static_cast<int>(file.size()));
            out.Flush();
        }
        TMemoryStream memory = streamOf(file);
        TFileStream onDisk(path, fmOpenRead | fmShareDenyWrite);
        // One loop serves both kinds of stream, so the expected lines are the same list for each
        // and a difference in buffering would show.
        for (TStream *stream : {static_cast<TStream *>(&memory), static_cast<TStream *>(&onDisk)}) {
            QStringList read;
            // The end is found by position, not by an empty result, because an empty line is a
            // valid result. Position therefore has to be exact after each ReadLine, even when the
            // reader has looked one byte ahead.
            while (stream->Position() != stream->Size())
                read << QString::fromStdString(ReadLine(*stream));
            QCOMPARE(read, lines);
        }
        // The loader makes one row per line, numbered from 1.
        TColourList list = load(file);
        QCOMPARE(list.size(), static_cast<std::size_t>(lines.size()));
        // The number in the last row must equal the count of lines. The empty file has no last
        // row, hence the guard.
        if (!list.empty()) QCOMPARE(B(list.back()[0]), QByteArray::number(lines.size()));
    }

    // The kanji 色 is 90 46, and 46 alone is the letter F. Reading and writing must keep the two
    // bytes together, and the comment goes back without quotes.
    void doubleByteComment()
    {
        const QByteArray file("1,2,3,\x8b\xf3\x90\x46\r\n");
        TColourList list = load(file);
        QCOMPARE(QString::fromStdString(list[0][6]), QStringLiteral("空色"));
        QCOMPARE(save(list), file);
    }

    void foreignBytesSurvive_data()
    {
        QTest::addColumn<QByteArray>("comment");
        QTest::newRow("bytes that are never text") << QByteArray("\x80\xa0\xfd\xfe\xff");
        // The CR of the line end comes right after 81. It must not be taken as the second half of
        // a character, or the line would lose its end.
        QTest::newRow("lone lead byte at the end") << QByteArray("ab\x81");
        // 82 is a lead byte, but the 0 after it (30) lies below the trail bytes, which start at
        // 40. The two cannot form a character and have to come back as they were.
        QTest::newRow("lead byte before ASCII") << QByteArray("\x81"
                                                              "A\x82"
                                                              "0");
        QTest::newRow("unassigned pair") << QByteArray("\x85\x40");
        QTest::newRow("duplicate code ED 40") << QByteArray("\xed\x40\xee\xef");
        // CP932 holds some characters at two codes: 87 90 is ≒, which is also at 81 E0. Encoding
        // the plain character would pick one code and could change the file, so the bytes read
        // have to be remembered.
        QTest::newRow("duplicate code 87 90") << QByteArray("\x87\x90\xfa\x54");
        // The length is given because the constructor would otherwise stop at the NUL. The
        // expected file has no quotes, so unlike byte 01 in commaText a NUL does not cause any.
        QTest::newRow("NUL inside") << QByteArray("a\0b", 3);
        QTest::newRow("valid around invalid") << QByteArray("\x8b\xf3\xff\x90\x46");
        QTest::newRow("user-defined area") << QByteArray("\xf0\x40");
    }

    void foreignBytesSurvive()
    {
        QFETCH(QByteArray, comment);
        const QByteArray file = "1,2,3," + comment + "\r\n";
        TColourList list = load(file);
        QCOMPARE(list.size(), std::size_t(1));
        // Hex makes a difference visible in the test output, since many of these bytes cannot be
        // printed.
        QCOMPARE(save(list).toHex(' '), file.toHex(' '));
        // What was read is valid UTF-8 for the grid to show.
        const QString shown = QString::fromStdString(list[0][6]);
        // QString replaces malformed UTF-8 with U+FFFD, so the bytes come back equal only if the
        // cell was well formed.
        QCOMPARE(shown.toUtf8(), B(list[0][6]));
        QVERIFY(!shown.isEmpty());
    }

    // Every pair of bytes, and many random byte strings, decode and encode back unchanged:
    // no byte of a file is lost whatever the file holds.
    void everyByteSequenceRoundTrips()
    {
        // Failures are counted, not compared on the spot: there are 65536 pairs and 20000 strings,
        // and a QCOMPARE inside the lambda would leave only the lambda, not the test.
        int failures = 0;
        QByteArray firstFailure;
        auto check = [&](const std::string &bytes) {
            std::string back;
            // Two ways to fail: the encoder reports text it cannot write, or it succeeds with
            // other bytes than those that went in.
            if (!Utf8ToCp932(Cp932ToUtf8(bytes), back) || back != bytes) {
                if (failures++ == 0) firstFailure = B(bytes).toHex(' ');
            }
        };
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b)
                check(std::string{static_cast<char>(a), static_cast<char>(b)});
        // A fixed seed gives the same strings on each run, so a failure can be repeated.
        std::mt19937 random(932);
        // Draws mostly from the places where decoding changes course, such as 7F to 82, 9F to A1,
        // DF and E0 or FA to FF, with NUL, space, quote, comma and a few letters among them.
        // Evenly random bytes would hit these borders less often.
        const unsigned char pool[] = {0x00, 0x20, 0x22, 0x2c, 0x41, 0x5c, 0x7e, 0x7f, 0x80,
                                      0x81, 0x82, 0x87, 0x8b, 0x9f, 0xa0, 0xa1, 0xdf, 0xe0,
                                      0xed, 0xee, 0xef, 0xf0, 0xfa, 0xfc, 0xfd, 0xff, 0x40};
        for (int i = 0; i < 20000; ++i) {
            // Lengths run from 0 to 8, so the empty string and strings that end in a lead byte
            // come up as well.
            std::string bytes(random() % 9, '\0');
            for (char &c : bytes)
                c = static_cast<char>(pool[random() % sizeof pool]);
            check(bytes);
        }
        // Compared first so that the message shows the bytes at fault. The count is needed too,
        // because a failing empty string would leave firstFailure empty.
        QCOMPARE(firstFailure, QByteArray());
        QCOMPARE(failures, 0);
    }

    void encodable_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("encodable");
        QTest::newRow("empty") << QByteArray("") << true;
        QTest::newRow("ASCII") << QByteArray("sky blue, light") << true;
        QTest::newRow("kanji") << QByteArray("空色") << true;
        QTest::newRow("half-width katakana") << QByteArray("ｿﾗ") << true;
        // The CP932 table of Windows gives 81 60 as U+FF5E, so U+301C has no code of its own
        // there. It is expected to pass nonetheless.
        QTest::newRow("wave dash U+301C") << QByteArray("\xe3\x80\x9c") << true;
        QTest::newRow("e acute") << QByteArray("caf\xc3\xa9") << false;
        QTest::newRow("emoji") << QByteArray("\xf0\x9f\x8e\xa8") << false;
        // U+F781 stands for a raw byte 81 read from a file and is no character of CP932.
        // Utf8ToCp932 turns such escapes back into bytes, but the question here is whether the
        // text is real CP932 text.
        QTest::newRow("byte escape U+F781") << QByteArray("\xef\x9e\x81") << false;
        QTest::newRow("broken UTF-8") << QByteArray("a\xff") << false;
    }

    void encodable()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, encodable);
        QCOMPARE(IsCp932Encodable(S(text)), encodable);
    }

    void saveRefusesWhatItCannotWrite_data()
    {
        // "cell" is an index into the row, 3 to 5 for the colours and 6 for the comment. "named"
        // is how the message must begin: the row's number, then the column.
        QTest::addColumn<int>("cell");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("e acute in the comment")
            << 6 << QByteArray("caf\xc3\xa9") << QStringLiteral("行 2 のコメント");
        QTest::newRow("emoji in blue")
            << 5 << QByteArray("\xf0\x9f\x8e\xa8") << QStringLiteral("行 2 の青");
        QTest::newRow("line break in the comment")
            << 6 << QByteArray("a\nb") << QStringLiteral("行 2 のコメント");
        QTest::newRow("CR in red") << 3 << QByteArray("1\r") << QStringLiteral("行 2 の赤");
    }

    // The check names the row before anything is written, and saving writes nothing at all.
    void saveRefusesWhatItCannotWrite()
    {
        QFETCH(int, cell);
        QFETCH(QByteArray, text);
        QFETCH(QString, named);
        // The bad cell goes into the middle row, so the check has to get past a good row and name
        // row 2.
        TColourList list = {row(1, "1", "2", "3", "fine"), row(2, "4", "5", "6", "x"),
                            row(3, "7", "8", "9", "fine")};
        list[1][cell] = S(text);
        QString message;
        try {
            ColourListCheckSave(list);
        } catch (const EColourListSaveError &e) {
            message = QString::fromStdString(e.Message());
        }
        // Also catches a check that throws nothing: the message is then empty and does not begin
        // with the expected words.
        QVERIFY2(message.startsWith(named), qPrintable(message));
        TMemoryStream stream;
        QVERIFY_THROWS_EXCEPTION(EColourListSaveError, ColourListSaveToStream(stream, list));
        // Row 1 could have been written, so a size of 0 shows that the whole list is checked
        // before the first byte goes out.
        QCOMPARE(stream.Size(), std::int64_t(0));
    }

    void writerInBlocks_data()
    {
        QTest::addColumn<int>("encoding");       // TColourListEncoding
        QTest::addColumn<QByteArray>("red");     // the first row's red cell (the program's text)
        QTest::addColumn<QByteArray>("head");    // the file up to the first row's line end
        QTest::addColumn<QByteArray>("comment"); // every row's comment (the program's text)
        QTest::addColumn<QByteArray>("written"); // the same in the file
        const int sjis = int(TColourListEncoding::cleShiftJIS);
        const int utf8 = int(TColourListEncoding::cleUtf8);
        const int bom = int(TColourListEncoding::cleUtf8Bom);
        QTest::newRow("Shift_JIS")
            << sjis << QByteArray("1") << QByteArray("1,2,3,\x8B\xF3\x90\x46") << QByteArray("空色")
            << QByteArray("\x8B\xF3\x90\x46");
        QTest::newRow("UTF-8") << utf8 << QByteArray("1") << QByteArray("1,2,3,空色")
                               << QByteArray("空色") << QByteArray("空色");
        QTest::newRow("UTF-8 with the mark") << bom << QByteArray("1")
                                             << QByteArray("\xEF\xBB\xBF"
                                                           "1,2,3,\"a, b\"")
                                             << QByteArray("a, b") << QByteArray("\"a, b\"");
        // A first line that would start with the mark's bytes is quoted, in a file without
        // the mark only.
        QTest::newRow("Shift_JIS, the mark's bytes first")
            << sjis << QByteArray("\uF7EF\uFF7B\uFF7F\uFF71")
            << QByteArray("\"\xEF\xBB\xBF\xB1\",2,3,x") << QByteArray("x") << QByteArray("x");
        // Without quotes the file would begin with EF BB BF, and the next load would take U+FEFF
        // for the mark and drop it from the cell.
        QTest::newRow("UTF-8, U+FEFF first") << utf8
                                             << QByteArray("\uFEFF"
                                                           "1")
                                             << QByteArray("\"\xEF\xBB\xBF"
                                                           "1\",2,3,x")
                                             << QByteArray("x") << QByteArray("x");
        // After a real mark the cell needs no quotes: the first three bytes are the mark, and the
        // second three can only be text.
        QTest::newRow("UTF-8 with the mark, U+FEFF first") << bom
                                                           << QByteArray("\uFEFF"
                                                                         "1")
                                                           << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                                         "1,2,3,x")
                                                           << QByteArray("x") << QByteArray("x");
    }

    // Rows handed to the writer one at a time come out as the file the whole list saves to,
    // across the blocks the writer hands the stream, none of which holds the whole file.
    void writerInBlocks()
    {
        QFETCH(int, encoding);
        QFETCH(QByteArray, red);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, comment);
        QFETCH(QByteArray, written);
        constexpr int kRows = 200000; // several megabytes
        // Only the first row has the special red cell, as its start is also the start of the file.
        // The rows after it exist to fill many blocks.
        TColourList list{row(1, S(red), "2", "3", S(comment))};
        QByteArray expected = head + "\r\n";
        for (int i = 2; i <= kRows; ++i) {
            // The numbers change length from row to row, so block borders fall at different places
            // within a line. Blue goes up to 999, which is allowed because cells are written as
            // text.
            const std::string r = std::to_string(i % 256), g = std::to_string(i % 7),
                              b = std::to_string(i % 1000);
            list.push_back(row(i, r, g, b, S(comment)));
            expected += B(r + "," + g + "," + b + ",") + written + "\r\n";
        }
        TWriteSizeStream out;
        TColourListWriter writer(out, TColourListEncoding(encoding));
        for (const TColourListRow &r : list)
            writer.Add(r);
        // The output is compared only after Finish, since the last rows may still be waiting in an
        // unfilled block.
        writer.Finish();
        QCOMPARE(writer.Count(), std::size_t(kRows));
        QCOMPARE(B(out.AsString()), expected);
        // Two limits: no write above 2 MB (2 << 20 bytes), and none as large as half the file. For
        // a file under 4 MB the second is the stricter one, so at least three writes are needed.
        QVERIFY2(out.Largest <= 2 << 20 && out.Largest < expected.size() / 2,
                 qPrintable(QString::number(out.Largest)));
        TMemoryStream whole;
        ColourListSaveToStream(whole, list, TColourListEncoding(encoding));
        QCOMPARE(B(whole.AsString()), expected);
    }

    // A row the file cannot hold stops the writer at that row, named by its number in the
    // list; ColourListSaveToStream writes nothing then.
    void writerStopsAtARowItCannotWrite()
    {
        // Rows handed over singly cannot be checked ahead as a list can, so the rows before the
        // bad one do reach the stream. saveRefusesWhatItCannotWrite shows the other case, where
        // nothing is written.
        TMemoryStream out;
        TColourListWriter writer(out, TColourListEncoding::cleShiftJIS);
        writer.Add(row(1, "1", "2", "3", "fine"));
        QString message;
        try {
            writer.Add(row(2, "4", "5", "6", "caf\xc3\xa9"));
        } catch (const EColourListSaveError &e) {
            message = QString::fromStdString(e.Message());
        }
        QVERIFY2(message.startsWith(QStringLiteral("行 2 のコメントに")), qPrintable(message));
        // Finish still works after a refused row and writes out the good one. The refused row
        // leaves no part of a line behind and is not counted.
        writer.Finish();
        QCOMPARE(B(out.AsString()), QByteArray("1,2,3,fine\r\n"));
        QCOMPARE(writer.Count(), std::size_t(1));
    }

    void unsavableMessage()
    {
        TColourList list = {row(1, "1", "2", "3", "caf\xc3\xa9")};
        try {
            ColourListCheckSave(list);
            // Leaves the test as failed if the check lets the list pass; without it a missing
            // exception would go unnoticed.
            QFAIL("no error");
        } catch (const EColourListSaveError &e) {
            // Compares the full text shown to the user: row, column, the file's encoding, the
            // character with its code point, and the note that the file was not changed.
            QCOMPARE(QString::fromStdString(e.Message()),
                     QStringLiteral(
                         "行 1 のコメントに、ファイル (Shift_JIS) に書けない文字「é」(U+00E9) "
                         "があります。保存を中止しました (ファイルは変更されていません)"));
        }
    }

    void emptyListIsAnEmptyFile()
    {
        // No rows means no bytes at all, not even a line end, and loading zero bytes gives no row
        // in return.
        QCOMPARE(save({}), QByteArray());
        QVERIFY(load(QByteArray()).empty());
    }

    // A stream that fails midway raises instead of handing over the rows read so far.
    void failingReadRaises()
    {
        TFailingStream stream;
        // The stream promises 1000 bytes and runs dry after 10. Accepting those 10 as a short file
        // would show a cut list as if it were complete.
        QVERIFY_THROWS_EXCEPTION(EReadError, ColourListLoadFromStream(stream));
    }

    // A long read tells how far it has come, up to its total, in the file's encoding whatever
    // it is; what the progress throws stops the read.
    void readProgress_data()
    {
        QTest::addColumn<QByteArray>("prefix");
        QTest::newRow("Shift_JIS") << QByteArray();
        QTest::newRow("UTF-8 with the mark") << QByteArray("\xEF\xBB\xBF");
    }
    void readProgress()
    {
        QFETCH(QByteArray, prefix);
        QByteArray bytes = prefix;
        for (int r = 0; r < 100000; ++r) // 1.5 MB: more than one read and one piece
            bytes += QByteArray::number(r % 256) + ",1,2,row" + QByteArray::number(r) + "\r\n";
        std::vector<std::pair<std::uint64_t, std::uint64_t>> steps;
        TMemoryStream stream = streamOf(bytes);
        // The reading happens in the constructor, which calls this function as it goes. All steps
        // are therefore in place on the next line.
        const TColourListReader reader(stream, [&](std::uint64_t done, std::uint64_t total) {
            steps.emplace_back(done, total);
        });
        QCOMPARE(reader.RowCount(), std::size_t(100000));
        QVERIFY(steps.size() > 4);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // The total is twice the size of the file, mark included, and must be the same at each
            // step so that the share done can be worked out at any time.
            QCOMPARE(steps[i].second, std::uint64_t(2 * bytes.size()));
            // Strictly rising: a step that repeats the last figure is not allowed either.
            if (i) QVERIFY(steps[i].first > steps[i - 1].first);
        }
        QCOMPARE(steps.back().first, steps.back().second);

        TMemoryStream again = streamOf(bytes);
        int calls = 0;
        // Abort throws EAbort from the third call, and it must come out of the constructor
        // unchanged. The check above for more than four steps on the same bytes guarantees that a
        // third call happens.
        QVERIFY_THROWS_EXCEPTION(EAbort,
                                 TColourListReader(again, [&](std::uint64_t, std::uint64_t) {
                                     if (++calls == 3) Abort();
                                 }));
        // Still 3, so the reader did not call again after the exception.
        QCOMPARE(calls, 3);
    }

    void loadsFromTheStreamPosition()
    {
        TMemoryStream stream = streamOf("HDR1,2,3,a\r\n");
        // Skips the three bytes "HDR", as if the list were stored behind other data in the same
        // stream.
        stream.SetPosition(3);
        TColourList list = load("1,2,3,a\r\n");
        TColourList fromPos = ColourListLoadFromStream(stream);
        QCOMPARE(fromPos.size(), std::size_t(1));
        QCOMPARE(B(fromPos[0][6]), B(list[0][6]));
        // The comment would be "a" even if reading began at 0, so this line is the real proof: the
        // red cell would then be "HDR1", which is no number, and the code #000203.
        QCOMPARE(B(fromPos[0][2]), QByteArray("#010203"));
    }

    void writeLine()
    {
        TMemoryStream stream;
        // The text goes in as UTF-8 and comes out as CP932 with CR LF added: 8B F3 for the kanji,
        // four bytes in all.
        WriteLine(stream, "空");
        QCOMPARE(B(stream.AsString()).toHex(' '), QByteArray("8b f3 0d 0a"));
        QVERIFY_THROWS_EXCEPTION(EColourListSaveError, WriteLine(stream, "\xc3\xa9"));
        // The size is still that of the first line, so a refused line leaves neither text nor a
        // lone line end in the stream.
        QCOMPARE(stream.Size(), std::int64_t(4));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the code that moc generates for it has to be
// included at the end, where the full class is known. Without it the slots could not be found and
// the program would not link.
TINTORA_TEST_APPLESS_MAIN(ListFileTest)

#include "tst_colourlistfile.moc"
