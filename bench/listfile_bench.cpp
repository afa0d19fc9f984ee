// Load and save of colour lists of 1k, 10k and 100k rows through real files, as the document
// component does it. Prints the median of several runs per size and the ratio to the
// smallest size, which should follow the ratio of the row counts (linear time).
#include "Classes.h"
#include "document/ColourListFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tintora;

namespace {

TColourList makeList(int rows)
{
    static const char *const comments[] = {
        "", "orange", "sky blue, light", "空色", "夕焼けの赤", "a \"quoted\" word", "ﾊﾝｶｸ"};
    TColourList list(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        const int red = (r * 37) & 255, green = (r * 101) & 255, blue = (r * 7) & 255;
        list[r] = {std::to_string(r + 1),
                   "",
                   ColourListHexText(red, green, blue),
                   std::to_string(red),
                   std::to_string(green),
                   std::to_string(blue),
                   comments[r % 7]};
    }
    return list;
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

int main()
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("tintora-listfile-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "list.txt").string();
    const int sizes[] = {1000, 10000, 100000};
    double baseSave = 0, baseLoad = 0;
    std::printf("%8s %10s %10s %10s %10s %12s\n", "rows", "save ms", "load ms", "save x", "load x",
                "file bytes");
    for (int rows : sizes) {
        const TColourList list = makeList(rows);
        std::vector<double> saves, loads;
        std::size_t loaded = 0;
        for (int run = 0; run < 7; ++run) {
            // The save as the document component does it, without its fsync (a disk cost,
            // not ours).
            saves.push_back(seconds([&] {
                TFileStream out(path, fmCreate);
                ColourListSaveToStream(out, list);
            }));
            loads.push_back(seconds([&] {
                TFileStream in(path, fmOpenRead | fmShareDenyWrite);
                loaded = ColourListLoadFromStream(in).size();
            }));
        }
        if (loaded != list.size()) {
            std::fprintf(stderr, "loaded %zu rows of %d\n", loaded, rows);
            return 1;
        }
        const double save = median(saves), load = median(loads);
        if (rows == sizes[0]) {
            baseSave = save;
            baseLoad = load;
        }
        std::printf("%8d %10.2f %10.2f %10.1f %10.1f %12ju\n", rows, save * 1e3, load * 1e3,
                    save / baseSave, load / baseLoad,
                    static_cast<std::uintmax_t>(std::filesystem::file_size(path)));
    }
    std::filesystem::remove_all(dir);
    return 0;
}
