// Tintora: a desktop colour picker.
#include "Application.h"
#include "app/ufrmTintora.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char Usage[] = "Usage: tintora [FILE]\n"
                     "Pick colours from the screen and keep them in lists.\n"
                     "\n"
                     "  FILE       the colour list file to open at start\n"
                     "  --help     print this text and exit\n"
                     "  --version  print the version and exit\n";

int wrongCommandLine(const std::string &what)
{
    std::fprintf(stderr, "tintora: %s\nTry 'tintora --help' for more information.\n", what.c_str());
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace tintora;
    // --help and --version answer before the toolkit starts, so that they work without a display.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("Tintora %s\n", TINTORA_VERSION);
            return 0;
        }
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
    if (files.size() > 1) return wrongCommandLine("one list file at the most");
    InitializeMainWindowUnit();
    TfrmTintora *frmTintora = nullptr;
    Application->CreateForm(frmTintora);
    if (!files.empty()) {
        // The recent files and "LastFile" keep whole paths: a relative one would change meaning
        // with the next start's working folder.
        std::error_code ec;
        std::filesystem::path path = std::filesystem::absolute(files.front(), ec);
        frmTintora->SetStartFile(ec ? files.front() : path.lexically_normal().string());
    }
    Application->Run();
    return 0;
}
