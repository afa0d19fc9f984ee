// The main window's way to the Contrast window: the View menu opens it, a key puts the caret
// into its colour entry, and a command makes the list's current row its background. The
// window follows the current colour, the eyedropper's drag included.
#include "app/ufrmTintora.h"

#include "KeyState.h"
#include "Screen.h"
#include "Translate.h"
#include "app/ufrmContrast.h"

#include <algorithm>

namespace tintora {

void TfrmTintora::buildContrast()
{
    mitemContrast = new TMenuItem(this);
    mitemContrast->SetName("mitemContrast");
    mitemContrast->SetCaption(Tr("TfrmTintora", "コントラスト(&C)..."));
    mitemContrast->OnClick = [this](TObject *) { ContrastWindow()->ShowForTyping(); };
    Show1->Add(mitemContrast);
    mitemTypeColour = new TMenuItem(this);
    mitemTypeColour->SetName("mitemTypeColour");
    mitemTypeColour->SetCaption(Tr("TfrmTintora", "色を入力(&T)..."));
    mitemTypeColour->SetShortCut(ShortCut('L', ssCtrl));
    mitemTypeColour->OnClick = [this](TObject *) { ContrastWindow()->ShowForTyping(); };
    Show1->Add(mitemTypeColour);

    mitemRowAsBackground = new TMenuItem(this);
    mitemRowAsBackground->SetName("mitemRowAsBackground");
    mitemRowAsBackground->SetCaption(Tr("TfrmTintora", "選択した行を背景の色に(&B)"));
    mitemRowAsBackground->SetShortCut(ShortCut('B', ssCtrl));
    mitemRowAsBackground->OnClick = [this](TObject *s) { mitemRowAsBackgroundClick(s); };
    mitemEdit->Insert(mitemEdit->IndexOf(mitemPasteColor) + 1, mitemRowAsBackground);
}

TfrmContrast *TfrmTintora::ContrastWindow()
{
    if (!FContrast) {
        FContrast = new TfrmContrast(this);
        FContrast->SetForeground(CurrentRgb());
        FContrast->OnCurrentTyped = [this](TRgb c) { SetCurrentColour(c); };
        // Beside the main window, where it covers none of it: on its right, or on its left
        // when the screen ends first, and never beyond the work area.
        const int w = FContrast->Width(), h = FContrast->Height();
        const TRect work = Screen ? Screen->WorkAreaRect() : Rect(0, 0, 0, 0);
        int x = Left() + Width() + 8;
        if (work.Width() > 0 && x + w > work.Right) x = std::max(work.Left, Left() - w - 8);
        int y = Top();
        if (work.Width() > 0) y = std::clamp(y, work.Top, std::max(work.Top, work.Bottom - h));
        FContrast->SetBounds(x, y, w, h);
    }
    return FContrast;
}

TRgb TfrmTintora::CurrentRgb() const
{
    return ColourEditor->Rgb();
}

void TfrmTintora::mitemRowAsBackgroundClick(TObject *)
{
    if (ColourCount() == 0) {
        MessageBeep(0); // no row holds a colour yet
        return;
    }
    TfrmContrast *w = ContrastWindow();
    w->SetBackground(RowRgb(Grid1->Row()));
    w->Show();
}

void TfrmTintora::contrastColourChanged()
{
    if (FContrast) FContrast->SetForeground(CurrentRgb());
}

} // namespace tintora
