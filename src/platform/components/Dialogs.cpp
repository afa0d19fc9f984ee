/*
 * Runs the open and save dialogs by one of two routes that meet in AcceptFileName, where the
 * options are checked against the chosen name. With a hook set, Execute completes each typed name
 * through ResolveFileName and asks again after a refusal; otherwise it builds the toolkit's
 * dialog, whose overridden accept makes the same check before closing. The hook is one variable
 * shared by all dialogs. A confirmed name ends up in FileName, and the toolkit's route also writes
 * the chosen filter back to FilterIndex.
 */
#include "Dialogs.h"
#include "Translate.h"

#include "Files.h"
#include "MessageBox.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QStringList>
#include <QTreeView>

#include <sys/stat.h>
#include <unistd.h>

namespace tintora {

namespace {
// Built on first use, so the hook can be set whatever order the program's other statics are made
// in.
TFileDialogHook &dialogHook()
{
    static TFileDialogHook hook;
    return hook;
}

// A file the user may not write: without any write permission bit (the read-only attribute of
// this platform, which also holds for the administrator) or not writable for this user.
bool isReadOnlyFile(const std::string &path)
{
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    // Mode 0444 masked with 0222 gives 0, so the file counts as read-only even where access would
    // let the administrator write; mode 0644 passes the mask and access decides.
    return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// "Text (*.txt)|*.txt|All (*.*)|*.*" as the toolkit's name filters; a description that already
// ends with its patterns keeps its text.
QStringList nameFilters(const std::string &filter)
{
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    // Parts are taken in pairs: a last description without patterns is dropped, and an empty
    // filter gives an empty list. "Logs|*.log;*.txt" becomes "Logs (*.log *.txt)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ');
        QString description = parts[i];
        if (!description.endsWith("(" + patterns + ")")) description += " (" + patterns + ")";
        out << description;
    }
    return out;
}

class FileDialog : public QFileDialog
{
public:
    explicit FileDialog(TOpenDialog *owner) : FOwner(owner) {}

protected:
    // Returning without the base call keeps the dialog open, so a refused name leaves the user
    // where they were.
    void accept() override
    {
        const QStringList files = selectedFiles();
        // A folder typed or chosen is opened by the dialog itself.
        if (files.isEmpty() || QFileInfo(files.first()).isDir() ||
            FOwner->AcceptFileName(files.first().toStdString()))
            QFileDialog::accept();
    }

private:
    TOpenDialog *FOwner;
};

std::string dialogCaption(const TOpenDialog &d)
{
    if (!d.Title.empty()) return d.Title;
    return d.IsSaveDialog() ? Tr("TOpenDialog", "名前を付けて保存")
                            : Tr("TOpenDialog", "ファイルを開く");
}
} // namespace

void SetFileDialogHook(TFileDialogHook hook)
{
    dialogHook() = std::move(hook);
}

std::string OverwritePromptText(const std::string &path)
{
    return FormatText(Tr("TOpenDialog", "%1 は既に存在します。\n上書きしますか?"), {path});
}
std::string CreatePromptText(const std::string &path)
{
    return FormatText(Tr("TOpenDialog", "%1 は存在しません。\n作成しますか?"), {path});
}
std::string ReadOnlyText(const std::string &path)
{
    return FormatText(Tr("TOpenDialog", "%1 は読み取り専用です。\n別の名前を指定してください。"),
                      {path});
}
std::string FileNotFoundText(const std::string &path)
{
    return FormatText(
        Tr("TOpenDialog", "%1\nファイルが見つかりません。\nファイル名を確認してください。"),
        {path});
}

TOpenDialog::TOpenDialog(TComponent *AOwner) : TComponent(AOwner) {}
TOpenDialog::~TOpenDialog() = default;

std::string TOpenDialog::ResolveFileName(const std::string &typed) const
{
    std::string path = typed;
    if (!path.empty() && path.front() != '/') {
        std::string dir = InitialDir;
        if (dir.empty()) {
            char cwd[4096];
            dir = ::getcwd(cwd, sizeof cwd) ? cwd : "";
        }
        if (!dir.empty() && dir.back() != '/') dir += '/';
        path = dir + path;
    }
    // With InitialDir "/home/u" and DefaultExt "txt", "notes" becomes "/home/u/notes.txt". A path
    // ending in a slash names a folder and gets no extension.
    if (!DefaultExt.empty() && !path.empty() && path.back() != '/' && ExtractFileExt(path).empty())
        path += "." + DefaultExt;
    return path;
}

// The checks that refuse outright come before the questions, so nobody is asked to overwrite a
// file that would then be refused as read-only. The first refusal ends the run, which means at
// most one box appears per call.
bool TOpenDialog::AcceptFileName(const std::string &path)
{
    const std::string caption = dialogCaption(*this);
    const bool exists = FileExists(path);
    if ((Options & ofFileMustExist) && !exists) {
        MessageBox(FileNotFoundText(path), caption, MB_OK | MB_ICONWARNING);
        return false;
    }
    // Only the folder part is tested here: "/a/b/c.txt" needs "/a/b" to be a folder, while c.txt
    // itself may be new.
    if ((Options & ofPathMustExist) &&
        !QFileInfo(QString::fromStdString(ExtractFileDir(path))).isDir()) {
        MessageBox(FileNotFoundText(path), caption, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (exists && (Options & ofNoReadOnlyReturn) && isReadOnlyFile(path)) {
        MessageBox(ReadOnlyText(path), caption, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (exists && (Options & ofOverwritePrompt) &&
        MessageBox(OverwritePromptText(path), caption, MB_YESNO | MB_ICONWARNING) != IDYES)
        return false;
    if (!exists && (Options & ofCreatePrompt) &&
        MessageBox(CreatePromptText(path), caption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    return true;
}

bool TOpenDialog::Execute()
{
    if (dialogHook()) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::optional<std::string> typed = dialogHook()(*this);
            if (!typed) return false;
            std::string path = ResolveFileName(*typed);
            if (AcceptFileName(path)) {
                FileName = path;
                return true;
            }
            FileName = path; // the dialog shows the refused name again
        }
        return false;
    }

    FileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The overwrite question is asked by AcceptFileName, with the other checks.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(IsSaveDialog() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode((Options & ofFileMustExist) ? QFileDialog::ExistingFile
                                                   : QFileDialog::AnyFile);
    dialog.setWindowTitle(QString::fromStdString(dialogCaption(*this)));
    const QStringList filters = nameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1 and the list from 0; a value outside the list leaves the
        // toolkit's own choice.
        if (FilterIndex >= 1 && FilterIndex <= filters.size())
            dialog.selectNameFilter(filters[FilterIndex - 1]);
    }
    // This route does not call ResolveFileName: the toolkit adds the suffix in selectedFiles, so
    // accept already checks the completed name.
    dialog.setDefaultSuffix(QString::fromStdString(DefaultExt));
    dialog.setSizeGripEnabled((Options & ofEnableSizing) != 0);
    const std::string dir = !InitialDir.empty() ? InitialDir : ExtractFilePath(FileName);
    if (!dir.empty()) dialog.setDirectory(QString::fromStdString(dir));
    if (!FileName.empty()) dialog.selectFile(QString::fromStdString(ExtractFileName(FileName)));
    // The columns take what their texts need (the toolkit's fixed widths cut a file's type and
    // date short, in any language); the name takes the rest.
    if (auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < header->count(); ++c)
            header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    FileName = dialog.selectedFiles().first().toStdString();
    // The second filter has list index 1 and gives 2; a filter not found gives -1 and so 0, which
    // the range test above ignores next time.
    FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

} // namespace tintora
