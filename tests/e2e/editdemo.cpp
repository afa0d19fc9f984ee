// A demonstration of the numeric edit for the end-to-end tests (part of the test suite, not of
// the program).
//
//   editdemo
//
// Shows three windows with numeric edits, placed so that the popup track bar meets each of its
// placement rules on a 1280 x 1024 screen:
//
//   "Edits"   at (100, 100): lin (0..255, at 128), log (logarithmic, 1..1000 in steps of
//             0.01 decades, at 10), exp (nine per decade, 1..1000, at 20), hue (0..360, wraps)
//   "Bottom"  a window whose edit bottom sits near the screen's bottom edge (the popup must
//             open above it)
//   "Left"    a window at the screen's left edge whose edit stands at its maximum (the popup
//             must be pushed right, and the pointer with it)
//   "Right"   a window at the screen's right edge whose 0..100 edit stands at 50 (the popup
//             must be pushed left)
//
// It prints, one line each, flushed at once:
//   form CAPTION X Y               a window's client origin on the screen, then its edits:
//   edit NAME X Y W H              the edit's outer bounds on the screen, once all are shown
//   ready                          after the edit lines
//   change NAME TEXT T             every OnChange with the text and a clock in milliseconds
//   modify start NAME              OnModifyStart; for the popup followed by
//   popup NAME X Y W H             the popup's window as placed, and the pointer after
//   pointer X Y                    the placement
//   modify end NAME                OnModifyEnd
#include "Application.h"
#include "Forms.h"
#include "Screen.h"
#include "controls/EditTrackBarPlx.h"

#include <chrono>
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

long long Millis()
{
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration_cast<milliseconds>(steady_clock::now() - start).count();
}

std::string Bounds4(int x, int y, int w, int h)
{
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
           std::to_string(h);
}

struct Field
{
    std::string name;
    TEditTrackBarPlx *edit;
};

std::vector<Field> fields;

TEditTrackBarPlx *AddEdit(TForm *form, const std::string &name, int x, int y)
{
    auto *e = new TEditTrackBarPlx(form);
    e->SetParent(form);
    e->SetBounds(x, y, 60, 21);
    e->OnChange = [e, name](TObject *) {
        Say("change " + name + " " + e->Text() + " " + std::to_string(Millis()));
    };
    e->OnModifyStart = [e, name](TObject *) {
        Say("modify start " + name);
        if (TfrmPopup *p = e->Popup()) {
            Say("popup " + name + " " + Bounds4(p->Left(), p->Top(), p->Width(), p->Height()));
            const TPoint c = GetCursorPos();
            Say("pointer " + std::to_string(c.X) + " " + std::to_string(c.Y));
        }
    };
    e->OnModifyEnd = [name](TObject *) { Say("modify end " + name); };
    fields.push_back({name, e});
    return e;
}

// A window whose client area is w x h, its frame's top-left at (x, y).
TForm *MakeForm(const std::string &caption, int x, int y, int w, int h)
{
    auto *f = new TForm(Application);
    f->SetCaption(caption);
    f->SetBounds(x, y, w, h);
    f->SetClientWidth(w);
    f->SetClientHeight(h);
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    TApplication app;
    Application->Initialize(argc, argv);

    TForm *main = MakeForm("Edits", 100, 100, 300, 160);
    Application->SetMainForm(main);
    TEditTrackBarPlx *lin = AddEdit(main, "lin", 20, 20);
    lin->SetMax(255);
    lin->SetPosition(128);
    lin->PageSize = 10;
    TEditTrackBarPlx *log = AddEdit(main, "log", 20, 50);
    log->SetTrackBarStyle(TEditTrackBarPlxStyle::etbpsExp1);
    log->SetPrecision(0.01);
    log->SetMin(1);
    log->SetMax(1000);
    log->LineSize = 0.01;
    log->SetPosition(10);
    TEditTrackBarPlx *exp = AddEdit(main, "exp", 20, 80);
    exp->SetTrackBarStyle(TEditTrackBarPlxStyle::etbpsExp2);
    exp->SetMin(1);
    exp->SetMax(1000);
    exp->SetPosition(20);
    TEditTrackBarPlx *hue = AddEdit(main, "hue", 120, 20);
    hue->SetMax(360);
    hue->Wrap = true;

    const TRect work = Screen->WorkAreaRect();
    TForm *bottom = MakeForm("Bottom", 600, work.Bottom - 50, 200, 50);
    bottom->SetTop(work.Bottom - bottom->Height()); // its frame too on the screen
    TEditTrackBarPlx *low = AddEdit(bottom, "bottom", 20, 20);
    low->SetMax(255);
    low->SetPosition(128);

    TForm *left = MakeForm("Left", work.Left, 400, 120, 60);
    TEditTrackBarPlx *edge = AddEdit(left, "left", 4, 20);
    edge->SetMax(255);
    edge->SetPosition(255);

    TForm *right = MakeForm("Right", work.Right - 120, 600, 120, 60);
    right->SetLeft(work.Right - right->Width()); // its frame too on the screen
    TEditTrackBarPlx *rim = AddEdit(right, "right", 56, 20);
    rim->SetMax(100);
    rim->SetPosition(50);

    for (TForm *f : {main, bottom, left, right})
        f->Show();
    // Reported once the loop runs, when every window has been laid out.
    // A window manager may still move the windows into their frames: each window's client
    // origin as it was when the edits were measured lets a test place them where they end up.
    main->PostCall([main, bottom, left, right] {
        for (TForm *form : {main, bottom, left, right}) {
            const TPoint c = form->ClientToScreen(Point(0, 0));
            Say("form " + form->Caption() + " " + std::to_string(c.X) + " " + std::to_string(c.Y));
            for (const Field &f : fields) {
                if (f.edit->Parent() != form) continue;
                const TPoint o =
                    f.edit->Parent()->ClientToScreen(Point(f.edit->Left(), f.edit->Top()));
                Say("edit " + f.name + " " + Bounds4(o.X, o.Y, f.edit->Width(), f.edit->Height()));
            }
        }
        Say("ready");
    });
    Application->Run();
    return 0;
}
