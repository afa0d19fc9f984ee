// The eyedropper's pick by clicks: for a touchpad, for a hand that cannot hold a button while
// aiming, and for desktops that keep the keys from a drag. A click on the eyedropper's box (a
// press and release that never left it) or the View menu's key starts it; the colour and the
// magnifier follow the pointer with no button held, a left click picks, Escape or a right click
// gives back the colour from before, and the arrow keys nudge. The session shows how, beside
// the pointer.
#include "app/ufrmTintora.h"

#include "Screen.h"
#include "Translate.h"

namespace tintora {

void TfrmTintora::buildClickPick()
{
    mitemClickPick = new TMenuItem(this);
    mitemClickPick->SetName("mitemClickPick");
    mitemClickPick->SetCaption(Tr("TfrmTintora", "クリックで画面の色を取り込む(&P)"));
    mitemClickPick->SetShortCut(ShortCut('E', ssCtrl));
    mitemClickPick->OnClick = [this](TObject *s) { mitemClickPickClick(s); };
    Show1->Insert(Show1->IndexOf(mitemZoom) + 1, mitemClickPick);
}

void TfrmTintora::mitemClickPickClick(TObject *)
{
    // The menu is closed by now; the pick begins once its click is over.
    PostCall([this] { StartClickPick(); });
}

bool TfrmTintora::StartClickPick()
{
    if (FDragging || Eyedropper().Running()) return false;
    // What Escape and a right click give back: the colour with all its fields, and the
    // magnifier's picture.
    FBeforePick.values = ColourEditor->Values();
    const std::uint8_t *bits = FZoomPicture.pBits;
    FBeforePick.zoom.assign(bits, bits + FZoomPicture.pBIHeader->biSizeImage);
    FDragging = true;
    FSpoitLeftBox = true; // its end is no click on the box
    Screen->SetCursor(crEyedropper);
    if (!Eyedropper().BeginClickPick(
            Tr("PickCommand", "クリックで取り込み\nEsc か右クリックで取り消し"), false)) {
        FDragging = false;
        Screen->SetCursor(crDefault);
        return false;
    }
    HoldWindowPaints(true);
    pboxSpoit->Repaint();
    return true;
}

} // namespace tintora
