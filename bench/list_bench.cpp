// Loading and saving colour lists of 1k, 10k and 100k rows through the main window's document
// handlers: the file read into the grid's cells and written back from them. Runs on the
// offscreen platform unless told otherwise. Prints the median of several runs per size and the
// ratio to the smallest size (linear time follows the ratio of the row counts).
//
// list_bench --save ROWS...: one whole save as Ctrl+S does it (the checks, the temporary file
// written and synced, the backup, the rename) of a list of each size opened and changed by one
// row, timed, with the memory the process took on top of the open list at the save's peak.
#include "Application.h"
#include "app/ufrmTintora.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tintora;

namespace {

void writeList(const std::string &path, int rows)
{
    static const char *const comments[] = {"",     "orange",     "\"sky blue, light\"",
                                           "空色", "夕焼けの赤", "ﾊﾝｶｸ"};
    std::string text;
    for (int r = 0; r < rows; ++r)
        text += std::to_string((r * 37) & 255) + "," + std::to_string((r * 101) & 255) + "," +
                std::to_string((r * 7) & 255) + "," + comments[r % 6] + "\r\n";
    // The comments are UTF-8 here; the bytes only need to be a list the reader takes.
    std::ofstream(path, std::ios::binary) << text;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F> double seconds(F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A field of /proc/self/status in KiB (VmRSS, VmHWM).
long statusKiB(const char *field)
{
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

// Starts a new peak: VmHWM is the resident size from here on.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

int benchSave(TfrmTintora *form, const std::filesystem::path &dir, const std::vector<int> &sizes)
{
    const std::string path = (dir / "save.txt").string();
    std::printf("%10s %10s %12s %12s %12s\n", "rows", "save ms", "rss MiB", "peak MiB",
                "extra MiB");
    for (int rows : sizes) {
        writeList(path, rows);
        form->Document->New();
        form->Document->OpenFile(path);
        form->btnAddClick(nullptr); // changed, so the save writes, keeps a backup and renames
        resetPeak();
        const long rss = statusKiB("VmRSS");
        const double t = seconds([&] { form->mitemSaveClick(nullptr); });
        const long peak = statusKiB("VmHWM");
        if (form->Document->Modified() || form->ColourCount() != rows + 1) {
            std::fprintf(stderr, "%d rows: the save did not finish\n", rows);
            return 1;
        }
        std::printf("%10d %10.0f %12.1f %12.1f %12.1f\n", rows, t * 1e3, rss / 1024.0,
                    peak / 1024.0, (peak - rss) / 1024.0);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tintora-list-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    TApplication app;
    Application->Initialize(argc, argv);
    InitializeMainWindowUnit();
    TfrmTintora *form = nullptr;
    Application->CreateForm(form);

    if (argc > 1 && std::string(argv[1]) == "--save") {
        std::vector<int> sizes;
        for (int i = 2; i < argc; ++i)
            sizes.push_back(std::atoi(argv[i]));
        if (sizes.empty()) sizes = {1000000, 6000000};
        const int rc = benchSave(form, dir, sizes);
        form->Free();
        std::filesystem::remove_all(dir);
        return rc;
    }

    const std::string in = (dir / "in.txt").string(), out = (dir / "out.txt").string();
    const int sizes[] = {1000, 10000, 100000};
    double baseSave = 0, baseLoad = 0;
    std::printf("%8s %10s %10s %10s %10s\n", "rows", "load ms", "save ms", "load x", "save x");
    for (int rows : sizes) {
        writeList(in, rows);
        std::vector<double> loads, saves;
        for (int run = 0; run < 5; ++run) {
            form->Document->New();
            loads.push_back(seconds([&] { form->Document->OpenFile(in); }));
            // SaveFile keeps a backup and waits for the disk (fsync): both costs of the disk,
            // not of the list, so the save is timed on the handler the document calls.
            saves.push_back(seconds([&] {
                TFileStream stream(out, fmCreate);
                form->DocumentSaveToStream(form->Document, &stream);
            }));
        }
        if (form->ColourCount() != rows ||
            std::filesystem::file_size(in) != std::filesystem::file_size(out)) {
            std::fprintf(stderr, "%d rows: loaded %d, or the saved file differs in size\n", rows,
                         form->ColourCount());
            return 1;
        }
        const double load = median(loads), save = median(saves);
        if (rows == sizes[0]) {
            baseLoad = load;
            baseSave = save;
        }
        std::printf("%8d %10.2f %10.2f %10.1f %10.1f\n", rows, load * 1e3, save * 1e3,
                    load / baseLoad, save / baseSave);
    }
    form->Free();
    std::filesystem::remove_all(dir);
    return 0;
}
