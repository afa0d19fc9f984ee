// The registry of the current user, kept in the settings store.
//
// HKEY_CURRENT_USER\SOFTWARE\<Organisation>\<Application>\<Sub>\<Key> is the store of that
// organisation and application in the toolkit's native format (on Linux
// $XDG_CONFIG_HOME/<Organisation>/<Application>.conf), its sub keys being the store's groups
// and its values the groups' keys. Every value is text. A write is done only when it reached
// the disk: a store that cannot be written raises ERegistryException, never passes for saved.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tintora {

using HKEY = std::uintptr_t;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;

// One string value of a key. Reading gives the empty text on any failure (no key, no value, a
// store that cannot be read) and returns values of any length whole. Writing creates the key
// and raises ERegistryException (Messages::RegSetDataFailed, naming the value and the store's
// file) when the store cannot be written or the value did not reach the disk.
std::string GetRegistryVal(HKEY root, const std::string &key, const std::string &name);
void SetRegistryVal(HKEY root, const std::string &key, const std::string &name,
                    const std::string &text);

// "'<name>' のデータ型が不正です": a value that holds no text.
std::string RegInvalidDataTypeMessage(const std::string &valueName);

// A registry key opened for reading and writing string values.
class TRegistry
{
public:
    TRegistry();
    ~TRegistry();
    TRegistry(const TRegistry &) = delete;
    TRegistry &operator=(const TRegistry &) = delete;

    HKEY RootKey = HKEY_CURRENT_USER;

    // key is absolute when it starts with "\" or no key is open, otherwise relative to the open
    // key. Without canCreate the key must exist.
    bool OpenKey(const std::string &key, bool canCreate);
    void CloseKey();

    // Missing value: the empty text; a value that holds no text raises ERegistryException with
    // RegInvalidDataTypeMessage.
    std::string ReadString(const std::string &name);
    // Raises ERegistryException (Messages::RegSetDataFailed) when the value did not reach the
    // disk.
    void WriteString(const std::string &name, const std::string &value);
    bool ValueExists(const std::string &name);
    std::vector<std::string> GetValueNames();

private:
    struct Impl;
    std::unique_ptr<Impl> const d;
};

// The text-file style wrapper: a key under HKEY_CURRENT_USER, created when missing, read and
// written by section (a sub key) and ident (a value), like an initialisation file.
class TRegIniFile
{
public:
    explicit TRegIniFile(const std::string &fileName);
    ~TRegIniFile();

    std::string ReadString(const std::string &section, const std::string &ident,
                           const std::string &def);
    void WriteString(const std::string &section, const std::string &ident,
                     const std::string &value);
    // Integers are kept as decimal text; a missing value or one that is no number gives def.
    int ReadInteger(const std::string &section, const std::string &ident, int def);
    void WriteInteger(const std::string &section, const std::string &ident, int value);
    std::vector<std::string> ReadSection(const std::string &section); // the value names
    const std::string &FileName() const { return FFileName; }

private:
    std::string sectionKey(const std::string &section) const;
    std::string FFileName;
};

} // namespace tintora
