// Loading and saving colour lists of 1k, 10k and 100k rows through the main window's document
// handlers: the file read into the grid's cells and written back from them. Runs on the
// offscreen platform unless told otherwise. Prints the median of several runs per size and the
// ratio to the smallest size (linear time follows the ratio of the row counts).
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
