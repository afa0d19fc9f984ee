// The recent-files menu on a real menu: placement, captions, clicks and the store.
#include "Application.h"
#include "Forms.h"
#include "Menus.h"
#include "Registry.h"
#include "SysUtils.h"
#include "TestFixture.h"
#include "document/HistMenu.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace tintora;

namespace {
// Exercises the recent-files menu inside a File menu of three items, on a real form with a
// settings store behind it. Before each test, init builds the form, empties the store and attaches
// a history menu after the N2 separator; cleanup frees the form. The tests then activate the menu,
// add or click names, and compare the captions in the File menu with the values under the History
// section. The order matters: a stored list must be written before SetActive(true), which shows
// it, and the count is read back after deactivation, which saves it.
const std::string kKey = "SOFTWARE\\VORNIX\\Tintora";
}

class TestHistMenu : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void threeFiles();
    void storedLists_data();
    void storedLists();
    void itemClick();
    void historyNum();
    void noTarget();

private:
    // Flattens the File menu to its captions in order, separators as "-", so a test can compare
    // placement, numbering and separators in one go.
    QStringList fileMenu() const
    {
        QStringList out;
        for (int i = 0; i < FFile->Count(); ++i)
            out << QString::fromStdString(FFile->Items(i)->Caption());
        return out;
    }
    // The menu gets its target and key but stays inactive, so a test can fill the store or call
    // Add before activating. Chosen names collect in FSelected through the callback, which
    // captures this; the test object outlives the form.
    void newMenu()
    {
        FMenu = new THistoryMenu(FForm);
        FMenu->SetTargetMenuItem(FN2);
        FMenu->SetKeyName(kKey);
        FMenu->OnHistorySelected = [this](const std::string &n) {
            FSelected << QString::fromStdString(n);
        };
    }
    TForm *FForm = nullptr;
    TMenuItem *FFile = nullptr;
    TMenuItem *FN2 = nullptr;
    THistoryMenu *FMenu = nullptr;
    QStringList FSelected;
};

void TestHistMenu::init()
{
    FForm = new TForm(Application);
    auto *menu = new TMainMenu(FForm);
    FFile = new TMenuItem(FForm);
    FFile->SetName("mitemFile");
    FFile->SetCaption("ファイル(&F)");
    menu->Items()->Add(FFile);
    for (const char *c : {"開く(&O)...", "-", "終了(&X)"}) {
        auto *item = new TMenuItem(FForm);
        item->SetCaption(c);
        FFile->Add(item);
    }
    // The middle item, the first "-", is the target. History entries appear after it, from index 2
    // on.
    FN2 = FFile->Items(1);
    FN2->SetName("N2");
    FSelected.clear();
    // Each test starts from an empty store.
    QSettings store(QStringLiteral("VORNIX"), QStringLiteral("Tintora"));
    store.clear();
    // Writes the clearing through to the storage before the menu or a TRegIniFile looks at it.
    store.sync();
    newMenu();
}

void TestHistMenu::cleanup()
{
    // Nothing else is freed here: the menu items and the history menu were all constructed with
    // this form as their owner.
    FForm->Free();
}

void TestHistMenu::threeFiles()
{
    // The target sits at index 1, so the first history entry goes to index 2.
    QCOMPARE(FMenu->Placement(), 2);
    FMenu->SetActive(true); // an empty store: no items, no separator
    QCOMPARE(fileMenu(), (QStringList{"開く(&O)...", "-", "終了(&X)"}));
    FMenu->Add("/d/A");
    FMenu->Add("/d/B");
    FMenu->Add("/d/C");
    // The newest name comes first and takes number 0. A second separator closes the block and is
    // there just while entries are shown.
    QCOMPARE(fileMenu(),
             (QStringList{"開く(&O)...", "-", "&0 /d/C", "&1 /d/B", "&2 /d/A", "-", "終了(&X)"}));
    FMenu->SetActive(false);
    QCOMPARE(fileMenu(), (QStringList{"開く(&O)...", "-", "終了(&X)"}));
    TRegIniFile ini(kKey);
    // Deactivating took the entries off the menu and also wrote them, H0 being the newest.
    QCOMPARE(ini.ReadString("History", "Count", ""), std::string("3"));
    QCOMPARE(ini.ReadString("History", "H0", ""), std::string("/d/C"));
    QCOMPARE(ini.ReadString("History", "H2", ""), std::string("/d/A"));

    // Added before the activation: the activation shows the stored list once, not twice.
    FMenu->Add("/d/X");
    FMenu->SetActive(true);
    QCOMPARE(fileMenu().count("-"), 2);
    // Three fixed items, one added separator and three history entries, which leaves no room for
    // /d/X as a fourth.
    QCOMPARE(fileMenu().size(), 3 + 1 + 3);
}

void TestHistMenu::storedLists_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("stored"); // H0, H1, ... ("" = missing)
    QTest::addColumn<QStringList>("shown");
    // A name missing within the count shows as BUG and keeps its place, so the entries after it
    // keep their numbers.
    QTest::newRow("H1 missing") << "3" << QStringList{"/a", "", "/c"}
                                << QStringList{"&0 /a", "&1 BUG", "&2 /c"};
    QTest::newRow("H0 missing") << "3" << QStringList{"", "/b", "/c"}
                                << QStringList{"&0 BUG", "&1 /b", "&2 /c"};
    QTest::newRow("count is garbage") << "three" << QStringList{"/a"} << QStringList{};
    QTest::newRow("count is empty") << "" << QStringList{"/a"} << QStringList{};
    // The count fits in 32 bits (the limit is 2147483647), so it is accepted, yet only H0 and H1
    // exist. The many missing names end up as a single BUG entry.
    QTest::newRow("count of two thousand million")
        << "2000000000" << QStringList{"/a", "/b"} << QStringList{"&0 /a", "&1 /b", "&2 BUG"};
    QTest::newRow("count beyond 32 bits") << "99999999999" << QStringList{"/a"} << QStringList{};
    QTest::newRow("duplicates collapse")
        << "3" << QStringList{"/a", "/b", "/a"} << QStringList{"&0 /a", "&1 /b"};
    QTest::newRow("names that differ in case are two files")
        << "3" << QStringList{"/A", "/b", "/a"} << QStringList{"&0 /A", "&1 /b", "&2 /a"};
}

void TestHistMenu::storedLists()
{
    QFETCH(QString, count);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, shown);
    TRegIniFile ini(kKey);
    ini.WriteString("History", "Count", count.toStdString());
    for (int i = 0; i < stored.size(); ++i)
        if (!stored[i].isEmpty())
            ini.WriteString("History", "H" + std::to_string(i), stored[i].toStdString());
    FMenu->SetActive(true);
    // Index 2 is the first place after the target. When no entries are expected, mid(2, 0) gives
    // an empty list, and the size check below shows that nothing was added.
    QStringList items = fileMenu().mid(2, shown.size());
    QCOMPARE(items, shown);
    QCOMPARE(fileMenu().size(), 3 + shown.size() + (shown.isEmpty() ? 0 : 1));
}

void TestHistMenu::itemClick()
{
    FMenu->SetActive(true);
    for (const char *f : {"/d/A", "/d/B", "/d/C"})
        FMenu->Add(f);
    // Items 2, 3 and 4 are C, B and A, so index 4 is the oldest. Clicking it reports the name and
    // moves it to the front.
    FFile->Items(4)->Click(); // "&2 /d/A"
    QCOMPARE(FSelected, QStringList{"/d/A"});
    QCOMPARE(fileMenu().mid(2, 3), (QStringList{"&0 /d/A", "&1 /d/C", "&2 /d/B"}));

    // A handler that raises leaves the list as it was.
    FMenu->OnHistorySelected = [](const std::string &) { throw EFOpenError("gone"); };
    // Index 4 is now /d/B. The exception passes through Click to the caller, and /d/B must not
    // have moved to the front.
    QVERIFY_THROWS_EXCEPTION(EFOpenError, FFile->Items(4)->Click());
    QCOMPARE(fileMenu().mid(2, 3), (QStringList{"&0 /d/A", "&1 /d/C", "&2 /d/B"}));
}

void TestHistMenu::historyNum()
{
    FMenu->SetActive(true);
    for (int i = 0; i < 11; ++i)
        FMenu->Add("/f" + std::to_string(i));
    // Eleven names go in, /f0 to /f10; the list keeps ten, so /f0, the oldest, drops out.
    QCOMPARE(FMenu->List().Count(), 10);
    QCOMPARE(fileMenu().size(), 3 + 8 + 1);
    // Eight entries are shown at first. Index 9 is the eighth (2 + 7), and counting back from /f10
    // by 7 gives /f3.
    QCOMPARE(fileMenu().at(9), QString("&7 /f3"));
    FMenu->SetHistoryNum(20);
    // A number above the list's capacity is cut to 10.
    QCOMPARE(FMenu->HistoryNum(), 10);
    QCOMPARE(fileMenu().size(), 3 + 10 + 1);
    FMenu->SetHistoryNum(0);
    QCOMPARE(fileMenu().size(), 3);
    FMenu->SetActive(false);
    // Showing no entries does not shorten the list: all ten names are still saved.
    QCOMPARE(TRegIniFile(kKey).ReadInteger("History", "Count", 0), 10);
}

void TestHistMenu::noTarget()
{
    auto *menu = new THistoryMenu(FForm);
    menu->SetKeyName(kKey);
    try {
        menu->SetActive(true);
        QFAIL("activated without a target");
    } catch (const EUserError &e) {
        QCOMPARE(e.Message(), std::string("ターゲットが指定されていません"));
    }
    QVERIFY(!menu->Active());
    // The target destroyed under an active menu: the list is saved, nothing dangles.
    FMenu->SetActive(true);
    FMenu->Add("/kept");
    // FN2 points at a destroyed item from here on and must not be used again in this test.
    FN2->Free();
    QVERIFY(!FMenu->Active());
    QCOMPARE(TRegIniFile(kKey).ReadString("History", "H0", ""), std::string("/kept"));
}

TINTORA_APP_TEST_MAIN(TestHistMenu)

#include "tst_histmenu.moc"
