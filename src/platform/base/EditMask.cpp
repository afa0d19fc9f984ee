#include "EditMask.h"

#include "Utf8.h"

#include <algorithm>

namespace tintora {

namespace {

// One UTF-8 character starting at s[i]; i moves past it (a byte that starts none alone).
std::string NextChar(const std::string &s, std::size_t &i)
{
    const std::size_t n = std::max<std::size_t>(1, Utf8ValidLength(s, i));
    std::string r = s.substr(i, n);
    i += n;
    return r;
}

std::vector<std::string> Characters(const std::string &s)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();)
        out.push_back(NextChar(s, i));
    return out;
}

// Characters the toolkit's input mask treats as commands; a literal one needs a backslash.
bool SpecialInInputMask(const std::string &c)
{
    return c.size() == 1 && std::string("AaNnXx90Dd#HhBb><!\\[]{}").find(c[0]) != std::string::npos;
}

} // namespace

TEditMask TEditMask::Parse(const std::string &mask)
{
    TEditMask m;
    // The fields are split at the last two unescaped ";" so that a body may hold "\;".
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < mask.size();) {
        if (mask[i] == '\\' && i + 1 < mask.size()) {
            fields.back() += mask[i];
            ++i;
            fields.back() += NextChar(mask, i);
            continue;
        }
        if (mask[i] == ';') {
            fields.emplace_back();
            ++i;
            continue;
        }
        fields.back() += NextChar(mask, i);
    }
    if (fields.size() > 1) m.saveLiterals = fields[1] != "0";
    if (fields.size() > 2 && !fields[2].empty() && static_cast<unsigned char>(fields[2][0]) < 0x80)
        m.blank = fields[2][0];

    const std::vector<std::string> chars = Characters(fields[0]);
    std::string im;
    auto literal = [&](const std::string &c) {
        Slot s;
        s.kind = Kind::Literal;
        m.FSlots.push_back(s);
        if (SpecialInInputMask(c)) im += '\\';
        im += c;
    };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const std::string &c = chars[i];
        auto add = [&](Kind k, bool req, char qt) {
            Slot s;
            s.kind = k;
            s.required = req;
            m.FSlots.push_back(s);
            im += qt;
        };
        if (c == "\\") {
            if (i + 1 < chars.size()) literal(chars[++i]);
        } else if (c == "<" && i + 1 < chars.size() && chars[i + 1] == ">") {
            im += '!';
            ++i;
        } else if (c == ">" || c == "<")
            im += c;
        else if (c == "!") {
        } else if (c == "0")
            add(Kind::Digit, true, '9');
        else if (c == "9")
            add(Kind::Digit, false, '0');
        else if (c == "#")
            add(Kind::DigitOrSign, false, '#');
        else if (c == "L")
            add(Kind::Letter, true, 'A');
        else if (c == "l")
            add(Kind::Letter, false, 'a');
        else if (c == "A")
            add(Kind::AlphaNum, true, 'N');
        else if (c == "a")
            add(Kind::AlphaNum, false, 'n');
        else if (c == "C")
            add(Kind::Any, true, 'X');
        else if (c == "c")
            add(Kind::Any, false, 'x');
        else if (c == "_")
            literal(" ");
        else
            literal(c);
    }
    if (!m.FSlots.empty())
        m.inputMask = im + ";" + (m.blank == ' ' ? std::string(" ") : std::string(1, m.blank));
    return m;
}

std::string TEditMask::Value(const std::string &editText) const
{
    if (FSlots.empty()) return editText;
    const std::vector<std::string> chars = Characters(editText);
    std::string out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (i < FSlots.size() && FSlots[i].kind == Kind::Literal && !saveLiterals) continue;
        out += chars[i];
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

bool TEditMask::Complete(const std::string &editText) const
{
    const std::vector<std::string> chars = Characters(editText);
    for (std::size_t i = 0; i < FSlots.size(); ++i)
        if (FSlots[i].required && (i >= chars.size() || chars[i] == " ")) return false;
    return true;
}

} // namespace tintora
