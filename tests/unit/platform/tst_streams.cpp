// File streams: buffering that keeps positions right, the open errors, and write failures
// that are reported rather than lost.
#include "Classes.h"
#include "SysUtils.h"
#include "TestFixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>

using namespace tintora;

// Writes and reads temporary files through TFileStream and compares both the bytes and the
// reported positions. The failure tests expect separate exception types for opening, creating,
// reading and writing. TMemoryStream is then held to the same rules for reading and position.
class TestStreams : public QObject
{
    Q_OBJECT
private slots:
    void readsBackWhatWasWrittenAcrossTheBuffer()
    {
        QTemporaryDir dir;
        std::string name = dir.filePath("a.txt").toStdString();
        std::string data;
        for (int i = 0; i < 200000; ++i)
            data += static_cast<char>('a' + i % 26);
        {
            TFileStream s(name, fmCreate);
            // Writing one byte at a time sends all 200000 bytes through the stream's buffering.
            for (char c : data)
                s.WriteBuffer(&c, 1);
            // Asked before Flush(), so the position has to include bytes that may still be waiting
            // in the buffer.
            QCOMPARE(s.Position(), std::int64_t(data.size()));
            s.Flush();
        }
        // The writer's block has ended by now, which matters because a stream made with fmCreate
        // keeps readers out while it lives.
        TFileStream r(name, fmOpenRead | fmShareDenyWrite);
        QCOMPARE(r.Size(), std::int64_t(data.size()));
        std::string back;
        char c;
        while (r.Read(&c, 1) == 1)
            back += c;
        QCOMPARE(back, data);
        // The loop above has read to the end, so going back must not serve stale buffered bytes.
        // 70000 % 26 is 8, so the byte there is 'i'.
        r.SetPosition(70000);
        QCOMPARE(r.Position(), std::int64_t(70000));
        r.ReadBuffer(&c, 1);
        QCOMPARE(c, data[70000]);
        // ReadBuffer() needs all 10 bytes and only 5 are left, so it throws, where Read() reports
        // how many it got.
        QVERIFY_THROWS_EXCEPTION(EReadError, [&] {
            char buf[10];
            r.SetPosition(r.Size() - 5);
            r.ReadBuffer(buf, 10);
        }());
    }

    void openErrors_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "missing.txt" << false << "ファイル %1 は開けません";
        // Linux lets a folder be opened for reading, so the refusal needs a check of its own, and
        // its message adds the reason.
        QTest::newRow("folder opened") << "sub" << false
                                       << "ファイル %1 は開けません: 通常のファイルではありません "
                                          "(フォルダ、デバイスまたはパイプ)";
        QTest::newRow("folder created") << "sub" << true << "ファイル %1 を作成できません";
        QTest::newRow("missing folder")
            << "nowhere/x.txt" << true << "ファイル %1 を作成できません";
    }
    void openErrors()
    {
        QFETCH(QString, path);
        QFETCH(bool, create);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("sub");
        std::string name = dir.filePath(path).toStdString();
        try {
            TFileStream s(name, create ? fmCreate : (fmOpenRead | fmShareDenyWrite));
            QFAIL("opened");
        } catch (const EStreamError &e) {
            QCOMPARE(QString::fromStdString(e.Message()),
                     message.arg(QString::fromStdString(name)));
            // The exception type must tell creating from opening: EFCreateError for every create
            // row and for no other.
            QCOMPARE(dynamic_cast<const EFCreateError *>(&e) != nullptr, create);
        }
    }

    void exclusiveWriterBlocksReaders()
    {
        QTemporaryDir dir;
        std::string name = dir.filePath("x").toStdString();
        TFileStream w(name, fmCreate);
        // Even a reader that only denies writing is refused while w is open.
        QVERIFY_THROWS_EXCEPTION(EFOpenError, TFileStream(name, fmOpenRead | fmShareDenyWrite));
        // A second create must not empty the file the first one holds.
        w.WriteBuffer("abc", 3);
        w.Flush();
        QVERIFY_THROWS_EXCEPTION(EFCreateError, TFileStream(name, fmCreate));
        // std::ifstream takes no part in the sharing modes, so it can read the file while w still
        // holds it.
        std::ifstream in(name);
        std::string s;
        in >> s;
        QCOMPARE(s, std::string("abc"));
    }

    void fullDiskIsAWriteError()
    {
        if (!QFile::exists("/dev/full")) QSKIP("no /dev/full");
        // Linux answers every write to this device with "no space left", which gives a full disk
        // without filling one.
        TFileStream s("/dev/full", fmOpenWrite | fmShareDenyNone);
        std::string block(1000, 'x');
        // Buffered bytes may be accepted; the failure must surface by Flush at the latest.
        bool failed = false;
        try {
            for (int i = 0; i < 100; ++i)
                s.WriteBuffer(block.data(), static_cast<int>(block.size()));
            s.Flush();
        } catch (const EWriteError &) {
            failed = true;
        }
        QVERIFY(failed);
    }

    void memoryStream()
    {
        TMemoryStream m;
        m.WriteBuffer("hello", 5);
        m.SetPosition(1);
        char buf[4];
        m.ReadBuffer(buf, 4);
        QCOMPARE(std::string(buf, 4), std::string("ello"));
        // At the end Read() returns 0 and does not throw, unlike ReadBuffer() when it comes up
        // short.
        QCOMPARE(m.Read(buf, 1), 0);
        QCOMPARE(m.Size(), std::int64_t(5));
    }
};

TINTORA_TEST_APPLESS_MAIN(TestStreams)

#include "tst_streams.moc"
