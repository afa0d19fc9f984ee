// Hints: the application shows a control's hint once the pointer has rested on it for the
// application's HintPause, at once (HintShortPause) while a hint is already up and the pointer
// moves on to the next control, and takes it away after HintHidePause. A press, a key or the
// pointer leaving the program's windows cancel the hint.
#pragma once

#include <string>

namespace tintora {

// The wait, in milliseconds, of the hint that is about to show; -1 when none is pending.
int PendingHintPause();
// The text of the hint shown now; empty when none is shown.
std::string ShownHint();
// Takes the hint away and forgets the control it was for, so that the next one waits the
// full HintPause again.
void CancelHint();
class TControl;
// Shows the control's hint now, under the pointer, without the pause: a control that a user
// clicked without getting what he expected tells him how it works. Taken away as any other.
void ShowHintNow(TControl *control);

} // namespace tintora
