#include "ExtCtrls.h"

#include "control_p.h"

namespace tintora {

TPanel::TPanel(TComponent *AOwner) : TCustomControl(AOwner)
{
    SetControlStyle(ControlStyle() | csAcceptsControls);
    SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelOuter(TBevelCut b)
{
    FBevelOuter = b;
    Invalidate();
}

void TPanel::SetBevelInner(TBevelCut b)
{
    FBevelInner = b;
    Invalidate();
}

void TPanel::Paint()
{
    TCanvas *c = Canvas();
    TRect r = ClientRect();
    auto bevel = [&](TBevelCut cut) {
        if (cut == TBevelCut::bvNone) return;
        TColor top = cut == TBevelCut::bvLowered ? clBtnShadow : clBtnHighlight;
        TColor bottom = cut == TBevelCut::bvLowered ? clBtnHighlight : clBtnShadow;
        if (cut == TBevelCut::bvSpace) top = bottom = Color();
        Frame3D(*c, r, top, bottom, FBevelWidth);
    };
    bevel(FBevelOuter);
    Frame3D(*c, r, Color(), Color(), FBorderWidth);
    bevel(FBevelInner);
    if (!Caption().empty()) {
        c->Font = Font();
        c->Brush.Style = TBrushStyle::bsClear;
        unsigned flags = DT_SINGLELINE | DT_VCENTER |
                         (Alignment == TAlignment::taLeftJustify    ? DT_LEFT
                          : Alignment == TAlignment::taRightJustify ? DT_RIGHT
                                                                    : DT_CENTER);
        c->DrawText(Caption(), r, flags);
    }
}

TBevel::TBevel(TComponent *AOwner) : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape s)
{
    FShape = s;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle s)
{
    FStyle = s;
    Invalidate();
}

void TBevel::Paint()
{
    TCanvas *c = Canvas();
    TColor first = FStyle == TBevelStyle::bsLowered ? clBtnShadow : clBtnHighlight;
    TColor second = FStyle == TBevelStyle::bsLowered ? clBtnHighlight : clBtnShadow;
    int w = Width(), h = Height();
    c->Pen.Style = TPenStyle::psSolid;
    auto line = [&](TColor col, int x1, int y1, int x2, int y2) {
        c->Pen.Color = col;
        c->MoveTo(x1, y1);
        c->LineTo(x2, y2);
    };
    switch (FShape) {
    case TBevelShape::bsTopLine:
        line(first, 0, 0, w, 0);
        line(second, 0, 1, w, 1);
        break;
    case TBevelShape::bsBottomLine:
        line(first, 0, h - 2, w, h - 2);
        line(second, 0, h - 1, w, h - 1);
        break;
    case TBevelShape::bsLeftLine:
        line(first, 0, 0, 0, h);
        line(second, 1, 0, 1, h);
        break;
    case TBevelShape::bsRightLine:
        line(first, w - 2, 0, w - 2, h);
        line(second, w - 1, 0, w - 1, h);
        break;
    case TBevelShape::bsBox: {
        TRect r = ClientRect();
        Frame3D(*c, r, first, second, 1);
        break;
    }
    case TBevelShape::bsFrame: {
        TRect r = ClientRect();
        Frame3D(*c, r, first, second, 1);
        Frame3D(*c, r, second, first, 1);
        break;
    }
    case TBevelShape::bsSpacer:
        break;
    }
}

TPaintBox::TPaintBox(TComponent *AOwner) : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 105, 105);
}

void TPaintBox::Paint()
{
    TCanvas *c = Canvas();
    c->Font = Font();
    c->Brush.Color = Color();
    if (OnPaint) OnPaint(this);
}

TImage::TImage(TComponent *AOwner) : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 105, 105);
}

void TImage::SetTransparent(bool v)
{
    FTransparent = v;
    FPicture.Transparent = v;
    Invalidate();
}

void TImage::Paint()
{
    TCanvas *c = Canvas();
    FPicture.Transparent = FTransparent;
    if (Stretch)
        c->StretchDraw(ClientRect(), FPicture);
    else if (Center)
        c->Draw((Width() - FPicture.Width()) / 2, (Height() - FPicture.Height()) / 2, FPicture);
    else
        c->Draw(0, 0, FPicture);
}

} // namespace tintora
