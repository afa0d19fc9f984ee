/*
 * Runs a modal dialog that edits its own copy of a list of named colour templates, and turns
 * template and name errors into messages for the user. Clicking a list entry loads it into the two
 * edit fields; each change there expands the template again and shows the result or its error.
 * Adding and OK both go through AddTyped, which checks the fields before it touches the list. The
 * list box is refilled from the copy after each change, so that a row's index is also the form's
 * index in the copy.
 */
#include "app/ufrmUserForms.h"

#include "KeyState.h"
#include "Screen.h"
#include "Translate.h"

namespace tintora {

// Only the messages with %1 use the placeholder; the others describe the template as a whole. No
// error gives an empty string.
std::string TemplateProblemText(const TTemplateProblem &problem)
{
    const std::string &at = problem.Placeholder;
    switch (problem.Error) {
    case TTemplateError::tteNone:
        return {};
    case TTemplateError::tteEmpty:
        return Tr("TfrmUserForms", "テンプレートを入力してください");
    case TTemplateError::tteUnclosed:
        return FormatText(Tr("TfrmUserForms", "%1 を閉じる } がありません"), {at});
    case TTemplateError::tteStrayBrace:
        return Tr("TfrmUserForms", "対になる { のない } があります (} そのものは }} と書きます)");
    case TTemplateError::tteUnknownName:
        return FormatText(Tr("TfrmUserForms", "%1 は知らない名前です"), {at});
    case TTemplateError::tteBadPrecision:
        return FormatText(Tr("TfrmUserForms", "%1: 小数の桁数は 0 から 10 です"), {at});
    case TTemplateError::tteNoPrecision:
        return FormatText(Tr("TfrmUserForms", "%1 には小数の桁数を付けられません"), {at});
    case TTemplateError::tteLineBreak:
        return Tr("TfrmUserForms", "テンプレートは 1 行です");
    case TTemplateError::tteTooLong:
        return Tr("TfrmUserForms", "テンプレートが長すぎます");
    }
    // Reached when the error matches none of the cases, which then reads as no message.
    return {};
}

// The 40 in the too-long message is plain text, so a change to the limit of the name check has to
// be repeated here.
std::string FormNameErrorText(TFormNameError error)
{
    switch (error) {
    case TFormNameError::fneNone:
        return {};
    case TFormNameError::fneEmpty:
        return Tr("TfrmUserForms", "名前を入力してください");
    case TFormNameError::fneTooLong:
        return Tr("TfrmUserForms", "名前が長すぎます (40 バイトまで)");
    case TFormNameError::fneCharacters:
        return Tr("TfrmUserForms", "名前に = や制御文字、前後の空白は使えません");
    case TFormNameError::fneBuiltIn:
        return Tr("TfrmUserForms", "この名前は組み込みの形式の名前です");
    case TFormNameError::fneDuplicate:
        return Tr("TfrmUserForms", "同じ名前の形式があります");
    }
    return {};
}

// The form owns the label and frees it. AutoSize goes off before the bounds and caption are set,
// so the label keeps the given box whatever the length of its text.
TLabel *TfrmUserForms::label(const char *name, int left, int top, int width, int height,
                             const std::string &caption)
{
    auto *l = new TLabel(this);
    l->SetName(name);
    l->SetParent(this);
    l->SetAutoSize(false);
    l->SetBounds(left, top, width, height);
    l->SetCaption(caption);
    return l;
}

// The forms are copied into FForms and edited there, so cancelling leaves the caller's list as it
// was; after OK the caller reads the result through Forms().
TfrmUserForms::TfrmUserForms(TComponent *AOwner, const TUserForms &forms, TRgb colour)
    : TForm(AOwner), FForms(forms), FColour(colour)
{
    BuildForm([this] {
        SetName("frmUserForms");
        SetCaption(Tr("TfrmUserForms", "コピーの形式"));
        SetBorderStyle(TBorderStyle::bsDialog);
        SetBorderIcons(biSystemMenu);
        TForm::SetColor(clBtnFace);
        SetFont(TFont()); // the forms' face: ＭＳ Ｐゴシック, 13 pixels, Shift_JIS
        SetClientWidth(480);
        SetClientHeight(312);

        lblForms = label("lblForms", 8, 8, 150, 15, Tr("TfrmUserForms", "登録した形式(&L)："));
        lstForms = new TListBox(this);
        lstForms->SetName("lstForms");
        lstForms->SetParent(this);
        lstForms->SetBounds(8, 26, 150, 236);
        lstForms->SetTabStop(true);
        // The label's Alt+L goes to the list, as a label cannot take the focus itself.
        lblForms->FocusControl = lstForms;

        lblName = label("lblName", 170, 8, 300, 15, Tr("TfrmUserForms", "名前(&N)："));
        edtName = new TEdit(this);
        edtName->SetName("edtName");
        edtName->SetParent(this);
        edtName->SetBounds(170, 26, 302, 21);
        edtName->SetTabStop(true);
        lblName->FocusControl = edtName;
        lblTemplate =
            label("lblTemplate", 170, 54, 300, 15, Tr("TfrmUserForms", "テンプレート(&T)："));
        edtTemplate = new TEdit(this);
        edtTemplate->SetName("edtTemplate");
        edtTemplate->SetParent(this);
        edtTemplate->SetBounds(170, 72, 302, 21);
        edtTemplate->SetTabStop(true);
        lblTemplate->FocusControl = edtTemplate;
        lblPreview =
            label("lblPreview", 170, 100, 300, 15, Tr("TfrmUserForms", "現在の色での見本："));
        lblPreviewText = label("lblPreviewText", 170, 118, 302, 32, "");
        lblPreviewText->WordWrap = true;
        lblHelp = label("lblHelp", 170, 152, 302, 76,
                        Tr("TfrmUserForms",
                           "{r} {g} {b}、{hex.r}、{float.r}、{h} {s} {v}、{hsl.l}、{hwb.w}、"
                           "{lab.a}、{lch.c}、{oklab.b}、{oklch.h}、{cmyk.k} などの成分と、"
                           "{hex} {oklch} など各形式の名前が使えます。小数の桁数は "
                           "{oklch.l:3} のようにコロンの後に書きます。"));
        lblHelp->WordWrap = true;

        btnAdd = new TButton(this);
        btnAdd->SetName("btnAdd");
        btnAdd->SetParent(this);
        btnAdd->SetBounds(170, 238, 120, 24);
        btnAdd->SetCaption(Tr("TfrmUserForms", "追加・更新(&A)"));
        btnDelete = new TButton(this);
        btnDelete->SetName("btnDelete");
        btnDelete->SetParent(this);
        btnDelete->SetBounds(296, 238, 90, 24);
        btnDelete->SetCaption(Tr("TfrmUserForms", "削除(&D)"));

        btnOK = new TButton(this);
        btnOK->SetName("btnOK");
        btnOK->SetParent(this);
        btnOK->SetBounds(312, 280, 76, 24);
        btnOK->SetCaption("OK");
        btnOK->SetDefault(true);
        btnCancel = new TButton(this);
        btnCancel->SetName("btnCancel");
        btnCancel->SetParent(this);
        btnCancel->SetBounds(396, 280, 76, 24);
        btnCancel->SetCaption(Tr("TfrmUserForms", "キャンセル"));
        btnCancel->SetCancel(true);
        // Cancel closes the dialog by its ModalResult alone. OK has none, because btnOKClick may
        // have to keep the dialog open.
        btnCancel->ModalResult = static_cast<int>(TModalResult::mrCancel);

        // The handlers are attached once all the controls exist: showPreview uses both edtTemplate
        // and lblPreviewText.
        lstForms->OnClick = [this](TObject *) { lstFormsClick(); };
        edtName->OnChange = [this](TObject *) { showPreview(); };
        edtTemplate->OnChange = [this](TObject *) { showPreview(); };
        btnAdd->OnClick = [this](TObject *) { AddTyped(); };
        btnDelete->OnClick = [this](TObject *) { btnDeleteClick(); };
        btnOK->OnClick = [this](TObject *) { btnOKClick(); };
    });
    // Centred in the work area, once the client size has settled the outer one: a form 486 wide in
    // an area 1920 wide starting at 0 gets left (1920 - 486) / 2 = 717.
    TRect work = Screen ? Screen->WorkAreaRect() : Rect(0, 0, 0, 0);
    SetBounds(work.Left + (work.Width() - Width()) / 2, work.Top + (work.Height() - Height()) / 2,
              Width(), Height());
    fillList();
    showPreview();
}

void TfrmUserForms::DoShow()
{
    // The base class goes first, since a window that is not yet showing cannot take the focus.
    TForm::DoShow();
    edtName->SetFocus();
}

// Keeps the order of FForms, which the index lookups rely on; sorting the list box would break
// them. Clearing also loses the selection, so a caller that wants one sets it afterwards.
void TfrmUserForms::fillList()
{
    lstForms->Clear();
    for (const TUserForm &f : FForms)
        lstForms->Add(f.Name);
}

// Judges the template only. A bad name is not reported until AddTyped runs.
void TfrmUserForms::showPreview()
{
    TTemplateProblem problem;
    const auto text = ExpandColourTemplate(edtTemplate->Text(), FColour, &problem);
    lblPreviewText->SetCaption(text ? *text : TemplateProblemText(problem));
}

void TfrmUserForms::lstFormsClick()
{
    const int i = lstForms->ItemIndex();
    // The index is -1 when nothing is selected.
    if (i < 0 || i >= static_cast<int>(FForms.size())) return;
    edtName->SetText(FForms[i].Name);
    edtTemplate->SetText(FForms[i].Template);
}

bool TfrmUserForms::AddTyped()
{
    const std::string name = edtName->Text(), tmpl = edtTemplate->Text();
    const TUserForm *existing = FindUserForm(name, FForms);
    // A name already in the list means a replacement, so it skips the name check, which could
    // reject it as a duplicate.
    const TFormNameError nameError =
        existing ? TFormNameError::fneNone : CheckUserFormName(name, FForms);
    TTemplateProblem problem;
    // The expansion serves only as a test here; its text is dropped.
    const bool templateOk = ExpandColourTemplate(tmpl, FColour, &problem).has_value();
    if (nameError != TFormNameError::fneNone || !templateOk) {
        // With both at fault the name's error is shown, and FForms stays unchanged.
        lblPreviewText->SetCaption(nameError != TFormNameError::fneNone
                                       ? FormNameErrorText(nameError)
                                       : TemplateProblemText(problem));
        MessageBeep(0);
        return false;
    }
    int index = -1;
    if (existing) {
        // FindUserForm returns a pointer into FForms, so its distance from the start is the index:
        // the third form gives 2.
        index = static_cast<int>(existing - FForms.data());
        FForms[index].Template = tmpl;
    } else {
        FForms.push_back({name, tmpl});
        index = static_cast<int>(FForms.size()) - 1;
    }
    fillList();
    lstForms->SetItemIndex(index);
    return true;
}

void TfrmUserForms::btnDeleteClick()
{
    const int i = lstForms->ItemIndex();
    if (i < 0 || i >= static_cast<int>(FForms.size())) {
        MessageBeep(0);
        return;
    }
    FForms.erase(FForms.begin() + i);
    fillList();
    // Emptied so that OK does not take the deleted form for a typed one and add it again.
    edtName->SetText("");
    edtTemplate->SetText("");
}

void TfrmUserForms::btnOKClick()
{
    // What is typed and not yet added is kept too, unless it has a fault: then the dialog
    // stays, saying what it is.
    const bool typed = !edtName->Text().empty() || !edtTemplate->Text().empty();
    if (typed) {
        // A stored form that was merely selected matches in name and template and needs no adding.
        // The same name with another template goes to AddTyped and replaces the old one.
        const TUserForm *same = FindUserForm(edtName->Text(), FForms);
        const bool unchanged = same && same->Template == edtTemplate->Text();
        if (!unchanged && !AddTyped()) return;
    }
    SetModalResult(static_cast<int>(TModalResult::mrOk));
}

} // namespace tintora
