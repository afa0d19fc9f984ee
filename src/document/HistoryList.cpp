#include "document/HistoryList.h"

#include <cstdint>

namespace tintora {

namespace {
char32_t foldLetter(char32_t c)
{
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) // Latin-1 capitals, not the multiplication sign
        return c + 32;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) // Greek capitals
        return c + 32;
    if (c >= 0x410 && c <= 0x42F) // Cyrillic capitals
        return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0xFF21 && c <= 0xFF3A) // full-width Latin capitals
        return c + 32;
    return c;
}

// Decodes one UTF-8 character at i; a byte that starts no valid sequence stands for itself
// (offset into a private range so that it never equals a real character).
char32_t nextChar(const std::string &s, std::size_t &i)
{
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = b(i);
    int n = lead < 0x80                   ? 1
            : lead >= 0xF0 && lead < 0xF8 ? 4
            : lead >= 0xE0                ? 3
            : lead >= 0xC0                ? 2
                                          : 0;
    if (n == 1) {
        ++i;
        return lead;
    }
    if (n == 0 || i + n > s.size()) {
        ++i;
        return 0x110000 + lead;
    }
    char32_t c = lead & (0x7F >> n);
    for (int k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0x110000 + lead;
        }
        c = (c << 6) | (b(i + k) & 0x3F);
    }
    i += n;
    return c;
}
} // namespace

bool SameText(const std::string &a, const std::string &b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (foldLetter(nextChar(a, i)) != foldLetter(nextChar(b, j))) return false;
    }
    return i == a.size() && j == b.size();
}

int THistoryList::IndexOf(const std::string &text) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(FItems[i], text)) return i;
    return -1;
}

void THistoryList::Insert(int index, const std::string &text)
{
    FItems.insert(FItems.begin() + index, text);
}

void THistoryList::Delete(int index)
{
    FItems.erase(FItems.begin() + index);
}

void THistoryList::AddToTop(const std::string &text)
{
    int i = IndexOf(text);
    if (i < 0) {
        Insert(0, text);
        while (Count() > FMaxCount)
            Delete(Count() - 1);
        return;
    }
    // The stored entry keeps its own letter case: the text given is not stored.
    std::string stored = FItems[i];
    Delete(i);
    Insert(0, stored);
}

void THistoryList::LoadIndexed(long long count, const std::map<long long, std::string> &values,
                               const std::string &missing)
{
    Clear();
    long long next = count - 1; // the highest index not yet added
    for (auto it = values.lower_bound(count); it != values.begin();) {
        --it;
        if (it->first < 0) break;
        if (it->first < next) AddToTop(missing);
        AddToTop(it->second);
        next = it->first - 1;
    }
    if (next >= 0) AddToTop(missing);
}

int DecimalDigits(int n)
{
    int digits = 1;
    for (long long v = n < 0 ? -static_cast<long long>(n) : n; v >= 10; v /= 10)
        ++digits;
    return digits;
}

std::string HistoryCaption(int prefixWidth, int index, const std::string &fileName)
{
    std::string prefix = "&" + std::to_string(index) + " ";
    if (static_cast<int>(prefix.size()) < prefixWidth)
        prefix.insert(0, prefixWidth - prefix.size(), ' ');
    return prefix + fileName;
}

} // namespace tintora
