#include "app/ColourEditor.h"

#include "KeyState.h"
#include "Translate.h"
#include "graphics/DrawFrame.h"

namespace tintora {

TColourEditor::TColourEditor(TComponent *AOwner, TWinControl *AParent) : TComponent(AOwner)
{
    SetName("ColourEditor");

    Label1 = new TLabel(AOwner);
    Label1->SetName("Label1");
    Label1->SetParent(AParent);
    Label1->SetAlignment(TAlignment::taRightJustify);
    Label1->SetBounds(20, 56, 20, 13);
    Label1->SetCaption(Tr("TfrmTintora", "色："));

    pboxColor = new TPaintBox(AOwner);
    pboxColor->SetName("pboxColor");
    pboxColor->SetParent(AParent);
    pboxColor->SetBounds(40, 42, 41, 42);
    pboxColor->OnPaint = [this](TObject *s) { pboxColorPaint(s); };

    // Created column by column, so that Tab walks down the left column and then the right.
    auto field = [&](const char *name, int tag, int x, int y, const std::string &label,
                     int labelX) {
        return colourField(AOwner, AParent, name, tag, x, y, label, labelX);
    };
    edtRed = field("edtRed", tagRed, 40, 92, Tr("TfrmTintora", "赤："), 20);
    edtGrn = field("edtGrn", tagGreen, 40, 116, Tr("TfrmTintora", "緑："), 20);
    edtBlu = field("edtBlu", tagBlue, 40, 140, Tr("TfrmTintora", "青："), 20);
    edtHue = field("edtHue", tagHue, 40, 172, Tr("TfrmTintora", "色相："), 7);
    edtSat = field("edtSat", tagSaturation, 40, 196, Tr("TfrmTintora", "彩度："), 7);
    edtBri = field("edtBri", tagValue, 40, 220, Tr("TfrmTintora", "明度："), 7);
    edtY = field("edtY", tagY, 143, 92, Tr("TfrmTintora", "Y："), 129);
    edtCb = field("edtCb", tagCb, 143, 116, Tr("TfrmTintora", "Cb："), 122);
    edtCr = field("edtCr", tagCr, 143, 140, Tr("TfrmTintora", "Cr："), 122);
    edtHSLHue = field("edtHSLHue", tagHslHue, 144, 172, Tr("TfrmTintora", "色相："), 111);
    edtHSLSat = field("edtHSLSat", tagHslSaturation, 144, 196, Tr("TfrmTintora", "彩度："), 111);
    edtHSLBri = field("edtHSLBri", tagHslLuminance, 144, 220, Tr("TfrmTintora", "輝度："), 111);
}

TEditTrackBarPlx *TColourEditor::colourField(TComponent *owner, TWinControl *parent,
                                             const char *name, int tag, int x, int y,
                                             const std::string &label, int labelX)
{
    auto *e = new TEditTrackBarPlx(owner);
    e->SetName(name);
    e->SetParent(parent);
    e->SetBounds(x, y, 60, 21);
    e->SetTag(tag);
    e->SetMin(0);
    e->SetMax(FieldMax(tag));
    e->SetPrecision(1);
    e->LineSize = 1;
    e->PageSize = 5;
    e->Wrap = false;
    e->SetHex(false);
    e->SetTrackBarStyle(TEditTrackBarPlxStyle::etbpsNormal);
    e->SetButtons(etbpbUpDownBit | etbpbTrackBarBit);
    e->SetMaxLength(3);
    e->SetAutoSelect(false);
    e->SetPosition(0);
    e->OnChange = [this](TObject *s) { edtFactorChange(s); };
    e->OnEnter = [this](TObject *s) { edtEnter(s); };
    e->OnKeyPress = [this](TObject *s, char32_t &k) { edtRedKeyPress(s, k); };
    FFields[tag] = e;

    // Right-justified and sized to its text once loaded, the label keeps its right edge on the
    // field's left edge whatever the font makes of its width.
    auto *l = new TLabel(owner);
    l->SetName("Label" + std::to_string(tag + 2));
    l->SetParent(parent);
    l->SetAlignment(TAlignment::taRightJustify);
    l->SetBounds(labelX, y + 4, x - labelX, 13);
    l->SetCaption(label);
    l->FocusControl = e;
    FFieldLabels[tag] = l;
    return e;
}

TRgb TColourEditor::Rgb() const
{
    return {static_cast<std::uint8_t>(FRed), static_cast<std::uint8_t>(FGreen),
            static_cast<std::uint8_t>(FBlue)};
}

void TColourEditor::SetRgb(TRgb colour)
{
    FRed = colour.R;
    FGreen = colour.G;
    FBlue = colour.B;
    RgbChanged();
}

void TColourEditor::SetEditValue(TEditTrackBarPlx *edit, int v)
{
    // A field already at v keeps its text: the user may be typing "300" into a field of 255.
    if (edit->Position() != v) edit->SetPosition(v);
}

void TColourEditor::ShowColorFields()
{
    TUpdatingLock lock(FUpdating);
    for (int tag = 0; tag < FieldCount; ++tag)
        SetEditValue(FFields[tag], ShownValue(tag));
}

void TColourEditor::PaintSwatch()
{
    // Painted before this returns, together with the fields just written and anything else
    // waiting (the magnifier during a drag): one flush to the screen for all of them.
    pboxColor->Invalidate();
    pboxColor->Update();
    if (OnChange) OnChange(this);
}

void TColourEditor::edtFactorChange(TObject *Sender)
{
    auto *c = dynamic_cast<TControl *>(Sender);
    std::string text;
    if (auto *e = dynamic_cast<TCustomEdit *>(Sender))
        text = e->Text();
    else if (c)
        text = c->Caption();
    FactorChange(c ? c->Tag() : -1, text);
}

void TColourEditor::edtRedKeyPress(TObject *, char32_t &Key)
{
    if (Key >= 32 && !(Key >= '0' && Key <= '9')) {
        Key = 0;
        MessageBeep(0);
    }
}

void TColourEditor::edtEnter(TObject *Sender)
{
    // Selected once the focus change and the click that caused it are over; selecting now
    // would be undone by the edit placing its caret under the pointer.
    if (auto *e = dynamic_cast<TCustomEdit *>(Sender)) e->PostCall([e] { e->SelectAll(); });
}

void TColourEditor::pboxColorPaint(TObject *)
{
    TCanvas *c = pboxColor->Canvas();
    const int w = pboxColor->Width(), h = pboxColor->Height();
    DrawFrame(c->Handle(), Rect(0, 0, w, h), false);
    const TBrush saved = c->Brush;
    c->Brush.Color = static_cast<TColor>(FColor & 0xFFFFFF);
    c->Brush.Style = TBrushStyle::bsSolid;
    c->FillRect(Rect(2, 2, w - 2, h - 2));
    c->Brush = saved;
}

TColourEditor::TColourValues TColourEditor::Values() const
{
    return {.Red = FRed,
            .Green = FGreen,
            .Blue = FBlue,
            .Hue = FHue,
            .Saturation = FSaturation,
            .Value = FValue,
            .HslHue = FHslHue,
            .HslSaturation = FHslSaturation,
            .HslLuminance = FHslLuminance,
            .Y = FY,
            .Cb = FCb,
            .Cr = FCr,
            .Color = FColor};
}

void TColourEditor::SetValues(const TColourValues &v)
{
    FRed = v.Red;
    FGreen = v.Green;
    FBlue = v.Blue;
    FHue = v.Hue;
    FSaturation = v.Saturation;
    FValue = v.Value;
    FHslHue = v.HslHue;
    FHslSaturation = v.HslSaturation;
    FHslLuminance = v.HslLuminance;
    FY = v.Y;
    FCb = v.Cb;
    FCr = v.Cr;
    FColor = v.Color;
    ShowColorFields();
    PaintSwatch();
}

} // namespace tintora
