// The combo grid with 100 and with 100,000 rows: painting a screenful, scrolling one page and
// moving the current row should cost the same at both sizes, because only what is visible is
// touched. Deleting a row and inserting one (the list's own commands copy the rows after it)
// grow linearly with the rows. At the end the ratio of each measure at 100,000 rows to the same
// at 100 rows is printed.
#include "Forms.h"
#include "control_p.h"
#include "controls/CmbGrid.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace tintora;

namespace {

// A grid laid out as the main window's colour list, filled with rows of colours.
struct Bench
{
    TForm form{nullptr};
    TComboGrid *grid = new TComboGrid(&form);
    QImage image{420, 600, QImage::Format_RGB32};
    explicit Bench(int rows)
    {
        form.SetBounds(0, 0, 440, 640);
        grid->SetParent(&form);
        grid->SetBounds(0, 0, 420, 600);
        grid->SetColCount(7);
        grid->SetDefaultRowHeight(17);
        const int widths[] = {26, 32, 60, 32, 30, 30, 180};
        for (int c = 0; c < 7; ++c)
            grid->SetColWidths(c, widths[c]);
        for (int c : {2, 3, 4})
            grid->CellKinds(c).SetCellAlignment(caRight | caVCenter);
        grid->SetOptions(grid->Options() | goEditing | goDrawFocusSelected | goColSizing |
                         goRowMoving | goThumbTracking);
        grid->SetRowCount(rows + 1);
        for (int r = 1; r <= rows; ++r)
            fillRow(r, r);
        form.Show();
    }
    void fillRow(int r, int n)
    {
        const int red = (n * 37) & 255, green = (n * 101) & 255, blue = (n * 7) & 255;
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", red, green, blue);
        grid->SetCells(0, r, std::to_string(r));
        grid->SetCells(2, r, hex);
        grid->SetCells(3, r, std::to_string(red));
        grid->SetCells(4, r, std::to_string(green));
        grid->SetCells(5, r, std::to_string(blue));
        grid->SetCells(6, r, "comment " + std::to_string(n));
    }
    void paint() { ImplOf(grid)->widget->render(&image); }
};

Bench &benchFor(int rows)
{
    static std::map<int, std::unique_ptr<Bench>> benches;
    auto &b = benches[rows];
    if (!b) b = std::make_unique<Bench>(rows);
    return *b;
}

void BM_PaintScreenful(benchmark::State &state)
{
    Bench &b = benchFor(static_cast<int>(state.range(0)));
    b.grid->SetTopRow(1);
    for (auto _ : state)
        b.paint();
    state.counters["cells"] = b.grid->LastPaintedCells();
}

void BM_ScrollOnePage(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    Bench &b = benchFor(rows);
    b.grid->SetTopRow(1);
    const int page = b.grid->VisibleRowCount();
    for (auto _ : state) {
        int top = b.grid->TopRow() + page;
        if (top > rows - page) top = 1;
        b.grid->SetTopRow(top);
        b.paint();
    }
}

void BM_MoveCurrentRow(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    Bench &b = benchFor(rows);
    // In the middle of the list, one row down and back up, as the arrow keys move it.
    const int mid = rows / 2;
    b.grid->SetRow(mid);
    for (auto _ : state) {
        b.grid->SetRow(b.grid->Row() == mid ? mid + 1 : mid);
        b.paint();
    }
}

// The list's Delete (every row after the deleted one copied up, the row count less one) and
// an insertion at the same place (every row copied down), so that each round leaves the list
// as it found it.
void BM_DeleteAndInsertRow(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    Bench &b = benchFor(rows);
    TComboGrid *g = b.grid;
    for (auto _ : state) {
        const int n = g->RowCount();
        for (int r = 2; r < n; ++r)
            for (int c = 0; c < 7; ++c)
                g->SetCells(c, r - 1, g->Cells(c, r));
        g->SetRowCount(n - 1);
        g->SetRowCount(n);
        for (int r = n - 1; r > 1; --r)
            for (int c = 0; c < 7; ++c)
                g->SetCells(c, r, g->Cells(c, r - 1));
        b.fillRow(1, 1);
    }
    state.SetComplexityN(rows);
}

BENCHMARK(BM_PaintScreenful)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollOnePage)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveCurrentRow)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteAndInsertRow)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The console report, and then the ratio of each measure at its largest size to its smallest.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            const std::string name = r.benchmark_name();
            const auto slash = name.find('/');
            if (slash == std::string::npos) continue;
            times[name.substr(0, slash)].push_back(
                {std::stol(name.substr(slash + 1)), r.GetAdjustedRealTime()});
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nRatio of the largest size to the smallest:\n");
        for (const auto &[name, sizes] : times) {
            if (sizes.size() < 2) continue;
            const auto &lo = sizes.front(), &hi = sizes.back();
            std::printf("  %-24s %7ld rows / %5ld rows: time x %.2f (rows x %ld)\n", name.c_str(),
                        hi.first, lo.first, hi.second / lo.second, hi.first / lo.first);
        }
    }

private:
    std::map<std::string, std::vector<std::pair<long, double>>> times;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
