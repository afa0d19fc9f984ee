/*
 * Carries text as UTF-8 between callers and the toolkit's clipboard, which each read or write
 * looks up afresh.
 */
#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tintora {

namespace {
QClipboard *systemClipboard()
{
    // The cast gives null both before an application exists and for a console-only one, which has
    // no clipboard.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}
} // namespace

std::string TClipboard::AsText() const
{
    QClipboard *clipboard = systemClipboard();
    // Unlike writing, reading without a clipboard doesn't throw.
    return clipboard ? clipboard->text().toStdString() : std::string();
}

void TClipboard::SetAsText(const std::string &text)
{
    QClipboard *clipboard = systemClipboard();
    if (!clipboard) throw EClipboardException("Cannot open clipboard");
    clipboard->setText(QString::fromStdString(text));
}

TClipboard *Clipboard()
{
    // Static, so callers must not delete it.
    static TClipboard clipboard;
    return &clipboard;
}

} // namespace tintora
