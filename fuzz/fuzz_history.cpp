// The recent-files list as it is read from stored values: newest first, no two entries equal
// apart from letter case, at most ten, each a stored value or the text for a missing one; and
// the quick reading of a huge count gives the list that reading every index would give.
#include "FuzzCheck.h"
#include "document/HistoryList.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

using namespace tintora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 4) return 0;
    // A count, then values "index:text" separated by newlines; the indices are small so that
    // the reading of every index is cheap to compare with.
    std::int32_t raw = 0;
    std::memcpy(&raw, data, 4);
    const long long count = raw % 300;
    std::map<long long, std::string> values;
    std::string rest(reinterpret_cast<const char *>(data + 4), size - 4);
    std::size_t start = 0;
    while (start < rest.size()) {
        std::size_t end = rest.find('\n', start);
        if (end == std::string::npos) end = rest.size();
        const std::string item = rest.substr(start, end - start);
        start = end + 1;
        if (item.empty()) continue;
        values[static_cast<unsigned char>(item[0]) % 300 - 20] = item.substr(1);
    }

    THistoryList quick;
    quick.LoadIndexed(count, values, "BUG");

    THistoryList slow;
    for (long long i = count - 1; i >= 0; --i) {
        auto it = values.find(i);
        slow.AddToTop(it == values.end() ? std::string("BUG") : it->second);
    }
    FUZZ_CHECK(quick.Count() == slow.Count());
    for (int i = 0; i < quick.Count(); ++i)
        FUZZ_CHECK(quick.Strings(i) == slow.Strings(i));

    FUZZ_CHECK(quick.Count() <= quick.MaxCount());
    for (int i = 0; i < quick.Count(); ++i) {
        bool stored = quick.Strings(i) == "BUG";
        for (const auto &[index, text] : values)
            stored = stored || (index >= 0 && index < count && text == quick.Strings(i));
        FUZZ_CHECK(stored);
        FUZZ_CHECK(quick.IndexOf(quick.Strings(i)) == i);
        for (int j = i + 1; j < quick.Count(); ++j)
            FUZZ_CHECK(!SameFileName(quick.Strings(i), quick.Strings(j)));
    }

    // Adding an entry again moves it to the top.
    if (quick.Count() > 0) {
        const std::string last = quick.Strings(quick.Count() - 1);
        const int before = quick.Count();
        quick.AddToTop(last);
        FUZZ_CHECK(quick.Count() == before && quick.Strings(0) == last);
    }
    return 0;
}
