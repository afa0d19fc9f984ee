#include "Registry.h"
#include "Translate.h"

#include "SysUtils.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <optional>

namespace tintora {

namespace {
// A key of the registry as the store sees it: which store, and which group inside it.
struct StoreKey
{
    QString Organisation;
    QString Application;
    QString Group; // "" for the store's top level, else "History" or "A/B"
};

std::vector<std::string> splitKey(const std::string &key)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : key) {
        if (c == '\\') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

bool sameAscii(const std::string &a, const char *b)
{
    std::string lower;
    for (char c : a)
        lower += (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
    return lower == b;
}

// Only HKEY_CURRENT_USER\SOFTWARE\<Organisation>\<Application>[\...] has a store; a part with
// "/" would open groups nobody asked for, an empty part is no key.
std::optional<StoreKey> storeKey(HKEY root, const std::vector<std::string> &parts)
{
    if (root != HKEY_CURRENT_USER || parts.size() < 3 || !sameAscii(parts[0], "software"))
        return std::nullopt;
    for (const std::string &p : parts)
        if (p.empty() || p.find('/') != std::string::npos) return std::nullopt;
    StoreKey k{QString::fromStdString(parts[1]), QString::fromStdString(parts[2]), {}};
    for (std::size_t i = 3; i < parts.size(); ++i) {
        if (i > 3) k.Group += '/';
        k.Group += QString::fromStdString(parts[i]);
    }
    return k;
}

std::optional<StoreKey> storeKey(HKEY root, std::string key)
{
    if (!key.empty() && key.front() == '\\') key.erase(0, 1);
    return storeKey(root, splitKey(key));
}

bool validValueName(const std::string &name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string::npos;
}

// The file the failures name: the program's store, also for a key outside it.
std::string storeFileName(const std::optional<StoreKey> &k)
{
    const QSettings s(QSettings::NativeFormat, QSettings::UserScope,
                      k ? k->Organisation : QStringLiteral("VORNIX"),
                      k ? k->Application : QStringLiteral("Tintora"));
    return s.fileName().toStdString();
}

std::unique_ptr<QSettings> openStore(const StoreKey &k)
{
    auto s = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                         k.Organisation, k.Application);
    if (!k.Group.isEmpty()) s->beginGroup(k.Group);
    return s;
}

// The text a value holds. The store reads an unquoted text with commas as a list (a value
// typed by hand, "120,80,509,288,1"); it is text all the same, joined the way the store
// itself writes a list.
std::optional<std::string> valueText(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) return v.toString().toStdString();
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", ")).toStdString();
    return std::nullopt;
}

// Writes one value and waits for the disk: a failed sync is a failed write. A format error
// only says the file held lines the store could not read; what was written is on disk.
bool writeValue(QSettings &s, const std::string &name, const std::string &text)
{
    const QString key = QString::fromStdString(name);
    const QVariant before = s.value(key);
    s.setValue(key, QString::fromStdString(text));
    s.sync();
    if (s.status() != QSettings::AccessError) return true;
    // The store keeps unsaved values in memory for every reader in the process: put the old
    // one back, so that nobody reads a value that never reached the disk.
    if (before.isValid())
        s.setValue(key, before);
    else
        s.remove(key);
    return false;
}
} // namespace

std::string RegInvalidDataTypeMessage(const std::string &valueName)
{
    return FormatText(Tr("Messages", "'%1' のデータ型が不正です"), {valueName});
}

std::string GetRegistryVal(HKEY root, const std::string &key, const std::string &name)
{
    if (key.empty() || !validValueName(name)) return {};
    auto k = storeKey(root, key);
    if (!k) return {};
    auto s = openStore(*k);
    QVariant v = s->value(QString::fromStdString(name));
    std::string text;
    if (auto t = valueText(v))
        text = *t;
    else if (v.typeId() == QMetaType::QByteArray) // data of another type: read as bytes
        text = v.toByteArray().toStdString();
    else
        return {};
    // The value's data up to the first zero byte, as a string value ends there.
    return text.substr(0, text.find('\0'));
}

void SetRegistryVal(HKEY root, const std::string &key, const std::string &name,
                    const std::string &text)
{
    auto k = storeKey(root, key);
    if (!k) throw ERegistryException(Messages::RegCreateFailed(key, storeFileName(k)));
    auto s = openStore(*k);
    if (!s->isWritable() || !validValueName(name) || !writeValue(*s, name, text))
        throw ERegistryException(Messages::RegSetDataFailed(name, s->fileName().toStdString()));
}

struct TRegistry::Impl
{
    bool Open = false;
    std::vector<std::string> Parts; // of the open key
    std::unique_ptr<QSettings> store(HKEY root) const
    {
        auto k = storeKey(root, Parts);
        return k ? openStore(*k) : nullptr;
    }
};

TRegistry::TRegistry() : d(std::make_unique<Impl>()) {}
TRegistry::~TRegistry() = default;

namespace {
std::vector<std::string> resolve(bool open, const std::vector<std::string> &current,
                                 const std::string &key)
{
    bool absolute = !open || (!key.empty() && key.front() == '\\');
    std::vector<std::string> parts = absolute ? std::vector<std::string>() : current;
    std::string rel = !key.empty() && key.front() == '\\' ? key.substr(1) : key;
    if (!rel.empty())
        for (auto &p : splitKey(rel))
            parts.push_back(p);
    return parts;
}

bool keyExists(HKEY root, const std::vector<std::string> &parts)
{
    auto k = storeKey(root, parts);
    if (!k) return false;
    auto s = openStore(StoreKey{k->Organisation, k->Application, {}});
    if (k->Group.isEmpty()) return QFileInfo::exists(s->fileName());
    // A group exists when it holds anything; the store keeps no empty groups.
    const QStringList groups = k->Group.split('/');
    for (const QString &g : groups) {
        if (!s->childGroups().contains(g)) return false;
        s->beginGroup(g);
    }
    return true;
}
} // namespace

bool TRegistry::OpenKey(const std::string &key, bool canCreate)
{
    std::vector<std::string> parts = resolve(d->Open, d->Parts, key);
    auto k = storeKey(RootKey, parts);
    if (!k) return false;
    if (canCreate) {
        if (!openStore(*k)->isWritable()) return false;
    } else if (!keyExists(RootKey, parts)) {
        return false;
    }
    d->Open = true;
    d->Parts = std::move(parts);
    return true;
}

void TRegistry::CloseKey()
{
    d->Open = false;
    d->Parts.clear();
}

std::string TRegistry::ReadString(const std::string &name)
{
    if (!d->Open || !validValueName(name)) return {};
    auto s = d->store(RootKey);
    QVariant v = s ? s->value(QString::fromStdString(name)) : QVariant();
    if (!v.isValid()) return {};
    auto text = valueText(v);
    if (!text) throw ERegistryException(RegInvalidDataTypeMessage(name));
    return *text;
}

void TRegistry::WriteString(const std::string &name, const std::string &value)
{
    auto s = d->Open ? d->store(RootKey) : nullptr;
    if (!s || !validValueName(name) || !s->isWritable() || !writeValue(*s, name, value))
        throw ERegistryException(
            Messages::RegSetDataFailed(name, storeFileName(storeKey(RootKey, d->Parts))));
}

bool TRegistry::ValueExists(const std::string &name)
{
    auto s = d->Open && validValueName(name) ? d->store(RootKey) : nullptr;
    return s && s->contains(QString::fromStdString(name));
}

std::vector<std::string> TRegistry::GetValueNames()
{
    std::vector<std::string> names;
    auto s = d->Open ? d->store(RootKey) : nullptr;
    if (s)
        for (const QString &key : s->childKeys())
            names.push_back(key.toStdString());
    return names;
}

TRegIniFile::TRegIniFile(const std::string &fileName) : FFileName(fileName)
{
    // The key is created when missing; one that cannot be created is still read (its values
    // then read as missing) and fails only when written.
    TRegistry reg;
    reg.OpenKey(fileName, true);
}

TRegIniFile::~TRegIniFile() = default;

std::string TRegIniFile::sectionKey(const std::string &section) const
{
    return section.empty() ? FFileName : FFileName + "\\" + section;
}

std::string TRegIniFile::ReadString(const std::string &section, const std::string &ident,
                                    const std::string &def)
{
    TRegistry reg;
    if (!reg.OpenKey(sectionKey(section), false) || !reg.ValueExists(ident)) return def;
    return reg.ReadString(ident);
}

void TRegIniFile::WriteString(const std::string &section, const std::string &ident,
                              const std::string &value)
{
    TRegistry reg;
    if (!reg.OpenKey(sectionKey(section), true))
        throw ERegistryException(Messages::RegCreateFailed(
            section, storeFileName(storeKey(HKEY_CURRENT_USER, FFileName))));
    reg.WriteString(ident, value);
}

int TRegIniFile::ReadInteger(const std::string &section, const std::string &ident, int def)
{
    std::string text = ReadString(section, ident, std::string());
    if (text.empty()) return def;
    // The store's text as a decimal integer; leading blanks and a sign are allowed.
    try {
        std::size_t used = 0;
        long long v = std::stoll(text, &used, 10);
        if (used != text.size() || v < INT32_MIN || v > INT32_MAX) return def;
        return static_cast<int>(v);
    } catch (const std::exception &) {
        return def;
    }
}

void TRegIniFile::WriteInteger(const std::string &section, const std::string &ident, int value)
{
    WriteString(section, ident, std::to_string(value));
}

std::vector<std::string> TRegIniFile::ReadSection(const std::string &section)
{
    TRegistry reg;
    return reg.OpenKey(sectionKey(section), false) ? reg.GetValueNames()
                                                   : std::vector<std::string>();
}

} // namespace tintora
