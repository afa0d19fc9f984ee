// The nearest-neighbour stretch of the bitmap record onto a painted picture.
#include "Gdi_p.h"
#include "TestFixture.h"
#include "graphics/uRecPicture.h"

#include <QPainter>
#include <QTest>

using namespace tintora;

// Checks RecPictureStretchBlt, which scales part of a 13 x 9 bitmap record onto a painter, by
// working out each canvas pixel again with integer division. paintSource fills the record in 24, 8
// or 4 bits and returns a function giving the colour expected at a source pixel, so stretch()
// needs one comparison for all three depths. The canvas starts in the Sentinel colour, which shows
// up untouched pixels and is the destination for the xor row. Separate tests cover the eightfold
// magnifier and depths that must raise. TPoint is made a metatype because it is a column of the
// data rows.
Q_DECLARE_METATYPE(TPoint)

namespace {

const QRgb Sentinel = qRgb(1, 2, 3);

// A distinct colour for every source pixel, so that a wrong sample shows.
COLORREF sourceColour(int x, int y)
{
    // With x up to 12 and y up to 8 the channels reach 118, 124 and 92, so nothing wraps; red
    // alone tells the column and green the row.
    return RGB(std::uint8_t(10 + 9 * x), std::uint8_t(20 + 13 * y), std::uint8_t(7 * x + y));
}

// Fills a 13 x 9 record so that pixel (x, y) shows colourAt(x, y); gives that function.
std::function<COLORREF(int, int)> paintSource(TRecPicture &r, int bits)
{
    if (bits == 24) {
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 13; ++x) {
                std::uint8_t *p = DIBPixel(r.pBIHeader, r.pBits, x, y);
                const COLORREF c = sourceColour(x, y);
                // A 24-bit DIB stores its pixels as blue, green, red.
                p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
            }
        return sourceColour;
    }
    if (bits == 8) { // the grey ramp of the record's own table
        // The index keeps the column in its high half and the row in its low half; the largest, 16
        // * 12 + 8 = 200, still fits a byte.
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 13; ++x)
                *DIBPixel(r.pBIHeader, r.pBits, x, y) = std::uint8_t(16 * x + y);
        return [](int x, int y) {
            const auto i = std::uint8_t(16 * x + y);
            return RGB(i, i, i);
        };
    }
    // 4 bits: a table of our own, the index changing along both directions.
    auto *table = reinterpret_cast<RGBQUAD *>(reinterpret_cast<std::uint8_t *>(r.pBIHeader) + 40);
    // RGBQUAD lists blue first, so i * 3 is the blue here and the last argument of RGB in the
    // function returned below.
    for (int i = 0; i < 16; ++i)
        table[i] = RGBQUAD{std::uint8_t(i * 3), std::uint8_t(200 - i), std::uint8_t(i * 15), 0};
    auto index = [](int x, int y) { return (x + 3 * y) % 16; };
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) {
            // Two pixels share a byte, the even column in the high half, so the other half must be
            // kept. Pixels (4, 1) and (5, 1) have indices 7 and 8 and leave 0x78.
            std::uint8_t *p = DIBPixel(r.pBIHeader, r.pBits, x, y);
            *p = std::uint8_t(x % 2 ? (*p & 0xF0) | index(x, y) : (*p & 0x0F) | index(x, y) << 4);
        }
    // index is captured by copy because the returned function outlives this call.
    return [index](int x, int y) {
        const int i = index(x, y);
        return RGB(std::uint8_t(i * 15), std::uint8_t(200 - i), std::uint8_t(i * 3));
    };
}

QRgb toQRgb(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

class tst_RecPictureStretch : public QObject
{
    Q_OBJECT

private slots:
    void stretch_data();
    void stretch();
    void magnifierMakesEightByEightBlocks();
    void otherDepthsRaise_data();
    void otherDepthsRaise();
};

void tst_RecPictureStretch::stretch_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<TPoint>("origin");
    QTest::addColumn<QRect>("dest");
    QTest::addColumn<QRect>("src");
    QTest::addColumn<QRect>("clip"); // null: none
    QTest::addColumn<int>("rop");
    QTest::addColumn<QSize>("canvas");
    const TPoint zero{0, 0};
    const int copy = int(SRCCOPY);
    QTest::newRow("magnifier") << 24 << zero << QRect(0, 0, 104, 72) << QRect(0, 0, 13, 9)
                               << QRect() << copy << QSize(104, 72);
    // 13 columns onto 5 sample source columns 0, 2, 5, 7 and 10.
    QTest::newRow("reduced") << 24 << zero << QRect(2, 3, 5, 4) << QRect(0, 0, 13, 9) << QRect()
                             << copy << QSize(10, 10);
    // Seven columns from three: the source columns are 4, 4, 4, 5, 5, 6, 6, and the five rows take
    // 5, 5, 5, 6, 6.
    QTest::newRow("part enlarged unevenly")
        << 24 << zero << QRect(1, 1, 7, 5) << QRect(4, 5, 3, 2) << QRect() << copy << QSize(10, 8);
    QTest::newRow("source left of the bitmap: columns 0 to 7 over the whole width")
        << 24 << zero << QRect(0, 0, 16, 9) << QRect(-2, 0, 10, 9) << QRect() << copy
        << QSize(18, 10);
    // Only 3 x 2 source pixels exist here, and they spread over the whole 12 x 8 destination, four
    // pixels each way.
    QTest::newRow("source past the right and bottom")
        << 24 << zero << QRect(0, 0, 12, 8) << QRect(10, 7, 8, 8) << QRect() << copy
        << QSize(12, 8);
    // The clip starts inside a block of 8, so sampling has to count from the destination's top and
    // not the clip's: row 10 shows source row 1 and row 19 source row 2.
    QTest::newRow("clip to rows 10 to 19")
        << 24 << zero << QRect(0, 0, 104, 72) << QRect(0, 0, 13, 9) << QRect(0, 10, 104, 10) << copy
        << QSize(104, 72);
    QTest::newRow("clip to rows and columns")
        << 24 << zero << QRect(0, 0, 104, 72) << QRect(0, 0, 13, 9) << QRect(21, 10, 30, 10) << copy
        << QSize(104, 72);
    QTest::newRow("clip reaching outside the destination")
        << 24 << zero << QRect(4, 4, 26, 18) << QRect(0, 0, 13, 9) << QRect(-5, -5, 15, 15) << copy
        << QSize(32, 24);
    QTest::newRow("moved origin") << 24 << TPoint{100, 200} << QRect(0, 0, 26, 18)
                                  << QRect(100, 200, 13, 9) << QRect() << copy << QSize(26, 18);
    QTest::newRow("8-bit grey") << 8 << zero << QRect(0, 0, 30, 20) << QRect(0, 0, 13, 9) << QRect()
                                << copy << QSize(30, 20);
    QTest::newRow("4-bit table") << 4 << zero << QRect(0, 0, 30, 20) << QRect(0, 0, 13, 9)
                                 << QRect() << copy << QSize(30, 20);
    QTest::newRow("xor with the picture") << 24 << zero << QRect(0, 0, 26, 18) << QRect(0, 0, 13, 9)
                                          << QRect() << int(SRCINVERT) << QSize(26, 18);
    QTest::newRow("nothing: no destination width")
        << 24 << zero << QRect(0, 0, 0, 9) << QRect(0, 0, 13, 9) << QRect() << copy
        << QSize(16, 16);
    QTest::newRow("nothing: source wholly right of the bitmap")
        << 24 << zero << QRect(0, 0, 10, 10) << QRect(13, 0, 4, 9) << QRect() << copy
        << QSize(16, 16);
    QTest::newRow("nothing: clip beside the destination")
        << 24 << zero << QRect(0, 0, 10, 10) << QRect(0, 0, 13, 9) << QRect(10, 0, 5, 10) << copy
        << QSize(16, 16);
}

void tst_RecPictureStretch::stretch()
{
    QFETCH(int, bits);
    QFETCH(TPoint, origin);
    QFETCH(QRect, dest);
    QFETCH(QRect, src);
    QFETCH(QRect, clip);
    QFETCH(int, rop);
    QFETCH(QSize, canvas);

    TRecPicture r;
    RecPictureCreate(r, origin, 13, 9, bits, false);
    const auto colourAt = paintSource(r, bits);

    QImage image(canvas, QImage::Format_RGB32);
    image.fill(Sentinel);
    {
        // The inner scope ends the painter before the image is read back.
        QPainter painter(&image);
        TPainterDC dc(&painter);
        const TRect clipRect{clip.left(), clip.top(), clip.left() + clip.width(),
                             clip.top() + clip.height()};
        RecPictureStretchBlt(r, dc.Handle(), dest.x(), dest.y(), dest.width(), dest.height(),
                             src.x(), src.y(), src.width(), src.height(), DWORD(rop),
                             clip.isNull() ? nullptr : &clipRect);
    }

    // What the rule says, worked out by division: source column sx + j * sw div dw.
    int sx = src.x() - origin.X, sy = src.y() - origin.Y, sw = src.width(), sh = src.height();
    // The width shrinks by the part left of the bitmap before sx is set to 0: sx = -2 with sw = 10
    // becomes 0 and 8.
    if (sx < 0) sw += sx, sx = 0;
    if (sy < 0) sh += sy, sy = 0;
    sw = std::min(sw, 13 - sx);
    sh = std::min(sh, 9 - sy);
    const QRect drawn = clip.isNull() ? dest : dest & clip;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            QRgb want = Sentinel;
            // An empty destination contains no point, so the divisions below are not reached with
            // a width of 0.
            if (drawn.contains(x, y) && sw > 0 && sh > 0) {
                const int j = x - dest.x(), i = y - dest.y();
                // j and i count from the destination's corner even when clipped; in the reduced
                // row x = 5 gives j = 3 and 3 * 13 / 5 = 7.
                want = toQRgb(colourAt(sx + j * sw / dest.width(), sy + i * sh / dest.height()));
                // SRCINVERT xors with what was there, the sentinel's 1, 2 and 3.
                if (rop == int(SRCINVERT))
                    want = qRgb(qRed(want) ^ 1, qGreen(want) ^ 2, qBlue(want) ^ 3);
            }
            const QRgb got = image.pixel(x, y);
            if (got != want)
                QFAIL(qPrintable(QStringLiteral("(%1, %2): %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(got & 0xFFFFFF, 6, 16)
                                     .arg(want & 0xFFFFFF, 6, 16)));
        }
}

void tst_RecPictureStretch::magnifierMakesEightByEightBlocks()
{
    // The magnifier's own record: a section, filled with the button face, then a capture.
    TRecPicture r;
    RecPictureCreate(r, {0, 0}, 13, 9, 24, true);
    RecPictureFill(r, RGB(240, 240, 240));
    // This rectangle counts its right and bottom edges in, unlike the clip's exclusive ones: 3 to
    // 5 in row 2 are three red pixels.
    const TRect red{3, 2, 5, 2};
    RecPictureFill(r, RGB(255, 0, 0), &red);

    QImage image(104, 72, QImage::Format_RGB32);
    image.fill(Sentinel);
    {
        QPainter painter(&image);
        TPainterDC dc(&painter);
        RecPictureStretchBlt(r, dc.Handle(), 0, 0, 104, 72, 0, 0, 13, 9, SRCCOPY);
    }
    for (int by = 0; by < 9; ++by)
        for (int bx = 0; bx < 13; ++bx) {
            const bool isRed = by == 2 && bx >= 3 && bx <= 5;
            const QRgb want = isRed ? qRgb(255, 0, 0) : qRgb(240, 240, 240);
            // A sample off by one canvas pixel would mix two colours in a block beside the red.
            const QImage block = image.copy(bx * 8, by * 8, 8, 8);
            QImage plain(8, 8, QImage::Format_RGB32);
            plain.fill(want);
            QVERIFY2(block == plain, qPrintable(QStringLiteral("block (%1, %2)").arg(bx).arg(by)));
        }
}

void tst_RecPictureStretch::otherDepthsRaise_data()
{
    QTest::addColumn<int>("bits");
    QTest::newRow("1 bit") << 1;
    QTest::newRow("16 bits") << 16;
    QTest::newRow("32 bits") << 32;
}

void tst_RecPictureStretch::otherDepthsRaise()
{
    QFETCH(int, bits);
    TRecPicture r;
    // Creating the record lies outside the try, so it must succeed in these depths; only the
    // stretch may raise.
    RecPictureCreate(r, {0, 0}, 13, 9, bits, false);
    QImage image(16, 16, QImage::Format_RGB32);
    QPainter painter(&image);
    TPainterDC dc(&painter);
    // Stays empty when nothing is raised, so the comparison below then fails.
    QString message;
    try {
        RecPictureStretchBlt(r, dc.Handle(), 0, 0, 16, 16, 0, 0, 13, 9, SRCCOPY);
    } catch (const EUserError &e) {
        message = QString::fromStdString(e.Message());
    }
    QCOMPARE(message, QStringLiteral("RecPictureStretchBlt: biBitCount not in [4, 8, 24]"));
}

TINTORA_TEST_MAIN(tst_RecPictureStretch)

#include "tst_recpicturestretch.moc"
