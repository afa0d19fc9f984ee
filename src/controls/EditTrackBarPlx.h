// The numeric edit: one floating-point value on a grid, in a range, shown as decimal or
// hexadecimal text, stepped by keys and by repeating spin buttons, and set by a popup track
// bar opened from the track-bar button.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Timers.h"
#include "controls/EditMath.h"
#include "controls/EditPlx.h"
#include "controls/TrackBarPlx.h"
#include "controls/TrackScale.h"

#include <memory>
#include <vector>

namespace tintora {

// Declares an edit whose text is one view of a stored number, together with the repeating buttons
// and the popup that change it. The setters refit that number whenever its range, precision or
// text form changes, so the order in which properties are set can affect the result. Two ranges
// exist side by side: the value's own, and a narrower one for the track that is worked out when
// the popup opens. Start and end events frame the steps made by key, button or track, but not
// typing.
enum class TEditTrackBarPlxButton { etbpbUpDown = 0, etbpbTrackBar = 1 };
// A set of buttons: bit 0 the spin buttons, bit 1 the track-bar button.
using TEditTrackBarPlxButtons = unsigned char;
// Each mask is 1 shifted by the matching enum value, so both buttons together make 3.
inline constexpr TEditTrackBarPlxButtons etbpbUpDownBit = 1;
inline constexpr TEditTrackBarPlxButtons etbpbTrackBarBit = 2;

// A speed button that steps once when pressed, again after 400 ms and then every 100 ms while
// it is held down.
class TTimerSpeedButtonPlx : public TSpeedButtonPlx
{
public:
    using TSpeedButtonPlx::TSpeedButtonPlx;
    ~TTimerSpeedButtonPlx() override;
    // nullptr until the button is first pressed.
    TTimer *Timer() const { return FTimer; }

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void TimerTick(TObject *Sender);
    TTimer *FTimer = nullptr; // owned by the button once made
};

class TfrmPopup : public TForm
{
public:
    explicit TfrmPopup(TComponent *AOwner);
    ~TfrmPopup() override;

    std::vector<int> FTicks;
    // How far right of the thumb the user's pointer was at the press (the popup moved to fit
    // the screen; the pointer is moved after it, where the desktop lets a program do so).
    int FPointerOffset = 0;
    TPanel *FPanel;
    TTrackBarPlxChild *FTrackBar;

protected:
    void DoShow() override;
    void Deactivate() override;
    void WMCancelMode() override;
};

// Holds the value apart from its text, so that half-typed input can stand in the edit while
// Position keeps the last number that parsed. Changes to the value should go through SetPosition,
// which keeps grid, range and text together.
class TCustomEditTrackBarPlx : public TCustomEditPlx
{
public:
    explicit TCustomEditTrackBarPlx(TComponent *AOwner);
    ~TCustomEditTrackBarPlx() override;

    double Position() const { return FPosition; }
    void SetPosition(double Value);
    double Precision() const { return FPrecision; }
    // Values that are not above zero are ignored; any but 1 throws EUserError while Hex is on.
    void SetPrecision(double Value);
    bool Hex() const { return FHex; }
    void SetHex(bool Value);
    double Min() const { return FMin; }
    void SetMin(double Value);
    double Max() const { return FMax; }
    void SetMax(double Value);
    double TrackBarMin() const { return FTrackBarMin; }
    // Equal track limits, as at the start with 0 and 0, make the track cover the whole of Min to
    // Max.
    void SetTrackBarMin(double Value);
    double TrackBarMax() const { return FTrackBarMax; }
    void SetTrackBarMax(double Value);
    TEditTrackBarPlxStyle TrackBarStyle() const { return FTrackBarStyle; }
    void SetTrackBarStyle(TEditTrackBarPlxStyle Value);
    // The steps and Wrap are plain fields read at the moment of a step, so a change needs no
    // refresh.
    double LineSize = 1;
    double PageSize = 5;
    bool Wrap = false;
    TEditTrackBarPlxButtons Buttons() const { return FButtons; }
    void SetButtons(TEditTrackBarPlxButtons Value);
    void SetUpGlyph(const TBitmap *Value);
    void SetDownGlyph(const TBitmap *Value);
    void SetEnabled(bool Value) override;

    // Fires once before the first step of a held key, a held button or a popup drag; OnModifyEnd
    // follows when it ends.
    TNotifyEvent OnModifyStart;
    TNotifyEvent OnModifyEnd;

    TTimerSpeedButtonPlx *UpButton() const { return FUpButton; }
    TTimerSpeedButtonPlx *DownButton() const { return FDownButton; }
    // Set just while OpenPopup runs, otherwise nullptr; do not keep the pointer.
    TfrmPopup *Popup() const { return FPopup; }
    bool Modifying() const { return FModifying; }
    double TrackLow() const { return FTrackLow; }
    double TrackHigh() const { return FTrackHigh; }

    // Must run before the two conversions below, which use its results; until then both track ends
    // are 0.
    void UpdateTrackRange();
    double IndexToValue(int i) const;
    int ValueToIndex(double x) const;

protected:
    void PositionButtons() override;
    void ButtonMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X,
                         int Y) override;
    void ButtonMouseUp(TObject *Sender, TMouseButton Button, TShiftState Shift, int X,
                       int Y) override;
    void UpdateEditRect() override;
    TRect GetButtonsRect() override;
    void InvalidateButtons() override;
    void Change() override;
    void KeyDown(int &Key, TShiftState Shift) override;
    void KeyUp(int &Key, TShiftState Shift) override;
    void CMVisibleChanged() override;
    void WMSetFocus(TWinControl *Other) override;
    void WMKillFocus(TWinControl *Other) override;

    void DoModifyStart();
    void DoModifyEnd();
    void TrackBarChange(TObject *Sender);
    void OpenPopup(int X, int Y);

private:
    TTimerSpeedButtonPlx *CreateSpinButton();
    void SpinButtonClick(TObject *Sender);
    void UpdateInputKind();
    std::string PositionText() const;
    // Bundles the limits last computed by UpdateTrackRange with the current style and LineSize.
    TTrackRange TrackRange() const;
    bool IsPopupTrack(TWinControl *w) const;
    void AddScaleLabel(const std::string &text, int x);

    TfrmPopup *FPopup = nullptr;
    bool FHex = false;
    // True between the start and end events, and the reason they come in pairs.
    bool FModifying = false;
    TTimerSpeedButtonPlx *FUpButton;
    TTimerSpeedButtonPlx *FDownButton;
    double FTrackLow = 0;
    double FTrackHigh = 0;
    TEditTrackBarPlxStyle FTrackBarStyle = TEditTrackBarPlxStyle::etbpsNormal;
    // Stays above zero, since SetPosition works on its multiples and other code divides by it.
    double FPrecision = 1;
    double FPosition = 0;
    double FTrackBarMin = 0;
    double FTrackBarMax = 0;
    // The setters keep FMin at or below FMax by moving the other end.
    double FMin = 0;
    double FMax = 100;
    TEditTrackBarPlxButtons FButtons = etbpbUpDownBit | etbpbTrackBarBit;
};

// Adds nothing but the inherited constructor, which makes it the class to create.
class TEditTrackBarPlx : public TCustomEditTrackBarPlx
{
public:
    using TCustomEditTrackBarPlx::TCustomEditTrackBarPlx;
};

} // namespace tintora
