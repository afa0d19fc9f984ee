// Panels, bevels, paint boxes and images.
#pragma once

#include "Controls.h"
#include "StdCtrls.h"

namespace tintora {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TCustomControl
{
public:
    explicit TPanel(TComponent *AOwner);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut b);
    void SetBevelInner(TBevelCut b);
    TAlignment Alignment = TAlignment::taCenter;

protected:
    void Paint() override;

private:
    TBevelCut FBevelOuter = TBevelCut::bvRaised;
    TBevelCut FBevelInner = TBevelCut::bvNone;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
};

enum class TBevelShape {
    bsBox,
    bsFrame,
    bsTopLine,
    bsBottomLine,
    bsLeftLine,
    bsRightLine,
    bsSpacer
};
enum class TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl
{
public:
    explicit TBevel(TComponent *AOwner);
    void SetShape(TBevelShape s);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle s);

protected:
    void Paint() override;

private:
    TBevelShape FShape = TBevelShape::bsBox;
    TBevelStyle FStyle = TBevelStyle::bsLowered;
};

// A windowless area its owner paints in OnPaint.
class TPaintBox : public TGraphicControl
{
public:
    explicit TPaintBox(TComponent *AOwner);
    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};

// Shows a picture; Transparent leaves out the picture's transparent colour.
class TImage : public TGraphicControl
{
public:
    explicit TImage(TComponent *AOwner);
    TBitmap &Picture() { return FPicture; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    bool Stretch = false;
    bool Center = false;

protected:
    void Paint() override;

private:
    TBitmap FPicture;
    bool FTransparent = false;
};

} // namespace tintora
