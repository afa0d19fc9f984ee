/*
 * Measures how much two UTF-8 texts share and decides what becomes of each typed character.
 * FilterKey chooses the rule for the input kind and passes the key to the numeric or the
 * hexadecimal filter. Nothing here keeps state: a verdict depends only on the arguments, so the
 * caller must pass the text and selection as they are before the key goes in.
 */
#include "controls/EditText.h"

#include "Utf8.h"

namespace tintora {

int CommonPrefixLength(const std::string &a, const std::string &b)
{
    if (a.empty() || b.empty()) return 0;
    std::size_t i = 0;
    // A zero byte ends the comparison even when both texts go on after it.
    while (i < a.size() && i < b.size() && a[i] != '\0' && a[i] == b[i]) {
        const std::size_t n = Utf8LeadLength(static_cast<unsigned char>(a[i]));
        // For C3 A9 against C3 A8 the first bytes match, but the two-byte comparison fails and the
        // count stays 0. A character cut off by the end of either text is not counted.
        if (i + n > a.size() || i + n > b.size() || a.compare(i, n, b, i, n) != 0) break;
        i += n;
    }
    return static_cast<int>(i);
}

TKeyVerdict FilterNumericKey(const TEditState &edit, bool allowDecimal, bool allowNegative,
                             char32_t key)
{
    constexpr TKeyVerdict reject{0, true};
    if ((key == U'.' && !allowDecimal) || (key == U'-' && !allowNegative)) return reject;
    // Codes below 32 pass, so that Backspace (8) and other control characters still reach the
    // edit.
    if (key >= 32 && key != U'-' && key != U'.' && !(key >= U'0' && key <= U'9')) return reject;
    const bool wholeSelected = edit.SelLength == static_cast<int>(edit.Text.size());
    // A fully selected text is about to be replaced, so its old sign does not matter. Empty text
    // counts as fully selected too (0 == 0).
    if (key == U'-' && !wholeSelected) {
        if (edit.SelStart != 0 || edit.Text.find(U'-') != std::u32string::npos) return reject;
    }
    if (key == U'.' && !wholeSelected && edit.Text.find(U'.') != std::u32string::npos)
        return reject;
    return {key, false};
}

TKeyVerdict FilterHexKey(char32_t key)
{
    if (key < 32 || (key >= U'0' && key <= U'9') || (key >= U'A' && key <= U'F'))
        return {key, false};
    // Lower-case digits are accepted but changed: 'c' goes in as 'C'.
    if (key >= U'a' && key <= U'f') return {key - U'a' + U'A', false};
    return {0, true};
}

TKeyVerdict FilterKey(TEditPlxInputKind kind, const TEditState &edit, char32_t key)
{
    switch (kind) {
    case TEditPlxInputKind::eikAny:
        return {key, false};
    case TEditPlxInputKind::eikSignedInteger:
        return FilterNumericKey(edit, false, true, key);
    case TEditPlxInputKind::eikUnsignedInteger:
        return FilterNumericKey(edit, false, false, key);
    case TEditPlxInputKind::eikSignedDecimal:
        return FilterNumericKey(edit, true, true, key);
    case TEditPlxInputKind::eikUnsignedDecimal:
        return FilterNumericKey(edit, true, false, key);
    case TEditPlxInputKind::eikHex:
        return FilterHexKey(key);
    }
    return {key, false};
}

} // namespace tintora
