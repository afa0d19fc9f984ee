// A demonstration combo grid for the end-to-end tests (part of the test suite, not of the
// program): one column of each kind, a text, a drop-down, a button and a check column, on a
// form at (100, 100) titled "Grid demo".
//
//   griddemo
//
// Once the form is shown it prints "form X Y" (its client origin on the screen), then
// "cell C R X Y W H" for every cell (screen coordinates) and
// then "ready". Then it prints "btnclick C R TEXT" for every button, check or list click
// (TEXT: the cell's text after it) and "editend C R TEXT" whenever the in-place editor lost
// the focus (the current cell and its text).
#include "Application.h"
#include "Forms.h"
#include "controls/CmbGrid.h"

#include <cstdio>
#include <string>

using namespace tintora;

namespace {

void Say(const std::string &line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class TfrmGridDemo : public TForm
{
public:
    explicit TfrmGridDemo(TComponent *AOwner) : TForm(AOwner)
    {
        BuildForm([this] {
            SetCaption("Grid demo");
            SetBounds(100, 100, 480, 260);
            Grid = new TComboGrid(this);
            Grid->SetParent(this);
            Grid->SetAlign(TAlign::alClient);
            Grid->SetColCount(5);
            Grid->SetRowCount(6);
            Grid->SetDefaultRowHeight(20);
            const int widths[] = {30, 110, 110, 90, 90};
            for (int c = 0; c < 5; ++c)
                Grid->SetColWidths(c, widths[c]);
            Grid->SetOptions(Grid->Options() | goEditing | goColSizing | goThumbTracking);
            const char *titles[] = {"", "Text", "DropDown", "Button", "Check"};
            for (int c = 0; c < 5; ++c) {
                Grid->SetCells(c, 0, titles[c]);
                Grid->CellKinds(c).SetTitleAlignment(caCenter | caVCenter);
            }
            TCellKind &drop = Grid->CellKinds(2);
            drop.Kind = ctDropDown;
            for (const char *s : {"Red", "Green", "Blue", "Cyan", "Magenta", "Yellow"})
                drop.Items().Add(s);
            drop.DropDownWidth = 150;
            TCellKind &button = Grid->CellKinds(3);
            button.Kind = ctButton;
            button.Items().Add(UseCellData);
            TCellKind &check = Grid->CellKinds(4);
            check.Kind = ctCheck;
            check.Items().Add("Yes", 0);
            check.Items().Add("No", 1);
            check.SetCellAlignment(caCenter | caVCenter);
            for (int r = 1; r < 6; ++r) {
                Grid->SetCells(0, r, std::to_string(r));
                Grid->SetCells(1, r, "text " + std::to_string(r));
                Grid->SetCells(2, r, r % 2 ? "Red" : "Blue");
                Grid->SetCells(3, r, "Go " + std::to_string(r));
                Grid->SetCells(4, r, r % 2 ? "Yes" : "No");
            }
            Grid->OnGridBtnClick = [this](TObject *, int c, int r) {
                Say("btnclick " + std::to_string(c) + " " + std::to_string(r) + " " +
                    Grid->Cells(c, r));
            };
            Grid->OnEditEnd = [this](TObject *) {
                Say("editend " + std::to_string(Grid->Col()) + " " + std::to_string(Grid->Row()) +
                    " " + Grid->Cells(Grid->Col(), Grid->Row()));
            };
            OnShow = [this](TObject *) {
                // After the window is on the screen, so that its position is final.
                Grid->PostCall([this] { Report(); });
            };
        });
    }
    TComboGrid *Grid = nullptr;

private:
    void Report()
    {
        // The client origin as the cells were measured: a window manager may still move the
        // window into its frame, and a test places the cells where they end up.
        const TPoint o = ClientToScreen(TPoint{0, 0});
        Say("form " + std::to_string(o.X) + " " + std::to_string(o.Y));
        for (int r = 0; r < Grid->RowCount(); ++r)
            for (int c = 0; c < Grid->ColCount(); ++c) {
                const TRect rc = Grid->CellRect(c, r);
                const TPoint p = Grid->ClientToScreen(TPoint{rc.Left, rc.Top});
                Say("cell " + std::to_string(c) + " " + std::to_string(r) + " " +
                    std::to_string(p.X) + " " + std::to_string(p.Y) + " " +
                    std::to_string(rc.Width()) + " " + std::to_string(rc.Height()));
            }
        Grid->SetFocus();
        Say("ready");
    }
};

} // namespace

int main(int argc, char **argv)
{
    TApplication app;
    Application->Initialize(argc, argv);
    TfrmGridDemo *frm = nullptr;
    Application->CreateForm(frm);
    Application->Run();
    return 0;
}
