// Plain value types shared by the whole component library: points, rectangles, colours,
// shift states and the event signatures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tintora {

// The emulated system's unsigned 32-bit word (raster operations, object-linking flags).
using DWORD = std::uint32_t;

class TObject
{
public:
    virtual ~TObject() = default;
};

struct TPoint
{
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint &, const TPoint &) = default;
};

// Half-open, as Win32's rectangles are: Right and Bottom lie just outside.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    friend bool operator==(const TRect &, const TRect &) = default;
};
inline TRect Rect(int l, int t, int r, int b)
{
    return TRect{l, t, r, b};
}
inline TRect Bounds(int l, int t, int w, int h)
{
    return TRect{l, t, l + w, t + h};
}
inline TPoint Point(int x, int y)
{
    return TPoint{x, y};
}

// A colour value 0x00BBGGRR (red in the low byte). Values with the top bit set name system
// colours, resolved by ColorToRGB.
using TColor = std::int32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoBk = clSystemColor | 24;
inline constexpr TColor clInfoText = clSystemColor | 23;

// The RGB value of a colour, system colours looked up in the system's palette. The system
// colours are fixed (the classic desktop scheme) so that pictures look the same everywhere.
TColor ColorToRGB(TColor color);
inline TColor RGB(int r, int g, int b)
{
    return (b << 16) | (g << 8) | r;
}
inline int GetRValue(TColor c)
{
    return c & 0xFF;
}
inline int GetGValue(TColor c)
{
    return (c >> 8) & 0xFF;
}
inline int GetBValue(TColor c)
{
    return (c >> 16) & 0xFF;
}

enum TShiftFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
};
using TShiftState = unsigned;

// The key state of mouse messages and of the drag loop: buttons and modifiers held.
enum : unsigned { MK_LBUTTON = 1, MK_RBUTTON = 2, MK_SHIFT = 4, MK_CONTROL = 8, MK_MBUTTON = 16 };

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum class TOperation { opInsert, opRemove };

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

enum class TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

// Cursor numbers of the screen's cursor list; positive numbers are the program's own.
using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crHandPoint = -21;

// Virtual key codes used by key events (Win32's virtual-key codes).
enum : int {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_ADD = 0x6B,      // + of the keypad
    VK_SUBTRACT = 0x6D, // - of the keypad
    VK_OEM_PLUS = 0xBB, // the key of = and +
    VK_OEM_MINUS = 0xBD,
    VK_F2 = 0x71,
    VK_F4 = 0x73,
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_MBUTTON = 0x04,
};

// Menu shortcuts: a key code with modifier bits.
using TShortCut = int;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline TShortCut ShortCut(int key, TShiftState shift)
{
    return key | ((shift & ssShift) ? scShift : 0) | ((shift & ssCtrl) ? scCtrl : 0) |
           ((shift & ssAlt) ? scAlt : 0);
}

using TNotifyEvent = std::function<void(TObject *Sender)>;
using TMouseEvent =
    std::function<void(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject *Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject *Sender, int &Key, TShiftState Shift)>;
// Key is one character of the typed text: a byte below 0x80, or a whole UTF-8 character.
using TKeyPressEvent = std::function<void(TObject *Sender, char32_t &Key)>;
using TCloseEvent = std::function<void(TObject *Sender, TCloseAction &Action)>;
using TCloseQueryEvent = std::function<void(TObject *Sender, bool &CanClose)>;

} // namespace tintora
