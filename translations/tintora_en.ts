<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>ColourListFile</name>
    <message>
        <source>行</source>
        <translation>row</translation>
    </message>
    <message>
        <source>色</source>
        <translation>color</translation>
    </message>
    <message>
        <source>16進</source>
        <translation>hex</translation>
    </message>
    <message>
        <source>赤</source>
        <translation>red</translation>
    </message>
    <message>
        <source>緑</source>
        <translation>green</translation>
    </message>
    <message>
        <source>青</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>コメント</source>
        <translation>comment</translation>
    </message>
    <message>
        <source>行 %1 の%2に、ファイル (Shift_JIS) に書けない文字%3 があります。保存を中止しました (ファイルは変更されていません)</source>
        <translation>The %2 of row %1 holds a character%3 that the file (Shift_JIS) cannot hold. The save was stopped (the file is unchanged)</translation>
    </message>
    <message>
        <source>行 %1 を保存できません</source>
        <translation>Row %1 cannot be saved</translation>
    </message>
    <message>
        <source>ファイル (Shift_JIS) に書けない文字%1 があります</source>
        <translation>A character%1 cannot be written to the file (Shift_JIS)</translation>
    </message>
    <message>
        <source>行 %1 の%2に改行文字%3 があります。保存を中止しました (ファイルは変更されていません)</source>
        <translation>The %2 of row %1 holds a line break %3. The save was stopped (the file is unchanged)</translation>
    </message>
</context>
<context>
    <name>ColourListText</name>
    <message>
        <source>「%1」%2</source>
        <translation> “%1” %2</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>この操作を正しく終了しました。</source>
        <translation>The operation completed successfully.</translation>
    </message>
    <message>
        <source>ハンドルが無効です。</source>
        <translation>The handle is invalid.</translation>
    </message>
    <message>
        <source>このコマンドを実行するのに十分な記憶域がありません。</source>
        <translation>Not enough storage is available to process this command.</translation>
    </message>
    <message>
        <source>パラメータが間違っています。</source>
        <translation>The parameter is incorrect.</translation>
    </message>
    <message>
        <source>不明なエラーです。</source>
        <translation>Unknown error.</translation>
    </message>
    <message>
        <source>'%1' のデータ型が不正です</source>
        <translation>Invalid data type for '%1'</translation>
    </message>
    <message>
        <source>ファイル %1 を作成できません</source>
        <translation>Cannot create file %1</translation>
    </message>
    <message>
        <source>ファイル %1 は開けません</source>
        <translation>Cannot open file %1</translation>
    </message>
    <message>
        <source>ストリームからの読み込みエラー</source>
        <translation>Stream read error</translation>
    </message>
    <message>
        <source>ストリームへの書き込みエラー</source>
        <translation>Stream write error</translation>
    </message>
    <message>
        <source>システム エラー。コード: %1。</source>
        <translation>System error. Code: %1.</translation>
    </message>
    <message>
        <source>%1… (%2 バイトの名前)</source>
        <translation>%1… (a name of %2 bytes)</translation>
    </message>
    <message>
        <source>ファイル %1 は開けません: 通常のファイルではありません (フォルダ、デバイスまたはパイプ)</source>
        <translation>Cannot open file %1: it is not a regular file (a folder, a device or a pipe)</translation>
    </message>
    <message>
        <source>ディスクがいっぱいです: %1 を保存できませんでした</source>
        <translation>The disk is full: could not save %1</translation>
    </message>
    <message>
        <source>書き込みに失敗しました: %1 を保存できませんでした</source>
        <translation>Writing failed: could not save %1</translation>
    </message>
    <message>
        <source>設定「%1」を %2 に保存できませんでした</source>
        <translation>Could not save the setting “%1” to %2</translation>
    </message>
    <message>
        <source>設定のグループ「%1」を %2 に作成できませんでした</source>
        <translation>Could not create the settings group “%1” in %2</translation>
    </message>
    <message>
        <source>読み込みに失敗しました: %1 を開けませんでした</source>
        <translation>Reading failed: could not open %1</translation>
    </message>
</context>
<context>
    <name>Palette</name>
    <message>
        <source>行 %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>オフセット %1: %2</source>
        <translation>Offset %1: %2</translation>
    </message>
    <message>
        <source>GIMP パレットの見出し「GIMP Palette」がありません</source>
        <translation>the GIMP palette header “GIMP Palette” is missing</translation>
    </message>
    <message>
        <source>赤、緑、青 (0～255) と名前の行として読めません</source>
        <translation>not a line of red, green, blue (0 to 255) and a name</translation>
    </message>
    <message>
        <source>見出しが短すぎます (12 バイト未満)</source>
        <translation>the header is too short (less than 12 bytes)</translation>
    </message>
    <message>
        <source>スウォッチ交換ファイルの印「ASEF」がありません</source>
        <translation>the swatch exchange file's mark “ASEF” is missing</translation>
    </message>
    <message>
        <source>対応していない版です (%1.%2)</source>
        <translation>unsupported version (%1.%2)</translation>
    </message>
    <message>
        <source>ブロック %1/%2 の見出しが途中で切れています</source>
        <translation>the header of block %1/%2 is cut short</translation>
    </message>
    <message>
        <source>ブロックの長さ %1 がファイルの残り %2 バイトを超えます</source>
        <translation>the block length %1 exceeds the %2 bytes left in the file</translation>
    </message>
    <message>
        <source>%1が色のブロックの長さに収まりません</source>
        <translation>the %1 does not fit in the color block</translation>
    </message>
    <message>
        <source>名前の長さ</source>
        <translation>name length</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>name</translation>
    </message>
    <message>
        <source>色の種類</source>
        <translation>color model</translation>
    </message>
    <message>
        <source>知らない色の種類「%1」です</source>
        <translation>unknown color model “%1”</translation>
    </message>
    <message>
        <source>色の値</source>
        <translation>color values</translation>
    </message>
    <message>
        <source>色の値が数ではありません</source>
        <translation>a color value is not a number</translation>
    </message>
    <message>
        <source>コメント「/*」が閉じていません</source>
        <translation>the comment “/*” is not closed</translation>
    </message>
    <message>
        <source>16 進の色 (rrggbb) として読めません</source>
        <translation>not a hexadecimal color (rrggbb)</translation>
    </message>
    <message>
        <source>色が多すぎます: 読み込めるのは %1 色までです</source>
        <translation>Too many colors: an import takes at most %1 colors</translation>
    </message>
</context>
<context>
    <name>PickCommand</name>
    <message>
        <source>クリックで取り込み
Esc か右クリックで取り消し</source>
        <translation>Click to pick
Esc or right click to cancel</translation>
    </message>
</context>
<context>
    <name>TDocument</name>
    <message>
        <source>このファイルは、%1のデータファイルではありません。</source>
        <translation>This file is not a %1 data file.</translation>
    </message>
    <message>
        <source>旧ﾊﾞｯｸｱｯﾌﾟﾌｧｲﾙ %1 の削除に失敗しました。</source>
        <translation>Could not delete the old backup file %1.</translation>
    </message>
    <message>
        <source>ﾊﾞｯｸｱｯﾌﾟﾌｧｲﾙ %1 の作成に失敗しました。</source>
        <translation>Could not create the backup file %1.</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ %1 の作成に失敗しました。</source>
        <translation>Could not create the file %1.</translation>
    </message>
    <message>
        <source>(無題)</source>
        <translation>(Untitled)</translation>
    </message>
    <message>
        <source>%1 は変更されています。保存しますか？</source>
        <translation>%1 has been changed. Save it?</translation>
    </message>
</context>
<context>
    <name>THistoryMenu</name>
    <message>
        <source>ターゲットが指定されていません</source>
        <translation>No target menu item is given</translation>
    </message>
</context>
<context>
    <name>TOpenDialog</name>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>ファイルを開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>%1 は既に存在します。
上書きしますか?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>%1 は存在しません。
作成しますか?</source>
        <translation>%1 does not exist.
Do you want to create it?</translation>
    </message>
    <message>
        <source>%1 は読み取り専用です。
別の名前を指定してください。</source>
        <translation>%1 is read-only.
Please choose another name.</translation>
    </message>
    <message>
        <source>%1
ファイルが見つかりません。
ファイル名を確認してください。</source>
        <translation>%1
File not found.
Please check the file name.</translation>
    </message>
</context>
<context>
    <name>TRecPicture</name>
    <message>
        <source>メモリが足りません</source>
        <translation>Out of memory</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>Version 0.60</source>
        <translation>Version 0.60</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1 について</source>
        <translation>About %1</translation>
    </message>
</context>
<context>
    <name>TfrmContrast</name>
    <message>
        <source>色を入力してください</source>
        <translation>type a color</translation>
    </message>
    <message>
        <source>色としては長すぎます</source>
        <translation>too long for a color</translation>
    </message>
    <message>
        <source>16 進の色は 3, 4, 6 または 8 桁です</source>
        <translation>hex colors have 3, 4, 6 or 8 digits</translation>
    </message>
    <message>
        <source>成分が範囲を超えています</source>
        <translation>a component is out of range</translation>
    </message>
    <message>
        <source>関数の値の数か種類が違います</source>
        <translation>wrong number or kind of values</translation>
    </message>
    <message>
        <source>知らない色の関数です</source>
        <translation>unknown color function</translation>
    </message>
    <message>
        <source>色が見つかりません</source>
        <translation>no color found</translation>
    </message>
    <message>
        <source>合格</source>
        <translation>pass</translation>
    </message>
    <message>
        <source>不合格</source>
        <translation>fail</translation>
    </message>
    <message>
        <source>コントラスト</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>文字の色(&amp;F)：</source>
        <translation>&amp;Foreground:</translation>
    </message>
    <message>
        <source>背景の色(&amp;B)：</source>
        <translation>&amp;Background:</translation>
    </message>
    <message>
        <source>現在の色を背景に(&amp;U)</source>
        <translation>C&amp;urrent as Background</translation>
    </message>
    <message>
        <source>入れ替え(&amp;W)</source>
        <translation>S&amp;wap</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>AA 通常の文字 (4.5:1)：</source>
        <translation>AA normal text (4.5:1): </translation>
    </message>
    <message>
        <source>AA 大きな文字 (3:1)：</source>
        <translation>AA large text (3:1): </translation>
    </message>
    <message>
        <source>AAA 通常の文字 (7:1)：</source>
        <translation>AAA normal text (7:1): </translation>
    </message>
    <message>
        <source>AAA 大きな文字 (4.5:1)：</source>
        <translation>AAA large text (4.5:1): </translation>
    </message>
    <message>
        <source>図形と操作部品 (3:1)：</source>
        <translation>Graphics and controls (3:1): </translation>
    </message>
    <message>
        <source>通常の文字の見本 Sample text 0123</source>
        <translation>Normal text sample 0123</translation>
    </message>
    <message>
        <source>大きな文字 Large</source>
        <translation>Large text</translation>
    </message>
</context>
<context>
    <name>TfrmTintora</name>
    <message>
        <source>開く（Ctrl+O)</source>
        <translation>Open (Ctrl+O)</translation>
    </message>
    <message>
        <source>上書保存(Ctrl+S)</source>
        <translation>Save (Ctrl+S)</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>追加(Ctrl+Ins)</source>
        <translation>Add (Ctrl+Ins)</translation>
    </message>
    <message>
        <source>削除(Ctrl+Del)</source>
        <translation>Delete (Ctrl+Del)</translation>
    </message>
    <message>
        <source>一行上に移動(Ctrl+U)</source>
        <translation>Move Up (Ctrl+U)</translation>
    </message>
    <message>
        <source>一行下に移動(Ctrl+D)</source>
        <translation>Move Down (Ctrl+D)</translation>
    </message>
    <message>
        <source>常に手前に表示</source>
        <translation>Stay on Top</translation>
    </message>
    <message>
        <source>拡大ウィンドウの表示</source>
        <translation>Show Magnifier</translation>
    </message>
    <message>
        <source>画面へドラッグして色を取得</source>
        <translation>Drag onto the screen to pick a color</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>名前をつけて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>追加(&amp;A)</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>一行上に移動(&amp;U)</source>
        <translation>Move &amp;Up</translation>
    </message>
    <message>
        <source>一行下に移動(&amp;D)</source>
        <translation>Move Do&amp;wn</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>常に手前に表示(&amp;S)</source>
        <translation>&amp;Stay on Top</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)...</source>
        <translation>&amp;About Tintora...</translation>
    </message>
    <message>
        <source>色：</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>赤：</source>
        <translation>R:</translation>
    </message>
    <message>
        <source>緑：</source>
        <translation>G:</translation>
    </message>
    <message>
        <source>青：</source>
        <translation>B:</translation>
    </message>
    <message>
        <source>色相：</source>
        <translation>Hue:</translation>
    </message>
    <message>
        <source>彩度：</source>
        <translation>Sat.:</translation>
    </message>
    <message>
        <source>明度：</source>
        <translation>Val.:</translation>
    </message>
    <message>
        <source>Y：</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Cb：</source>
        <translation>Cb:</translation>
    </message>
    <message>
        <source>Cr：</source>
        <translation>Cr:</translation>
    </message>
    <message>
        <source>輝度：</source>
        <translation>Lum.:</translation>
    </message>
    <message>
        <source>全てのファイル(*.*)|*.*</source>
        <translation>All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>(無題)</source>
        <translation>(Untitled)</translation>
    </message>
    <message>
        <source>(変更)</source>
        <translation> (changed)</translation>
    </message>
    <message>
        <source>行</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>色</source>
        <translation>Tint</translation>
    </message>
    <message>
        <source>16進</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>赤</source>
        <translation>R</translation>
    </message>
    <message>
        <source>緑</source>
        <translation>G</translation>
    </message>
    <message>
        <source>青</source>
        <translation>B</translation>
    </message>
    <message>
        <source>コメント</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>一行上に移動</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>一行下に移動</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>行の移動</source>
        <translation>Move Row</translation>
    </message>
    <message>
        <source>青の編集</source>
        <translation>Blue Edit</translation>
    </message>
    <message>
        <source>コメントの編集</source>
        <translation>Comment Edit</translation>
    </message>
    <message>
        <source>元に戻す - %1(&amp;U)</source>
        <translation>&amp;Undo %1</translation>
    </message>
    <message>
        <source>やり直し - %1(&amp;R)</source>
        <translation>&amp;Redo %1</translation>
    </message>
    <message>
        <source>テキストファイル(*.txt)|*.txt|テキストファイル UTF-8(*.txt)|*.txt|全てのファイル(*.*)|*.*</source>
        <translation>Text files (*.txt)|*.txt|Text files, UTF-8 (*.txt)|*.txt|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>ドロップ</source>
        <translation>Drop</translation>
    </message>
    <message>
        <source>インポート</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>パレット(*.gpl;*.ase;*.css;*.hex)|*.gpl;*.ase;*.css;*.hex|GIMP パレット(*.gpl)|*.gpl|Adobe スウォッチ交換(*.ase)|*.ase|CSS カスタムプロパティ(*.css)|*.css|16 進の一覧(*.hex)|*.hex|全てのファイル(*.*)|*.*</source>
        <translation>Palettes (*.gpl;*.ase;*.css;*.hex)|*.gpl;*.ase;*.css;*.hex|GIMP palette (*.gpl)|*.gpl|Adobe Swatch Exchange (*.ase)|*.ase|CSS custom properties (*.css)|*.css|Hex list (*.hex)|*.hex|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>GIMP パレット(*.gpl)|*.gpl|Adobe スウォッチ交換(*.ase)|*.ase|CSS カスタムプロパティ(*.css)|*.css|16 進の一覧(*.hex)|*.hex</source>
        <translation>GIMP palette (*.gpl)|*.gpl|Adobe Swatch Exchange (*.ase)|*.ase|CSS custom properties (*.css)|*.css|Hex list (*.hex)|*.hex</translation>
    </message>
    <message>
        <source>インポート(&amp;I)...</source>
        <translation>&amp;Import...</translation>
    </message>
    <message>
        <source>エクスポート(&amp;E)...</source>
        <translation>&amp;Export...</translation>
    </message>
    <message>
        <source>形式を選んでコピー(&amp;F)</source>
        <translation>Copy A&amp;s</translation>
    </message>
    <message>
        <source>色を貼り付け(&amp;P)</source>
        <translation>&amp;Paste Color</translation>
    </message>
    <message>
        <source>%1: 拡張子 (.gpl .ase .css .hex) からパレットの形式がわかりません</source>
        <translation>%1: the extension does not tell the palette format (.gpl .ase .css .hex)</translation>
    </message>
    <message>
        <source>%1: パレットとしては大きすぎます (%2 バイト)</source>
        <translation>%1: too large for a palette (%2 bytes)</translation>
    </message>
    <message>
        <source>一覧のコメントに Shift_JIS で保存できない文字があります。
UTF-8 のファイルとして保存しますか？</source>
        <translation>The list's comments hold characters that Shift_JIS cannot store.
Save the file as UTF-8?</translation>
    </message>
    <message>
        <source>画面の色を取り込めません。デスクトップポータルが見つかりません。</source>
        <translation>Cannot read the colors of the screen. No desktop portal was found.</translation>
    </message>
    <message>
        <source>xdg-desktop-portal と、お使いのデスクトップ用のバックエンド（GNOME: xdg-desktop-portal-gnome、KDE: xdg-desktop-portal-kde、sway などの wlroots: xdg-desktop-portal-wlr）をインストールしてください。</source>
        <translation>Please install xdg-desktop-portal and the back end for your desktop (GNOME: xdg-desktop-portal-gnome, KDE: xdg-desktop-portal-kde, wlroots such as sway: xdg-desktop-portal-wlr).</translation>
    </message>
    <message>
        <source>画面の色を取り込めません。デスクトップポータルにスクリーンショットの機能がありません。</source>
        <translation>Cannot read the colors of the screen. The desktop portal cannot take screenshots.</translation>
    </message>
    <message>
        <source>お使いのデスクトップ用のポータルのバックエンド（GNOME: xdg-desktop-portal-gnome、KDE: xdg-desktop-portal-kde、wlroots: xdg-desktop-portal-wlr と grim）をインストールしてください。</source>
        <translation>Please install the portal back end for your desktop (GNOME: xdg-desktop-portal-gnome, KDE: xdg-desktop-portal-kde, wlroots: xdg-desktop-portal-wlr and grim).</translation>
    </message>
    <message>
        <source>画面の色を取り込めません。スクリーンショットが許可されませんでした。</source>
        <translation>Cannot read the colors of the screen. The screenshot was not allowed.</translation>
    </message>
    <message>
        <source>デスクトップの確認の画面で許可するか、設定でこのプログラムにスクリーンショットを許可してから、もう一度スポイトを使ってください。</source>
        <translation>Allow it when the desktop asks, or allow this program to take screenshots in the settings, then use the eyedropper again.</translation>
    </message>
    <message>
        <source>画面の色を取り込めません。デスクトップポータルがスクリーンショットを撮れませんでした。</source>
        <translation>Cannot read the colors of the screen. The desktop portal could not take a screenshot.</translation>
    </message>
    <message>
        <source>確認の画面で許可しなかったときは、許可してからもう一度スポイトを使ってください。そうでなければ、お使いのデスクトップ用のポータルのバックエンド（GNOME: xdg-desktop-portal-gnome、KDE: xdg-desktop-portal-kde、wlroots: xdg-desktop-portal-wlr と grim）をインストールしてください。</source>
        <translation>If you did not allow it when the desktop asked, allow it and use the eyedropper again. Otherwise please install the portal back end for your desktop (GNOME: xdg-desktop-portal-gnome, KDE: xdg-desktop-portal-kde, wlroots: xdg-desktop-portal-wlr and grim).</translation>
    </message>
    <message>
        <source>画面の色を取り込めません。デスクトップポータルが 10 秒以内に応答しませんでした。</source>
        <translation>Cannot read the colors of the screen. The desktop portal did not answer within 10 seconds.</translation>
    </message>
    <message>
        <source>しばらくしてから、もう一度スポイトを使ってください。</source>
        <translation>Please wait a moment, then use the eyedropper again.</translation>
    </message>
    <message>
        <source>画面の色を取り込めません。デスクトップポータルのスクリーンショットを読めませんでした。</source>
        <translation>Cannot read the colors of the screen. The desktop portal's screenshot could not be read.</translation>
    </message>
    <message>
        <source>もう一度スポイトを使ってください。</source>
        <translation>Please use the eyedropper again.</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>コピーの形式(&amp;K)</source>
        <translation>Form of Cop&amp;y</translation>
    </message>
    <message>
        <source>現在の色をコピー(&amp;G)</source>
        <translation>Copy Current Colo&amp;r</translation>
    </message>
    <message>
        <source>クリップボードに文字がありません。</source>
        <translation>The clipboard holds no text.</translation>
    </message>
    <message>
        <source>クリップボードの文字は色としては長すぎます。</source>
        <translation>The text on the clipboard is too long to be a color.</translation>
    </message>
    <message>
        <source>16 進の色は 3, 4, 6 または 8 桁の 16 進数で書きます。</source>
        <translation>A hexadecimal color has 3, 4, 6 or 8 hexadecimal digits.</translation>
    </message>
    <message>
        <source>色の成分が範囲を超えています。</source>
        <translation>A component of the color is out of its range.</translation>
    </message>
    <message>
        <source>色の関数の値の数か種類が違います。</source>
        <translation>The color function has the wrong number or kind of values.</translation>
    </message>
    <message>
        <source>色の関数として知らない名前です。</source>
        <translation>The function is not a color function.</translation>
    </message>
    <message>
        <source>クリップボードの文字に色が見つかりません。</source>
        <translation>No color was found in the text on the clipboard.</translation>
    </message>
    <message>
        <source>色を貼り付けられません。</source>
        <translation>The color cannot be pasted.</translation>
    </message>
    <message>
        <source>元に戻す - 入力(&amp;U)</source>
        <translation>&amp;Undo Typing</translation>
    </message>
    <message>
        <source>やり直し - 入力(&amp;R)</source>
        <translation>&amp;Redo Typing</translation>
    </message>
    <message>
        <source>エンコーディングを指定して開き直す(&amp;R)</source>
        <translation>&amp;Reopen with Encoding</translation>
    </message>
    <message>
        <source>コントラスト(&amp;C)...</source>
        <translation>&amp;Contrast...</translation>
    </message>
    <message>
        <source>色を入力(&amp;T)...</source>
        <translation>&amp;Type a Color...</translation>
    </message>
    <message>
        <source>選択した行を背景の色に(&amp;B)</source>
        <translation>Selected Row as &amp;Background</translation>
    </message>
    <message>
        <source>コピーの形式の登録(&amp;M)...</source>
        <translation>Copy For&amp;ms...</translation>
    </message>
    <message>
        <source>行 %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>ほか %1 行</source>
        <translation>and %1 more lines</translation>
    </message>
    <message>
        <source>%1: 色として読める行がありません。%2 行を読めませんでした:</source>
        <translation>%1: no line reads as a color. %2 lines could not be read:</translation>
    </message>
    <message>
        <source>%1: パレットの色が見つかりません</source>
        <translation>%1: no palette colors found</translation>
    </message>
    <message>
        <source>%1 から %2 色を読み込みました。読めなかった %3 行は飛ばしました:</source>
        <translation>Imported %2 colors from %1. %3 lines that could not be read were skipped:</translation>
    </message>
    <message>
        <source>%1 は色の一覧ではないようです: 調べた %2 行のうち %3 行が色の行 (赤,緑,青,コメント) ではありません (最初は %4 行目)。
色の一覧として開きますか？</source>
        <translation>%1 does not look like a color list: %3 of the %2 lines looked at are not color rows (red,green,blue,comment), the first at line %4.
Open it as a color list?</translation>
    </message>
    <message>
        <source>1 ピクセルの色(&amp;1)</source>
        <translation>Color of &amp;1 pixel</translation>
    </message>
    <message>
        <source>%1 × %1 ピクセルの平均(&amp;%1)</source>
        <translation>Mean of %1 × %1 pixels (&amp;%1)</translation>
    </message>
    <message>
        <source>%1 倍</source>
        <translation>%1 ×</translation>
    </message>
    <message>
        <source>色管理した値(&amp;M)</source>
        <translation>Color-&amp;managed values</translation>
    </message>
    <message>
        <source>色管理：
%1</source>
        <translation>Color-managed:
%1</translation>
    </message>
    <message>
        <source>画面のプロファイル「%1」から sRGB に変換した値を表示しています</source>
        <translation>The values shown are converted to sRGB from the display profile “%1”</translation>
    </message>
    <message>
        <source>クリックで画面の色を取り込む(&amp;P)</source>
        <translation>&amp;Pick a Color by Clicking</translation>
    </message>
    <message>
        <source>画面の色を取り込めません。ほかのプログラムがマウスとキーボードを使っています。</source>
        <translation>The screen's colors cannot be picked. Another program is holding the mouse and the keyboard.</translation>
    </message>
    <message>
        <source>そのプログラムのメニューなどを閉じてから、もう一度スポイトを使ってください。</source>
        <translation>Close that program's menu or whatever holds them, then use the eyedropper again.</translation>
    </message>
    <message>
        <source>%1 を読み込んでいます…</source>
        <translation>Loading %1…</translation>
    </message>
    <message>
        <source>%1 を保存しています…</source>
        <translation>Saving %1…</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmUserForms</name>
    <message>
        <source>テンプレートを入力してください</source>
        <translation>Type a template</translation>
    </message>
    <message>
        <source>%1 を閉じる } がありません</source>
        <translation>%1 has no closing }</translation>
    </message>
    <message>
        <source>対になる { のない } があります (} そのものは }} と書きます)</source>
        <translation>A } closes no { (write }} for a } itself)</translation>
    </message>
    <message>
        <source>%1 は知らない名前です</source>
        <translation>%1 is no known name</translation>
    </message>
    <message>
        <source>%1: 小数の桁数は 0 から 10 です</source>
        <translation>%1: decimals go from 0 to 10</translation>
    </message>
    <message>
        <source>%1 には小数の桁数を付けられません</source>
        <translation>%1 takes no decimals</translation>
    </message>
    <message>
        <source>テンプレートは 1 行です</source>
        <translation>A template is one line</translation>
    </message>
    <message>
        <source>テンプレートが長すぎます</source>
        <translation>The template is too long</translation>
    </message>
    <message>
        <source>名前を入力してください</source>
        <translation>Type a name</translation>
    </message>
    <message>
        <source>名前が長すぎます (40 バイトまで)</source>
        <translation>The name is too long (40 bytes at most)</translation>
    </message>
    <message>
        <source>名前に = や制御文字、前後の空白は使えません</source>
        <translation>A name cannot hold = or control characters, nor begin or end with a blank</translation>
    </message>
    <message>
        <source>この名前は組み込みの形式の名前です</source>
        <translation>This is the name of a built-in form</translation>
    </message>
    <message>
        <source>同じ名前の形式があります</source>
        <translation>A form of this name exists</translation>
    </message>
    <message>
        <source>コピーの形式</source>
        <translation>Copy Forms</translation>
    </message>
    <message>
        <source>登録した形式(&amp;L)：</source>
        <translation>Your &amp;forms:</translation>
    </message>
    <message>
        <source>名前(&amp;N)：</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>テンプレート(&amp;T)：</source>
        <translation>&amp;Template:</translation>
    </message>
    <message>
        <source>現在の色での見本：</source>
        <translation>Preview on the current color:</translation>
    </message>
    <message>
        <source>{r} {g} {b}、{hex.r}、{float.r}、{h} {s} {v}、{hsl.l}、{hwb.w}、{lab.a}、{lch.c}、{oklab.b}、{oklch.h}、{cmyk.k} などの成分と、{hex} {oklch} など各形式の名前が使えます。小数の桁数は {oklch.l:3} のようにコロンの後に書きます。</source>
        <translation>Components such as {r} {g} {b}, {hex.r}, {float.r}, {h} {s} {v}, {hsl.l}, {hwb.w}, {lab.a}, {lch.c}, {oklab.b}, {oklch.h}, {cmyk.k}, and the name of each form, such as {hex} {oklch}. Decimals follow a colon: {oklch.l:3}.</translation>
    </message>
    <message>
        <source>追加・更新(&amp;A)</source>
        <translation>&amp;Add or Update</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>