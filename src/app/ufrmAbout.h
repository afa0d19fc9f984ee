// The About box: the program's icon, name and version, the maker's notice and contact address.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdButtons.h"
#include "StdCtrls.h"

#include <string>

namespace tintora {

// The build number of a program file: the fourth part of its version resource's FileVersion
// ("0.6.0.9" gives 9); -1 when the file has no version resource, the text has fewer than four
// parts or its fourth part is no decimal number.
int GetVersionBuild(const std::string &fileName);

class TfrmAbout : public TForm
{
public:
    explicit TfrmAbout(TComponent *AOwner);

    TImage *ProgramIcon = nullptr;
    TLabel *lblProductName = nullptr;
    TLabel *lblVersion = nullptr;
    TLabel *lblNotice = nullptr;
    TLabel *Comments = nullptr;
    TLabel *lblEMail = nullptr;
    TButton *btnClose = nullptr;
    TPanel *Panel1 = nullptr;

    void FormCreate(TObject *Sender);
    void lblEMailClick(TObject *Sender);

protected:
    void DoShow() override;

private:
    TLabel *label(const char *name, int left, int top, int width, int height, const char *font,
                  int fontHeight, TAlignment alignment);
};

} // namespace tintora
