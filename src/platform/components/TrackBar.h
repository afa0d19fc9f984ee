// The native track bar: a range, a position kept within it, line and page steps, tick marks
// at given positions, a thumb of a given length, the channel rectangle, the selection-range
// style, and notifications of every position change and of the mouse release.
#pragma once

#include "Edit.h"
#include "Forms.h"

#include <vector>

namespace tintora {

enum : unsigned { TBS_ENABLESELRANGE = 0x0020 };

enum class TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum class TTickStyle { tsNone, tsAuto, tsManual };

class TTrackBar : public TWinControl
{
public:
    explicit TTrackBar(TComponent *AOwner);
    ~TTrackBar() override;

    int Min() const { return FMin; }
    void SetMin(int v);
    int Max() const { return FMax; }
    void SetMax(int v);
    int Position() const;
    void SetPosition(int v); // moved to the nearer end when outside Min..Max
    int LineSize() const;
    void SetLineSize(int v);
    int PageSize() const;
    void SetPageSize(int v);
    // A tick at every position: nothing sets another frequency.
    int Frequency() const { return 1; }
    void SetTickMarks(TTickMark v);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle v);
    int ThumbLength() const { return FThumbLength; }
    void SetThumbLength(int v);
    // TBM_SETTIC: one more tick mark (manual ticks; the ends always have one).
    void SetTick(int position);
    const std::vector<int> &Ticks() const { return FTicks; }
    // TBM_GETCHANNELRECT, in client coordinates.
    TRect GetChannelRect() const;

    // The window style bits (TBS_ENABLESELRANGE is the one that can change).
    unsigned Style() const { return FStyle; }
    void SetStyle(unsigned s);

    // Sends the track a left-button press at a client point, as if the user had pressed there
    // and still holds the button: the user's drag moves the thumb from then on, also outside
    // the track and its window, until the real release. The thumb follows the pointer's moves,
    // not its place: the user's pointer may be pointerOffset pixels right of the point (the
    // press was on another control, and moving the pointer onto the thumb may not happen).
    void PressAt(int x, int y, int pointerOffset = 0);

    TNotifyEvent OnChange;

    struct TrackImpl;

protected:
    virtual void CreateParams(TCreateParams &Params);
    virtual void Changed();
    // Win32's cancel-mode notification (the window's capture must end now).
    virtual void WMCancelMode() {}

private:
    friend class TTrackBridge;
    TrackImpl *timpl() const;
    void ensureParams();
    int FMin = 0;
    int FMax = 10;
    TTickMark FTickMarks = TTickMark::tmBottomRight;
    TTickStyle FTickStyle = TTickStyle::tsAuto;
    int FThumbLength = 20;
    std::vector<int> FTicks;
    unsigned FStyle = 0;
    bool FParamsMade = false;
};

// A form shown as a popup: captionless, with a thin dialog frame, taking the pointer for as
// long as it is shown; a press outside it or a lost activation closes it (as a cancel-mode
// notification and a deactivation would).
void MakePopupForm(TForm *form);

} // namespace tintora
