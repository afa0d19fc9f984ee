/*
 * Turns window placements into comma-separated text and back, and moves rectangles so that they
 * stay reachable on a work area. Parsing runs from the token reader through the integer conversion
 * to the range check on the size, with one position passed along from field to field. The placing
 * functions change the caller's variables directly, and the restoring one only chooses between the
 * other two. Nothing is kept between calls.
 */
#include "document/Placement.h"

#include "Utf8.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tintora {

namespace {
constexpr int kMaxWindowExtent = 16384;

int saturate(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
} // namespace

std::string NextToken(const std::string &text, int &position, char separator,
                      const std::string &def)
{
    std::string token;
    const int length = static_cast<int>(text.size());
    if (position < 1) position = 1;
    // The scan stops at the separator or the end: in "120,80" the first call returns "120" and
    // leaves position at 5, the second returns "80" and leaves 7, and further calls give def.
    while (position <= length && text[position - 1] != separator) {
        int n = static_cast<int>(Utf8LeadLength(static_cast<unsigned char>(text[position - 1])));
        n = std::min(n, length - position + 1); // a character cut off at the end stays whole
        token.append(text, position - 1, n);
        position += n;
    }
    if (position <= length) ++position;
    return token.empty() ? def : token;
}

int StrToIntDef(const std::string &text, int def)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Catches empty text, blanks alone and a lone sign; blanks after the digits fail in the loop
    // instead.
    if (i == text.size()) return def;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return def;
        value = value * 10 + (text[i] - '0');
        // Lets 2147483648 through so that "-2147483648" still parses, and stops long digit strings
        // before the 64-bit value can overflow.
        if (value > std::int64_t(std::numeric_limits<int>::max()) + 1) return def;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return def;
    return static_cast<int>(value);
}

int NextIntToken(const std::string &text, int &position, char separator, int def)
{
    std::string token = NextToken(text, position, separator, std::string());
    if (text.empty()) return def;
    return StrToIntDef(token, def);
}

void ClampToWorkArea(int &left, int &top, int width, int height, const TWorkArea &w)
{
    // In 64 bits: a stored width of two thousand million must not wrap round the sums.
    std::int64_t l = left, t = top;
    // With a work area starting at 0, a 500 wide window at -600 moves to -484, which leaves its
    // right edge at 16.
    if (l + width < std::int64_t(w.Left) + 16) l = std::int64_t(w.Left) + 16 - width;
    if (t + height < std::int64_t(w.Top) + 16) t = std::int64_t(w.Top) + 16 - height;
    if (l > std::int64_t(w.Right) - 16) l = std::int64_t(w.Right) - 16;
    if (t > std::int64_t(w.Bottom) - 16) t = std::int64_t(w.Bottom) - 16;
    left = saturate(l);
    top = saturate(t);
}

void FitInWorkArea(int &left, int &top, int &width, int &height, const TWorkArea &w)
{
    const int areaWidth = std::max(0, w.Right - w.Left), areaHeight = std::max(0, w.Bottom - w.Top);
    // Shrinking comes first: it keeps the upper bound of the clamps below from falling under the
    // lower one, which std::clamp requires.
    width = std::min(width, areaWidth);
    height = std::min(height, areaHeight);
    left = std::clamp(left, w.Left, w.Left + areaWidth - width);
    top = std::clamp(top, w.Top, w.Top + areaHeight - height);
}

void PlaceRestoredWindow(int &left, int &top, int &width, int &height, const TWorkArea &w)
{
    const std::int64_t right = std::int64_t(left) + width, bottom = std::int64_t(top) + height;
    // Strict comparisons, as the edges are half-open: on an area from 0 to 1920, a 500 wide window
    // at 1910 reaches and moves to 1904, while one at 1920 does not and moves to 1420.
    const bool reaches = right > w.Left && left < w.Right && bottom > w.Top && top < w.Bottom;
    if (reaches)
        ClampToWorkArea(left, top, width, height, w);
    else
        FitInWorkArea(left, top, width, height, w);
}

TPlacementValues ParsePlacementText(const std::string &text, const TPlacementValues &defaults)
{
    TPlacementValues v;
    int position = 1;
    // The reads must stay in field order, since each starts where the last one stopped.
    v.Left = NextIntToken(text, position, ',', defaults.Left);
    v.Top = NextIntToken(text, position, ',', defaults.Top);
    v.Width = NextIntToken(text, position, ',', defaults.Width);
    v.Height = NextIntToken(text, position, ',', defaults.Height);
    v.Show = NextIntToken(text, position, ',', 1);
    if (v.Width < 1 || v.Width > kMaxWindowExtent) v.Width = defaults.Width;
    if (v.Height < 1 || v.Height > kMaxWindowExtent) v.Height = defaults.Height;
    return v;
}

std::string FormatPlacementText(int left, int top, int width, int height, int show)
{
    return FormatPlacementText(left, top, width, height) + "," + std::to_string(show);
}

// Read back, this form gives Show 1, because the fifth token is empty.
std::string FormatPlacementText(int left, int top, int width, int height)
{
    return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(width) + "," +
           std::to_string(height);
}

} // namespace tintora
