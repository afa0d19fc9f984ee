// The running window as the session's one Tintora: other starts (tintora --pick --add) hand it
// their colours over the session bus.
#pragma once

namespace tintora {

class TfrmTintora;

// Takes the session's name for the window, whose list then takes the colours sent to it;
// nothing happens where there is no session bus or another window has the name.
void ServeInstanceFor(TfrmTintora *frm);

} // namespace tintora
