#include "Shell.h"

#include "qttypes_p.h"

#include <QDesktopServices>
#include <QUrl>

namespace tintora {

namespace {
TShellExecuteHook &hook()
{
    static TShellExecuteHook h;
    return h;
}
} // namespace

void SetShellExecuteHook(TShellExecuteHook h)
{
    hook() = std::move(h);
}

bool ShellExecute(const std::string &operation, const std::string &file)
{
    if (hook()) return hook()(operation, file);
    if (operation != "open" || file.empty()) return false;
    // An address with a scheme goes to the desktop as it is; anything else is a local file.
    QUrl url(ToQ(file), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().size() < 2) url = QUrl::fromLocalFile(ToQ(file));
    return QDesktopServices::openUrl(url);
}

} // namespace tintora
