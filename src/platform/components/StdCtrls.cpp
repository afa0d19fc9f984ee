/*
 * Draws a static text and, while FAutoSize is on, fits the label's bounds to it. Changes that can
 * affect the size go through AdjustBounds, and those that alter the look call Invalidate. Paint
 * turns alignment, layout and the two public flags into DrawText flags.
 */
#include "StdCtrls.h"

#include "control_p.h"

#include <QFontMetrics>

namespace tintora {

TLabel::TLabel(TComponent *AOwner) : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetCaption(const std::string &s)
{
    TControl::SetCaption(s);
    AdjustBounds();
    Invalidate();
}

void TLabel::SetAutoSize(bool v)
{
    FAutoSize = v;
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment a)
{
    FAlignment = a;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetLayout(TTextLayout l)
{
    FLayout = l;
    Invalidate();
}

void TLabel::SetTransparent(bool v)
{
    FTransparent = v;
    Invalidate();
}

void TLabel::CMFontChanged()
{
    AdjustBounds();
}

void TLabel::Loaded()
{
    // AdjustBounds returns early while csLoading is set, so the measuring waits until the base
    // call has run.
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TLabel::AdjustBounds()
{
    if (!FAutoSize || (ComponentState() & csLoading)) return;
    QFontMetrics fm(ToQFont(const_cast<TLabel *>(this)->Font()));
    QString text = ToQ(Caption());
    if (ShowAccelChar) text.remove(QLatin1Char('&'));
    // An empty caption is measured as one space, so the label doesn't shrink to zero width.
    int w = fm.horizontalAdvance(text.isEmpty() ? QStringLiteral(" ") : text);
    int h = fm.height();
    int left = Left();
    // Holds the right edge still: at left 100 and width 65, a text 40 wide moves left to 125, and
    // the edge stays at 165.
    if (FAlignment == TAlignment::taRightJustify) left = Left() + Width() - w;
    SetBounds(left, Top(), w, h);
}

void TLabel::Paint()
{
    TCanvas *c = Canvas();
    if (!FTransparent) {
        c->Brush.Color = Color();
        c->Brush.Style = TBrushStyle::bsSolid;
        c->FillRect(ClientRect());
    }
    c->Brush.Style = TBrushStyle::bsClear;
    c->Font = Font();
    if (!Enabled()) c->Font.Color = clGrayText;
    TRect r = ClientRect();
    unsigned flags = FAlignment == TAlignment::taRightJustify ? DT_RIGHT
                     : FAlignment == TAlignment::taCenter     ? DT_CENTER
                                                              : DT_LEFT;
    if (FLayout == TTextLayout::tlCenter)
        flags |= DT_VCENTER;
    else if (FLayout == TTextLayout::tlBottom)
        flags |= DT_BOTTOM;
    if (!WordWrap) flags |= DT_SINGLELINE;
    if (!ShowAccelChar) flags |= DT_NOPREFIX;
    c->DrawText(Caption(), r, flags);
}

} // namespace tintora
