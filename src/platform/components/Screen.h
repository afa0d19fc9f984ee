// The screen: its cursor list, the global cursor, monitors and their work areas.
#pragma once

#include "Types.h"

#include <map>
#include <string>
#include <vector>

namespace tintora {

// A cursor the program made or loaded; owned by the screen's cursor list once registered.
struct TCursorHandle;
using HCURSOR = TCursorHandle *;

// A monochrome cursor drawn as text rows ('X' black, '.' white, ' ' transparent, as many rows
// as the cursor is high), with its hot spot.
HCURSOR CreateCursorFromRows(const std::vector<std::string> &rows, int hotX, int hotY);
TPoint CursorHotSpot(HCURSOR c);

class TScreen
{
public:
    TScreen();
    ~TScreen();
    // The cursor list: positive numbers are the program's cursors, the others the system's.
    HCURSOR Cursors(TCursor index) const;
    void SetCursors(TCursor index, HCURSOR handle);
    // The cursor shown everywhere in the program (crDefault: each control's own).
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor c);

    // Work areas (the screen minus panels and docks), in virtual-desktop coordinates.
    TRect WorkAreaRect() const; // of the primary monitor
    TRect DesktopRect() const;
    int MonitorCount() const;
    TRect MonitorWorkArea(int i) const;
    TRect MonitorBounds(int i) const;
    // The monitor that holds most of r, or the nearest one.
    int MonitorFromRect(const TRect &r) const;
    int Width() const;
    int Height() const;

private:
    std::map<TCursor, HCURSOR> FCursors;
    TCursor FCursor = crDefault;
};

extern TScreen *Screen;

// The pointer position on the screen, and moving it.
TPoint GetCursorPos();
void SetCursorPos(int x, int y);

} // namespace tintora
