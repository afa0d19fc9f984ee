// The About box and the build number read from a program file's version resource.
#include "Application.h"
#include "Screen.h"
#include "Shell.h"
#include "VersionInfo.h"
#include "app/ufrmAbout.h"

#include "TestFixture.h"
#include "WidgetOf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <elf.h>

using namespace tintora;

namespace {
// Language and code page are part of the key, so the same version stored under another code page
// must not be found.
const std::string kFileVersion = "StringFileInfo\\041103a4\\FileVersion";

// A minimal 64-bit ELF file whose only sections are the name table and the version block.
QByteArray elfWithVersionBlock(const std::vector<char> &block)
{
    // The explicit length of 11 keeps the leading and inner zero bytes, which a plain C string
    // would cut at. The offsets used below follow from it: ".shstrtab" starts at 1 and the version
    // section's name at 11.
    const std::string names = std::string("\0.shstrtab\0", 11) + VersionResourceSection + '\0';
    // Zero bytes hold the header's place until the offset of the section table is known.
    QByteArray data(sizeof(Elf64_Ehdr), '\0');
    const auto namesAt = data.size();
    data.append(names.data(), qsizetype(names.size()));
    const auto blockAt = data.size();
    data.append(block.data(), qsizetype(block.size()));
    // Pads so that the section headers, which hold 8-byte fields, start at a multiple of 8.
    while (data.size() % 8)
        data.append('\0');
    const auto headersAt = data.size();
    // Entry 0 stays all zero, as ELF reserves the first section header; the two real sections are
    // 1 and 2.
    Elf64_Shdr sh[3] = {};
    sh[1].sh_name = 1;
    sh[1].sh_type = SHT_STRTAB;
    sh[1].sh_offset = Elf64_Off(namesAt);
    sh[1].sh_size = names.size();
    sh[2].sh_name = 11;
    sh[2].sh_type = SHT_PROGBITS;
    sh[2].sh_offset = Elf64_Off(blockAt);
    sh[2].sh_size = block.size();
    data.append(reinterpret_cast<const char *>(sh), sizeof sh);
    Elf64_Ehdr eh = {};
    std::memcpy(eh.e_ident, ELFMAG, SELFMAG);
    eh.e_ident[EI_CLASS] = ELFCLASS64;
    eh.e_ident[EI_DATA] = ELFDATA2LSB;
    eh.e_ident[EI_VERSION] = EV_CURRENT;
    eh.e_type = ET_EXEC;
    eh.e_shoff = Elf64_Off(headersAt);
    eh.e_ehsize = sizeof eh;
    eh.e_shentsize = sizeof(Elf64_Shdr);
    eh.e_shnum = 3;
    eh.e_shstrndx = 1;
    // Overwrites the reserved bytes in place, so the offsets recorded above still hold.
    std::memcpy(data.data(), &eh, sizeof eh);
    return data;
}
} // namespace

class TestAbout : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase() { Application->SetTitle("Tintora"); }

    void versionBuild_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("build");
        // ProductName comes first, so the reader has to look FileVersion up by its key and cannot
        // just take the first entry.
        auto withVersion = [](const std::string &v) {
            return elfWithVersionBlock(MakeVersionBlock(
                {{"StringFileInfo\\041103a4\\ProductName", "x"}, {kFileVersion, v}}));
        };
        QTest::newRow("four parts") << withVersion("0.6.0.9") << 9;
        QTest::newRow("large build") << withVersion("0.6.0.1234") << 1234;
        QTest::newRow("three parts") << withVersion("1.2.3") << -1;
        QTest::newRow("fourth part no number") << withVersion("1.2.3.x") << -1;
        QTest::newRow("fourth part empty") << withVersion("1.2.3.") << -1;
        QTest::newRow("fourth part then text") << withVersion("1.2.3.4 beta") << -1;
        QTest::newRow("five parts") << withVersion("1.2.3.4.5") << -1;
        QTest::newRow("no FileVersion") << elfWithVersionBlock(MakeVersionBlock(
                                               {{"StringFileInfo\\041103a4\\ProductName", "x"}}))
                                        << -1;
        QTest::newRow("other code page only")
            << elfWithVersionBlock(
                   MakeVersionBlock({{"StringFileInfo\\040904b0\\FileVersion", "0.6.0.9"}}))
            << -1;
        // The ELF wrapping is well formed here, so the -1 has to come from reading the seven-byte
        // block itself.
        QTest::newRow("block cut short")
            << elfWithVersionBlock({'T', 'V', 'R', 'S', 'S', 't', 'r'}) << -1;
        QTest::newRow("not an ELF file") << QByteArray("0.6.0.9\n") << -1;
        QTest::newRow("empty file") << QByteArray() << -1;
        QByteArray damaged = withVersion("0.6.0.9");
        // Points the section table at offset 1,073,741,824, far past the end of this small file;
        // the rest stays valid.
        reinterpret_cast<Elf64_Ehdr *>(damaged.data())->e_shoff = 1u << 30;
        QTest::newRow("section table beyond the file") << damaged << -1;
    }
    void versionBuild()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, build);
        // Each row's tag becomes its file name in the shared directory, so tags must be unique and
        // usable as file names.
        QString path = dir.filePath(QString::fromUtf8(QTest::currentDataTag()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        // Closing flushes the buffered bytes; without it the reader could see an incomplete file.
        f.close();
        QCOMPARE(GetVersionBuild(path.toStdString()), build);
    }
    void versionBuildOfMissingFile()
    {
        QCOMPARE(GetVersionBuild(dir.filePath("none").toStdString()), -1);
    }

    void aboutBox()
    {
        TfrmAbout about(nullptr);
        QCOMPARE(about.Caption(), std::string("Tintora について"));
        QCOMPARE(about.lblProductName->Caption(), std::string("Tintora"));
        // This test program carries the program's own version block.
        QCOMPARE(QString::fromStdString(about.lblVersion->Caption()),
                 QStringLiteral("Version 0.60.%1").arg(TINTORA_VERSION_PATCH));
        QCOMPARE(about.ClientWidth(), 288);
        QCOMPARE(about.ClientHeight(), 145);
        QCOMPARE(about.btnClose->BoundsRect(), Bounds(202, 115, 72, 21));
        QCOMPARE(about.btnClose->Caption(), std::string("閉じる"));
        // Return presses this button but Escape does not; closeButtonEndsTheBox tries both keys.
        QVERIFY(about.btnClose->Default());
        QVERIFY(!about.btnClose->Cancel());
        QCOMPARE(about.Comments->Caption(), std::string("E-mail:"));
        QVERIFY(!about.lblEMail->Caption().empty());
        QVERIFY(!about.lblNotice->Caption().empty());
    }

    // ShowModal blocks until the box closes, so the keys are sent from a zero timer that fires
    // inside its loop. The lambda only records what it sees, and the checks follow the loop,
    // because a failing QVERIFY would return from the lambda alone.
    void closeButtonEndsTheBox()
    {
        TfrmAbout about(nullptr);
        bool focused = false, openAfterEscape = false;
        QTimer::singleShot(0, [&] {
            QWidget *w = WidgetOf(about);
            w->activateWindow();
            // If the window never becomes active, no key is sent, both flags stay false and the
            // checks after the loop fail.
            if (QTest::qWaitForWindowActive(w)) {
                focused = about.btnClose->Focused();
                QTest::keyClick(w, Qt::Key_Escape); // no cancel button: nothing happens
                openAfterEscape = w->isVisible();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            if (w->isVisible()) // never leave the test in the modal loop
                about.SetModalResult(3);
        });
        QCOMPARE(about.ShowModal(), int(TModalResult::mrOk));
        QVERIFY(focused);
        QVERIFY(openAfterEscape);
    }

    void emailOpensTheMailProgram()
    {
        TfrmAbout about(nullptr);
        std::vector<std::string> opened;
        // Starts as the default cursor, so the later comparison with the hourglass also proves
        // that the hook ran.
        TCursor during = crDefault;
        SetShellExecuteHook([&](const std::string &op, const std::string &file) {
            opened.push_back(op + " " + file);
            during = Screen->Cursor();
            return false; // a failing desktop is not reported
        });
        about.lblEMail->OnClick(about.lblEMail);
        // The hook refers to local variables, and a failing QCOMPARE returns at once, so it is
        // removed before the first check.
        SetShellExecuteHook({});
        QCOMPARE(opened, std::vector<std::string>{"open mailto:" + about.lblEMail->Caption()});
        QCOMPARE(during, crHourGlass);
        // The cursor must come back even though the hook reported failure.
        QCOMPARE(Screen->Cursor(), crDefault);
    }
};

TINTORA_APP_TEST_MAIN(TestAbout)

#include "tst_about.moc"
