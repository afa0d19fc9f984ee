// The user's copy forms: any template either expands or names its fault, braces doubled read
// as braces, and the settings' text of the forms read back writes and reads as the same forms,
// each of which expands.
#include "FuzzCheck.h"
#include "colour/ColourTemplate.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace tintora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const TRgb colour{size > 0 ? data[0] : std::uint8_t(0), size > 1 ? data[1] : std::uint8_t(0),
                      size > 2 ? data[2] : std::uint8_t(0)};
    TTemplateProblem problem;
    const std::optional<std::string> out = ExpandColourTemplate(text, colour, &problem);
    FUZZ_CHECK(out.has_value() == (problem.Error == TTemplateError::tteNone));
    if (out && text.find_first_of("{}") == std::string_view::npos) FUZZ_CHECK(*out == text);

    const TUserForms forms = ReadUserForms(text);
    FUZZ_CHECK(ReadUserForms(WriteUserForms(forms)) == forms);
    for (const TUserForm &f : forms) {
        FUZZ_CHECK(CheckUserFormName(f.Name, {}) == TFormNameError::fneNone);
        FUZZ_CHECK(FormatColourAs(f.Name, colour, forms).has_value());
    }
    return 0;
}
