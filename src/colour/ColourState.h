// The current colour of the editor, held in all four colour spaces at once, and the rules
// that keep the twelve numeric fields consistent with it.
//
// The colour editor (app/ColourEditor.h) derives from this class and supplies the two hooks:
// writing the twelve shown values into its fields and painting the swatch. Everything else is
// arithmetic on the fields below, so it runs (and is tested) without any window.
#pragma once

#include <string>

namespace tintora {

class TColourState
{
public:
    // The twelve fields, told apart by their Tag.
    enum : int {
        tagRed,
        tagGreen,
        tagBlue,
        tagHue,
        tagSaturation,
        tagValue,
        tagHslHue,
        tagHslSaturation,
        tagHslLuminance,
        tagY,
        tagCb,
        tagCr,
        FieldCount
    };

    virtual ~TColourState() = default;

    // Recompute the other three groups from the one named, then show the fields and paint
    // the swatch once each. The group itself keeps its stored values as they are.
    void RgbChanged();
    void HsvChanged();
    void HslChanged();
    void YCbCrChanged();

    // The whole colour as a colour value (0x00BBGGRR). The same colour again changes
    // nothing and calls neither hook: the eyedropper sends it on every pointer move.
    void SetColor(int value);

    // The change handler of the twelve fields: tag is the field's Tag, text its text.
    // Ignored while the fields are being written; non-numeric text is ignored; numbers are
    // clamped into 0..FieldMax(tag). Raises EUserError for a tag outside 0..11.
    void FactorChange(int tag, const std::string &text);

    // The value field tag shows for the stored colour.
    int ShownValue(int tag) const;
    // The largest value a user may type into field tag.
    static int FieldMax(int tag);

    int Color() const { return FColor; }

protected:
    // Writes ShownValue(0..11) into the twelve fields. Writing a field fires its change
    // event at once; FUpdating is held meanwhile so that those events end in FactorChange.
    virtual void ShowColorFields() = 0;
    // Paints the swatch at once (not a repaint request).
    virtual void PaintSwatch() = 0;

    // Holds FUpdating for its lifetime, exceptions included.
    class TUpdatingLock
    {
    public:
        explicit TUpdatingLock(int &counter) : FCounter(counter) { ++FCounter; }
        ~TUpdatingLock() { --FCounter; }
        TUpdatingLock(const TUpdatingLock &) = delete;
        TUpdatingLock &operator=(const TUpdatingLock &) = delete;

    private:
        int &FCounter;
    };

    int FRed = 0, FGreen = 0, FBlue = 0;
    int FHue = 0, FSaturation = 0, FValue = 0;
    int FHslHue = 0, FHslSaturation = 0, FHslLuminance = 0;
    int FY = 0, FCb = 0, FCr = 0;
    int FColor = 0;
    int FUpdating = 0;

private:
    void hsvFromRgb();
    void hslFromRgb();
    void yCbCrFromRgb();
    void finishChange();
    int &storedComponent(int tag);
};

} // namespace tintora
