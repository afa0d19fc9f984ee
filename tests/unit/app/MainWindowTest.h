// What the main window's tests share: the window's unit initialised as the program does, every
// box answered OK without showing, every beep counted.
#pragma once

#include "KeyState.h"
#include "MessageBox.h"
#include "app/ufrmTintora.h"

namespace tintora::test {

inline void InitializeMainWindowForTest(int &beeps)
{
    SetMessageBoxHook([](const std::string &, const std::string &, unsigned) { return IDOK; });
    SetBeepHook([&beeps](unsigned) { ++beeps; });
    InitializeMainWindowUnit();
}

} // namespace tintora::test
