// Labels.
#pragma once

#include "Controls.h"

namespace tintora {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TTextLayout { tlTop, tlCenter, tlBottom };

// A static text. With AutoSize the label keeps the size of its text; a right-justified
// auto-sized label keeps its right edge where it stands.
class TLabel : public TGraphicControl
{
public:
    explicit TLabel(TComponent *AOwner);
    void SetCaption(const std::string &s);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment a);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout l);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    bool ShowAccelChar = true;
    bool WordWrap = false;
    TWinControl *FocusControl = nullptr;
    void AdjustBounds();

protected:
    void Paint() override;
    void CMFontChanged() override;
    void Loaded() override;

private:
    bool FAutoSize = true;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    TTextLayout FLayout = TTextLayout::tlTop;
    bool FTransparent = false;
};

} // namespace tintora
