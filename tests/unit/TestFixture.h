// What every unit test program stands on: a home of its own and, for the tests of forms and
// controls, the program's application object.
//
// Each program ends with one of
//   TINTORA_TEST_APPLESS_MAIN(T)   no toolkit application (pure computation)
//   TINTORA_TEST_GUILESS_MAIN(T)   a core application (settings, files, no windows)
//   TINTORA_TEST_MAIN(T)           a widget application
//   TINTORA_APP_TEST_MAIN(T)       a widget application and the program's TApplication,
//                                  initialised as the program does
#pragma once

#include "Application.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace tintora::test {

// HOME, the XDG folders and the runtime folder point into a temporary folder for the whole run,
// whoever starts the program: CTest or a developer by hand. It is set before the toolkit starts,
// because the settings store fixes its path at its first use; without it a test that stores the
// window's placement would write the user's own settings.
class TestHome
{
public:
    TestHome()
    {
        if (!FDir.isValid()) {
            std::fprintf(stderr, "no temporary folder for the test's home\n");
            std::exit(1);
        }
        const QByteArray home = QFile::encodeName(FDir.path());
        qputenv("HOME", home);
        for (const auto &[name, sub] : {std::pair{"XDG_CONFIG_HOME", "/.config"},
                                        {"XDG_DATA_HOME", "/.local/share"},
                                        {"XDG_CACHE_HOME", "/.cache"},
                                        {"XDG_STATE_HOME", "/.local/state"}}) {
            QDir().mkpath(FDir.path() + QLatin1String(sub));
            qputenv(name, home + sub);
        }
        // A runtime folder of its own too, whether the caller's login has one or not.
        const QString runtime = FDir.path() + QLatin1String("/runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    QString Path() const { return FDir.path(); }

private:
    QTemporaryDir FDir;
};

// Windows of a test stay off the user's screen unless a platform is asked for.
inline void OffscreenUnlessAsked()
{
    // A desktop-sized screen without made-up window frames, as under CTest.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TINTORA_TEST_OFFSCREEN_SCREEN);
}

template <class Toolkit, class Test> int RunTest(int argc, char **argv, bool withApplication)
{
    TestHome home;
    OffscreenUnlessAsked();
    Toolkit toolkit(argc, argv);
    std::unique_ptr<TApplication> app;
    if (withApplication) {
        app = std::make_unique<TApplication>();
        int none = 0;
        Application->Initialize(none, nullptr);
    }
    Test test;
    return QTest::qExec(&test, argc, argv);
}

template <class Test> int RunApplessTest(int argc, char **argv)
{
    TestHome home;
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace tintora::test

#define TINTORA_TEST_APPLESS_MAIN(T)                                                               \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        return tintora::test::RunApplessTest<T>(argc, argv);                                       \
    }
#define TINTORA_TEST_GUILESS_MAIN(T)                                                               \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        return tintora::test::RunTest<QCoreApplication, T>(argc, argv, false);                     \
    }
#define TINTORA_TEST_MAIN(T)                                                                       \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        return tintora::test::RunTest<QApplication, T>(argc, argv, false);                         \
    }
#define TINTORA_APP_TEST_MAIN(T)                                                                   \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        return tintora::test::RunTest<QApplication, T>(argc, argv, true);                          \
    }
