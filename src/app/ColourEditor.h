// The colour editor on the main window's right-hand panel: the swatch and the twelve fields,
// and the colour they show. The window, the list, the eyedropper and the Contrast window
// reach the colour through this interface only.
#pragma once

#include "colour/ColourState.h"
#include "colour/ColourText.h"
#include "controls/EditTrackBarPlx.h"

#include "Component.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"

namespace tintora {

class TColourEditor : public TComponent, public TColourState
{
public:
    // The controls are built on AParent and belong to AOwner, as the window's other controls
    // do: they are found by their names there, and, made after the editor, freed before it,
    // so that no event of theirs reaches an editor that is gone.
    TColourEditor(TComponent *AOwner, TWinControl *AParent);

    TLabel *Label1 = nullptr; // "色：", beside the swatch
    TPaintBox *pboxColor = nullptr;
    // The twelve fields, by Tag: RGB 0..2, HSV 3..5, HSL 6..8, YCbCr 9..11.
    TEditTrackBarPlx *edtRed = nullptr, *edtGrn = nullptr, *edtBlu = nullptr;
    TEditTrackBarPlx *edtHue = nullptr, *edtSat = nullptr, *edtBri = nullptr;
    TEditTrackBarPlx *edtHSLHue = nullptr, *edtHSLSat = nullptr, *edtHSLBri = nullptr;
    TEditTrackBarPlx *edtY = nullptr, *edtCb = nullptr, *edtCr = nullptr;
    TEditTrackBarPlx *Field(int tag) const { return FFields[tag]; }
    TLabel *FieldLabel(int tag) const { return FFieldLabels[tag]; }

    // The current colour's red, green and blue.
    TRgb Rgb() const;
    // Makes colour the current one; the fields and the swatch show it even when it is the
    // colour they show already.
    void SetRgb(TRgb colour);

    // Each time the swatch has painted a new colour, whoever changed it (typed, stepped,
    // picked, chosen in the list or given back by Escape).
    TNotifyEvent OnChange;

    // The colour with its twelve values as they are stored: what Escape gives back after a
    // pick, down to the hue of a grey that RGB alone would lose.
    struct TColourValues
    {
        int Red = 0, Green = 0, Blue = 0;
        int Hue = 0, Saturation = 0, Value = 0;
        int HslHue = 0, HslSaturation = 0, HslLuminance = 0;
        int Y = 0, Cb = 0, Cr = 0;
        int Color = 0;
    };
    TColourValues Values() const;
    // Stores v as it is, then shows it in the fields and the swatch.
    void SetValues(const TColourValues &v);

    void SetEditValue(TEditTrackBarPlx *edit, int v);
    void edtRedKeyPress(TObject *Sender, char32_t &Key);
    void edtEnter(TObject *Sender);
    void edtFactorChange(TObject *Sender);
    void pboxColorPaint(TObject *Sender);

protected:
    void ShowColorFields() override;
    void PaintSwatch() override;

private:
    TEditTrackBarPlx *colourField(TComponent *owner, TWinControl *parent, const char *name, int tag,
                                  int x, int y, const std::string &label, int labelX);
    TEditTrackBarPlx *FFields[FieldCount] = {};
    TLabel *FFieldLabels[FieldCount] = {};
};

} // namespace tintora
