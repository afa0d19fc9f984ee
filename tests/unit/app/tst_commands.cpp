// The main window's document commands, caption, settings and its start-up and close
// sequences, on the real window with the real document components and settings store. Message
// boxes and file dialogs are answered through the library's hooks.
#include "Application.h"
#include "Dialogs.h"
#include "Dispatch.h"
#include "FileSizeLimit.h"
#include "MessageBox.h"
#include "Registry.h"
#include "TestFixture.h"
#include "WidgetOf.h"
#include "app/ufrmTintora.h"
#include "document/HistMenu.h"
#include "document/RestorePos.h"
#include "document/uDocument.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <deque>
#include <optional>
#include <sys/resource.h>

using namespace tintora;

namespace {
// Queues answers for message boxes and file dialogs, acts on the main window, then compares what
// the hooks recorded with the form's state and the stored settings. The hooks are set once for the
// class, while init() empties the store, the records and the queues before each test and cleanup()
// frees the form. Tests create the form themselves, so stored values can be put in place first.
// They show it where start-up steps matter, since the last file is reopened at the first showing
// and not at creation. An answer has to be queued before the command that asks for it.
const std::string kKey = TintoraRegistryKey;

// One message box as the hook received it, kept so that a test can check the wording and flags
// after the command has returned.
struct Box
{
    std::string text, caption;
    unsigned flags;
};

std::string reg(const char *name)
{
    return GetRegistryVal(HKEY_CURRENT_USER, kKey, name);
}
void setReg(const char *name, const std::string &v)
{
    SetRegistryVal(HKEY_CURRENT_USER, kKey, name, v);
}
// Asks the store itself, so that a value never written can be told from one stored as an empty
// string.
bool regExists(const char *name)
{
    QSettings store(QStringLiteral("VORNIX"), QStringLiteral("Tintora"));
    return store.contains(QString::fromUtf8(name));
}
} // namespace

// The form pointer is null between tests. A test that frees the form early must also reset the
// pointer, or cleanup() would free it a second time.
class TestCommands : public QObject
{
    Q_OBJECT
    TfrmTintora *form = nullptr;
    QTemporaryDir dir;
    std::vector<Box> boxes;
    std::deque<int> answers;                      // message-box answers, in order; IDOK when empty
    std::deque<std::optional<std::string>> names; // file-dialog answers; Cancel when empty
    std::vector<std::string> dialogs;             // "open" / "save" per dialog shown

    // The folder lasts for the whole class, so files from earlier tests may still be there.
    // path("") gives the folder with a trailing slash, the form in which DataDir is compared.
    std::string path(const char *name) const { return (dir.path() + "/" + name).toStdString(); }
    // The file is closed when f goes out of scope, so its bytes are written out before the caller
    // goes on to open it.
    void writeFile(const std::string &p, const QByteArray &bytes)
    {
        QFile f(QString::fromStdString(p));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void create() { Application->CreateForm(form); }
    // Waits until the window is really exposed, since the tests that follow check work done on
    // showing and one sends it a mouse click.
    void show()
    {
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
    }
    // True when at least one of the six is enabled. Negated, it therefore proves that all six are
    // disabled; taken as it is, it does not prove that all are enabled.
    bool listCommandsEnabled() const
    {
        return form->btnDel->Enabled() || form->btnUp->Enabled() || form->btnDown->Enabled() ||
               form->mitemDelete->Enabled() || form->mitem1Up->Enabled() ||
               form->mitem1Down->Enabled();
    }
    // The answer comes from the widget's visibility, so a close that the user cancels gives false.
    // The form object outlives the close and can still be inspected.
    bool closeWindow()
    {
        form->Close();
        return !WidgetOf(form)->isVisible();
    }
    // A command as the menu runs it: an error goes to the application's error box.
    void run(TMenuItem *item)
    {
        SafeCall(item, [item] { item->Click(); });
    }

private slots:
    void initTestCase()
    {
        InitializeMainWindowUnit();
        QVERIFY(dir.isValid());
        // The box is recorded before its answer is chosen, so unanswered questions are counted
        // too.
        SetMessageBoxHook([this](const std::string &t, const std::string &c, unsigned f) {
            boxes.push_back({t, c, f});
            // The cast keeps both returns of the lambda at int, which its deduced return type
            // requires.
            if (answers.empty()) return int(IDOK);
            int a = answers.front();
            answers.pop_front();
            return a;
        });
        // The return type is spelled out because nullopt and an optional string would not deduce
        // to one type. A queued nullopt cancels just that dialog, while an empty queue cancels
        // any.
        SetFileDialogHook([this](TOpenDialog &d) -> std::optional<std::string> {
            dialogs.push_back(d.IsSaveDialog() ? "save" : "open");
            if (names.empty()) return std::nullopt;
            auto n = names.front();
            names.pop_front();
            return n;
        });
    }
    void init()
    {
        // Clearing and syncing comes before any form exists, so each test starts as on a first run
        // unless it stores values itself.
        QSettings store(QStringLiteral("VORNIX"), QStringLiteral("Tintora"));
        store.clear();
        store.sync();
        boxes.clear();
        answers.clear();
        names.clear();
        dialogs.clear();
        form = nullptr;
    }
    void cleanup()
    {
        // The check is for tests such as fileTitle, which never create a form. The main form is
        // then cleared so that the next test starts with none set.
        if (form) form->Free();
        Application->SetMainForm(nullptr);
    }

    void componentSettings()
    {
        create();
        QCOMPARE(form->SaveDialog->DefaultExt, std::string("txt"));
        // The filter is a row of label and pattern pairs. The first two share *.txt, so only the
        // chosen entry, not the pattern, tells plain text from UTF-8.
        QCOMPARE(form->SaveDialog->Filter,
                 std::string("テキストファイル(*.txt)|*.txt|テキストファイル UTF-8(*.txt)|*.txt|"
                             "全てのファイル(*.*)|*.*"));
        QCOMPARE(form->SaveDialog->Options,
                 TOpenOptions(ofOverwritePrompt | ofCreatePrompt | ofHideReadOnly |
                              ofNoReadOnlyReturn | ofEnableSizing));
        QCOMPARE(form->OpenPreviewDialogX->Filter, std::string("全てのファイル(*.*)|*.*"));
        // Compared as pointers: the document has to use the form's own dialogs, or the options
        // checked above would not apply to its commands.
        QVERIFY(form->Document->SaveDialog == form->SaveDialog);
        QVERIFY(form->Document->OpenDialog == form->OpenPreviewDialogX);
        QCOMPARE(form->Document->RegistryKey, kKey);
        QCOMPARE(form->Document->RegistryName, std::string("DataDir"));
        QVERIFY(form->Document->DateFileHeader().empty());
        QVERIFY(form->HistoryMenu->TargetMenuItem() == form->N2);
        QVERIFY(form->HistoryMenu->Active());
        QCOMPARE(form->HistoryMenu->KeyName(), kKey);
        QCOMPARE(form->RestorePos->RegistryName(), std::string("PosMain"));
        QCOMPARE(form->RestorePos->RegistryKey(), kKey);
        QCOMPARE(Application->Title(), std::string("Tintora"));
    }

    void firstStart()
    {
        create();
        // Offscreen windows gain a frame once shown; the placement is the form's before.
        QCOMPARE(form->BoundsRect(), Bounds(333, 123, 509, 288));
        show();
        QCOMPARE(form->Caption(), std::string("(無題) - Tintora"));
        // With nothing stored the magnifier counts as shown, and the button and the menu item must
        // agree on it.
        QVERIFY(form->sbtnZoom->Down());
        QVERIFY(form->mitemZoom->Checked());
        QVERIFY(!listCommandsEnabled());
        // The baseline for the recent list: once files are listed, the first is found at Items(8)
        // and the second at Items(9).
        QCOMPARE(form->File1->Count(), 9); // no recent files, no separator of theirs
        QVERIFY(boxes.empty());
    }

    void fileTitle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("plain file") << "/data/autumn.txt"
                                    << "autumn";
        QTest::newRow("dot in a folder only") << "/a.b/list"
                                              << "list";
        QTest::newRow("two extensions") << "/x/colours.tar.txt"
                                        << "colours.tar";
        QTest::newRow("no folder") << "list.txt"
                                   << "list";
        // The only dot is the first character of the name, so everything from it on is cut and the
        // title is empty.
        QTest::newRow("all extension") << "/home/u/.colours"
                                       << "";
        QTest::newRow("Japanese name") << "/データ/秋の色.txt"
                                       << "秋の色";
    }
    // The title is the last path component up to its last dot: /x/colours.tar.txt loses the
    // folder, then .txt, and leaves colours.tar. A dot in a folder name does not count, so
    // /a.b/list gives list.
    void fileTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(QString::fromStdString(TfrmTintora::FileTitle(path.toStdString())), title);
    }

    // The caption is the title, or (無題) without a file name, then (変更) when there are unsaved
    // changes, then the application's name. A changed /data/autumn.txt thus reads autumn(変更) -
    // Tintora.
    void caption_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("caption");
        QTest::newRow("untitled") << "" << false << "(無題) - Tintora";
        QTest::newRow("untitled, changed") << "" << true << "(無題)(変更) - Tintora";
        QTest::newRow("titled") << "/data/autumn.txt" << false << "autumn - Tintora";
        QTest::newRow("titled, changed") << "/data/autumn.txt" << true << "autumn(変更) - Tintora";
    }
    // The window is never shown here, so the caption has to follow the document without waiting
    // for a showing.
    void caption()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, modified);
        QFETCH(QString, caption);
        create();
        // The document's own events bring the caption up to date.
        form->Document->SetFileName(fileName.toStdString());
        if (modified) form->Document->Changed();
        QCOMPARE(QString::fromStdString(form->Caption()), caption);
    }

    void newAfterAnsweringNo()
    {
        create();
        form->Document->Changed();
        QCOMPARE(form->Caption(), std::string("(無題)(変更) - Tintora"));
        answers = {IDNO};
        run(form->mitemNew);
        // Exactly one box: answering No goes straight on to the new document, with no further
        // question.
        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes[0].text, std::string("(無題) は変更されています。保存しますか？"));
        QCOMPARE(form->Caption(), std::string("(無題) - Tintora"));
        QVERIFY(!form->Document->Modified());
    }

    // The named file does not exist on disk; setting the name is enough. Cancel must leave both
    // the name and the change mark, and the caption shows the two together.
    void newCancelledKeepsTheDocument()
    {
        create();
        form->Document->SetFileName(path("keep.txt"));
        form->Document->Changed();
        answers = {IDCANCEL};
        run(form->mitemNew);
        QCOMPARE(form->Document->FileName(), path("keep.txt"));
        QCOMPARE(form->Caption(), std::string("keep(変更) - Tintora"));
    }

    void saveAsWritesAndListsTheFile()
    {
        create();
        std::string p = path("spring.txt");
        // The file must be absent, or the dialog step would not ask whether to create it and the
        // queued IDYES would answer some other question.
        QFile::remove(QString::fromStdString(p));
        names = {p};
        answers = {IDYES}; // "create the file?"
        run(form->mitemSaveAs);
        QCOMPARE(dialogs, std::vector<std::string>{"save"});
        QVERIFY(QFile::exists(QString::fromStdString(p)));
        QCOMPARE(form->Caption(), std::string("spring - Tintora"));
        QCOMPARE(form->HistoryMenu->List().Count(), 1);
        QCOMPARE(form->File1->Items(8)->Caption(), "&0 " + p);
        // The data directory is kept for the next dialog.
        QCOMPARE(reg("DataDir"), path(""));
        // Save now writes under the name without a dialog.
        run(form->mitemSave);
        // The record grows over the whole test, so a count still at 1 means the second command
        // opened no dialog.
        QCOMPARE(dialogs.size(), std::size_t(1));
    }

    void saveAsCancelledListsNothing()
    {
        create();
        // No name is queued, so the hook cancels the dialog. It is still recorded, which proves
        // that the command got as far as asking.
        run(form->mitemSaveAs);
        QCOMPARE(dialogs, std::vector<std::string>{"save"});
        QCOMPARE(form->HistoryMenu->List().Count(), 0);
        QCOMPARE(form->Caption(), std::string("(無題) - Tintora"));
    }

    void openFromToolbarAndMenu()
    {
        std::string p = path("open.txt");
        // Two rows are needed for the check on the list commands further down.
        writeFile(p, "1,2,3,a\r\n4,5,6,b\r\n");
        create();
        show();
        names = {p};
        // A real click on the button's widget, so the toolbar's own event path is tested and not
        // just the shared command. The point is in the button's coordinates.
        QTest::mouseClick(WidgetOf(form->btnOpen), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(dialogs, std::vector<std::string>{"open"});
        QCOMPARE(form->Document->FileName(), p);
        QCOMPARE(form->Caption(), std::string("open - Tintora"));
        QCOMPARE(form->HistoryMenu->List().Count(), 1);
        QVERIFY(listCommandsEnabled()); // two rows: the commands were recomputed
        // Cancelling the menu's Open changes nothing.
        run(form->mitemOpen);
        // One dialog from the toolbar and one from the menu. The first used up the only queued
        // name, so the second was cancelled.
        QCOMPARE(dialogs.size(), std::size_t(2));
        QCOMPARE(form->Document->FileName(), p);
    }

    // New entries go to the top, so adding a and then b lists b as &0 and a as &1. Opening a swaps
    // them, which is why the same index 9 later means b.
    void recentFile()
    {
        std::string a = path("recent-a.txt"), b = path("recent-b.txt");
        writeFile(a, "1,2,3,\r\n");
        writeFile(b, "");
        create();
        form->HistoryMenu->Add(a);
        form->HistoryMenu->Add(b);
        // Choosing "&1 a" opens it and moves it to the top.
        TMenuItem *item = form->File1->Items(9);
        QCOMPARE(item->Caption(), "&1 " + a);
        run(item);
        QCOMPARE(form->Document->FileName(), a);
        QCOMPARE(form->HistoryMenu->List().Strings(0), a);
        // A recent file that has gone: the error box, and the document and list stay.
        QFile::remove(QString::fromStdString(b));
        // The item is fetched again by index, as the menu was reordered by the opening above.
        run(form->File1->Items(9));
        // The single box belongs to the missing file; opening a raised none.
        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes[0].text, "ファイル " + b + " は開けません.");
        QCOMPARE(form->Document->FileName(), a);
        QCOMPARE(form->HistoryMenu->List().Strings(0), a);
    }

    // Only the exact text "0" hides the magnifier. An empty value, "yes" and even "00" leave it
    // shown, so the value is compared as text and not as a number.
    void zoomWindowAtStart_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("yes") << "yes" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("00") << "00" << true;
    }
    void zoomWindowAtStart()
    {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        setReg("ZoomWindow", stored.toStdString());
        create();
        show();
        QCOMPARE(form->mitemZoom->Checked(), shown);
        QCOMPARE(form->sbtnZoom->Down(), shown);
    }

    void lastFileReopened()
    {
        std::string p = path("last.txt");
        writeFile(p, "10,20,30,x\r\n");
        // Stored before the form is created, so that the start-up steps find it.
        setReg("LastFile", p);
        create();
        QCOMPARE(form->Document->FileName(), std::string()); // not before the window shows
        show();
        QCOMPARE(form->Document->FileName(), p);
        QCOMPARE(form->Caption(), std::string("last - Tintora"));
        // A second showing does not read the file again over the user's changes.
        form->Document->Changed();
        form->Hide();
        show();
        // Reading the file again would have replaced the document and cleared the change mark, so
        // a mark that survives shows the reopening happens once per form.
        QVERIFY(form->Document->Modified());
    }

    void missingLastFile()
    {
        std::string p = path("gone.txt");
        QFile::remove(QString::fromStdString(p));
        setReg("LastFile", p);
        // A value that differs from the default, so that the check after the error can tell
        // whether the later start-up step ran.
        setReg("ZoomWindow", "0");
        create();
        show();
        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes[0].text, "ファイル " + p + " は開けません");
        QCOMPARE(boxes[0].caption, std::string("Tintora"));
        QCOMPARE(boxes[0].flags, unsigned(MB_OK | MB_ICONERROR));
        // The failed name is not taken over. The document stays untitled, and closing an untitled
        // document leaves LastFile as it was.
        QCOMPARE(form->Document->FileName(), std::string());
        QCOMPARE(form->Caption(), std::string("(無題) - Tintora"));
        QVERIFY(!form->mitemZoom->Checked()); // the next step still ran
        QVERIFY(closeWindow());
        QCOMPARE(reg("LastFile"), p); // told again at the next start
    }

    // An answer of 0 means that no question is expected and none is queued. The cancelled row also
    // hides the magnifier: that ZoomWindow is still absent afterwards shows the setting is written
    // on closing, not on the click.
    void close_data()
    {
        QTest::addColumn<bool>("titled");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("hideZoom");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("zoomWindow"); // "-" when not written
        QTest::addColumn<bool>("lastFileWritten");
        QTest::newRow("untitled keeps LastFile")
            << false << false << 0 << false << true << "1" << false;
        QTest::newRow("titled writes LastFile")
            << true << false << 0 << false << true << "1" << true;
        QTest::newRow("magnifier hidden") << true << false << 0 << true << true << "0" << true;
        QTest::newRow("changes dropped")
            << true << true << int(IDNO) << false << true << "1" << true;
        QTest::newRow("cancelled writes nothing")
            << true << true << int(IDCANCEL) << true << false << "-" << false;
    }
    void close()
    {
        QFETCH(bool, titled);
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, hideZoom);
        QFETCH(bool, closes);
        QFETCH(QString, zoomWindow);
        QFETCH(bool, lastFileWritten);
        // A marker value: if it is still there after the close, LastFile was not written.
        setReg("LastFile", "/previous.txt");
        create();
        show();
        // The marker names a file that is not there, so showing the window has already raised an
        // error box. It is dropped here to leave only the boxes of the close.
        boxes.clear();
        std::string p = path("closing.txt");
        if (titled) form->Document->SetFileName(p);
        if (modified) form->Document->Changed();
        if (hideZoom) form->mitemZoom->Click();
        if (answer) answers = {answer};
        QCOMPARE(closeWindow(), closes);
        QCOMPARE(boxes.size(), std::size_t(modified ? 1 : 0));
        // Absence is tested through the store, as an empty string from reg() would not prove that
        // nothing was written.
        if (zoomWindow == "-")
            QVERIFY(!regExists("ZoomWindow"));
        else
            QCOMPARE(QString::fromStdString(reg("ZoomWindow")), zoomWindow);
        // The titled rows expect the new path even though that file was never saved: the
        // document's name is stored, not proof of a file.
        QCOMPARE(reg("LastFile"), lastFileWritten ? p : std::string("/previous.txt"));
    }

    void placementStoredAndRestored()
    {
        create();
        show();
        // A size unlike the first-start 509 by 288, so finding 520 by 300 later can only come from
        // the stored placement.
        form->SetBounds(200, 150, 520, 300);
        QVERIFY(closeWindow());
        // Freed by hand so that a second form can be created within the test. The pointer is reset
        // at once because cleanup() will free whatever it holds.
        form->Free();
        form = nullptr;
        Application->SetMainForm(nullptr);
        QVERIFY(!reg("PosMain").empty());
        create();
        QCOMPARE(form->Width(), 520);
        QCOMPARE(form->Height(), 300);
    }

    void unwritableStoreDoesNotBlockClosing()
    {
        std::string p = path("stuck.txt");
        create();
        show();
        // Named but unchanged, so closing asks nothing about saving and the boxes that appear come
        // from the settings.
        form->Document->SetFileName(p);
        bool closed;
        {
            // A full disk: the store cannot be rewritten.
            FileSizeLimit limit(16);
            // The result is kept and checked after the block, when the limit object is gone and
            // the test can write its own output again.
            closed = closeWindow();
        }
        QVERIFY(closed);
        // A failed write must not stop the close halfway: the window goes and the application ends
        // as well.
        QVERIFY(Application->Terminated());
        QVERIFY(!boxes.empty());
        // The number of boxes is left open, but each one has to be a readable message with only an
        // OK button.
        for (const Box &b : boxes) {
            // In words, naming the store's file.
            QVERIFY2(b.text.find("に保存できませんでした") != std::string::npos &&
                         b.text.find("VORNIX/Tintora.conf") != std::string::npos,
                     b.text.c_str());
            QCOMPARE(b.flags, unsigned(MB_OK | MB_ICONSTOP));
        }
    }
};

TINTORA_APP_TEST_MAIN(TestCommands)

#include "tst_commands.moc"
