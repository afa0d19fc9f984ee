#include "graphics/uRecPicture.h"
#include "Translate.h"

#include "SysUtils.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace tintora {

namespace {

const TRect EmptyRect{-1, -1, -2, -2};

bool validDepth(std::int32_t bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
           bits == 32;
}

// A table of global memory for the length of one call.
struct TGlobalTable
{
    std::int32_t *p;
    explicit TGlobalTable(std::size_t entries)
        : p(static_cast<std::int32_t *>(GlobalAllocX(GMEM_FIXED, entries * sizeof(std::int32_t))))
    {}
    ~TGlobalTable() { GlobalFree(p); }
    TGlobalTable(const TGlobalTable &) = delete;
    TGlobalTable &operator=(const TGlobalTable &) = delete;
};

std::uint32_t *masks(BITMAPINFOHEADER *h)
{
    return reinterpret_cast<std::uint32_t *>(reinterpret_cast<std::uint8_t *>(h) + 40);
}

const RGBQUAD *colourTable(const BITMAPINFOHEADER *h)
{
    return reinterpret_cast<const RGBQUAD *>(reinterpret_cast<const std::uint8_t *>(h) + 40);
}

} // namespace

TRecPicture::~TRecPicture()
{
    try {
        RecPictureFree(*this);
    } catch (...) {
        // Nothing left to do about a block that will not go: the record is zero either way.
    }
}

// --- helpers ---------------------------------------------------------------------------------

std::int32_t RowStride(std::int32_t Width, std::int32_t Bits)
{
    // Callers that allocate check first that the size fits.
    return std::int32_t(DibRowStride(Width, Bits));
}

std::uint8_t *DIBPixel(const BITMAPINFOHEADER *Header, std::uint8_t *Bits, std::int32_t X,
                       std::int32_t Y)
{
    if (!Header || !Bits || X < 0 || Y < 0 || X >= Header->biWidth || Y >= Header->biHeight)
        return nullptr;
    const std::ptrdiff_t stride = RowStride(Header->biWidth, Header->biBitCount);
    return Bits + std::ptrdiff_t(Header->biHeight - Y - 1) * stride +
           std::ptrdiff_t(X) * Header->biBitCount / 8;
}

bool IntersectRectIncl(TRect &A, const TRect &B)
{
    A.Left = std::max(A.Left, B.Left);
    A.Top = std::max(A.Top, B.Top);
    A.Right = std::min(A.Right, B.Right);
    A.Bottom = std::min(A.Bottom, B.Bottom);
    if (A.Right >= A.Left && A.Bottom >= A.Top) return true;
    A = EmptyRect;
    return false;
}

std::int32_t StepTable(std::int32_t A1, std::int32_t A2, std::int32_t B1, std::int32_t B2,
                       std::int32_t *Values, bool Inclusive)
{
    // 64 bits inside, so that ranges spanning more than half the 32-bit range do not wrap.
    std::int64_t N = std::abs(std::int64_t(A2) - A1);
    std::int64_t D = std::abs(std::int64_t(B2) - B1);
    std::int64_t E;
    if (Inclusive) {
        N += 1;
        D += 1;
        E = N - 1;
    } else {
        E = N / 2;
    }
    std::int32_t v = B1;
    Values[0] = v;
    const std::int32_t s = B2 > B1 ? 1 : -1;
    for (std::int64_t i = 1; i <= N; ++i) {
        E -= D;
        while (E < 0) {
            E += N;
            v += s;
        }
        Values[i] = v;
    }
    return std::int32_t(E);
}

void *GlobalAllocX(unsigned Flags, std::size_t Bytes)
{
    void *p = GlobalAlloc(Flags, Bytes);
    if (!p) throw EUserError(Tr("TRecPicture", "メモリが足りません"));
    return p;
}

void GlobalFreeXRaw(void *&P)
{
    if (!P) return;
    void *failed = GlobalFree(P);
    P = nullptr;
    if (failed)
        throw EUserError("GlobalFreeX: GlobalFreeFailed(" + std::to_string(GetLastError()) + ")");
}

void GlobalGrowXRaw(void *&P, std::size_t Bytes)
{
    if (P && GlobalSize(P) >= Bytes) return;
    if (P) GlobalFree(P);
    P = GlobalAlloc(GMEM_FIXED, Bytes);
}

// --- the record ------------------------------------------------------------------------------

std::size_t RecPictureInfoSize(std::int32_t BitCount)
{
    if (BitCount >= 1 && BitCount <= 8) return 40 + 4 * (std::size_t(1) << BitCount);
    if (BitCount == 16 || BitCount == 32) return 52;
    return 40;
}

void RecPictureCreate(TRecPicture &Rec, TPoint Origin, std::int32_t iWidth, std::int32_t iHeight,
                      std::int32_t BitCount, bool UseSection)
{
    if (iWidth <= 0) throw EUserError("RecPictureCreate(): (iWidth  <= 0)");
    if (iHeight <= 0) throw EUserError("RecPictureCreate(): (iHeight <= 0)");
    // A depth the bitmap layout has no place for would make every size below meaningless.
    if (!validDepth(BitCount))
        throw EUserError("RecPictureCreate(): BitCount not in [1, 2, 4, 8, 16, 24, 32]");
    // The image size is a 32-bit field of the header: a bitmap that does not fit is one we
    // cannot have, exactly as if the memory were short.
    const std::int64_t stride = DibRowStride(iWidth, BitCount);
    const std::int64_t imageSize = stride * iHeight;
    if (stride > std::numeric_limits<std::int32_t>::max() ||
        imageSize > std::numeric_limits<std::int32_t>::max())
        throw EUserError(Tr("TRecPicture", "メモリが足りません"));

    const std::size_t S = RecPictureInfoSize(BitCount);
    BITMAPINFOHEADER *h = Rec.pBIHeader;
    // The pixels must be there too: after a failed creation the header is, but they are not,
    // and such a record has to be built again rather than kept.
    if (h && Rec.pBits && h->biWidth == iWidth && h->biHeight == iHeight &&
        h->biBitCount == BitCount && (Rec.hBitmap != nullptr) == UseSection) {
        Rec.iLeft = Origin.X;
        Rec.iTop = Origin.Y;
        return;
    }

    if (Rec.pBIHeader)
        GlobalGrowX(Rec.pBIHeader, S);
    else
        Rec.pBIHeader = static_cast<BITMAPINFOHEADER *>(GlobalAllocX(GMEM_ZEROINIT, S));
    if (!Rec.pBIHeader) throw EUserError("RecPictureCreate(): pBIHeader = nil");
    h = Rec.pBIHeader;
    // A reused block still carries the colour part of its last depth; clear it so that what
    // this depth does not write reads zero, as in a fresh block.
    std::memset(reinterpret_cast<std::uint8_t *>(h) + 40, 0, S - 40);
    if (BitCount == 8) {
        auto *table = reinterpret_cast<RGBQUAD *>(reinterpret_cast<std::uint8_t *>(h) + 40);
        for (int i = 0; i < 256; ++i)
            table[i].rgbBlue = table[i].rgbGreen = table[i].rgbRed = std::uint8_t(i);
    }

    if (Rec.hBitmap) {
        if (!DeleteObject(Rec.hBitmap))
            throw EUserError("RecPictureCreate(): DeleteObject() Failure");
        Rec.hBitmap = nullptr;
        Rec.pBits = nullptr; // they went with the section
    } else {
        GlobalFreeX(Rec.pBits);
    }

    h->biSize = 40;
    h->biWidth = iWidth;
    h->biHeight = iHeight;
    h->biPlanes = 1;
    h->biBitCount = std::uint16_t(BitCount);
    h->biCompression = BitCount == 16 || BitCount == 32 ? BI_BITFIELDS : BI_RGB;
    h->biSizeImage = std::uint32_t(imageSize);
    h->biXPelsPerMeter = 0;
    h->biYPelsPerMeter = 0;
    h->biClrUsed = 0;
    if (BitCount == 16) {
        masks(h)[0] = 0x7C00, masks(h)[1] = 0x03E0, masks(h)[2] = 0x001F;
    } else if (BitCount == 32) {
        masks(h)[0] = 0xFF0000, masks(h)[1] = 0x00FF00, masks(h)[2] = 0x0000FF;
    }

    if (UseSection) {
        void *bits = nullptr;
        Rec.hBitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO *>(h),
                                       DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!Rec.hBitmap) RaiseLastOSError();
        Rec.pBits = static_cast<std::uint8_t *>(bits);
    } else {
        Rec.hBitmap = nullptr;
        Rec.pBits = static_cast<std::uint8_t *>(GlobalAllocX(GMEM_FIXED, h->biSizeImage));
    }
    Rec.iLeft = Origin.X;
    Rec.iTop = Origin.Y;
}

void RecPictureFree(TRecPicture &Rec)
{
    // The record is zero afterwards even when a block refuses to go, so it can be created again.
    struct Zero
    {
        TRecPicture &r;
        ~Zero()
        {
            r.hBitmap = nullptr;
            r.pBIHeader = nullptr;
            r.pBits = nullptr;
            r.iLeft = r.iTop = 0;
        }
    } zero{Rec};
    if (Rec.hBitmap) {
        DeleteObject(Rec.hBitmap);
        Rec.pBits = nullptr;
    } else if (Rec.pBits) {
        GlobalFreeX(Rec.pBits);
    }
    if (Rec.pBIHeader) GlobalFreeX(Rec.pBIHeader);
}

TRect RecPictureGetRect(const TRecPicture &Rec)
{
    if (!Rec.pBIHeader) return EmptyRect;
    return TRect{Rec.iLeft, Rec.iTop, Rec.iLeft + Rec.pBIHeader->biWidth - 1,
                 Rec.iTop + Rec.pBIHeader->biHeight - 1};
}

TRect RecPictureClipRect(const TRecPicture &Rec, const TRect &R)
{
    TRect A = RecPictureGetRect(Rec);
    if (!Rec.pBIHeader) return A;
    IntersectRectIncl(A, R);
    return A;
}

std::uint8_t *RecPicturePixel(const TRecPicture &Rec, std::int32_t X, std::int32_t Y)
{
    const std::int64_t x = std::int64_t(X) - Rec.iLeft, y = std::int64_t(Y) - Rec.iTop;
    if (x < 0 || y < 0 || x > std::numeric_limits<std::int32_t>::max() ||
        y > std::numeric_limits<std::int32_t>::max())
        return nullptr;
    return DIBPixel(Rec.pBIHeader, Rec.pBits, std::int32_t(x), std::int32_t(y));
}

void RecPictureFill(TRecPicture &Rec, COLORREF Color, const TRect *Area)
{
    const BITMAPINFOHEADER *h = Rec.pBIHeader;
    if (!h || !Rec.pBits) return;
    const std::int32_t bits = h->biBitCount;
    if (bits == 8 && !Area) {
        // Row padding included: the whole block is one index.
        std::memset(Rec.pBits, std::uint8_t(Color), h->biSizeImage);
        return;
    }
    const TRect A = Area ? RecPictureClipRect(Rec, *Area) : RecPictureGetRect(Rec);
    if (A.Right < A.Left || A.Bottom < A.Top) return;
    std::uint8_t *p = RecPicturePixel(Rec, A.Left, A.Top);
    const std::int32_t n = A.Right - A.Left + 1;
    if (bits == 24 || bits == 8 || bits == 16 || bits == 32) {
        if (bits == 24) {
            for (std::int32_t i = 0; i < n; ++i) {
                p[3 * i] = std::uint8_t(Color >> 16);
                p[3 * i + 1] = std::uint8_t(Color >> 8);
                p[3 * i + 2] = std::uint8_t(Color);
            }
        } else if (bits == 8) {
            std::memset(p, std::uint8_t(Color), std::size_t(n));
        } else {
            for (std::int32_t i = 0; i < n; ++i)
                PutDibPixel(p, i, bits, Color);
        }
        const std::size_t bytes = std::size_t(n) * bits / 8;
        for (std::int32_t y = A.Top + 1; y <= A.Bottom; ++y)
            std::memcpy(RecPicturePixel(Rec, A.Left, y), p, bytes);
        return;
    }
    // Below a byte a pixel does not start on a byte of its own: pixel by pixel, every row.
    for (std::int32_t y = A.Top; y <= A.Bottom; ++y) {
        std::uint8_t *row = RecPicturePixel(Rec, Rec.iLeft, y);
        for (std::int32_t x = A.Left; x <= A.Right; ++x)
            PutDibPixel(row, x - Rec.iLeft, bits, Color);
    }
}

void RecPictureStretchBlt(const TRecPicture &Rec, HDC DC, std::int32_t DestX, std::int32_t DestY,
                          std::int32_t DestWidth, std::int32_t DestHeight, std::int32_t SrcX,
                          std::int32_t SrcY, std::int32_t SrcWidth, std::int32_t SrcHeight,
                          DWORD Rop, const TRect *ClipRect)
{
    const BITMAPINFOHEADER *h = Rec.pBIHeader;
    if (!h || !Rec.pBits)
        return; // a record never created, or whose creation failed, has nothing to show

    // Only the part of the source inside the bitmap is used, stretched over the whole
    // destination.
    std::int64_t sx = std::int64_t(SrcX) - Rec.iLeft, sy = std::int64_t(SrcY) - Rec.iTop;
    std::int64_t sw = SrcWidth, sh = SrcHeight;
    if (sx < 0) {
        sw += sx;
        sx = 0;
    }
    if (sy < 0) {
        sh += sy;
        sy = 0;
    }
    if (sx + sw > h->biWidth) sw = h->biWidth - sx;
    if (sy + sh > h->biHeight) sh = h->biHeight - sy;

    const std::int32_t bits = h->biBitCount;
    if (bits != 4 && bits != 8 && bits != 24)
        throw EUserError("RecPictureStretchBlt: biBitCount not in [4, 8, 24]");

    std::int64_t rl = DestX, rt = DestY;
    std::int64_t rr = std::int64_t(DestX) + DestWidth, rb = std::int64_t(DestY) + DestHeight;
    if (ClipRect) {
        rl = std::max<std::int64_t>(rl, ClipRect->Left);
        rt = std::max<std::int64_t>(rt, ClipRect->Top);
        rr = std::min<std::int64_t>(rr, ClipRect->Right);
        rb = std::min<std::int64_t>(rb, ClipRect->Bottom);
    }
    if (DestWidth < 1 || DestHeight < 1 || sw < 1 || sh < 1 || rr <= rl || rb <= rt) return;

    TGlobalTable XMap(std::size_t(DestWidth) + 1), YMap(std::size_t(DestHeight) + 1);
    StepTable(0, DestWidth - 1, 0, std::int32_t(sw - 1), XMap.p, true);
    StepTable(0, DestHeight - 1, 0, std::int32_t(sh - 1), YMap.p, true);

    // The whole working memory: one row of 24-bit pixels, whatever the sizes.
    TRecPicture Row;
    RecPictureCreate(Row, TPoint{0, 0}, DestWidth, 1, 24, true);
    TMemoryDC mem;
    TSelectObject selected(mem.Handle(), Row.hBitmap);

    const std::int32_t x0 = std::int32_t(rl - DestX), x1 = std::int32_t(rr - DestX - 1);
    const std::int32_t y0 = std::int32_t(rt - DestY), y1 = std::int32_t(rb - DestY - 1);
    const RGBQUAD *table = colourTable(h);
    const std::int32_t columns = x1 - x0 + 1;
    std::int64_t converted = -1;
    for (std::int32_t i = y0; i <= y1; ++i) {
        const std::int64_t srcRow = sy + YMap.p[i];
        if (srcRow != converted) {
            const std::uint8_t *src = DIBPixel(h, Rec.pBits, 0, std::int32_t(srcRow));
            std::uint8_t *out = Row.pBits;
            const std::int32_t *xmap = XMap.p + x0;
            if (bits == 24) {
                for (std::int32_t k = 0; k < columns; ++k, out += 3) {
                    const std::uint8_t *p = src + 3 * (sx + xmap[k]);
                    out[0] = p[0], out[1] = p[1], out[2] = p[2];
                }
            } else {
                for (std::int32_t k = 0; k < columns; ++k, out += 3) {
                    const std::int64_t x = sx + xmap[k];
                    // Four bits: the high half of a byte is the left pixel.
                    const int index = bits == 8 ? src[x] : (src[x / 2] >> (x % 2 ? 0 : 4)) & 15;
                    out[0] = table[index].rgbBlue;
                    out[1] = table[index].rgbGreen;
                    out[2] = table[index].rgbRed;
                }
            }
            converted = srcRow;
        }
        BitBlt(DC, std::int32_t(rl), DestY + i, columns, 1, mem.Handle(), 0, 0, Rop);
    }
}

COLORREF RecPictureCaptureScreen(TRecPicture &Rec, TPoint Centre, COLORREF Background)
{
    if (!Rec.hBitmap) throw EUserError("RecPictureCaptureScreen: hBitmap = nil");
    const std::int32_t w = Rec.pBIHeader->biWidth, hgt = Rec.pBIHeader->biHeight;
    TScreenDC screen;
    RecPictureFill(Rec, Background);
    bool copied = false;
    {
        TMemoryDC mem;
        TSelectObject selected(mem.Handle(), Rec.hBitmap);
        if (selected.Selected())
            copied = BitBlt(mem.Handle(), 0, 0, w, hgt, screen.Handle(), Centre.X - w / 2,
                            Centre.Y - hgt / 2, SRCCOPY);
    }
    // The centre of the capture is the pixel under the pointer: read it from there instead of
    // asking the screen a second time.
    if (!copied || !PtOnScreen(Centre)) return CLR_INVALID;
    const std::uint8_t *p = RecPicturePixel(Rec, Rec.iLeft + w / 2, Rec.iTop + hgt / 2);
    switch (Rec.pBIHeader->biBitCount) {
    case 24:
    case 32:
        return RGB(p[2], p[1], p[0]);
    default:
        return CLR_INVALID; // only true-colour records hold a screen pixel as it is
    }
}

} // namespace tintora
