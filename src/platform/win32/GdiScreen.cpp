// The screen as a source of pixels for the drawing services, and the system's colours. The
// screen's device context addresses device pixels, as the pixels themselves are read
// (ScreenPixels.h).
#include "Gdi_p.h"
#include "ScreenPixels.h"

#include <vector>

namespace tintora {

bool GrabScreen(QRect want, const std::function<void(QPoint, const QImage &)> &put)
{
    if (want.isEmpty()) return false;
    // A value no colour has marks the pixels that lie on no screen: the caller keeps its own
    // there.
    constexpr COLORREF kOff = 0xFF000000u;
    std::vector<COLORREF> pixels(std::size_t(want.width()) * want.height(), kOff);
    const bool ok = ReadScreenPixels(FromQRect(want), pixels.data());
    // Each row's runs of pixels on a screen, as pictures of one row.
    for (int y = 0; y < want.height(); ++y) {
        const COLORREF *row = pixels.data() + std::size_t(y) * want.width();
        for (int x = 0; x < want.width();) {
            if (row[x] == kOff) {
                ++x;
                continue;
            }
            int end = x;
            while (end < want.width() && row[end] != kOff)
                ++end;
            QImage run(end - x, 1, QImage::Format_RGB32);
            auto *line = reinterpret_cast<QRgb *>(run.scanLine(0));
            for (int i = x; i < end; ++i)
                line[i - x] = qRgb(row[i] & 0xFF, (row[i] >> 8) & 0xFF, (row[i] >> 16) & 0xFF);
            put(QPoint(x, y), run);
            x = end;
        }
    }
    return ok;
}

bool PtOnScreen(TPoint p)
{
    return ScreenPixelOnScreen(p);
}

COLORREF GetSysColor(int index)
{
    // The classic desktop scheme: the program's pictures and frames are drawn in fixed colours,
    // so the system colours are fixed too rather than following a theme.
    switch (index & 0xFF) {
    case 5:
        return COLORREF(clWhite); // window
    case 8:
        return COLORREF(clBlack); // window text
    case 13:
        return COLORREF(0x6A240A); // highlight
    case 14:
        return COLORREF(clWhite); // highlight text
    case 15:
        return COLORREF(0xC8D0D4); // button face
    case 16:
        return COLORREF(clGray); // button shadow
    case 17:
        return COLORREF(clGray); // grey text
    case 18:
        return COLORREF(clBlack); // button text
    case 20:
        return COLORREF(clWhite); // button highlight
    case 21:
        return COLORREF(0x404040); // 3-D dark shadow
    case 22:
        return COLORREF(0xC8D0D4); // 3-D light
    case 23:
        return COLORREF(clBlack); // info text
    case 24:
        return COLORREF(0xE1FFFF); // info background
    default:
        return COLORREF(0xC8D0D4);
    }
}

} // namespace tintora
