/*
 * Draws Win32-style lines, text, pictures and 3-D edges through Qt painters. A canvas owns no
 * painter: it draws through the device context attached to it, and with none attached drawing does
 * nothing, though text can still be measured. A bitmap opens a painter on its image when its
 * canvas is first asked for, and copying, resizing or loading closes it again. Edges are built
 * from rings of canvas lines, each ring shrinking the rectangle for the next.
 */
#include "Graphics.h"

#include "Gdi.h"
#include "Resources.h"
#include "SysUtils.h"
#include "control_p.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>

#include <cmath>
#include <cstdlib>

namespace tintora {

QColor ToQColor(TColor c)
{
    TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor &c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// Without the clSystemColor flag the low 24 bits are the colour itself. With it, the low byte is
// an index that is looked up at each call, so a change of the system colours shows at the next
// drawing.
TColor ColorToRGB(TColor color)
{
    if (!(color & clSystemColor)) return color & 0xFFFFFF;
    return TColor(GetSysColor(color & 0xFF));
}

// ---------------------------------------------------------------------------------------------

TFont::TFont() = default;

// At 96 dpi a point is 96/72 pixels: the default Height of -13 gives 13 * 0.75 = 9.75, rounded to
// 10 points. A Height of zero or more is returned unconverted.
int TFont::Size() const
{
    return Height < 0 ? static_cast<int>(std::lround(-Height * 72.0 / 96.0)) : Height;
}

// The inverse of Size, rounded to whole pixels: 10 points are 13.33 pixels and give -13, 9 points
// give -12. The sign marks a character height.
void TFont::SetSize(int points)
{
    Height = -static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont ToQFont(const TFont &f)
{
    QFont q(ToQ(f.Name));
    // A size in pixels keeps the text independent of the screen's dpi. Qt accepts only sizes above
    // zero, so a Height of 0 becomes 1.
    q.setPixelSize(std::max(1, std::abs(f.Height)));
    q.setBold(f.Style & fsBold);
    q.setItalic(f.Style & fsItalic);
    q.setUnderline(f.Style & fsUnderline);
    q.setStrikeOut(f.Style & fsStrikeOut);
    q.setStyleStrategy(QFont::NoAntialias);
    return q;
}

// ---------------------------------------------------------------------------------------------

struct TCanvas::TFontCache
{
    explicit TFontCache(const TFont &f) : font(f), qfont(ToQFont(f)), metrics(qfont) {}
    // Colour is left out because the drawing methods set it on the painter each time; ToQFont
    // reads only the three values compared here and the strike, slant and weight bits within
    // Style.
    bool Holds(const TFont &f) const
    {
        return f.Name == font.Name && f.Height == font.Height && f.Style == font.Style;
    }
    // The order of these fields matters: metrics is constructed from qfont, so qfont has to be
    // declared before it.
    TFont font;
    QFont qfont;
    QFontMetrics metrics;
};

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

// Font is a public field that can change without notice, so each use compares it with the cached
// copy. The reference returned is good only until a later call finds a different font and replaces
// the cache.
const TCanvas::TFontCache &TCanvas::FontCache()
{
    if (!FFontCache || !FFontCache->Holds(Font)) FFontCache = std::make_unique<TFontCache>(Font);
    return *FFontCache;
}

HDC TCanvas::Handle() const
{
    return FHandle;
}

bool TCanvas::HandleAllocated() const
{
    return FHandle && FHandle->painter;
}

// Keeps the pointer without owning it: whoever attaches a context must call Detach before
// destroying it.
void TCanvas::Attach(HDC dc)
{
    FHandle = dc;
}

void TCanvas::Detach()
{
    FHandle = nullptr;
}

namespace {
QPainter *painterOf(const TCanvas &c)
{
    HDC dc = c.Handle();
    return dc ? dc->painter : nullptr;
}
} // namespace

void TCanvas::MoveTo(int x, int y)
{
    FPenPos = {x, y};
}

// The pen position moves to the end point even when nothing is drawn, so a following LineTo starts
// at the right place with a clear pen or no painter.
void TCanvas::LineTo(int x, int y)
{
    QPainter *p = painterOf(*this);
    if (p && Pen.Style != TPenStyle::psClear) {
        // Bresenham without the end point, as Win32 draws lines.
        QColor col = ToQColor(Pen.Color);
        int x0 = FPenPos.X, y0 = FPenPos.Y;
        int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
        int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
        if (dy == 0) {
            // Leaves out the end point in both directions: from x 5 to x 2 the rectangle starts at
            // 3 and is 3 wide, covering 3, 4 and 5. A zero-length line draws nothing.
            if (x != x0) p->fillRect(QRect(sx > 0 ? x0 : x + 1, y0, dx, Pen.Width), col);
        } else if (dx == 0) {
            p->fillRect(QRect(x0, sy > 0 ? y0 : y + 1, Pen.Width, -dy), col);
        } else {
            // dy is held negative, so err balances the two axes. From (0,0) to (3,1), dx is 3, dy
            // is -1 and err starts at 2; the pixels drawn are (0,0), (1,0) and (2,1), and the loop
            // stops on reaching (3,1).
            int err = dx + dy;
            while (!(x0 == x && y0 == y)) {
                p->fillRect(QRect(x0, y0, 1, 1), col);
                int e2 = 2 * err;
                if (e2 >= dy) {
                    err += dy;
                    x0 += sx;
                }
                if (e2 <= dx) {
                    err += dx;
                    y0 += sy;
                }
            }
        }
    }
    FPenPos = {x, y};
}

// Each joint is drawn by the segment that starts there, and the last point stays undrawn. A single
// point only moves the pen.
void TCanvas::Polyline(const std::vector<TPoint> &points)
{
    if (points.empty()) return;
    MoveTo(points[0].X, points[0].Y);
    for (std::size_t i = 1; i < points.size(); ++i)
        LineTo(points[i].X, points[i].Y);
}

void TCanvas::FillRect(const TRect &r)
{
    if (QPainter *p = painterOf(*this); p && Brush.Style != TBrushStyle::bsClear)
        p->fillRect(ToQRect(r), ToQColor(Brush.Color));
}

// The right and bottom edges are exclusive: l = 0 and r = 10 cover columns 0 to 9. The frame is
// filled over the outermost pixels of the background, and the pen position stays as it was.
void TCanvas::Rectangle(int l, int t, int r, int b)
{
    QPainter *p = painterOf(*this);
    if (!p || r <= l || b <= t) return;
    if (Brush.Style != TBrushStyle::bsClear)
        p->fillRect(QRect(l, t, r - l, b - t), ToQColor(Brush.Color));
    if (Pen.Style != TPenStyle::psClear) {
        QColor c = ToQColor(Pen.Color);
        p->fillRect(QRect(l, t, r - l, 1), c);
        p->fillRect(QRect(l, b - 1, r - l, 1), c);
        p->fillRect(QRect(l, t, 1, b - t), c);
        p->fillRect(QRect(r - 1, t, 1, b - t), c);
    }
}

// y is the top of the text, while Qt places text by its baseline, hence the added ascent. The
// background covers just the text's own extent, and the pen position ends at its right edge.
void TCanvas::TextOut(int x, int y, const std::string &text)
{
    QPainter *p = painterOf(*this);
    if (!p) return;
    const TFontCache &cache = FontCache();
    const QFont &f = cache.qfont;
    const QFontMetrics &fm = cache.metrics;
    QString s = ToQ(text);
    if (Brush.Style != TBrushStyle::bsClear)
        p->fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), ToQColor(Brush.Color));
    p->save();
    p->setFont(f);
    p->setPen(ToQColor(Font.Color));
    p->drawText(QPoint(x, y + fm.ascent()), s);
    p->restore();
    FPenPos = {x + fm.horizontalAdvance(s), y};
}

// Unlike TextOut, this fills the whole rectangle, however short the text, and leaves the pen
// position alone. The clip is set after save, so restore brings back the caller's clip along with
// its font and pen.
void TCanvas::TextRect(const TRect &r, int x, int y, const std::string &text)
{
    QPainter *p = painterOf(*this);
    if (!p) return;
    p->save();
    p->setClipRect(ToQRect(r), Qt::IntersectClip);
    if (Brush.Style != TBrushStyle::bsClear) p->fillRect(ToQRect(r), ToQColor(Brush.Color));
    const TFontCache &cache = FontCache();
    const QFont &f = cache.qfont;
    const QFontMetrics &fm = cache.metrics;
    p->setFont(f);
    p->setPen(ToQColor(Font.Color));
    p->drawText(QPoint(x, y + fm.ascent()), ToQ(text));
    p->restore();
}

// Translates the Win32 flags to Qt's; centring wins when it is combined with right or bottom
// alignment. With DT_CALCRECT nothing is drawn and no painter is needed. Otherwise the result is
// the height of the drawn text, or 0 without a painter.
int TCanvas::DrawText(const std::string &text, TRect &r, unsigned format)
{
    const TFontCache &cache = FontCache();
    const QFont &f = cache.qfont;
    const QFontMetrics &fm = cache.metrics;
    QString s = ToQ(text);
    int flags = 0;
    flags |= (format & DT_CENTER)  ? Qt::AlignHCenter
             : (format & DT_RIGHT) ? Qt::AlignRight
                                   : Qt::AlignLeft;
    flags |= (format & DT_VCENTER)  ? Qt::AlignVCenter
             : (format & DT_BOTTOM) ? Qt::AlignBottom
                                    : Qt::AlignTop;
    if (!(format & DT_SINGLELINE)) flags |= Qt::TextWordWrap;
    if (!(format & DT_NOPREFIX)) flags |= Qt::TextShowMnemonic;
    // Shortened before the measuring below, so DT_CALCRECT reports the size of the text with its
    // ellipsis.
    if (format & DT_END_ELLIPSIS) s = fm.elidedText(s, Qt::ElideRight, r.Width());
    if (format & DT_CALCRECT) {
        // A rectangle with no width gets 10000 pixels, so that text is not wrapped at zero width.
        // Only the size of the result is used: r keeps its top-left corner whatever the alignment.
        QRect br = fm.boundingRect(QRect(r.Left, r.Top, r.Width() > 0 ? r.Width() : 10000, 10000),
                                   flags, s);
        r.Right = r.Left + br.width();
        r.Bottom = r.Top + br.height();
        return br.height();
    }
    QPainter *p = painterOf(*this);
    if (!p) return 0;
    p->save();
    p->setFont(f);
    p->setPen(ToQColor(Font.Color));
    QRect br;
    p->drawText(ToQRect(r), flags, s, &br);
    p->restore();
    return br.height();
}

int TCanvas::TextWidth(const std::string &text)
{
    return FontCache().metrics.horizontalAdvance(ToQ(text));
}

// The height of a line in the current font, the same for every text, the empty one included.
int TCanvas::TextHeight(const std::string &)
{
    return FontCache().metrics.height();
}

// Returns -1 when there is no context, when the point lies outside the image, or when the device
// is not a QImage and so cannot be read back here.
TColor TCanvas::Pixel(int x, int y) const
{
    HDC dc = Handle();
    if (!dc || !dc->device) return -1;
    if (auto *img = dynamic_cast<QImage *>(dc->device)) {
        if (!img->rect().contains(x, y)) return -1;
        return FromQColor(img->pixelColor(x, y));
    }
    return -1;
}

void TCanvas::SetPixel(int x, int y, TColor c)
{
    if (QPainter *p = painterOf(*this)) p->fillRect(QRect(x, y, 1, 1), ToQColor(c));
}

// Successive calls can only narrow the area, since an active clip is intersected; the first call
// after ResetClip sets it afresh.
void TCanvas::SetClipRect(const TRect &r)
{
    if (QPainter *p = painterOf(*this))
        p->setClipRect(ToQRect(r), p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

// Turns clipping off altogether, including a clip that was active before SetClipRect was called.
void TCanvas::ResetClip()
{
    if (QPainter *p = painterOf(*this)) p->setClipping(false);
}

// ---------------------------------------------------------------------------------------------

struct TBitmap::Impl
{
    QImage image{0, 0, QImage::Format_RGB32};
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<TDeviceContext> dc;
    TCanvas canvas;
    // Releases in order of dependence: the canvas points to the context, and the context to the
    // painter. It must run before the image is replaced, because the painter works on that image.
    // The canvas keeps its pen, brush and font.
    void endPaint()
    {
        canvas.Detach();
        dc.reset();
        painter.reset();
    }
};

TBitmap::TBitmap() : d(std::make_unique<Impl>()) {}

TBitmap::TBitmap(int width, int height) : TBitmap()
{
    SetSize(width, height);
}

TBitmap::~TBitmap()
{
    d->endPaint();
}

// Delegates to the default constructor because the assignment needs d to exist.
TBitmap::TBitmap(const TBitmap &other) : TBitmap()
{
    *this = other;
}

// Also ends the source's painting, although the source is const: its canvas is detached until
// Canvas is called on it again. The pixels are copied deeply; the canvas's pen, brush and font are
// not taken over.
TBitmap &TBitmap::operator=(const TBitmap &other)
{
    if (this != &other) {
        d->endPaint();
        other.d->endPaint();
        d->image = other.d->image.copy();
        Transparent = other.Transparent;
        FTransparentColor = other.FTransparentColor;
    }
    return *this;
}

int TBitmap::Width() const
{
    return d->image.width();
}
int TBitmap::Height() const
{
    return d->image.height();
}
bool TBitmap::Empty() const
{
    return d->image.isNull() || d->image.width() == 0;
}

// Keeps the old picture at the top left, cropped or extended with white: going from 10x10 to 16x8
// keeps 10x8 pixels and whitens columns 10 to 15. Negative sizes count as 0. The canvas is
// detached until Canvas is called again.
void TBitmap::SetSize(int width, int height)
{
    d->endPaint();
    QImage img(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
    img.fill(Qt::white);
    if (!d->image.isNull()) {
        QPainter p(&img);
        p.drawImage(0, 0, d->image);
    }
    d->image = img;
}

// The same canvas object is returned each time, but only this call attaches it, so ask again after
// a resize, load or copy. An empty bitmap returns it unattached, and drawing on it does nothing.
TCanvas &TBitmap::Canvas()
{
    if (!d->painter && !d->image.isNull() && d->image.width() > 0) {
        d->painter = std::make_unique<QPainter>(&d->image);
        d->dc = std::make_unique<TDeviceContext>(d->painter.get(), &d->image);
        d->canvas.Attach(d->dc.get());
    }
    return d->canvas;
}

TColor TBitmap::TransparentColor() const
{
    if (FTransparentColor != clDefault) return FTransparentColor;
    if (d->image.isNull() || d->image.height() == 0) return clDefault;
    // The painter is closed while the pixel is read and then reopened on the same image. The
    // context's pointers stay valid, but begin resets painter state such as the clip.
    if (d->painter) d->painter->end();
    TColor c = FromQColor(d->image.pixelColor(0, d->image.height() - 1));
    if (d->painter) d->painter->begin(&d->image);
    return c;
}

// Goes through QPixmap, so the application object must exist. RGB32 holds no alpha; what Draw
// leaves out is decided by Transparent and the key colour.
void TBitmap::LoadFromXpm(const char *const *xpm)
{
    d->endPaint();
    d->image = QPixmap(xpm).toImage().convertToFormat(QImage::Format_RGB32);
}

// An unknown name throws before anything is changed, so the bitmap keeps its earlier picture.
void TBitmap::LoadFromResourceName(const std::string &name)
{
    const char *const *xpm = FindXpmResource(name);
    if (!xpm) throw EResNotFound("Resource " + name + " not found");
    LoadFromXpm(xpm);
}

namespace {
QImage imageForDraw(const TBitmap &b, bool transparent)
{
    // Ending the bitmap's own painting first makes what its canvas drew part of the image.
    TBitmap::Impl *impl = b.impl();
    bool painting = impl->painter != nullptr;
    if (painting) impl->painter->end();
    QImage img = impl->image;
    if (painting) impl->painter->begin(&impl->image);
    if (!transparent) return img;
    QImage argb = img.convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced to opaque on both sides of the comparison, so only red, green and blue
    // decide. A matching pixel becomes 0, which is fully transparent.
    QRgb key = ToQColor(b.TransparentColor()).rgb() | 0xFF000000u;
    for (int y = 0; y < argb.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if ((line[x] | 0xFF000000u) == key) line[x] = 0;
    }
    return argb;
}
} // namespace

void TCanvas::Draw(int x, int y, const TBitmap &bitmap)
{
    if (QPainter *p = painterOf(*this); p && !bitmap.Empty())
        p->drawImage(x, y, imageForDraw(bitmap, bitmap.Transparent));
}

// The key colour is removed at the bitmap's own size, before scaling.
void TCanvas::StretchDraw(const TRect &r, const TBitmap &bitmap)
{
    if (QPainter *p = painterOf(*this); p && !bitmap.Empty())
        p->drawImage(ToQRect(r), imageForDraw(bitmap, bitmap.Transparent));
}

// Works only from a canvas attached to an image. The pixels are scaled if the rectangles differ in
// size, and no transparent colour is applied.
void TCanvas::CopyRect(const TRect &dest, TCanvas &source, const TRect &src)
{
    QPainter *p = painterOf(*this);
    HDC sdc = source.Handle();
    if (!p || !sdc || !sdc->device) return;
    if (auto *img = dynamic_cast<QImage *>(sdc->device))
        p->drawImage(ToQRect(dest), *img, ToQRect(src));
}

// --- frames, edges and focus marks -----------------------------------------------------------

namespace {
QPainter *PainterOf(TCanvas &c)
{
    HDC dc = c.Handle();
    return dc ? dc->painter : nullptr;
}

// Leaves the pen's colour, width and position changed, and uses whatever style is set: a clear pen
// draws nothing.
void LineAt(TCanvas &c, int x1, int y1, int x2, int y2, TColor col)
{
    c.Pen.Color = col;
    c.Pen.Width = 1;
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}
} // namespace

void FrameRing(TCanvas &c, TRect &r, TColor topLeft, TColor bottomRight, unsigned sides,
               bool shadowCorners)
{
    if (r.Width() <= 0 || r.Height() <= 0) return;
    // Whichever pair is drawn last owns the corners the two share.
    auto light = [&] {
        if (sides & BF_TOP) LineAt(c, r.Left, r.Top, r.Right, r.Top, topLeft);
        if (sides & BF_LEFT) LineAt(c, r.Left, r.Top, r.Left, r.Bottom, topLeft);
    };
    auto shadow = [&] {
        if (sides & BF_BOTTOM) LineAt(c, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1, bottomRight);
        if (sides & BF_RIGHT) LineAt(c, r.Right - 1, r.Top, r.Right - 1, r.Bottom, bottomRight);
    };
    if (shadowCorners) {
        light();
        shadow();
    } else {
        shadow();
        light();
    }
    // Only the sides asked for move inward: a full ring turns (0,0,10,10) into (1,1,9,9), while an
    // open side stays flush for the next ring.
    if (sides & BF_LEFT) ++r.Left;
    if (sides & BF_TOP) ++r.Top;
    if (sides & BF_RIGHT) --r.Right;
    if (sides & BF_BOTTOM) --r.Bottom;
}

// The style is set here because FrameRing draws with the current one. Once the rectangle is used
// up, the remaining rings draw nothing.
void Frame3D(TCanvas &c, TRect &r, TColor top, TColor bottom, int width)
{
    c.Pen.Style = TPenStyle::psSolid;
    for (int i = 0; i < width; ++i)
        FrameRing(c, r, top, bottom, BF_RECT, true);
}

void DrawEdge(TCanvas &canvas, TRect &r, unsigned edge, unsigned flags)
{
    // Each edge kind is one ring: its top-left colour and its bottom-right colour.
    struct Kind
    {
        unsigned bit;
        TColor tl, br;
    };
    // Outer kinds stand before inner ones because each ring shrinks r for the next.
    // BDR_RAISEDOUTER with BDR_SUNKENINNER draws two rings and, with BF_RECT, leaves r smaller by
    // 2 on each side.
    const Kind kinds[] = {{BDR_RAISEDOUTER, cl3DLight, cl3DDkShadow},
                          {BDR_SUNKENOUTER, clBtnShadow, clBtnHighlight},
                          {BDR_RAISEDINNER, clBtnHighlight, clBtnShadow},
                          {BDR_SUNKENINNER, cl3DDkShadow, cl3DLight}};
    const TColor oldPen = canvas.Pen.Color;
    for (const Kind &k : kinds)
        if (edge & k.bit) FrameRing(canvas, r, k.tl, k.br, flags, false);
    if (flags & BF_MIDDLE) {
        const TBrush old = canvas.Brush;
        canvas.Brush.Color = clBtnFace;
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.FillRect(r);
        canvas.Brush = old;
    }
    canvas.Pen.Color = oldPen;
}

void DrawFocusRect(TCanvas &canvas, const TRect &r)
{
    QPainter *p = PainterOf(canvas);
    if (!p || r.Width() <= 0 || r.Height() <= 0) return;
    // Every other pixel of the border, inverted: drawing the same rectangle again restores it.
    p->save();
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p->setPen(QPen(Qt::white, 1));
    auto dot = [&](int x, int y) {
        // The pattern depends on the position in the canvas, not on the rectangle's corner, so a
        // repeated call inverts exactly the same pixels.
        if (((x + y) & 1) == 0) p->drawPoint(x, y);
    };
    for (int x = r.Left; x < r.Right; ++x) {
        dot(x, r.Top);
        // In a rectangle one pixel high, top and bottom are the same row, and inverting it twice
        // would erase the dots. The sides below skip the corner rows, and a second equal column,
        // for the same reason.
        if (r.Bottom - 1 != r.Top) dot(x, r.Bottom - 1);
    }
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        dot(r.Left, y);
        if (r.Right - 1 != r.Left) dot(r.Right - 1, y);
    }
    p->restore();
}

// The three scroll bar metrics share the style's bar thickness, or 16 before an application object
// exists. Any other index gives 0.
int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXHSCROLL:
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return qApp ? qApp->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
    default:
        return 0;
    }
}
} // namespace tintora
