#include "FormatFloat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace tintora {

bool TryStrToFloat(const std::string &text, double &value)
{
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ')
        --e;
    std::string s = text.substr(b, e - b);
    // Check the grammar ourselves: from_chars would also take "inf", "nan" and hex forms.
    std::size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    const std::size_t start = i;
    int digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        int ed = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, ++ed;
        if (ed == 0) return false;
    }
    if (i != s.size()) return false;
    std::string body = s.substr(start);
    if (body[0] == '.') body.insert(body.begin(), '0');
    double v = 0;
    const auto r = std::from_chars(body.data(), body.data() + body.size(), v);
    if (r.ec != std::errc() || r.ptr != body.data() + body.size() || !std::isfinite(v))
        return false;
    value = neg ? -v : v;
    return true;
}

namespace {

// |v| = 0.d1 d2 d3 ... x 10^exp, digits without trailing zeros; empty digits for zero.
struct Decimal
{
    std::string digits;
    int exp = 0;
};

Decimal ToDecimal(double v)
{
    Decimal d;
    v = std::fabs(v);
    if (v == 0) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", v); // d.dddddddddddddde±XX: 15 significant digits
    d.digits.push_back(buf[0]);
    const char *p = buf + 2;
    while (*p >= '0' && *p <= '9')
        d.digits.push_back(*p++);
    d.exp = std::atoi(p + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Keeps `keep` digits, rounding half away from zero; keep <= 0 may round up to one digit.
void RoundTo(Decimal &d, int keep)
{
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i >= 0)
            ++d.digits[i];
        else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exp;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

std::vector<std::string> SplitSections(const std::string &f)
{
    std::vector<std::string> out(1);
    char quote = 0;
    for (char c : f) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"')
            quote = c;
        else if (c == ';') {
            out.emplace_back();
            continue;
        }
        out.back().push_back(c);
    }
    return out;
}

struct Layout
{
    int intPlaces = 0;  // placeholders before the point
    int intZeros = 0;   // least integer digits
    int fracPlaces = 0; // placeholders after the point
    int fracZeros = 0;  // least fraction digits
    bool thousands = false;
    bool scientific = false;
    int expDigits = 0;
};

bool IsExpAt(const std::string &s, std::size_t i)
{
    return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

Layout Analyse(const std::string &s)
{
    Layout l;
    bool afterPoint = false;
    int firstZero = -1; // index among integer placeholders
    char quote = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"')
            quote = c;
        else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++l.fracPlaces;
                if (c == '0') l.fracZeros = l.fracPlaces;
            } else {
                if (c == '0' && firstZero < 0) firstZero = l.intPlaces;
                ++l.intPlaces;
            }
        } else if (c == '.' && !afterPoint)
            afterPoint = true;
        else if (c == ',' && !afterPoint)
            l.thousands = true;
        else if (!l.scientific && IsExpAt(s, i)) {
            l.scientific = true;
            i += 2;
            while (i < s.size() && s[i] == '0' && l.expDigits < 4)
                ++i, ++l.expDigits;
            --i;
            break; // placeholders after the exponent mark are its own
        }
    }
    if (firstZero >= 0) l.intZeros = l.intPlaces - firstZero;
    return l;
}

std::string Render(const std::string &s, const Layout &l, Decimal d, bool &isZero)
{
    std::string intStr, fracStr;
    int exponent = 0;
    if (l.scientific) {
        const int lead = std::max(1, l.intPlaces);
        RoundTo(d, lead + l.fracPlaces);
        isZero = d.digits.empty();
        if (!isZero) exponent = d.exp - lead;
        std::string all = d.digits;
        all.resize(static_cast<std::size_t>(lead + l.fracPlaces), '0');
        intStr = all.substr(0, lead);
        fracStr = all.substr(lead);
        if (isZero && l.intZeros == 0) intStr.clear();
    } else {
        RoundTo(d, d.exp + l.fracPlaces);
        isZero = d.digits.empty();
        if (!isZero) {
            if (d.exp > 0) {
                intStr = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), d.exp));
                intStr.resize(d.exp, '0');
                if (static_cast<int>(d.digits.size()) > d.exp) fracStr = d.digits.substr(d.exp);
            } else
                fracStr = std::string(-d.exp, '0') + d.digits;
        }
        if (static_cast<int>(intStr.size()) < l.intZeros)
            intStr.insert(0, l.intZeros - intStr.size(), '0');
    }
    while (static_cast<int>(fracStr.size()) > l.fracZeros && !fracStr.empty() &&
           fracStr.back() == '0')
        fracStr.pop_back();
    if (static_cast<int>(fracStr.size()) < l.fracZeros) fracStr.resize(l.fracZeros, '0');

    std::string out;
    const int L = static_cast<int>(intStr.size());
    int intSeen = 0, fracSeen = 0;
    bool afterPoint = false;
    auto emitInt = [&](int from, int to) {
        for (int j = from; j < to; ++j) {
            out.push_back(intStr[j]);
            if (l.thousands && !l.scientific && j < L - 1 && (L - 1 - j) % 3 == 0)
                out.push_back(',');
        }
    };
    char quote = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                out.push_back(c);
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                if (fracSeen < static_cast<int>(fracStr.size())) out.push_back(fracStr[fracSeen]);
                ++fracSeen;
            } else {
                // Placeholder k takes digit k - (places - L); the first also takes any digits
                // the pattern has no room for.
                const int offset = l.intPlaces - L;
                const int k = intSeen++;
                if (k == 0 && offset < 0)
                    emitInt(0, -offset + 1);
                else if (k - offset >= 0)
                    emitInt(k - offset, k - offset + 1);
            }
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            if (!fracStr.empty()) out.push_back('.');
        } else if (c == ',' && !afterPoint) {
            // placed by the digits
        } else if (l.scientific && IsExpAt(s, i)) {
            out.push_back(c);
            const bool plus = s[i + 1] == '+';
            if (exponent < 0)
                out.push_back('-');
            else if (plus)
                out.push_back('+');
            std::string ed = std::to_string(std::abs(exponent));
            if (static_cast<int>(ed.size()) < l.expDigits)
                ed.insert(0, l.expDigits - ed.size(), '0');
            out += ed;
            i += 2;
            int skipped = 0;
            while (i < s.size() && s[i] == '0' && skipped < 4)
                ++i, ++skipped;
            --i;
        } else
            out.push_back(c);
    }
    return out;
}

} // namespace

std::string FloatToStr(double value)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    Decimal d = ToDecimal(value);
    if (d.digits.empty()) return "0";
    std::string out = value < 0 ? "-" : "";
    const int e10 = d.exp - 1; // exponent of the first digit
    if (e10 < -5 || e10 >= 15) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        out += "E" + std::to_string(e10);
        return out;
    }
    if (d.exp <= 0) return out + "0." + std::string(-d.exp, '0') + d.digits;
    std::string intPart = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), d.exp));
    intPart.resize(d.exp, '0');
    out += intPart;
    if (static_cast<int>(d.digits.size()) > d.exp) out += "." + d.digits.substr(d.exp);
    return out;
}

std::string FormatFloat(const std::string &format, double value)
{
    if (format.empty() || !std::isfinite(value)) return FloatToStr(value);
    const std::vector<std::string> sections = SplitSections(format);
    auto section = [&](std::size_t i) -> const std::string * {
        return i < sections.size() && !sections[i].empty() ? &sections[i] : nullptr;
    };
    const Decimal d = ToDecimal(value);
    const std::string *zero = section(2);
    const std::string *neg = section(1);
    bool isZero = false;
    std::string out;
    if (value < 0 && neg) {
        out = Render(*neg, Analyse(*neg), d, isZero);
    } else {
        out = Render(sections[0], Analyse(sections[0]), d, isZero);
        if (!isZero && value < 0) out.insert(out.begin(), '-');
    }
    if (isZero && zero) {
        bool z = false;
        out = Render(*zero, Analyse(*zero), Decimal(), z);
    }
    return out;
}

} // namespace tintora
