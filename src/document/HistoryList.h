// The recent-files list: newest first, no two entries naming the same file, at most FMaxCount
// entries. Plain C++; HistMenu.h shows it in a menu and keeps it in the settings.
#pragma once

#include "SysUtils.h" // SameText

#include <map>
#include <string>
#include <vector>

namespace tintora {

// Whether two paths name the same file by the file system's own rule: the same bytes on Linux,
// letter case ignored on Windows.
bool SameFileName(const std::string &a, const std::string &b);

class THistoryList
{
public:
    // Every add goes to the top and answers index 0.
    int Add(const std::string &text)
    {
        AddToTop(text);
        return 0;
    }
    void AddToTop(const std::string &text);

    int Count() const { return static_cast<int>(FItems.size()); }
    const std::string &Strings(int index) const { return FItems.at(index); }
    void Insert(int index, const std::string &text);
    void Delete(int index);
    void Clear() { FItems.clear(); }
    int IndexOf(const std::string &text) const; // by SameFileName; -1 if absent
    int MaxCount() const { return FMaxCount; }

    // The list as adding values[count - 1] down to values[0] would leave it, where an index
    // without a value reads as missing. Runs of missing indices collapse to one add (adding the
    // same text again changes nothing once it is on top), so a count of two thousand million
    // costs no more than the values actually stored.
    void LoadIndexed(long long count, const std::map<long long, std::string> &values,
                     const std::string &missing);

private:
    std::vector<std::string> FItems;
    int FMaxCount = 10;
};

// The caption of menu item index: "&<index> " right-aligned in prefixWidth characters, then the
// file name ("%*s%s").
std::string HistoryCaption(int prefixWidth, int index, const std::string &fileName);
// The number of decimal digits of n (1 for 0).
int DecimalDigits(int n);

} // namespace tintora
