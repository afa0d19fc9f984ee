// The language the locale asks for, and the translations installed for it: the toolkit's own
// texts of its standard buttons and dialogs, and the program's.
#include "TestFixture.h"
#include "Translations.h"

#include <QApplication>
#include <QTest>

#include <map>

using namespace tintora;

// Tests the choice of a language and its effect separately. A table of locale settings goes
// through LanguageFromEnvironment by way of a lookup function, so the test need not change the
// variables of its own process. The second test builds a QApplication and switches it from
// Japanese to English and back, asking after each switch for texts the program translates, and
// after the first two for the toolkit's as well. The switches run in one application, so a text
// left over from the previous language would show.
class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    // The four text columns stand in their order of precedence, LANGUAGE first and LANG last, and
    // an empty string means the variable is not set. The last column tells only whether the answer
    // is Japanese; false does not say which other language it is.
    void languageFromTheEnvironment_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcMessages");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("japanese");
        QTest::newRow("nothing set") << ""
                                     << ""
                                     << ""
                                     << "" << true;
        QTest::newRow("Japanese") << ""
                                  << ""
                                  << ""
                                  << "ja_JP.UTF-8" << true;
        QTest::newRow("English") << ""
                                 << ""
                                 << ""
                                 << "en_US.UTF-8" << false;
        QTest::newRow("German") << ""
                                << ""
                                << ""
                                << "de_DE.UTF-8" << false;
        // C, C.UTF-8 and POSIX name no human language, so these three rows expect the same answer
        // as an environment with nothing set: Japanese.
        QTest::newRow("C") << ""
                           << ""
                           << ""
                           << "C" << true;
        QTest::newRow("C.UTF-8") << ""
                                 << ""
                                 << ""
                                 << "C.UTF-8" << true;
        QTest::newRow("POSIX") << ""
                               << ""
                               << ""
                               << "POSIX" << true;
        QTest::newRow("plain ja") << ""
                                  << ""
                                  << ""
                                  << "ja" << true;
        // The first entry of the list decides: de gives a language other than Japanese, although
        // ja follows it and LANG is Japanese too.
        QTest::newRow("LANGUAGE first") << "de:ja"
                                        << ""
                                        << ""
                                        << "ja_JP.UTF-8" << false;
        QTest::newRow("LANGUAGE ja over LC_ALL") << "ja"
                                                 << "en_US.UTF-8"
                                                 << ""
                                                 << "" << true;
        QTest::newRow("LC_ALL over LANG") << ""
                                          << "en_GB.UTF-8"
                                          << ""
                                          << "ja_JP.UTF-8" << false;
        // C counts as a setting and not as a gap: LC_ALL still outranks LANG, so en_US is not
        // reached and the answer is Japanese.
        QTest::newRow("LC_ALL C over LANG") << ""
                                            << "C"
                                            << ""
                                            << "en_US.UTF-8" << true;
        QTest::newRow("LC_MESSAGES over LANG") << ""
                                               << ""
                                               << "fr_FR"
                                               << "ja_JP" << false;
        // The list starts with an empty entry, and the en behind it must not win.
        QTest::newRow("empty LANGUAGE entry") << ":en"
                                              << ""
                                              << ""
                                              << "ja_JP" << true;
        QTest::newRow("modifier") << ""
                                  << ""
                                  << ""
                                  << "ja_JP@euro" << true;
        // The language code has to match as a whole; comparing just the first two letters would
        // take jam for ja.
        QTest::newRow("jam is not ja") << ""
                                       << ""
                                       << ""
                                       << "jam_JM" << false;
    }
    void languageFromTheEnvironment()
    {
        QFETCH(QString, language);
        QFETCH(QString, lcAll);
        QFETCH(QString, lcMessages);
        QFETCH(QString, lang);
        QFETCH(bool, japanese);
        const std::map<std::string, std::string> env = {{"LANGUAGE", language.toStdString()},
                                                        {"LC_ALL", lcAll.toStdString()},
                                                        {"LC_MESSAGES", lcMessages.toStdString()},
                                                        {"LANG", lang.toStdString()}};
        // An empty value is handed over as a null pointer, as getenv does for a variable that is
        // not set. The other pointers lead into the strings of env, which outlives the call.
        const TLanguage l = LanguageFromEnvironment([&](const char *name) -> const char * {
            auto it = env.find(name);
            return it == env.end() || it->second.empty() ? nullptr : it->second.c_str();
        });
        QCOMPARE(l == TLanguage::Japanese, japanese);
    }

    void theToolkitSpeaksTheLanguage()
    {
        // QApplication keeps a reference to argc, so the variable is declared before it and lives
        // longer.
        int argc = 0;
        QApplication app(argc, nullptr);
        InstallTranslations(TLanguage::Japanese);
        QCOMPARE(CurrentLanguage(), TLanguage::Japanese);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("はい(&Y)"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("キャンセル"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("アドレス:"));
        // The program's own texts are its Japanese sources.
        QCOMPARE(Tr("TfrmTintora", "ファイル(&F)"), std::string("ファイル(&F)"));

        // The toolkit's source texts are English, so "&Yes" coming back unchanged shows that the
        // Japanese translation no longer applies.
        InstallTranslations(TLanguage::English);
        QCOMPARE(CurrentLanguage(), TLanguage::English);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Yes"));
        QCOMPARE(Tr("TfrmTintora", "ファイル(&F)"), std::string("&File"));
        // The text is looked up with its %1 still in place, and the file name is filled in
        // afterwards; a text already filled in would not match the source.
        QCOMPARE(FormatText(Tr("TDocument", "%1 は変更されています。保存しますか？"), {"a.txt"}),
                 std::string("a.txt has been changed. Save it?"));
        // A text the translation does not know stays as it is.
        QCOMPARE(Tr("TfrmTintora", "未知"), std::string("未知"));
        // Going back must also drop the program's English texts, or "&File" would still come back
        // here.
        InstallTranslations(TLanguage::Japanese);
        QCOMPARE(Tr("TfrmTintora", "ファイル(&F)"), std::string("ファイル(&F)"));
        QCOMPARE(FormatText(Tr("TDocument", "%1 は変更されています。保存しますか？"), {"a.txt"}),
                 std::string("a.txt は変更されています。保存しますか？"));
    }
};

TINTORA_TEST_APPLESS_MAIN(TestTranslations)
#include "tst_translations.moc"
