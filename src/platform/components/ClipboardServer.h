// The clipboard for a program that ends at once (tintora --pick --copy): on X11 the clipboard's
// text lives in the program that owns it, so a process of its own keeps it, detached from the
// terminal, and serves it until another program takes the clipboard over, as command-line
// clipboard tools do. Nothing here names the toolkit.
#pragma once

#include <string>

namespace tintora {

// Starts that process with text and returns once it owns the clipboard. False with why when it
// could not.
bool ServeClipboardDetached(const std::string &text, std::string &why);

// That process's own work (the program started with kClipboardServerOption): reads the text
// from standard input, takes the clipboard, says "ready" on standard output, closes it and
// serves until another owner takes the clipboard. Returns the exit status.
inline constexpr const char *kClipboardServerOption = "--serve-clipboard";
int RunClipboardServer(int &argc, char **argv);

} // namespace tintora
