// The document component: one document kept in one file. It knows nothing of the content; its
// host reads it in OnLoadFromStream and writes it in OnSaveToStream.
#pragma once

#include "Classes.h"
#include "Component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tintora {

class TOpenDialog;
class TSaveDialog;

using TStreamEvent = std::function<void(TObject *Sender, TStream *Stream)>;

class TDocument : public TComponent
{
public:
    explicit TDocument(TComponent *AOwner);

    // Events (published).
    TNotifyEvent OnChange;
    TNotifyEvent OnFilenameChanged;
    TNotifyEvent OnModifiedChange;
    TNotifyEvent OnClear;
    TStreamEvent OnLoadFromStream;
    TStreamEvent OnSaveToStream;

    // The data-file header: empty until assigned; any value assigned becomes exactly three
    // bytes, cut or padded with blanks (a character is never cut in half: its bytes give way to
    // blanks).
    const std::string &DateFileHeader() const { return FDateFileHeader; }
    void SetDateFileHeader(const std::string &value);
    std::uint8_t bMajorVersion = 0;
    std::uint8_t bMinorVersion = 0;

    // Not owned: the host keeps its dialogs alive as long as the component.
    TOpenDialog *OpenDialog = nullptr;
    TSaveDialog *SaveDialog = nullptr;

    // Where the data directory is kept, under HKEY_CURRENT_USER; plain fields.
    std::string RegistryKey;
    std::string RegistryName;

    const std::string &FileName() const { return FFileName; }
    void SetFileName(const std::string &value);
    bool Modified() const { return FModified; }
    void SetModified(bool value);

    // The nine operations, in slot order.
    virtual void FilenameChanged();
    virtual void Changed();
    virtual void New();
    virtual int LoadFromStream(TStream *stream);
    virtual void SaveToStream(TStream *stream);
    virtual void OpenFile(const std::string &fileName);
    virtual void SaveFile(const std::string &fileName);
    virtual void BeginUpdate();
    virtual void EndUpdate();

    // Commands. Each may end with the silent abort or a propagated error instead of a result.
    bool CloseQuery();
    bool Open();
    bool Save();
    bool SaveAs();

    // The backup name of a file: its extension replaced by ".bak" (appended when it has none).
    // A file that is itself a ".bak" keeps its previous contents in "<name>.bak".
    static std::string BackupFileName(const std::string &fileName);
    // Where a save writes before the file takes its new contents: a hidden name beside it.
    static std::string SaveTempFileName(const std::string &fileName);
    // The backup a save of fileName keeps: BackupFileName; a writer of files that are not the
    // document (an export) gives its own, so that it never touches the document's backup.
    virtual std::string BackupName(const std::string &fileName) const;

protected:
    void ModifiedChanged();

private:
    bool hasRegistry() const { return !RegistryKey.empty() && !RegistryName.empty(); }
    std::string dataDirectory() const;
    bool executeSaveDialog();

    std::string FDateFileHeader;
    std::string FFileName;
    bool FChangePending = false;
    bool FModifiedChangePending = false;
    bool FModified = false;
    std::int32_t FUpdateCount = 0;
};

} // namespace tintora
