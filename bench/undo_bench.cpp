// Undo and redo of each kind of step on a list of 100,000 rows, timed through the main
// window's own Edit menu handlers (the grid's cells, numbers and commands updated), and the
// memory the history holds after 1,000 steps. Runs on the offscreen platform unless told
// otherwise. Prints the median and the worst of several runs per kind of step.
#include "Application.h"
#include "app/ufrmTintora.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tintora;

namespace {

void writeList(const std::string &path, int rows)
{
    std::string text;
    for (int r = 0; r < rows; ++r)
        text += std::to_string((r * 37) & 255) + "," + std::to_string((r * 101) & 255) + "," +
                std::to_string((r * 7) & 255) + ",comment " + std::to_string(r) + "\r\n";
    std::ofstream(path, std::ios::binary) << text;
}

template <class F> double ms(F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

long residentKiB()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tintora-undo-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    TApplication app;
    Application->Initialize(argc, argv);
    InitializeMainWindowUnit();
    TfrmTintora *form = nullptr;
    Application->CreateForm(form);
    form->Show();

    constexpr int kRows = 100000;
    const std::string in = (dir / "in.txt").string();
    writeList(in, kRows);
    form->Document->OpenFile(in);
    TComboGrid *grid = form->Grid1;

    struct Kind
    {
        const char *name;
        std::function<void()> step;
    };
    // Each step at the place that costs most: the first row, where every row below moves.
    const std::vector<Kind> kinds = {
        {"delete row 1",
         [&] {
             grid->SetRow(1);
             form->btnDelClick(nullptr);
         }},
        {"add at the end", [&] { form->btnAddClick(nullptr); }},
        {"move row 1 down",
         [&] {
             grid->SetRow(1);
             form->btnDownClick(nullptr);
         }},
        {"move last row up",
         [&] {
             grid->SetRow(form->ColourCount());
             form->btnUpClick(nullptr);
         }},
        {"import 1,000 rows",
         [&] {
             TColourList rows(1000, TColourListRow{"", "", "#102030", "16", "32", "48", "x"});
             form->AddRows(rows, "import");
         }},
    };
    std::printf("%d rows\n%-20s %12s %12s %12s %12s\n", kRows, "step", "undo ms", "worst",
                "redo ms", "worst");
    bool ok = true;
    for (const Kind &k : kinds) {
        std::vector<double> undos, redos;
        for (int run = 0; run < 7; ++run) {
            k.step();
            undos.push_back(ms([&] { form->mitemUndoClick(nullptr); }));
            redos.push_back(ms([&] { form->mitemRedoClick(nullptr); }));
            form->mitemUndoClick(nullptr);
        }
        std::sort(undos.begin(), undos.end());
        std::sort(redos.begin(), redos.end());
        std::printf("%-20s %12.2f %12.2f %12.2f %12.2f\n", k.name, undos[undos.size() / 2],
                    undos.back(), redos[redos.size() / 2], redos.back());
        if (form->ColourCount() != kRows) {
            std::fprintf(stderr, "%s: %d rows after undo\n", k.name, form->ColourCount());
            ok = false;
        }
    }

    // Memory after 1,000 steps, then 1,000 more (the oldest dropped): what the history holds
    // and what the process grew by.
    form->Document->OpenFile(in);
    const long before = residentKiB();
    for (int i = 0; i < 1000; ++i) {
        grid->SetRow(1 + (i * 97) % form->ColourCount());
        if (i % 2)
            form->btnDelClick(nullptr);
        else
            form->btnAddClick(nullptr);
    }
    const std::size_t held1000 = form->History().MemoryBytes();
    const long after1000 = residentKiB();
    for (int i = 0; i < 1000; ++i)
        form->btnAddClick(nullptr);
    std::printf("history after 1,000 steps: %zu steps, %.1f KiB held, process +%ld KiB\n",
                form->History().Count(), held1000 / 1024.0, after1000 - before);
    std::printf("history after 2,000 steps: %zu steps, %.1f KiB held, process +%ld KiB\n",
                form->History().Count(), form->History().MemoryBytes() / 1024.0,
                residentKiB() - before);
    form->Free();
    std::filesystem::remove_all(dir);
    return ok ? 0 : 1;
}
