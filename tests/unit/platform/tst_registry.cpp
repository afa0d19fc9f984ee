// The registry on the settings store: values whole, failures detected, bad stores survived.
#include "FileSizeLimit.h"
#include "Registry.h"
#include "SysUtils.h"
#include "TestFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace tintora;

namespace {

// The part after SOFTWARE names the folder and the next one the .conf file in it, as roundTrip()
// checks through confFile(). Deeper parts become groups inside that file.
const std::string kKey = "SOFTWARE\\VORNIX\\Tintora";
} // namespace

// Runs the registry calls against real .conf files below XDG_CONFIG_HOME. Some tests write through
// the registry and look at the file, others lay down a file with writeConf() and read it through
// the registry. Each works under its own organisation folder, so the tests do not meet in one
// file.
class TestRegistry : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void readFailures_data();
    void readFailures();
    void unwritableStore_data();
    void unwritableStore();
    void invalidSettingsFile();
    void registryKeys();
    void iniFile();

private:
    // The test's own settings folder (the fixture's home).
    static QString configHome() { return qEnvironmentVariable("XDG_CONFIG_HOME"); }
    QString confFile(const QString &org, const QString &app) const
    {
        return configHome() + "/" + org + "/" + app + ".conf";
    }
    // Writes the file without the registry code, so a test controls its exact bytes. The file is
    // closed on return, before the caller reads it. A failing QVERIFY here leaves only this
    // helper, and the calling test runs on.
    void writeConf(const QString &org, const QString &app, const QByteArray &text)
    {
        // QFile::open() creates a file but not the folders above it.
        QDir().mkpath(configHome() + "/" + org);
        QFile f(confFile(org, app));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
};

void TestRegistry::roundTrip_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("placement") << QByteArray("120,80,509,288,1");
    QTest::newRow("empty") << QByteArray("");
    // A bare comma in the INI format separates list items, so this text comes back whole only if
    // it is quoted when stored.
    QTest::newRow("path with a comma") << QByteArray("/data/a, b.txt");
    QTest::newRow("japanese path") << QByteArray("/home/ユーザー/色見本.txt");
    QTest::newRow("300 characters") << QByteArray(300, 'p');
    QTest::newRow("100000 characters") << QByteArray(100000, 'q');
    // The INI format marks typed values with a leading @, so text that merely looks like one has
    // to be escaped to return as text.
    QTest::newRow("looks like a variant") << QByteArray("@Variant(x)");
    // Quotes, backslashes and the signs ; # = [ ] all have a meaning in an INI file or may be
    // taken for one.
    QTest::newRow("quotes and backslashes") << QByteArray("\"C:\\data\\\" ;#=[x]");
}

void TestRegistry::roundTrip()
{
    QFETCH(QByteArray, text);
    SetRegistryVal(HKEY_CURRENT_USER, kKey, "LastFile", text.toStdString());
    QCOMPARE(QByteArray::fromStdString(GetRegistryVal(HKEY_CURRENT_USER, kKey, "LastFile")), text);
    // Shows that the value reached a file, and under the expected name, rather than only memory.
    QVERIFY(QFile::exists(confFile("VORNIX", "Tintora")));
    // Reads the same value a second way: GetRegistryVal() opens the key by itself, while TRegistry
    // keeps it open between calls.
    TRegistry reg;
    QVERIFY(reg.OpenKey(kKey, false));
    QVERIFY(reg.ValueExists("LastFile"));
    QCOMPARE(QByteArray::fromStdString(reg.ReadString("LastFile")), text);
}

// Rows with an empty expected value are the failures: GetRegistryVal() reports each of them as
// empty text and does not throw.
void TestRegistry::readFailures_data()
{
    QTest::addColumn<QByteArray>("conf");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("value");
    const QByteArray conf =
        "[General]\nPosMain=1,2,3,4,1\nSize=@Size(3 4)\nRaw=@ByteArray(ab\\0cd)\n"
        "Plain=hello\n[History]\nCount=2\n";
    // Unquoted commas make the value a list, and its items come back joined with a comma and a
    // space. The text therefore differs from what the file holds.
    QTest::newRow("value typed by hand with commas") << conf << "SOFTWARE\\Reader\\App"
                                                     << "PosMain" << QByteArray("1, 2, 3, 4, 1");
    QTest::newRow("plain") << conf << "SOFTWARE\\Reader\\App"
                           << "Plain" << QByteArray("hello");
    QTest::newRow("key case of SOFTWARE") << conf << "software\\Reader\\App"
                                          << "Plain" << QByteArray("hello");
    // The part below the application's key selects the group [History] in the same file.
    QTest::newRow("sub key") << conf << "SOFTWARE\\Reader\\App\\History"
                             << "Count" << QByteArray("2");
    QTest::newRow("missing value") << conf << "SOFTWARE\\Reader\\App"
                                   << "Nothing" << QByteArray();
    // Size holds a typed value and not text, so it counts as unreadable here.
    // TRegistry::ReadString() throws for such a value, as registryKeys() checks.
    QTest::newRow("value of another type") << conf << "SOFTWARE\\Reader\\App"
                                           << "Size" << QByteArray();
    // The file spells the zero as an escape, so the stored bytes are ab, a zero and cd. The text
    // stops before the zero.
    QTest::newRow("bytes end at the zero") << conf << "SOFTWARE\\Reader\\App"
                                           << "Raw" << QByteArray("ab");
    QTest::newRow("empty key") << conf << ""
                               << "Plain" << QByteArray();
    QTest::newRow("key outside SOFTWARE") << conf << "Reader\\App\\x"
                                          << "Plain" << QByteArray();
    QTest::newRow("missing sub key") << conf << "SOFTWARE\\Reader\\App\\None"
                                     << "Count" << QByteArray();
    QTest::newRow("empty part of a key") << conf << "SOFTWARE\\\\Reader\\App"
                                         << "Plain" << QByteArray();
    // A slash separates groups in the settings file, so a name passed on as it stands would find
    // the 2 under [History]. It must find nothing.
    QTest::newRow("slash in a value name") << conf << "SOFTWARE\\Reader\\App"
                                           << "History/Count" << QByteArray();
    QTest::newRow("no store") << conf << "SOFTWARE\\Nobody\\Here"
                              << "Plain" << QByteArray();
}

void TestRegistry::readFailures()
{
    QFETCH(QByteArray, conf);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QByteArray, value);
    writeConf("Reader", "App", conf);
    // A null QByteArray equals an empty one, so a missing value and an empty value look the same
    // in this comparison.
    QCOMPARE(QByteArray::fromStdString(
                 GetRegistryVal(HKEY_CURRENT_USER, key.toStdString(), name.toStdString())),
             value);
}

void TestRegistry::unwritableStore_data()
{
    QTest::addColumn<QString>("org");
    QTest::addColumn<bool>("folderIsFile"); // else the disk fills up while the file is written
    QTest::addColumn<QString>("message");
    // %1 the configuration folder.
    QTest::newRow("settings folder cannot be made")
        << "Blocked" << true << "設定「ZoomWindow」を %1/Blocked/App.conf に保存できませんでした";
    QTest::newRow("settings file cannot be written")
        << "Jammed" << false << "設定「ZoomWindow」を %1/Jammed/App.conf に保存できませんでした";
}

// Makes the store fail in one of two ways, then expects both SetRegistryVal() and TRegIniFile to
// throw with a message naming the setting or group and the file. Afterwards it checks that the
// failed writes left no trace.
void TestRegistry::unwritableStore()
{
    QFETCH(QString, org);
    QFETCH(bool, folderIsFile);
    QFETCH(QString, message);
    const std::string key = "SOFTWARE\\" + org.toStdString() + "\\App";
    // A plain file where the folder should be stops the folder from being made whatever the user's
    // rights are, which permission bits would not do for root.
    if (folderIsFile) {
        QFile f(configHome() + "/" + org);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else {
        // Stored before the limit applies, so that there is an earlier value for the failed write
        // to spare.
        SetRegistryVal(HKEY_CURRENT_USER, key, "ZoomWindow", "0");
    }
    {
        // A full disk: files of this process may not grow beyond 64 bytes.
        FileSizeLimit limit(folderIsFile ? RLIM_INFINITY : 64);
        try {
            // 200 characters exceed the 64 bytes by themselves, whatever else the file holds.
            SetRegistryVal(HKEY_CURRENT_USER, key, "ZoomWindow", std::string(200, '1'));
            QFAIL("a write that did not reach the disk passed for done");
        } catch (const ERegistryException &e) {
            QCOMPARE(QString::fromStdString(e.Message()), message.arg(configHome()));
        }
        // Opening and reading do not throw on a store that cannot be written: the missing count
        // gives the default 0.
        TRegIniFile ini(key);
        QCOMPARE(ini.ReadInteger("History", "Count", 0), 0);
        try {
            ini.WriteString("History", "H0", std::string(200, 'h'));
            QFAIL("a recent file that did not reach the disk passed for written");
        } catch (const ERegistryException &e) {
            // The store's folder cannot be made: the group is named, and the file, in words.
            const QString expected =
                folderIsFile ? "設定のグループ「History」を %1/%2/App.conf に作成できませんでした"
                             : "設定「H0」を %1/%2/App.conf に保存できませんでした";
            QCOMPARE(QString::fromStdString(e.Message()), expected.arg(configHome(), org));
        }
    }
    // The store still holds what it held before.
    QCOMPARE(GetRegistryVal(HKEY_CURRENT_USER, key, "ZoomWindow"),
             std::string(folderIsFile ? "" : "0"));
    // A fresh object that returns the default shows that the failed H0 was not kept for later
    // readers.
    QCOMPARE(TRegIniFile(key).ReadString("History", "H0", "BUG"), std::string("BUG"));
}

void TestRegistry::invalidSettingsFile()
{
    // The length is given because the text contains zero bytes, and a plain C string would end at
    // the first of them.
    writeConf("Broken", "App",
              QByteArray("\x01\xFF\xFE[[[\n=\n[General\nLastFile=/a/b.txt\n\x00\x00 junk\n", 40));
    const std::string key = "SOFTWARE\\Broken\\App";
    GetRegistryVal(HKEY_CURRENT_USER, key, "LastFile"); // whatever can be read, without a crash
    // A damaged file must not block later writes: the new value has to be stored and read back.
    SetRegistryVal(HKEY_CURRENT_USER, key, "ZoomWindow", "0");
    QCOMPARE(GetRegistryVal(HKEY_CURRENT_USER, key, "ZoomWindow"), std::string("0"));
}

void TestRegistry::registryKeys()
{
    writeConf("Keys", "App", "[General]\nSize=@Size(3 4)\n");
    TRegistry reg;
    // With false, OpenKey() only looks for the key and does not make it.
    QVERIFY(!reg.OpenKey("SOFTWARE\\Keys\\App\\Missing", false));
    QVERIFY(!reg.OpenKey("SOFTWARE\\Keys", true)); // no store of its own
    QVERIFY(reg.OpenKey("SOFTWARE\\Keys\\App", false));
    try {
        // Size exists but holds no text, which throws here, while a missing value further down
        // simply reads as empty.
        reg.ReadString("Size");
        QFAIL("a value that holds no text read as text");
    } catch (const ERegistryException &e) {
        QCOMPARE(e.Message(), std::string("'Size' のデータ型が不正です"));
    }
    QCOMPARE(reg.ReadString("Missing"), std::string());
    QVERIFY(reg.OpenKey("Sub", true)); // relative to the open key
    QVERIFY(!reg.ValueExists("A"));
    reg.WriteString("A", "1");
    reg.WriteString("B", "2");
    QCOMPARE(reg.GetValueNames(), (std::vector<std::string>{"A", "B"}));
    // A value must have a name, even while a key is open.
    QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.WriteString("", "x"));
    reg.CloseKey();
    // B was written a moment ago under the open key, but after CloseKey() there is no key for the
    // name to belong to.
    QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.WriteString("B", "x"));
}

void TestRegistry::iniFile()
{
    TRegIniFile ini("SOFTWARE\\Ini\\App");
    // Nothing is stored yet, so both reads return the caller's default.
    QCOMPARE(ini.ReadString("History", "H0", "BUG"), std::string("BUG"));
    QCOMPARE(ini.ReadInteger("History", "Count", 7), 7);
    ini.WriteInteger("History", "Count", 3);
    ini.WriteString("History", "H0", "/data/c.txt");
    QCOMPARE(ini.ReadInteger("History", "Count", 0), 3);
    QCOMPARE(ini.ReadString("History", "H0", "BUG"), std::string("/data/c.txt"));
    QCOMPARE(ini.ReadSection("History"), (std::vector<std::string>{"Count", "H0"}));
    QFile f(confFile("Ini", "App"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file is read while ini is still alive, so each write has to reach the disk at once. The
    // exact bytes also show that numbers are stored as plain text.
    QCOMPARE(f.readAll(), QByteArray("[History]\nCount=3\nH0=/data/c.txt\n"));

    // Text that is not a number as a whole gives the default, so the leading 12 is not taken.
    ini.WriteString("History", "Count", " 12x");
    QCOMPARE(ini.ReadInteger("History", "Count", 0), 0);
    // All digits, but too large for a 32-bit int, so this also falls back to the default instead
    // of wrapping round.
    ini.WriteString("History", "Count", "99999999999");
    QCOMPARE(ini.ReadInteger("History", "Count", 0), 0);
    ini.WriteString("History", "Count", "-4");
    QCOMPARE(ini.ReadInteger("History", "Count", 0), -4);
}

TINTORA_TEST_GUILESS_MAIN(TestRegistry)

#include "tst_registry.moc"
