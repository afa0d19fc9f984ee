// Copy forms of the user's own: a name and a template such as "Color({r}, {g}, {b})" or
// "--brand: {hex};" whose placeholders stand for the components of a colour. Pure computation.
//
// Placeholders, in braces ("{{" and "}}" are braces themselves):
//   r g b                       red, green and blue, 0..255
//   hex.r hex.g hex.b           the same as two upper-case hexadecimal digits
//   float.r float.g float.b     0..1 (3 decimals)
//   h s v, hsv.h hsv.s hsv.v    HSV: hue in degrees, saturation and value in percent (0)
//   hsl.h hsl.s hsl.l           HSL: hue in degrees, saturation and lightness in percent (0)
//   hwb.h hwb.w hwb.b           HWB: hue in degrees, whiteness and blackness in percent (2)
//   lab.l lab.a lab.b           CIE Lab (D50): L 0..100 (2)
//   lch.l lch.c lch.h           CIE LCh (2)
//   oklab.l oklab.a oklab.b     OKLab: L 0..1 (4), a and b (5)
//   oklch.l oklch.c oklch.h     OKLCH: L 0..1 (4), C (5), H in degrees (2)
//   cmyk.c cmyk.m cmyk.y cmyk.k the naive CMYK in percent (1)
//   and every copy form's short name ({hex}, {rgb}, {oklch}, ...) for the whole form.
// A number takes its decimals after a colon, 0..10 ("{oklch.l:3}"); without one it has the
// decimals in brackets above, always all of them ("{lab.a}" gives "-16.95", "{h}" "200").
// Hues that round to 360 are 0. The whole forms and the integers take no decimals.
#pragma once

#include "colour/ColourText.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintora {

struct TUserForm
{
    std::string Name;
    std::string Template;
    friend bool operator==(const TUserForm &, const TUserForm &) = default;
};
using TUserForms = std::vector<TUserForm>;

enum class TTemplateError : int {
    tteNone,
    tteEmpty,        // no template at all
    tteUnclosed,     // "{r" without its "}"
    tteStrayBrace,   // a "}" that closes nothing
    tteUnknownName,  // "{x}"
    tteBadPrecision, // "{lab.l:x}", "{lab.l:11}"
    tteNoPrecision,  // decimals for a placeholder without any: "{r:2}", "{hex:1}"
    tteLineBreak,    // a template is one line
    tteTooLong,
};

struct TTemplateProblem
{
    TTemplateError Error = TTemplateError::tteNone;
    std::string Placeholder; // the placeholder at fault, braces included, where there is one
};

inline constexpr std::size_t kTemplateLimit = 1000;

// The template with the colour's values in place of the placeholders; no value when the
// template has a fault, problem (when given) saying which.
std::optional<std::string> ExpandColourTemplate(std::string_view tmpl, TRgb colour,
                                                TTemplateProblem *problem = nullptr);

// The placeholders' names in the order the list above gives them (for the dialog's help).
std::vector<std::string> TemplatePlaceholderNames();

enum class TFormNameError : int {
    fneNone,
    fneEmpty,
    fneTooLong,    // more than 40 bytes
    fneCharacters, // a control character, "=", or a blank at either end
    fneBuiltIn,    // the short name of one of the program's forms
    fneDuplicate,  // another of the user's forms has it (letter case ignored)
};
inline constexpr std::size_t kFormNameLimit = 40;
// Whether name can be the name of a user form beside the others (the form at index self, if
// any, being the one renamed).
TFormNameError CheckUserFormName(std::string_view name, const TUserForms &others, int self = -1);

// The settings' text of the forms, one "name=template" a line, and back; lines that are not
// a valid form (a hand-edited file) are left out, as is a second form of the same name.
std::string WriteUserForms(const TUserForms &forms);
TUserForms ReadUserForms(std::string_view text);

// The user form of that name (letter case ignored), or nullptr.
const TUserForm *FindUserForm(std::string_view name, const TUserForms &forms);

// The colour in the form of that name: one of the program's forms by its short name, else
// one of the user's; no value for an unknown name or a template with a fault.
std::optional<std::string> FormatColourAs(std::string_view name, TRgb colour,
                                          const TUserForms &forms);

} // namespace tintora
