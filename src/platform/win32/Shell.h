// The desktop's "open" of a document or an address ("mailto:...", "https://..."): the user's
// chosen program for it is started (xdg-open on Linux desktops).
#pragma once

#include <functional>
#include <string>

namespace tintora {

// Runs operation ("open") on file; true when a program was started for it. Only "open" is
// known here; any other operation does nothing and answers false.
bool ShellExecute(const std::string &operation, const std::string &file);

// Tests see the requests instead of the desktop; the hook's answer is the result. An empty
// function removes it.
using TShellExecuteHook =
    std::function<bool(const std::string &operation, const std::string &file)>;
void SetShellExecuteHook(TShellExecuteHook hook);

} // namespace tintora
