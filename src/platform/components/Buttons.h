// Speed buttons: tool buttons with a glyph, grouped toggles and the all-up rule.
#pragma once

#include "Controls.h"

namespace tintora {

enum class TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TSpeedButton : public TGraphicControl
{
public:
    explicit TSpeedButton(TComponent *AOwner);
    ~TSpeedButton() override;

    // Buttons of one parent with the same GroupIndex (not 0) are toggles of which at most one
    // is down; with AllowAllUp the down one can be clicked up again.
    void SetGroupIndex(int v);
    bool Down() const { return FDown; }
    void SetDown(bool v);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool v);
    bool Flat() const { return FFlat; }
    void SetFlat(bool v);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    // The glyph holds NumGlyphs pictures side by side: up, disabled, clicked, down.
    void SetGlyph(const TBitmap &b);
    void SetNumGlyphs(int n);
    TButtonLayout Layout = TButtonLayout::blGlyphLeft;
    int Margin = -1;
    int Spacing = 4;
    TButtonState State() const { return FState; }
    void Click() override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMMouseEnter() override;
    void CMMouseLeave() override;
    void CMEnabledChanged() override;
    TButtonState FState = TButtonState::bsUp;
    bool FDragging = false;

private:
    void updateExclusive();
    int FGroupIndex = 0;
    bool FDown = false;
    bool FAllowAllUp = false;
    bool FFlat = false;
    bool FTransparent = true;
    TBitmap FGlyph;
    int FNumGlyphs = 1;
    bool FMouseInControl = false;
};

} // namespace tintora
