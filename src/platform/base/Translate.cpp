/*
 * Chooses a language from locale variables, and holds the installed translator that Tr calls.
 * SetTranslator sets the translator and the language together; Tr depends on the translator alone,
 * while the language is only reported by CurrentLanguage.
 */
#include "Translate.h"

#include <cstdlib>
#include <string_view>

namespace tintora {

namespace {
// A function-local static is built on first use, so Tr also works from other units' static
// initialisers.
TTranslator &translator()
{
    static TTranslator t;
    return t;
}
TLanguage gLanguage = TLanguage::Japanese;

TLanguage languageOfLocale(std::string_view locale)
{
    // "ja_JP.UTF-8@x", "ja", "C.UTF-8": the language is what comes before '_', '.' or '@'.
    const std::string_view lang = locale.substr(0, locale.find_first_of("_.@"));
    if (lang == "ja" || lang == "C" || lang == "POSIX" || lang.empty()) return TLanguage::Japanese;
    return TLanguage::English;
}
} // namespace

TLanguage LanguageFromEnvironment(const std::function<const char *(const char *)> &getenv)
{
    if (const char *v = getenv("LANGUAGE"); v && *v) {
        // A list in order of preference: the first entry is the language asked for.
        std::string_view list(v);
        const std::string_view first = list.substr(0, list.find(':'));
        // An empty first entry, as in ":en", decides nothing and the search goes on to LC_ALL.
        if (!first.empty()) return languageOfLocale(first);
    }
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char *v = getenv(name); v && *v) return languageOfLocale(v);
    return TLanguage::Japanese;
}

TLanguage UserLanguage()
{
    return LanguageFromEnvironment([](const char *name) { return std::getenv(name); });
}

TLanguage CurrentLanguage()
{
    return gLanguage;
}

std::string Tr(const char *context, const char *text)
{
    if (translator()) return translator()(context, text);
    return text;
}

std::string FormatText(std::string pattern, std::initializer_list<std::string> args)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A placeholder without an argument stays in the text as written. One digit is read,
            // so "%12" is the first argument followed by "2".
            if (n < args.size()) {
                out += *(args.begin() + n);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

void SetTranslator(TTranslator t, TLanguage language)
{
    // An empty function here makes Tr return the source texts again.
    translator() = std::move(t);
    gLanguage = language;
}

} // namespace tintora
