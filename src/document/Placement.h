// The window-placement text and the token readers behind it. Plain C++: the clamping and the
// text rules are tested without a window system; RestorePos.h applies them to a form.
#pragma once

#include <string>

namespace tintora {

// The next token of text from position (1-based, advanced past the separator), or def when the
// token is empty. A UTF-8 character is taken whole, so no token ever splits one.
std::string NextToken(const std::string &text, int &position, char separator,
                      const std::string &def);
// The next token read as a decimal integer; def when text is empty or the token is no number
// (an empty field between two separators, garbage, or a number outside 32 bits).
int NextIntToken(const std::string &text, int &position, char separator, int def);

// The original library's text-to-integer conversion with a default: optional blanks, an
// optional sign and decimal digits, nothing else; def for anything else or a value outside
// 32 bits.
int StrToIntDef(const std::string &text, int def);

// A screen rectangle, half-open: Right and Bottom lie just outside it.
struct TWorkArea
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// Moves left and top so that at least 16 pixels of the window's width and height lie inside
// the work area; width and height are never changed.
void ClampToWorkArea(int &left, int &top, int width, int height, const TWorkArea &workArea);

// Moves the window so that it lies wholly inside the work area, and makes it smaller only where
// it is larger than the work area: where a window shows when no placement of the user's is
// known (at a scale of two, the design-time position would put half the window off a small
// screen).
void FitInWorkArea(int &left, int &top, int &width, int &height, const TWorkArea &workArea);

// Where a stored placement comes back: a window that still reaches the work area keeps its
// place, with at least 16 pixels on it as ClampToWorkArea keeps them; one that lies wholly
// outside it was closed on a monitor that is gone, and comes back whole (FitInWorkArea) on
// this one, the nearest, rather than as a strip at its edge.
void PlaceRestoredWindow(int &left, int &top, int &width, int &height, const TWorkArea &workArea);

struct TPlacementValues
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Show = 1; // 1 normal, 2 minimised, 3 maximised, as the placement record says
};

// Reads "left,top,width,height[,show]" field by field; a field that is missing or no number
// takes the value of defaults (show: 1). A width or height outside 1..16384 is no window size
// but a damaged setting (a window of two thousand million pixels would take the memory of the
// whole machine), and takes the default as well.
TPlacementValues ParsePlacementText(const std::string &text, const TPlacementValues &defaults);
// "120,80,509,288,1": the normal rectangle relative to the work area and the show state.
std::string FormatPlacementText(int left, int top, int width, int height, int show);
// "120,80,509,288": the fallback text of screen coordinates, stored while the window dies.
std::string FormatPlacementText(int left, int top, int width, int height);

} // namespace tintora
