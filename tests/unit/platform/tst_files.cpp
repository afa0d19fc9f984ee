// File services: path parts on Linux paths, exists, delete, rename that never replaces.
#include "Files.h"
#include "TestFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace tintora;

// Checks the path functions as pure text work and the file operations on real files in a temporary
// folder. The path table splits one name four ways, so a row shows how folder, file name,
// extension and changed extension agree. The operation tests go on from one step to the next, so
// their order matters: a file made or renamed earlier is the input of the later checks. Failures
// are checked by the return value and, for some, by errno.
class TestFiles : public QObject
{
    Q_OBJECT
private slots:
    void pathParts_data();
    void pathParts();
    void existsDeleteRename();
    void faultHook();
};

void TestFiles::pathParts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("bak");
    // The folder keeps its slash and the extension its point, so folder and file name joined give
    // the path back.
    QTest::newRow("plain") << "/data/autumn.txt"
                           << "/data/"
                           << "autumn.txt"
                           << ".txt"
                           << "/data/autumn.bak";
    QTest::newRow("no extension") << "/data/list"
                                  << "/data/"
                                  << "list"
                                  << ""
                                  << "/data/list.bak";
    // The search for the point stops at the last slash; otherwise the changed name would be
    // /a.bak.
    QTest::newRow("point in a folder only") << "/a.b/list"
                                            << "/a.b/"
                                            << "list"
                                            << ""
                                            << "/a.b/list.bak";
    QTest::newRow("last point counts") << "/x/colours.tar.txt"
                                       << "/x/"
                                       << "colours.tar.txt"
                                       << ".txt"
                                       << "/x/colours.tar.bak";
    QTest::newRow("no folder") << "autumn.txt"
                               << ""
                               << "autumn.txt"
                               << ".txt"
                               << "autumn.bak";
    QTest::newRow("root") << "/autumn"
                          << "/"
                          << "autumn"
                          << ""
                          << "/autumn.bak";
    // A lone point is an extension of its own, and is replaced rather than doubled.
    QTest::newRow("trailing point") << "/x/a."
                                    << "/x/"
                                    << "a."
                                    << "."
                                    << "/x/a.bak";
    // The point that starts the name counts too, so the whole name is the extension and nothing is
    // left before .bak.
    QTest::newRow("hidden file") << "/h/.colours"
                                 << "/h/"
                                 << ".colours"
                                 << ".colours"
                                 << "/h/.bak";
    // The doubled backslash is C++ spelling for one; it does not part folders here.
    QTest::newRow("backslash is a name character") << "/x/a\\b.txt"
                                                   << "/x/"
                                                   << "a\\b.txt"
                                                   << ".txt"
                                                   << "/x/a\\b.bak";
    // In UTF-8 the bytes of a slash or a point never occur inside a longer character, so a search
    // by bytes cuts at the right place.
    QTest::newRow("japanese") << "/データ/秋.txt"
                              << "/データ/"
                              << "秋.txt"
                              << ".txt"
                              << "/データ/秋.bak";
}

void TestFiles::pathParts()
{
    QFETCH(QString, name);
    const std::string n = name.toStdString();
    QTEST(QString::fromStdString(ExtractFilePath(n)), "path");
    QTEST(QString::fromStdString(ExtractFileName(n)), "file");
    QTEST(QString::fromStdString(ExtractFileExt(n)), "ext");
    QTEST(QString::fromStdString(ChangeFileExt(n, ".bak")), "bak");
}

void TestFiles::existsDeleteRename()
{
    // The folder and what is in it go when this object does, also when a check returns early.
    QTemporaryDir dir;
    const std::string a = dir.filePath("a.txt").toStdString();
    const std::string b = dir.filePath("b.txt").toStdString();
    QVERIFY(!FileExists(a));
    QVERIFY(!FileExists(dir.path().toStdString())); // a folder is no file
    QFile f(QString::fromStdString(a));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("one");
    // Closing writes out the buffer, so the text is on disk before the file is renamed.
    f.close();
    QVERIFY(FileExists(a));

    QVERIFY(RenameFile(a, b));
    QVERIFY(!FileExists(a));
    QVERIFY(FileExists(b));

    // A rename onto an existing file fails and keeps both files.
    QFile g(QString::fromStdString(a));
    QVERIFY(g.open(QIODevice::WriteOnly));
    g.write("two");
    g.close();
    QVERIFY(!RenameFile(a, b));
    // Compared straight after the failed rename, since a later call may overwrite errno.
    QCOMPARE(errno, EEXIST);
    QFile check(QString::fromStdString(b));
    QVERIFY(check.open(QIODevice::ReadOnly));
    // Still "one", not the "two" written to the other file: the target was not replaced.
    QCOMPARE(check.readAll(), QByteArray("one"));

    QVERIFY(DeleteFile(a));
    QVERIFY(!FileExists(a));
    // The file is already gone, and deleting a missing file reports failure.
    QVERIFY(!DeleteFile(a));
}

void TestFiles::faultHook()
{
    QTemporaryDir dir;
    const std::string a = dir.filePath("a").toStdString();
    QFile f(QString::fromStdString(a));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    int calls = 0;
    // The hook is asked before the operation: a nonzero result makes it fail with that errno and
    // leaves the file alone, zero lets it go on.
    SetFileFaultHook([&](TFileOperation, const std::string &name) {
        ++calls;
        return name == a ? EACCES : 0;
    });
    QVERIFY(!DeleteFile(a));
    QCOMPARE(errno, EACCES);
    QVERIFY(!RenameFile(a, a + "2"));
    QVERIFY(FileExists(a));
    // The lambda refers to locals of this function, so it has to be taken out before they go.
    SetFileFaultHook(nullptr);
    QVERIFY(DeleteFile(a));
    // One call for the refused delete and one for the refused rename; the last delete ran without
    // the hook.
    QCOMPARE(calls, 2);
}

TINTORA_TEST_APPLESS_MAIN(TestFiles)

#include "tst_files.moc"
