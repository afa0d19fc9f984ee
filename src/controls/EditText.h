// The edit base control's text rules: the common prefix that a refused change puts the caret
// at, and the per-character input filters. Plain C++ on UTF-8 text.
#pragma once

#include <string>

namespace tintora {

// The number of leading bytes two texts share, counted in whole UTF-8 characters: a character
// whose bytes differ anywhere is not counted, so a caret placed there never splits one.
// 0 when either text is empty.
int CommonPrefixLength(const std::string &a, const std::string &b);

enum class TEditPlxInputKind : unsigned char {
    eikAny = 0,
    eikSignedInteger = 1,
    eikUnsignedInteger = 2,
    eikSignedDecimal = 3,
    eikUnsignedDecimal = 4,
    eikHex = 5,
};

// What the filter made of a typed character: the character to insert (0: swallowed) and
// whether the default beep sounds.
struct TKeyVerdict
{
    char32_t Key;
    bool Beep;
    bool operator==(const TKeyVerdict &) const = default;
};

// The selection is given in the same units as the text's length (whatever the caller counts
// in); only "covers everything" and "starts at 0" matter.
struct TEditState
{
    std::u32string Text;
    int SelStart;
    int SelLength;
};

TKeyVerdict FilterNumericKey(const TEditState &edit, bool allowDecimal, bool allowNegative,
                             char32_t key);
TKeyVerdict FilterHexKey(char32_t key);
TKeyVerdict FilterKey(TEditPlxInputKind kind, const TEditState &edit, char32_t key);

} // namespace tintora
