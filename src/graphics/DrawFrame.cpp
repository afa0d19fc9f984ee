#include "graphics/DrawFrame.h"

namespace tintora {

namespace {

struct FrameColours
{
    COLORREF outerTopLeft, innerTopLeft, outerBottomRight, innerBottomRight;
};
constexpr FrameColours Sunken{0x808080, 0x000000, 0xFFFFFF, 0xC0C0C0};
constexpr FrameColours Raised{0xFFFFFF, 0xC0C0C0, 0x000000, 0x808080};

// One stroke of the frame with a pen of its own; the context's pen comes back afterwards.
void stroke(HDC dc, COLORREF color, TPoint a, TPoint b, TPoint c)
{
    TGdiObjectOwner pen(CreatePen(PS_SOLID, 1, color));
    TSelectObject selected(dc, pen.Handle());
    const TPoint points[] = {a, b, c};
    Polyline(dc, points, 3);
}

} // namespace

void DrawFrame(HDC dc, const TRect &rect, bool raised, std::int32_t fill)
{
    const FrameColours &c = raised ? Raised : Sunken;
    const int L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
    // Each segment leaves out its end point, so (R-1, T) and (R-2, T+1) stay as they were.
    stroke(dc, c.outerTopLeft, {L, B - 2}, {L, T}, {R - 1, T});
    stroke(dc, c.innerTopLeft, {L + 1, B - 3}, {L + 1, T + 1}, {R - 2, T + 1});
    stroke(dc, c.outerBottomRight, {L, B - 1}, {R - 1, B - 1}, {R - 1, T});
    stroke(dc, c.innerBottomRight, {L + 1, B - 2}, {R - 2, B - 2}, {R - 2, T + 1});
    // A rectangle of four pixels or less across has no inside to fill.
    if (fill != -1 && R - L > 4 && B - T > 4) {
        TGdiObjectOwner brush(CreateSolidBrush(COLORREF(fill)));
        TSelectObject selected(dc, brush.Handle());
        PatBlt(dc, L + 2, T + 2, R - L - 4, B - T - 4, PATCOPY);
    }
}

} // namespace tintora
