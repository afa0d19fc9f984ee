#include "document/HistoryList.h"

#include <cstdint>

namespace tintora {

bool SameFileName(const std::string &a, const std::string &b)
{
#ifdef _WIN32
    return SameText(a, b); // the file system there ignores letter case
#else
    // "/d/A.txt" and "/D/a.TXT" are two files here: only the same bytes name the same file.
    return a == b;
#endif
}

int THistoryList::IndexOf(const std::string &text) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameFileName(FItems[i], text)) return i;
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
