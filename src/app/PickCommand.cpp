// tintora --pick: the eyedropper's pick by clicks, on its own.
#include "app/PickCommand.h"

#include "Application.h"
#include "ClipboardServer.h"
#include "Eyedropper.h"
#include "Registry.h"
#include "Screen.h"
#include "SessionInstance.h"
#include "Translate.h"
#include "app/Instance.h"
#include "app/PickOptions.h"
#include "app/ufrmTintora.h"
#include "graphics/uRecPicture.h"

#include <cstdio>
#include <functional>
#include <memory>

namespace tintora {

namespace {

// Carries out a colour pick from the command line: the arguments become a TPickOptions, a click
// gives the colour, and its text goes to stdout, then on request to the clipboard and into the
// list. One table describes the options, and both ParsePickOptions and PickOptionsHelp walk it, so
// a new option needs one entry there and, in RunPick, the code that uses it. RunPick's event
// handlers leave their results in local variables that the code after the event loop reads. Errors
// go to stderr, so stdout carries nothing but the value.
struct TPickOption
{
    const char *name;
    const char *value; // the value's name in --help; nullptr for a switch
    // A line break inside the text brings its own 18 spaces of indent, because PickOptionsHelp
    // pads the name column of the first line only.
    const char *help;
    // Checks the value and stores it in the options; false ends the parsing, with error holding
    // the message. A switch gets an empty value.
    std::function<bool(TPickOptions &, const std::string &value, std::string &error)> apply;
};

// Counts through the enum by number, which needs its values to run from 0 to ColourTextFormatCount
// - 1 without gaps.
std::string FormatKeys()
{
    std::string keys;
    for (int f = 0; f < ColourTextFormatCount; ++f) {
        if (f) keys += ", ";
        keys += ColourTextFormatKey(static_cast<TColourTextFormat>(f));
    }
    return keys;
}

// v when it is written as one of choices (digits only), else nothing.
template <std::size_t N> std::optional<int> ChoiceOf(const std::string &v, const int (&choices)[N])
{
    // Text is compared with text, so "3" matches but "03", "+3" and "3x" do not, and no conversion
    // can throw or overflow.
    for (int c : choices)
        if (v == std::to_string(c)) return c;
    return std::nullopt;
}

// Managed has three states: unset keeps the stored choice in RunPick, true and false override it.
// After --managed it holds true, so --device is refused, and the same goes for the reverse order.
bool SetManaged(TPickOptions &o, bool managed, std::string &error)
{
    if (o.Managed && *o.Managed != managed) {
        error = "--managed and --device exclude each other";
        return false;
    }
    o.Managed = managed;
    return true;
}

const std::vector<TPickOption> &PickOptionTable()
{
    // Built on the first call and kept until the program ends, so pointers to its entries stay
    // valid.
    static const std::vector<TPickOption> table = {
        {"--format", "FORM",
         "print (and copy) the colour in FORM (default hex; also a copy form of your own)",
         [](TPickOptions &o, const std::string &v, std::string &error) {
             // The user's own forms are read from the settings only when asked for one.
             if (!ColourTextFormatOfKey(v)) {
                 // The forms stay in the options because RunPick needs them again to format the
                 // colour. A built-in key wins over a user form of the same name.
                 o.UserForms = ReadUserForms(
                     GetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, "UserForms"));
                 if (!FindUserForm(v, o.UserForms)) {
                     std::string known = FormatKeys();
                     for (const TUserForm &f : o.UserForms)
                         known += ", " + f.Name;
                     error = "unknown format '" + v + "' (one of: " + known + ")";
                     return false;
                 }
             }
             // Kept as text rather than as an enum value, since it may name one of the user's
             // forms.
             o.Format = v;
             return true;
         }},
        {"--average", "N",
         "the mean of N x N pixels round the pointer (1, 3, 5 or 9; default: the window's\n"
         "                  choice)",
         [](TPickOptions &o, const std::string &v, std::string &error) {
             const std::optional<int> n = ChoiceOf(v, kAverageSides);
             if (!n) error = "--average takes 1, 3, 5 or 9, not '" + v + "'";
             o.Average = n;
             return n.has_value();
         }},
        {"--zoom", "N", "the magnifier's zoom (2, 4, 8, 16 or 32; default: the window's choice)",
         [](TPickOptions &o, const std::string &v, std::string &error) {
             const std::optional<int> n = ChoiceOf(v, kMagnifierZooms);
             if (!n) error = "--zoom takes 2, 4, 8, 16 or 32, not '" + v + "'";
             o.Zoom = n;
             return n.has_value();
         }},
        {"--managed", nullptr, "the colour converted to sRGB through the display's colour profile",
         [](TPickOptions &o, const std::string &, std::string &error) {
             return SetManaged(o, true, error);
         }},
        {"--device", nullptr, "the screen's own value, no profile applied",
         [](TPickOptions &o, const std::string &, std::string &error) {
             return SetManaged(o, false, error);
         }},
        {"--copy", nullptr,
         "also put the value on the clipboard (a process of its own serves it until\n"
         "                  another program takes the clipboard over)",
         [](TPickOptions &o, const std::string &, std::string &) { return o.Copy = true; }},
        {"--add", nullptr,
         "also add the colour to the list of the running Tintora (or open Tintora\n"
         "                  with it added)",
         [](TPickOptions &o, const std::string &, std::string &) { return o.Add = true; }},
    };
    return table;
}

} // namespace

// Stops at the first argument it can't accept and returns nothing, with the reason in error. An
// empty list gives the default options.
std::optional<TPickOptions> ParsePickOptions(const std::vector<std::string> &args,
                                             std::string &error)
{
    TPickOptions options;
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // The cut is at the first '=', so "--format=a=b" gives the value "a=b". An argument
        // without leading dashes stays whole.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            // Kept apart from the value itself: "--format=" has an empty value, yet must not take
            // the next argument as one.
            inlineValue = true;
        }
        const TPickOption *option = nullptr;
        for (const TPickOption &o : PickOptionTable())
            if (name == o.name) option = &o;
        if (!option) {
            error = "--pick does not take '" + args[i] + "'";
            return std::nullopt;
        }
        for (const std::string &s : seen)
            if (s == name) {
                error = name + " given twice";
                return std::nullopt;
            }
        // The name is stored without its value, so "--zoom=4 --zoom 8" counts as given twice.
        seen.push_back(name);
        if (option->value && !inlineValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs " + option->value;
                return std::nullopt;
            }
            // Moves i past the value, whatever it looks like: in "--format --copy", "--copy" is
            // the form's name and not a switch.
            value = args[++i];
        } else if (!option->value && inlineValue) {
            error = name + " takes no value";
            return std::nullopt;
        }
        if (!option->apply(options, value, error)) return std::nullopt;
    }
    return options;
}

std::string PickOptionsHelp()
{
    std::string text;
    for (const TPickOption &o : PickOptionTable()) {
        std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        // Pads to 18 characters, or by one space when the name is longer: "  --average N" has 13
        // and gets 5 spaces.
        left.resize(std::max<std::size_t>(left.size() + 1, 18), ' ');
        text += left + o.help + "\n";
    }
    return text;
}

int RunPick(const TPickOptions &options, int &argc, char **argv)
{
    // Declared before the eyedropper, so on every return it is destroyed after it.
    TApplication app;
    Application->Initialize(argc, argv);
    InitializeMainWindowUnit();

    // A loop that ends without either handler below having run counts as cancelled.
    int status = kPickCancelled;
    std::string value;
    TRgb picked;
    // The handlers capture this pointer by reference while it is still empty, so OnColour uses the
    // eyedropper assigned further down.
    std::unique_ptr<TEyedropper> session;
    TEyedropper::TEvents events;
    // The colour comes through the session's own reading of the point, the value in the form
    // asked for.
    events.OnColour = [&](TPoint p, COLORREF colour) {
        picked = TRgb{static_cast<std::uint8_t>(GetRValue(colour)),
                      static_cast<std::uint8_t>(GetGValue(colour)),
                      static_cast<std::uint8_t>(GetBValue(colour))};
        // A form that can't be applied leaves the value empty, which is reported after the loop.
        value = FormatColourAs(options.Format, picked, options.UserForms).value_or(std::string());
        // The float form keeps a deep screen's precision: the sample's own channels.
        if (options.Format == ColourTextFormatKey(TColourTextFormat::ctfFloat)) {
            const TPickSample s = session->Sample(p);
            // If the second reading gives another colour, the text made from the first stays, so
            // value and picked always agree.
            if (s.Colour == colour) value = FormatFloatColourText(s.R, s.G, s.B, s.Decimals);
        }
        session->ShowValue(value);
    };
    events.OnEnd = [&](bool cancelled) {
        status = cancelled ? kPickCancelled : kPickDone;
        Application->Terminate();
    };
    events.OnFail = [&](TFreezeError error, const std::string &detail) {
        std::string why;
        switch (error) {
        case TFreezeError::feNoPortal:
            why = "no desktop portal on the session bus (xdg-desktop-portal and the desktop's "
                  "backend are needed)";
            break;
        case TFreezeError::feNoScreenshot:
            why = "the desktop portal takes no screenshots (no backend for this desktop)";
            break;
        case TFreezeError::feRefused:
            why = "the screenshot was not allowed";
            break;
        case TFreezeError::feFailed:
            why = "the desktop portal could not take the screenshot";
            break;
        case TFreezeError::feTimeout:
            why = "the desktop portal did not answer in time";
            break;
        case TFreezeError::feBadFile:
            why = "the portal's screenshot could not be read";
            break;
        // These have no text of their own, so the detail alone becomes the message.
        case TFreezeError::feNoGrab:
        case TFreezeError::feNone:
            break;
        }
        if (why.empty())
            why = detail;
        else if (!detail.empty())
            why += " (" + detail + ")";
        std::fprintf(stderr, "tintora: cannot pick: %s\n", why.c_str());
        status = kPickFailed;
        Application->Terminate();
    };
    session = std::make_unique<TEyedropper>(std::move(events), GetSysColor(COLOR_BTNFACE));
    // Comes before the command line's options, which override it one by one; those left unset keep
    // the window's choice.
    ApplyStoredPickOptions(*session);
    if (options.Average) session->Sampler().SetAverage(*options.Average);
    if (options.Zoom) session->SetZoom(*options.Zoom);
    if (options.Managed) session->Sampler().SetManaged(*options.Managed);
    session->Sampler().Refresh(); // the displays' profiles as they are now
    Screen->SetCursor(crEyedropper);
    if (!session->BeginClickPick(
            Tr("PickCommand", "クリックで取り込み\nEsc か右クリックで取り消し"), true)) {
        std::fprintf(stderr, "tintora: cannot pick: this desktop offers no pick by clicks yet\n");
        return kPickFailed;
    }
    Application->RunLoop();
    Screen->SetCursor(crDefault);
    // The eyedropper goes before the output steps, since --add may keep a whole window running
    // below.
    session.reset();
    if (status != kPickDone) return status;
    if (value.empty()) {
        std::fprintf(stderr, "tintora: the copy form '%s' has a fault\n", options.Format.c_str());
        return kPickFailed;
    }

    std::printf("%s\n", value.c_str());
    // Output to a pipe is buffered, and without the flush a reader might wait until the window
    // opened below is closed.
    std::fflush(stdout);
    if (options.Copy) {
        std::string why;
        // The value is already printed by now; a failure here still changes the exit status and
        // skips --add.
        if (!ServeClipboardDetached(value, why)) {
            std::fprintf(stderr, "tintora: the colour is not on the clipboard: %s\n", why.c_str());
            return kPickFailed;
        }
    }
    if (options.Add) {
        std::string why;
        switch (SendColourToInstance(picked.R, picked.G, picked.B, why)) {
        case TInstanceAnswer::iaAdded:
            break;
        case TInstanceAnswer::iaNone: {
            // No window runs: one opens with the colour added.
            TfrmTintora *frm = nullptr;
            Application->CreateForm(frm);
            // Takes the session's name, so that later starts with --add reach this window instead
            // of opening another.
            ServeInstanceFor(frm);
            frm->PostCall([frm, picked] {
                frm->AddRows(TPalette{{picked, std::string()}}, Tr("TfrmTintora", "追加"));
            });
            // Blocks while the window is open; the command returns its status only after that.
            Application->Run();
            break;
        }
        case TInstanceAnswer::iaFailed:
            std::fprintf(stderr, "tintora: the colour was not added: %s\n", why.c_str());
            return kPickFailed;
        }
    }
    return kPickDone;
}

} // namespace tintora
