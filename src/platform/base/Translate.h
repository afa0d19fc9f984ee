// The program's texts in the user's language. Every text the user reads is written in
// Japanese, the program's own language, and passed through Tr with its context (the class or
// unit that shows it); the English texts come from the translation the platform installs
// (Translations.h). Plain C++: the layers without a window system translate through the same
// call, which gives the Japanese text back until a translator is installed.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

namespace tintora {

enum class TLanguage { Japanese, English };

// The language a locale environment asks for: the first of LANGUAGE (its first entry),
// LC_ALL, LC_MESSAGES and LANG that is set and not empty decides. A Japanese locale ("ja",
// "ja_JP.UTF-8"), C, POSIX and none at all give Japanese; any other gives English.
TLanguage LanguageFromEnvironment(const std::function<const char *(const char *)> &getenv);
// The same for the process's own environment.
TLanguage UserLanguage();

// The language whose texts Tr gives (the one installed last).
TLanguage CurrentLanguage();

// text, a Japanese source text of the given context, in the current language.
std::string Tr(const char *context, const char *text);

// pattern with %1, %2, ... replaced by the arguments: a translated sentence puts the names
// it carries where its language wants them.
std::string FormatText(std::string pattern, std::initializer_list<std::string> args);

// Marks a text for translation where it is only defined; Tr translates it where it is shown.
#define TINTORA_TR_NOOP(context, text) text

// For the platform: installs the translator and names its language.
using TTranslator = std::function<std::string(const char *context, const char *text)>;
void SetTranslator(TTranslator translator, TLanguage language);

} // namespace tintora
