// tintora --pick: one colour from anywhere on the screen, without the main window, for
// keyboard shortcuts and scripts. The value goes to standard output; the exit status tells a
// pick (0) from a cancel (1) and a pick that could not run (2).
#pragma once

#include "colour/ColourTemplate.h"
#include "colour/ColourText.h"

#include <optional>
#include <string>
#include <vector>

namespace tintora {

struct TPickOptions
{
    // The copy form's name: one of the program's forms ("hex", "oklch", ...) or one of the
    // user's own (then in UserForms, read from the settings).
    std::string Format = "hex";
    TUserForms UserForms;
    bool Copy = false; // also on the clipboard, served until another program takes it over
    bool Add = false;  // also into the list of the running window (or a new one)
    // What the pick reads, where the command line chooses it; unset: as the window last kept
    // it (the View menu's choices).
    std::optional<int> Average;  // the averaging area's side: 1, 3, 5 or 9
    std::optional<int> Zoom;     // the magnifier's zoom: 2, 4, 8, 16 or 32
    std::optional<bool> Managed; // values through the display's profile, or the device's own
};

// The options after --pick, in one table (a new option is one row there); error says what is
// wrong with them.
std::optional<TPickOptions> ParsePickOptions(const std::vector<std::string> &args,
                                             std::string &error);
// The options' lines of --help.
std::string PickOptionsHelp();

// Exit statuses of the pick.
inline constexpr int kPickDone = 0, kPickCancelled = 1, kPickFailed = 2;

// Runs the pick with the toolkit started from argc and argv. With Add and no window running,
// the window opens with the colour added and the call returns when it closes.
int RunPick(const TPickOptions &options, int &argc, char **argv);

} // namespace tintora
