// Controls: the visual components. Every control has a window of the toolkit behind it
// (created with the control, kept in the private implementation); windowless controls of
// Win32 (labels, paint boxes, speed buttons) are small child windows here, which changes
// nothing the program relies on.
#pragma once

#include "Component.h"
#include "Graphics.h"

#include <memory>
#include <string>
#include <vector>

namespace tintora {

class TWinControl;
class TControlBridge;

enum TControlStyleFlag : unsigned {
    csCaptureMouse = 1, // a left-button press captures the mouse until the release
    csOpaque = 2,       // the control covers its whole area: nothing is erased under it
    csClickEvents = 4,
    csAcceptsControls = 8,
    csReplicatable = 16,
};
using TControlStyle = unsigned;

// The mouse-wheel message as Win32 delivers it: 16-bit positions in screen
// coordinates, the key flags, the wheel delta; Result 0 when not handled.
struct TWMMouseWheel
{
    unsigned Keys = 0;     // MK_* flags
    int WheelDelta = 0;    // 120 per notch
    std::int16_t XPos = 0; // screen coordinates, 16-bit as the message carries them
    std::int16_t YPos = 0;
    int Result = 0;
};
TShiftState KeysToShiftState(unsigned keys);

// The information of a hint about to be shown; handlers may change any field.
struct THintInfo
{
    class TControl *HintControl = nullptr;
    TPoint HintPos; // screen position of the hint window
    int HintMaxWidth = 0;
    TColor HintColor = clInfoBk;
    TRect CursorRect; // the hint goes when the pointer leaves it (client coordinates)
    TPoint CursorPos; // client coordinates
    std::string HintStr;
    int ReshowTimeout = 0;
    int HideTimeout = 0;
};

class TControl : public TComponent
{
public:
    explicit TControl(TComponent *AOwner);
    ~TControl() override;

    TWinControl *Parent() const { return FParent; }
    virtual void SetParent(TWinControl *AParent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    void SetClientWidth(int v);
    void SetClientHeight(int v);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign a);
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Showing() const; // visible and every parent showing
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool v);
    const std::string &Caption() const { return FCaption; }
    void SetCaption(const std::string &s);
    TColor Color() const { return FColor; }
    void SetColor(TColor c);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool v);
    TFont &Font() { return FFont; }
    void SetFont(const TFont &f);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool v);
    const std::string &Hint() const { return FHint; }
    void SetHint(const std::string &s);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool v);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor c);
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle s);

    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    void Invalidate();
    // Paints at once, before returning (not on a later repaint).
    void Repaint();
    void Update();
    // While held, what changes in the control's window is painted only when some control of
    // the window is asked to Update (then all of it at once, one flush to the screen), not
    // after every change: for a window that changes faster than a screen can show it. The
    // end of the hold paints what waits.
    void HoldWindowPaints(bool Hold);
    void Refresh() { Repaint(); }
    void BringToFront();
    void SendToBack();
    bool MouseCapture() const;
    void SetMouseCapture(bool v);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnResize;

    // The toolkit window behind the control (control_p.h); the program never reaches it.
    struct Impl;

protected:
    // For library classes that bring their own window (edits, track bars, forms).
    TControl(TComponent *AOwner, std::unique_ptr<Impl> impl);
    Impl *impl() const { return d.get(); }

    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void Resize();
    virtual void Paint();
    // The notifications Win32 messages bring.
    virtual void CMMouseEnter();
    virtual void CMMouseLeave();
    virtual void CMHintShow(THintInfo &HintInfo, int &Result);
    virtual void CMEnabledChanged() {}
    virtual void CMVisibleChanged() {}
    virtual void CMFontChanged();
    virtual void CMColorChanged() {}
    // The mouse-wheel message; the default handling gives it to DoMouseWheel and then, while
    // nobody took it, to the parent's handling.
    virtual void WMMouseWheel(TWMMouseWheel &Message);
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    TCanvas *ControlCanvas() { return &FCanvas; }

private:
    friend class TControlBridge;
    friend class TWinControl;
    void applyHint();
    void applyFont();
    void applyColor();
    std::unique_ptr<Impl> const d;
    TWinControl *FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = TAlign::alNone;
    bool FVisible = true;
    bool FEnabled = true;
    std::string FCaption;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
    TFont FFont;
    bool FParentFont = true;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    TControlStyle FControlStyle = csCaptureMouse | csClickEvents;
    TCanvas FCanvas;
};

// A control that can hold others and take the keyboard focus.
class TWinControl : public TControl
{
public:
    explicit TWinControl(TComponent *AOwner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl *Controls(int i) const { return FControls.at(i); }
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool v);
    int TabOrder() const;
    void SetTabOrder(int v);
    virtual bool CanFocus() const;
    virtual void SetFocus();
    bool Focused() const;
    // Arranges the aligned children: top, bottom, left, right, then the client, each group
    // in creation order.
    void Realign();
    // Runs f on the GUI thread after the toolkit has finished what it is doing now, as a
    // message posted to this control's window would (dropped if the control is gone).
    void PostCall(std::function<void()> f);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

protected:
    TWinControl(TComponent *AOwner, std::unique_ptr<Impl> impl);
    virtual void DoEnter();
    virtual void DoExit();
    virtual void KeyDown(int &Key, TShiftState Shift);
    virtual void KeyPress(char32_t &Key);
    virtual void KeyUp(int &Key, TShiftState Shift);

private:
    friend class TControl;
    friend class TControlBridge;
    void insertControl(TControl *c);
    void removeControl(TControl *c);
    std::vector<TControl *> FControls;
    bool FTabStop = false;
    bool FRealigning = false;
};

// A windowed control that paints itself on its canvas.
class TCustomControl : public TWinControl
{
public:
    explicit TCustomControl(TComponent *AOwner);
    TCanvas *Canvas() { return ControlCanvas(); }

protected:
    TCustomControl(TComponent *AOwner, std::unique_ptr<Impl> impl);
};

// A control that takes no focus and paints itself on its canvas.
class TGraphicControl : public TControl
{
public:
    explicit TGraphicControl(TComponent *AOwner);
    TCanvas *Canvas() { return ControlCanvas(); }
};

// The device pixel under the pointer's hot spot for the mouse event that control receives at
// its client point (X, Y) (the program's logical units). While that event is being delivered
// this is the event's own exact position as the window system reported it; for any other
// (X, Y) (a call from a test, a point computed by the program) the point is mapped through the
// screen it lies on, with the pixel whose area holds it (ScreenPixels.h).
TPoint ScreenPixelOfMouse(const TControl *control, int X, int Y);

// The centre of device pixel p in control's client coordinates (logical units, with their
// fraction): which part of a control the pixel shows, e.g. which block of an enlarged picture
// lies under the pointer.
void ScreenPixelToClient(const TControl *control, TPoint p, double &X, double &Y);

} // namespace tintora
