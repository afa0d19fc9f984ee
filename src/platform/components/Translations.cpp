/*
 * Installs Qt translators for a language and routes the program's text lookup through
 * QCoreApplication::translate. InstallTranslations takes out the translators of an earlier call
 * before loading new ones, then passes the lookup function to SetTranslator. Extra directories are
 * read only during that call, so they must be added before it.
 */
#include "Translations.h"

#include "control_p.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

namespace tintora {

namespace {
std::vector<QString> &extraDirectories()
{
    static std::vector<QString> dirs;
    return dirs;
}

struct TInstalled
{
    // installTranslator takes no ownership, so these pointers keep the translators alive while Qt
    // uses them.
    std::unique_ptr<QTranslator> toolkit, program;
};
TInstalled &installed()
{
    static TInstalled t;
    return t;
}

// The first directory whose file loads wins; null means none did.
std::unique_ptr<QTranslator> load(const QString &name, const std::vector<QString> &dirs)
{
    auto t = std::make_unique<QTranslator>();
    for (const QString &dir : dirs)
        if (t->load(name, dir)) return t;
    return nullptr;
}
} // namespace

void AddTranslationsDirectory(const std::string &directory)
{
    // Goes in at the front, so the directory added last is searched first.
    extraDirectories().insert(extraDirectories().begin(), ToQ(directory));
}

void InstallTranslations(TLanguage language)
{
    TInstalled &t = installed();
    for (auto *old : {&t.toolkit, &t.program})
        if (*old) {
            QCoreApplication::removeTranslator(old->get());
            old->reset();
        }
    const QString code =
        language == TLanguage::Japanese ? QStringLiteral("ja") : QStringLiteral("en");
    // The toolkit's texts (Yes, No, Cancel, the file dialogs) as the desktop of that language
    // shows them.
    t.toolkit =
        load(QStringLiteral("qt_") + code, {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
    if (t.toolkit) QCoreApplication::installTranslator(t.toolkit.get());
    // translate() returns the source text when no translator has it, so Japanese needs no program
    // file, and a missing one leaves texts untranslated.
    if (language != TLanguage::Japanese) {
        std::vector<QString> dirs = extraDirectories();
        const QString app = QCoreApplication::applicationDirPath();
        dirs.push_back(app + QStringLiteral("/../share/tintora/translations"));
        dirs.push_back(app);
#ifdef TINTORA_BUILD_TRANSLATIONS_DIR
        dirs.push_back(QStringLiteral(TINTORA_BUILD_TRANSLATIONS_DIR));
#endif
        t.program = load(QStringLiteral("tintora_") + code, dirs);
        if (t.program) QCoreApplication::installTranslator(t.program.get());
    }
    SetTranslator(
        [](const char *context, const char *text) {
            return ToStd(QCoreApplication::translate(context, text));
        },
        language);
}

} // namespace tintora
