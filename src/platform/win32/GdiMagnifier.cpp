// The magnifier on a control's canvas, through the desktop services' one painter of it.
#include "Gdi_p.h"
#include "magnifierpaint_p.h"

namespace tintora {

bool DrawMagnifier(HDC dc, const TRect &box, HBITMAP bitmap, int zoom, int average)
{
    const auto *bm = dynamic_cast<const TGdiBitmap *>(bitmap);
    if (!dc || dynamic_cast<const TGdiDC *>(dc) || !dc->painter || !bm ||
        (bm->bitCount != 24 && bm->bitCount != 32))
        return false;
    const QImage block = bm->ToImage(QRect(0, 0, bm->width, bm->height));
    PaintMagnifier(*dc->painter, ToQRect(box), block, TMagnifierView{zoom, average}, false);
    return true;
}

} // namespace tintora
