// The two-pixel frame, pixel by pixel.
#include "Gdi_p.h"
#include "TestFixture.h"
#include "graphics/DrawFrame.h"

#include <QPainter>
#include <QTest>

using namespace tintora;

namespace {

// Checks DrawFrame by painting it through a TPainterDC onto an image and comparing the result with
// a picture set pixel by pixel. The data rows of frames() go through drawnFrame and expectedFrame,
// and firstDifference names the first pixel where the two disagree. Both pictures start from the
// same background colour, so a stroke one pixel too long shows as plainly as a missing one. The
// remaining tests pin literal pixels, the objects left selected in the context, and drawing on a
// bitmap's own canvas.
const QRgb Background = qRgb(12, 34, 56);

// A COLORREF keeps red in its low byte and a QRgb keeps blue there, so 0x000080FF has to become
// 0xFFFF8000.
QRgb rgbOf(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The picture the frame must give, set up from its four strokes as columns and rows.
QImage expectedFrame(QSize canvas, QRect r, bool raised, int fill)
{
    QImage image(canvas, QImage::Format_RGB32);
    image.fill(Background);
    // QRect::right() is left + width - 1, so the far edges are worked out from the size and lie
    // one past the last pixel: QRect(3, 2, 21, 13) gives R = 24 and B = 15.
    const int L = r.left(), T = r.top(), R = r.left() + r.width(), B = r.top() + r.height();
    const COLORREF outerTL = raised ? 0xFFFFFF : 0x808080, innerTL = raised ? 0xC0C0C0 : 0x000000;
    const COLORREF outerBR = raised ? 0x000000 : 0xFFFFFF, innerBR = raised ? 0x808080 : 0xC0C0C0;
    auto column = [&](int x, int y0, int y1, COLORREF c) {
        for (int y = y0; y <= y1; ++y)
            image.setPixel(x, y, rgbOf(c));
    };
    auto row = [&](int y, int x0, int x1, COLORREF c) {
        for (int x = x0; x <= x1; ++x)
            image.setPixel(x, y, rgbOf(c));
    };
    // Both ends of a stroke are inclusive. On 24 x 24 at the origin the top row stops at column 22
    // and the right column starts at row 1, so no stroke touches the corner (23, 0).
    column(L, T + 1, B - 2, outerTL), row(T, L, R - 2, outerTL);
    column(L + 1, T + 2, B - 3, innerTL), row(T + 1, L + 1, R - 3, innerTL);
    row(B - 1, L, R - 2, outerBR), column(R - 1, T + 1, B - 1, outerBR);
    row(B - 2, L + 1, R - 3, innerBR), column(R - 2, T + 2, B - 2, innerBR);
    // The inside starts two pixels in from each edge; for the 5 x 5 frame at (1, 1) it is the
    // single pixel (3, 3).
    if (fill != -1)
        for (int y = T + 2; y < B - 2; ++y)
            row(y, L + 2, R - 3, COLORREF(fill));
    return image;
}

QImage drawnFrame(QSize canvas, QRect r, bool raised, int fill)
{
    QImage image(canvas, QImage::Format_RGB32);
    image.fill(Background);
    QPainter painter(&image);
    TPainterDC dc(&painter);
    DrawFrame(dc.Handle(), TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
              raised, fill);
    return image;
}

QString firstDifference(const QImage &got, const QImage &want)
{
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y))
                return QStringLiteral("(%1, %2): %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(got.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(want.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    return {};
}

} // namespace

class tst_DrawFrame : public QObject
{
    Q_OBJECT

private slots:
    void raisedEyedropperBox();
    void frames_data();
    void frames();
    void restoresPenAndBrushAndFreesItsOwn();
    void drawsOnABitmapsCanvas();
};

// Uses literal colours instead of expectedFrame, so the outer edge is checked without relying on
// that helper.
void tst_DrawFrame::raisedEyedropperBox()
{
    const QImage image = drawnFrame(QSize(24, 24), QRect(0, 0, 24, 24), true, -1);
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    for (int i = 1; i <= 22; ++i)
        QCOMPARE(image.pixel(0, i), white);
    for (int i = 0; i <= 22; ++i) {
        QCOMPARE(image.pixel(i, 0), white);
        QCOMPARE(image.pixel(i, 23), black);
    }
    for (int i = 1; i <= 23; ++i)
        QCOMPARE(image.pixel(23, i), black);
    QCOMPARE(image.pixel(23, 0), Background);
    // The inner strokes leave their own top right corner open too: row 1 ends at column 21 and
    // column 22 starts at row 2.
    QCOMPARE(image.pixel(22, 1), Background);
    QCOMPARE(image.pixel(2, 2), Background); // no fill: the inside stays
    QCOMPARE(image.pixel(21, 21), Background);
}

void tst_DrawFrame::frames_data()
{
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("raised");
    QTest::addColumn<int>("fill");
    QTest::newRow("raised 24 x 24") << QSize(24, 24) << QRect(0, 0, 24, 24) << true << -1;
    QTest::newRow("sunken 24 x 24") << QSize(24, 24) << QRect(0, 0, 24, 24) << false << -1;
    QTest::newRow("sunken swatch, filled, off the origin")
        << QSize(30, 20) << QRect(3, 2, 21, 13) << false << int(RGB(51, 153, 204));
    // Black is 0 and still a real fill; only -1 means none.
    QTest::newRow("raised, filled black") << QSize(12, 12) << QRect(1, 1, 10, 10) << true << 0;
    QTest::newRow("white fill is no -1")
        << QSize(12, 12) << QRect(0, 0, 12, 12) << false << int(0xFFFFFF);
    QTest::newRow("5 x 5: one pixel inside")
        << QSize(7, 7) << QRect(1, 1, 5, 5) << true << int(RGB(200, 0, 0));
}

void tst_DrawFrame::frames()
{
    QFETCH(QSize, canvas);
    QFETCH(QRect, rect);
    QFETCH(bool, raised);
    QFETCH(int, fill);
    const QString diff = firstDifference(drawnFrame(canvas, rect, raised, fill),
                                         expectedFrame(canvas, rect, raised, fill));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void tst_DrawFrame::restoresPenAndBrushAndFreesItsOwn()
{
    QImage image(8, 8, QImage::Format_RGB32);
    QPainter painter(&image);
    TPainterDC dc(&painter);
    TGdiObjectOwner pen(CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
    TGdiObjectOwner brush(CreateSolidBrush(RGB(4, 5, 6)));
    SelectObject(dc.Handle(), pen.Handle());
    SelectObject(dc.Handle(), brush.Handle());
    // Counted after the test's own pen and brush exist, so a difference can only come from
    // DrawFrame.
    const std::size_t objects = GdiObjectCount();
    DrawFrame(dc.Handle(), TRect{0, 0, 8, 8}, true, int(RGB(9, 9, 9)));
    QCOMPARE(GdiObjectCount(), objects); // its four pens and the brush are gone again
    // SelectObject returns the object it replaces, so choosing a stock pen reveals what DrawFrame
    // left selected.
    QVERIFY(SelectObject(dc.Handle(), GetStockObject(BLACK_PEN)) == pen.Handle());
    QVERIFY(SelectObject(dc.Handle(), GetStockObject(WHITE_BRUSH)) == brush.Handle());
}

void tst_DrawFrame::drawsOnABitmapsCanvas()
{
    // The eyedropper picture carries a raised frame on (1, 1, width - 1, height - 1) of its own
    // bitmap; the canvas's context has to take the frame as any other.
    TBitmap bitmap(24, 24);
    bitmap.Canvas().Brush.Color = clFuchsia;
    bitmap.Canvas().FillRect(TRect{0, 0, 24, 24});
    DrawFrame(bitmap.Canvas().Handle(), TRect{1, 1, 23, 23}, true);
    const QImage want = expectedFrame(QSize(24, 24), QRect(1, 1, 22, 22), true, -1);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const QRgb w = want.pixel(x, y);
            // Background is none of the frame's colours, so in the expected picture it marks just
            // the pixels the frame must not touch; those must still show the fuchsia.
            const TColor expected = w == Background ? clFuchsia : RGB(qRed(w), qGreen(w), qBlue(w));
            QVERIFY2(bitmap.Canvas().Pixel(x, y) == expected,
                     qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
}

TINTORA_TEST_MAIN(tst_DrawFrame)

#include "tst_drawframe.moc"
