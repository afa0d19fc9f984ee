// Device contexts and drawing objects: the drawing services the bitmap record, the frame
// helper and the magnifier are written against.
//
// A device context (HDC) draws onto one of three targets:
//  - a control or a bitmap being painted: the Handle() of its canvas;
//  - a memory context (CreateCompatibleDC), drawing into the bitmap selected into it;
//  - the screen (GetScreenDC), which can be read: BitBlt from it and GetPixel of it. Its
//    coordinates are device pixels (ScreenPixels.h), not the logical units of the windows.
// Every context starts with the black pen, the white brush and (memory contexts) a 1 x 1
// monochrome bitmap selected. Handles are plain pointers to objects of this library; each is
// released by one of the owners at the end of this header or by the matching call.
#pragma once

#include "GdiTypes.h"
#include "GlobalMemory.h"
#include "ScreenPixels.h"

#include <cstdint>

namespace tintora {

struct TGdiObject;
using HGDIOBJ = TGdiObject *;
using HPEN = TGdiObject *;
using HBRUSH = TGdiObject *;
using HBITMAP = TGdiObject *;

// The layout of a device-independent bitmap's information block, byte for byte.
struct BITMAPINFOHEADER
{
    std::uint32_t biSize;
    std::int32_t biWidth;
    std::int32_t biHeight; // positive: rows stored bottom-up
    std::uint16_t biPlanes;
    std::uint16_t biBitCount;
    std::uint32_t biCompression;
    std::uint32_t biSizeImage;
    std::int32_t biXPelsPerMeter;
    std::int32_t biYPelsPerMeter;
    std::uint32_t biClrUsed;
    std::uint32_t biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD
{
    std::uint8_t rgbBlue;
    std::uint8_t rgbGreen;
    std::uint8_t rgbRed;
    std::uint8_t rgbReserved;
};

struct BITMAPINFO
{
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1]; // the colour table or the three masks follow the header
};

inline constexpr std::uint32_t BI_RGB = 0;
inline constexpr std::uint32_t BI_BITFIELDS = 3;
inline constexpr unsigned DIB_RGB_COLORS = 0;

// Raster operations.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD PATCOPY = 0x00F00021;

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;

// System colours.
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;

// --- device contexts -------------------------------------------------------------------------

// The screen (the whole virtual desktop). Release with ReleaseDC.
HDC GetScreenDC();
int ReleaseDC(HDC dc);
// A memory context with a 1 x 1 monochrome bitmap selected, like a fresh one everywhere.
// The reference context is not needed here (all memory contexts are alike).
HDC CreateCompatibleDC(HDC reference);
bool DeleteDC(HDC dc);

// --- objects ---------------------------------------------------------------------------------

HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HGDIOBJ GetStockObject(int which);
// The previously selected object of the same kind, or nullptr when obj cannot be selected
// (a bitmap can be selected into one memory context at a time).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
// Fails (false) for stock objects, unknown handles and objects still selected into a context,
// which keeps the context from drawing with freed memory.
bool DeleteObject(HGDIOBJ obj);

// A bitmap over pixel memory of its own, laid out as the information block says (rows
// bottom-up for a positive height, each padded to four bytes); *bits receives the memory.
// Depths 1, 2, 4, 8, 16, 24 and 32; the colour table (up to 8 bits) or the masks (BI_BITFIELDS)
// are taken from the block. nullptr, with the last error set, when the block is not one.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO *info, unsigned usage, void **bits, void *section,
                         DWORD offset);

// The bytes of one row of such a bitmap: its bits rounded up to whole 32-bit words. Worked out
// in 64 bits, so that a width too large for a bitmap shows as a size too large, not a wrong one.
std::int64_t DibRowStride(std::int64_t width, int bitCount);
// Writes pixel x of a row of such a bitmap: value is the colour (0x00BBGGRR) at 16, 24 and 32
// bits, the colour-table index at 1 to 8 bits.
void PutDibPixel(std::uint8_t *row, int x, int bitCount, std::uint32_t value);

// --- drawing (half-open rectangles, lines without their end point) ---------------------------

bool MoveToEx(HDC dc, int x, int y, TPoint *previous);
bool LineTo(HDC dc, int x, int y);
bool Polyline(HDC dc, const TPoint *points, int count);
// Fills with the selected brush.
bool PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
int FillRect(HDC dc, const TRect *rect, HBRUSH brush);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
// CLR_INVALID when the pixel cannot be read: outside the bitmap or every screen, or a target
// that cannot be read back.
COLORREF GetPixel(HDC dc, int x, int y);
// Copies from a memory context or the screen. Parts of a screen rectangle that lie outside
// every screen are left as they are in the destination.
bool BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);

// The magnifier (Magnifier.h): the 24- or 32-bit bitmap's pixels (the picked one at column
// width / 2, row height / 2) enlarged zoom times into the box of a painting context, the picked
// pixel at the box's centre, with the grid of the large zooms and the averaging area of side
// average outlined; the same painter as the full-screen picture of a Wayland drag uses.
// false for a context that is not being painted or a bitmap that is none.
bool DrawMagnifier(HDC dc, const TRect &box, HBITMAP bitmap, int zoom, int average);

// --- system ----------------------------------------------------------------------------------

// The system colours of the program's fixed scheme, the same as ColorToRGB(clSystemColor | i).
COLORREF GetSysColor(int index);
// Whether the device pixel of the virtual desktop lies on some screen.
bool PtOnScreen(TPoint p);

// --- owners ----------------------------------------------------------------------------------

// The screen's context for one block of work.
class TScreenDC
{
public:
    TScreenDC() : FHandle(GetScreenDC()) {}
    ~TScreenDC() { ReleaseDC(FHandle); }
    TScreenDC(const TScreenDC &) = delete;
    TScreenDC &operator=(const TScreenDC &) = delete;
    HDC Handle() const { return FHandle; }

private:
    HDC FHandle;
};

// A memory context, deleted with its owner.
class TMemoryDC
{
public:
    explicit TMemoryDC(HDC reference = nullptr) : FHandle(CreateCompatibleDC(reference)) {}
    ~TMemoryDC() { DeleteDC(FHandle); }
    TMemoryDC(const TMemoryDC &) = delete;
    TMemoryDC &operator=(const TMemoryDC &) = delete;
    HDC Handle() const { return FHandle; }

private:
    HDC FHandle;
};

// A pen, brush or bitmap made for one block of work, deleted with its owner.
class TGdiObjectOwner
{
public:
    explicit TGdiObjectOwner(HGDIOBJ obj) : FHandle(obj) {}
    ~TGdiObjectOwner()
    {
        if (FHandle) DeleteObject(FHandle);
    }
    TGdiObjectOwner(const TGdiObjectOwner &) = delete;
    TGdiObjectOwner &operator=(const TGdiObjectOwner &) = delete;
    HGDIOBJ Handle() const { return FHandle; }

private:
    HGDIOBJ FHandle;
};

// Selects an object for one block of work and puts the previous one back. Declare it after
// the owner of the object, so that the object is deselected before it is deleted.
class TSelectObject
{
public:
    TSelectObject(HDC dc, HGDIOBJ obj) : FDC(dc), FPrevious(SelectObject(dc, obj)) {}
    ~TSelectObject()
    {
        if (FPrevious) SelectObject(FDC, FPrevious);
    }
    TSelectObject(const TSelectObject &) = delete;
    TSelectObject &operator=(const TSelectObject &) = delete;
    bool Selected() const { return FPrevious != nullptr; }

private:
    HDC FDC;
    HGDIOBJ FPrevious;
};

} // namespace tintora
