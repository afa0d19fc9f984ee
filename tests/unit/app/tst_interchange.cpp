// The main window's exchange of colours: palette import and export, Copy as with its
// remembered form, Paste colour, the list file's encoding chosen in the save dialog, and the
// colour data object of the drags.
#include "Application.h"
#include "Clipboard.h"
#include "Dialogs.h"
#include "DragDrop_p.h"
#include "KeyState.h"
#include "MessageBox.h"
#include "Registry.h"
#include "TestFixture.h"
#include "WidgetOf.h"
#include "app/ufrmTintora.h"
#include "ole/uOLE2Color.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <fstream>
#include <iterator>

using namespace tintora;

namespace {
// Binary mode keeps \r\n and the bytes of either encoding unchanged. A file that cannot be opened
// gives an empty string, the same as an empty file, which is why the export test checks for
// emptiness before it compares.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void writeFile(const std::string &path, const std::string &bytes)
{
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file, so an import on the next line reads all of it.
    std::ofstream(path, std::ios::binary) << bytes;
}
} // namespace

class TestInterchange : public QObject
{
    Q_OBJECT

    std::unique_ptr<TApplication> app;
    TfrmTintora *form = nullptr;
    int beeps = 0;
    // Raised by the OnChange handler, which init attaches anew because the document comes with the
    // form of the test.
    int changes = 0;
    QTemporaryDir dir;

    std::string path(const char *name) { return dir.filePath(name).toStdString(); }
    // Columns 2 to 6 are the hex text, red, green, blue and the name; column 0, the running
    // number, is checked by itself. r counts grid rows, where the first colour is row 1.
    std::vector<std::string> row(int r)
    {
        std::vector<std::string> cells;
        for (int c = 2; c < 7; ++c)
            cells.push_back(form->Grid1->Cells(c, r));
        return cells;
    }

private slots:
    void initTestCase()
    {
        app = std::make_unique<TApplication>();
        int argc = 0;
        Application->Initialize(argc, nullptr);
        // Answers OK at once, since a modal box would stop the run.
        SetMessageBoxHook([](const std::string &, const std::string &, unsigned) { return IDOK; });
        SetBeepHook([this](unsigned) { ++beeps; });
        InitializeMainWindowUnit();
    }
    void init()
    {
        Application->CreateForm(form);
        form->Document->New();
        form->Document->OnChange = [this](TObject *) { ++changes; };
        // Set to zero last, so that creating the form and calling New do not count.
        beeps = changes = 0;
    }
    void cleanup()
    {
        form->Free();
        Application->SetMainForm(nullptr);
        // The dialog hooks capture locals of their test by reference, so they must not stay
        // installed after it.
        SetFileDialogHook({});
    }

    // An import adds every colour with its name in one change of the document; a damaged
    // file leaves the list as it was and names file and line.
    void importAddsRowsInOneStep()
    {
        form->SetCurrentColour({9, 9, 9});
        form->btnAddClick(form->btnAdd);
        changes = 0;
        form->Document->SetModified(false);
        const std::string gpl = path("autumn.gpl");
        writeFile(gpl,
                  "GIMP Palette\r\nName: Autumn\r\n255 128 0\tOrange\r\n51 153 204 sky blue\r\n");
        form->ImportPaletteFile(gpl);
        QCOMPARE(form->ColourCount(), 3);
        QCOMPARE(row(2), (std::vector<std::string>{"#FF8000", "255", "128", "0", "Orange"}));
        QCOMPARE(row(3), (std::vector<std::string>{"#3399CC", "51", "153", "204", "sky blue"}));
        QCOMPARE(form->Grid1->Cells(0, 3), std::string("3"));
        QCOMPARE(changes, 1);
        QVERIFY(form->Document->Modified());

        // A line that does not read is skipped, and the box says which and why; a file of
        // nothing but such lines, or with no colour at all, adds nothing and says so.
        std::vector<std::string> told;
        SetMessageBoxHook([&](const std::string &text, const std::string &, unsigned) {
            told.push_back(text);
            return IDOK;
        });
        const std::string bad = path("bad.gpl");
        writeFile(bad, "GIMP Palette\n1 2 3 a\n300 0 0 x\n");
        form->ImportPaletteFile(bad);
        QCOMPARE(form->ColourCount(), 4);
        QCOMPARE(changes, 2);
        QCOMPARE(told.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(told[0]),
                 QString::fromStdString(bad) +
                     " から 1 色を読み込みました。読めなかった 1 行は飛ばしました:\n"
                     "行 3: 赤、緑、青 (0～255) と名前の行として読めません");
        SetMessageBoxHook([](const std::string &, const std::string &, unsigned) { return IDOK; });
        const std::string worse = path("worse.gpl");
        writeFile(worse, "GIMP Palette\n1 2 x\n");
        try {
            form->ImportPaletteFile(worse);
            QFAIL("a palette without a colour line was taken for read");
        } catch (const EPaletteError &e) {
            QCOMPARE(QString::fromStdString(e.Message()),
                     QString::fromStdString(worse) +
                         ": 色として読める行がありません。1 行を読めませんでした:\n"
                         "行 2: 赤、緑、青 (0～255) と名前の行として読めません");
        }
        const std::string noise = path("noise.css");
        writeFile(noise, std::string("\x01\x00\xff{}((((", 10));
        try {
            form->ImportPaletteFile(noise);
            QFAIL("a CSS file without a colour was taken for read");
        } catch (const EPaletteError &e) {
            QCOMPARE(QString::fromStdString(e.Message()),
                     QString::fromStdString(noise) + ": パレットの色が見つかりません");
        }
        QCOMPARE(form->ColourCount(), 4);
        QCOMPARE(changes, 2);
        QVERIFY_THROWS_EXCEPTION(EPaletteError, form->ImportPaletteFile(path("list.txt")));
        QCOMPARE(form->ColourCount(), 4);
        QCOMPARE(changes, 2);
        // An empty palette adds nothing and changes nothing.
        const std::string empty = path("empty.hex");
        writeFile(empty, "");
        form->ImportPaletteFile(empty);
        QCOMPARE(form->ColourCount(), 4);
        QCOMPARE(changes, 2);
    }

    // Export writes every format so that importing it gives the list again; the previous file
    // is kept as the export's own backup (never the backup of the list of the same stem), and
    // no temporary file is left.
    void exportRoundTrips_data()
    {
        QTest::addColumn<int>("format");
        for (int f = 0; f < PaletteFormatCount; ++f)
            QTest::newRow(PaletteFormatExtension(TPaletteFormat(f))) << f;
    }
    void exportRoundTrips()
    {
        QFETCH(int, format);
        const TPaletteFormat f = TPaletteFormat(format);
        form->AddRows({{{255, 128, 0}, "orange"}, {{1, 2, 3}, "空色 café 🎨"}, {{4, 5, 6}, ""}});
        const std::string file = path((std::string("out.") + PaletteFormatExtension(f)).c_str());
        QFile::remove(QString::fromStdString(file));
        const std::string listBackup = TDocument::BackupFileName(path("out.txt"));
        writeFile(listBackup, "the list's backup");
        form->ExportPaletteFile(file, f);
        const std::string first = readFile(file);
        QVERIFY(!first.empty());
        form->ExportPaletteFile(file, f); // the same bytes: nothing on disk changes
        QCOMPARE(readFile(file), first);
        QVERIFY(!QFile::exists(QString::fromStdString(file + ".bak")));
        form->AddRows({{{7, 8, 9}, "more"}});
        form->ExportPaletteFile(file, f);
        QVERIFY(readFile(file) != first);
        QCOMPARE(readFile(file + ".bak"), first);
        QCOMPARE(readFile(listBackup), std::string("the list's backup"));
        QCOMPARE(QDir(dir.path()).entryList(QStringList{".*saving*"}, QDir::Hidden | QDir::Files),
                 QStringList());
        const TPalette written = form->ListPalette();
        form->Document->New();
        form->ImportPaletteFile(file);
        const TPalette back = form->ListPalette();
        QCOMPARE(back.size(), written.size());
        for (std::size_t i = 0; i < back.size(); ++i) {
            QVERIFY(back[i].Colour == written[i].Colour);
            if (f == TPaletteFormat::pfHex)
                QVERIFY(back[i].Name.empty());
            else if (f != TPaletteFormat::pfCss || !written[i].Name.empty())
                QCOMPARE(back[i].Name, written[i].Name);
        }
    }

    // Copy As puts the current row in the form picked and keeps its menu in one order; Copy
    // and Copy Current Colour use the form chosen under Form of Copy, which the settings keep.
    void copyForms()
    {
        form->AddRows({{{51, 153, 204}, ""}});
        form->Grid1->SetRow(1);
        QCOMPARE(form->CopyForm(), TColourTextFormat::ctfHexUpper);
        QCOMPARE(form->mitemCopyAs->Count(), ColourTextFormatCount);
        form->mitemCopyAs->Items(3)->Click();
        QCOMPARE(Clipboard()->AsText(), std::string("hsl(200, 60%, 50%)"));
        for (int i = 0; i < ColourTextFormatCount; ++i) {
            QCOMPARE(form->mitemCopyAs->Items(i)->Caption(),
                     std::string(ColourTextFormatName(static_cast<TColourTextFormat>(i))));
            QVERIFY(!form->mitemCopyAs->Items(i)->Checked());
        }
        form->mitemCopyClick(form->mitemCopy);
        QCOMPARE(Clipboard()->AsText(), std::string("#3399CC"));
        form->mitemCopyForm->Items(int(TColourTextFormat::ctfOklch))->Click();
        QVERIFY(form->mitemCopyForm->Items(int(TColourTextFormat::ctfOklch))->Checked());
        QVERIFY(!form->mitemCopyForm->Items(0)->Checked());
        form->mitemCopyClick(form->mitemCopy);
        QCOMPARE(Clipboard()->AsText(), std::string("oklch(64.75% 0.11866 235.02)"));
        // The editor's colour, not the row's.
        form->SetCurrentColour({255, 0, 0});
        QCOMPARE(form->mitemCopyCurrent->ShortCut(), ShortCut('C', ssCtrl | ssShift));
        form->mitemCopyCurrent->Click();
        QCOMPARE(Clipboard()->AsText(), std::string("oklch(62.8% 0.25768 29.23)"));
        // A new window keeps the choice; an unknown stored name is #RRGGBB.
        cleanup();
        init();
        QCOMPARE(form->CopyForm(), TColourTextFormat::ctfOklch);
        QVERIFY(form->mitemCopyForm->Items(int(TColourTextFormat::ctfOklch))->Checked());
        SetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, "CopyForm", "purple");
        QCOMPARE(form->CopyForm(), TColourTextFormat::ctfHexUpper);
    }

    // A component typed out of range is copied clamped, never as a fourth hex digit.
    void copyClampsTheRow()
    {
        form->AddRows({{{255, 0, 62}, ""}});
        form->Grid1->SetRow(1);
        form->Grid1->SetCells(5, 1, "999");
        form->mitemCopyClick(form->mitemCopy);
        QCOMPARE(Clipboard()->AsText(), std::string("#FF00FF"));
        form->Grid1->SetCells(5, 1, "-5");
        form->CopyColourAs(TColourTextFormat::ctfRgb);
        QCOMPARE(Clipboard()->AsText(), std::string("rgb(255, 0, 0)"));
    }

    void pasteColour()
    {
        Clipboard()->SetAsText(" rgb(10, 20, 30) ");
        form->mitemPasteColorClick(form->mitemPasteColor);
        QCOMPARE(form->ColourEditor->Color(), 10 | (20 << 8) | (30 << 16));
        QCOMPARE(beeps, 0);
        Clipboard()->SetAsText("dark red");
        std::string said;
        SetMessageBoxHook([&](const std::string &text, const std::string &, unsigned) {
            said = text;
            return IDOK;
        });
        form->mitemPasteColorClick(form->mitemPasteColor);
        QCOMPARE(beeps, 1);
        QCOMPARE(said, std::string("色を貼り付けられません。\n"
                                   "クリップボードの文字に色が見つかりません。\n\ndark red"));
        // The first colour of a declaration.
        Clipboard()->SetAsText("  color: #FF8800;\n  margin: 0;\n");
        form->mitemPasteColorClick(form->mitemPasteColor);
        QCOMPARE(form->ColourEditor->Color(), 255 | (136 << 8) | (0 << 16));
        form->SetCurrentColour({10, 20, 30});
        QCOMPARE(form->ColourEditor->Color(), 10 | (20 << 8) | (30 << 16));
        QCOMPARE(form->mitemPasteColor->ShortCut(), ShortCut('V', ssCtrl | ssShift));
        QCOMPARE(form->mitemPasteColor->Caption(), std::string("色を貼り付け(&P)"));
        QCOMPARE(form->mitemCopyAs->Caption(), std::string("形式を選んでコピー(&F)"));
        QCOMPARE(form->mitemImport->Caption(), std::string("インポート(&I)..."));
        QCOMPARE(form->mitemExport->Caption(), std::string("エクスポート(&E)..."));
    }

    // The save dialog's file types choose the encoding; a UTF-8 list takes any character
    // typed into a comment.
    void saveDialogChoosesTheEncoding()
    {
        form->AddRows({{{1, 2, 3}, "空色"}});
        const std::string file = path("typed.txt");
        QFile::remove(QString::fromStdString(file));
        int offered = 0;
        SetFileDialogHook([&](TOpenDialog &d) -> std::optional<std::string> {
            offered = d.FilterIndex;
            d.FilterIndex = 2; // テキストファイル UTF-8
            return file;
        });
        SetMessageBoxHook([](const std::string &, const std::string &, unsigned) { return IDYES; });
        form->mitemSaveAsClick(form->mitemSaveAs);
        QCOMPARE(offered, 1);
        // With the byte order mark: the program's own UTF-8 file is never taken for Shift_JIS.
        QCOMPARE(form->ListEncoding(), TColourListEncoding::cleUtf8Bom);
        QCOMPARE(readFile(file), std::string("\xEF\xBB\xBF"
                                             "1,2,3,空色\r\n"));
        QVERIFY(form->Caption().find("[UTF-8 BOM]") != std::string::npos);
        // Opened again, the dialog offers UTF-8; choosing Shift_JIS saves Shift_JIS.
        SetFileDialogHook([&](TOpenDialog &d) -> std::optional<std::string> {
            offered = d.FilterIndex;
            d.FilterIndex = 1;
            return file;
        });
        form->mitemSaveAsClick(form->mitemSaveAs);
        QCOMPARE(offered, 2);
        QCOMPARE(form->ListEncoding(), TColourListEncoding::cleShiftJIS);
        QCOMPARE(readFile(file), std::string("1,2,3,\x8B\xF3\x90\x46\r\n"));
        SetMessageBoxHook([](const std::string &, const std::string &, unsigned) { return IDOK; });
    }

    // In a UTF-8 list the comment editor takes what Shift_JIS cannot hold.
    void utf8ListTakesAnyCharacterTyped()
    {
        const std::string file = path("utf8.txt");
        // There is no byte order mark, so the encoding has to be found from the bytes of the text.
        writeFile(file, "1,2,3,空色\r\n");
        form->Document->OpenFile(file);
        QCOMPARE(form->ListEncoding(), TColourListEncoding::cleUtf8);
        form->Show();
        form->BringToFrontAndActivate();
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(form)));
        form->Grid1->SetRow(1);
        form->Grid1->SetCol(6);
        form->Grid1->SetEditorMode(true);
        QVERIFY(form->Grid1->InplaceEditor() && form->Grid1->InplaceEditor()->Visible());
        QWidget *editor = WidgetOf(form->Grid1->InplaceEditor());
        // The caret goes behind the existing text, so that typing appends to it and does not
        // replace a selection.
        QTest::keyClick(editor, Qt::Key_End);
        for (QChar ch : QString("é€"))
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QCOMPARE(form->Grid1->Cells(6, 1), std::string("空色é€"));
        QCOMPARE(beeps, 0);
        // Leaving the editor ends the edit before the list is saved.
        form->Grid1->SetFocus();
        form->Document->SaveFile(file);
        QCOMPARE(readFile(file), std::string("1,2,3,空色é€\r\n"));
    }

    // What a drag carries: the program's two formats as before, then the desktop's colour,
    // exactly v * 257 per channel.
    void dragDataOffersTheDesktopColour()
    {
        // 0x00CC9933 is blue CC, green 99 and red 33, which gives the text #3399CC.
        TComPtr<TOle2DataObjColorDesktop> object = TOle2DataObjColorDesktop::Create(0x00CC9933);
        auto mime = std::make_unique<TOleMimeData>(object.Get());
        QCOMPARE(mime->formats(), (QStringList{"Plx_Color", "text/plain", "application/x-color"}));
        // Plx_Color includes the closing NUL, hence the explicit length of 7 + 1 bytes; text/plain
        // has none.
        QCOMPARE(mime->data("Plx_Color"), QByteArray("#3399CC\0", 8));
        QCOMPARE(mime->data("text/plain"), QByteArray("#3399CC"));
        // Red, green, blue and an opaque alpha as 16-bit words in the machine's byte order: 51 *
        // 257 = 13107 = 0x3333, the byte repeated.
        const quint16 v[4] = {51 * 257, 153 * 257, 204 * 257, 0xFFFF};
        QCOMPARE(mime->data("application/x-color"),
                 QByteArray(reinterpret_cast<const char *>(v), sizeof v));
        QVERIFY(mime->hasColor());
        QCOMPARE(qvariant_cast<QColor>(mime->colorData()), QColor(51, 153, 204));
        // The top byte of the value is no channel: it must not reach the words.
        QCOMPARE(XColorBytes(0xFF000000), std::string("\0\0\0\0\0\0\xFF\xFF", 8));
        // The factor 257 maps 0 to 0 and 255 to 65535, so both ends of the range are met exactly.
        for (int c = 0; c < 256; ++c) {
            const std::string b = XColorBytes(c | (c << 8) | (c << 16));
            quint16 w[4];
            std::memcpy(w, b.data(), 8);
            QVERIFY(w[0] == c * 257 && w[1] == c * 257 && w[2] == c * 257 && w[3] == 0xFFFF);
        }
    }
};

// The .moc include has to follow, since the class with Q_OBJECT is defined in this source file.
TINTORA_TEST_MAIN(TestInterchange)
#include "tst_interchange.moc"
