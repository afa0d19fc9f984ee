// Import and export of 100,000 colours in each palette format: the readers and writers on
// their own, and the main window's whole command (file read, rows added to the grid; rows read
// from the grid, the safe save through a temporary file). Prints the median of five runs.
#include "Application.h"
#include "app/ufrmTintora.h"
#include "document/Palette.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace tintora;

namespace {

// Takes its samples by value, so sorting leaves the caller's vector in run order. The vector must
// not be empty; five samples give index 2, the true middle, and an even count would give the upper
// of the two middle values.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Uses the steady clock, so a change of the system time during a run cannot distort a figure.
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
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("tintora-palette-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    TApplication app;
    Application->Initialize(argc, argv);
    InitializeMainWindowUnit();
    TfrmTintora *form = nullptr;
    Application->CreateForm(form);

    // palette_bench --memory FILE: what one import of FILE costs, as the peak of the process's
    // resident memory before and after (run once per file, in a process of its own).
    if (argc == 3 && std::string(argv[1]) == "--memory") {
        auto peakMb = [] {
            rusage u{};
            getrusage(RUSAGE_SELF, &u);
            return u.ru_maxrss / 1024.0;
        };
        const double before = peakMb();
        std::string outcome;
        const double took = seconds([&] {
            try {
                form->ImportPaletteFile(argv[2]);
                outcome = std::to_string(form->ColourCount()) + " colours";
            } catch (const std::exception &e) {
                outcome = std::string("refused: ") + e.what();
            }
        });
        std::printf("%s: %.0f MB file, peak %.0f MB -> %.0f MB (+%.0f), %.2f s, %s\n", argv[2],
                    std::filesystem::file_size(argv[2]) / 1048576.0, before, peakMb(),
                    peakMb() - before, took, outcome.substr(0, 120).c_str());
        form->Free();
        std::filesystem::remove_all(dir);
        return 0;
    }

    constexpr int kRows = 100000;
    static const char *const names[] = {
        "", "orange", "sky blue, light", "空色", "夕焼けの赤", "a \"quoted\" word", "café 🎨"};
    TPalette palette;
    for (int r = 0; r < kRows; ++r)
        palette.push_back({{static_cast<std::uint8_t>(r * 37), static_cast<std::uint8_t>(r * 101),
                            static_cast<std::uint8_t>(r * 7)},
                           names[r % 7]});
    std::printf("%d colours    %10s %10s %12s %12s\n", kRows, "write ms", "read ms", "export ms",
                "import ms");
    for (int f = 0; f < PaletteFormatCount; ++f) {
        const auto format = static_cast<TPaletteFormat>(f);
        const std::string file =
            (dir / (std::string("p.") + PaletteFormatExtension(format))).string();
        std::vector<double> writes, reads, exports, imports;
        std::string bytes;
        for (int run = 0; run < 5; ++run) {
            writes.push_back(seconds([&] { bytes = WritePalette(format, palette); }));
            reads.push_back(seconds([&] { ReadPalette(format, bytes); }));
            form->Document->New();
            form->AddRows(palette);
            exports.push_back(seconds([&] { form->ExportPaletteFile(file, format); }));
            form->Document->New();
            imports.push_back(seconds([&] { form->ImportPaletteFile(file); }));
            if (form->ColourCount() != kRows) {
                std::fprintf(stderr, "%s: imported %d rows\n", file.c_str(), form->ColourCount());
                return 1;
            }
        }
        std::printf("%-16s %10.1f %10.1f %12.1f %12.1f\n", PaletteFormatExtension(format),
                    median(writes) * 1e3, median(reads) * 1e3, median(exports) * 1e3,
                    median(imports) * 1e3);
    }
    form->Free();
    std::filesystem::remove_all(dir);
    return 0;
}
