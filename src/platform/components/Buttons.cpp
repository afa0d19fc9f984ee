/*
 * Runs a button drawn on its parent, from mouse press to click, and keeps grouped buttons
 * exclusive. FDown is the lasting toggle, while FState is the look Paint shows, which changes
 * during a press before anything is decided. A left press starts tracking, moves switch the look
 * as the pointer leaves and returns, and the release settles the toggle and raises the click.
 * Group rules have no object of their own: a button that changes walks its parent's controls and
 * writes straight into its peers.
 */
#include "Buttons.h"

#include "ExtCtrls.h"
#include "control_p.h"

namespace tintora {

TSpeedButton::TSpeedButton(TComponent *AOwner) : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 23, 22);
    // The button raises its click itself, on a release over the pressed button.
    SetControlStyle((ControlStyle() | csCaptureMouse) & ~csClickEvents);
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetGroupIndex(int v)
{
    // Joining a group while down raises the peer that was down, and this button's all-up setting
    // is imposed on the whole group.
    FGroupIndex = v;
    updateExclusive();
}

void TSpeedButton::SetDown(bool v)
{
    // A button outside a group cannot stay down, so a request for it turns into a request for up.
    if (FGroupIndex == 0) v = false;
    if (v == FDown) return;
    // The down button of a strict group refuses to go up by itself; it rises only when a peer goes
    // down, through updateExclusive.
    if (FDown && !v && !FAllowAllUp) return;
    FDown = v;
    if (v) {
        if (FState == TButtonState::bsUp) Invalidate();
        FState = TButtonState::bsExclusive;
    } else {
        FState = TButtonState::bsUp;
    }
    Repaint();
    if (v) updateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool v)
{
    FAllowAllUp = v;
    updateExclusive();
}

// Makes the group agree with this button: if it is down the others go up, and all take its all-up
// setting. Without a group or a parent there is nothing to do.
void TSpeedButton::updateExclusive()
{
    if (FGroupIndex == 0 || !Parent()) return;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto *b = dynamic_cast<TSpeedButton *>(Parent()->Controls(i));
        if (!b || b == this || b->FGroupIndex != FGroupIndex) continue;
        if (FDown && b->FDown) {
            // Written directly, since SetDown would refuse to raise the button in a strict group.
            b->FDown = false;
            b->FState = TButtonState::bsUp;
            b->Invalidate();
        }
        b->FAllowAllUp = FAllowAllUp;
    }
}

void TSpeedButton::SetFlat(bool v)
{
    FFlat = v;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool v)
{
    FTransparent = v;
    SetControlStyle(v ? ControlStyle() & ~csOpaque : ControlStyle() | csOpaque);
    Invalidate();
}

void TSpeedButton::SetGlyph(const TBitmap &b)
{
    FGlyph = b;
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int n)
{
    // Paint divides the glyph's width by this count, so it stays at least 1; 0 becomes 1 and 6
    // becomes 4.
    FNumGlyphs = std::clamp(n, 1, 4);
    Invalidate();
}

void TSpeedButton::CMEnabledChanged()
{
    // FDown survives disabling, so a toggle that was down comes back down when enabled again.
    FState = Enabled() ? (FDown ? TButtonState::bsExclusive : TButtonState::bsUp)
                       : TButtonState::bsDisabled;
    Invalidate();
}

void TSpeedButton::CMMouseEnter()
{
    FMouseInControl = true;
    // Only a flat button's frame depends on the pointer, so others need no redraw.
    if (FFlat) Invalidate();
}

void TSpeedButton::CMMouseLeave()
{
    FMouseInControl = false;
    if (FFlat) Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button == TMouseButton::mbLeft && Enabled()) {
        // A toggle already down keeps its held look, but the press is still tracked so that its
        // release can raise it.
        if (!FDown) {
            FState = TButtonState::bsDown;
            Repaint();
        }
        FDragging = true;
    }
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!FDragging) return;
    bool inside = X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight();
    // Outside the button the look falls back to the resting one; inside, a button that is not down
    // looks pressed again.
    TButtonState s = FDown ? TButtonState::bsExclusive : TButtonState::bsUp;
    if (inside) s = FDown ? TButtonState::bsExclusive : TButtonState::bsDown;
    if (s != FState) {
        FState = s;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!FDragging || Button != TMouseButton::mbLeft) return;
    FDragging = false;
    bool inside = X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight();
    if (FGroupIndex == 0) {
        FState = TButtonState::bsUp;
        // A flat button thus loses its frame after the click until the pointer enters anew.
        FMouseInControl = false;
        Invalidate();
        if (inside) Click();
    } else if (inside) {
        // A toggle: the down button goes up only where all may be up; Click sees the new state.
        SetDown(!FDown);
        if (FDown || FAllowAllUp || !inside)
            FState = FDown ? TButtonState::bsExclusive : TButtonState::bsUp;
        Invalidate();
        // The click is raised even when a strict group kept the button down, so a handler must not
        // assume that Down has changed.
        Click();
    } else {
        FState = FDown ? TButtonState::bsExclusive : TButtonState::bsUp;
        Invalidate();
    }
}

void TSpeedButton::Click()
{
    TGraphicControl::Click();
}

void TSpeedButton::Paint()
{
    TCanvas *c = Canvas();
    TRect r = ClientRect();
    bool pressed = FState == TButtonState::bsDown || FState == TButtonState::bsExclusive;
    // Only a button both flat and transparent lets the parent's background show through.
    if (!FTransparent || !FFlat) {
        c->Brush.Color = clBtnFace;
        c->Brush.Style = TBrushStyle::bsSolid;
        c->FillRect(r);
    }
    if (FState == TButtonState::bsExclusive) {
        // A button held down by its group: a checkered lighter face, as Win32 draws it.
        for (int y = 2; y < r.Bottom - 2; ++y)
            for (int x = 2 + (y & 1); x < r.Right - 2; x += 2)
                c->SetPixel(x, y, clBtnHighlight);
    }
    // A flat button at rest has no frame; it gets a thin one under the pointer or while pressed,
    // where other buttons have a double one.
    if (!FFlat || FMouseInControl || pressed) {
        TRect f = r;
        if (FFlat) {
            Frame3D(*c, f, pressed ? clBtnShadow : clBtnHighlight,
                    pressed ? clBtnHighlight : clBtnShadow, 1);
        } else if (pressed) {
            Frame3D(*c, f, cl3DDkShadow, clBtnHighlight, 1);
            Frame3D(*c, f, clBtnShadow, cl3DLight, 1);
        } else {
            Frame3D(*c, f, clBtnHighlight, cl3DDkShadow, 1);
            Frame3D(*c, f, cl3DLight, clBtnShadow, 1);
        }
    }
    int offset = pressed ? 1 : 0;
    if (!FGlyph.Empty()) {
        int n = std::max(1, FNumGlyphs);
        int gw = FGlyph.Width() / n, gh = FGlyph.Height();
        // A state without its own picture uses the first one: with three pictures, a button held
        // down by its group still draws picture 0.
        int index = 0;
        if (FState == TButtonState::bsDisabled && n > 1)
            index = 1;
        else if (FState == TButtonState::bsDown && n > 2)
            index = 2;
        else if (FState == TButtonState::bsExclusive && n > 3)
            index = 3;
        TBitmap part(gw, gh);
        part.Canvas().CopyRect(Rect(0, 0, gw, gh), FGlyph.Canvas(), Bounds(index * gw, 0, gw, gh));
        part.Transparent = true;
        // The key colour is taken from the whole strip, so every picture leaves out the same
        // colour.
        part.SetTransparentColor(FGlyph.TransparentColor());
        int textW = Caption().empty() ? 0 : c->TextWidth(Caption()) + Spacing;
        // Glyph and caption are centred as one block. A 16-pixel glyph without caption on a button
        // 23 wide starts at (23 - 16) / 2 = 3, or 4 when pressed.
        int x = (Width() - gw - textW) / 2 + offset, y = (Height() - gh) / 2 + offset;
        if (FState == TButtonState::bsDisabled && n == 1) {
            // Embossed grey, as a disabled glyph without its own picture is drawn.
            TBitmap mono(gw, gh);
            TColor key = FGlyph.TransparentColor();
            // Fuchsia marks the background here because the shape is drawn in the shadow colour
            // alone.
            mono.Canvas().Brush.Color = clFuchsia;
            mono.Canvas().FillRect(Rect(0, 0, gw, gh));
            for (int yy = 0; yy < gh; ++yy)
                for (int xx = 0; xx < gw; ++xx) {
                    TColor p = part.Canvas().Pixel(xx, yy);
                    // Light pixels drop out so that only the darker outline remains: silver sums
                    // to 576 and is skipped, mid grey sums to 384 and is drawn.
                    if (p != key && GetRValue(p) + GetGValue(p) + GetBValue(p) < 3 * 192)
                        mono.Canvas().SetPixel(xx, yy, clBtnShadow);
                }
            mono.Transparent = true;
            mono.SetTransparentColor(clFuchsia);
            c->Draw(x, y, mono);
        } else {
            c->Draw(x, y, part);
        }
        if (!Caption().empty()) {
            c->Font = Font();
            // A clear brush keeps the text from painting a box over the face.
            c->Brush.Style = TBrushStyle::bsClear;
            c->TextOut(x + gw + Spacing, (Height() - c->TextHeight(Caption())) / 2 + offset,
                       Caption());
        }
    } else if (!Caption().empty()) {
        c->Font = Font();
        if (FState == TButtonState::bsDisabled) c->Font.Color = clGrayText;
        c->Brush.Style = TBrushStyle::bsClear;
        TRect tr = r;
        tr.Left += offset;
        tr.Top += offset;
        c->DrawText(Caption(), tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

} // namespace tintora
