/*
 * Shows how well two colours contrast and lets the user type either of them. Both setters end in
 * update(), which computes FResult anew and refreshes the entries, the verdicts and the painted
 * areas. A typed background is kept here, while a typed foreground goes out through
 * OnCurrentTyped, if that is set, and is expected back through SetForeground. FTyping is shared by
 * both directions: it keeps update() from rewriting an entry during typing, and entryChange() from
 * answering text the window wrote itself.
 */
#include "app/ufrmContrast.h"

#include "MessageBox.h"
#include "Translate.h"

#include <tuple>

namespace tintora {

namespace {

// Red goes in the lowest byte and blue in the highest of the three: R 0x12, G 0x34, B 0x56 gives
// 0x563412, the reverse of the usual hex spelling.
TColor colorOf(TRgb c)
{
    return static_cast<TColor>(c.R | (c.G << 8) | (c.B << 16));
}

// update() writes this form into the entries and later reads it back with FindColourInText, so it
// has to stay one that function understands.
std::string hexOf(TRgb c)
{
    return FormatColourText(TColourTextFormat::ctfHexUpper, c);
}

std::string refusal(TColourTextError error)
{
    // Error codes without a text of their own, including ones added later, fall through to the
    // general "no colour found" message.
    switch (error) {
    case TColourTextError::cteEmpty:
        return Tr("TfrmContrast", "色を入力してください");
    case TColourTextError::cteTooLong:
        return Tr("TfrmContrast", "色としては長すぎます");
    case TColourTextError::cteHexDigits:
        return Tr("TfrmContrast", "16 進の色は 3, 4, 6 または 8 桁です");
    case TColourTextError::cteRange:
        return Tr("TfrmContrast", "成分が範囲を超えています");
    case TColourTextError::cteArguments:
        return Tr("TfrmContrast", "関数の値の数か種類が違います");
    case TColourTextError::cteUnknownFunction:
        return Tr("TfrmContrast", "知らない色の関数です");
    default:
        break;
    }
    return Tr("TfrmContrast", "色が見つかりません");
}

std::string verdict(const std::string &what, bool pass)
{
    // Nothing is put between the two parts; the callers' texts end in a full-width colon.
    return what + (pass ? Tr("TfrmContrast", "合格") : Tr("TfrmContrast", "不合格"));
}

// Set for its lifetime, exceptions included.
struct TFlagGuard
{
    explicit TFlagGuard(bool &flag) : b(flag) { b = true; }
    // Clears the flag instead of restoring its earlier value, so two guards on one flag must not
    // nest: the inner one would end the outer one's protection. update() tests FTyping before it
    // makes its guard for this reason.
    ~TFlagGuard() { b = false; }
    TFlagGuard(const TFlagGuard &) = delete;
    TFlagGuard &operator=(const TFlagGuard &) = delete;
    bool &b;
};

} // namespace

// Overwrites colour in either case, so after a refusal it is empty and no earlier value survives.
// update() calls this for the colour alone and drops the text.
std::string ColourEntryStatus(const std::string &text, std::optional<TRgb> &colour)
{
    TColourTextError why = TColourTextError::cteNone;
    colour = FindColourInText(text, &why);
    if (colour) return "= " + hexOf(*colour);
    return refusal(why);
}

TLabel *TfrmContrast::label(const char *name, int left, int top, int width,
                            const std::string &caption)
{
    auto *l = new TLabel(this);
    l->SetName(name);
    l->SetParent(this);
    // The captions change with each result, so the size is fixed and does not follow the text.
    l->SetAutoSize(false);
    l->SetBounds(left, top, width, 15);
    l->SetCaption(caption);
    return l;
}

TfrmContrast::TfrmContrast(TComponent *AOwner) : TForm(AOwner)
{
    BuildForm([this] {
        SetName("frmContrast");
        SetCaption(Tr("TfrmContrast", "コントラスト"));
        // A window of the main one's, without the buttons of a main window.
        SetBorderStyle(TBorderStyle::bsDialog);
        SetBorderIcons(biSystemMenu);
        TForm::SetColor(clBtnFace);
        SetFont(TFont()); // the forms' face: ＭＳ Ｐゴシック, 13 pixels, Shift_JIS
        SetClientWidth(420);
        SetClientHeight(326);

        // Creates one row and stores the controls through the reference parameters in the form's
        // members, which the handlers below use. The suffix makes the names: "Foreground" gives
        // lblForeground, pboxForeground, edtForeground and lblForegroundRead. With top 10 the
        // caption sits at 13 and the line with the reading at 33, so rows need the 42 pixels they
        // are apart.
        auto colourRow = [this](int top, const std::string &caption, TLabel *&lbl, TPaintBox *&box,
                                TEdit *&edit, TLabel *&read, const char *suffix) {
            lbl = label((std::string("lbl") + suffix).c_str(), 8, top + 3, 96, caption);
            box = new TPaintBox(this);
            box->SetName(std::string("pbox") + suffix);
            box->SetParent(this);
            box->SetBounds(106, top, 28, 21);
            edit = new TEdit(this);
            edit->SetName(std::string("edt") + suffix);
            edit->SetParent(this);
            edit->SetBounds(140, top, 272, 21);
            edit->SetTabStop(true);
            read = label((std::string("lbl") + suffix + "Read").c_str(), 142, top + 23, 270, "");
        };
        colourRow(10, Tr("TfrmContrast", "文字の色(&F)："), lblForeground, pboxForeground,
                  edtForeground, lblForegroundRead, "Foreground");
        colourRow(52, Tr("TfrmContrast", "背景の色(&B)："), lblBackground, pboxBackground,
                  edtBackground, lblBackgroundRead, "Background");
        // A label cannot take the focus, so its access key passes it on to the entry.
        lblForeground->FocusControl = edtForeground;
        lblBackground->FocusControl = edtBackground;

        btnCurrentAsBackground = new TButton(this);
        btnCurrentAsBackground->SetName("btnCurrentAsBackground");
        btnCurrentAsBackground->SetParent(this);
        btnCurrentAsBackground->SetBounds(140, 96, 150, 23);
        btnCurrentAsBackground->SetCaption(Tr("TfrmContrast", "現在の色を背景に(&U)"));
        btnSwap = new TButton(this);
        btnSwap->SetName("btnSwap");
        btnSwap->SetParent(this);
        btnSwap->SetBounds(296, 96, 116, 23);
        btnSwap->SetCaption(Tr("TfrmContrast", "入れ替え(&W)"));

        lblRatio = label("lblRatio", 8, 128, 200, "");
        TFont big = lblRatio->Font();
        big.Height = -22;
        big.Style = fsBold;
        lblRatio->SetParentFont(false);
        lblRatio->SetFont(big);
        // The shared label height of 15 would cut off the 22 pixel digits.
        lblRatio->SetHeight(28);
        lblApca = label("lblApca", 220, 134, 190, "");
        lblAANormal = label("lblAANormal", 8, 162, 200, "");
        lblAALarge = label("lblAALarge", 220, 162, 190, "");
        lblAAANormal = label("lblAAANormal", 8, 182, 200, "");
        lblAAALarge = label("lblAAALarge", 220, 182, 190, "");
        lblGraphics = label("lblGraphics", 8, 202, 400, "");

        pboxSample = new TPaintBox(this);
        pboxSample->SetName("pboxSample");
        pboxSample->SetParent(this);
        pboxSample->SetBounds(8, 224, 404, 62);

        btnClose = new TButton(this);
        btnClose->SetName("btnClose");
        btnClose->SetParent(this);
        btnClose->SetBounds(332, 294, 80, 24);
        btnClose->SetCaption(Tr("TfrmContrast", "閉じる"));
        // Lets Escape close the window as well.
        btnClose->SetCancel(true);

        pboxForeground->OnPaint = [this](TObject *) { paintSwatch(pboxForeground, FForeground); };
        pboxBackground->OnPaint = [this](TObject *) { paintSwatch(pboxBackground, FBackground); };
        pboxSample->OnPaint = [this](TObject *) { paintSample(); };
        edtForeground->OnChange = [this](TObject *) { entryChange(true); };
        edtBackground->OnChange = [this](TObject *) { entryChange(false); };
        btnCurrentAsBackground->OnClick = [this](TObject *) { SetBackground(FForeground); };
        btnSwap->OnClick = [this](TObject *) {
            // Both are copied first because SetBackground replaces FBackground, and the old
            // background is still needed for the call after it.
            const TRgb fg = FForeground, bg = FBackground;
            SetBackground(fg);
            if (OnCurrentTyped) OnCurrentTyped(bg);
        };
        btnClose->OnClick = [this](TObject *) { Close(); };
    });
    // Fills the window for the first time. The entries are still empty, which reads as no colour,
    // so update() writes both values into them.
    update();
}

void TfrmContrast::DoShow()
{
    TForm::DoShow();
    // Also tidies up on reopening: an entry left with unreadable text gets the colour in use back.
    update();
}

void TfrmContrast::ShowForTyping()
{
    Show();
    BringToFrontAndActivate();
    edtForeground->SetFocus();
    // With the old text selected, the first key typed replaces it.
    edtForeground->SelectAll();
}

// Does not call OnCurrentTyped, so the program can pass its current colour in here without having
// it sent back.
void TfrmContrast::SetForeground(TRgb colour)
{
    FForeground = colour;
    update();
}

void TfrmContrast::SetBackground(TRgb colour)
{
    FBackground = colour;
    update();
}

void TfrmContrast::entryChange(bool foreground)
{
    if (FTyping) return; // the window writing the colour it shows
    TEdit *edit = foreground ? edtForeground : edtBackground;
    std::optional<TRgb> colour;
    const std::string status = ColourEntryStatus(edit->Text(), colour);
    (foreground ? lblForegroundRead : lblBackgroundRead)->SetCaption(status);
    // End-to-end tests read what the window shows from the program's output.
    AnnounceForTests(std::string("contrast entry ") + (foreground ? "foreground" : "background") +
                     ": " + status);
    // Half-typed text changes only the line below the entry; colours, ratio and samples stay at
    // the last readable value.
    if (!colour) return;
    // The text stays as typed while its colour goes round the program and comes back.
    const TFlagGuard typing(FTyping);
    if (foreground) {
        // With a listener the foreground is not set here, since it is the program's current colour
        // and the listener decides what becomes of it. Without one the window keeps the colour
        // itself.
        if (OnCurrentTyped)
            OnCurrentTyped(*colour);
        else
            SetForeground(*colour);
    } else {
        SetBackground(*colour);
    }
}

void TfrmContrast::update()
{
    // Computed even while the user types; only the rewriting of the entries is held back then.
    FResult = ContrastOf(FForeground, FBackground);
    if (!FTyping) {
        // An entry shows the colour it stands for, unless the user is typing into it.
        const TFlagGuard writing(FTyping);
        for (auto [edit, read, colour] :
             {std::tuple{edtForeground, lblForegroundRead, FForeground},
              std::tuple{edtBackground, lblBackgroundRead, FBackground}}) {
            std::optional<TRgb> typed;
            ColourEntryStatus(edit->Text(), typed);
            // Compares colours, not spellings: "#f00" stays as the user wrote it while the colour
            // is 255, 0, 0. Only unreadable text or another colour is replaced by the hex form.
            if (!typed || !(*typed == colour)) {
                edit->SetText(hexOf(colour));
                // Set by hand, because entryChange() returns at once while the guard is on and
                // would not update this line.
                read->SetCaption("= " + hexOf(colour));
            }
        }
    }
    lblRatio->SetCaption(FormatContrastRatio(FResult.Ratio));
    lblApca->SetCaption("APCA " + FormatApcaLc(FResult.Lc));
    lblAANormal->SetCaption(
        verdict(Tr("TfrmContrast", "AA 通常の文字 (4.5:1)："), FResult.AANormal));
    lblAALarge->SetCaption(verdict(Tr("TfrmContrast", "AA 大きな文字 (3:1)："), FResult.AALarge));
    lblAAANormal->SetCaption(
        verdict(Tr("TfrmContrast", "AAA 通常の文字 (7:1)："), FResult.AAANormal));
    lblAAALarge->SetCaption(
        verdict(Tr("TfrmContrast", "AAA 大きな文字 (4.5:1)："), FResult.AAALarge));
    lblGraphics->SetCaption(
        verdict(Tr("TfrmContrast", "図形と操作部品 (3:1)："), FResult.Graphics));
    // The three areas are drawn only in their paint handlers, so new colours show up after a
    // repaint.
    pboxForeground->Invalidate();
    pboxBackground->Invalidate();
    pboxSample->Invalidate();
    // Setters may run while the window is hidden; nothing is announced then.
    if (Visible())
        AnnounceForTests("contrast " + hexOf(FForeground) + " on " + hexOf(FBackground) + ": " +
                         lblRatio->Caption() + " " + lblApca->Caption());
}

void TfrmContrast::paintSwatch(TPaintBox *box, TRgb colour)
{
    TCanvas *c = box->Canvas();
    c->Brush.Color = clBlack;
    c->FillRect(Rect(0, 0, box->Width(), box->Height()));
    c->Brush.Color = colorOf(colour);
    // Covers all but the outermost pixel of the black fill, which leaves a frame that keeps a
    // white or grey swatch visible on the form. A box of 28 by 21 shows 26 by 19 pixels of colour.
    c->FillRect(Rect(1, 1, box->Width() - 1, box->Height() - 1));
}

void TfrmContrast::paintSample()
{
    TCanvas *c = pboxSample->Canvas();
    const int w = pboxSample->Width(), h = pboxSample->Height();
    c->Brush.Color = colorOf(FBackground);
    c->Brush.Style = TBrushStyle::bsSolid;
    c->FillRect(Rect(0, 0, w, h));
    // With a clear brush the text is drawn straight onto the background colour, without a filled
    // box behind it.
    c->Brush.Style = TBrushStyle::bsClear;
    TFont font = Font();
    font.Color = colorOf(FForeground);
    font.Height = -13;
    c->Font = font;
    c->TextOut(8, 6, Tr("TfrmContrast", "通常の文字の見本 Sample text 0123"));
    // Large text as WCAG counts it: 18 points, or 14 points bold (24 and 19 pixels).
    font.Height = -24;
    c->Font = font;
    c->TextOut(8, 26, Tr("TfrmContrast", "大きな文字 Large"));
    // A graphic's edge: a frame and a solid square in the foreground colour.
    c->Brush.Style = TBrushStyle::bsSolid;
    c->Brush.Color = colorOf(FForeground);
    // Measured from the right edge: at a width of 404 the square runs from 360 to 394, 34 pixels
    // each way. The brush has to be solid again by now, as the clear one used for the text would
    // fill nothing.
    c->FillRect(Rect(w - 44, 10, w - 10, 44));
}

} // namespace tintora
