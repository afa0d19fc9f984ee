// Inside the drawing services: the objects behind the handles of Gdi.h. Private to the
// platform layer.
#pragma once

#include "Gdi.h"
#include "dc_p.h"
#include "qttypes_p.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

namespace tintora {

struct TGdiObject
{
    enum class Kind { Pen, Brush, Bitmap };
    explicit TGdiObject(Kind k) : kind(k) {}
    virtual ~TGdiObject() = default;

    const Kind kind;
    bool stock = false;
    int selections = 0; // contexts it is selected into
};

struct TGdiPen : TGdiObject
{
    TGdiPen(int s, int w, COLORREF c) : TGdiObject(Kind::Pen), style(s), width(w), color(c) {}
    int style;
    int width;
    COLORREF color;
};

struct TGdiBrush : TGdiObject
{
    TGdiBrush(bool n, COLORREF c) : TGdiObject(Kind::Brush), null(n), color(c) {}
    bool null;
    COLORREF color;
};

// A device-independent bitmap over memory of its own.
struct TGdiBitmap : TGdiObject
{
    TGdiBitmap() : TGdiObject(Kind::Bitmap) {}

    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::ptrdiff_t stride = 0; // bytes per stored row, padded to four
    bool bottomUp = true;
    std::unique_ptr<std::uint8_t[]> memory;
    std::array<RGBQUAD, 256> colours{};
    int colourCount = 0;

    // The row y counted from the top of the picture.
    std::uint8_t *ScanLine(int y) const
    {
        return memory.get() + (bottomUp ? height - 1 - y : y) * stride;
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    COLORREF Pixel(int x, int y) const;          // (x, y) inside
    void SetPixel(int x, int y, COLORREF color); // (x, y) inside
    // The half-open rectangle, clipped to the bitmap.
    void Fill(QRect r, COLORREF color);
    // The rectangle as a picture of its own, top row first.
    QImage ToImage(QRect r) const;

private:
    int NearestColour(COLORREF color) const;
};

// The drawing state of a context (TDeviceContext::gdi), made when it is first needed, so the
// contexts the canvas makes for a paint have one too. Releasing it deselects its objects.
struct TGdiState
{
    TGdiState(bool memory);
    ~TGdiState();
    TGdiState(const TGdiState &) = delete;
    TGdiState &operator=(const TGdiState &) = delete;

    HGDIOBJ pen;
    HGDIOBJ brush;
    HGDIOBJ bitmap; // memory contexts: the selected bitmap
    TPoint position;
};

// The contexts this unit makes itself: memory contexts and the screen. Any other context is a
// painter's.
struct TGdiDC : TDeviceContext
{
    enum class Kind { Memory, Screen };
    explicit TGdiDC(Kind k) : kind(k) {}
    const Kind kind;
};

// A context for a painter, for one block of paint work (what a canvas hands out).
class TPainterDC
{
public:
    explicit TPainterDC(QPainter *painter) : FDC(painter, painter->device()) {}
    TPainterDC(const TPainterDC &) = delete;
    TPainterDC &operator=(const TPainterDC &) = delete;
    HDC Handle() { return &FDC; }

private:
    TDeviceContext FDC;
};

// Pens, brushes and bitmaps alive now, stock objects included (tests look for leaks).
std::size_t GdiObjectCount();

// Reads the screen rectangle (virtual desktop coordinates) and hands every part of it that lies
// on a screen to put(part's offset inside the rectangle, its pixels). False when a part could
// not be read.
bool GrabScreen(QRect want, const std::function<void(QPoint, const QImage &)> &put);

} // namespace tintora
