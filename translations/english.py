"""The English texts of the program, by context and Japanese source: fills the translations of
tintora_en.ts after lupdate has brought in the sources (python3 translations/english.py)."""

import os
import sys
import xml.etree.ElementTree as ET

ENGLISH = {
    "ColourListFile": {
        "行": "row", "色": "color", "16進": "hex", "赤": "red", "緑": "green", "青": "blue",
        "コメント": "comment",
        "行 %1 の%2に、ファイル (Shift_JIS) に書けない文字%3 があります。保存を中止しました (ファイルは変更されていません)":
            "The %2 of row %1 holds a character%3 that the file (Shift_JIS) cannot hold. "
            "The save was stopped (the file is unchanged)",
        "行 %1 を保存できません": "Row %1 cannot be saved",
        "ファイル (Shift_JIS) に書けない文字%1 があります":
            "A character%1 cannot be written to the file (Shift_JIS)",
        "行 %1 の%2に改行文字%3 があります。保存を中止しました (ファイルは変更されていません)":
            "The %2 of row %1 holds a line break %3. The save was stopped (the file is unchanged)",
    },
    "PickCommand": {
        "クリックで取り込み\nEsc か右クリックで取り消し": "Click to pick\nEsc or right click to cancel",
    },
    "ColourListText": {"「%1」%2": " \u201c%1\u201d %2"},
    "Messages": {
        "この操作を正しく終了しました。": "The operation completed successfully.",
        "ハンドルが無効です。": "The handle is invalid.",
        "このコマンドを実行するのに十分な記憶域がありません。":
            "Not enough storage is available to process this command.",
        "パラメータが間違っています。": "The parameter is incorrect.",
        "不明なエラーです。": "Unknown error.",
        "システム エラー。コード: %1。": "System error. Code: %1.",
        "'%1' のデータ型が不正です": "Invalid data type for '%1'",
        "ファイル %1 を作成できません": "Cannot create file %1",
        "ファイル %1 は開けません": "Cannot open file %1",
        "ストリームからの読み込みエラー": "Stream read error",
        "ストリームへの書き込みエラー": "Stream write error",
        "%1… (%2 バイトの名前)": "%1… (a name of %2 bytes)",
        "ファイル %1 は開けません: 通常のファイルではありません (フォルダ、デバイスまたはパイプ)":
            "Cannot open file %1: it is not a regular file (a folder, a device or a pipe)",
        "ディスクがいっぱいです: %1 を保存できませんでした": "The disk is full: could not save %1",
        "書き込みに失敗しました: %1 を保存できませんでした": "Writing failed: could not save %1",
        "読み込みに失敗しました: %1 を開けませんでした": "Reading failed: could not open %1",
        "設定「%1」を %2 に保存できませんでした": "Could not save the setting \u201c%1\u201d to %2",
        "設定のグループ「%1」を %2 に作成できませんでした":
            "Could not create the settings group \u201c%1\u201d in %2",
    },
    "TDocument": {
        "このファイルは、%1のデータファイルではありません。": "This file is not a %1 data file.",
        "旧ﾊﾞｯｸｱｯﾌﾟﾌｧｲﾙ %1 の削除に失敗しました。": "Could not delete the old backup file %1.",
        "ﾊﾞｯｸｱｯﾌﾟﾌｧｲﾙ %1 の作成に失敗しました。": "Could not create the backup file %1.",
        "ﾌｧｲﾙ %1 の作成に失敗しました。": "Could not create the file %1.",
        "(無題)": "(Untitled)",
        "%1 は変更されています。保存しますか？": "%1 has been changed. Save it?",
    },
    "Palette": {
        "色が多すぎます: 読み込めるのは %1 色までです":
            "Too many colors: an import takes at most %1 colors",
        "行 %1: %2": "Line %1: %2",
        "オフセット %1: %2": "Offset %1: %2",
        "GIMP パレットの見出し「GIMP Palette」がありません":
            "the GIMP palette header \u201cGIMP Palette\u201d is missing",
        "赤、緑、青 (0～255) と名前の行として読めません":
            "not a line of red, green, blue (0 to 255) and a name",
        "見出しが短すぎます (12 バイト未満)": "the header is too short (less than 12 bytes)",
        "スウォッチ交換ファイルの印「ASEF」がありません":
            "the swatch exchange file's mark \u201cASEF\u201d is missing",
        "対応していない版です (%1.%2)": "unsupported version (%1.%2)",
        "ブロック %1/%2 の見出しが途中で切れています": "the header of block %1/%2 is cut short",
        "ブロックの長さ %1 がファイルの残り %2 バイトを超えます":
            "the block length %1 exceeds the %2 bytes left in the file",
        "%1が色のブロックの長さに収まりません": "the %1 does not fit in the color block",
        "名前の長さ": "name length",
        "名前": "name",
        "色の種類": "color model",
        "色の値": "color values",
        "知らない色の種類「%1」です": "unknown color model \u201c%1\u201d",
        "色の値が数ではありません": "a color value is not a number",
        "コメント「/*」が閉じていません": "the comment \u201c/*\u201d is not closed",
        "16 進の色 (rrggbb) として読めません": "not a hexadecimal color (rrggbb)",
    },
    "THistoryMenu": {"ターゲットが指定されていません": "No target menu item is given"},
    "TOpenDialog": {
        "名前を付けて保存": "Save As",
        "ファイルを開く": "Open",
        "%1 は既に存在します。\n上書きしますか?": "%1 already exists.\nDo you want to replace it?",
        "%1 は存在しません。\n作成しますか?": "%1 does not exist.\nDo you want to create it?",
        "%1 は読み取り専用です。\n別の名前を指定してください。":
            "%1 is read-only.\nPlease choose another name.",
        "%1\nファイルが見つかりません。\nファイル名を確認してください。":
            "%1\nFile not found.\nPlease check the file name.",
    },
    "TRecPicture": {"メモリが足りません": "Out of memory"},
    "TfrmAbout": {
        "Version 0.60": "Version 0.60",
        "E-mail:": "E-mail:",
        "閉じる": "Close",
        "%1 について": "About %1",
    },
    "TfrmTintora": {
        "コピーの形式(&K)": "Form of Cop&y",
        "現在の色をコピー(&G)": "Copy Current Colo&r",
        "クリップボードに文字がありません。": "The clipboard holds no text.",
        "クリップボードの文字は色としては長すぎます。":
            "The text on the clipboard is too long to be a color.",
        "16 進の色は 3, 4, 6 または 8 桁の 16 進数で書きます。":
            "A hexadecimal color has 3, 4, 6 or 8 hexadecimal digits.",
        "色の成分が範囲を超えています。": "A component of the color is out of its range.",
        "色の関数の値の数か種類が違います。":
            "The color function has the wrong number or kind of values.",
        "色の関数として知らない名前です。": "The function is not a color function.",
        "クリップボードの文字に色が見つかりません。":
            "No color was found in the text on the clipboard.",
        "色を貼り付けられません。": "The color cannot be pasted.",
        "開く（Ctrl+O)": "Open (Ctrl+O)",
        "上書保存(Ctrl+S)": "Save (Ctrl+S)",
        "コピー": "Copy",
        "追加(Ctrl+Ins)": "Add (Ctrl+Ins)",
        "削除(Ctrl+Del)": "Delete (Ctrl+Del)",
        "一行上に移動(Ctrl+U)": "Move Up (Ctrl+U)",
        "一行下に移動(Ctrl+D)": "Move Down (Ctrl+D)",
        "常に手前に表示": "Stay on Top",
        "拡大ウィンドウの表示": "Show Magnifier",
        "画面へドラッグして色を取得": "Drag onto the screen to pick a color",
        "ファイル(&F)": "&File",
        "新規作成(&N)": "&New",
        "開く(&O)...": "&Open...",
        "上書き保存(&S)": "&Save",
        "名前をつけて保存(&A)...": "Save &As...",
        "終了(&X)": "E&xit",
        "編集(&E)": "&Edit",
        "元に戻す(&U)": "&Undo",
        "やり直し(&R)": "&Redo",
        "コピー(&C)": "&Copy",
        "追加(&A)": "&Add",
        "削除(&D)": "&Delete",
        "一行上に移動(&U)": "Move &Up",
        "一行下に移動(&D)": "Move Do&wn",
        "表示(&V)": "&View",
        "常に手前に表示(&S)": "&Stay on Top",
        "ヘルプ(&H)": "&Help",
        "バージョン情報(&A)...": "&About Tintora...",
        "色：": "Color:",
        "赤：": "R:",
        "緑：": "G:",
        "青：": "B:",
        "色相：": "Hue:",
        "彩度：": "Sat.:",
        "明度：": "Val.:",
        "Y：": "Y:",
        "Cb：": "Cb:",
        "Cr：": "Cr:",
        "輝度：": "Lum.:",
        "テキストファイル(*.txt)|*.txt|全てのファイル(*.*)|*.*":
            "Text files (*.txt)|*.txt|All files (*.*)|*.*",
        "テキストファイル(*.txt)|*.txt|テキストファイル UTF-8(*.txt)|*.txt|全てのファイル(*.*)|*.*":
            "Text files (*.txt)|*.txt|Text files, UTF-8 (*.txt)|*.txt|All files (*.*)|*.*",
        "全てのファイル(*.*)|*.*": "All files (*.*)|*.*",
        "パレット(*.gpl;*.ase;*.css;*.hex)|*.gpl;*.ase;*.css;*.hex|GIMP パレット(*.gpl)|*.gpl|"
        "Adobe スウォッチ交換(*.ase)|*.ase|CSS カスタムプロパティ(*.css)|*.css|"
        "16 進の一覧(*.hex)|*.hex|全てのファイル(*.*)|*.*":
            "Palettes (*.gpl;*.ase;*.css;*.hex)|*.gpl;*.ase;*.css;*.hex|GIMP palette (*.gpl)|*.gpl|"
            "Adobe Swatch Exchange (*.ase)|*.ase|CSS custom properties (*.css)|*.css|"
            "Hex list (*.hex)|*.hex|All files (*.*)|*.*",
        "GIMP パレット(*.gpl)|*.gpl|Adobe スウォッチ交換(*.ase)|*.ase|"
        "CSS カスタムプロパティ(*.css)|*.css|16 進の一覧(*.hex)|*.hex":
            "GIMP palette (*.gpl)|*.gpl|Adobe Swatch Exchange (*.ase)|*.ase|"
            "CSS custom properties (*.css)|*.css|Hex list (*.hex)|*.hex",
        "インポート(&I)...": "&Import...",
        "エクスポート(&E)...": "&Export...",
        "形式を選んでコピー(&F)": "Copy A&s",
        "色を貼り付け(&P)": "&Paste Color",
        "%1: 拡張子 (.gpl .ase .css .hex) からパレットの形式がわかりません":
            "%1: the extension does not tell the palette format (.gpl .ase .css .hex)",
        "%1: パレットとしては大きすぎます (%2 バイト)": "%1: too large for a palette (%2 bytes)",
        "一覧のコメントに Shift_JIS で保存できない文字があります。\nUTF-8 のファイルとして保存しますか？":
            "The list's comments hold characters that Shift_JIS cannot store.\n"
            "Save the file as UTF-8?",
        "画面の色を取り込めません。デスクトップポータルが見つかりません。":
            "Cannot read the colors of the screen. No desktop portal was found.",
        "xdg-desktop-portal と、お使いのデスクトップ用のバックエンド"
        "（GNOME: xdg-desktop-portal-gnome、KDE: xdg-desktop-portal-kde、"
        "sway などの wlroots: xdg-desktop-portal-wlr）をインストールしてください。":
            "Please install xdg-desktop-portal and the back end for your desktop "
            "(GNOME: xdg-desktop-portal-gnome, KDE: xdg-desktop-portal-kde, "
            "wlroots such as sway: xdg-desktop-portal-wlr).",
        "画面の色を取り込めません。デスクトップポータルにスクリーンショットの機能がありません。":
            "Cannot read the colors of the screen. The desktop portal cannot take screenshots.",
        "お使いのデスクトップ用のポータルのバックエンド"
        "（GNOME: xdg-desktop-portal-gnome、KDE: xdg-desktop-portal-kde、"
        "wlroots: xdg-desktop-portal-wlr と grim）をインストールしてください。":
            "Please install the portal back end for your desktop "
            "(GNOME: xdg-desktop-portal-gnome, KDE: xdg-desktop-portal-kde, "
            "wlroots: xdg-desktop-portal-wlr and grim).",
        "画面の色を取り込めません。スクリーンショットが許可されませんでした。":
            "Cannot read the colors of the screen. The screenshot was not allowed.",
        "デスクトップの確認の画面で許可するか、設定でこのプログラムにスクリーンショットを許可してから、"
        "もう一度スポイトを使ってください。":
            "Allow it when the desktop asks, or allow this program to take screenshots in the "
            "settings, then use the eyedropper again.",
        "画面の色を取り込めません。デスクトップポータルがスクリーンショットを撮れませんでした。":
            "Cannot read the colors of the screen. The desktop portal could not take a screenshot.",
        "確認の画面で許可しなかったときは、許可してからもう一度スポイトを使ってください。"
        "そうでなければ、お使いのデスクトップ用のポータルのバックエンド"
        "（GNOME: xdg-desktop-portal-gnome、KDE: xdg-desktop-portal-kde、"
        "wlroots: xdg-desktop-portal-wlr と grim）をインストールしてください。":
            "If you did not allow it when the desktop asked, allow it and use the eyedropper "
            "again. Otherwise please install the portal back end for your desktop "
            "(GNOME: xdg-desktop-portal-gnome, KDE: xdg-desktop-portal-kde, "
            "wlroots: xdg-desktop-portal-wlr and grim).",
        "画面の色を取り込めません。デスクトップポータルが 10 秒以内に応答しませんでした。":
            "Cannot read the colors of the screen. The desktop portal did not answer within "
            "10 seconds.",
        "クリックで画面の色を取り込む(&P)": "&Pick a Color by Clicking",
        "画面の色を取り込めません。ほかのプログラムがマウスとキーボードを使っています。":
            "The screen's colors cannot be picked. Another program is holding the mouse and "
            "the keyboard.",
        "そのプログラムのメニューなどを閉じてから、もう一度スポイトを使ってください。":
            "Close that program's menu or whatever holds them, then use the eyedropper again.",
        "しばらくしてから、もう一度スポイトを使ってください。":
            "Please wait a moment, then use the eyedropper again.",
        "画面の色を取り込めません。デスクトップポータルのスクリーンショットを読めませんでした。":
            "Cannot read the colors of the screen. The desktop portal's screenshot could not be "
            "read.",
        "もう一度スポイトを使ってください。": "Please use the eyedropper again.",
        "（%1）": "(%1)",
        "(無題)": "(Untitled)",
        "(変更)": " (changed)",
        "行": "No.", "色": "Tint", "16進": "Hex", "赤": "R", "緑": "G", "青": "B",
        "コメント": "Comment",
        "追加": "Add",
        "削除": "Delete",
        "一行上に移動": "Move Up",
        "一行下に移動": "Move Down",
        "行の移動": "Move Row",
        "青の編集": "Blue Edit",
        "コメントの編集": "Comment Edit",
        "ドロップ": "Drop",
        "インポート": "Import",
        "元に戻す - %1(&U)": "&Undo %1",
        "行 %1: %2": "Line %1: %2",
        "ほか %1 行": "and %1 more lines",
        "%1: 色として読める行がありません。%2 行を読めませんでした:":
            "%1: no line reads as a color. %2 lines could not be read:",
        "%1: パレットの色が見つかりません": "%1: no palette colors found",
        "%1 から %2 色を読み込みました。読めなかった %3 行は飛ばしました:":
            "Imported %2 colors from %1. %3 lines that could not be read were skipped:",
        "%1 は色の一覧ではないようです: 調べた %2 行のうち %3 行が色の行 (赤,緑,青,コメント) ではありません (最初は %4 行目)。\n色の一覧として開きますか？":
            "%1 does not look like a color list: %3 of the %2 lines looked at are not color "
            "rows (red,green,blue,comment), the first at line %4.\nOpen it as a color list?",
        "やり直し - %1(&R)": "&Redo %1",
        "元に戻す - 入力(&U)": "&Undo Typing",
        "やり直し - 入力(&R)": "&Redo Typing",
        "エンコーディングを指定して開き直す(&R)": "&Reopen with Encoding",
        "コントラスト(&C)...": "&Contrast...",
        "色を入力(&T)...": "&Type a Color...",
        "選択した行を背景の色に(&B)": "Selected Row as &Background",
        "コピーの形式の登録(&M)...": "Copy For&ms...",
    },
    "TfrmUserForms": {
        "テンプレートを入力してください": "Type a template",
        "%1 を閉じる } がありません": "%1 has no closing }",
        "対になる { のない } があります (} そのものは }} と書きます)":
            "A } closes no { (write }} for a } itself)",
        "%1 は知らない名前です": "%1 is no known name",
        "%1: 小数の桁数は 0 から 10 です": "%1: decimals go from 0 to 10",
        "%1 には小数の桁数を付けられません": "%1 takes no decimals",
        "テンプレートは 1 行です": "A template is one line",
        "テンプレートが長すぎます": "The template is too long",
        "名前を入力してください": "Type a name",
        "名前が長すぎます (40 バイトまで)": "The name is too long (40 bytes at most)",
        "名前に = や制御文字、前後の空白は使えません":
            "A name cannot hold = or control characters, nor begin or end with a blank",
        "この名前は組み込みの形式の名前です": "This is the name of a built-in form",
        "同じ名前の形式があります": "A form of this name exists",
        "コピーの形式": "Copy Forms",
        "登録した形式(&L)：": "Your &forms:",
        "名前(&N)：": "&Name:",
        "テンプレート(&T)：": "&Template:",
        "現在の色での見本：": "Preview on the current color:",
        ("{r} {g} {b}、{hex.r}、{float.r}、{h} {s} {v}、{hsl.l}、{hwb.w}、"
         "{lab.a}、{lch.c}、{oklab.b}、{oklch.h}、{cmyk.k} などの成分と、"
         "{hex} {oklch} など各形式の名前が使えます。小数の桁数は "
         "{oklch.l:3} のようにコロンの後に書きます。"):
            "Components such as {r} {g} {b}, {hex.r}, {float.r}, {h} {s} {v}, {hsl.l}, "
            "{hwb.w}, {lab.a}, {lch.c}, {oklab.b}, {oklch.h}, {cmyk.k}, and the name of each "
            "form, such as {hex} {oklch}. Decimals follow a colon: {oklch.l:3}.",
        "追加・更新(&A)": "&Add or Update",
        "削除(&D)": "&Delete",
        "キャンセル": "Cancel",
    },
    "TfrmContrast": {
        "コントラスト": "Contrast",
        "文字の色(&F)：": "&Foreground:",
        "背景の色(&B)：": "&Background:",
        "現在の色を背景に(&U)": "C&urrent as Background",
        "入れ替え(&W)": "S&wap",
        "閉じる": "Close",
        "合格": "pass",
        "不合格": "fail",
        "AA 通常の文字 (4.5:1)：": "AA normal text (4.5:1): ",
        "AA 大きな文字 (3:1)：": "AA large text (3:1): ",
        "AAA 通常の文字 (7:1)：": "AAA normal text (7:1): ",
        "AAA 大きな文字 (4.5:1)：": "AAA large text (4.5:1): ",
        "図形と操作部品 (3:1)：": "Graphics and controls (3:1): ",
        "通常の文字の見本 Sample text 0123": "Normal text sample 0123",
        "大きな文字 Large": "Large text",
        "色を入力してください": "type a color",
        "色としては長すぎます": "too long for a color",
        "16 進の色は 3, 4, 6 または 8 桁です": "hex colors have 3, 4, 6 or 8 digits",
        "成分が範囲を超えています": "a component is out of range",
        "関数の値の数か種類が違います": "wrong number or kind of values",
        "知らない色の関数です": "unknown color function",
        "色が見つかりません": "no color found",
    },
}


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tintora_en.ts")
    tree = ET.parse(path)
    missing = []
    for ctx in tree.getroot().findall("context"):
        name = ctx.find("name").text
        for message in ctx.findall("message"):
            source = message.find("source").text
            english = ENGLISH.get(name, {}).get(source)
            translation = message.find("translation")
            if english is None:
                missing.append((name, source))
                continue
            translation.text = english
            translation.attrib.pop("type", None)
    tree.write(path, encoding="utf-8", xml_declaration=True)
    for name, source in missing:
        print("no English text for %s: %r" % (name, source), file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
