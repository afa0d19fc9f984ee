// The drawing services the record and the frame are built on: memory contexts over DIB
// sections, lines, fills, block copies, and the screen as a source of pixels.
#include "Gdi_p.h"
#include "TestFixture.h"
#include "graphics/uRecPicture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <set>

using namespace tintora;

// Draws into small bitmaps and compares the exact set of changed pixels, then captures blocks of
// the screen and checks their bytes. The line, fill and copy tests share Canvas, a bitmap filled
// with Paper and selected into its own context, whose inked() returns the coordinates that no
// longer hold Paper. The capture tests use a bare TRecPicture and read its bytes through
// RecPicturePixel. Each test builds its own bitmaps, so none depends on another having run.
Q_DECLARE_METATYPE(TPoint)

namespace {

// The three channels differ within each colour, so exchanging red and blue shows up as a wrong
// pixel.
const COLORREF Paper = RGB(10, 20, 30);
const COLORREF Ink = RGB(200, 100, 50);

// A 24-bit bottom-up section of w x h pixels in a memory context, filled with Paper.
struct Canvas
{
    // Members are destroyed in reverse order: the selection goes first, then the context, and the
    // picture whose bitmap they use goes last.
    TRecPicture rec;
    TMemoryDC dc;
    std::unique_ptr<TSelectObject> selected;
    Canvas(int w, int h)
    {
        RecPictureCreate(rec, {0, 0}, w, h, 24, true);
        RecPictureFill(rec, Paper);
        selected = std::make_unique<TSelectObject>(dc.Handle(), rec.hBitmap);
    }
    ~Canvas() { selected.reset(); }
    std::set<std::pair<int, int>> inked() const
    {
        std::set<std::pair<int, int>> s;
        // Relies on biHeight being positive, as it is for a bottom-up section; a negative height
        // would end the loop at once and return an empty set.
        for (int y = 0; y < rec.pBIHeader->biHeight; ++y)
            for (int x = 0; x < rec.pBIHeader->biWidth; ++x)
                if (GetPixel(dc.Handle(), x, y) != Paper) s.insert({x, y});
        return s;
    }
};

using Pixels = std::set<std::pair<int, int>>;

} // namespace

// The alias keeps the pair's comma out of the macro's argument, and the macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Pixels)

class tst_Gdi : public QObject
{
    Q_OBJECT

private slots:
    void lineLeavesOutItsEnd_data();
    void lineLeavesOutItsEnd();
    void topRowLiesLastInMemory();
    void fillsAreHalfOpen();
    void selectionRules();
    void blockCopyKeepsWhatLiesOutsideTheSource();
    void screenOffEveryScreen();
    void captureAtTheCornerKeepsTheOutside();
    void captureReadsOwnWindowOnce();
};

void tst_Gdi::lineLeavesOutItsEnd_data()
{
    QTest::addColumn<TPoint>("from");
    QTest::addColumn<TPoint>("to");
    QTest::addColumn<Pixels>("pixels");
    QTest::newRow("rightwards") << TPoint{1, 1} << TPoint{5, 1}
                                << Pixels{{1, 1}, {2, 1}, {3, 1}, {4, 1}};
    // The start is drawn and the end is not, so reversing a line changes its pixels: 1 to 5 gives
    // columns 1..4, 5 to 1 gives 5..2.
    QTest::newRow("leftwards") << TPoint{5, 1} << TPoint{1, 1}
                               << Pixels{{5, 1}, {4, 1}, {3, 1}, {2, 1}};
    QTest::newRow("downwards") << TPoint{2, 0} << TPoint{2, 3} << Pixels{{2, 0}, {2, 1}, {2, 2}};
    QTest::newRow("upwards") << TPoint{2, 3} << TPoint{2, 0} << Pixels{{2, 3}, {2, 2}, {2, 1}};
    QTest::newRow("diagonal") << TPoint{0, 0} << TPoint{3, 3} << Pixels{{0, 0}, {1, 1}, {2, 2}};
    QTest::newRow("no length") << TPoint{2, 2} << TPoint{2, 2} << Pixels{};
    // Columns -3..2 belong to the line; -3..-1 fall left of the bitmap, which leaves 0..2.
    QTest::newRow("off the bitmap, clipped")
        << TPoint{-3, 4} << TPoint{3, 4} << Pixels{{0, 4}, {1, 4}, {2, 4}};
}

void tst_Gdi::lineLeavesOutItsEnd()
{
    QFETCH(TPoint, from);
    QFETCH(TPoint, to);
    QFETCH(Pixels, pixels);
    Canvas c(8, 6);
    TGdiObjectOwner pen(CreatePen(PS_SOLID, 1, Ink));
    // Declared after the pen and the canvas, so the selection ends before either is destroyed.
    TSelectObject selected(c.dc.Handle(), pen.Handle());
    QVERIFY(MoveToEx(c.dc.Handle(), from.X, from.Y, nullptr));
    QVERIFY(LineTo(c.dc.Handle(), to.X, to.Y));
    QCOMPARE(c.inked(), pixels);
    // inked() only tells that a pixel is no longer Paper; this pins its colour as well.
    for (auto [x, y] : pixels)
        QCOMPARE(GetPixel(c.dc.Handle(), x, y), Ink);
}

void tst_Gdi::topRowLiesLastInMemory()
{
    Canvas c(13, 9);
    QCOMPARE(SetPixel(c.dc.Handle(), 0, 0, Ink), Ink);
    QCOMPARE(SetPixel(c.dc.Handle(), 12, 8, RGB(1, 2, 3)), RGB(1, 2, 3));
    // A row of 13 pixels takes 39 bytes, padded to 40. The top row is the ninth in memory, at 8 *
    // 40 = 320; the bottom row is the first, and its pixel 12 starts at 12 * 3 = 36.
    const std::uint8_t *top = c.rec.pBits + 320, *bottom = c.rec.pBits + 36;
    // Bytes lie in the order blue, green, red, the reverse of the arguments of RGB.
    QCOMPARE((QList<int>{top[0], top[1], top[2]}), (QList<int>{50, 100, 200}));
    QCOMPARE((QList<int>{bottom[0], bottom[1], bottom[2]}), (QList<int>{3, 2, 1}));
}

void tst_Gdi::fillsAreHalfOpen()
{
    Canvas c(8, 6);
    TGdiObjectOwner brush(CreateSolidBrush(Ink));
    const TRect r{1, 2, 3, 4};
    // Right and bottom are left out: columns 1..2 and rows 2..3, four pixels.
    QCOMPARE(FillRect(c.dc.Handle(), &r, brush.Handle()), 1);
    QCOMPARE(c.inked(), (Pixels{{1, 2}, {2, 2}, {1, 3}, {2, 3}}));

    Canvas d(8, 6);
    TSelectObject selected(d.dc.Handle(), brush.Handle());
    QVERIFY(PatBlt(d.dc.Handle(), 6, 4, 5, 5, PATCOPY)); // runs over the edge: clipped
    // The call takes a width and a height, so it asks for columns 6..10 and rows 4..8, of which
    // 6..7 and 4..5 exist.
    QCOMPARE(d.inked(), (Pixels{{6, 4}, {7, 4}, {6, 5}, {7, 5}}));
    QCOMPARE(GetPixel(d.dc.Handle(), 8, 5), CLR_INVALID);
}

void tst_Gdi::selectionRules()
{
    TRecPicture r;
    RecPictureCreate(r, {0, 0}, 4, 4, 24, true);
    TMemoryDC a, b;
    // SelectObject returns what was selected before, here the context's initial bitmap, which is
    // kept to be put back below.
    HGDIOBJ first = SelectObject(a.Handle(), r.hBitmap);
    QVERIFY(first != nullptr);
    QVERIFY(SelectObject(b.Handle(), r.hBitmap) == nullptr); // one context at a time
    QVERIFY(!DeleteObject(r.hBitmap));                       // still selected
    QVERIFY(!DeleteObject(first));                           // a stock bitmap
    QVERIFY(SelectObject(a.Handle(), first) == r.hBitmap);
    // The bitmap stays selected in b to the end; b is declared after r and so is destroyed before
    // it.
    QVERIFY(SelectObject(b.Handle(), r.hBitmap) != nullptr);

    HGDIOBJ pen = CreatePen(PS_SOLID, 1, Ink);
    QVERIFY(DeleteObject(pen));
    QVERIFY(!DeleteObject(pen)); // gone: refused, not freed twice
    QVERIFY(SelectObject(a.Handle(), pen) == nullptr);
}

void tst_Gdi::blockCopyKeepsWhatLiesOutsideTheSource()
{
    Canvas src(4, 3), dst(8, 6);
    RecPictureFill(src.rec, Ink);
    QVERIFY(BitBlt(dst.dc.Handle(), 1, 1, 6, 4, src.dc.Handle(), -1, 1, SRCCOPY));
    // Source columns -1..4 and rows 1..4: only columns 0..3 and rows 1..2 exist.
    Pixels want;
    // Source column sx lands on sx + 2 and row sy on sy. As inked() reports every colour but
    // Paper, filling the missing source area with black would fail too.
    for (int y = 1; y <= 2; ++y)
        for (int x = 2; x <= 5; ++x)
            want.insert({x, y});
    QCOMPARE(dst.inked(), want);
}

void tst_Gdi::screenOffEveryScreen()
{
    TScreenDC screen;
    const QRect all = QGuiApplication::primaryScreen()->virtualGeometry();
    QCOMPARE(GetPixel(screen.Handle(), all.left() - 50, all.top() - 50), CLR_INVALID);
    QVERIFY(!PtOnScreen({all.left() - 1, all.top()}));
    QVERIFY(PtOnScreen({all.left(), all.top()}));

    TRecPicture r;
    RecPictureCreate(r, {0, 0}, 13, 9, 24, true);
    // The block reaches only 6 columns and 4 rows from its centre, so at 100 pixels off it lies
    // wholly outside. The picture was not filled beforehand: the Paper found below has to come
    // from the capture.
    QCOMPARE(RecPictureCaptureScreen(r, {all.left() - 100, all.top() - 100}, Paper), CLR_INVALID);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) {
            const std::uint8_t *p = RecPicturePixel(r, x, y);
            QVERIFY(p[0] == GetBValue(Paper) && p[1] == GetGValue(Paper) &&
                    p[2] == GetRValue(Paper));
        }
}

void tst_Gdi::captureAtTheCornerKeepsTheOutside()
{
    // Centred on the desktop's top-left pixel, the top 4 rows and left 6 columns of the block
    // lie off every screen. What the screen gives for the rest is not defined here (an
    // offscreen screen shows only this process's windows), so only the outside is checked.
    const QRect all = QGuiApplication::primaryScreen()->virtualGeometry();
    TRecPicture r;
    RecPictureCreate(r, {0, 0}, 13, 9, 24, true);
    RecPictureCaptureScreen(r, {all.left(), all.top()}, Paper);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) {
            // Block pixel (x, y) is screen pixel (left + x - 6, top + y - 4), so this skips the 7
            // by 5 pixels from the corner inwards and checks the other 82.
            if (x >= 6 && y >= 4) continue;
            const std::uint8_t *p = RecPicturePixel(r, x, y);
            QVERIFY2(p[0] == GetBValue(Paper) && p[1] == GetGValue(Paper) &&
                         p[2] == GetRValue(Paper),
                     qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
}

void tst_Gdi::captureReadsOwnWindowOnce()
{
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, QColor(255, 0, 0));
    window.setPalette(p);
    window.setAutoFillBackground(true);
    window.setGeometry(200, 150, 100, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Asked of the window once it is exposed, since it need not stand exactly where setGeometry
    // put it.
    const QPoint centre = window.mapToGlobal(QPoint(50, 40));

    TRecPicture r;
    RecPictureCreate(r, {0, 0}, 13, 9, 24, true);
    // The result is the colour at the centre. The block spans window columns 44..56 and rows
    // 36..44, well inside 100 by 80, so every pixel must be red.
    QCOMPARE(RecPictureCaptureScreen(r, {centre.x(), centre.y()}, Paper), RGB(255, 0, 0));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) {
            const std::uint8_t *px = RecPicturePixel(r, x, y);
            QVERIFY2(px[0] == 0 && px[1] == 0 && px[2] == 255,
                     qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
    TScreenDC screen;
    QCOMPARE(GetPixel(screen.Handle(), centre.x(), centre.y()), RGB(255, 0, 0));
}

TINTORA_TEST_MAIN(tst_Gdi)

#include "tst_gdi.moc"
