// Palette files of other programs: real-world shaped files read, export and import round
// trips, and damaged files refused with the place named.
#include "TestFixture.h"
#include "Translations.h"
#include "document/Palette.h"

#include <QCoreApplication>
#include <QTest>

#include <cstring>

using namespace tintora;

// Checks reading, writing and importing of colour palettes in four formats: GPL, CSS, hex lists
// and ASE. Data rows hold a format and raw file bytes, with the expected palette or the expected
// start of an error message. ReadPalette is the strict path, which refuses a damaged file and
// names the line or byte offset, while ImportPalette keeps what it can from text files and lists
// the skipped lines. ASE input is assembled in memory by a small builder, which can also produce
// deliberately broken blocks. The metatype declarations let palettes and formats travel through
// the data columns.
Q_DECLARE_METATYPE(tintora::TPalette)
Q_DECLARE_METATYPE(tintora::TPaletteFormat)

namespace {

// Passes the length explicitly, since ASE data is full of zero bytes that would end a C string
// early.
QByteArray B(const std::string &s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}
// The way back, again by length, so that zero bytes reach the reader.
std::string S(const QByteArray &b)
{
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// An .ase file built block by block, big-endian as the format is.
struct TAse
{
    std::string bytes;
    int blocks = 0;
    // High byte first: 24 becomes 00 18. The other writers build on this one, so the byte order is
    // settled here whatever the host's order is.
    static void u16(std::string &o, unsigned v) { o += char(v >> 8), o += char(v & 0xFF); }
    static void u32(std::string &o, std::uint32_t v) { u16(o, v >> 16), u16(o, v & 0xFFFF); }
    // Copies the float's bits into an integer and writes that, so 1.0 comes out as 3F 80 00 00.
    static void f32(std::string &o, float f)
    {
        std::uint32_t b;
        std::memcpy(&b, &f, 4);
        u32(o, b);
    }
    // The count is in UTF-16 units and includes the closing zero: "A" gives 00 02 00 41 00 00, six
    // bytes. A character outside the basic plane, such as an emoji, counts as two units.
    static std::string name(const std::u16string &n)
    {
        std::string o;
        u16(o, static_cast<unsigned>(n.size() + 1));
        for (char16_t c : n)
            u16(o, c);
        u16(o, 0);
        return o;
    }
    // Puts the type and the body's length, six bytes together, before the body, and counts the
    // block for the file header. The body is taken as it is, so a test can pass one whose contents
    // contradict its length. Returning the builder allows chained calls.
    TAse &block(unsigned type, const std::string &body)
    {
        u16(bytes, type);
        u32(bytes, static_cast<std::uint32_t>(body.size()));
        bytes += body;
        ++blocks;
        return *this;
    }
    // The body is the name, the model, the values and the kind. The model must be four characters,
    // hence the blank in "RGB " and "LAB ". An RGB colour named "A" takes 6 + 4 + 12 + 2 = 24
    // bytes.
    TAse &colour(const std::u16string &n, const char *model, std::vector<float> values,
                 unsigned kind = 2)
    {
        std::string body = name(n) + model;
        for (float v : values)
            f32(body, v);
        u16(body, kind);
        return block(0x0001, body);
    }
    // Prepends the 12-byte header: signature, version 1.0 and block count. A negative count means
    // the real number of blocks; another value makes the header disagree with the contents.
    std::string file(int count = -1) const
    {
        std::string o = "ASEF";
        u16(o, 1), u16(o, 0);
        u32(o, static_cast<std::uint32_t>(count < 0 ? blocks : count));
        return o + bytes;
    }
};

// A braced list cannot stand directly after <<, so the rows wrap theirs in this call.
TPalette P(std::initializer_list<TPaletteEntry> e)
{
    return TPalette(e);
}

} // namespace

class TestPalette : public QObject
{
    Q_OBJECT

private slots:
    void reads_data()
    {
        QTest::addColumn<TPaletteFormat>("format");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<TPalette>("palette");
        const auto gpl = TPaletteFormat::pfGpl, css = TPaletteFormat::pfCss,
                   hex = TPaletteFormat::pfHex, ase = TPaletteFormat::pfAse;
        // The values are padded with blanks and followed by a tab, and a name may contain a comma.
        // The Name, Columns and # lines produce no colours, and "Untitled" is kept as an ordinary
        // name.
        QTest::newRow("gpl as GIMP writes it")
            << gpl
            << QByteArray("GIMP Palette\nName: Autumn\nColumns: 4\n#\n255 128   0\tOrange\n"
                          " 51 153 204\tsky blue, light\n  0   0   0\tUntitled\n")
            << P({{{255, 128, 0}, "Orange"},
                  {{51, 153, 204}, "sky blue, light"},
                  {{0, 0, 0}, "Untitled"}});
        // The byte order mark must not hide the header. The blank and the carriage return after
        // the name go, while the quotes inside it stay.
        QTest::newRow("gpl Windows line ends, BOM, comments, blank lines")
            << gpl
            << QByteArray("\xEF\xBB\xBFGIMP Palette\r\n# made by hand\r\n\r\n1 2 3 a \"quoted\" "
                          "name \r\n")
            << P({{{1, 2, 3}, "a \"quoted\" name"}});
        QTest::newRow("gpl non-ASCII and no names")
            << gpl
            << QByteArray(
                   "GIMP Palette\n10 20 30 空色\n40 50 60\n7 8 9 caf\xC3\xA9 \xF0\x9F\x8E\xA8\n")
            << P({{{10, 20, 30}, "空色"}, {{40, 50, 60}, ""}, {{7, 8, 9}, "café 🎨"}});
        QTest::newRow("gpl empty palette")
            << gpl << QByteArray("GIMP Palette\nName: none\n") << TPalette{};
        // A byte that is not valid UTF-8 becomes the replacement character U+FFFD, EF BF BD, and
        // the rest of the name survives. The literals are split because the b would otherwise be
        // read as another digit of the hex escape.
        QTest::newRow("gpl invalid UTF-8 in a name") << gpl
                                                     << QByteArray("GIMP Palette\n1 2 3 a\xFF"
                                                                   "b\n")
                                                     << P({{{1, 2, 3},
                                                            "a\xEF\xBF\xBD"
                                                            "b"}});
        // --spacing holds no colour and is passed over. A comment after a declaration supplies the
        // name in place of the property's, so --bg becomes "page background". Declarations inside
        // a comment or a quoted string do not count.
        QTest::newRow("css of a web site")
            << css
            << QByteArray(":root {\n  --primary: #3366FF;\n  --spacing: 4px;\n"
                          "  --bg:rgb(1, 2, 3); /* page background */\n}\n"
                          ".dark { --text: white; }\n/* --commented: red; */\n"
                          "a::after { content: \"--x: red;\"; }\n")
            << P({{{51, 102, 255}, "primary"},
                  {{1, 2, 3}, "page background"},
                  {{255, 255, 255}, "text"}});
        QTest::newRow("css empty") << css << QByteArray("body { margin: 0 }\n") << TPalette{};
        // Both letter cases and a leading # are accepted, and the blank last line adds nothing.
        QTest::newRow("hex as palette sites give it")
            << hex << QByteArray("ff8000\r\n3399CC\r\n#000000\r\n\r\n")
            << P({{{255, 128, 0}, ""}, {{51, 153, 204}, ""}, {{0, 0, 0}, ""}});
        // An empty hex list is a valid palette of no colours, unlike an empty GPL file, which
        // lacks its header and is refused in damaged_data.
        QTest::newRow("hex empty") << hex << QByteArray("") << TPalette{};
        // Ten blocks give seven colours: the group start, the group end and the unknown type are
        // stepped over. Channels are fractions of 255, rounded: 0.2 gives 51, and the CMYK magenta
        // of 0.5 leaves 127.5, so 128. LAB lightness runs from 0 to 1 here, and 0.5 comes out as
        // grey 119, not 128, because lightness is not linear in sRGB. The spot colour's name
        // checks that a surrogate pair is joined into one character.
        QTest::newRow("ase RGB, CMYK, LAB, grey, spot, groups, unknown block")
            << ase
            << B(TAse()
                     .block(0xC001, TAse::name(u"Brand"))
                     .colour(u"Sky blue", "RGB ", {0.2f, 0.6f, 0.8f})
                     .colour(u"Ink", "CMYK", {0.0f, 0.5f, 1.0f, 0.0f})
                     .colour(u"Lab white", "LAB ", {1.0f, 0.0f, 0.0f})
                     .colour(u"Lab mid grey", "LAB ", {0.5f, 0.0f, 0.0f})
                     .colour(u"Half", "Gray", {0.5f})
                     .block(0xC002, "")
                     .block(0x7777, "whatever")
                     .colour(u"Spot \u7a7a\U0001F3A8", "RGB ", {1.0f, 0.0f, 0.0f}, 1)
                     .colour(u"", "RGB ", {0.0f, 0.0f, 0.0f})
                     .file())
            << P({{{51, 153, 204}, "Sky blue"},
                  {{255, 128, 0}, "Ink"},
                  {{255, 255, 255}, "Lab white"},
                  {{119, 119, 119}, "Lab mid grey"},
                  {{128, 128, 128}, "Half"},
                  {{255, 0, 0}, "Spot 空🎨"},
                  {{0, 0, 0}, ""}});
    }

    void reads()
    {
        QFETCH(TPaletteFormat, format);
        QFETCH(QByteArray, file);
        QFETCH(TPalette, palette);
        const TPalette read = ReadPalette(format, S(file));
        // Compared first: a mismatch ends the test here, so the loop below cannot index past the
        // shorter palette.
        QCOMPARE(read.size(), palette.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            QCOMPARE(QString::fromStdString(read[i].Name), QString::fromStdString(palette[i].Name));
            QCOMPARE(read[i].Colour.R, palette[i].Colour.R);
            QCOMPARE(read[i].Colour.G, palette[i].Colour.G);
            QCOMPARE(read[i].Colour.B, palette[i].Colour.B);
        }
    }

    void roundTrips_data()
    {
        QTest::addColumn<TPaletteFormat>("format");
        // One row for each format, taken from the count, so a format added to the enum is covered
        // without a new row. This relies on the values running from 0 without gaps.
        for (int f = 0; f < PaletteFormatCount; ++f)
            QTest::newRow(PaletteFormatExtension(static_cast<TPaletteFormat>(f)))
                << static_cast<TPaletteFormat>(f);
    }

    // Export, then import: the same colours, and the same names (a hex list carries none).
    void roundTrips()
    {
        QFETCH(TPaletteFormat, format);
        // Names picked to strain the writers: separators and quotes, characters of two, three and
        // four UTF-8 bytes, a missing name, a repeated one, a leading digit, and text that would
        // end a CSS declaration or open a comment if written raw.
        const TPalette names = P({{{255, 128, 0}, "orange"},
                                  {{51, 153, 204}, "sky blue, light"},
                                  {{1, 2, 3}, "a \"quote\" and 'apostrophes'"},
                                  {{4, 5, 6}, "空色"},
                                  {{7, 8, 9}, "café €ñ 🎨"},
                                  {{10, 11, 12}, ""},
                                  {{13, 14, 15}, "orange"}, // twice: a second CSS property
                                  {{16, 17, 18}, "3 digits first"},
                                  {{19, 20, 21}, "-- ; } /* a comment"},
                                  {{0, 0, 0}, "黒"},
                                  {{255, 255, 255}, "white"}});
        const TPalette back = ReadPalette(format, WritePalette(format, names, "Test"));
        QCOMPARE(back.size(), names.size());
        for (std::size_t i = 0; i < back.size(); ++i) {
            QVERIFY(back[i].Colour == names[i].Colour);
            // CSS needs a property name for each colour, so a nameless one comes back as its
            // position counted from 1: here the sixth colour, "colour-6".
            if (format == TPaletteFormat::pfHex)
                QVERIFY(back[i].Name.empty());
            else if (format == TPaletteFormat::pfCss && names[i].Name.empty())
                QCOMPARE(QString::fromStdString(back[i].Name), "colour-" + QString::number(i + 1));
            else
                QCOMPARE(QString::fromStdString(back[i].Name),
                         QString::fromStdString(names[i].Name));
        }
        // Every one of the 16.7 million colours' channels survives, in a huge palette.
        TPalette huge;
        // The casts keep the low eight bits, so the channels vary differently: v = 300 gives 44, 1
        // and 52 (2100 - 8 * 256).
        for (int v = 0; v < 100000; ++v)
            huge.push_back({{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                             static_cast<std::uint8_t>(v * 7)},
                            format == TPaletteFormat::pfHex ? "" : "n" + std::to_string(v)});
        // Compares whole entries, names included, which is why the hex palette above is built with
        // empty names.
        QVERIFY(ReadPalette(format, WritePalette(format, huge)) == huge);
        // And an empty one.
        QVERIFY(ReadPalette(format, WritePalette(format, {})).empty());
    }

    // Names other programs show: control characters and outer blanks go; CSS gets names fit
    // for a property, the real name in a comment beside it.
    void writtenForms()
    {
        // The inner tab turns into a blank, and the blanks and the control character at the ends
        // are gone.
        QCOMPARE(PaletteNormalName("  a\tb\x01 "), std::string("a b"));
        // Values are right-aligned to three places. The tab is written just when a name follows
        // it, so the nameless line ends after its last value.
        QCOMPARE(B(WriteGpl(P({{{1, 2, 3}, "a\tb"}, {{4, 5, 6}, ""}}), "My list")),
                 QByteArray("GIMP Palette\nName: My list\nColumns: 0\n#\n  1   2   3\ta b\n"
                            "  4   5   6\n"));
        // A comment appears when the property name differs from the real one, as with sky-blue;
        // "orange" and 空色 are usable as they are and get none. The nameless third colour is
        // numbered by position.
        QCOMPARE(B(WriteCss(P({{{255, 128, 0}, "orange"},
                               {{1, 2, 3}, "sky blue"},
                               {{4, 5, 6}, ""},
                               {{7, 8, 9}, "空色"}}))),
                 QByteArray(":root {\n  --orange: #ff8000;\n  --sky-blue: #010203; /* sky blue */\n"
                            "  --colour-3: #040506;\n  --空色: #070809;\n}\n"));
        QCOMPARE(B(WriteHex(P({{{255, 128, 0}, "x"}}))), QByteArray("ff8000\n"));
        // A leading digit may stay, because the property is written with "--" before it.
        QCOMPARE(CssSafeName("9 lives", "c"), std::string("9-lives"));
        // With no usable character left, the second argument is returned.
        QCOMPARE(CssSafeName("!!!", "colour-1"), std::string("colour-1"));
        const std::string ase = WriteAse(P({{{255, 0, 0}, "R"}}));
        // The length is given because the literal holds zero bytes: four of signature, version 1.0
        // as two 16-bit numbers, and a block count of 1.
        QCOMPARE(B(ase.substr(0, 12)), QByteArray("ASEF\0\1\0\0\0\0\0\1", 12));
        // Block: type 1, length 24, name of 2 units "R\0", "RGB ", three floats, kind 2.
        QCOMPARE(B(ase.substr(12)),
                 QByteArray("\0\1\0\0\0\x18\0\2\0R\0\0RGB \x3f\x80\0\0\0\0\0\0\0\0\0\0\0\2", 30));
        // The extension is matched without regard to case and taken after the last dot.
        QVERIFY(PaletteFormatOfFileName("/x/My.Colours.GPL") == TPaletteFormat::pfGpl);
        // A dot in a folder's name is not an extension, so the result is empty.
        QVERIFY(!PaletteFormatOfFileName("/x.gpl/list"));
    }

    // An import reads every line that reads and notes the others with their reasons; CSS
    // rules give their colours named by the selector; names are cut to a readable length, and
    // a file of more colours than an import takes is refused.
    void imports_data()
    {
        QTest::addColumn<TPaletteFormat>("format");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<TPalette>("palette");
        QTest::addColumn<QList<int>>("skipped"); // line numbers
        const auto gpl = TPaletteFormat::pfGpl, css = TPaletteFormat::pfCss,
                   hex = TPaletteFormat::pfHex;
        QTest::newRow("gpl with one bad line")
            << gpl << QByteArray("GIMP Palette\n1 2 3 a\n300 0 0 x\n4 5 6 b\n")
            << P({{{1, 2, 3}, "a"}, {{4, 5, 6}, "b"}}) << QList<int>{3};
        QTest::newRow("hex with bad lines")
            << hex << QByteArray("ff0000\r\nzz\r\n\r\n00ff00\r\n12345\r\n")
            << P({{{255, 0, 0}, ""}, {{0, 255, 0}, ""}}) << QList<int>{2, 5};
        // A plain color property takes the selector as its name; another property is appended to
        // it, as in ".btn, a.nav background-color". Custom properties keep their own name, and
        // rules nested in @media are reached. "margin: 0" is no colour and is not listed as
        // skipped either.
        QTest::newRow("css ordinary rules named by their selector")
            << css
            << QByteArray("h1 { color: #ff0000 }\n.btn, a.nav { background-color: rgb(0,0,255);"
                          " margin: 0 }\n:root{--x: #010203}\n"
                          "@media screen { p { color: green } a:hover { color: #000 } }\n")
            << P({{{255, 0, 0}, "h1"},
                  {{0, 0, 255}, ".btn, a.nav background-color"},
                  {{1, 2, 3}, "x"},
                  {{0, 128, 0}, "p"},
                  {{0, 0, 0}, "a:hover"}})
            << QList<int>{};
        // A selector holding a comment's end mark is named as its export's comment writes it.
        QTest::newRow("css selector with */") << css << QByteArray("a */ b { color: #102030 }\n")
                                              << P({{{16, 32, 48}, "a * / b"}}) << QList<int>{};
        // The length 9 takes in the eight written bytes and the literal's closing zero. The
        // 1048576 open parentheses check that unclosed nesting on that scale ends in an empty
        // result, not in a crash or an error.
        QTest::newRow("css of binary bytes, zero bytes and parentheses reads nothing")
            << css << (QByteArray("\x01\xff{\x00\x00}:;", 9) + QByteArray(1 << 20, '(') + "{ x: )")
            << TPalette{} << QList<int>{};
        // Far beyond the limit, so the name is cut: PaletteNameLimit - 1 letters and an ellipsis,
        // together exactly the limit in characters.
        const std::string longName(10000, 'n');
        QTest::newRow("a long name is cut")
            << gpl << B("GIMP Palette\n1 2 3 " + longName + "\n")
            << P({{{1, 2, 3}, std::string(PaletteNameLimit - 1, 'n') + "\u2026"}}) << QList<int>{};
    }

    void imports()
    {
        QFETCH(TPaletteFormat, format);
        QFETCH(QByteArray, file);
        QFETCH(TPalette, palette);
        QFETCH(QList<int>, skipped);
        const TPaletteImport read = ImportPalette(format, S(file));
        QCOMPARE(read.Colours.size(), palette.size());
        for (std::size_t i = 0; i < read.Colours.size(); ++i) {
            QCOMPARE(QString::fromStdString(read.Colours[i].Name),
                     QString::fromStdString(palette[i].Name));
            QVERIFY(read.Colours[i].Colour == palette[i].Colour);
        }
        QList<int> lines;
        // Collects the line numbers so the whole list is compared at once: a line missing from it,
        // an extra one or a changed order fails the row. Each skipped line must also give a
        // reason.
        for (const TPaletteSkip &k : read.Skipped) {
            lines << int(k.Line);
            QVERIFY(!k.Why.empty());
        }
        QCOMPARE(lines, skipped);
    }

    // The limit is inclusive. Three colours pass with a limit of 3, but with a limit of 2 the
    // whole file is refused, not shortened to its first two colours.
    void importsAtMostTheLimit()
    {
        for (auto [format, file] :
             {std::pair{TPaletteFormat::pfHex, std::string("ff0000\n00ff00\n0000ff\n")},
              std::pair{TPaletteFormat::pfGpl, std::string("GIMP Palette\n1 2 3\n4 5 6\n7 8 9\n")},
              std::pair{TPaletteFormat::pfCss, std::string("a{color:red}b{color:red}c{color:red}")},
              std::pair{TPaletteFormat::pfAse, TAse()
                                                   .colour(u"A", "RGB ", {1, 0, 0})
                                                   .colour(u"B", "RGB ", {1, 0, 0})
                                                   .colour(u"C", "RGB ", {1, 0, 0})
                                                   .file()}}) {
            QCOMPARE(ImportPalette(format, file, 3).Colours.size(), std::size_t(3));
            QVERIFY_THROWS_EXCEPTION(EPaletteError, ImportPalette(format, file, 2));
        }
    }

    void damaged_data()
    {
        QTest::addColumn<TPaletteFormat>("format");
        QTest::addColumn<QByteArray>("file");
        // Text formats report a line counted from 1 (行), ASE a byte offset counted from 0 (オフセット).
        QTest::addColumn<QString>("where"); // the start of the message
        const auto gpl = TPaletteFormat::pfGpl, css = TPaletteFormat::pfCss,
                   hex = TPaletteFormat::pfHex, ase = TPaletteFormat::pfAse;
        // One sound file of 42 bytes: the header at 0 to 11, the block's type at 12, its length at
        // 14, and its 24-byte body from 18. The offsets expected below follow from this layout.
        const std::string good = TAse().colour(u"A", "RGB ", {1, 0, 0}).file();
        QTest::newRow("gpl without its header") << gpl << QByteArray("1 2 3 red\n") << "行 1:";
        QTest::newRow("gpl empty file") << gpl << QByteArray("") << "行 1:";
        // A value out of range makes ReadPalette refuse the file, whereas ImportPalette skips such
        // a line and goes on.
        QTest::newRow("gpl value above 255")
            << gpl << QByteArray("GIMP Palette\n1 2 3\n1 256 3 x\n") << "行 3:";
        QTest::newRow("gpl two values") << gpl << QByteArray("GIMP Palette\r\n1 2\r\n") << "行 2:";
        QTest::newRow("gpl letters")
            << gpl << QByteArray("GIMP Palette\nred green blue\n") << "行 2:";
        // The line named is the one where the comment opens, not the end of the file where its
        // absence is noticed.
        QTest::newRow("css unclosed comment")
            << css << QByteArray(":root {\n --a: red;\n /* no end\n}") << "行 3:";
        QTest::newRow("hex not six digits") << hex << QByteArray("ff8000\nff80\n") << "行 2:";
        QTest::newRow("hex not hex") << hex << QByteArray("ff800g\n") << "行 1:";
        // Six bytes cannot hold the 12-byte header, so the fault is placed at the very start.
        QTest::newRow("ase too short") << ase << QByteArray("ASEF\0\1", 6) << "オフセット 0:";
        QTest::newRow("ase bad header")
            << ase << QByteArray("ASEX\0\1\0\0\0\0\0\0", 12) << "オフセット 0:";
        // The signature is right, so the offset moves on to the version field behind it.
        QTest::newRow("ase version 2")
            << ase << QByteArray("ASEF\0\2\0\0\0\0\0\0", 12) << "オフセット 4:";
        // The header promises two blocks but the data ends after one, so the place is the end of
        // the file, offset 42.
        QTest::newRow("ase more blocks than there are")
            << ase << B(TAse().colour(u"A", "RGB ", {1, 0, 0}).file(2))
            << "オフセット " + QString::number(good.size()) + ":";
        // Three bytes short, the body no longer fills its stated length; the offset is that of the
        // length field.
        QTest::newRow("ase truncated block")
            << ase << B(good.substr(0, good.size() - 3)) << "オフセット 14:";
        std::string longer = good;
        // Byte 17 is the lowest of the four length bytes at 14 to 17, so the length goes from 24
        // to 127.
        longer[17] = 0x7F; // the block's length beyond the end
        QTest::newRow("ase length beyond the end") << ase << B(longer) << "オフセット 14:";
        // The name claims 0x40 = 64 units, but one follows. Offset 20 is just behind the two-byte
        // count at 18.
        QTest::newRow("ase name longer than its block")
            << ase << B(TAse().block(1, std::string("\0\x40\0A", 4)).file()) << "オフセット 20:";
        // RGB needs three floats, 12 bytes, and 8 are there. The name takes 18 to 23 and the model
        // 24 to 27, so the values start at 28.
        QTest::newRow("ase values missing")
            << ase << B(TAse().block(1, TAse::name(u"A") + "RGB " + std::string(8, '\0')).file())
            << "オフセット 28:";
        // The model follows the six-byte name, at 18 + 6 = 24.
        QTest::newRow("ase unknown model")
            << ase << B(TAse().colour(u"A", "HSV ", {1, 0, 0}).file()) << "オフセット 24:";
        // The second value is the bad one: 28 + 4 = 32.
        QTest::newRow("ase not a number")
            << ase << B(TAse().colour(u"A", "RGB ", {1, std::nanf(""), 0}).file())
            << "オフセット 32:";
    }

    void damaged()
    {
        QFETCH(TPaletteFormat, format);
        QFETCH(QByteArray, file);
        QFETCH(QString, where);
        try {
            ReadPalette(format, S(file));
            QFAIL("the damaged file was read");
        } catch (const EPaletteError &e) {
            // Only the start, the place, is compared here; the full wording is checked in
            // damagedInTheLanguage. On failure the whole message is printed.
            QVERIFY2(QString::fromStdString(e.Message()).startsWith(where), e.what());
        }
    }

    // The reader's messages in the user's language, the part named inside one included; the
    // Japanese ones as they were.
    void damagedInTheLanguage()
    {
        // Declared before the application object, which keeps a reference to it and so must not
        // outlive it.
        int argc = 0;
        QCoreApplication app(argc, nullptr);
        const std::string gpl = "GIMP Palette\n1 2 x\n";
        const std::string ase = S(B(TAse().block(1, std::string("\0\x40\0A", 4)).file()));
        // Returns the message of the refusal, or "read" if none came, so an accepted file shows up
        // as a plain text mismatch.
        auto message = [](TPaletteFormat format, const std::string &file) {
            try {
                ReadPalette(format, file);
            } catch (const EPaletteError &e) {
                return e.Message();
            }
            return std::string("read");
        };
        InstallTranslations(TLanguage::English);
        QCOMPARE(message(TPaletteFormat::pfGpl, gpl),
                 std::string("Line 2: not a line of red, green, blue (0 to 255) and a name"));
        QCOMPARE(message(TPaletteFormat::pfAse, ase),
                 std::string("Offset 20: the name does not fit in the color block"));
        // The same two files again: the place stays the same and the words change. The test ends
        // in Japanese, the language whose prefixes the damaged rows expect.
        InstallTranslations(TLanguage::Japanese);
        QCOMPARE(message(TPaletteFormat::pfGpl, gpl),
                 std::string("行 2: 赤、緑、青 (0～255) と名前の行として読めません"));
        QCOMPARE(message(TPaletteFormat::pfAse, ase),
                 std::string("オフセット 20: 名前が色のブロックの長さに収まりません"));
    }
};

TINTORA_TEST_APPLESS_MAIN(TestPalette)
#include "tst_palette.moc"
