// The bitmap record's layout, addressing, filling, tables and failures.
#include "TestFixture.h"
#include "graphics/uRecPicture.h"

#include <QTest>

#include <cstring>
#include <functional>
#include <vector>

using namespace tintora;

// TRect and TPoint serve as test columns, which pass through QVariant. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(TRect)
Q_DECLARE_METATYPE(TPoint)

namespace {

// The message of the EUserError that f raises, or a text saying what happened instead.
QString userErrorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EUserError &e) {
        return QString::fromStdString(e.Message());
    } catch (const std::exception &e) {
        return QStringLiteral("other exception: ") + QString::fromStdString(e.what());
    }
    return QStringLiteral("nothing raised");
}

// Copies the whole image, row padding included, so the result can still be compared after the
// record has been recreated. The record must have both its header and its pixels.
std::vector<std::uint8_t> bytesOf(const TRecPicture &r)
{
    return std::vector<std::uint8_t>(r.pBits, r.pBits + r.pBIHeader->biSizeImage);
}

// Lifts the allocation limit however a test ends.
struct AllocLimit
{
    explicit AllocLimit(std::size_t bytes) { Testing::SetGlobalAllocLimit(bytes); }
    ~AllocLimit() { Testing::SetGlobalAllocLimit(0); }
};

} // namespace

// Exercises the bitmap record from its row arithmetic up to its failures. Much of it uses a 13 x 9
// bitmap, whose 24-bit rows need one padding byte (39 bytes of pixels in a row of 40), so errors
// in stride and row order become visible. Records are created with or without a section, then
// filled, addressed, recreated or freed, and results are read back as raw bytes. Rectangles here
// are inclusive on all four sides, and the empty one is {-1, -1, -2, -2}.
class tst_RecPicture : public QObject
{
    Q_OBJECT

private slots:
    void rowStride_data();
    void rowStride();
    void dibPixel_data();
    void dibPixel();
    void infoBlock_data();
    void infoBlock();
    void fill24WritesBlueGreenRed();
    void fill8WholeCoversPadding();
    void fillArea_data();
    void fillArea();
    void fillOtherDepths_data();
    void fillOtherDepths();
    void stepTable_data();
    void stepTable();
    void stepTableIsFloorOfProduct();
    void intersect_data();
    void intersect();
    void rectsAndPixelsFollowOrigin();
    void recreation_data();
    void recreation();
    void freeZeroesAndAllowsCreation();
    void errors_data();
    void errors();
    void noHeaderBlockRaises();
    void deleteObjectFailureRaises();
    void failedCreationIsBuiltAgain();
    void globalFreeX();
    void globalGrowX();
};

void tst_RecPicture::rowStride_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("stride");
    // Rows are rounded up to a multiple of four bytes: 13 x 24 is 312 bits or 39 bytes, so the row
    // takes 40.
    QTest::newRow("magnifier 13 x 24") << 13 << 24 << 40;
    QTest::newRow("1 x 1") << 1 << 1 << 4;
    QTest::newRow("32 x 1") << 32 << 1 << 4;
    // One bit past a full 32-bit unit costs four more bytes.
    QTest::newRow("33 x 1") << 33 << 1 << 8;
    QTest::newRow("3 x 8") << 3 << 8 << 4;
    QTest::newRow("5 x 4") << 5 << 4 << 4;
    QTest::newRow("9 x 4") << 9 << 4 << 8;
    QTest::newRow("3 x 16") << 3 << 16 << 8;
    QTest::newRow("104 x 24") << 104 << 24 << 312;
    QTest::newRow("7 x 32") << 7 << 32 << 28;
}

void tst_RecPicture::rowStride()
{
    QFETCH(int, width);
    QFETCH(int, bits);
    QFETCH(int, stride);
    QCOMPARE(RowStride(width, bits), stride);
}

void tst_RecPicture::dibPixel_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("offset"); // -1: none
    // Rows are stored bottom-up, so y = 0 is the last of the nine: 8 * 40 = 320. The general rule
    // is (8 - y) * stride plus the byte offset of x.
    QTest::newRow("24 top-left is the last row") << 24 << 0 << 0 << 320;
    // The bottom row comes first in memory, so only the column counts: 12 * 3 = 36.
    QTest::newRow("24 bottom-right") << 24 << 12 << 8 << 36;
    QTest::newRow("24 second pixel of top row") << 24 << 1 << 0 << 323;
    QTest::newRow("8 (5, 1)") << 8 << 5 << 1 << 7 * 16 + 5;
    // Below 8 bits the pointer goes to the byte that holds the pixel: 5 * 4 bits is 20 bits, which
    // falls in byte 2.
    QTest::newRow("4 (5, 8)") << 4 << 5 << 8 << 2;
    QTest::newRow("32 (2, 0)") << 32 << 2 << 0 << 8 * 52 + 8;
    QTest::newRow("left of it") << 24 << -1 << 0 << -1;
    QTest::newRow("above it") << 24 << 0 << -1 << -1;
    // A column of 13 would still land on the padding byte of the row, so the width has to be
    // checked and not just the stride.
    QTest::newRow("right of it") << 24 << 13 << 0 << -1;
    QTest::newRow("below it") << 24 << 0 << 9 << -1;
}

void tst_RecPicture::dibPixel()
{
    QFETCH(int, bits);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, offset);
    TRecPicture r;
    RecPictureCreate(r, {0, 0}, 13, 9, bits, false);
    std::uint8_t *p = DIBPixel(r.pBIHeader, r.pBits, x, y);
    if (offset < 0)
        QVERIFY(p == nullptr);
    else
        QCOMPARE(p - r.pBits, offset);
}

void tst_RecPicture::infoBlock_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("section");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("compression");
    QTest::addColumn<int>("sizeImage");
    // Header contents must not depend on the backing, so both kinds run through the same
    // expectations.
    for (bool section : {false, true}) {
        const char *b = section ? "section" : "global";
        // The block is the 40-byte header plus its table: two entries of four bytes for 1 bit, 16
        // for 4 bits and 256 for 8 bits, making 48, 104 and 1064.
        QTest::addRow("1 bit %s", b) << 1 << section << 48 << 0 << 4 * 9;
        QTest::addRow("4 bits %s", b) << 4 << section << 104 << 0 << 8 * 9;
        QTest::addRow("8 bits %s", b) << 8 << section << 1064 << 0 << 16 * 9;
        // At 16 and 32 bits three 4-byte masks follow the header, hence 52, and the compression
        // field is 3 (BI_BITFIELDS) to announce them.
        QTest::addRow("16 bits %s", b) << 16 << section << 52 << 3 << 28 * 9;
        QTest::addRow("24 bits %s", b) << 24 << section << 40 << 0 << 360;
        QTest::addRow("32 bits %s", b) << 32 << section << 52 << 3 << 52 * 9;
    }
}

void tst_RecPicture::infoBlock()
{
    QFETCH(int, bits);
    QFETCH(bool, section);
    QFETCH(int, blockSize);
    QFETCH(int, compression);
    QFETCH(int, sizeImage);
    TRecPicture r;
    RecPictureCreate(r, {0, 0}, 13, 9, bits, section);
    // GlobalSize gives the size of the allocation itself, so this checks that the block has room
    // for exactly its own table.
    QCOMPARE(GlobalSize(r.pBIHeader), std::size_t(blockSize));
    QCOMPARE(r.hBitmap != nullptr, section);
    QVERIFY(r.pBits != nullptr);

    // Byte for byte: the block is handed to code that reads it as raw memory.
    const auto *raw = reinterpret_cast<const std::uint8_t *>(r.pBIHeader);
    // Copying the four bytes avoids reading through a pointer of another type.
    auto u32 = [raw](int at) {
        std::uint32_t v;
        std::memcpy(&v, raw + at, 4);
        return v;
    };
    auto u16 = [raw](int at) { return std::uint16_t(raw[at] | raw[at + 1] << 8); };
    QCOMPARE(u32(0), 40u);
    QCOMPARE(u32(4), 13u);
    // The height is positive, which in a DIB means bottom-up rows, in step with the offsets
    // DIBPixel returns.
    QCOMPARE(u32(8), 9u);
    QCOMPARE(u16(12), 1);
    QCOMPARE(u16(14), bits);
    QCOMPARE(u32(16), std::uint32_t(compression));
    QCOMPARE(u32(20), std::uint32_t(sizeImage));
    QCOMPARE(u32(24), 0u);
    QCOMPARE(u32(28), 0u);
    QCOMPARE(u32(32), 0u);
    QCOMPARE(u32(36), 0u);
    if (bits == 16) {
        // The masks give red, green and blue five bits each. The top bit belongs to none of them.
        QCOMPARE(u32(40), 0x7C00u);
        QCOMPARE(u32(44), 0x03E0u);
        QCOMPARE(u32(48), 0x001Fu);
    } else if (bits == 32) {
        QCOMPARE(u32(40), 0xFF0000u);
        QCOMPARE(u32(44), 0x00FF00u);
        QCOMPARE(u32(48), 0x0000FFu);
    } else if (bits == 8) {
        // Entry i has blue, green and red all equal to i, so an 8-bit picture reads as a grey ramp
        // until the caller replaces the table.
        for (int i = 0; i < 256; ++i) {
            const std::uint8_t *e = raw + 40 + 4 * i;
            QVERIFY2(e[0] == i && e[1] == i && e[2] == i && e[3] == 0,
                     qPrintable(QString::number(i)));
        }
    } else {
        for (int at = 40; at < blockSize; ++at)
            QCOMPARE(raw[at], std::uint8_t(0)); // tables of 1 and 4 bits are left to the caller
    }
}

void tst_RecPicture::fill24WritesBlueGreenRed()
{
    TRecPicture r;
    RecPictureCreate(r, {0, 0}, 13, 9, 24, true);
    // 0x11 is none of the bytes the fill writes, so untouched bytes can be told from filled ones.
    std::memset(r.pBits, 0x11, r.pBIHeader->biSizeImage);
    RecPictureFill(r, 0x00CCBBAA); // red 0xAA, green 0xBB, blue 0xCC
    const std::vector<std::uint8_t> bytes = bytesOf(r);
    for (int row = 0; row < 9; ++row) {
        for (int x = 0; x < 13; ++x) {
            // Nine rows of 40 bytes, three bytes per pixel. The row order is irrelevant here
            // because the whole bitmap has one colour.
            const std::uint8_t *p = &bytes[row * 40 + 3 * x];
            QVERIFY2(p[0] == 0xCC && p[1] == 0xBB && p[2] == 0xAA,
                     qPrintable(QStringLiteral("row %1 pixel %2").arg(row).arg(x)));
        }
        QCOMPARE(bytes[row * 40 + 39], std::uint8_t(0x11)); // the padding byte is no pixel
    }
}

// Without an area, an 8-bit fill writes the complete block of 16 * 9 = 144 bytes, the three
// padding bytes of each row too. The 24-bit fill above leaves its padding alone.
void tst_RecPicture::fill8WholeCoversPadding()
{
    TRecPicture r;
    RecPictureCreate(r, {0, 0}, 13, 9, 8, false);
    RecPictureFill(r, 0x12345678); // the low byte is the index
    const std::vector<std::uint8_t> bytes = bytesOf(r);
    QCOMPARE(bytes.size(), std::size_t(16 * 9));
    QCOMPARE(std::count(bytes.begin(), bytes.end(), std::uint8_t(0x78)), qsizetype(bytes.size()));
}

void tst_RecPicture::fillArea_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<TPoint>("origin");
    QTest::addColumn<TRect>("area");
    QTest::addColumn<TRect>("filled"); // in pixel coordinates of the bitmap; empty: none
    // Right is less than left, so the inside test in fillArea() holds for no pixel and the whole
    // bitmap must stay untouched.
    const TRect none{-1, -1, -2, -2};
    QTest::newRow("24 inside") << 24 << TPoint{0, 0} << TRect{2, 3, 5, 4} << TRect{2, 3, 5, 4};
    // Rectangles are inclusive, so a 13 x 9 bitmap ends at column 12 and row 8, and the area is
    // cut to these.
    QTest::newRow("24 over the right and bottom edge")
        << 24 << TPoint{0, 0} << TRect{10, 6, 20, 20} << TRect{10, 6, 12, 8};
    QTest::newRow("24 over the left and top edge")
        << 24 << TPoint{0, 0} << TRect{-5, -5, 1, 0} << TRect{0, 0, 1, 0};
    QTest::newRow("24 wholly outside") << 24 << TPoint{0, 0} << TRect{13, 0, 20, 8} << none;
    // The area is given in the coordinates of the origin. Subtracting (100, 50) gives {-1, 7, 1,
    // 20}, and clipping leaves {0, 7, 1, 8}.
    QTest::newRow("24 moved origin")
        << 24 << TPoint{100, 50} << TRect{99, 57, 101, 70} << TRect{0, 7, 1, 8};
    QTest::newRow("24 outside after the origin moved")
        << 24 << TPoint{100, 50} << TRect{0, 0, 12, 8} << none;
    QTest::newRow("8 single pixel")
        << 8 << TPoint{0, 0} << TRect{12, 8, 12, 8} << TRect{12, 8, 12, 8};
    // With the origin at -3, columns 0 to 40 become 3 to 43 and are cut at 12.
    QTest::newRow("8 over an edge")
        << 8 << TPoint{-3, 0} << TRect{0, 2, 40, 3} << TRect{3, 2, 12, 3};
}

void tst_RecPicture::fillArea()
{
    QFETCH(int, bits);
    QFETCH(TPoint, origin);
    QFETCH(TRect, area);
    QFETCH(TRect, filled);
    TRecPicture r;
    RecPictureCreate(r, origin, 13, 9, bits, true);
    std::memset(r.pBits, 0x11, r.pBIHeader->biSizeImage);
    // The colour's three bytes all differ, so a swapped channel shows. At 8 bits only the low
    // byte, 0x44, is used as the index.
    RecPictureFill(r, 0x00332244, &area);
    const int bpp = bits / 8;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 13; ++x) {
            const bool inside =
                x >= filled.Left && x <= filled.Right && y >= filled.Top && y <= filled.Bottom;
            // DIBPixel counts from the bitmap's own corner and ignores the origin, which is why
            // the filled column is in bitmap coordinates.
            const std::uint8_t *p = DIBPixel(r.pBIHeader, r.pBits, x, y);
            const std::vector<std::uint8_t> want = !inside ? std::vector<std::uint8_t>(bpp, 0x11)
                                                   : bits == 24
                                                       ? std::vector<std::uint8_t>{0x33, 0x22, 0x44}
                                                       : std::vector<std::uint8_t>{0x44};
            QVERIFY2(std::equal(want.begin(), want.end(), p),
                     qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
    }
}

void tst_RecPicture::fillOtherDepths_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QByteArray>("pixel"); // the bytes of one pixel, or of the first byte
    // The length is given explicitly because the last byte is zero and would otherwise end the
    // string early.
    QTest::newRow("32 bits: blue, green, red, zero") << 32 << QByteArray("\xCC\xBB\xAA\x00", 4);
    // 0xAA, 0xBB and 0xCC lose their low three bits and become 21, 23 and 25. Together they make
    // 0x56F9, stored low byte first.
    QTest::newRow("16 bits: 5-5-5")
        << 16 << QByteArray("\xF9\x56", 2); // (21 << 10) | (23 << 5) | 25
    // The low four bits of 0x09 are the index, and a byte holds two such pixels, so it reads 0x99.
    QTest::newRow("4 bits: index in both halves") << 4 << QByteArray("\x99", 1);
    // Only the lowest bit of 0x09 counts. It is 1, so all eight pixels of the byte are set.
    QTest::newRow("1 bit: index 1 everywhere") << 1 << QByteArray("\xFF", 1);
}

void tst_RecPicture::fillOtherDepths()
{
    QFETCH(int, bits);
    QFETCH(QByteArray, pixel);
    TRecPicture r;
    RecPictureCreate(r, {0, 0}, 8, 2, bits, false);
    RecPictureFill(r, bits < 8 ? 0x00CCBB09u : 0x00CCBBAAu);
    const int stride = RowStride(8, bits);
    // Eight pixels take exactly as many bytes as a pixel has bits, so no partly used byte has to
    // be compared. Bytes after that are padding and are not checked.
    const int used = 8 * bits / 8;
    for (int row = 0; row < 2; ++row)
        for (int at = 0; at < used; ++at)
            QCOMPARE(std::uint8_t(r.pBits[row * stride + at]),
                     std::uint8_t(pixel[at % pixel.size()]));
}

void tst_RecPicture::stepTable_data()
{
    QTest::addColumn<QList<int>>("args"); // A1, A2, B1, B2, inclusive
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("remainder");
    // Five positions share three elements by i * 3 / 5, giving 0, 0, 1, 1, 2. One entry more is
    // written past the last position, here 3, so the caller's buffer needs room for it.
    QTest::newRow("3 onto 5") << QList<int>{0, 4, 0, 2, 1} << QList<int>{0, 0, 1, 1, 2, 3} << 4;
    // Shrinking skips elements: i * 5 / 3 gives 0, 1, 3 and then the extra 5. In the inclusive
    // rows the return value is one less than the number of positions.
    QTest::newRow("5 onto 3") << QList<int>{0, 2, 0, 4, 1} << QList<int>{0, 1, 3, 5} << 2;
    // With B1 = B2 the step is -1: the extra entry past the last position goes down.
    QTest::newRow("one onto one") << QList<int>{0, 0, 0, 0, 1} << QList<int>{0, -1} << 0;
    // The second range may run downwards, and the extra entry then continues below its end.
    QTest::newRow("descending") << QList<int>{0, 3, 5, 2, 1} << QList<int>{5, 4, 3, 2, 1} << 3;
    // Without the inclusive flag the ends are edges: 4 steps from 10 to 12 give five entries, and
    // the last one is the end itself.
    QTest::newRow("not inclusive 4 steps over 2")
        << QList<int>{0, 4, 10, 12, 0} << QList<int>{10, 10, 11, 11, 12} << 2;
    // Zero steps must not divide by zero. Just the start value is written.
    QTest::newRow("not inclusive, no steps") << QList<int>{3, 3, 7, 9, 0} << QList<int>{7} << 0;
    // Enlarging 13 pixels to 104 repeats each one eight times, and the extra entry is 104 / 8 =
    // 13.
    QList<int> magnifier;
    for (int i = 0; i < 104; ++i)
        magnifier << i / 8;
    magnifier << 13;
    QTest::newRow("13 onto 104") << QList<int>{0, 103, 0, 12, 1} << magnifier << 103;
}

void tst_RecPicture::stepTable()
{
    QFETCH(QList<int>, args);
    QFETCH(QList<int>, values);
    QFETCH(int, remainder);
    // -999 occurs in no expected row, so an entry that StepTable failed to write shows up in the
    // comparison.
    std::vector<std::int32_t> got(values.size(), -999);
    QCOMPARE(StepTable(args[0], args[1], args[2], args[3], got.data(), args[4] != 0), remainder);
    QCOMPARE(QList<int>(got.begin(), got.end()), values);
}

void tst_RecPicture::stepTableIsFloorOfProduct()
{
    // Position i of n takes element (i * m) div n: never rounded to the nearer element.
    std::vector<std::int32_t> v(202);
    for (int n = 1; n <= 200; ++n)
        for (int m = 1; m <= 40; ++m) {
            // With n = 5 and m = 3, position 3 gives 9 / 5 = 1, although 1.8 is nearer to 2. The
            // extra entry past the end is not compared here.
            StepTable(0, n - 1, 0, m - 1, v.data(), true);
            for (int i = 0; i < n; ++i)
                if (v[i] != i * m / n)
                    QFAIL(qPrintable(
                        QStringLiteral("n %1, m %2, i %3: %4").arg(n).arg(m).arg(i).arg(v[i])));
        }
}

void tst_RecPicture::intersect_data()
{
    QTest::addColumn<TRect>("a");
    QTest::addColumn<TRect>("b");
    QTest::addColumn<TRect>("result");
    QTest::addColumn<bool>("overlap");
    const TRect none{-1, -1, -2, -2};
    // Columns 12 and 13 are neighbours and share no pixel. On no overlap the first rectangle is
    // overwritten with the empty one.
    QTest::newRow("side by side") << TRect{0, 0, 12, 8} << TRect{13, 0, 20, 8} << none << false;
    // With inclusive edges, equal coordinates do overlap: both rectangles contain pixel (12, 8).
    QTest::newRow("one corner pixel")
        << TRect{0, 0, 12, 8} << TRect{12, 8, 20, 20} << TRect{12, 8, 12, 8} << true;
    QTest::newRow("inside") << TRect{0, 0, 12, 8} << TRect{2, 3, 4, 5} << TRect{2, 3, 4, 5} << true;
    QTest::newRow("below") << TRect{0, 0, 12, 8} << TRect{0, 9, 12, 9} << none << false;
    QTest::newRow("negative coordinates")
        << TRect{-10, -10, -1, -1} << TRect{-3, -20, 5, -2} << TRect{-3, -10, -1, -2} << true;
}

void tst_RecPicture::intersect()
{
    QFETCH(TRect, a);
    QFETCH(TRect, b);
    QFETCH(TRect, result);
    QFETCH(bool, overlap);
    // The result is written into a, so the return value has to be checked together with a after
    // the call.
    QCOMPARE(IntersectRectIncl(a, b), overlap);
    QCOMPARE(a, result);
}

void tst_RecPicture::rectsAndPixelsFollowOrigin()
{
    TRecPicture r;
    RecPictureCreate(r, {-4, 7}, 13, 9, 24, false);
    // Thirteen columns from -4 end at 8, and nine rows from 7 end at 15, both inclusive.
    QCOMPARE(RecPictureGetRect(r), (TRect{-4, 7, 8, 15}));
    QCOMPARE(RecPictureClipRect(r, TRect{0, 0, 100, 10}), (TRect{0, 7, 8, 10}));
    QCOMPARE(RecPictureClipRect(r, TRect{9, 7, 100, 10}), (TRect{-1, -1, -2, -2}));
    // The origin (-4, 7) is the top-left pixel and so lies at the start of the last stored row, 8
    // * 40.
    QCOMPARE(RecPicturePixel(r, -4, 7) - r.pBits, 320);
    QCOMPARE(RecPicturePixel(r, 8, 15) - r.pBits, 36);
    QVERIFY(RecPicturePixel(r, -5, 7) == nullptr);
    QVERIFY(RecPicturePixel(r, 9, 7) == nullptr);
    QVERIFY(RecPicturePixel(r, 0, 16) == nullptr);
    // Far off coordinates must not wrap round into the bitmap.
    QVERIFY(RecPicturePixel(r, INT32_MAX, INT32_MAX) == nullptr);
    // INT32_MIN less the origin's 7 falls below the 32-bit range, so the difference cannot be
    // formed in plain int arithmetic.
    QVERIFY(RecPicturePixel(r, INT32_MIN, INT32_MIN) == nullptr);

    // A record on which nothing was created has no header to read. The helpers must answer with
    // the empty rectangle, null, or no action.
    TRecPicture zero;
    QCOMPARE(RecPictureGetRect(zero), (TRect{-1, -1, -2, -2}));
    QVERIFY(RecPicturePixel(zero, 0, 0) == nullptr);
    RecPictureFill(zero, 0); // nothing to fill, nothing to crash on
}

void tst_RecPicture::recreation_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("section");
    QTest::addColumn<bool>("keeps");
    // Only a request with the same width, depth and backing may reuse the pixels. The differing
    // rows each change one of these.
    QTest::newRow("same size, depth and backing") << 13 << 24 << true << true;
    QTest::newRow("other width") << 14 << 24 << true << false;
    QTest::newRow("other depth") << 13 << 8 << true << false;
    QTest::newRow("other backing") << 13 << 24 << false << false;
}

void tst_RecPicture::recreation()
{
    QFETCH(int, width);
    QFETCH(int, bits);
    QFETCH(bool, section);
    QFETCH(bool, keeps);
    TRecPicture r;
    RecPictureCreate(r, {0, 0}, 13, 9, 24, true);
    RecPictureFill(r, 0x00123456);
    const std::vector<std::uint8_t> before = bytesOf(r);
    // The handle is compared only when the section must be kept. After a rebuild the system may
    // hand out the same value again, so a difference proves nothing.
    HBITMAP oldBitmap = r.hBitmap;

    // The origin is new in all rows and must be taken over even when the pixels are kept.
    RecPictureCreate(r, {5, 6}, width, 9, bits, section);
    QCOMPARE(r.iLeft, 5);
    QCOMPARE(r.iTop, 6);
    QCOMPARE(r.pBIHeader->biWidth, width);
    QCOMPARE(int(r.pBIHeader->biBitCount), bits);
    QCOMPARE(r.hBitmap != nullptr, section);
    QCOMPARE(int(r.pBIHeader->biSizeImage), RowStride(width, bits) * 9);
    if (keeps) {
        QVERIFY(r.hBitmap == oldBitmap);
        // Keeping the section is not enough: the contents must not be cleared or filled either.
        QVERIFY(bytesOf(r) == before);
    } else {
        RecPictureFill(r, 0); // the new pixels are all there and writable
        // This is the bottom-right pixel in the coordinates of the new origin, 5 + width - 1 and 6
        // + 8, so it also checks that the new width is in force.
        QCOMPARE(*RecPicturePixel(r, 5 + width - 1, 6 + 8), std::uint8_t(0));
    }
}

void tst_RecPicture::freeZeroesAndAllowsCreation()
{
    TRecPicture r;
    RecPictureCreate(r, {3, 4}, 13, 9, 24, false);
    // Free sets the record's pointer to null, so the address is saved beforehand to ask GlobalSize
    // about the block afterwards.
    BITMAPINFOHEADER *header = r.pBIHeader;
    RecPictureFree(r);
    QVERIFY(r.hBitmap == nullptr && r.pBIHeader == nullptr && r.pBits == nullptr);
    QCOMPARE(r.iLeft, 0);
    QCOMPARE(r.iTop, 0);
    QCOMPARE(GlobalSize(header), std::size_t(0)); // the block went back
    RecPictureFree(r);                            // a zero record frees nothing
    // A freed record can be used for another depth and backing as if it were new.
    RecPictureCreate(r, {0, 0}, 2, 2, 8, true);
    QVERIFY(r.hBitmap != nullptr);
}

void tst_RecPicture::errors_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("message");
    QTest::newRow("zero width") << 0 << 9 << 24 << "RecPictureCreate(): (iWidth  <= 0)";
    QTest::newRow("negative width") << -1 << 9 << 24 << "RecPictureCreate(): (iWidth  <= 0)";
    // Both sizes are bad here, and the message must name the width.
    QTest::newRow("width checked first") << 0 << 0 << 24 << "RecPictureCreate(): (iWidth  <= 0)";
    QTest::newRow("zero height") << 13 << 0 << 24 << "RecPictureCreate(): (iHeight <= 0)";
    QTest::newRow("no such depth")
        << 13 << 9 << 7 << "RecPictureCreate(): BitCount not in [1, 2, 4, 8, 16, 24, 32]";
    // A row takes 300000 bytes and 100000 of them make 3 * 10^10, beyond the 32-bit biSizeImage. A
    // wrapped product would allocate a small block for a huge bitmap.
    QTest::newRow("more pixels than a header can count")
        << 100000 << 100000 << 24 << QString::fromUtf8("メモリが足りません");
    // Here a single row overflows: INT32_MAX pixels of 32 bits need about 8.6 * 10^9 bytes, so the
    // stride needs checking before the product.
    QTest::newRow("row wider than a header can count")
        << INT32_MAX << 1 << 32 << QString::fromUtf8("メモリが足りません");
}

void tst_RecPicture::errors()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bits);
    QFETCH(QString, message);
    TRecPicture r;
    QCOMPARE(userErrorOf([&] {
                 RecPictureCreate(r, {0, 0}, width, height, bits, false);
             }),
             message);
    // A refused request must leave no half-built header behind in a record that was empty.
    QVERIFY(r.pBIHeader == nullptr && r.pBits == nullptr);
}

void tst_RecPicture::noHeaderBlockRaises()
{
    // A 24-bit block of 40 bytes has to grow for the 8-bit colour table.
    TRecPicture r;
    RecPictureCreate(r, {0, 0}, 13, 9, 24, false);
    // The 8-bit block needs 1064 bytes and exceeds the limit of 1000. The limit is set after the
    // first creation, so that one goes through.
    AllocLimit limit(1000);
    QCOMPARE(userErrorOf([&] {
                 RecPictureCreate(r, {0, 0}, 13, 9, 8, false);
             }),
             QStringLiteral("RecPictureCreate(): pBIHeader = nil"));
    // GlobalAllocX raises by itself when it gets no memory. The header goes another way and
    // reports a missing pointer, as GlobalGrowX fails quietly.
    QCOMPARE(userErrorOf([] { GlobalAllocX(GMEM_FIXED, 1001); }),
             QString::fromUtf8("メモリが足りません"));
}

void tst_RecPicture::deleteObjectFailureRaises()
{
    TRecPicture r;
    RecPictureCreate(r, {0, 0}, 13, 9, 24, true);
    TMemoryDC dc;
    // Declared after the record and the context, so it is destroyed before both and the section is
    // no longer selected when they go.
    TSelectObject selected(dc.Handle(), r.hBitmap);
    QVERIFY(selected.Selected());
    // A section still selected into a context cannot be deleted.
    QCOMPARE(userErrorOf([&] {
                 // The width must change: with 13 the record would be kept as it is and nothing
                 // would be deleted.
                 RecPictureCreate(r, {0, 0}, 14, 9, 24, true);
             }),
             QStringLiteral("RecPictureCreate(): DeleteObject() Failure"));
}

void tst_RecPicture::failedCreationIsBuiltAgain()
{
    TRecPicture r;
    {
        // The braces end the limit before the second attempt, which has to succeed.
        AllocLimit limit(300); // the header fits, the 360 bytes of pixels do not
        QCOMPARE(userErrorOf([&] {
                     RecPictureCreate(r, {0, 0}, 13, 9, 24, false);
                 }),
                 QString::fromUtf8("メモリが足りません"));
    }
    // The header may already describe the requested bitmap at this point. Addressing and filling
    // must therefore look at the pixel pointer too.
    QVERIFY(r.pBits == nullptr);
    QVERIFY(RecPicturePixel(r, 0, 0) == nullptr);
    RecPictureFill(r, 0);
    // The same request again must allocate the pixels, not take the record as complete.
    RecPictureCreate(r, {0, 0}, 13, 9, 24, false);
    QVERIFY(r.pBits != nullptr);
    // 40 bytes per row times 9 rows: the retry delivered the full pixel block.
    QCOMPARE(GlobalSize(r.pBits), std::size_t(360));
}

// GlobalFreeX takes the pointer by reference and leaves it null in all three cases: no block, a
// real block, and an address that is no block at all.
void tst_RecPicture::globalFreeX()
{
    void *none = nullptr;
    GlobalFreeX(none);
    QVERIFY(none == nullptr);

    void *block = GlobalAllocX(GMEM_FIXED, 16);
    GlobalFreeX(block);
    QVERIFY(block == nullptr);

    int notABlock = 0;
    void *p = &notABlock;
    // The failure is raised as an error, yet the pointer is cleared all the same, so the caller
    // cannot free the bad address a second time.
    QCOMPARE(userErrorOf([&] { GlobalFreeX(p); }),
             QStringLiteral("GlobalFreeX: GlobalFreeFailed(6)"));
    QVERIFY(p == nullptr);
}

void tst_RecPicture::globalGrowX()
{
    // Growing from null is a first allocation, so callers need no separate path for it.
    void *p = nullptr;
    GlobalGrowX(p, 32);
    QCOMPARE(GlobalSize(p), std::size_t(32));
    void *first = p;
    // A smaller request never shrinks or moves the block, so pointers into it stay valid. They do
    // not once it really grows.
    GlobalGrowX(p, 20); // big enough already: kept
    QVERIFY(p == first);
    GlobalGrowX(p, 64);
    QCOMPARE(GlobalSize(p), std::size_t(64));
    {
        AllocLimit limit(100);
        // Unlike GlobalAllocX this raises nothing, so a caller has to test the pointer after the
        // call.
        GlobalGrowX(p, 128); // fails quietly: the old block is gone and p is none
        QVERIFY(p == nullptr);
    }
}

TINTORA_TEST_GUILESS_MAIN(tst_RecPicture)

#include "tst_recpicture.moc"
