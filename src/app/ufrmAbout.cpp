/*
 * Builds the dialog in code and completes it with what is known only at run time. The constructor
 * lays out the controls and connects FormCreate, which puts in the application's title and icon
 * and appends the build number that GetVersionBuild reads from the program file. A click on the
 * address hands it to the desktop's mail program.
 */
#include "app/ufrmAbout.h"

#include "Application.h"
#include "Screen.h"
#include "Shell.h"
#include "Translate.h"
#include "VersionInfo.h"
#include "app/ProductInfo.h"

#include <charconv>
#include <vector>

namespace tintora {

// Asks for the size of the version data, reads the block and looks up one string in it. Exceptions
// end in -1 too, so the caller has just the sign to test.
int GetVersionBuild(const std::string &fileName)
{
    try {
        unsigned size = GetFileVersionInfoSize(fileName);
        if (size == 0) return -1;
        std::vector<char> buffer(size);
        if (!GetFileVersionInfo(fileName, size, buffer.data())) return -1;
        std::string version;
        // The middle part of the path names one string table by language and code page. A file
        // that keeps its FileVersion under another table counts as having none.
        if (!VerQueryValue(buffer.data(), size, "StringFileInfo\\041103a4\\FileVersion", version))
            return -1;
        std::size_t pos = 0;
        for (int i = 0; i < 3; ++i) {
            std::size_t dot = version.find('.', pos);
            if (dot == std::string::npos) return -1;
            pos = dot + 1;
        }
        const char *first = version.data() + pos, *last = version.data() + version.size();
        // from_chars takes a minus sign but no plus, so one plus is skipped by hand.
        if (first != last && *first == '+') ++first;
        int build = 0;
        auto [end, ec] = std::from_chars(first, last, build);
        // The whole rest has to be the number: "9b" and a fifth part as in "9.1" stop before last,
        // an empty part has no digits, and a value too large for int sets ec.
        if (ec != std::errc() || end != last || first == last) return -1;
        return build;
    } catch (...) {
        return -1;
    }
}

TLabel *TfrmAbout::label(const char *name, int left, int top, int width, int height,
                         const char *font, int fontHeight, TAlignment alignment)
{
    auto *l = new TLabel(this);
    l->SetName(name);
    l->SetParent(this);
    l->SetBounds(left, top, width, height);
    l->SetAlignment(alignment);
    // Starts from a copy of the form's font, so colour and character set carry over and only face
    // and height differ. The form's font must be set before the first label is made.
    TFont f = Font();
    f.Name = font;
    f.Height = fontHeight;
    l->SetParentFont(false);
    l->SetFont(f);
    l->SetTransparent(true);
    return l;
}

TfrmAbout::TfrmAbout(TComponent *AOwner) : TForm(AOwner)
{
    BuildForm([this] {
        SetName("frmAbout");
        SetBorderStyle(TBorderStyle::bsDialog);
        SetBorderIcons(biSystemMenu);
        TForm::SetColor(clBtnFace);
        TFont f;
        f.Name = "ＭＳ ゴシック";
        f.Height = 13;
        f.Color = clBlack;
        f.Charset = SHIFTJIS_CHARSET;
        SetFont(f);
        SetClientWidth(288);
        SetClientHeight(145);

        ProgramIcon = new TImage(this);
        ProgramIcon->SetName("ProgramIcon");
        ProgramIcon->SetParent(this);
        ProgramIcon->SetBounds(27, 14, 37, 37);

        lblProductName =
            label("lblProductName", 110, 9, 33, 15, "ＭＳ Ｐゴシック", -15, TAlignment::taCenter);
        TFont bold = lblProductName->Font();
        bold.Style = fsBold;
        lblProductName->SetFont(bold);

        lblVersion =
            label("lblVersion", 110, 32, 71, 13, "ＭＳ Ｐゴシック", 13, TAlignment::taCenter);
        // FormCreate appends to this caption, so it has to end where ".9" can follow: "Version
        // 0.60.9".
        lblVersion->SetCaption(Tr("TfrmAbout", "Version 0.60"));

        lblNotice = label("lblNotice", 4, 58, 277, 13, "ＭＳ Ｐゴシック", 13, TAlignment::taCenter);
        lblNotice->SetAutoSize(false);
        lblNotice->SetCaption(MakerNotice);

        Comments =
            label("Comments", 16, 82, 100, 13, "ＭＳ ゴシック", 13, TAlignment::taRightJustify);
        Comments->SetAutoSize(false);
        Comments->WordWrap = true;
        Comments->SetCaption(Tr("TfrmAbout", "E-mail:"));

        lblEMail =
            label("lblEMail", 116, 82, 119, 13, "ＭＳ ゴシック", 13, TAlignment::taLeftJustify);
        TFont link = lblEMail->Font();
        link.Color = clBlue;
        link.Style = fsUnderline;
        lblEMail->SetFont(link);
        lblEMail->WordWrap = true;
        lblEMail->SetCursor(crHandPoint);
        lblEMail->SetCaption(MakerEMail);
        lblEMail->OnClick = [this](TObject *s) { lblEMailClick(s); };

        btnClose = new TButton(this);
        btnClose->SetName("btnClose");
        btnClose->SetParent(this);
        btnClose->SetBounds(202, 115, 72, 21);
        btnClose->SetCaption(Tr("TfrmAbout", "閉じる"));
        btnClose->SetDefault(true);
        // Needs no click handler: the modal result alone ends the dialog.
        btnClose->ModalResult = static_cast<int>(TModalResult::mrOk);

        Panel1 = new TPanel(this);
        Panel1->SetName("Panel1");
        Panel1->SetParent(this);
        // Two pixels high, so the lowered bevel shows as a dividing line.
        Panel1->SetBounds(13, 105, 264, 2);
        Panel1->SetBevelInner(TBevelCut::bvLowered);
        Panel1->SetBevelOuter(TBevelCut::bvNone);

        OnCreate = [this](TObject *s) { FormCreate(s); };
    });
    // Centred on the screen's work area.
    TRect work = Screen ? Screen->WorkAreaRect() : Rect(0, 0, 0, 0);
    // Uses the outer size, so it comes after the client size is set. A 300 by 180 window on a work
    // area of 1920 by 1040 at the origin lands at 810, 430.
    SetBounds(work.Left + (work.Width() - Width()) / 2, work.Top + (work.Height() - Height()) / 2,
              Width(), Height());
}

void TfrmAbout::FormCreate(TObject *)
{
    SetCaption(FormatText(Tr("TfrmAbout", "%1 について"), {Application->Title()}));
    lblProductName->SetCaption(Application->Title());
    ProgramIcon->Picture() = Application->Icon();
    ProgramIcon->SetTransparent(true);
    int n = GetVersionBuild(ProgramFileName());
    // Build 0 is a real number and is shown; -1 leaves the caption as built. Since the text is
    // appended, a second run would add the number twice.
    if (n >= 0) lblVersion->SetCaption(lblVersion->Caption() + "." + std::to_string(n));
}

void TfrmAbout::lblEMailClick(TObject *)
{
    // The hourglass while the desktop starts the mail program; back to normal in any case.
    struct CursorGuard
    {
        CursorGuard() { Screen->SetCursor(crHourGlass); }
        ~CursorGuard() { Screen->SetCursor(crDefault); }
    } hourglass;
    // Takes the address from the label itself, so the text shown and the mail's recipient cannot
    // differ.
    ShellExecute("open", "mailto:" + lblEMail->Caption());
}

void TfrmAbout::DoShow()
{
    TForm::DoShow();
    // The close button has the focus first, so Enter and Space close the box at once.
    btnClose->SetFocus();
}

} // namespace tintora
