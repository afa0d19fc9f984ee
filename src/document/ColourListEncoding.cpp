// Which encoding a list file's bytes are in. Short comments are often valid in both Shift_JIS and
// UTF-8 (C3 BD is half-width "ﾃｽ" and "ý"; "café" reads as "cafﾃｩ"), so the choice goes by
// evidence: a byte order mark, then bytes that only one encoding can read, and when both can,
// which reading looks like text people write. Japanese and Latin text have different shapes:
// an accented Latin letter sits inside a word of ASCII letters, half-width katakana come in
// runs of their own, and a reading that lands in unassigned or user-defined codes, or in C1
// controls, is no text at all.
#include "document/ColourListFile.h"

#include "Utf8.h"

#include <cstdint>

namespace tintora {

namespace {

bool asciiAlnum(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Latin letters of Latin-1 and Latin Extended-A/B, without × and ÷.
bool latinLetter(char32_t c)
{
    return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

// The code point of the valid UTF-8 character at bytes[i] and its length (0: none).
std::size_t utf8At(std::string_view bytes, std::size_t i, char32_t &cp)
{
    std::size_t at = i;
    const std::optional<char32_t> c = Utf8Next(bytes, at);
    if (!c) return 0;
    cp = *c;
    return at - i;
}

bool sjisLead(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool sjisTrail(unsigned char b)
{
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// One character of a reading: what it scores on its own, and what it is for its neighbours.
enum class TKind { Ascii, AsciiAlnum, Letter, Sign, HalfKana, Other };
struct TChar
{
    TKind Kind;
    int Score;
};

// The characters of the UTF-8 reading that matter (ASCII ones only as neighbours).
TChar utf8Char(char32_t c)
{
    if (c < 0x80) return {asciiAlnum(c) ? TKind::AsciiAlnum : TKind::Ascii, 0};
    if (c < 0xA0) return {TKind::Other, -8}; // C1 controls: no text has them
    if (c < 0xC0) return {TKind::Sign, 1};   // °, ©, ±, ², µ, ·, ½: by context
    if (latinLetter(c) || (c >= 0x370 && c <= 0x52F)) return {TKind::Letter, 0}; // by context
    if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
        (c >= 0xFF01 && c <= 0xFF9F))
        return {TKind::Other, 3}; // Japanese: three bytes that Shift_JIS rarely reads well
    if (c >= 0xE000 && c <= 0xF8FF) return {TKind::Other, -4};
    // Signs of ordinary text: °, ©, «», dashes, quotes, €, ™, arrows, emoji.
    return {TKind::Other, 1};
}

// The score of a Shift_JIS double-byte character by its lead and trail byte: kana, full-width
// letters and first-level kanji are everyday text; second-level kanji and symbols are real but
// rarer; the unassigned rows and the user-defined area are no text.
int sjisPairScore(unsigned char lead, unsigned char trail)
{
    const int code = (lead << 8) | trail;
    if (code >= 0x829F && code <= 0x82F1) return 2; // hiragana
    if (code >= 0x8340 && code <= 0x8396) return 2; // katakana
    if (code >= 0x824F && code <= 0x829A) return 2; // full-width digits and letters
    if (code >= 0x889F && code <= 0x9872) return 2; // first-level kanji
    if (lead == 0x81) return 1;                     // punctuation and signs
    if (code >= 0x989F && code <= 0xEAA4) return 1; // second-level kanji
    if (lead >= 0x83 && lead <= 0x84) return 0;     // Greek, Cyrillic, box drawing
    if (lead == 0x87 || (lead >= 0xED && lead <= 0xEE) || lead >= 0xFA) return 0; // vendor
    return -4; // unassigned rows, the user-defined area F0..F9
}

// The score of characters by their neighbours, for letters (a Latin letter inside a word of
// letters counts, a lone one does not), Latin-1 signs (they count more beside a letter or
// digit: "30°") and half-width katakana (in a run of their own they count, glued to an ASCII
// letter or digit they count against). Fed one character at a time, each scored once its
// next neighbour is known, so that a long file needs no copy of its characters.
class TContextScore
{
public:
    void Add(TChar c)
    {
        if (FPending) {
            score(c.Kind);
            FBefore = FCurrent.Kind;
        }
        FCurrent = c;
        FPending = true;
    }
    int Total()
    {
        if (FPending) score(TKind::Ascii); // nothing after the last one
        FPending = false;
        return FScore;
    }

private:
    void score(TKind after)
    {
        auto isLetter = [](TKind k) { return k == TKind::AsciiAlnum || k == TKind::Letter; };
        const TKind before = FBefore;
        switch (FCurrent.Kind) {
        case TKind::Letter:
            FScore += isLetter(before) || isLetter(after) ? 3 : 0;
            break;
        case TKind::Sign:
            FScore += before == TKind::AsciiAlnum || after == TKind::AsciiAlnum ? 3 : 1;
            break;
        case TKind::HalfKana:
            if (before == TKind::AsciiAlnum || after == TKind::AsciiAlnum)
                FScore -= 2;
            else if (before == TKind::HalfKana || after == TKind::HalfKana)
                FScore += 2;
            break;
        default:
            FScore += FCurrent.Score;
        }
    }
    TKind FBefore = TKind::Ascii;
    TChar FCurrent{TKind::Ascii, 0};
    bool FPending = false;
    int FScore = 0;
};

// Only the first characters beyond ASCII are weighed: enough evidence, and a long list costs
// no more than a short one.
constexpr std::size_t kEvidence = 4096;

int utf8Score(std::string_view bytes)
{
    TContextScore score;
    std::size_t high = 0;
    for (std::size_t i = 0; i < bytes.size() && high < kEvidence;) {
        char32_t cp = 0;
        const std::size_t len = utf8At(bytes, i, cp);
        if (len == 0) break; // not reached: the bytes were checked
        if (cp >= 0x80) ++high;
        score.Add(utf8Char(cp));
        i += len;
    }
    return score.Total();
}

int sjisScore(std::string_view bytes)
{
    TContextScore score;
    std::size_t high = 0;
    for (std::size_t i = 0; i < bytes.size() && high < kEvidence;) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            score.Add({asciiAlnum(b) ? TKind::AsciiAlnum : TKind::Ascii, 0});
            ++i;
            continue;
        }
        ++high;
        if (b >= 0xA1 && b <= 0xDF) {
            score.Add({TKind::HalfKana, 0});
            ++i;
            continue;
        }
        if (i + 1 >= bytes.size()) break; // not reached: checked
        score.Add({TKind::Other, sjisPairScore(b, static_cast<unsigned char>(bytes[i + 1]))});
        i += 2;
    }
    return score.Total();
}

bool validUtf8(std::string_view bytes, bool &high)
{
    high = false;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        high = true;
        char32_t cp = 0;
        const std::size_t len = utf8At(bytes, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

bool validShiftJIS(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) {
            ++i;
            continue;
        }
        if (!sjisLead(b) || i + 1 >= bytes.size() ||
            !sjisTrail(static_cast<unsigned char>(bytes[i + 1])))
            return false;
        i += 2;
    }
    return true;
}

} // namespace

TColourListEncoding ColourListDetectEncoding(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return TColourListEncoding::cleUtf8Bom;
    bool high = false;
    if (!validUtf8(bytes, high)) return TColourListEncoding::cleShiftJIS;
    // Plain ASCII reads the same either way: the format's own encoding.
    if (!high) return TColourListEncoding::cleShiftJIS;
    if (!validShiftJIS(bytes)) return TColourListEncoding::cleUtf8;
    // Both read it: the likelier text wins, Shift_JIS (the format's own) on a tie.
    return utf8Score(bytes) > sjisScore(bytes) ? TColourListEncoding::cleUtf8
                                               : TColourListEncoding::cleShiftJIS;
}

} // namespace tintora
