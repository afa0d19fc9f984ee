// The recent-files values as the settings store gives them: a settings file of any content
// reads without a crash (a value of another type is the wrapper's type error and nothing else),
// the other values of the key read as text, and the list read, written and read again is the
// same list, every byte of every file name kept.
#include "FuzzCheck.h"
#include "Registry.h"
#include "SysUtils.h"
#include "document/HistMenu.h"
#include "document/Placement.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace tintora;
namespace fs = std::filesystem;

namespace {
fs::path gHome;

class TestHistoryMenu : public THistoryMenu
{
public:
    using THistoryMenu::LoadHistory;
    using THistoryMenu::SaveHistory;
    using THistoryMenu::THistoryMenu;
};

// Each input gets stores of its own, so that nothing the store keeps in memory from an earlier
// input can answer for this one.
struct Store
{
    std::string organisation;
    fs::path file;
    std::string key;
    explicit Store(const std::string &org)
        : organisation(org), file(gHome / org / "Tintora.conf"),
          key("SOFTWARE\\" + org + "\\Tintora")
    {}
    ~Store()
    {
        std::error_code ec;
        fs::remove_all(file.parent_path(), ec);
    }
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Never the user's settings: a private folder, set before the store's first use.
    char tmpl[] = "/tmp/tintora-fuzz-store-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    gHome = tmpl;
    setenv("XDG_CONFIG_HOME", tmpl, 1);
    // The program reads its settings with its application object there: a value the store
    // keeps as a picture (@Variant of a pixmap) needs one to be read at all.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz_history_store";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(gHome, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static unsigned long long serial = 0;
    ++serial;
    Store damaged("F" + std::to_string(serial));
    fs::create_directories(damaged.file.parent_path());
    {
        std::ofstream out(damaged.file, std::ios::binary);
        out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }

    for (const char *name : {"PosMain", "DataDir", "LastFile", "ZoomWindow"}) {
        const std::string v = GetRegistryVal(HKEY_CURRENT_USER, damaged.key, name);
        FUZZ_CHECK(v.find('\0') == std::string::npos);
        ParsePlacementText(v, {333, 123, 509, 288, 1});
    }

    TestHistoryMenu first(nullptr);
    first.SetKeyName(damaged.key);
    try {
        first.LoadHistory();
    } catch (const ERegistryException &e) {
        FUZZ_CHECK(std::string(e.what()).find("のデータ型が不正です") != std::string::npos);
        return 0;
    }
    FUZZ_CHECK(first.List().Count() <= 10);

    Store clean("G" + std::to_string(serial));
    first.SetKeyName(clean.key); // not active: moving the key reads nothing
    first.SaveHistory();

    TestHistoryMenu second(nullptr);
    second.SetKeyName(clean.key);
    second.LoadHistory();
    FUZZ_CHECK(second.List().Count() == first.List().Count());
    for (int i = 0; i < first.List().Count(); ++i)
        FUZZ_CHECK(second.List().Strings(i) == first.List().Strings(i));
    return 0;
}
