// Tintora: a desktop colour picker.
#include "Application.h"
#include "ClipboardServer.h"
#include "Registry.h"
#include "app/Instance.h"
#include "app/PickCommand.h"
#include "app/ufrmTintora.h"
#include "colour/ColourTemplate.h"
#include "colour/ColourText.h"
#include "colour/Contrast.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A printf format, not plain text: the first %s takes the list of format keys, the second the
// pick's option lines. main passes them in that order, so a new placeholder needs its argument
// there, and a literal percent sign has to be doubled.
const char Usage[] =
    "Usage: tintora [FILE]\n"
    "       tintora --convert TEXT [--format FORM]\n"
    "       tintora --contrast FOREGROUND BACKGROUND\n"
    "       tintora --pick [--format FORM] [--copy] [--add]\n"
    "Pick colours from the screen and keep them in lists.\n"
    "\n"
    "  FILE            the colour list file to open at start\n"
    "  --convert TEXT  print the colour TEXT (any form Paste Colour reads) in FORM\n"
    "                  (default hex) and exit\n"
    "  --format FORM   one of: %s,\n"
    "                  or the name of a copy form of your own (Edit > Copy Forms)\n"
    "  --contrast FOREGROUND BACKGROUND\n"
    "                  print the WCAG 2 contrast ratio of the two colours (N.NN:1), the\n"
    "                  verdicts AA and AAA for normal and large text and for graphics,\n"
    "                  and the APCA lightness contrast Lc, and exit\n"
    "  --pick          pick one colour from anywhere on the screen, without the window:\n"
    "                  the magnifier follows the pointer; a left click (or Return) picks\n"
    "                  and prints the colour, Escape or a right click cancels, the arrow\n"
    "                  keys move the pick by one pixel (Shift: ten)\n"
    "%s"
    "  --help          print this text and exit\n"
    "  --version       print the version and exit\n"
    "\n"
    "--convert and --contrast need no display. Exit status: 0 done, 2 a colour that does\n"
    "not read or a wrong command line. --pick: 0 picked, 1 cancelled, 2 the screen could not\n"
    "be picked from (the reason on standard error) or a wrong command line.\n";

// Joins the keys as "a, b, c" for --help and for the unknown format message. The loop turns 0 up
// to ColourTextFormatCount - 1 into enum values, so the formats have to stay numbered from 0
// without gaps.
std::string formatKeys()
{
    std::string keys;
    for (int f = 0; f < tintora::ColourTextFormatCount; ++f) {
        if (f) keys += ", ";
        keys += tintora::ColourTextFormatKey(static_cast<tintora::TColourTextFormat>(f));
    }
    return keys;
}

// Gives back the exit status as well as printing, so that a caller can report and leave in one
// return statement.
int wrongCommandLine(const std::string &what)
{
    std::fprintf(stderr, "tintora: %s\nTry 'tintora --help' for more information.\n", what.c_str());
    return 2;
}

// Prints the reason for a refusal itself; callers that get no colour return 2 without a message of
// their own.
std::optional<tintora::TRgb> colourArgument(const std::string &text)
{
    tintora::TColourTextError why = tintora::TColourTextError::cteNone;
    const std::optional<tintora::TRgb> c = tintora::FindColourInText(text, &why);
    if (!c)
        std::fprintf(stderr, "tintora: '%s' is no colour: %s\n", text.c_str(),
                     tintora::ColourTextErrorMessage(why));
    return c;
}

// --convert and --contrast: the answer on standard output, the toolkit never started.
int runColourCommand(int argc, char **argv, int at)
{
    using namespace tintora;
    const std::string_view command = argv[at];
    // Everything after the command belongs to it. Words that stood before it on the command line
    // are not looked at.
    std::vector<std::string> rest(argv + at + 1, argv + argc);
    if (command == "--contrast") {
        if (rest.size() != 2) return wrongCommandLine("--contrast takes two colours");
        const auto fg = colourArgument(rest[0]);
        const auto bg = colourArgument(rest[1]);
        // Tested only after both were read, so two bad colours are both reported in one run.
        if (!fg || !bg) return 2;
        std::fputs(ContrastReport(*fg, *bg).c_str(), stdout);
        return 0;
    }
    std::optional<std::string> text, form;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // --format is an option only while a word follows it and no form has been given yet.
        // "--convert --format hex '#f00'" and "--convert '#f00' --format hex" therefore mean the
        // same, while in "--convert '#f00' --format" the last word counts as a second colour and
        // is refused.
        if (rest[i] == "--format" && i + 1 < rest.size() && !form)
            form = rest[++i];
        else if (!text)
            text = rest[i];
        else
            return wrongCommandLine("--convert takes one colour and at most one --format");
    }
    if (!text) return wrongCommandLine("--convert needs a colour");
    const std::string name = form.value_or("hex");
    // The user's own forms are read from the settings only when asked for one: the
    // program's forms need no settings at all.
    TUserForms userForms;
    if (!ColourTextFormatOfKey(name))
        userForms =
            ReadUserForms(GetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, "UserForms"));
    // The program's own keys win: for such a name userForms is still empty here, and a user's form
    // of the same name is not consulted.
    if (!ColourTextFormatOfKey(name) && !FindUserForm(name, userForms)) {
        std::string known = formatKeys();
        for (const TUserForm &f : userForms)
            known += ", " + f.Name;
        return wrongCommandLine("unknown format '" + name + "' (one of: " + known + ")");
    }
    // Read after the form has been settled, so with both wrong the unknown format is the one
    // reported.
    const auto c = colourArgument(*text);
    if (!c) return 2;
    const std::optional<std::string> out = FormatColourAs(name, *c, userForms);
    // The name is known to exist by now, so an empty result is put down to the form itself and not
    // to the colour.
    if (!out) return wrongCommandLine("the copy form '" + name + "' has a fault");
    std::printf("%s\n", out->c_str());
    return 0;
}

} // namespace

// Goes through the arguments in three passes: first --help and --version, then the commands that
// do without the main window, and last, after the toolkit has taken its options, the list file.
// Because the first pass covers the whole line, "--convert '#f00' --help" prints the help and
// converts nothing.
int main(int argc, char **argv)
{
    using namespace tintora;
    // --help and --version answer before the toolkit starts, so that they work without a display.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // After "--" each word is a file name, so "tintora -- --help" opens a file of that name.
        // All three passes have to honour this.
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") {
            std::printf(Usage, formatKeys().c_str(), PickOptionsHelp().c_str());
            return 0;
        }
        if (arg == "--version") {
            std::printf("Tintora %s\n", TINTORA_VERSION);
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        // The first command met decides and gets the rest of the line; a second one after it is
        // just another argument to it.
        if (arg == "--convert" || arg == "--contrast") return runColourCommand(argc, argv, i);
        if (arg == "--pick") {
            std::string error;
            const std::optional<TPickOptions> options =
                ParsePickOptions(std::vector<std::string>(argv + i + 1, argv + argc), error);
            if (!options) return wrongCommandLine(error);
            // A count of one leaves only the program's name visible. It is a variable because
            // RunPick takes the count by reference.
            int toolkitArgc = 1; // the pick's own options are no business of the toolkit's
            return RunPick(*options, toolkitArgc, argv);
        }
        // Counts only as the sole argument; in longer command lines the word goes on to the checks
        // of the window's start.
        if (arg == kClipboardServerOption && argc == 2) return RunClipboardServer(argc, argv);
    }
    TApplication app;
    Application->Initialize(argc, argv); // takes the toolkit's own options out of argv
    // The windows name the desktop entry they belong to (its icon and name in the task list).
    Application->SetDesktopFileName(TINTORA_APP_ID);
    std::vector<std::string> files;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsEnd && arg == "--")
            optionsEnd = true;
        else if (!optionsEnd && arg.size() > 1 && arg[0] == '-')
            return wrongCommandLine("unknown option '" + arg + "'");
        else
            files.push_back(arg);
    }
    // Wrong command lines are turned away before any form exists, so no window flashes up for
    // them.
    if (files.size() > 1) return wrongCommandLine("one list file at the most");
    InitializeMainWindowUnit();
    TfrmTintora *frmTintora = nullptr;
    Application->CreateForm(frmTintora);
    ServeInstanceFor(frmTintora);
    if (!files.empty()) {
        // The recent files and "LastFile" keep whole paths: a relative one would change meaning
        // with the next start's working folder.
        std::error_code ec;
        std::filesystem::path path = std::filesystem::absolute(files.front(), ec);
        // If no absolute path can be made, the name goes in as typed. Otherwise "lists/../a.txt"
        // started from /home/u becomes "/home/u/a.txt"; lexically_normal works on the text alone
        // and does not resolve symbolic links.
        frmTintora->SetStartFile(ec ? files.front() : path.lexically_normal().string());
    }
    Application->Run();
    return 0;
}
