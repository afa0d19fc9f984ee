// The eyedropper where the screen cannot be read (a Wayland session): the drag picks from one
// screenshot taken through the desktop portal at the press.
#include "app/ufrmTintora.h"

#include "Application.h"
#include "MessageBox.h"

namespace tintora {

// Ends the pick, turns the error into two translated lines, the problem and the remedy, and shows
// them in one error box. The switch has no default, so a new error value needs its own case that
// sets both strings.
void TfrmTintora::FrozenPickFailed(TFreezeError Error, const std::string &Detail)
{
    FSpoitLeftBox = true; // the message says what happened; no hint over it
    // The drag ends before the box opens, because MessageBox returns only once the user has
    // answered it.
    SpoitDragEnd();
    // What went wrong, and on the next line what the user can do about it.
    std::string text;
    std::string advice;
    switch (Error) {
    case TFreezeError::feNoPortal:
        text =
            Tr("TfrmTintora", "画面の色を取り込めません。デスクトップポータルが見つかりません。");
        advice = Tr("TfrmTintora",
                    "xdg-desktop-portal と、お使いのデスクトップ用のバックエンド"
                    "（GNOME: xdg-desktop-portal-gnome、KDE: xdg-desktop-portal-kde、"
                    "sway などの wlroots: xdg-desktop-portal-wlr）をインストールしてください。");
        break;
    // Here the portal answers but offers no screenshots, so the advice names the desktop's backend
    // and not the portal itself.
    case TFreezeError::feNoScreenshot:
        text = Tr("TfrmTintora", "画面の色を取り込めません。デスクトップポータルにスクリーン"
                                 "ショットの機能がありません。");
        advice = Tr("TfrmTintora",
                    "お使いのデスクトップ用のポータルのバックエンド"
                    "（GNOME: xdg-desktop-portal-gnome、KDE: xdg-desktop-portal-kde、"
                    "wlroots: xdg-desktop-portal-wlr と grim）をインストールしてください。");
        break;
    case TFreezeError::feRefused:
        text = Tr("TfrmTintora",
                  "画面の色を取り込めません。スクリーンショットが許可されませんでした。");
        advice = Tr("TfrmTintora",
                    "デスクトップの確認の画面で許可するか、設定でこのプログラムにスクリーン"
                    "ショットを許可してから、もう一度スポイトを使ってください。");
        break;
    // A refusal can also end up here, so the advice covers permission first and the backend
    // second.
    case TFreezeError::feFailed:
        text = Tr("TfrmTintora", "画面の色を取り込めません。デスクトップポータルがスクリーン"
                                 "ショットを撮れませんでした。");
        advice = Tr("TfrmTintora",
                    "確認の画面で許可しなかったときは、許可してからもう一度スポイトを使って"
                    "ください。そうでなければ、お使いのデスクトップ用のポータルのバックエンド"
                    "（GNOME: xdg-desktop-portal-gnome、KDE: xdg-desktop-portal-kde、"
                    "wlroots: xdg-desktop-portal-wlr と grim）をインストールしてください。");
        break;
    // The 10 seconds are written into the message, so a changed time limit means changing this
    // text and its translations.
    case TFreezeError::feTimeout:
        text = Tr("TfrmTintora", "画面の色を取り込めません。デスクトップポータルが 10 秒以内に"
                                 "応答しませんでした。");
        advice = Tr("TfrmTintora", "しばらくしてから、もう一度スポイトを使ってください。");
        break;
    case TFreezeError::feBadFile:
        text = Tr("TfrmTintora", "画面の色を取り込めません。デスクトップポータルのスクリーン"
                                 "ショットを読めませんでした。");
        advice = Tr("TfrmTintora", "もう一度スポイトを使ってください。");
        break;
    case TFreezeError::feNoGrab:
        text = Tr("TfrmTintora", "画面の色を取り込めません。ほかのプログラムがマウスとキーボード"
                                 "を使っています。");
        advice = Tr("TfrmTintora", "そのプログラムのメニューなどを閉じてから、もう一度スポイトを"
                                   "使ってください。");
        break;
    // No error means no box, but the drag has already been ended above.
    case TFreezeError::feNone:
        return;
    }
    text += "\r\n" + advice;
    // Detail is added untranslated as a third line: "abc" shows as （abc）, and an empty one adds no
    // empty brackets.
    if (!Detail.empty()) text += "\r\n" + FormatText(Tr("TfrmTintora", "（%1）"), {Detail});
    MessageBox(text, Application->Title(), MB_OK | MB_ICONERROR);
}

} // namespace tintora
