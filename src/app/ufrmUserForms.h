// The dialog of the user's own copy forms: a list of them, the name and template of the one
// being written with a preview on the current colour that shows at once what the template
// gives (or what is wrong with it), and the placeholders it may use.
#pragma once

#include "Edit.h"
#include "Forms.h"
#include "ListBox.h"
#include "StdButtons.h"
#include "StdCtrls.h"
#include "colour/ColourTemplate.h"

namespace tintora {

// The words for a template's fault and for a name that cannot be a form's.
std::string TemplateProblemText(const TTemplateProblem &problem);
std::string FormNameErrorText(TFormNameError error);

class TfrmUserForms : public TForm
{
public:
    TfrmUserForms(TComponent *AOwner, const TUserForms &forms, TRgb colour);

    TLabel *lblForms = nullptr, *lblName = nullptr, *lblTemplate = nullptr, *lblPreview = nullptr,
           *lblPreviewText = nullptr, *lblHelp = nullptr;
    TListBox *lstForms = nullptr;
    TEdit *edtName = nullptr, *edtTemplate = nullptr;
    TButton *btnAdd = nullptr, *btnDelete = nullptr, *btnOK = nullptr, *btnCancel = nullptr;

    const TUserForms &Forms() const { return FForms; }
    // Adds the form typed (or replaces the template of the one of that name); false, with the
    // reason in the preview, when name or template cannot be.
    bool AddTyped();

protected:
    void DoShow() override;

private:
    TLabel *label(const char *name, int left, int top, int width, int height,
                  const std::string &caption);
    void fillList();
    void showPreview();
    void lstFormsClick();
    void btnDeleteClick();
    void btnOKClick();
    TUserForms FForms;
    TRgb FColour;
};

} // namespace tintora
