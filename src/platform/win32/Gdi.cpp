#include "Gdi_p.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_set>
#include <vector>

namespace tintora {

namespace {

// Live handles. A handle that is not in these sets is refused, so a stale or foreign pointer
// makes a call fail instead of touching freed memory.
std::unordered_set<const TGdiObject *> &liveObjects()
{
    static std::unordered_set<const TGdiObject *> s;
    return s;
}
std::unordered_set<const TDeviceContext *> &ownDCs()
{
    static std::unordered_set<const TDeviceContext *> s;
    return s;
}

bool isObject(HGDIOBJ obj)
{
    return obj && liveObjects().count(obj) != 0;
}

template <typename T> T *track(T *obj)
{
    liveObjects().insert(obj);
    return obj;
}

template <typename T> T *makeStock(T *obj)
{
    obj->stock = true;
    return track(obj);
}

// The stock objects live as long as the process; a fresh context starts with the black pen,
// the white brush and a 1 x 1 monochrome bitmap.
struct Stock
{
    TGdiBrush *whiteBrush = makeStock(new TGdiBrush(false, RGB(255, 255, 255)));
    TGdiBrush *blackBrush = makeStock(new TGdiBrush(false, RGB(0, 0, 0)));
    TGdiBrush *nullBrush = makeStock(new TGdiBrush(true, 0));
    TGdiPen *whitePen = makeStock(new TGdiPen(PS_SOLID, 1, RGB(255, 255, 255)));
    TGdiPen *blackPen = makeStock(new TGdiPen(PS_SOLID, 1, RGB(0, 0, 0)));
    TGdiPen *nullPen = makeStock(new TGdiPen(PS_NULL, 1, 0));
    TGdiBitmap *monoBitmap = makeStock(makeMono());

    static TGdiBitmap *makeMono()
    {
        auto *b = new TGdiBitmap;
        b->width = b->height = 1;
        b->bitCount = 1;
        b->stride = 4;
        b->memory = std::make_unique<std::uint8_t[]>(4);
        b->colours[1] = RGBQUAD{255, 255, 255, 0};
        b->colourCount = 2;
        return b;
    }
};
Stock &stock()
{
    static Stock s;
    return s;
}

} // namespace

TGdiState::TGdiState(bool memory)
    : pen(stock().blackPen), brush(stock().whiteBrush),
      bitmap(memory ? stock().monoBitmap : nullptr)
{
    for (HGDIOBJ obj : {pen, brush, bitmap})
        if (obj) obj->selections++;
}

TGdiState::~TGdiState()
{
    for (HGDIOBJ obj : {pen, brush, bitmap})
        if (obj) obj->selections--;
}

namespace {

enum class DCKind { Painter, Memory, Screen, None };

DCKind kindOf(HDC dc)
{
    if (!dc) return DCKind::None;
    if (const auto *own = dynamic_cast<const TGdiDC *>(dc))
        return own->kind == TGdiDC::Kind::Memory ? DCKind::Memory : DCKind::Screen;
    return dc->painter ? DCKind::Painter : DCKind::None;
}

TGdiState &state(HDC dc)
{
    if (!dc->gdi) dc->gdi = std::make_shared<TGdiState>(kindOf(dc) == DCKind::Memory);
    return *static_cast<TGdiState *>(dc->gdi.get());
}

HDC makeDC(TGdiDC::Kind kind)
{
    auto *dc = new TGdiDC(kind);
    ownDCs().insert(dc);
    state(dc);
    return dc;
}

bool freeDC(HDC dc, TGdiDC::Kind kind)
{
    const auto *own = dynamic_cast<const TGdiDC *>(dc);
    if (!own || own->kind != kind || !ownDCs().erase(dc)) return false;
    delete own;
    return true;
}

TGdiBitmap *selectedBitmap(HDC dc)
{
    if (kindOf(dc) != DCKind::Memory) return nullptr;
    return static_cast<TGdiBitmap *>(state(dc).bitmap);
}

// The one place every solid fill goes through: brushes, pens and single pixels alike.
bool fillPixels(HDC dc, QRect r, COLORREF color)
{
    if (r.isEmpty()) return true;
    switch (kindOf(dc)) {
    case DCKind::Painter:
        dc->painter->fillRect(r, QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
        return true;
    case DCKind::Memory:
        selectedBitmap(dc)->Fill(r, color);
        return true;
    default:
        return false; // the screen is only read
    }
}

// The pixels of a one-pixel line from (x0, y0) to (x1, y1) without its end point, handed out
// as runs, so that a horizontal or vertical stroke is a single fill.
template <typename Run> void lineRuns(int x0, int y0, int x1, int y1, Run run)
{
    const long dx = std::labs(long(x1) - x0), dy = std::labs(long(y1) - y0);
    if (dx == 0 && dy == 0) return;
    const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    if (dy == 0) {
        run(sx > 0 ? QRect(x0, y0, int(dx), 1) : QRect(x1 + 1, y0, int(dx), 1));
        return;
    }
    if (dx == 0) {
        run(sy > 0 ? QRect(x0, y0, 1, int(dy)) : QRect(x0, y1 + 1, 1, int(dy)));
        return;
    }
    // Bresenham along the major axis, one pixel at a time.
    const bool xMajor = dx >= dy;
    const long n = xMajor ? dx : dy;
    long err = (xMajor ? dx : dy) / 2;
    long x = x0, y = y0;
    for (long i = 0; i < n; ++i) {
        run(QRect(int(x), int(y), 1, 1));
        if (xMajor) {
            x += sx;
            err -= dy;
            if (err < 0) {
                y += sy;
                err += dx;
            }
        } else {
            y += sy;
            err -= dx;
            if (err < 0) {
                x += sx;
                err += dy;
            }
        }
    }
}

bool strokeTo(HDC dc, int x, int y)
{
    TGdiState &st = state(dc);
    const auto *pen = static_cast<const TGdiPen *>(st.pen);
    const TPoint from = st.position;
    st.position = TPoint{x, y};
    if (pen->style == PS_NULL) return true;
    const int w = std::max(1, pen->width);
    bool ok = true;
    lineRuns(from.X, from.Y, x, y, [&](QRect r) {
        // A wider pen covers a square of its width round each pixel of the line.
        if (w > 1) r.adjust(-(w - 1) / 2, -(w - 1) / 2, w / 2, w / 2);
        ok = fillPixels(dc, r, pen->color) && ok;
    });
    return ok;
}

COLORREF combine(DWORD rop, COLORREF src, COLORREF dst)
{
    switch (rop) {
    case SRCINVERT:
        return (src ^ dst) & 0xFFFFFFu;
    default:
        return src;
    }
}

bool knownRop(DWORD rop)
{
    return rop == SRCCOPY || rop == SRCINVERT;
}

QPainter::CompositionMode compositionFor(DWORD rop)
{
    switch (rop) {
    case SRCINVERT:
        return QPainter::RasterOp_SourceXorDestination;
    default:
        return QPainter::CompositionMode_Source;
    }
}

// Puts pixels (already top row first) at (x, y) of the destination.
bool putImage(HDC dest, int x, int y, const QImage &image, DWORD rop)
{
    if (kindOf(dest) == DCKind::Painter) {
        QPainter *p = dest->painter;
        // Opaque pixels drawn over give a copy already; changing the painter's mode for every
        // row would cost more than drawing it.
        const bool opaqueCopy = rop == SRCCOPY && !image.hasAlphaChannel() &&
                                p->compositionMode() == QPainter::CompositionMode_SourceOver;
        if (opaqueCopy) {
            p->drawImage(QPoint(x, y), image);
            return true;
        }
        const QPainter::CompositionMode old = p->compositionMode();
        p->setCompositionMode(compositionFor(rop));
        p->drawImage(QPoint(x, y), image);
        p->setCompositionMode(old);
        return true;
    }
    TGdiBitmap *bm = selectedBitmap(dest);
    if (!bm) return false;
    const QRect target =
        QRect(x, y, image.width(), image.height()) & QRect(0, 0, bm->width, bm->height);
    const QImage rgb =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
            ? image
            : image.convertToFormat(QImage::Format_RGB32);
    for (int ty = target.top(); ty <= target.bottom(); ++ty) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(ty - y));
        for (int tx = target.left(); tx <= target.right(); ++tx) {
            const QRgb c = line[tx - x];
            const COLORREF src = RGB(qRed(c), qGreen(c), qBlue(c));
            bm->SetPixel(tx, ty, rop == SRCCOPY ? src : combine(rop, src, bm->Pixel(tx, ty)));
        }
    }
    return true;
}

// One row of a 24- or 32-bit section as a 32-bit picture. A 32-bit row is shown where it
// lies; a 24-bit row is widened into a buffer kept for the next row, because the painter
// draws 32-bit pixels several times faster than it converts three-byte ones itself.
QImage rowView(const TGdiBitmap &bm, int x, int y, int width)
{
    const std::uint8_t *row = bm.ScanLine(y) + std::ptrdiff_t(x) * (bm.bitCount / 8);
    if (bm.bitCount == 32) return QImage(row, width, 1, bm.stride, QImage::Format_RGB32);
    thread_local std::vector<QRgb> buffer;
    if (buffer.size() < std::size_t(width)) buffer.resize(std::size_t(width));
    for (int i = 0; i < width; ++i, row += 3)
        buffer[std::size_t(i)] = 0xFF000000u | (QRgb(row[2]) << 16) | (QRgb(row[1]) << 8) | row[0];
    return QImage(reinterpret_cast<const uchar *>(buffer.data()), width, 1,
                  width * qsizetype(sizeof(QRgb)), QImage::Format_RGB32);
}

} // namespace

// --- bitmaps ---------------------------------------------------------------------------------

int TGdiBitmap::NearestColour(COLORREF color) const
{
    int best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (int i = 0; i < colourCount; ++i) {
        const long dr = long(colours[i].rgbRed) - GetRValue(color);
        const long dg = long(colours[i].rgbGreen) - GetGValue(color);
        const long db = long(colours[i].rgbBlue) - GetBValue(color);
        const long d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

COLORREF TGdiBitmap::Pixel(int x, int y) const
{
    const std::uint8_t *row = ScanLine(y);
    switch (bitCount) {
    case 32: {
        const std::uint8_t *p = row + 4 * x;
        return RGB(p[2], p[1], p[0]);
    }
    case 24: {
        const std::uint8_t *p = row + 3 * x;
        return RGB(p[2], p[1], p[0]);
    }
    case 16: {
        const unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
        auto expand = [](unsigned five) { return std::uint8_t((five << 3) | (five >> 2)); };
        return RGB(expand((v >> 10) & 31), expand((v >> 5) & 31), expand(v & 31));
    }
    default: {
        const int bit = x * bitCount;
        const int shift = 8 - bitCount - bit % 8;
        const int index = (row[bit / 8] >> shift) & ((1 << bitCount) - 1);
        const RGBQUAD &q = colours[index];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    }
}

void TGdiBitmap::SetPixel(int x, int y, COLORREF color)
{
    PutDibPixel(ScanLine(y), x, bitCount, bitCount <= 8 ? NearestColour(color) : color);
}

void TGdiBitmap::Fill(QRect r, COLORREF color)
{
    r &= QRect(0, 0, width, height);
    if (r.isEmpty()) return;
    if (bitCount == 24 || bitCount == 32) {
        // One row by pixels, the others copied from it.
        const int bytes = bitCount / 8;
        std::uint8_t *first = ScanLine(r.top()) + std::ptrdiff_t(r.left()) * bytes;
        for (int x = r.left(); x <= r.right(); ++x)
            SetPixel(x, r.top(), color);
        for (int y = r.top() + 1; y <= r.bottom(); ++y)
            std::memcpy(ScanLine(y) + std::ptrdiff_t(r.left()) * bytes, first,
                        std::size_t(r.width()) * bytes);
        return;
    }
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            SetPixel(x, y, color);
}

QImage TGdiBitmap::ToImage(QRect r) const
{
    QImage image(r.size(), QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < r.width(); ++x) {
            const COLORREF c = Pixel(r.left() + x, r.top() + y);
            line[x] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        }
    }
    return image;
}

std::int64_t DibRowStride(std::int64_t width, int bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

void PutDibPixel(std::uint8_t *row, int x, int bitCount, std::uint32_t value)
{
    switch (bitCount) {
    case 32: {
        std::uint8_t *p = row + 4 * x;
        p[0] = GetBValue(value), p[1] = GetGValue(value), p[2] = GetRValue(value), p[3] = 0;
        return;
    }
    case 24: {
        std::uint8_t *p = row + 3 * x;
        p[0] = GetBValue(value), p[1] = GetGValue(value), p[2] = GetRValue(value);
        return;
    }
    case 16: {
        const unsigned v = ((GetRValue(value) >> 3) << 10) | ((GetGValue(value) >> 3) << 5) |
                           (GetBValue(value) >> 3);
        row[2 * x] = std::uint8_t(v), row[2 * x + 1] = std::uint8_t(v >> 8);
        return;
    }
    default: { // 1 to 8 bits, the leftmost pixel in the high bits of its byte
        const int bit = x * bitCount;
        const int shift = 8 - bitCount - bit % 8;
        const int mask = ((1 << bitCount) - 1) << shift;
        std::uint8_t &b = row[bit / 8];
        b = std::uint8_t((b & ~mask) | ((int(value) << shift) & mask));
        return;
    }
    }
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO *info, unsigned usage, void **bits, void *section,
                         DWORD offset)
{
    if (bits) *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS || section || offset != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const BITMAPINFOHEADER &h = info->bmiHeader;
    const int depth = h.biBitCount;
    const bool depthOk = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16 ||
                         depth == 24 || depth == 32;
    const bool compressionOk = h.biCompression == BI_RGB ||
                               (h.biCompression == BI_BITFIELDS && (depth == 16 || depth == 32));
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 ||
        h.biHeight == std::numeric_limits<std::int32_t>::min() || h.biPlanes != 1 || !depthOk ||
        !compressionOk) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::int64_t stride = DibRowStride(h.biWidth, depth);
    const std::int64_t rows = std::abs(std::int64_t(h.biHeight));
    if (stride * rows > std::numeric_limits<std::int32_t>::max()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto bm = std::make_unique<TGdiBitmap>();
    bm->width = h.biWidth;
    bm->height = int(rows);
    bm->bitCount = depth;
    bm->stride = std::ptrdiff_t(stride);
    bm->bottomUp = h.biHeight > 0;
    bm->memory.reset(new (std::nothrow) std::uint8_t[std::size_t(stride * rows)]());
    if (!bm->memory) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (depth <= 8) {
        // The table follows the header, which may be longer than the 40 bytes we know.
        const auto *table = reinterpret_cast<const RGBQUAD *>(
            reinterpret_cast<const std::uint8_t *>(&h) + h.biSize);
        bm->colourCount =
            h.biClrUsed != 0 && h.biClrUsed < (1u << depth) ? int(h.biClrUsed) : 1 << depth;
        std::copy(table, table + bm->colourCount, bm->colours.begin());
    }
    // The masks of BI_BITFIELDS are the ones every such bitmap of ours carries (5-5-5 and
    // 8-8-8); others are accepted but drawn as if they were these.
    if (bits) *bits = bm->memory.get();
    return track(bm.release());
}

std::size_t GdiObjectCount()
{
    stock();
    return liveObjects().size();
}

// --- contexts --------------------------------------------------------------------------------

HDC CreateCompatibleDC(HDC)
{
    return makeDC(TGdiDC::Kind::Memory);
}

HDC GetScreenDC()
{
    return makeDC(TGdiDC::Kind::Screen);
}

int ReleaseDC(HDC dc)
{
    return freeDC(dc, TGdiDC::Kind::Screen) ? 1 : 0;
}

bool DeleteDC(HDC dc)
{
    return freeDC(dc, TGdiDC::Kind::Memory);
}

// --- objects ---------------------------------------------------------------------------------

HPEN CreatePen(int style, int width, COLORREF color)
{
    return track(new TGdiPen(style == PS_NULL ? PS_NULL : PS_SOLID, width, color & 0xFFFFFFu));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    return track(new TGdiBrush(false, color & 0xFFFFFFu));
}

HGDIOBJ GetStockObject(int which)
{
    Stock &s = stock();
    switch (which) {
    case WHITE_BRUSH:
        return s.whiteBrush;
    case BLACK_BRUSH:
        return s.blackBrush;
    case NULL_BRUSH:
        return s.nullBrush;
    case WHITE_PEN:
        return s.whitePen;
    case BLACK_PEN:
        return s.blackPen;
    case NULL_PEN:
        return s.nullPen;
    default:
        return nullptr;
    }
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj)
{
    if (kindOf(dc) == DCKind::None || !isObject(obj)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    TGdiState &st = state(dc);
    HGDIOBJ *slot = nullptr;
    switch (obj->kind) {
    case TGdiObject::Kind::Pen:
        slot = &st.pen;
        break;
    case TGdiObject::Kind::Brush:
        slot = &st.brush;
        break;
    case TGdiObject::Kind::Bitmap:
        // Only memory contexts hold a bitmap, and a bitmap sits in one context at a time.
        if (kindOf(dc) != DCKind::Memory ||
            (obj != st.bitmap && obj->selections > 0 && !obj->stock)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        slot = &st.bitmap;
        break;
    }
    HGDIOBJ previous = *slot;
    previous->selections--;
    obj->selections++;
    *slot = obj;
    return previous;
}

bool DeleteObject(HGDIOBJ obj)
{
    if (!isObject(obj) || obj->stock || obj->selections > 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    liveObjects().erase(obj);
    delete obj;
    return true;
}

// --- drawing ---------------------------------------------------------------------------------

bool MoveToEx(HDC dc, int x, int y, TPoint *previous)
{
    if (kindOf(dc) == DCKind::None) return false;
    TGdiState &st = state(dc);
    if (previous) *previous = st.position;
    st.position = TPoint{x, y};
    return true;
}

bool LineTo(HDC dc, int x, int y)
{
    return kindOf(dc) != DCKind::None && strokeTo(dc, x, y);
}

bool Polyline(HDC dc, const TPoint *points, int count)
{
    if (kindOf(dc) == DCKind::None || !points || count < 2) return false;
    // Polyline leaves the current position where it was.
    TGdiState &st = state(dc);
    const TPoint saved = st.position;
    st.position = points[0];
    bool ok = true;
    for (int i = 1; i < count; ++i)
        ok = strokeTo(dc, points[i].X, points[i].Y) && ok;
    st.position = saved;
    return ok;
}

bool PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    if (kindOf(dc) == DCKind::None) return false;
    const QRect r = QRect(x, y, width, height).normalized();
    switch (rop) {
    case PATCOPY: {
        const auto *brush = static_cast<const TGdiBrush *>(state(dc).brush);
        return brush->null || fillPixels(dc, r, brush->color);
    }
    default:
        return false;
    }
}

int FillRect(HDC dc, const TRect *rect, HBRUSH brush)
{
    if (kindOf(dc) == DCKind::None || !rect || !isObject(brush) ||
        brush->kind != TGdiObject::Kind::Brush)
        return 0;
    const auto *b = static_cast<const TGdiBrush *>(brush);
    const QRect r(QPoint(rect->Left, rect->Top), QPoint(rect->Right - 1, rect->Bottom - 1));
    return b->null || fillPixels(dc, r, b->color) ? 1 : 0;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    if (kindOf(dc) == DCKind::None || !fillPixels(dc, QRect(x, y, 1, 1), color & 0xFFFFFFu))
        return CLR_INVALID;
    return color & 0xFFFFFFu;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    switch (kindOf(dc)) {
    case DCKind::None:
        return CLR_INVALID;
    case DCKind::Memory: {
        const TGdiBitmap *bm = selectedBitmap(dc);
        return bm->Contains(x, y) ? bm->Pixel(x, y) : CLR_INVALID;
    }
    case DCKind::Painter: {
        // Only pictures in memory can be read back.
        if (!dc->device || dc->device->devType() != QInternal::Image) return CLR_INVALID;
        const auto *image = static_cast<const QImage *>(dc->device);
        const QPoint p = dc->painter->deviceTransform().map(QPoint(x, y));
        if (!image->rect().contains(p)) return CLR_INVALID;
        const QRgb c = image->pixel(p);
        return RGB(qRed(c), qGreen(c), qBlue(c));
    }
    case DCKind::Screen: {
        COLORREF result = CLR_INVALID;
        GrabScreen(QRect(x, y, 1, 1), [&](QPoint, const QImage &pixels) {
            const QRgb c = pixels.pixel(0, 0);
            result = RGB(qRed(c), qGreen(c), qBlue(c));
        });
        return result;
    }
    }
    return CLR_INVALID;
}

bool BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop)
{
    const DCKind destKind = kindOf(dest), srcKind = kindOf(src);
    if (destKind == DCKind::None || destKind == DCKind::Screen || srcKind == DCKind::None ||
        !knownRop(rop))
        return false;
    if (width <= 0 || height <= 0) return true;
    if (srcKind == DCKind::Screen) {
        return GrabScreen(QRect(srcX, srcY, width, height),
                          [&](QPoint offset, const QImage &pixels) {
                              putImage(dest, x + offset.x(), y + offset.y(), pixels, rop);
                          });
    }
    const TGdiBitmap *bm = selectedBitmap(src);
    if (!bm) return false;
    // Only what lies inside the source bitmap is copied; the rest of the destination stays.
    const QRect part = QRect(srcX, srcY, width, height) & QRect(0, 0, bm->width, bm->height);
    if (part.isEmpty()) return true;
    const int dx = x + part.left() - srcX, dy = y + part.top() - srcY;
    if (destKind == DCKind::Painter && (bm->bitCount == 24 || bm->bitCount == 32)) {
        for (int row = 0; row < part.height(); ++row)
            putImage(dest, dx, dy + row, rowView(*bm, part.left(), part.top() + row, part.width()),
                     rop);
        return true;
    }
    return putImage(dest, dx, dy, bm->ToImage(part), rop);
}

} // namespace tintora
