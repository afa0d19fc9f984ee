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

#include <sys/stat.h>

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
        LoadFromStream(&stream);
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

void TDocument::SaveFile(const std::string &fileName)
{
    const std::string backup = BackupFileName(fileName);
    SetFileName(fileName);
    bool madeBackup = false;
    if (FileExists(fileName)) {
        if (FileExists(backup))
            retryOrAbort(
                [&] { return DeleteFile(backup); },
                FormatText(Tr("TDocument", "旧ﾊﾞｯｸｱｯﾌﾟﾌｧｲﾙ %1 の削除に失敗しました。"), {backup}));
        retryOrAbort(
            [&] { return RenameFile(fileName, backup); },
            FormatText(Tr("TDocument", "ﾊﾞｯｸｱｯﾌﾟﾌｧｲﾙ %1 の作成に失敗しました。"), {backup}));
        madeBackup = true;
    }
    // The new contents are written under a name of their own and take the file's name only
    // once they are all on disk: a full disk, a failed write or the program killed midway
    // never leaves a half-written file under the document's name, to be opened next time as
    // if it were the document.
    const std::string temp = SaveTempFileName(fileName);
    std::unique_ptr<TFileStream> stream;
    const std::string createText =
        FormatText(Tr("TDocument", "ﾌｧｲﾙ %1 の作成に失敗しました。"), {fileName});
    retryOrAbort(
        [&] {
            try {
                stream = std::make_unique<TFileStream>(temp, fmCreate);
                return true;
            } catch (const EStreamError &) {
                return false;
            }
        },
        createText);
    // After a failure the previous contents go back under the file's name, and nothing of the
    // new ones is left behind.
    auto undo = [&] {
        stream.reset();
        DeleteFile(temp);
        if (madeBackup && !FileExists(fileName)) RenameFile(backup, fileName);
    };
    const bool wasModified = Modified();
    try {
        SaveToStream(stream.get());
        SetFileName(fileName);
        stream.reset();
        retryOrAbort([&] { return RenameFile(temp, fileName); }, createText);
    } catch (...) {
        // SaveToStream may already have taken the document for saved.
        SetModified(wasModified);
        undo();
        throw;
    }
    SetModified(false);
}

std::string TDocument::SaveTempFileName(const std::string &fileName)
{
    // Beside the file (a rename across file systems is no rename), hidden, and never the name
    // of a file that is there already.
    const std::string base = ExtractFilePath(fileName) + "." + ExtractFileName(fileName);
    std::string temp = base + ".saving";
    for (int n = 1; entryExists(temp); ++n)
        temp = base + ".saving" + std::to_string(n);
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
