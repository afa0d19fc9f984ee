// Installs the translations of a language: the toolkit's own, for its standard dialogs and
// buttons, and the program's, for every text that goes through Tr (Translate.h).
#pragma once

#include "Translate.h"

#include <string>

namespace tintora {

// Loads the translations for language and makes Tr give its texts. Japanese is the program's
// own language: only the toolkit's Japanese texts are loaded then. A translation file that is
// missing leaves those texts in their source language.
void InstallTranslations(TLanguage language);

// Where the program's translation files are looked for, in order: the installed data folder
// beside the program (../share/tintora/translations), the program's own folder, then the build
// tree's. A test may put its own folder first.
void AddTranslationsDirectory(const std::string &directory);

} // namespace tintora
