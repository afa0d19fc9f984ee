#include "app/Instance.h"

#include "SessionInstance.h"
#include "Translate.h"
#include "app/ufrmTintora.h"

namespace tintora {

void ServeInstanceFor(TfrmTintora *frm)
{
    ServeInstance([frm](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        // One row at the end of the list, undone as the Add command is.
        frm->AddRows(TPalette{{TRgb{r, g, b}, std::string()}}, Tr("TfrmTintora", "追加"));
    });
}

} // namespace tintora
