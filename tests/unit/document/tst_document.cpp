// The document component: events, headers, the save procedure under injected failures, the
// save question and the dialogs with the data directory.
#include "Application.h"
#include "Dialogs.h"
#include "FileSizeLimit.h"
#include "Files.h"
#include "MessageBox.h"
#include "Registry.h"
#include "SysUtils.h"
#include "TestFixture.h"
#include "document/uDocument.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <deque>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace tintora;

namespace {
const std::string kKey = "SOFTWARE\\VORNIX\\Tintora";

// One message box as the hooks record it. The caption is left out; saveFaults, the test that
// checks it, collects it in a local of its own.
struct Box
{
    std::string text;
    unsigned flags;
};

// A file that cannot be opened reads as "<missing>", so a comparison tells an absent file from an
// empty one and needs no separate existence check.
QByteArray readFile(const std::string &name)
{
    QFile f(QString::fromStdString(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Replaces whatever the file held. The QFile closes when it goes out of scope, so the bytes are on
// disk when the caller goes on. QVERIFY returns from this helper only: after a failed open the
// test is marked as failed, but its function continues.
void writeFile(const std::string &name, const QByteArray &data)
{
    QFile f(QString::fromStdString(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

} // namespace

// Qt Test runs init and cleanup around each test function and each of its data rows, so a row
// starts with a new document, new dialogs and an empty directory. Nothing waits for a user: the
// hooks set in init record a message box in FBoxes and answer it from FAnswers, and take file
// dialog names from FTyped. A test fills these queues, drives FDoc, then compares the files, the
// recorded events and the document's name and modified flag.
class TestDocument : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void events();
    void updates();
    void header_data();
    void header();
    void headerMismatch_data();
    void headerMismatch();
    void saveBackup_data();
    void saveBackup();
    void saveFaults_data();
    void saveFaults();
    void writeFailsMidway();
    void saveGivenUp_data();
    void saveGivenUp();
    void saveOverFolder();
    void saveKeepsWhatItFinds_data();
    void saveKeepsWhatItFinds();
    void saveRacesAPlantedLink();
    void openFailures();
    void closeQuery_data();
    void closeQuery();
    void dialogsAndDataDirectory();

private:
    std::string path(const char *name) const { return FDir->filePath(name).toStdString(); }
    // Sets what the next save writes after the header. The handler reads FContent when the save
    // runs, not when it is installed, so the bytes are those of the latest call.
    void content(const QByteArray &data)
    {
        FContent = data;
        FDoc->OnSaveToStream = [this](TObject *, TStream *s) {
            s->WriteBuffer(FContent.constData(), static_cast<int>(FContent.size()));
        };
    }
    // Holds the directory of the current row. It is replaced in init, and the old object removes
    // its directory as it goes; cleanup leaves it alone.
    std::unique_ptr<QTemporaryDir> FDir;
    TDocument *FDoc = nullptr;
    TSaveDialog *FSave = nullptr;
    TOpenDialog *FOpen = nullptr;
    QByteArray FContent;
    QByteArray FLoaded;
    QStringList FEvents;
    // The boxes in the order they were shown; a test that expects silence compares the size with
    // 0.
    std::vector<Box> FBoxes;
    // Button codes, used up from the front, one for each box. An empty queue answers IDCANCEL.
    std::deque<int> FAnswers;
    // Names for the file dialogs, used up from the front. Both an empty queue and a nullopt entry
    // stand for a cancelled dialog.
    std::deque<std::optional<std::string>> FTyped;
};

void TestDocument::initTestCase()
{
    Application->SetTitle("Tintora");
}

void TestDocument::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    FDoc = new TDocument(Application);
    FSave = new TSaveDialog(Application);
    FOpen = new TOpenDialog(Application);
    // A name typed without an extension depends on this: closeQuery types "colours" and looks for
    // colours.txt.
    FSave->DefaultExt = "txt";
    // Needed by the Save As step of dialogsAndDataDirectory, which expects a question before an
    // existing file is taken.
    FSave->Options |= ofOverwritePrompt;
    FDoc->SaveDialog = FSave;
    FDoc->OpenDialog = FOpen;
    FEvents.clear();
    FBoxes.clear();
    FAnswers.clear();
    FTyped.clear();
    FLoaded.clear();
    // The handlers log plain words into one list, so a test can compare which events fired, how
    // many times and in which order, all in one QCOMPARE.
    FDoc->OnChange = [this](TObject *) { FEvents << "Change"; };
    FDoc->OnFilenameChanged = [this](TObject *) { FEvents << "FileName"; };
    FDoc->OnModifiedChange = [this](TObject *) { FEvents << "Modified"; };
    FDoc->OnClear = [this](TObject *) { FEvents << "Clear"; };
    // Reads in blocks until the stream gives nothing more. It appends to FLoaded, which only init
    // clears, so a second successful load within one test would be added to the first.
    FDoc->OnLoadFromStream = [this](TObject *, TStream *s) {
        char buf[4096];
        int n;
        while ((n = s->Read(buf, sizeof buf)) > 0)
            FLoaded.append(buf, n);
    };
    content("new contents");
    // The box is recorded before an answer is looked up, so one that a test did not expect still
    // shows up in FBoxes, and the Cancel it gets keeps a retry loop from running on.
    SetMessageBoxHook([this](const std::string &text, const std::string &, unsigned flags) -> int {
        FBoxes.push_back({text, flags});
        if (FAnswers.empty()) return IDCANCEL;
        int a = FAnswers.front();
        FAnswers.pop_front();
        return a;
    });
    SetFileDialogHook([this](TOpenDialog &) -> std::optional<std::string> {
        if (FTyped.empty()) return std::nullopt;
        auto t = FTyped.front();
        FTyped.pop_front();
        return t;
    });
}

void TestDocument::cleanup()
{
    FDoc->Free();
    FSave->Free();
    FOpen->Free();
    // The hooks must not outlive the test: some tests install lambdas that refer to their own
    // locals, which are gone once the function has returned. Qt Test calls cleanup after a failed
    // check too, so this also holds for a test that stopped early.
    SetMessageBoxHook(nullptr);
    SetFileDialogHook(nullptr);
    SetFileFaultHook(nullptr);
}

void TestDocument::events()
{
    // Both calls announce a change, but only the first one turns the modified flag on, hence a
    // single "Modified", and ahead of the first "Change".
    FDoc->Changed();
    FDoc->Changed();
    QCOMPARE(FEvents, (QStringList{"Modified", "Change", "Change"}));
    FEvents.clear();
    FDoc->New(); // a modified untitled document: only OnClear
    QCOMPARE(FEvents, QStringList{"Clear"});
    QVERIFY(!FDoc->Modified());
    // Setting the same name again and clearing a flag that is already clear are both silent, so
    // these three calls add just one "FileName" to the "Clear" from above.
    FDoc->SetFileName("/x/a.txt");
    FDoc->SetFileName("/x/a.txt");
    FDoc->SetModified(false);
    QCOMPARE(FEvents, (QStringList{"Clear", "FileName"}));
}

void TestDocument::updates()
{
    // An unmatched call must not be counted. Were it to leave a depth of -1, the two BeginUpdate
    // calls would only reach 1, and the first EndUpdate below would already announce the changes.
    FDoc->EndUpdate(); // without BeginUpdate: nothing
    FDoc->BeginUpdate();
    FDoc->BeginUpdate();
    FDoc->Changed();
    FDoc->Changed();
    // The depth goes from 2 to 1 here, so nothing may be announced yet. The outer EndUpdate then
    // reports the two Changed calls as one "Modified" and one "Change".
    FDoc->EndUpdate();
    QVERIFY(FEvents.isEmpty());
    FDoc->EndUpdate();
    QCOMPARE(FEvents, (QStringList{"Modified", "Change"}));
    FEvents.clear();
    FDoc->BeginUpdate();
    FDoc->SetModified(false); // changes at once, announced at the end
    QVERIFY(!FDoc->Modified());
    QVERIFY(FEvents.isEmpty());
    FDoc->EndUpdate();
    QCOMPARE(FEvents, QStringList{"Modified"});
}

// A header is three bytes of text, filled up with spaces, followed by one byte each for the major
// and the minor version. The version a load returns has the major number in the high byte: 1 * 256
// + 2 = 258. Without an assigned header nothing is written and the load returns 0.
void TestDocument::header_data()
{
    QTest::addColumn<QString>("assigned");
    QTest::addColumn<QByteArray>("bytes"); // what a save writes before the content
    QTest::addColumn<int>("version");
    QTest::newRow("never assigned") << QString() << QByteArray() << 0;
    QTest::newRow("CLR 1.2") << "CLR" << QByteArray("CLR\x01\x02") << 258;
    QTest::newRow("AB padded") << "AB" << QByteArray("AB \x01\x02") << 258;
    // An empty text is not the same as a null one: header() assigns it, and it yields three
    // spaces, while the null QString of the first row leaves the header unassigned.
    QTest::newRow("empty text padded") << "" << QByteArray("   \x01\x02") << 258;
    QTest::newRow("cut to three") << "ABCDE" << QByteArray("ABC\x01\x02") << 258;
    // The second character takes three bytes in UTF-8, so the text has 1 + 3 = 4 bytes and does
    // not fit. Cutting at byte three would leave a broken character; it is dropped whole and two
    // spaces take its place.
    QTest::newRow("character not cut") << "A色" << QByteArray("A  \x01\x02") << 258;
}

void TestDocument::header()
{
    QFETCH(QString, assigned);
    QFETCH(QByteArray, bytes);
    if (!assigned.isNull()) FDoc->SetDateFileHeader(assigned.toStdString());
    FDoc->bMajorVersion = 1;
    FDoc->bMinorVersion = 2;
    TMemoryStream s;
    FDoc->SaveToStream(&s);
    QCOMPARE(QByteArray::fromStdString(s.AsString()), bytes + "new contents");
    // Saving leaves the position at the end of the stream, so the load needs it back at the start.
    s.SetPosition(0);
    FDoc->bMajorVersion = 9; // the file's version is not compared
    // The result comes from the stream and not from the fields: with the 9 set above, the
    // document's own numbers would make 9 * 256 + 2 = 2306. FLoaded then shows that the five
    // header bytes were consumed before OnLoadFromStream was called.
    QTEST(FDoc->LoadFromStream(&s), "version");
    QCOMPARE(FLoaded, QByteArray("new contents"));
}

void TestDocument::headerMismatch_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    // The length is given because the literal contains zero bytes: three letters, two version
    // bytes and "rest" make 9. Without it the array would stop at the first zero and the file
    // would hold just "XYZ".
    QTest::newRow("another header") << QByteArray("XYZ\x00\x00rest", 9)
                                    << "このファイルは、Tintoraのデータファイルではありません。";
    // A file that ends before its header: the read failed, and the box names the file (%1).
    QTest::newRow("shorter than the header")
        << QByteArray("CL") << "読み込みに失敗しました: %1 を開けませんでした";
    QTest::newRow("empty") << QByteArray() << "読み込みに失敗しました: %1 を開けませんでした";
}

// A refused file must leave the document as it was. The name and the modified flag are set
// beforehand so that a change to either would show, and FLoaded stays empty because the header is
// checked before any content is handed to the loader.
void TestDocument::headerMismatch()
{
    QFETCH(QByteArray, file);
    FDoc->SetDateFileHeader("CLR");
    FDoc->SetFileName("/old/name.txt");
    FDoc->Changed();
    writeFile(path("other.txt"), file);
    try {
        FDoc->OpenFile(path("other.txt"));
        QFAIL("a file of another program was opened");
    } catch (const Exception &e) {
        QFETCH(QString, message);
        QCOMPARE(QString::fromStdString(e.Message()),
                 message.arg(QString::fromStdString(path("other.txt"))));
    }
    QVERIFY(FLoaded.isEmpty());
    QCOMPARE(FDoc->FileName(), std::string("/old/name.txt"));
    QVERIFY(FDoc->Modified());
}

// The backup takes the file's name with its extension replaced by .bak, or with .bak added where
// there is none. A file that already ends in .bak gets a second one, since replacing the extension
// would make the file its own backup.
void TestDocument::saveBackup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("oldBackup");
    QTest::addColumn<QString>("backup");
    QTest::newRow("both exist") << "autumn.txt" << true << true << "autumn.bak";
    QTest::newRow("new file leaves a backup alone")
        << "autumn.txt" << false << true << "autumn.bak";
    QTest::newRow("no extension") << "list" << true << false << "list.bak";
    QTest::newRow("a .bak file keeps its previous contents")
        << "old.bak" << true << true << "old.bak.bak";
}

void TestDocument::saveBackup()
{
    QFETCH(QString, name);
    QFETCH(bool, fileExists);
    QFETCH(bool, oldBackup);
    QFETCH(QString, backup);
    const std::string file = path(name.toUtf8()), bak = path(backup.toUtf8());
    if (fileExists) writeFile(file, "previous");
    if (oldBackup) writeFile(bak, "older");
    // Marks the document as modified first; otherwise the check that a save clears the flag would
    // pass without the save doing anything.
    FDoc->Changed();
    FDoc->SaveFile(file);
    QCOMPARE(readFile(file), QByteArray("new contents"));
    // A backup holds what the file contained just before the save. With no file to back up, the
    // older backup has to survive.
    QCOMPARE(readFile(bak), QByteArray(fileExists  ? "previous"
                                       : oldBackup ? "older"
                                                   : "<missing>"));
    QCOMPARE(FDoc->FileName(), file);
    QVERIFY(!FDoc->Modified());
    QCOMPARE(FBoxes.size(), std::size_t(0));
}

// The rows pin down the order of a save: write the new contents to a temporary file, delete the
// old backup, link the file to the backup name, rename the temporary file over the file. A refused
// delete therefore leaves "older", a refused link leaves no backup at all, and a refused rename
// leaves "previous" under both names. Cancel at any of these steps aborts with the file unchanged.
void TestDocument::saveFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("box"); // the text of every box shown, %1 the backup, %2 the file
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QByteArray>("file"); // contents afterwards
    QTest::addColumn<QByteArray>("backup");
    QTest::addColumn<bool>("saved");
    const QString del = "旧ﾊﾞｯｸｱｯﾌﾟﾌｧｲﾙ %1 の削除に失敗しました。";
    const QString ren = "ﾊﾞｯｸｱｯﾌﾟﾌｧｲﾙ %1 の作成に失敗しました。";
    const QString cre = "ﾌｧｲﾙ %2 の作成に失敗しました。";
    // Retry repeats the failed step, which fails again, so there are two boxes with the same text
    // before Cancel ends the save.
    QTest::newRow("old backup locked, cancel")
        << "delete" << QList<int>{IDRETRY, IDCANCEL} << del << 2 << QByteArray("previous")
        << QByteArray("older") << false;
    QTest::newRow("old backup locked once, retry")
        << "delete once" << QList<int>{IDRETRY} << del << 1 << QByteArray("new contents")
        << QByteArray("previous") << true;
    QTest::newRow("backup refused, cancel")
        << "link" << QList<int>{IDCANCEL} << ren << 1 << QByteArray("previous")
        << QByteArray("<missing>") << false;
    QTest::newRow("new contents cannot take the name, cancel")
        << "rename" << QList<int>{IDCANCEL} << cre << 1 << QByteArray("previous")
        << QByteArray("previous") << false;
    QTest::newRow("backup name is a folder, cancel")
        << "backup folder" << QList<int>{IDCANCEL} << ren << 1 << QByteArray("previous")
        << QByteArray("<missing>") << false;
    // The new contents are written first: the file and its backup are still untouched.
    QTest::newRow("no file can be created, cancel")
        << "no descriptors" << QList<int>{IDCANCEL} << cre << 1 << QByteArray("previous")
        << QByteArray("older") << false;
    QTest::newRow("no file can be created, retry after it cleared")
        << "no descriptors" << QList<int>{IDRETRY} << cre << 1 << QByteArray("new contents")
        << QByteArray("previous") << true;
}

void TestDocument::saveFaults()
{
    QFETCH(QString, fault);
    QFETCH(QList<int>, answers);
    QFETCH(int, boxes);
    QFETCH(bool, saved);
    const std::string file = path("autumn.txt"), bak = path("autumn.bak");
    writeFile(file, "previous");
    if (fault == "backup folder") {
        // The inner folder keeps the backup name from being freed by removing an empty directory.
        QVERIFY(QDir().mkpath(QString::fromStdString(bak) + "/inside"));
    } else {
        writeFile(bak, "older");
    }
    // 1000 is more than a row can use up, so the fault lasts for the whole save. With "delete
    // once" the counter starts at 1: the first delete is refused, the one after Retry finds 0 and
    // goes through.
    int failures = fault == "delete once" ? 1 : 1000;
    SetFileFaultHook([&](TFileOperation op, const std::string &) {
        bool mine = (op == TFileOperation::Delete && fault.startsWith("delete")) ||
                    (op == TFileOperation::Rename && fault == "rename") ||
                    (op == TFileOperation::Link && fault == "link");
        // The order of the operands matters: the counter goes down only for the operation under
        // test, so other file operations do not use up its failures. A result of 0 lets the
        // operation proceed.
        return mine && failures-- > 0 ? EACCES : 0;
    });
    // No descriptor left: the process may not open any more files until the box is answered.
    rlimit savedLimit{};
    getrlimit(RLIMIT_NOFILE, &savedLimit);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers open a pipe to check the type of the exception caught here; without a
    // descriptor they report every object as broken.
    if (fault == "no descriptors") QSKIP("the sanitizers need descriptors of their own");
#endif
    if (fault == "no descriptors") {
        // dup returns the lowest free descriptor, so all below it are in use. New descriptors must
        // be below the soft limit: if 0 to 6 are open, dup gives 7, and a limit of 7 leaves no
        // number for the next open.
        int lowest = ::dup(0);
        ::close(lowest);
        rlimit lowered = savedLimit;
        // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise
        // the soft one again without special rights.
        lowered.rlim_cur = lowest;
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    for (int a : answers)
        FAnswers.push_back(a);
    std::string caption;
    // Takes the place of the hook from init, because this test also needs the caption and has to
    // lift the descriptor limit while the box is up. That is what lets the Retry row succeed at
    // its second attempt.
    SetMessageBoxHook([&](const std::string &text, const std::string &c, unsigned flags) -> int {
        FBoxes.push_back({text, flags});
        setrlimit(RLIMIT_NOFILE, &savedLimit);
        caption = c;
        int a = FAnswers.empty() ? IDCANCEL : FAnswers.front();
        if (!FAnswers.empty()) FAnswers.pop_front();
        return a;
    });
    FDoc->Changed();
    bool aborted = false;
    try {
        FDoc->SaveFile(file);
    } catch (const EAbort &) {
        aborted = true;
    }
    // Repeated for a save that showed no box. It has to come before the checks, which open files
    // themselves and may leave the function early.
    setrlimit(RLIMIT_NOFILE, &savedLimit);
    QCOMPARE(aborted, !saved);
    QCOMPARE(int(FBoxes.size()), boxes);
    QCOMPARE(caption, std::string("Tintora"));
    QFETCH(QString, box);
    // QString::arg would not do here: it fills the lowest marker present, so a text that contains
    // only %2 would receive the backup's name.
    box.replace("%1", QString::fromStdString(bak)).replace("%2", QString::fromStdString(file));
    for (const Box &b : FBoxes) {
        QCOMPARE(QString::fromStdString(b.text), box);
        QCOMPARE(b.flags, unsigned(MB_RETRYCANCEL | MB_ICONERROR));
    }
    QTEST(readFile(file), "file");
    // In the folder row the backup name belongs to a directory, which has no contents to compare.
    if (fault != "backup folder") QTEST(readFile(bak), "backup");
    // The document takes the name even when the save was aborted; only the modified flag tells the
    // two outcomes apart.
    QCOMPARE(FDoc->FileName(), file);
    QCOMPARE(FDoc->Modified(), !saved);
}

void TestDocument::writeFailsMidway()
{
    const std::string file = path("autumn.txt"), bak = path("autumn.bak");
    for (int size : {300000, 5000}) { // beyond the stream's buffer, and only in it until closed
        writeFile(file, "previous");
        // Starts without a backup, so one left by the failed save would appear in the listing
        // below.
        QFile::remove(QString::fromStdString(bak));
        content(QByteArray(size, 'x'));
        FDoc->Changed();
        // Changed may itself log "Modified"; clearing the list afterwards means that a later entry
        // could only come from the save.
        FEvents.clear();
        {
            // Both sizes exceed the 1000 given here. The larger one fails while the contents are
            // being written, the smaller one when the stream is closed, and both must end in
            // EWriteError. The inner block ends the limit's lifetime before the checks and the
            // next round write files again.
            FileSizeLimit limit(1000);
            QVERIFY_THROWS_EXCEPTION(EWriteError, FDoc->SaveFile(file));
        }
        // Nothing half-written under the file's name: its previous contents are back there,
        // and the new ones are gone.
        QCOMPARE(readFile(file), QByteArray("previous"));
        // Hidden is needed because the temporary file's name begins with a dot, and a plain
        // listing would pass over it.
        QCOMPARE(
            QDir(FDir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"autumn.txt"});
        QVERIFY(FDoc->Modified());
        QCOMPARE(FDoc->FileName(), file);
        QVERIFY(!FEvents.contains("Modified"));
    }
}

void TestDocument::saveGivenUp_data()
{
    QTest::addColumn<QString>("target"); // the name saved under
    QTest::newRow("under its own name") << "autumn.txt";
    QTest::newRow("under a new name") << "winter.txt";
}

// The save's writing throws the silent abort midway (the user cancelled it): the file and its
// backup stay as they were, no temporary file is left, nothing is written under a new name,
// and the document stays modified, with nothing said. It takes the name it was saved under,
// as after a save that failed.
void TestDocument::saveGivenUp()
{
    QFETCH(QString, target);
    const std::string file = path("autumn.txt"), bak = path("autumn.bak");
    const std::string name = path(target.toUtf8().constData());
    writeFile(file, "previous");
    writeFile(bak, "older");
    FDoc->SetFileName(file);
    FDoc->Changed();
    // Replaces the handler from content() for this test.
    FDoc->OnSaveToStream = [](TObject *, TStream *s) {
        // Beyond the stream's buffer, so that part of it is on disk when the cancel comes.
        const QByteArray part(300000, 'x');
        s->WriteBuffer(part.constData(), static_cast<int>(part.size()));
        Abort();
    };
    FEvents.clear();
    QVERIFY_THROWS_EXCEPTION(EAbort, FDoc->SaveFile(name));
    QCOMPARE(readFile(file), QByteArray("previous"));
    QCOMPARE(readFile(bak), QByteArray("older"));
    // For the row with the new name, this list also proves that no winter.txt was created.
    QCOMPARE(QDir(FDir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"autumn.bak", "autumn.txt"}));
    QVERIFY(FDoc->Modified());
    QCOMPARE(FDoc->FileName(), name);
    QVERIFY(!FEvents.contains("Modified"));
    QCOMPARE(FBoxes.size(), std::size_t(0));
}

void TestDocument::saveOverFolder()
{
    // Another program put a folder where the file was: the save cannot give the new contents
    // that name, says so, and leaves the folder and no stray file behind.
    const std::string file = path("autumn.txt");
    // The folder is not empty, so it cannot make way for the file by a simple removal.
    QVERIFY(QDir().mkpath(QString::fromStdString(file) + "/inside"));
    content("new contents");
    FDoc->Changed();
    FEvents.clear();
    SetMessageBoxHook([&](const std::string &text, const std::string &, unsigned) -> int {
        FBoxes.push_back({text, 0});
        return IDCANCEL;
    });
    QVERIFY_THROWS_EXCEPTION(EAbort, FDoc->SaveFile(file));
    // One box and one Cancel: the failure is reported once and ends in the silent abort, with no
    // second message.
    QCOMPARE(int(FBoxes.size()), 1);
    QCOMPARE(FBoxes[0].text, "ﾌｧｲﾙ " + file + " の作成に失敗しました。");
    QCOMPARE(QDir(FDir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"autumn.txt"});
    QVERIFY(QFileInfo(QString::fromStdString(file)).isDir());
    QVERIFY(FDoc->Modified());
}

void TestDocument::saveKeepsWhatItFinds_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("a symbolic link is saved through to its target") << "link";
    QTest::newRow("a private file stays private") << "private";
    QTest::newRow("saving the same bytes leaves file and backup alone") << "same";
    QTest::newRow("leftovers of a killed save go, a link of that name stays") << "leftovers";
}

void TestDocument::saveKeepsWhatItFinds()
{
    QFETCH(QString, setup);
    const std::string file = path("autumn.txt"), bak = path("autumn.bak");
    // Exists in all rows and must keep its contents. It is the target of the planted link in the
    // "leftovers" row, where writing through that link would overwrite it.
    const std::string victim = path("victim.txt");
    writeFile(victim, "victim");
    content("new contents");
    struct stat before
    {
    };
    if (setup == "link") {
        QVERIFY(QDir().mkpath(FDir->filePath("synced")));
        writeFile(path("synced/real.txt"), "previous");
        // A relative target is resolved from the link's own directory, so it works wherever the
        // test is run from. The backup is expected beside the target, as synced/real.bak, and not
        // beside the link.
        QVERIFY(::symlink("synced/real.txt", file.c_str()) == 0);
    } else {
        writeFile(file, setup == "same" ? "new contents" : "previous");
        writeFile(bak, "older");
    }
    if (setup == "private") QVERIFY(::chmod(file.c_str(), 0600) == 0);
    // Number 2 is left out on purpose of the check: the clean-up has to get past the link at 1 and
    // the gap at 2 to reach the file at 3. It removes regular files only; the link stays and is
    // listed below.
    if (setup == "leftovers") {
        writeFile(path(".autumn.txt.saving"), "half");
        writeFile(path(".autumn.txt.saving3"), "half");
        QVERIFY(::symlink(victim.c_str(), path(".autumn.txt.saving1").c_str()) == 0);
    }
    ::stat(file.c_str(), &before);
    FDoc->Changed();
    FDoc->SaveFile(file);
    QVERIFY(!FDoc->Modified());
    QCOMPARE(FDoc->FileName(), file);
    QCOMPARE(FBoxes.size(), std::size_t(0));
    QCOMPARE(readFile(file), QByteArray("new contents"));
    QCOMPARE(readFile(victim), QByteArray("victim"));
    struct stat after
    {
    };
    ::stat(file.c_str(), &after);
    QStringList left =
        QDir(FDir->path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    if (setup == "link") {
        QVERIFY(QFileInfo(QString::fromStdString(file)).isSymLink());
        QCOMPARE(readFile(path("synced/real.bak")), QByteArray("previous"));
        QCOMPARE(QDir(FDir->filePath("synced")).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"real.bak", "real.txt"}));
        QCOMPARE(left, (QStringList{"autumn.txt", "synced", "victim.txt"}));
        return;
    }
    if (setup == "private") QCOMPARE(after.st_mode & 0777, mode_t(0600));
    if (setup == "same") {
        QCOMPARE(readFile(bak), QByteArray("older"));
        // A save that renames a temporary file over the name brings in a new inode. The same
        // number before and after shows that the file was not replaced.
        QCOMPARE(after.st_ino, before.st_ino);
    } else {
        QCOMPARE(readFile(bak), QByteArray("previous"));
    }
    // The list is sorted by name, with the dot file first, so removeFirst takes out exactly the
    // planted link for the rows that have none.
    QStringList expected{".autumn.txt.saving1", "autumn.bak", "autumn.txt", "victim.txt"};
    if (setup != "leftovers") expected.removeFirst();
    QCOMPARE(left, expected);
}

void TestDocument::saveRacesAPlantedLink()
{
    // Another user plants a symbolic link at the temporary file's name while saves run: no
    // save may write through it.
    const std::string file = path("autumn.txt"), victim = path("victim.txt");
    const std::string temp = path(".autumn.txt.saving");
    writeFile(victim, "victim");
    content("new contents");
    std::atomic<bool> stop{false};
    // The thread keeps putting its link back. lstat looks at the name itself and does not follow
    // it, so only a link is unlinked and a temporary file of a running save is left alone. While
    // such a file holds the name, symlink fails and the thread yields.
    std::thread planter([&] {
        while (!stop) {
            struct stat st
            {
            };
            if (::lstat(temp.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) ::unlink(temp.c_str());
            if (::symlink(victim.c_str(), temp.c_str()) != 0) std::this_thread::yield();
        }
    });
    // Stops early once the victim has changed, as the outcome is then settled. The number in the
    // contents makes each save differ from the one before; the same bytes would leave the file
    // alone and there would be nothing to race.
    for (int i = 0; i < 400 && readFile(victim) == "victim"; ++i) {
        content(QByteArray("new contents ") + QByteArray::number(i));
        FDoc->Changed();
        // With no answers queued, a box raised by the race is answered with Cancel, which arrives
        // here as EAbort. A failed round is acceptable; a changed victim is not.
        try {
            FDoc->SaveFile(file);
        } catch (const EAbort &) {
            // the planter may also have taken a name between a check and a rename
        }
    }
    // The thread must be joined before the check: a failing QCOMPARE returns at once, and
    // destroying a std::thread that is still joinable ends the process.
    stop = true;
    planter.join();
    QCOMPARE(readFile(victim), QByteArray("victim"));
}

void TestDocument::openFailures()
{
    FDoc->SetFileName("/old/name.txt");
    FDoc->Changed();
    FEvents.clear();
    try {
        FDoc->OpenFile(path("missing.txt"));
        QFAIL("a missing file was opened");
    } catch (const EFOpenError &e) {
        QCOMPARE(e.Message(), Messages::FOpenError(path("missing.txt")));
    }
    writeFile(path("bad.txt"), "contents");
    // No header is assigned in this test, so the file passes straight to the loader, and the
    // failure comes from the middle of a load and not from opening the file.
    FDoc->OnLoadFromStream = [](TObject *, TStream *) { throw EUserError("bad line"); };
    QVERIFY_THROWS_EXCEPTION(EUserError, FDoc->OpenFile(path("bad.txt")));
    QCOMPARE(FDoc->FileName(), std::string("/old/name.txt"));
    QVERIFY(FDoc->Modified());
    QVERIFY(FEvents.isEmpty());
    // The stream was closed: the file can be written again at once.
    QVERIFY_THROWS_NO_EXCEPTION(TFileStream(path("bad.txt"), fmCreate));
}

// The result tells whether the document may be closed. No lets it close without writing, Cancel
// keeps it open, and Yes depends on the save: an untitled document needs a name first, and giving
// up in that dialog counts as Cancel.
void TestDocument::closeQuery_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("fileName"); // "" untitled
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("typed"); // names typed into the save dialog
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("written");
    const QString untitled = "(無題) は変更されています。保存しますか？";
    QTest::newRow("unmodified") << false << "" << QList<int>{} << QStringList{} << true << ""
                                << false;
    QTest::newRow("untitled, No") << true << "" << QList<int>{IDNO} << QStringList{} << true
                                  << untitled << false;
    QTest::newRow("untitled, Cancel")
        << true << "" << QList<int>{IDCANCEL} << QStringList{} << false << untitled << false;
    QTest::newRow("untitled, Yes, dialog cancelled")
        << true << "" << QList<int>{IDYES} << QStringList{} << false << untitled << false;
    // The typed name is completed from the save dialog: InitialDir supplies the directory and
    // DefaultExt the "txt", which gives the colours.txt looked for at the end.
    QTest::newRow("untitled, Yes, named")
        << true << "" << QList<int>{IDYES} << QStringList{"colours"} << true << untitled << true;
    QTest::newRow("titled, Yes") << true << "colours.txt" << QList<int>{IDYES} << QStringList{}
                                 << true << "%1 は変更されています。保存しますか？" << true;
}

void TestDocument::closeQuery()
{
    QFETCH(bool, modified);
    QFETCH(QString, fileName);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, typed);
    QFETCH(QString, box);
    FSave->InitialDir = FDir->path().toStdString();
    const std::string file = path("colours.txt");
    // The column only says whether there is a name; the document gets the full path, so the save
    // lands in the temporary directory.
    if (!fileName.isEmpty()) FDoc->SetFileName(file);
    if (modified) FDoc->Changed();
    for (int a : answers)
        FAnswers.push_back(a);
    for (const QString &t : typed)
        FTyped.push_back(t.toStdString());
    QTEST(FDoc->CloseQuery(), "result");
    if (box.isEmpty()) {
        QCOMPARE(FBoxes.size(), std::size_t(0));
    } else {
        // at() throws if no box was recorded, so a missing question fails the test instead of
        // reading past the end. The untitled text has no marker and comes out of arg unchanged.
        QCOMPARE(QString::fromStdString(FBoxes.at(0).text), box.arg(QString::fromStdString(file)));
        QCOMPARE(FBoxes.at(0).flags, unsigned(MB_YESNOCANCEL | MB_ICONWARNING));
    }
    QTEST(FileExists(file), "written");
}

void TestDocument::dialogsAndDataDirectory()
{
    FDoc->RegistryKey = kKey;
    FDoc->RegistryName = "DataDir";
    // The data directory is stored with its trailing slash, and the comparisons below rely on
    // that.
    const std::string dir = FDir->path().toStdString() + "/";
    SetRegistryVal(HKEY_CURRENT_USER, kKey, "DataDir", dir);

    // Open cancelled: the document is as it was and the store untouched.
    FDoc->SetFileName("/x/kept.txt");
    // No name is queued, so the dialog counts as cancelled. It was still given the stored
    // directory to start in.
    QVERIFY(!FDoc->Open());
    QCOMPARE(FOpen->InitialDir, dir);
    QCOMPARE(FDoc->FileName(), std::string("/x/kept.txt"));

    // Save of a name without an extension asks for a name; the dialog adds "txt".
    FDoc->SetFileName(path("list"));
    // A relative name is taken from the data directory, so this becomes sub/colours.txt below it.
    // The save then moves the stored directory to sub/.
    FTyped.push_back(std::string("sub/colours"));
    QVERIFY(QDir(FDir->path()).mkdir("sub"));
    QVERIFY(FDoc->Save());
    QCOMPARE(FDoc->FileName(), dir + "sub/colours.txt");
    QCOMPARE(GetRegistryVal(HKEY_CURRENT_USER, kKey, "DataDir"), dir + "sub/");
    QCOMPARE(readFile(dir + "sub/colours.txt"), QByteArray("new contents"));

    // Save As onto an existing file asks first; No keeps the dialog open for another name.
    writeFile(path("taken.txt"), "taken");
    FTyped.push_back(path("taken.txt"));
    FTyped.push_back(path("free.txt"));
    FAnswers.push_back(IDNO);
    QVERIFY(FDoc->SaveAs());
    // Save As started in the directory stored by the previous save. Saving free.txt one level up
    // has since set the stored value back to the upper directory.
    QCOMPARE(FSave->InitialDir, dir + "sub/");
    QCOMPARE(QString::fromStdString(FBoxes.at(0).text),
             QString::fromStdString(OverwritePromptText(path("taken.txt"))));
    QCOMPARE(readFile(path("taken.txt")), QByteArray("taken"));
    QCOMPARE(FDoc->FileName(), path("free.txt"));

    // Open reads the chosen file; the data directory is not changed by opening.
    FTyped.push_back(std::string("taken.txt"));
    QVERIFY(FDoc->Open());
    QCOMPARE(FLoaded, QByteArray("taken"));
    QCOMPARE(FDoc->FileName(), path("taken.txt"));
    QCOMPARE(GetRegistryVal(HKEY_CURRENT_USER, kKey, "DataDir"), dir);
}

TINTORA_APP_TEST_MAIN(TestDocument)

#include "tst_document.moc"
