#include "ClipboardFormats.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace tintora {

namespace {

constexpr unsigned kFirstRegistered = 0xC000;
constexpr unsigned kLastRegistered = 0xFFFF;

struct TFormatTable
{
    std::mutex Mutex;
    std::vector<std::string> Names; // Names[i] is format kFirstRegistered + i
};

TFormatTable &table()
{
    static TFormatTable t;
    return t;
}

bool sameName(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

CLIPFORMAT RegisterClipboardFormat(std::string_view name)
{
    if (name.empty()) return 0;
    TFormatTable &t = table();
    std::lock_guard lock(t.Mutex);
    for (std::size_t i = 0; i < t.Names.size(); ++i)
        if (sameName(t.Names[i], name)) return static_cast<CLIPFORMAT>(kFirstRegistered + i);
    if (kFirstRegistered + t.Names.size() > kLastRegistered) return 0;
    t.Names.emplace_back(name);
    return static_cast<CLIPFORMAT>(kFirstRegistered + t.Names.size() - 1);
}

std::string GetClipboardFormatName(CLIPFORMAT format)
{
    TFormatTable &t = table();
    std::lock_guard lock(t.Mutex);
    if (format < kFirstRegistered || format - kFirstRegistered >= t.Names.size()) return {};
    return t.Names[format - kFirstRegistered];
}

std::string ClipboardFormatMimeType(CLIPFORMAT format)
{
    if (format == CF_TEXT) return "text/plain";
    return GetClipboardFormatName(format);
}

} // namespace tintora
