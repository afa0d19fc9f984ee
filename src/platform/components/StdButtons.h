// Push buttons: a caption, the default and cancel roles of a dialog, and the modal result a
// click gives the button's form.
#pragma once

#include "Controls.h"

namespace tintora {

class TButton : public TWinControl
{
public:
    explicit TButton(TComponent *AOwner);
    ~TButton() override;

    void SetCaption(const std::string &s);
    // The default button answers Enter anywhere in its window, the cancel button Escape.
    bool Default() const { return FDefault; }
    void SetDefault(bool v);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool v);
    // Not 0: a click closes the button's modal form with this result.
    int ModalResult = 0;

    void Click() override;

private:
    struct Keys;
    std::unique_ptr<Keys> FKeys;
    bool FDefault = false;
    bool FCancel = false;
};

} // namespace tintora
