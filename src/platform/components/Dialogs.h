// The open and save file dialogs.
//
// Execute shows the toolkit's file dialog and runs the checks of the dialog's options before
// it accepts a name: the default extension, the overwrite and create questions, the refusal of
// read-only files, a file that must exist. Tests answer through SetFileDialogHook, which stands
// for the user typing a name; the same checks then run on that name, their questions answered
// by the message-box hook.
#pragma once

#include "Component.h"

#include <functional>
#include <optional>
#include <string>

namespace tintora {

enum TOpenOption : unsigned {
    ofReadOnly = 1u << 0,
    ofOverwritePrompt = 1u << 1,
    ofHideReadOnly = 1u << 2,
    ofNoChangeDir = 1u << 3,
    ofPathMustExist = 1u << 8,
    ofFileMustExist = 1u << 9,
    ofCreatePrompt = 1u << 10,
    ofNoReadOnlyReturn = 1u << 12,
    ofEnableSizing = 1u << 19,
};
using TOpenOptions = unsigned;

class TOpenDialog : public TComponent
{
public:
    explicit TOpenDialog(TComponent *AOwner);
    ~TOpenDialog() override;

    // Plain properties, as the form sets them.
    std::string FileName;
    std::string InitialDir;
    // "Description|pattern|Description|pattern", patterns separated by ";".
    std::string Filter;
    int FilterIndex = 1;
    std::string DefaultExt; // without the point: "txt"
    std::string Title;
    TOpenOptions Options = ofHideReadOnly | ofEnableSizing;

    // Shows the dialog; true when the user confirmed a name, which is then in FileName.
    virtual bool Execute();
    virtual bool IsSaveDialog() const { return false; }

    // The checks the dialog runs on a name the user chose (an absolute path): false when the
    // name is refused (a box told the user why, or the user answered No) and the dialog stays.
    bool AcceptFileName(const std::string &path);
    // The path the user means: relative names are taken in InitialDir (else the current
    // folder), and DefaultExt is added to a file name without an extension.
    std::string ResolveFileName(const std::string &typed) const;
};

class TSaveDialog : public TOpenDialog
{
public:
    using TOpenDialog::TOpenDialog;
    bool IsSaveDialog() const override { return true; }
};

// Answers a dialog instead of the user: the name typed, or no value for Cancel. Asked again
// while the dialog refuses the name (at most 100 times, so that a test that keeps giving a
// refused name ends with Cancel rather than hanging). An empty function removes the hook.
using TFileDialogHook = std::function<std::optional<std::string>(TOpenDialog &dialog)>;
void SetFileDialogHook(TFileDialogHook hook);

// The messages of the dialogs' checks.
std::string OverwritePromptText(const std::string &path); // "<path> は既に存在します。..."
std::string CreatePromptText(const std::string &path);
std::string ReadOnlyText(const std::string &path);
std::string FileNotFoundText(const std::string &path);

} // namespace tintora
