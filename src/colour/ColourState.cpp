/*
 * Holds one colour as RGB, HSV, HSL and YCbCr integers and brings the other groups into line
 * whenever one changes. Typed text enters through FactorChange, which brings it to the stored
 * scale, writes it through storedComponent and calls the method of that field's group. RGB is the
 * hub: a change in another group first yields red, green and blue, and the remaining groups follow
 * from those. Each of these paths ends in finishChange, which packs FColor before it calls the two
 * hooks. FUpdating stays above zero meanwhile, so change events fired by the hooks return at once.
 */
#include "colour/ColourState.h"

#include "SysUtils.h"
#include "colour/Conversions.h"

#include <cctype>
#include <charconv>

namespace tintora {

namespace {
// Field tables by Tag.
constexpr int kFieldMax[TColourState::FieldCount] = {255, 255, 255, 360, 100, 100,
                                                     360, 100, 100, 255, 255, 255};

bool validTag(int tag)
{
    return tag >= 0 && tag < TColourState::FieldCount;
}

// The typed value (already clamped to 0..Max) on the stored scale of its field.
int typedToStored(int tag, int c)
{
    // Adding 50 before dividing by 100 rounds to nearest in integer arithmetic: 33 percent
    // saturation gives (8448 + 50) / 100 = 84. ShownValue is the inverse and turns 84 back into
    // 33, so a scale changed here has to change there too.
    switch (tag) {
    case TColourState::tagHue:
        return c * 1000;
    case TColourState::tagSaturation:
        return (c * 256 + 50) / 100;
    case TColourState::tagValue:
        return (c * 255 + 50) / 100;
    // A full turn is 6144 steps, 1024 for each 60 degrees; 90 degrees are stored as 1536.
    case TColourState::tagHslHue:
        return RoundHalfAway(c * 6144.0 / 360);
    case TColourState::tagHslSaturation:
    case TColourState::tagHslLuminance:
        return (c * 65280 + 50) / 100;
    case TColourState::tagY:
    case TColourState::tagCb:
    case TColourState::tagCr:
        return c * 256;
    default:
        return c; // red, green, blue
    }
}

// A decimal integer, optionally signed and surrounded by blanks; anything else (an empty
// field, letters, a number beyond 32 bits) is no number at all.
bool parseDecimal(const std::string &text, int &value)
{
    const char *first = text.data();
    const char *last = first + text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(*first)))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(last[-1])))
        --last;
    // from_chars takes a minus sign but no plus, so the plus is skipped here. The test for a
    // following minus keeps "+-5" from being read as -5.
    if (first < last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
    if (first == last) return false;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}
} // namespace

void TColourState::hsvFromRgb()
{
    RgbToHsv(FRed, FGreen, FBlue, FHue, FSaturation, FValue);
}

void TColourState::hslFromRgb()
{
    RgbToHsl(FRed, FGreen, FBlue, FHslHue, FHslSaturation, FHslLuminance);
}

void TColourState::yCbCrFromRgb()
{
    // The conversion works on channels scaled by 256, which is why YCbCrChanged divides its
    // results by 256 again.
    RgbToYCbCr(FRed * 256, FGreen * 256, FBlue * 256, FY, FCb, FCr);
}

void TColourState::finishChange()
{
    // Red 255, green 128 and blue 0 pack to 0x0080FF, with red in the lowest byte.
    FColor = (FBlue << 16) + (FGreen << 8) + FRed;
    ShowColorFields();
    PaintSwatch();
}

void TColourState::RgbChanged()
{
    TUpdatingLock lock(FUpdating);
    hsvFromRgb();
    hslFromRgb();
    yCbCrFromRgb();
    finishChange();
}

void TColourState::HsvChanged()
{
    TUpdatingLock lock(FUpdating);
    HsvToRgb(FHue, FSaturation, FValue, FRed, FGreen, FBlue);
    hslFromRgb();
    yCbCrFromRgb();
    finishChange();
}

void TColourState::HslChanged()
{
    TUpdatingLock lock(FUpdating);
    HslToRgb(FHslHue, FHslSaturation, FHslLuminance, FRed, FGreen, FBlue);
    hsvFromRgb();
    yCbCrFromRgb();
    finishChange();
}

void TColourState::YCbCrChanged()
{
    TUpdatingLock lock(FUpdating);
    int r, g, b;
    YCbCrToRgb(FY, FCb, FCr, r, g, b);
    FRed = r / 256;
    FGreen = g / 256;
    FBlue = b / 256;
    hsvFromRgb();
    hslFromRgb();
    finishChange();
}

void TColourState::SetColor(int value)
{
    TUpdatingLock lock(FUpdating);
    if (value == FColor) return;
    FColor = value;
    FRed = value & 0xFF;
    FGreen = (value >> 8) & 0xFF;
    FBlue = (value >> 16) & 0xFF;
    RgbChanged();
}

int &TColourState::storedComponent(int tag)
{
    // The order must match the Tag enumeration and kFieldMax. The tag is not checked here, so
    // callers validate it first.
    int *const components[FieldCount] = {&FRed,          &FGreen, &FBlue,   &FHue,
                                         &FSaturation,   &FValue, &FHslHue, &FHslSaturation,
                                         &FHslLuminance, &FY,     &FCb,     &FCr};
    return *components[tag];
}

void TColourState::FactorChange(int tag, const std::string &text)
{
    // The fields fire this while the recomputations write them; those echoes end here.
    if (FUpdating != 0) return;
    TUpdatingLock lock(FUpdating);

    if (!validTag(tag)) throw EUserError("TfrmTintora.edtFactorChange:Illegal iIndex");

    int c;
    if (!parseDecimal(text, c)) return;
    // Clamping precedes the scaling, so the products in typedToStored stay small enough for an
    // int.
    if (c < 0)
        c = 0;
    else if (c > kFieldMax[tag])
        c = kFieldMax[tag];

    const int s = typedToStored(tag, c);
    int &stored = storedComponent(tag);
    // Text that lands on the value already stored is no change, and neither hook is called.
    if (s == stored) return;
    stored = s;

    // The nested recomputation takes the counter a second time; the fields it writes still
    // see it above zero.
    if (tag <= tagBlue)
        RgbChanged();
    else if (tag <= tagValue)
        HsvChanged();
    else if (tag <= tagHslLuminance)
        HslChanged();
    else
        YCbCrChanged();
}

int TColourState::ShownValue(int tag) const
{
    switch (tag) {
    case tagRed:
        return FRed;
    case tagGreen:
        return FGreen;
    case tagBlue:
        return FBlue;
    case tagHue:
        return RoundHalfAway(FHue / 1000.0);
    case tagSaturation:
        return RoundHalfAway(FSaturation * 100.0 / 256);
    case tagValue:
        return RoundHalfAway(FValue * 100.0 / 255);
    case tagHslHue:
        return RoundHalfAway(FHslHue * 360.0 / 6144);
    case tagHslSaturation:
        return RoundHalfAway(FHslSaturation * 100.0 / 256 / 255);
    case tagHslLuminance:
        return RoundHalfAway(FHslLuminance * 100.0 / 256 / 255);
    case tagY:
        return RoundHalfAway(FY / 256.0);
    case tagCb:
        return RoundHalfAway(FCb / 256.0);
    case tagCr:
        return RoundHalfAway(FCr / 256.0);
    }
    throw EUserError("TColourState.ShownValue:Illegal iIndex");
}

int TColourState::FieldMax(int tag)
{
    if (!validTag(tag)) throw EUserError("TColourState.FieldMax:Illegal iIndex");
    return kFieldMax[tag];
}

} // namespace tintora
