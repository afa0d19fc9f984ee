// The bitmap record: a device-independent bitmap kept in a small record with free routines to
// create it, fill it, address its pixels and stretch it onto a device context. The magnifier
// captures the screen round the pointer into one and shows it enlarged.
//
// Rectangles of the record routines are inclusive (Right and Bottom are the last column and
// row inside); the empty intersection is (-1, -1, -2, -2). Rectangles handed to the drawing
// services (the stretch's destination and clip) are half-open.
#pragma once

#include "Gdi.h"

#include <cstddef>
#include <cstdint>

namespace tintora {

struct TRecPicture
{
    HBITMAP hBitmap = nullptr;             // set when the pixels live in a DIB section
    BITMAPINFOHEADER *pBIHeader = nullptr; // header and colour table or masks, global memory
    std::uint8_t *pBits = nullptr;         // the section's pixels, or a global block of ours
    std::int32_t iLeft = 0;                // where the top-left pixel lies
    std::int32_t iTop = 0;

    TRecPicture() = default;
    // The record owns what it holds: a record going out of scope frees it, so a forgotten
    // RecPictureFree costs nothing.
    ~TRecPicture();
    TRecPicture(const TRecPicture &) = delete;
    TRecPicture &operator=(const TRecPicture &) = delete;
};

// The size of the information block for a depth: the header and colour table up to 8 bits,
// the header and three masks for 16 and 32 bits, the header alone otherwise.
std::size_t RecPictureInfoSize(std::int32_t BitCount);

void RecPictureCreate(TRecPicture &Rec, TPoint Origin, std::int32_t iWidth, std::int32_t iHeight,
                      std::int32_t BitCount, bool UseSection);
void RecPictureFree(TRecPicture &Rec);
// Area (inclusive) nullptr fills the whole bitmap.
void RecPictureFill(TRecPicture &Rec, COLORREF Color, const TRect *Area = nullptr);
TRect RecPictureGetRect(const TRecPicture &Rec);
TRect RecPictureClipRect(const TRecPicture &Rec, const TRect &R);
std::uint8_t *RecPicturePixel(const TRecPicture &Rec, std::int32_t X, std::int32_t Y);
// Nearest-neighbour stretch of the source rectangle (record coordinates) onto the destination
// rectangle of DC, limited to ClipRect (half-open) when given.
void RecPictureStretchBlt(const TRecPicture &Rec, HDC DC, std::int32_t DestX, std::int32_t DestY,
                          std::int32_t DestWidth, std::int32_t DestHeight, std::int32_t SrcX,
                          std::int32_t SrcY, std::int32_t SrcWidth, std::int32_t SrcHeight,
                          DWORD Rop, const TRect *ClipRect = nullptr);

// The magnifier's capture: fills Rec with Background, copies the screen block of Rec's size
// whose centre pixel (width div 2, height div 2) is Centre into it (parts off every screen keep
// Background) and gives the colour of the screen pixel at Centre, read from that same capture,
// or CLR_INVALID when it cannot be read. Rec must be backed by a DIB section.
COLORREF RecPictureCaptureScreen(TRecPicture &Rec, TPoint Centre, COLORREF Background);

// Helpers.
std::int32_t RowStride(std::int32_t Width, std::int32_t Bits);
std::uint8_t *DIBPixel(const BITMAPINFOHEADER *Header, std::uint8_t *Bits, std::int32_t X,
                       std::int32_t Y);
bool IntersectRectIncl(TRect &A, const TRect &B);
// Values must hold |A2 - A1| + 2 entries (inclusive) or |A2 - A1| + 1 (not inclusive).
std::int32_t StepTable(std::int32_t A1, std::int32_t A2, std::int32_t B1, std::int32_t B2,
                       std::int32_t *Values, bool Inclusive);
void *GlobalAllocX(unsigned Flags, std::size_t Bytes);
template <typename T> void GlobalFreeX(T *&P);
void GlobalFreeXRaw(void *&P);
template <typename T> void GlobalGrowX(T *&P, std::size_t Bytes);
void GlobalGrowXRaw(void *&P, std::size_t Bytes);

template <typename T> void GlobalFreeX(T *&P)
{
    void *raw = P;
    try {
        GlobalFreeXRaw(raw);
    } catch (...) {
        P = nullptr;
        throw;
    }
    P = nullptr;
}

template <typename T> void GlobalGrowX(T *&P, std::size_t Bytes)
{
    void *raw = P;
    GlobalGrowXRaw(raw, Bytes);
    P = static_cast<T *>(raw);
}

} // namespace tintora
