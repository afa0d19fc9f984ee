// The pick by clicks on a screen the program can read (X11): a small window of the program's
// own that floats beside the pointer with the magnifier box, holding the pointer and the keys
// for the whole pick, so that every move, click and key comes to it wherever the pointer is,
// over every monitor. Private to the desktop services; TEyedropper runs it.
#pragma once

#include "Types.h"
#include "magnifierbox_p.h"

#include <functional>
#include <memory>
#include <string>

namespace tintora {

class TLiveLoupe;

struct TLivePickEvents
{
    // The pointer is over device pixel p (also right at the start).
    std::function<void(TPoint)> move;
    // A left click at device pixel p (or Return): the pick.
    std::function<void(TPoint)> pick;
    // Escape or a right click.
    std::function<void()> cancel;
    // An arrow key: (dx, dy) device pixels, Shift giving ten.
    std::function<void(int, int)> nudge;
    // The pointer or the keyboard could not be had (another program holds them).
    std::function<void(const std::string &)> fail;
};

class TLivePick
{
public:
    // hint: the line under the magnifier; magnifier: whether the box shows the magnifier and
    // the value (the main window's own magnifier may show them instead).
    TLivePick(TLivePickEvents events, const std::string &hint, bool magnifier);
    ~TLivePick();
    TLivePick(const TLivePick &) = delete;
    TLivePick &operator=(const TLivePick &) = delete;

    // Moves the box beside device pixel p, before the screen there is read; true when the box
    // stood over the pixels round p (they show the box until the windows under it have
    // painted again).
    bool MoveBeside(TPoint p);
    // What the box shows, for the pick at device pixel p.
    void Show(TPoint p, TMagnifierBoxLook look);

private:
    std::unique_ptr<TLiveLoupe> FLoupe;
};

} // namespace tintora
