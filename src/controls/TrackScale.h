// The popup track bar's scale: positions against values for the three styles, the number of
// positions and the pixel length of the track, the labels and ticks, and where the popup goes
// on the screen. Plain C++.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tintora {

enum class TEditTrackBarPlxStyle : unsigned char {
    etbpsNormal = 0, // linear
    etbpsExp1 = 1,   // logarithmic, LineSize in decades
    etbpsExp2 = 2,   // nine positions per decade, one per leading digit
};

double NiceNumber(double x);
struct TNiceScale
{
    double Step;
    double First;
};
TNiceScale NiceScale(double a, double b);
double RoundToSignificant(int digits, double x);

// The position of v in a nine-per-decade scale: 1..9 are 0..8, 10..90 are 9..17 and so on.
int DecadeIndex(double v);

// The track's range and step, as the edit hands them to the popup.
struct TTrackRange
{
    TEditTrackBarPlxStyle Style;
    double Low;      // FTrackLow
    double High;     // FTrackHigh
    double LineSize; // value units for the linear style, decades for etbpsExp1
};

double IndexToValue(const TTrackRange &r, int i);
int ValueToIndex(const TTrackRange &r, double x);

struct TScaleLabel
{
    std::string Text;
    int X; // offset along the track's usable part, 0..h
    bool operator==(const TScaleLabel &) const = default;
};

struct TPopupScale
{
    int N; // track positions 0..N-1
    int H; // pixel length of the track's usable part
    std::vector<TScaleLabel> Labels;
    std::vector<int> Ticks; // interior positions with a tick mark, in the order they are set
};

// Positions beyond this make no sense on a track of at most 256 pixels; they only come from a
// step size far too small for the range and would cost memory and time for nothing.
inline constexpr int MaxTrackPositions = 1000000;

// The scale of a popup, or none when the range cannot carry one: an empty or reversed range,
// a step that is not positive, for the logarithmic styles a lower end that is not positive,
// or more than MaxTrackPositions positions.
std::optional<TPopupScale> BuildPopupScale(const TTrackRange &r);

// The thumb's centre in the track's client coordinates, for a track of the given width whose
// ends keep 8 pixels for the thumb. Needs max > min.
int ThumbOffset(int position, int min, int max, int trackWidth);

// The work area, half-open like Win32's rectangles.
struct TWorkArea
{
    int Left, Top, Right, Bottom;
};

struct TPopupPlacementInput
{
    int EditBottom;  // screen y of the edit's client point (0, Height - 2)
    int EditHeight;  // the edit's height
    int PointerX;    // screen x of the press
    int TrackOffset; // track's screen left minus the popup's screen left
    int Thumb;       // ThumbOffset of the current position
    int PopupWidth;  // the popup's window size
    int PopupHeight;
    TWorkArea WorkArea; // the desktop minus task bars
};

struct TPopupPlacement
{
    int Left, Top;
    int PointerShift; // how far the pointer moves along x to stay over the thumb
    bool operator==(const TPopupPlacement &) const = default;
};

TPopupPlacement PlacePopup(const TPopupPlacementInput &in);

} // namespace tintora
