// The eyedropper where the screen cannot be read (a Wayland session): the drag picks from one
// screenshot taken through the desktop portal at the press.
#include "app/ufrmTintora.h"

#include "platform/Application.h"
#include "platform/MessageBox.h"

namespace tintora {

void TfrmTintora::FrozenPickBegin()
{
    TFrozenPick::TEvents events;
    // Paced like every other move: at most one pick and paint a frame.
    events.OnMove = [this](TPoint P) {
        FSpoitLeftBox = true; // the drag is out on the overlays
        QueuePick(P);
    };
    events.OnEnd = [this](bool cancelled) {
        // Escape: everything as before the press, as Escape does during any drag.
        if (cancelled)
            pboxSpoitKeyDown(VK_ESCAPE, TShiftState{});
        else
            SpoitDragEnd();
    };
    events.OnFail = [this](TFreezeError e, const std::string &detail) {
        FrozenPickFailed(e, detail);
    };
    TFrozenPick::Begin(std::move(events));
}

void TfrmTintora::FrozenPickFailed(TFreezeError Error, const std::string &Detail)
{
    FSpoitLeftBox = true; // the message says what happened; no hint over it
    SpoitDragEnd();
    std::string text;
    switch (Error) {
    case TFreezeError::feNoPortal:
        text = "画面の色を取り込めません。デスクトップポータルが見つかりません。\r\n"
               "xdg-desktop-portal と、お使いのデスクトップ用のバックエンド"
               "（GNOME: xdg-desktop-portal-gnome、KDE: xdg-desktop-portal-kde、"
               "sway などの wlroots: xdg-desktop-portal-wlr）をインストールしてください。";
        break;
    case TFreezeError::feNoScreenshot:
        text = "画面の色を取り込めません。デスクトップポータルにスクリーンショットの機能がありませ"
               "ん。\r\n"
               "お使いのデスクトップ用のポータルのバックエンド"
               "（GNOME: xdg-desktop-portal-gnome、KDE: xdg-desktop-portal-kde、"
               "wlroots: xdg-desktop-portal-wlr と grim）をインストールしてください。";
        break;
    case TFreezeError::feRefused:
        text = "画面の色を取り込めません。スクリーンショットが許可されませんでした。\r\n"
               "デスクトップの確認の画面で許可するか、設定でこのプログラムにスクリーンショットを許"
               "可してから、"
               "もう一度スポイトを使ってください。";
        break;
    case TFreezeError::feFailed:
        text = "画面の色を取り込めません。デスクトップポータルがスクリーンショットを撮れませんでし"
               "た。\r\n"
               "確認の画面で許可しなかったときは、許可してからもう一度スポイトを使ってください。"
               "そうでなければ、お使いのデスクトップ用のポータルのバックエンド"
               "（GNOME: xdg-desktop-portal-gnome、KDE: xdg-desktop-portal-kde、"
               "wlroots: xdg-desktop-portal-wlr と grim）をインストールしてください。";
        break;
    case TFreezeError::feTimeout:
        text =
            "画面の色を取り込めません。デスクトップポータルが 10 秒以内に応答しませんでした。\r\n"
            "しばらくしてから、もう一度スポイトを使ってください。";
        break;
    case TFreezeError::feBadFile:
        text = "画面の色を取り込めません。デスクトップポータルのスクリーンショットを読めませんでし"
               "た。\r\n"
               "もう一度スポイトを使ってください。";
        break;
    case TFreezeError::feNone:
        return;
    }
    if (!Detail.empty()) text += "\r\n（" + Detail + "）";
    MessageBox(text, Application->Title(), MB_OK | MB_ICONERROR);
}

} // namespace tintora
