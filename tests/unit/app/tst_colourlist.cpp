// The main window's colour list: its grid, commands and their enabled states, copying,
// drawing, and loading and saving through the window's document handlers.
#include "Application.h"
#include "Clipboard.h"
#include "Filer.h"
#include "KeyState.h"
#include "MainWindowTest.h"
#include "MessageBox.h"
#include "SysUtils.h"
#include "TestFixture.h"
#include "WidgetOf.h"
#include "app/ufrmTintora.h"
#include "resources/FormData.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <iterator>

using namespace tintora;

namespace {

struct Rgb
{
    const char *r, *g, *b;
};

// Hands out its bytes and then fails, as a file whose disk gives up halfway does.
class TFailingStream : public TStream
{
public:
    // FData is used up only as far as failAt, so failAt must not exceed the length of data. Read
    // measures against FFailAt alone and copies from FData without checking its size.
    TFailingStream(std::string data, std::size_t failAt) : FData(std::move(data)), FFailAt(failAt)
    {}
    int Read(void *buffer, int count) override
    {
        // The check comes before any copying, so the bytes before FFailAt are delivered in full
        // and the error comes on the call after them. With failAt 20, a request for 4096 bytes
        // returns 20, and the next request throws.
        if (FPos >= FFailAt) throw EReadError("読み込みエラー");
        // The template argument is spelled out because count is an int and the difference is a
        // size_t, which std::min would not accept together.
        const std::size_t n = std::min<std::size_t>(count, FFailAt - FPos);
        std::memcpy(buffer, FData.data() + FPos, n);
        FPos += n;
        return static_cast<int>(n);
    }
    // Reports zero bytes written, as this stream serves only as a source for loading.
    int Write(const void *, int) override { return 0; }
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override
    {
        // An origin other than soBeginning and soCurrent counts from the end of the whole data,
        // not from the failure point. A reader that seeks to learn the size therefore sees the
        // full length, although it cannot read that far.
        const std::int64_t base = origin == TSeekOrigin::soBeginning ? 0
                                  : origin == TSeekOrigin::soCurrent
                                      ? static_cast<std::int64_t>(FPos)
                                      : static_cast<std::int64_t>(FData.size());
        // Moving to FFailAt or beyond is allowed here; it is the next Read that throws.
        FPos = static_cast<std::size_t>(base + offset);
        return static_cast<std::int64_t>(FPos);
    }

private:
    std::string FData;
    std::size_t FFailAt;
    std::size_t FPos = 0;
};

// The three rows of the list file's worked example, 56 bytes.
const std::string kExample = "255,128,0,orange\r\n"
                             "51,153,204,\"sky blue, light\"\r\n"
                             "0,0,0,\r\n";

std::string readFile(const std::string &path)
{
    // Binary mode keeps the "\r\n" pairs as they are, so results can be compared byte for byte. A
    // file that cannot be opened gives an empty string, the same as an empty file, so a comparison
    // with an empty string does not prove that the file exists.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

class TestColourList : public QObject
{
    Q_OBJECT
    TfrmTintora *form = nullptr;
    // Borrowed from the form, which init creates. It must not be used once cleanup has freed the
    // form.
    TComboGrid *grid = nullptr;
    // initTestCase hands this variable to the test setup once for the whole run, and the count
    // goes on from test to test. That is why init sets it back to zero.
    int beeps = 0;

    TColourState *colour() { return form->ColourEditor; }
    QWidget *gridWidget() { return WidgetOf(grid); }
    // The editor's colour; the list's rows are collected from it.
    void add(int r, int g, int b)
    {
        colour()->SetColor(r | (g << 8) | (b << 16));
        form->btnAddClick(form->btnAdd);
    }
    void loadExample()
    {
        TMemoryStream s;
        s.SetData(std::vector<char>(kExample.begin(), kExample.end()));
        form->Document->LoadFromStream(&s);
    }
    std::vector<std::string> row(int r)
    {
        std::vector<std::string> cells;
        for (int c = 0; c < 7; ++c)
            cells.push_back(grid->Cells(c, r));
        return cells;
    }
    QImage paintedGrid()
    {
        gridWidget()->repaint();
        return gridWidget()->grab().toImage();
    }
    QColor pixel(const QImage &img, const TRect &r, int dx, int dy)
    {
        return img.pixelColor(r.Left + dx, r.Top + dy);
    }

private slots:
    void initTestCase() { test::InitializeMainWindowForTest(beeps); }
    void init()
    {
        Application->CreateForm(form);
        // The window comes back where an earlier test left it: give every test the design size.
        form->SetBounds(333, 123, 509, 288);
        grid = form->Grid1;
        // Starts from an empty, unmodified list. The beep count is cleared after this, so a sound
        // made during the setup is not charged to the test.
        form->Document->New();
        beeps = 0;
    }
    void cleanup()
    {
        form->Free();
        // The form was just freed, so the application must not go on pointing to it when the next
        // test creates another.
        Application->SetMainForm(nullptr);
    }

    void gridSettingsComeFromTheStoredForm()
    {
        QCOMPARE(grid->Parent(), form->Panel3);
        QCOMPARE(grid->Align(), TAlign::alClient);
        QCOMPARE(grid->ColCount(), 7);
        QCOMPARE(grid->FixedCols(), 1);
        QCOMPARE(grid->FixedRows(), 1);
        QCOMPARE(grid->DefaultRowHeight(), 17);
        QCOMPARE(grid->Font().Name, std::string("ＭＳ ゴシック"));
        // The whole set is compared, so an option too many fails the test just as a missing one
        // does.
        QCOMPARE(grid->Options(), TGridOptions(goFixedVertLine | goFixedHorzLine | goVertLine |
                                               goHorzLine | goDrawFocusSelected | goColSizing |
                                               goRowMoving | goEditing | goThumbTracking));
        struct Col
        {
            const char *heading;
            // A width of -1 means that the width is not checked. It stands for the comment column,
            // whose width follows the window and is tested on its own.
            int width;
            TCellAlignment align;
            bool editable;
            int maxLength;
        };
        const Col cols[] = {
            {"行", 26, caCenter | caVCenter, true, 0},    {"色", 32, caLeft | caVCenter, false, 0},
            {"16進", 60, caRight | caVCenter, false, 20}, {"赤", 32, caRight | caVCenter, false, 0},
            {"緑", 30, caRight | caVCenter, false, 0},    {"青", 30, caLeft | caVCenter, true, 0},
            {"コメント", -1, caLeft | caVCenter, true, 0}};
        for (int c = 0; c < 7; ++c) {
            const TCellKind &k = grid->CellKinds(c);
            QCOMPARE(grid->Cells(c, 0), std::string(cols[c].heading));
            if (cols[c].width >= 0) QCOMPARE(grid->ColWidths(c), cols[c].width);
            QCOMPARE(k.Kind, ctText);
            QCOMPARE(k.CellAlignment(), cols[c].align);
            QCOMPARE(k.TitleAlignment(), TCellAlignment(caCenter | caVCenter));
            QCOMPARE(k.Editable, cols[c].editable);
            QCOMPARE(k.MaxLength, cols[c].maxLength);
            QCOMPARE(k.TextMargin, std::int8_t(2));
            QCOMPARE(k.DropDownWidth, 0);
            QVERIFY(k.Items().Text(0).empty() && k.Items().Text(1).empty());
        }
        // The stored form is exactly what the grid's own writer gives for the built grid.
        TMemoryStream written;
        // The byte comparison catches differences in properties that the checks above do not name
        // one by one.
        WriteDefinedProperties(written, [&](TFiler &f) { grid->DefineProperties(f); });
        const std::string_view stored = StoredFormData("frmTintora.Grid1");
        // Without this check, a missing stored entry would match a writer that produced nothing,
        // and the comparison would pass for no good reason.
        QVERIFY(!stored.empty());
        QCOMPARE(written.AsString(), std::string(stored));
    }

    void startsEmptyWithTheCommandsDisabled()
    {
        QCOMPARE(form->ColourCount(), 0);
        // One heading row and one blank placeholder row. The grid has two rows with no colour and
        // also with one, so only ColourCount tells the two cases apart.
        QCOMPARE(grid->RowCount(), 2);
        QCOMPARE(row(1), std::vector<std::string>(7));
        for (TControl *c :
             std::initializer_list<TControl *>{form->btnUp, form->btnDown, form->btnDel})
            QVERIFY(!c->Enabled());
        for (TMenuItem *m : {form->mitem1Up, form->mitem1Down, form->mitemDelete})
            QVERIFY(!m->Enabled());
        QVERIFY(form->btnAdd->Enabled() && form->btnCopy->Enabled());
        // The blank row copies and drags black.
        form->mitemCopyClick(form->btnCopy);
        QCOMPARE(Clipboard()->AsText(), std::string("#000000"));
        QCOMPARE(form->RowColour(1), 0);
        // With one colour there is still nothing to delete; the list never goes below one.
        add(1, 2, 3);
        QVERIFY(!form->btnDel->Enabled());
        // Calling the handler directly gets past the disabled button, so the handler itself has to
        // refuse to delete the last colour.
        form->btnDelClick(form->btnDel);
        QCOMPARE(form->ColourCount(), 1);
    }

    void addFillsTheNextRowAndMarksTheDocument()
    {
        add(51, 153, 204);
        QCOMPARE(grid->RowCount(), 2); // the placeholder row is reused
        QCOMPARE(row(1), (std::vector<std::string>{"1", "", "#3399CC", "51", "153", "204", ""}));
        QCOMPARE(grid->Row(), 1);
        QCOMPARE(grid->Col(), 6); // ready for the comment
        QVERIFY(form->Document->Modified());
        // Cleared so that the second add has to set the flag by itself; otherwise the mark left by
        // the first would satisfy the check below.
        form->Document->SetModified(false);
        add(255, 128, 0);
        QCOMPARE(grid->RowCount(), 3);
        QCOMPARE(row(2), (std::vector<std::string>{"2", "", "#FF8000", "255", "128", "0", ""}));
        QCOMPARE(grid->Row(), 2);
        QVERIFY(form->Document->Modified());
        QCOMPARE(form->ColourCount(), 2);
    }

    // Qt Test runs the test of the same name once for each row given here, with init and cleanup
    // around each run, so the rows do not influence one another. The column current is a grid row,
    // counted from 1.
    void commandStatesFollowTheCurrentRow_data()
    {
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("del");
        QTest::newRow("one colour") << 1 << 1 << false << false << false;
        QTest::newRow("first of three") << 3 << 1 << false << true << true;
        QTest::newRow("middle of three") << 3 << 2 << true << true << true;
        QTest::newRow("last of three") << 3 << 3 << true << false << true;
        QTest::newRow("last of two") << 2 << 2 << true << false << true;
    }
    void commandStatesFollowTheCurrentRow()
    {
        QFETCH(int, colours);
        QFETCH(int, current);
        for (int i = 0; i < colours; ++i)
            add(i, i, i);
        // Moving the current cell is a click of the grid: the commands follow it.
        grid->SetRow(current == 1 ? 2 : 1);
        // The step to another row beforehand makes this a real move. After three adds the grid
        // already stands on row 3, and setting row 3 again would change nothing for the commands
        // to follow.
        grid->SetRow(current);
        QTEST(form->btnUp->Enabled(), "up");
        QTEST(form->btnDown->Enabled(), "down");
        QTEST(form->btnDel->Enabled(), "del");
        QTEST(form->mitem1Up->Enabled(), "up");
        QTEST(form->mitem1Down->Enabled(), "down");
        QTEST(form->mitemDelete->Enabled(), "del");
    }

    void deleteMovesTheRowsBelowUpAndRenumbers()
    {
        add(10, 0, 0);
        add(20, 0, 0);
        add(30, 0, 0);
        // The comment goes on the last row to show that whole rows move up. After row 1 is deleted
        // it has to appear in row 2, beside the red value 30, with the row's number changed from 3
        // to 2.
        grid->SetCells(6, 3, "third");
        form->Document->SetModified(false);
        grid->SetRow(1);
        form->btnDelClick(form->btnDel);
        QCOMPARE(form->ColourCount(), 2);
        QCOMPARE(grid->RowCount(), 3);
        QCOMPARE(row(1), (std::vector<std::string>{"1", "", "#140000", "20", "0", "0", ""}));
        QCOMPARE(row(2), (std::vector<std::string>{"2", "", "#1E0000", "30", "0", "0", "third"}));
        QVERIFY(form->Document->Modified());
        // Deleting the last row leaves the current row on the new last one.
        grid->SetRow(2);
        form->btnDelClick(form->btnDel);
        QCOMPARE(form->ColourCount(), 1);
        QCOMPARE(grid->RowCount(), 2);
        // Rows 20 and 30 were left, and deleting row 2 removed 30. The survivor's value is checked
        // because the counts alone would also fit if the wrong row had gone.
        QCOMPARE(grid->Cells(3, 1), std::string("20"));
    }

    void deleteGridRows_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("left"); // the red cells of the rows left, joined
        QTest::newRow("one in the middle") << 2 << 1 << "1,3,4";
        QTest::newRow("two from the top") << 1 << 2 << "3,4";
        QTest::newRow("count cut at the end") << 3 << 9 << "1,2";
        QTest::newRow("count zero") << 2 << 0 << "1,2,3,4";
        QTest::newRow("fixed first row") << 0 << 1 << "1,2,3,4";
    }
    void deleteGridRows()
    {
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QString, left);
        for (int i = 1; i <= 4; ++i)
            add(i, 0, 0);
        // The cases pin down the limits: first 3 with count 9 removes rows 3 and 4 and stops
        // there, while a count of 0 or a first row among the headings removes nothing.
        DeleteGridRows(grid, first, count);
        QStringList reds;
        for (int r = 1; r < grid->RowCount(); ++r)
            reds << QString::fromStdString(grid->Cells(3, r));
        QCOMPARE(reds.join(','), left);
    }

    void moveUpAndDownSwapRowsButKeepTheNumbers()
    {
        add(1, 0, 0);
        add(2, 0, 0);
        add(3, 0, 0);
        grid->SetCells(6, 2, "two");
        form->Document->SetModified(false);
        grid->SetRow(2);
        form->btnUpClick(form->btnUp);
        // Column 0 stays with the position and the other cells travel with the colour: row 1 keeps
        // the number "1" but now holds red 2 and its comment.
        QCOMPARE(row(1), (std::vector<std::string>{"1", "", "#020000", "2", "0", "0", "two"}));
        QCOMPARE(row(2), (std::vector<std::string>{"2", "", "#010000", "1", "0", "0", ""}));
        QCOMPARE(grid->Row(), 1);
        QVERIFY(form->Document->Modified());
        QCOMPARE(colour()->Color(), 2); // the moved row is selected, its colour in the editor
        // The first row cannot go up, nor the last down.
        form->btnUpClick(form->btnUp);
        QCOMPARE(grid->Cells(3, 1), std::string("2"));
        grid->SetRow(3);
        form->btnDownClick(form->btnDown);
        QCOMPARE(grid->Cells(3, 3), std::string("3"));
        grid->SetRow(1);
        form->btnDownClick(form->btnDown);
        // The rows stood at 2, 1, 3 after the move up, and the two refused moves left them so.
        // Moving row 1 down restores 1, 2, 3, so red 2 is back in row 2 and the current row has
        // gone with it.
        QCOMPARE(grid->Cells(3, 2), std::string("2"));
        QCOMPARE(grid->Cells(0, 2), std::string("2"));
        QCOMPARE(grid->Row(), 2);
    }

    void draggingARowByItsNumberRenumbers()
    {
        add(1, 0, 0);
        add(2, 0, 0);
        add(3, 0, 0);
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
        form->Document->SetModified(false);
        // The drag starts in the number column, which is the grid's fixed column. Both rectangles
        // are taken before the press, while the rows are still in their first order.
        const TRect from = grid->CellRect(0, 3), to = grid->CellRect(0, 1);
        QTest::mousePress(gridWidget(), Qt::LeftButton, {}, QPoint(from.Left + 5, from.Top + 5));
        QTest::mouseMove(gridWidget(), QPoint(to.Left + 5, to.Top + 5));
        QTest::mouseRelease(gridWidget(), Qt::LeftButton, {}, QPoint(to.Left + 5, to.Top + 5));
        QStringList numbers, reds;
        for (int r = 1; r <= 3; ++r) {
            numbers << QString::fromStdString(grid->Cells(0, r));
            reds << QString::fromStdString(grid->Cells(3, r));
        }
        QCOMPARE(numbers.join(','), QString("1,2,3"));
        // Dropping row 3 on row 1 pushes the other two down: 1, 2, 3 becomes 3, 1, 2. The numbers
        // beside them still read 1, 2, 3 because they are written again after the move.
        QCOMPARE(reds.join(','), QString("3,1,2"));
        QVERIFY(form->Document->Modified());
    }

    void selectingARowLoadsItsColour_data()
    {
        QTest::addColumn<QString>("blue");
        QTest::addColumn<int>("colour");
        // The shifts bind tighter than the |, so this is red, green and blue packed as in add.
        // Where blue counts as 0, as for "x" and "-1", its term is simply left out in the rows
        // below.
        QTest::newRow("as added") << "204" << (51 | 153 << 8 | 204 << 16);
        QTest::newRow("blue edited") << "100" << (51 | 153 << 8 | 100 << 16);
        QTest::newRow("blue not a number") << "x" << (51 | 153 << 8);
        // The editor takes 0..255 only; the list keeps what it holds.
        QTest::newRow("blue above 255") << "300" << (51 | 153 << 8 | 255 << 16);
        QTest::newRow("blue negative") << "-1" << (51 | 153 << 8);
    }
    void selectingARowLoadsItsColour()
    {
        QFETCH(QString, blue);
        QFETCH(int, colour);
        add(51, 153, 204);
        // A second row is needed so that the grid stands on row 2 and the SetRow(1) below is a
        // real change, which loads the colour into the editor.
        add(0, 0, 0);
        grid->SetCells(5, 1, blue.toStdString());
        grid->SetRow(1);
        // The fetched value named colour hides the helper of that name, hence the this->.
        QCOMPARE(this->colour()->Color(), colour);
        QCOMPARE(grid->Cells(5, 1), blue.toStdString());
        // Column 2 is written only when a row is added or loaded.
        QCOMPARE(grid->Cells(2, 1), std::string("#3399CC"));
    }

    void copyTakesTheListsRowNotTheEditor_data()
    {
        QTest::addColumn<QString>("r");
        QTest::addColumn<QString>("g");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("text");
        QTest::newRow("orange") << "255"
                                << "128"
                                << "0"
                                << "#FF8000";
        QTest::newRow("sky blue") << "51"
                                  << "153"
                                  << "204"
                                  << "#3399CC";
        QTest::newRow("not numbers count as 0") << "abc"
                                                << ""
                                                << "12"
                                                << "#00000C";
        // Clamped as the editor clamps: always a colour another program reads.
        QTest::newRow("above 255 clamped") << "256"
                                           << "0"
                                           << "999"
                                           << "#FF00FF";
        QTest::newRow("negative clamped") << "-1"
                                          << "0"
                                          << "0"
                                          << "#000000";
    }
    void copyTakesTheListsRowNotTheEditor()
    {
        QFETCH(QString, r);
        QFETCH(QString, g);
        QFETCH(QString, b);
        add(1, 1, 1);
        add(2, 2, 2);
        grid->SetCells(3, 1, r.toStdString());
        grid->SetCells(4, 1, g.toStdString());
        grid->SetCells(5, 1, b.toStdString());
        grid->SetRow(1);
        colour()->SetColor(0x123456);
        form->mitemCopy->Click();
        QTEST(QString::fromStdString(Clipboard()->AsText()), "text");
    }

    void swatchesAndThePlaceholderRowAreDrawn()
    {
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
        // An empty list: row 1 is blank, whatever its cells hold, in the grid's background.
        for (int c = 0; c < 7; ++c)
            grid->SetCells(c, 1, "8888");
        QImage img = paintedGrid();
        const TRect fixed = grid->CellRect(0, 1), hex = grid->CellRect(2, 1);
        // One pixel near the corner of each cell serves as its background colour. The loops below
        // compare the rest with it, so any part of an "8888" that was drawn would show up. They
        // stay clear of the borders, whose colours differ.
        const QColor fixedBg = pixel(img, fixed, 3, 3), hexBg = pixel(img, hex, 3, 3);
        for (int x = 2; x < fixed.Width() - 2; ++x)
            for (int y = 2; y < fixed.Height() - 2; ++y)
                QCOMPARE(pixel(img, fixed, x, y), fixedBg);
        for (int x = 1; x < hex.Width(); ++x)
            for (int y = 1; y < hex.Height(); ++y)
                QCOMPARE(pixel(img, hex, x, y), hexBg);

        add(51, 153, 204);
        add(255, 128, 0);
        grid->SetCells(5, 2, "300"); // out of range: drawn as far as a swatch goes
        grid->SetRow(1);
        // Puts the current cell in row 1 but outside the swatch column, so that the swatch is
        // first seen without its focus mark.
        grid->SetCol(3);
        img = paintedGrid();
        const TRect s1 = grid->CellRect(1, 1), s2 = grid->CellRect(1, 2);
        QCOMPARE(pixel(img, s1, s1.Width() / 2, s1.Height() / 2), QColor(51, 153, 204));
        // Pixels of the top edge that are not the swatch's colour: the focus mark's dots.
        auto marked = [&](const QImage &im) {
            int n = 0;
            for (int x = 0; x < s1.Width(); ++x)
                n += pixel(im, s1, x, 0) != QColor(51, 153, 204);
            return n;
        };
        QCOMPARE(marked(img), 0); // not the current cell
        // The blue cell holds 300 and is painted as 255, while red 255 and green 128 are painted
        // as they are.
        QCOMPARE(pixel(img, s2, s2.Width() / 2, s2.Height() / 2), QColor(255, 128, 255));
        // The current swatch carries the focus mark on its edge.
        grid->SetCol(1);
        img = paintedGrid();
        QCOMPARE(pixel(img, s1, s1.Width() / 2, s1.Height() / 2), QColor(51, 153, 204));
        // The mark is dotted, with every second pixel of the edge changed: 16 of them for a swatch
        // 32 pixels wide.
        QCOMPARE(marked(img), s1.Width() / 2);
    }

    void commentColumnTakesTheRestOfTheWidth()
    {
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
        auto others = [&] {
            int w = 0;
            for (int c = 0; c < 6; ++c)
                w += grid->ColWidths(c);
            return w;
        };
        QCOMPARE(grid->ColWidths(6), grid->ClientWidth() - 6 - others());
        const int before = grid->ColWidths(6);
        form->SetWidth(form->Width() - 15);
        // The six fixed widths add up to 210 before and after, so the comment column alone gives
        // up the 15 pixels.
        QCOMPARE(others(), 26 + 32 + 60 + 32 + 30 + 30);
        QCOMPARE(grid->ColWidths(6), before - 15);
        // No narrower than the toolbar beside the colour panel: the window stops at that, and
        // the comment keeps what is left, never less than nothing.
        form->SetWidth(300);
        QCOMPARE(form->ClientWidth(), form->Panel1->ClientWidth() + form->Panel2->Width());
        QVERIFY(form->Panel1->ClientWidth() >= form->pboxSpoit->Left() + form->pboxSpoit->Width());
        QVERIFY(grid->ColWidths(6) >= 0);
    }

    void theNumberColumnFitsTheLargestRowNumber_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("three") << 3;
        QTest::newRow("9,999") << 9999;
        QTest::newRow("10,000") << 10000;
        QTest::newRow("100,000") << 100000;
    }
    void theNumberColumnFitsTheLargestRowNumber()
    {
        QFETCH(int, rows);
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
        QTemporaryDir dir;
        const std::string path = dir.filePath("long.txt").toStdString();
        {
            // The stream is closed at the end of this block, which writes out what is still
            // buffered. OpenFile below could otherwise find only part of the rows.
            std::ofstream out(path, std::ios::binary);
            for (int r = 0; r < rows; ++r)
                out << "1,2,3,\r\n";
        }
        form->Document->OpenFile(path);
        QCOMPARE(form->ColourCount(), rows);
        // The widest number is the last row's, drawn 2 pixels in from the cell's left edge.
        const QFontMetrics fm(gridWidget()->font());
        const int text = fm.horizontalAdvance(QString::number(rows));
        // The column grows only when the number and 2 pixels on each side no longer fit into 26. A
        // number 22 pixels wide still gives 26, one 23 pixels wide gives 27.
        QCOMPARE(grid->ColWidths(0), std::max(26, 2 + text + 2));
        // The other columns keep their widths; the comment takes what is left.
        int others = 0;
        for (int c = 0; c < 6; ++c)
            others += grid->ColWidths(c);
        QCOMPARE(others - grid->ColWidths(0), 32 + 60 + 32 + 30 + 30);
        // A wide number column takes its extra pixels from the comment, which stops at 0 where
        // nothing is left.
        QCOMPARE(grid->ColWidths(6), std::max(0, grid->ClientWidth() - 6 - others));
        // And back to its own width for a short list.
        form->Document->New();
        QCOMPARE(grid->ColWidths(0), 26);
    }

    // A Shift_JIS list takes every character typed or pasted into a comment (the save asks for
    // UTF-8 when one needs it); the list is changed only when the text changed.
    void editingTheCommentTakesAnyCharacter()
    {
        form->Show();
        form->BringToFrontAndActivate();
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(form)));
        add(1, 2, 3);
        form->Document->SetModified(false);
        QCOMPARE(grid->Col(), 6);
        grid->SetEditorMode(true);
        QVERIFY(grid->InplaceEditor() && grid->InplaceEditor()->Visible());
        QWidget *editor = WidgetOf(grid->InplaceEditor());
        QTest::keyClicks(editor, "ab");
        for (QChar ch : QString("é空")) // é has no place in the file's code page
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QCOMPARE(grid->Cells(6, 1), std::string("abé空"));
        Clipboard()->SetAsText("x\u00f1");
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(grid->Cells(6, 1), std::string("abé空xñ"));
        QCOMPARE(beeps, 0);
        QCOMPARE(form->ListEncoding(), TColourListEncoding::cleShiftJIS);
        // Leaving the editor after a change marks the document changed; after none it does not.
        QVERIFY(!form->Document->Modified());
        grid->SetFocus();
        QVERIFY(form->Document->Modified());
        form->Document->SetModified(false);
        grid->SetEditorMode(true);
        grid->SetFocus();
        QVERIFY(!form->Document->Modified());
        grid->SetEditorMode(true);
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, "z");
        QTest::keyClick(editor, Qt::Key_Backspace);
        grid->SetFocus();
        QVERIFY(!form->Document->Modified());
    }

    void loadAndSaveThroughTheDocument()
    {
        QTemporaryDir dir;
        const std::string path = dir.filePath("list.txt").toStdString();
        {
            // The unnamed stream is destroyed at the end of this statement, so the file is
            // complete and closed before it is opened below.
            std::ofstream(path, std::ios::binary) << kExample;
        }
        form->Document->OpenFile(path);
        QCOMPARE(form->ColourCount(), 3);
        QCOMPARE(grid->RowCount(), 4);
        // Loaded rows hold two apostrophes in the swatch column, where rows made by the add button
        // hold an empty string.
        QCOMPARE(row(1),
                 (std::vector<std::string>{"1", "''", "#FF8000", "255", "128", "0", "orange"}));
        QCOMPARE(row(2), (std::vector<std::string>{"2", "''", "#3399CC", "51", "153", "204",
                                                   "sky blue, light"}));
        QCOMPARE(row(3), (std::vector<std::string>{"3", "''", "#000000", "0", "0", "0", ""}));
        QVERIFY(!form->Document->Modified());
        // The commands follow the loaded list once it is on screen.
        form->UpdateCommands();
        QVERIFY(form->btnDel->Enabled());

        const std::string copy = dir.filePath("copy.txt").toStdString();
        form->Document->SaveFile(copy);
        // An exact round trip also fixes when quotes are written: around "sky blue, light", which
        // contains a comma, but not around orange.
        QCOMPARE(readFile(copy), kExample);

        // An empty file gives an empty list, and an empty list an empty file.
        const std::string empty = dir.filePath("empty.txt").toStdString();
        std::ofstream(empty, std::ios::binary).close();
        form->Document->OpenFile(empty);
        QCOMPARE(form->ColourCount(), 0);
        QCOMPARE(grid->RowCount(), 2);
        QCOMPARE(row(1), std::vector<std::string>(7));
        form->Document->SaveFile(copy);
        // The file held the example from the save before, so the empty result shows that it was
        // really overwritten and not just that nothing could be read.
        QCOMPARE(readFile(copy), std::string());
    }

    void aFailedLoadLeavesListAndDocumentAsTheyWere()
    {
        QTemporaryDir dir;
        const std::string path = dir.filePath("first.txt").toStdString();
        std::ofstream(path, std::ios::binary) << kExample;
        form->Document->OpenFile(path);
        // An unsaved fourth row makes the state worth protecting: the failed load has to keep this
        // row and the modified flag, not just what the first file contained.
        add(9, 9, 9);
        QVERIFY(form->Document->Modified());
        const std::vector<std::string> r1 = row(1), r4 = row(4);

        // The second file fails after its first two lines have been read.
        const std::string other = "1,2,3,a\r\n4,5,6,b\r\n7,8,9,c\r\n";
        // Each line is 9 bytes long, so 20 bytes cover two whole lines and the "7," of the third.
        // The error arrives when rows from the new file are already known.
        TFailingStream failing(other, 20);
        QVERIFY_THROWS_EXCEPTION(EReadError, form->Document->LoadFromStream(&failing));
        QCOMPARE(form->ColourCount(), 4);
        QCOMPARE(grid->RowCount(), 5);
        QCOMPARE(row(1), r1);
        QCOMPARE(row(4), r4);
        QCOMPARE(form->Document->FileName(), path);
        QVERIFY(form->Document->Modified());
        // A file that cannot be opened at all changes nothing either.
        QVERIFY_THROWS_EXCEPTION(
            EFOpenError, form->Document->OpenFile(dir.filePath("missing.txt").toStdString()));
        QCOMPARE(form->ColourCount(), 4);
        QCOMPARE(form->Document->FileName(), path);
    }

    void aCommentShiftJisCannotHoldAsksToSaveAsUtf8First()
    {
        QTemporaryDir dir;
        const std::string path = dir.filePath("list.txt").toStdString();
        std::ofstream(path, std::ios::binary) << kExample;
        form->Document->OpenFile(path);
        QCOMPARE(form->ListEncoding(), TColourListEncoding::cleShiftJIS);
        grid->SetCells(6, 2, "caf\u00e9");
        std::vector<std::string> asked;
        int answer = IDNO;
        SetMessageBoxHook([&](const std::string &text, const std::string &, unsigned) {
            asked.push_back(text);
            return answer;
        });
        // No: nothing is saved, before the backup is kept or the file created.
        QVERIFY_THROWS_EXCEPTION(EAbort, form->mitemSaveClick(form->mitemSave));
        QCOMPARE(asked.size(), std::size_t(1));
        QVERIFY2(asked[0].find("UTF-8") != std::string::npos, asked[0].c_str());
        QCOMPARE(readFile(path), kExample);
        QVERIFY(!QFile::exists(dir.filePath("list.bak")));
        QCOMPARE(form->ListEncoding(), TColourListEncoding::cleShiftJIS);
        // The handler itself writes nothing of such a list in Shift_JIS either.
        TMemoryStream out;
        QVERIFY_THROWS_EXCEPTION(EColourListSaveError,
                                 form->DocumentSaveToStream(form->Document, &out));
        QCOMPARE(out.Data().size(), std::size_t(0));
        // Yes, here from the save the question on closing starts: the list is saved as UTF-8,
        // every character kept, and the caption says so.
        answer = IDYES;
        form->Document->Changed();
        QVERIFY(form->Document->CloseQuery());
        QCOMPARE(asked.size(), std::size_t(3)); // the save question, then the encoding one
        // With the byte order mark: the program's own UTF-8 file is never taken for Shift_JIS.
        QCOMPARE(form->ListEncoding(), TColourListEncoding::cleUtf8Bom);
        QCOMPARE(readFile(path), std::string("\xEF\xBB\xBF"
                                             "255,128,0,orange\r\n51,153,204,caf\u00e9\r\n"
                                             "0,0,0,\r\n"));
        QCOMPARE(readFile(dir.filePath("list.bak").toStdString()), kExample);
        QVERIFY2(form->Caption().find("[UTF-8 BOM]") != std::string::npos, form->Caption().c_str());
        SetMessageBoxHook([](const std::string &, const std::string &, unsigned) { return IDOK; });
        // Read again, the file is UTF-8, and a save gives it back byte for byte.
        const std::string saved = readFile(path);
        form->Document->OpenFile(path);
        QCOMPARE(form->ListEncoding(), TColourListEncoding::cleUtf8Bom);
        QCOMPARE(grid->Cells(6, 2), std::string("caf\u00e9"));
        form->Document->SaveFile(path);
        QCOMPARE(readFile(path), saved);
        // New lists are Shift_JIS again.
        form->Document->New();
        QCOMPARE(form->ListEncoding(), TColourListEncoding::cleShiftJIS);
    }
};

TINTORA_APP_TEST_MAIN(TestColourList)

#include "tst_colourlist.moc"
