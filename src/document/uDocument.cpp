#include "document/uDocument.h"
#include "Translate.h"

#include "Application.h"
#include "Dialogs.h"
#include "Files.h"
#include "MessageBox.h"
#include "Registry.h"
#include "SysUtils.h"

#include <algorithm>
#include <memory>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintora {

namespace {
// Anything of that name: a file, a folder, a dangling link.
bool entryExists(const std::string &name)
{
    struct stat st
    {
    };
    return ::lstat(name.c_str(), &st) == 0;
}

// Beside the file (a rename across file systems is no rename), hidden: ".NAME.saving", then
// ".NAME.saving1", ... while a name is taken.
std::string saveTempName(const std::string &fileName, int n)
{
    const std::string base =
        ExtractFilePath(fileName) + "." + ExtractFileName(fileName) + ".saving";
    return n == 0 ? base : base + std::to_string(n);
}

// The temporary files a save killed midway left beside the file: plain files of the save's
// names that no running save holds (a save keeps its file locked until the rename). Anything
// else of such a name, a link say, is not ours and stays.
void removeStaleSaveFiles(const std::string &fileName)
{
    const std::string dir = ExtractFileDir(fileName).empty() ? "." : ExtractFileDir(fileName);
    const std::string prefix = "." + ExtractFileName(fileName) + ".saving";
    DIR *d = ::opendir(dir.c_str());
    if (!d) return;
    while (const dirent *e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                         [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const std::string path = ExtractFilePath(fileName) + name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st
        {
        };
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(d);
}

// Retries an operation while it fails and the user answers Retry; Cancel is the silent abort.
template <class Op> void retryOrAbort(Op op, const std::string &text)
{
    while (!op()) {
        if (MessageBox(text, Application->Title(), MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY)
            Abort();
    }
}
} // namespace

TDocument::TDocument(TComponent *AOwner) : TComponent(AOwner) {}

void TDocument::SetDateFileHeader(const std::string &value)
{
    std::size_t n = std::min<std::size_t>(3, value.size());
    while (n > 0 && n < value.size() && Utf8IsTrail(value[n]))
        --n; // back to the lead byte of the character the cut would split
    std::string header = value.substr(0, n);
    header.resize(3, ' ');
    FDateFileHeader = header;
}

void TDocument::SetFileName(const std::string &value)
{
    if (value == FFileName) return;
    FFileName = value;
    FilenameChanged();
}

void TDocument::SetModified(bool value)
{
    if (value == FModified) return;
    FModified = value;
    ModifiedChanged();
}

void TDocument::ModifiedChanged()
{
    if (FUpdateCount > 0) {
        FModifiedChangePending = true;
        return;
    }
    if (OnModifiedChange) OnModifiedChange(this);
    FModifiedChangePending = false;
}

void TDocument::FilenameChanged()
{
    if (OnFilenameChanged) OnFilenameChanged(this);
}

void TDocument::Changed()
{
    if (FUpdateCount > 0) {
        FChangePending = true;
        return;
    }
    SetModified(true);
    if (OnChange) OnChange(this);
    FChangePending = false;
}

void TDocument::New()
{
    if (OnClear) OnClear(this);
    FModified = false; // no OnModifiedChange: the host rebuilds everything in OnClear
    SetFileName(std::string());
}

int TDocument::LoadFromStream(TStream *stream)
{
    int version = 0;
    if (!FDateFileHeader.empty()) {
        unsigned char bytes[5];
        stream->ReadBuffer(bytes, 5);
        if (std::string(reinterpret_cast<char *>(bytes), 3) != FDateFileHeader)
            throw EUserError(
                FormatText(Tr("TDocument", "このファイルは、%1のデータファイルではありません。"),
                           {Application->Title()}));
        version = bytes[3] * 256 + bytes[4];
    }
    if (OnLoadFromStream) OnLoadFromStream(this, stream);
    SetModified(false);
    return version;
}

void TDocument::SaveToStream(TStream *stream)
{
    if (!FDateFileHeader.empty()) {
        std::string header = FDateFileHeader;
        header += static_cast<char>(bMajorVersion);
        header += static_cast<char>(bMinorVersion);
        stream->WriteBuffer(header.data(), 5);
    }
    if (OnSaveToStream) OnSaveToStream(this, stream);
    // A file stream holds the last bytes in its buffer: write them out and wait for the disk
    // before the document counts as saved, so that a full disk is not taken for a saved file.
    if (auto *file = dynamic_cast<TFileStream *>(stream)) file->Flush();
    SetModified(false);
}

void TDocument::OpenFile(const std::string &fileName)
{
    {
        TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
        try {
            LoadFromStream(&stream);
        } catch (const EReadError &) {
            // The stream's own words name no file: say which one could not be read.
            throw EReadError(Messages::ReadFailedError(fileName));
        }
        SetFileName(fileName);
    }
    SetModified(false);
}

std::string TDocument::BackupFileName(const std::string &fileName)
{
    std::string backup = ChangeFileExt(fileName, ".bak");
    // "x.bak" would be its own backup: deleting the old backup would delete the file itself
    // before anything new is written. Its previous contents go to "x.bak.bak" instead.
    if (backup == fileName) backup += ".bak";
    return backup;
}

std::string TDocument::BackupName(const std::string &fileName) const
{
    return BackupFileName(fileName);
}

void TDocument::SaveFile(const std::string &fileName)
{
    SetFileName(fileName);
    // A document reached through a symbolic link is saved where the link leads, as editors
    // do: the link stays a link, and the file it names (in a synced folder, say) gets the new
    // contents. Its backup and the temporary file lie beside that file.
    const std::string target = ResolveSymbolicLinks(fileName);
    const std::string backup = BackupName(target);
    removeStaleSaveFiles(target);
    // The name holds the old contents or the new ones at every moment: the new contents are
    // written and synced under a name of their own first, the backup is a second name of the
    // old file (the file keeps its own), and only then do the new contents take the name in
    // one rename. A full disk, a failed write or the program killed at any point leaves the
    // document as it was under its name.
    const std::string createText =
        FormatText(Tr("TDocument", "ﾌｧｲﾙ %1 の作成に失敗しました。"), {fileName});
    std::unique_ptr<TFileStream> stream;
    std::string temp;
    retryOrAbort(
        [&] {
            for (int n = 0; n < 1000; ++n) {
                temp = saveTempName(target, n);
                stream = TFileStream::CreateNew(temp, target);
                if (stream) return true;
                if (errno != EEXIST) return false;
            }
            return false;
        },
        createText);
    const bool wasModified = Modified();
    try {
        AnnounceForTests("save: writing");
        try {
            SaveToStream(stream.get());
        } catch (const EWriteError &) {
            const int error = stream->WriteErrno();
            if (error == ENOSPC || error == EDQUOT)
                throw EWriteError(Messages::DiskFullError(fileName));
            throw EWriteError(Messages::SaveWriteError(fileName));
        }
        SetFileName(fileName);
        stream.reset();
        AnnounceForTests("save: written");
        const bool exists = FileExists(target);
        // Saving what the file already holds changes nothing on disk: the backup of the
        // version before stays, however often the user presses Save.
        if (exists && SameFileContents(temp, target)) {
            DeleteFile(temp);
            SetModified(false);
            return;
        }
        if (exists) {
            AnnounceForTests("save: backup");
            if (FileExists(backup))
                retryOrAbort([&] { return DeleteFile(backup); },
                             FormatText(Tr("TDocument", "旧ﾊﾞｯｸｱｯﾌﾟﾌｧｲﾙ %1 の削除に失敗しました。"),
                                        {backup}));
            retryOrAbort(
                [&] { return LinkOrCopyFile(target, backup); },
                FormatText(Tr("TDocument", "ﾊﾞｯｸｱｯﾌﾟﾌｧｲﾙ %1 の作成に失敗しました。"), {backup}));
        }
        AnnounceForTests("save: rename");
        retryOrAbort([&] { return ReplaceFile(temp, target); }, createText);
        AnnounceForTests("save: done");
    } catch (...) {
        // SaveToStream may already have taken the document for saved. Nothing of the new
        // contents is left behind; the file under its name was never touched.
        SetModified(wasModified);
        stream.reset();
        DeleteFile(temp);
        throw;
    }
    SetModified(false);
}

std::string TDocument::SaveTempFileName(const std::string &fileName)
{
    std::string temp;
    for (int n = 0; n < 1000; ++n) {
        temp = saveTempName(fileName, n);
        if (!entryExists(temp)) break;
    }
    return temp;
}

void TDocument::BeginUpdate()
{
    ++FUpdateCount;
}

void TDocument::EndUpdate()
{
    if (FUpdateCount <= 0) return;
    if (--FUpdateCount > 0) return;
    if (FChangePending) Changed();
    if (FModifiedChangePending) ModifiedChanged();
}

bool TDocument::CloseQuery()
{
    if (!FModified) return true;
    const std::string name = FFileName.empty() ? Tr("TDocument", "(無題)") : FFileName;
    switch (Application->MessageBox(
        FormatText(Tr("TDocument", "%1 は変更されています。保存しますか？"), {name}),
        Application->Title(), MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDCANCEL:
        return false;
    case IDYES:
        return Save();
    default:
        return true;
    }
}

std::string TDocument::dataDirectory() const
{
    return GetRegistryVal(HKEY_CURRENT_USER, RegistryKey, RegistryName);
}

bool TDocument::Open()
{
    if (!CloseQuery()) return false;
    OpenDialog->FileName.clear();
    if (hasRegistry()) OpenDialog->InitialDir = dataDirectory();
    if (!OpenDialog->Execute()) return false;
    OpenFile(OpenDialog->FileName);
    return true;
}

bool TDocument::executeSaveDialog()
{
    if (!SaveDialog->Execute()) return false;
    if (hasRegistry())
        SetRegistryVal(HKEY_CURRENT_USER, RegistryKey, RegistryName,
                       ExtractFilePath(SaveDialog->FileName));
    SaveFile(SaveDialog->FileName);
    return true;
}

bool TDocument::Save()
{
    if (!ExtractFileExt(FFileName).empty()) {
        SaveFile(FFileName);
        return true;
    }
    SaveDialog->FileName = FFileName;
    if (hasRegistry()) SaveDialog->InitialDir = dataDirectory();
    return executeSaveDialog();
}

bool TDocument::SaveAs()
{
    SaveDialog->FileName = ExtractFileName(FFileName);
    SaveDialog->InitialDir = ExtractFilePath(FFileName);
    if (SaveDialog->InitialDir.empty() && hasRegistry()) SaveDialog->InitialDir = dataDirectory();
    return executeSaveDialog();
}

} // namespace tintora
