// What the main window's tests share: the window's unit initialised as the program does, every
// box answered OK without showing, every beep counted.
#pragma once

#include "app/ufrmTintora.h"
#include "platform/KeyState.h"
#include "platform/MessageBox.h"

namespace tintora::test {

inline void InitializeMainWindowForTest(int &beeps)
{
    SetMessageBoxHook([](const std::string &, const std::string &, unsigned) { return IDOK; });
    SetBeepHook([&beeps](unsigned) { ++beeps; });
    InitializeMainWindowUnit();
}

} // namespace tintora::test
