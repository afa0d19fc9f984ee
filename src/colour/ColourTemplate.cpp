/*
 * Turns a user's template into text for one colour and keeps the list of named templates as plain
 * settings text. ExpandColourTemplate scans the template once, copies literal characters and
 * replaces each braced name, either from TComponents or, for a whole copy form, through
 * FormatColourText. Any fault ends the expansion with no value and a reason. ReadUserForms admits
 * a line only if CheckUserFormName and a trial expansion both accept it, and FormatColourAs looks
 * up built-in forms before the user's own.
 */
#include "colour/ColourTemplate.h"

#include "colour/ColourSpaces.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tintora {

namespace {

// The kind selects the formatting and decides whether decimals may be given: integer and hexDigits
// refuse them, number and hue accept them. A hue also wraps to 0 when it rounds to 360.
enum class TKind { integer, hexDigits, number, hue };

struct TPlaceholder
{
    const char *name;
    TKind kind;
    int decimals; // the default, for numbers
};

// In the order of the header's list.
constexpr TPlaceholder kPlaceholders[] = {
    {"r", TKind::integer, 0},       {"g", TKind::integer, 0},       {"b", TKind::integer, 0},
    {"hex.r", TKind::hexDigits, 0}, {"hex.g", TKind::hexDigits, 0}, {"hex.b", TKind::hexDigits, 0},
    {"float.r", TKind::number, 3},  {"float.g", TKind::number, 3},  {"float.b", TKind::number, 3},
    {"h", TKind::hue, 0},           {"s", TKind::number, 0},        {"v", TKind::number, 0},
    {"hsv.h", TKind::hue, 0},       {"hsv.s", TKind::number, 0},    {"hsv.v", TKind::number, 0},
    {"hsl.h", TKind::hue, 0},       {"hsl.s", TKind::number, 0},    {"hsl.l", TKind::number, 0},
    {"hwb.h", TKind::hue, 2},       {"hwb.w", TKind::number, 2},    {"hwb.b", TKind::number, 2},
    {"lab.l", TKind::number, 2},    {"lab.a", TKind::number, 2},    {"lab.b", TKind::number, 2},
    {"lch.l", TKind::number, 2},    {"lch.c", TKind::number, 2},    {"lch.h", TKind::hue, 2},
    {"oklab.l", TKind::number, 4},  {"oklab.a", TKind::number, 5},  {"oklab.b", TKind::number, 5},
    {"oklch.l", TKind::number, 4},  {"oklch.c", TKind::number, 5},  {"oklch.h", TKind::hue, 2},
    {"cmyk.c", TKind::number, 1},   {"cmyk.m", TKind::number, 1},   {"cmyk.y", TKind::number, 1},
    {"cmyk.k", TKind::number, 1},
};

// Every component of the colour, computed once per expansion.
struct TComponents
{
    // For (51, 153, 204) the fractions are 0.2, 0.6 and 0.8, so d is 0.6 and light 0.5. That gives
    // an HSV saturation of 75 and value of 80, and an HSL saturation of 60 and lightness of 50.
    explicit TComponents(TRgb c) : rgb(c)
    {
        const TRgbF f = RgbF(c.R, c.G, c.B);
        const double mx = std::max({f.R, f.G, f.B}), mn = std::min({f.R, f.G, f.B});
        const double d = mx - mn, light = (mx + mn) / 2;
        hue = RgbHue(f);
        // Black has a maximum of 0 and would divide by zero, so its saturation is set to 0.
        hsvS = mx > 0 ? d / mx * 100 : 0;
        hsvV = mx * 100;
        // Testing d also covers black and white, where the divisor would be 0.
        hslS = d > 0 ? d / (1 - std::fabs(2 * light - 1)) * 100 : 0;
        hslL = light * 100;
        hwb = RgbToHwb(f);
        lab = RgbToLab(f);
        lch = LabToLch(lab);
        oklab = RgbToOklab(f);
        oklch = LabToLch(oklab);
        cmyk = RgbToCmyk(f);
        rgbF = f;
    }
    TRgb rgb;
    TRgbF rgbF;
    double hue, hsvS, hsvV, hslS, hslL;
    THwb hwb;
    TLab lab, oklab;
    TLch lch, oklch;
    TCmyk cmyk;

    // The name must already be in lower case. A new number or hue entry in kPlaceholders needs its
    // own branch here, since a name without one yields 0. Components held as 0..1 but shown in
    // percent are multiplied by 100 here.
    double number(std::string_view n) const
    {
        if (n == "float.r") return rgbF.R;
        if (n == "float.g") return rgbF.G;
        if (n == "float.b") return rgbF.B;
        if (n == "h" || n == "hsv.h" || n == "hsl.h") return hue;
        if (n == "s" || n == "hsv.s") return hsvS;
        if (n == "v" || n == "hsv.v") return hsvV;
        if (n == "hsl.s") return hslS;
        if (n == "hsl.l") return hslL;
        if (n == "hwb.h") return hwb.H;
        if (n == "hwb.w") return hwb.W * 100;
        if (n == "hwb.b") return hwb.B * 100;
        if (n == "lab.l") return lab.L;
        if (n == "lab.a") return lab.A;
        if (n == "lab.b") return lab.B;
        if (n == "lch.l") return lch.L;
        if (n == "lch.c") return lch.C;
        if (n == "lch.h") return lch.H;
        if (n == "oklab.l") return oklab.L;
        if (n == "oklab.a") return oklab.A;
        if (n == "oklab.b") return oklab.B;
        if (n == "oklch.l") return oklch.L;
        if (n == "oklch.c") return oklch.C;
        if (n == "oklch.h") return oklch.H;
        if (n == "cmyk.c") return cmyk.C * 100;
        if (n == "cmyk.m") return cmyk.M * 100;
        if (n == "cmyk.y") return cmyk.Y * 100;
        if (n == "cmyk.k") return cmyk.K * 100;
        return 0;
    }
    // The last letter alone picks the channel, so "r" and "hex.r" share a branch. This suits just
    // the integer and hexDigits names, and n must not be empty.
    int integer(std::string_view n) const
    {
        const char c = n.back();
        return c == 'r' ? rgb.R : c == 'g' ? rgb.G : rgb.B;
    }
};

// The wrap to 0 is judged on the rounded text, not on v: 359.996 with two decimals prints as
// "360.00" and becomes "0.00", while with three decimals it stays "359.996".
std::string fixed(double v, int decimals, bool hue)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    std::string s = text;
    // A hue that rounds up to a full turn is the same hue as 0.
    if (hue && std::strtod(s.c_str(), nullptr) >= 360) {
        std::snprintf(text, sizeof text, "%.*f", decimals, 0.0);
        s = text;
    }
    // No "-0.00": a value that rounds to zero has no sign.
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

const TPlaceholder *placeholderOf(std::string_view name)
{
    for (const TPlaceholder &p : kPlaceholders)
        if (name == p.name) return &p;
    return nullptr;
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Returning nullopt lets a caller record the fault and leave in one statement. The placeholder is
// copied into a string, so the problem outlives the template it came from.
std::nullopt_t fail(TTemplateProblem *problem, TTemplateError error, std::string_view at = {})
{
    if (problem) *problem = {error, std::string(at)};
    return std::nullopt;
}

} // namespace

std::vector<std::string> TemplatePlaceholderNames()
{
    std::vector<std::string> names;
    for (const TPlaceholder &p : kPlaceholders)
        names.push_back(p.name);
    // Relies on the format values running from 0 without gaps up to ColourTextFormatCount.
    for (int f = 0; f < ColourTextFormatCount; ++f)
        names.push_back(ColourTextFormatKey(static_cast<TColourTextFormat>(f)));
    return names;
}

std::optional<std::string> ExpandColourTemplate(std::string_view tmpl, TRgb colour,
                                                TTemplateProblem *problem)
{
    // Clears what an earlier call may have left, so that after success the problem reads tteNone.
    if (problem) *problem = {};
    if (tmpl.empty()) return fail(problem, TTemplateError::tteEmpty);
    if (tmpl.size() > kTemplateLimit) return fail(problem, TTemplateError::tteTooLong);
    if (tmpl.find_first_of("\r\n") != std::string_view::npos)
        return fail(problem, TTemplateError::tteLineBreak);
    const TComponents c(colour);
    std::string out;
    for (std::size_t i = 0; i < tmpl.size(); ++i) {
        const char ch = tmpl[i];
        if (ch == '}') {
            if (i + 1 < tmpl.size() && tmpl[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return fail(problem, TTemplateError::tteStrayBrace, "}");
        }
        if (ch != '{') {
            out += ch;
            continue;
        }
        if (i + 1 < tmpl.size() && tmpl[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // Another opening brace before the closing one means the first was not closed. In "a{r
        // {g}" the positions are i = 1, nextOpen = 4 and close = 6, so the fault reported is "{r
        // ". As npos is the largest value, the comparison and the minimum also hold when either
        // brace is absent.
        const std::size_t close = tmpl.find('}', i);
        const std::size_t nextOpen = tmpl.find('{', i + 1);
        if (close == std::string_view::npos || nextOpen < close)
            return fail(problem, TTemplateError::tteUnclosed,
                        tmpl.substr(i, std::min<std::size_t>(nextOpen, close) - i));
        const std::string_view whole = tmpl.substr(i, close + 1 - i);
        std::string_view inner = tmpl.substr(i + 1, close - i - 1);
        std::optional<int> decimals;
        if (const std::size_t colon = inner.find(':'); colon != std::string_view::npos) {
            const std::string_view digits = inner.substr(colon + 1);
            inner = inner.substr(0, colon);
            // At most two digits pass, so atoi cannot overflow; 11 to 99 are then refused by the
            // test against 10.
            if (digits.empty() || digits.size() > 2 ||
                !std::all_of(digits.begin(), digits.end(),
                             [](char d) { return d >= '0' && d <= '9'; }))
                return fail(problem, TTemplateError::tteBadPrecision, whole);
            decimals = std::atoi(std::string(digits).c_str());
            if (*decimals > 10) return fail(problem, TTemplateError::tteBadPrecision, whole);
        }
        // Lower case here makes "{HEX.R}" equal to "{hex.r}", as both placeholderOf and the
        // component lookups compare exactly.
        const std::string name = lower(inner);
        if (const TPlaceholder *p = placeholderOf(name)) {
            if (decimals && (p->kind == TKind::integer || p->kind == TKind::hexDigits))
                return fail(problem, TTemplateError::tteNoPrecision, whole);
            char text[8];
            switch (p->kind) {
            case TKind::integer:
                out += std::to_string(c.integer(name));
                break;
            case TKind::hexDigits:
                std::snprintf(text, sizeof text, "%02X", c.integer(name));
                out += text;
                break;
            case TKind::number:
            case TKind::hue:
                out += fixed(c.number(name), decimals.value_or(p->decimals), p->kind == TKind::hue);
                break;
            }
        } else if (const auto form = ColourTextFormatOfKey(name)) {
            if (decimals) return fail(problem, TTemplateError::tteNoPrecision, whole);
            out += FormatColourText(*form, colour);
        } else {
            return fail(problem, TTemplateError::tteUnknownName, whole);
        }
        // The loop's own increment then steps past the closing brace.
        i = close;
    }
    return out;
}

// The rules protect the "name=template" line format: an "=" in a name would move the split, and a
// line feed would break the line. The checks run in a fixed order, and the first one that fails is
// reported.
TFormNameError CheckUserFormName(std::string_view name, const TUserForms &others, int self)
{
    if (name.empty()) return TFormNameError::fneEmpty;
    if (name.size() > kFormNameLimit) return TFormNameError::fneTooLong;
    if (isBlank(name.front()) || isBlank(name.back())) return TFormNameError::fneCharacters;
    for (char ch : name)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F || ch == '=')
            return TFormNameError::fneCharacters;
    // FormatColourAs tries the built-in forms first, so a user form with such a name could not be
    // reached.
    if (ColourTextFormatOfKey(name)) return TFormNameError::fneBuiltIn;
    const std::string key = lower(name);
    // Skipping self lets a form being renamed keep its name or change just its letter case.
    for (std::size_t i = 0; i < others.size(); ++i)
        if (static_cast<int>(i) != self && lower(others[i].Name) == key)
            return TFormNameError::fneDuplicate;
    return TFormNameError::fneNone;
}

// Nothing is escaped, so the names and templates must already have passed the checks that
// ReadUserForms applies. Lines are separated, not terminated, by a line feed.
std::string WriteUserForms(const TUserForms &forms)
{
    std::string text;
    for (const TUserForm &f : forms) {
        if (!text.empty()) text += '\n';
        text += f.Name + "=" + f.Template;
    }
    return text;
}

TUserForms ReadUserForms(std::string_view text)
{
    TUserForms forms;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The first "=" ends the name, so a template may contain further ones.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        TUserForm f{std::string(line.substr(0, eq)), std::string(line.substr(eq + 1))};
        // The check runs against the forms accepted so far, so of two with the same name the
        // earlier line wins.
        if (CheckUserFormName(f.Name, forms) != TFormNameError::fneNone) continue;
        // Any colour serves for this trial, because a template's faults do not depend on the
        // colour's values.
        if (!ExpandColourTemplate(f.Template, {})) continue;
        forms.push_back(std::move(f));
    }
    return forms;
}

// The pointer refers into forms and becomes invalid when that vector is changed in a way that
// moves or removes the element.
const TUserForm *FindUserForm(std::string_view name, const TUserForms &forms)
{
    const std::string key = lower(name);
    for (const TUserForm &f : forms)
        if (lower(f.Name) == key) return &f;
    return nullptr;
}

std::optional<std::string> FormatColourAs(std::string_view name, TRgb colour,
                                          const TUserForms &forms)
{
    if (const auto form = ColourTextFormatOfKey(name)) return FormatColourText(*form, colour);
    if (const TUserForm *f = FindUserForm(name, forms))
        return ExpandColourTemplate(f->Template, colour);
    return std::nullopt;
}

} // namespace tintora
