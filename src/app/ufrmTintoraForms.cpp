// The main window's copy forms of the user's own: kept in the settings ("UserForms", one
// "name=template" a line), offered after the program's own in Copy As and Form of Copy, and
// edited in their dialog.
#include "app/ufrmTintora.h"

#include "Clipboard.h"
#include "Registry.h"
#include "Translate.h"
#include "app/ufrmUserForms.h"

#include <memory>

namespace tintora {

namespace {
// The Tag of a user form's menu items: the form's index from here on.
constexpr int kUserFormTag = 1000;
} // namespace

void TfrmTintora::buildUserForms()
{
    mitemUserForms = new TMenuItem(this);
    mitemUserForms->SetName("mitemUserForms");
    mitemUserForms->SetCaption(Tr("TfrmTintora", "コピーの形式の登録(&M)..."));
    mitemUserForms->OnClick = [this](TObject *s) { mitemUserFormsClick(s); };
    mitemEdit->Insert(mitemEdit->IndexOf(mitemCopyForm) + 1, mitemUserForms);
    FUserForms = ReadUserForms(GetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, "UserForms"));
    rebuildUserFormItems();
}

void TfrmTintora::rebuildUserFormItems()
{
    for (TMenuItem *menu : {mitemCopyAs, mitemCopyForm}) {
        // The program's own forms stay where they are; what follows them is rebuilt.
        while (menu->Count() > ColourTextFormatCount) {
            TMenuItem *item = menu->Items(menu->Count() - 1);
            menu->Delete(menu->Count() - 1);
            item->Free();
        }
        if (FUserForms.empty()) continue;
        auto *line = new TMenuItem(this);
        line->SetCaption("-");
        line->SetTag(-1);
        menu->Add(line);
        for (std::size_t i = 0; i < FUserForms.size(); ++i) {
            auto *item = new TMenuItem(this);
            // An "&" of the name is shown, not taken for the item's access key.
            std::string caption;
            for (char ch : FUserForms[i].Name)
                caption += ch == '&' ? std::string("&&") : std::string(1, ch);
            item->SetCaption(caption);
            item->SetTag(kUserFormTag + static_cast<int>(i));
            const std::string name = FUserForms[i].Name;
            if (menu == mitemCopyAs)
                item->OnClick = [this, name](TObject *) {
                    Clipboard()->SetAsText(
                        FormatColourAs(name, RowRgb(Grid1->Row()), FUserForms).value_or(""));
                };
            else
                item->OnClick = [this, name](TObject *) { SetCopyFormName(name); };
            menu->Add(item);
        }
    }
    checkCopyForm();
}

void TfrmTintora::SetUserForms(const TUserForms &forms)
{
    SetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, "UserForms", WriteUserForms(forms));
    FUserForms = forms;
    rebuildUserFormItems();
}

void TfrmTintora::mitemUserFormsClick(TObject *)
{
    std::unique_ptr<TfrmUserForms, void (*)(TfrmUserForms *)> dialog(
        new TfrmUserForms(this, FUserForms, CurrentRgb()), [](TfrmUserForms *d) { d->Free(); });
    if (dialog->ShowModal() == static_cast<int>(TModalResult::mrOk)) SetUserForms(dialog->Forms());
}

std::string TfrmTintora::CopyFormName() const
{
    const std::string stored = GetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, "CopyForm");
    if (ColourTextFormatOfKey(stored) || FindUserForm(stored, FUserForms)) return stored;
    return ColourTextFormatKey(TColourTextFormat::ctfHexUpper);
}

void TfrmTintora::SetCopyFormName(const std::string &name)
{
    SetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, "CopyForm", name);
    checkCopyForm();
}

std::string TfrmTintora::CopyFormText(TRgb colour) const
{
    // A user form deleted since it was chosen, or broken by hand in the settings, copies as
    // the program's first form: never an empty clipboard.
    if (auto text = FormatColourAs(CopyFormName(), colour, FUserForms)) return *text;
    return FormatColourText(TColourTextFormat::ctfHexUpper, colour);
}

bool TfrmTintora::copyFormItemChosen(const TMenuItem *item) const
{
    const std::string chosen = CopyFormName();
    if (item->Tag() >= kUserFormTag) {
        const auto i = static_cast<std::size_t>(item->Tag() - kUserFormTag);
        return i < FUserForms.size() && FindUserForm(chosen, FUserForms) == &FUserForms[i];
    }
    const auto builtIn = ColourTextFormatOfKey(chosen);
    return item->Tag() >= 0 && builtIn && static_cast<int>(*builtIn) == item->Tag();
}

} // namespace tintora
