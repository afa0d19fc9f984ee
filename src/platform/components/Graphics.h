// Fonts, pens, brushes, bitmaps and the canvas controls paint on.
#pragma once

#include "GdiTypes.h"
#include "Types.h"

#include <memory>
#include <string>
#include <vector>

namespace tintora {

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;
enum TFontCharset : int { DEFAULT_CHARSET = 1, SHIFTJIS_CHARSET = 128 };

class TFont
{
public:
    TFont();
    std::string Name = "ＭＳ Ｐゴシック";
    int Height = -13; // negative: the character height in pixels, as Win32 stores it
    TColor Color = clWindowText;
    TFontStyles Style = 0;
    int Charset = SHIFTJIS_CHARSET;
    int Size() const; // in points at 96 dpi
    void SetSize(int points);
    bool operator==(const TFont &) const = default;
};

enum class TPenStyle { psSolid, psDash, psDot, psClear };
struct TPen
{
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
};
enum class TBrushStyle { bsSolid, bsClear };
struct TBrush
{
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

class TBitmap;

// Text drawing flags of DrawText (Win32's values).
enum : unsigned {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_SINGLELINE = 0x20,
    DT_NOPREFIX = 0x800,
    DT_CALCRECT = 0x400,
    DT_END_ELLIPSIS = 0x8000,
};

// Draws on a device context with the current pen, brush and font. A control's canvas is
// usable while the control paints (inside its paint handler); a bitmap's canvas always.
class TCanvas
{
public:
    TCanvas();
    ~TCanvas();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    HDC Handle() const;
    bool HandleAllocated() const;

    void MoveTo(int x, int y);
    void LineTo(int x, int y); // the end point is not drawn
    void FillRect(const TRect &r);
    void Rectangle(int l, int t, int r, int b);
    void Rectangle(const TRect &r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Polyline(const std::vector<TPoint> &points);
    void TextOut(int x, int y, const std::string &text);
    void TextRect(const TRect &r, int x, int y, const std::string &text);
    int DrawText(const std::string &text, TRect &r, unsigned format);
    int TextWidth(const std::string &text);
    int TextHeight(const std::string &text);
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor c);
    void Draw(int x, int y, const TBitmap &bitmap); // honours the bitmap's transparency
    void StretchDraw(const TRect &r, const TBitmap &bitmap);
    void CopyRect(const TRect &dest, TCanvas &source, const TRect &src);
    // Clipping for the duration of a drawing step: intersects, and restores on the guard's end.
    void SetClipRect(const TRect &r);
    void ResetClip();

    // The platform layer attaches the canvas to a device context for a paint; library code only.
    void Attach(HDC dc);
    void Detach();

private:
    friend struct TDeviceContext;
    HDC FHandle = nullptr;
    TPoint FPenPos;
    // The toolkit's font and metrics for Font, made again only when its face, size or style
    // changes (a grid paints hundreds of cells in one font, each with its own colour).
    struct TFontCache;
    std::unique_ptr<TFontCache> FFontCache;
    const TFontCache &FontCache();
};

// A device-dependent picture with its own canvas: glyphs, the eyedropper picture.
class TBitmap
{
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap();
    TBitmap(const TBitmap &other);
    TBitmap &operator=(const TBitmap &other);

    int Width() const;
    int Height() const;
    void SetSize(int width, int height);
    bool Empty() const;
    TCanvas &Canvas();
    // Transparent drawing leaves out the pixels of TransparentColor; the default is the colour
    // of the bottom-left pixel, as the original library picks it.
    bool Transparent = false;
    TColor TransparentColor() const;
    void SetTransparentColor(TColor c) { FTransparentColor = c; }

    // Loads a picture from the program's resources by name (see Resources.h).
    void LoadFromResourceName(const std::string &name);
    // From an XPM picture given as its lines.
    void LoadFromXpm(const char *const *xpm);

    struct Impl;
    Impl *impl() const { return d.get(); }

private:
    std::unique_ptr<Impl> d;
    TColor FTransparentColor = clDefault;
};

// --- frames, edges and focus marks (Win32's DrawEdge, DrawFocusRect and the panels' 3-D frame) --

enum : unsigned {
    BDR_RAISEDOUTER = 1,
    BDR_SUNKENOUTER = 2,
    BDR_RAISEDINNER = 4,
    BDR_SUNKENINNER = 8,
    BF_LEFT = 1,
    BF_TOP = 2,
    BF_RIGHT = 4,
    BF_BOTTOM = 8,
    BF_TOPLEFT = BF_TOP | BF_LEFT,
    BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT,
    BF_RECT = BF_TOPLEFT | BF_BOTTOMRIGHT,
    BF_MIDDLE = 0x800,
};
// The one frame drawer: a one-pixel ring on the given sides, the top and left lines in one
// colour, the bottom and right ones in the other; the rectangle shrinks past it. The two
// corners where the colours meet (top right, bottom left) take the bottom-right colour for a
// panel's frame (shadowCorners) and the top-left one for an edge.
void FrameRing(TCanvas &canvas, TRect &r, TColor topLeft, TColor bottomRight, unsigned sides,
               bool shadowCorners);
// The panels' and buttons' 3-D frame: width rings, top-left in one colour, bottom-right in the
// other; the rectangle shrinks by width on every side.
void Frame3D(TCanvas &canvas, TRect &rect, TColor topColor, TColor bottomColor, int width);
// One-pixel edges of the given kind on the given sides; the rectangle shrinks past them.
void DrawEdge(TCanvas &canvas, TRect &r, unsigned edge, unsigned flags);
// A dotted rectangle drawn by inverting, so that drawing it twice removes it.
void DrawFocusRect(TCanvas &canvas, const TRect &r);
enum : int { SM_CXHSCROLL = 21, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3 };
int GetSystemMetrics(int index);

} // namespace tintora
