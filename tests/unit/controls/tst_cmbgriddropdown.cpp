// The combo grid's drop-down editor on a real (offscreen) window: the button, opening and
// closing the list by mouse and keys, its width and selection, copying the choice into the
// cell, the end of an edit when the list takes the focus, and the grid's cancel mode.
#include "ExtCtrls.h"
#include "Forms.h"
#include "TestFixture.h"
#include "WidgetOf.h"
#include "controls/CmbGrid.h"

#include <QImage>
#include <QListWidget>
#include <QTest>

using namespace tintora;

namespace {

enum : int { TextCol = 1, DropCol = 2 };

struct Fixture
{
    TForm form{nullptr};
    TComboGrid *grid = new TComboGrid(&form);
    TPanel *other = new TPanel(&form);
    std::vector<std::pair<int, int>> clicks;
    int editEnds = 0;
    explicit Fixture(int dropDownWidth = 0)
    {
        form.SetBounds(0, 0, 460, 300);
        grid->SetParent(&form);
        grid->SetBounds(0, 0, 400, 200);
        other->SetParent(&form);
        other->SetBounds(0, 220, 100, 40);
        grid->SetColCount(4);
        grid->SetRowCount(5);
        grid->SetDefaultRowHeight(22);
        grid->SetDefaultColWidth(90);
        grid->SetOptions(grid->Options() | goEditing);
        TCellKind &k = grid->CellKinds(DropCol);
        k.Kind = ctDropDown;
        for (const char *s : {"Red", "Green", "Blue", "Yes"})
            k.Items().Add(s);
        k.DropDownWidth = dropDownWidth;
        grid->OnGridBtnClick = [this](TObject *, int c, int r) { clicks.push_back({c, r}); };
        grid->OnEditEnd = [this](TObject *) { ++editEnds; };
        form.Show();
        QWidget *fw = WidgetOf(form);
        if (!QTest::qWaitForWindowExposed(fw)) qWarning("window not exposed");
        fw->activateWindow();
        if (!QTest::qWaitForWindowActive(fw)) qWarning("window not active");
    }
    // Opens the editor on (col, 1) with the given cell text.
    TComboInplaceEdit *Edit(int col, const std::string &text)
    {
        grid->SetCells(col, 1, text);
        grid->SetFocus();
        grid->SetCol(col);
        grid->SetRow(1);
        QTest::keyClick(WidgetOf(grid), Qt::Key_F2);
        auto *e = dynamic_cast<TComboInplaceEdit *>(grid->InplaceEditor());
        if (!e || !e->Visible()) qWarning("the editor did not open");
        editEnds = 0;
        return e;
    }
    static QWidget *W(TControl *c) { return WidgetOf(c); }
    static QPoint ButtonPoint(TComboInplaceEdit *e)
    {
        return QPoint(e->Width() - ButtonWidth() / 2, e->Height() / 2);
    }
    static QListWidget *List(TComboInplaceEdit *e)
    {
        return static_cast<QListWidget *>(W(e->ListBox()));
    }
};

QImage Shot(TControl *c)
{
    return WidgetOf(c)->grab().toImage();
}

} // namespace

class CmbGridDropDownTest : public QObject
{
    Q_OBJECT
private slots:
    void listWidth_data();
    void listWidth();
    void selectionOnOpen_data();
    void selectionOnOpen();
    void openingEndsTheEditOnce();
    void arrowsCopyAndEnterCloses();
    void escapeInEditorClosesWithoutCopying();
    void altDownToggles();
    void buttonClickOpensAndCloses();
    void releaseInListPicksAndCloses();
    void cancelModeClosesOnPressElsewhere();
    void buttonDrawing();
    void textColumnHasNoButton();
    void anotherWindowActivatedEndsTheEdit();
};

void CmbGridDropDownTest::listWidth_data()
{
    QTest::addColumn<int>("dropDownWidth");
    QTest::addColumn<int>("expected"); // -1: the editor's width
    QTest::newRow("0: as wide as the editor") << 0 << -1;
    QTest::newRow("narrower than the editor: the editor's") << 40 << -1;
    QTest::newRow("wider than the editor: its own") << 250 << 250;
}

void CmbGridDropDownTest::listWidth()
{
    QFETCH(int, dropDownWidth);
    QFETCH(int, expected);
    Fixture f(dropDownWidth);
    TComboInplaceEdit *e = f.Edit(DropCol, "Red");
    QVERIFY(e->ListBox());
    QVERIFY(!e->ListBox()->Visible());
    e->DropDown();
    TInplaceListBox *l = e->ListBox();
    QVERIFY(l->Visible());
    QCOMPARE(l->Width(), expected < 0 ? e->Width() : expected);
    QCOMPARE(l->Height(), 97); // the list keeps its own height
    // Directly under the editor, on the desktop.
    const TPoint under = e->ClientToScreen(TPoint{0, e->Height()});
    QCOMPARE(Fixture::W(l)->geometry().topLeft(), QPoint(under.X, under.Y));
    QVERIFY(Fixture::W(l)->isWindow());
}

void CmbGridDropDownTest::selectionOnOpen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::newRow("an entry") << "Blue" << 2;
    QTest::newRow("an entry in other letter case") << "yES" << 3;
    QTest::newRow("no entry: nothing selected") << "Purple" << -1;
    QTest::newRow("empty: nothing selected") << "" << -1;
}

void CmbGridDropDownTest::selectionOnOpen()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    Fixture f;
    TComboInplaceEdit *e = f.Edit(DropCol, text.toStdString());
    e->DropDown();
    QCOMPARE(e->ListBox()->ItemIndex(), index);
    QCOMPARE(QString::fromStdString(e->Text()), text); // opening alone copies nothing
    QCOMPARE(Fixture::W(e)->property("selectedText").toString(), text); // selected whole
    QVERIFY(f.clicks.empty());
}

void CmbGridDropDownTest::openingEndsTheEditOnce()
{
    Fixture f;
    TComboInplaceEdit *e = f.Edit(DropCol, "Red");
    QCOMPARE(QApplication::focusWidget(), Fixture::W(e));
    e->DropDown();
    QCOMPARE(f.editEnds, 1); // the focus moved to the list
    QCOMPARE(QApplication::focusWidget(), Fixture::W(e->ListBox()));
    QVERIFY(e->ListBox()->Visible()); // losing the focus to the list does not close it
    // Closing the list gives the keys back to the editor; leaving it ends the edit again.
    e->DropDown();
    QVERIFY(!e->ListBox()->Visible());
    QCOMPARE(f.editEnds, 1);
    QCOMPARE(QApplication::focusWidget(), Fixture::W(e));
    WidgetOf(f.other)->setFocusPolicy(Qt::StrongFocus);
    WidgetOf(f.other)->setFocus(Qt::MouseFocusReason);
    QCOMPARE(f.editEnds, 2);
}

void CmbGridDropDownTest::arrowsCopyAndEnterCloses()
{
    Fixture f;
    TComboInplaceEdit *e = f.Edit(DropCol, "Red");
    e->DropDown();
    QWidget *lw = Fixture::W(e->ListBox());
    QTest::keyClick(lw, Qt::Key_Down);
    QCOMPARE(e->Text(), std::string("Green")); // copied at once
    QCOMPARE(f.grid->Cells(DropCol, 1), std::string("Green"));
    QTest::keyClick(lw, Qt::Key_Down);
    QCOMPARE(e->Text(), std::string("Blue"));
    QCOMPARE(f.clicks.size(), std::size_t(2)); // one per change of the selection
    QCOMPARE(f.clicks.back(), std::make_pair(int(DropCol), 1));
    QVERIFY(e->ListBox()->Visible());
    QTest::keyClick(lw, Qt::Key_Up);
    QTest::keyClick(lw, Qt::Key_Return);
    QVERIFY(!e->ListBox()->Visible());
    QCOMPARE(f.grid->Cells(DropCol, 1), std::string("Green"));
    QVERIFY(e->Visible()); // the editor stays open on the cell
    QCOMPARE(f.clicks.size(), std::size_t(3));
}

void CmbGridDropDownTest::escapeInEditorClosesWithoutCopying()
{
    Fixture f;
    TComboInplaceEdit *e = f.Edit(DropCol, "Red");
    e->DropDown();
    // Keys that reach the editor while its list is shown: arrows go to the list, Esc closes it.
    QTest::keyClick(Fixture::W(e), Qt::Key_Down);
    QCOMPARE(e->ListBox()->ItemIndex(), 1);
    QTest::keyClick(Fixture::W(e), Qt::Key_Escape);
    QVERIFY(!e->ListBox()->Visible());
    QVERIFY(e->Visible()); // Esc went no further: the editor did not close
    // In the list itself Esc closes too and leaves the text alone.
    e->SetText("Blue");
    e->DropDown();
    QTest::keyPress(Fixture::W(e->ListBox()), Qt::Key_Down);
    const std::string before = e->Text();
    QTest::keyClick(Fixture::W(e->ListBox()), Qt::Key_Escape);
    QVERIFY(!e->ListBox()->Visible());
    QCOMPARE(e->Text(), before);
}

void CmbGridDropDownTest::altDownToggles()
{
    Fixture f;
    TComboInplaceEdit *e = f.Edit(DropCol, "Red");
    QTest::keyClick(Fixture::W(e), Qt::Key_Up, Qt::AltModifier);
    QVERIFY(!e->ListBox()->Visible());
    QTest::keyClick(Fixture::W(e), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(e->ListBox()->Visible());
    QTest::keyClick(Fixture::W(e->ListBox()), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(!e->ListBox()->Visible());
    QCOMPARE(f.grid->Row(), 1); // Alt+Down moved no row
}

void CmbGridDropDownTest::buttonClickOpensAndCloses()
{
    Fixture f;
    TComboInplaceEdit *e = f.Edit(DropCol, "Red");
    QWidget *ew = Fixture::W(e);
    // The text part opens nothing.
    QTest::mouseClick(ew, Qt::LeftButton, {}, QPoint(5, e->Height() / 2));
    QVERIFY(!e->ListBox()->Visible());
    QCOMPARE(e->ButtonX(), -1);
    // Press on the button: drawn pressed; the release inside opens the list.
    QTest::mousePress(ew, Qt::LeftButton, {}, Fixture::ButtonPoint(e));
    QVERIFY(e->ButtonDrawnPressed());
    QVERIFY(e->ButtonX() >= 0);
    QVERIFY(!e->ListBox()->Visible());
    QTest::mouseRelease(ew, Qt::LeftButton, {}, Fixture::ButtonPoint(e));
    QVERIFY(e->ListBox()->Visible());
    QVERIFY(!e->ButtonDrawnPressed());
    QCOMPARE(e->ButtonX(), -1);
    // The shown list holds the pointer: a press on the button closes it and is done with.
    QListWidget *lw = Fixture::List(e);
    const QPoint onButton = lw->mapFromGlobal(ew->mapToGlobal(Fixture::ButtonPoint(e)));
    QTest::mousePress(lw, Qt::LeftButton, {}, onButton);
    QVERIFY(!e->ListBox()->Visible());
    QVERIFY(lw->testAttribute(Qt::WA_NoMouseReplay));
    QTest::mouseRelease(ew, Qt::LeftButton, {}, Fixture::ButtonPoint(e));
    QVERIFY(!e->ListBox()->Visible()); // not opened again at the release
    // Pressing on the button and releasing off the editor opens nothing.
    QTest::mousePress(ew, Qt::LeftButton, {}, Fixture::ButtonPoint(e));
    QTest::mouseRelease(ew, Qt::LeftButton, {}, QPoint(e->Width() + 30, e->Height() + 30));
    QVERIFY(!e->ListBox()->Visible());
    QVERIFY(!e->ButtonDrawnPressed());
}

void CmbGridDropDownTest::releaseInListPicksAndCloses()
{
    Fixture f;
    TComboInplaceEdit *e = f.Edit(DropCol, "Red");
    e->DropDown();
    QListWidget *lw = Fixture::List(e);
    const QPoint blue = lw->visualItemRect(lw->item(2)).center();
    QTest::mouseClick(lw->viewport(), Qt::LeftButton, {}, blue);
    QVERIFY(!e->ListBox()->Visible());
    QCOMPARE(e->Text(), std::string("Blue"));
    QCOMPARE(f.grid->Cells(DropCol, 1), std::string("Blue"));
    QCOMPARE(f.clicks.size(), std::size_t(1));
}

void CmbGridDropDownTest::cancelModeClosesOnPressElsewhere()
{
    Fixture f;
    TComboInplaceEdit *e = f.Edit(DropCol, "Red");
    QListWidget *lw = Fixture::List(e);
    // While the list is up the toolkit brings every press to it, wherever it is: a press on
    // another control, on the grid or on the editor's text closes the list and goes on to
    // what lies under the pointer; one on the editor's button closes it and is done with.
    const TRect cell = f.grid->CellRect(TextCol, 3);
    struct Case
    {
        const char *what;
        QWidget *on;
        QPoint at;
        bool passes;
    } cases[] = {
        {"another control", Fixture::W(f.other), QPoint(10, 10), true},
        {"the grid", Fixture::W(f.grid), QPoint(cell.Left + 5, cell.Top + 5), true},
        {"the editor's text", Fixture::W(e), QPoint(5, 5), true},
        {"the editor's button", Fixture::W(e), Fixture::ButtonPoint(e), false},
    };
    for (const Case &c : cases) {
        e->SetFocus();
        e->DropDown();
        QVERIFY2(e->ListBox()->Visible(), c.what);
        QTest::mousePress(lw, Qt::LeftButton, {}, lw->mapFromGlobal(c.on->mapToGlobal(c.at)));
        QVERIFY2(!e->ListBox()->Visible(), c.what);
        QVERIFY2(lw->testAttribute(Qt::WA_NoMouseReplay) != c.passes, c.what);
        QCOMPARE(e->Text(), std::string("Red"));
    }
}

void CmbGridDropDownTest::buttonDrawing()
{
    Fixture f;
    TComboInplaceEdit *e = f.Edit(DropCol, "Red");
    QImage up = Shot(e);
    const int W = e->Width(), H = e->Height(), bw = ButtonWidth();
    const QColor face = ToQColor(clBtnFace), text = ToQColor(clBtnText);
    // The face left of the arrow, and the arrow: 7, 5, 3 and 1 pixels, from the middle row.
    QCOMPARE(up.pixelColor(W - bw + 3, H / 2 + 3), face);
    for (int i = 0; i < 4; ++i) {
        const int x = W - bw / 2 - 4 + i, y = H / 2 - 2 + i;
        QCOMPARE(up.pixelColor(x, y), text);
        QCOMPARE(up.pixelColor(x + 6 - 2 * i, y), text);
        QVERIFY(up.pixelColor(x + 7 - 2 * i, y) != text);
        QVERIFY(up.pixelColor(x - 1, y) != text);
    }
    // The outer edge: light at the top left, dark at the bottom right.
    QCOMPARE(up.pixelColor(W - 1, H - 2), QColor(ToQColor(cl3DDkShadow)));
    QTest::mousePress(Fixture::W(e), Qt::LeftButton, {}, Fixture::ButtonPoint(e));
    const QImage down = Shot(e);
    QVERIFY(down != up);
    QCOMPARE(down.pixelColor(W - bw, 1), QColor(ToQColor(cl3DDkShadow))); // sunken
    for (int i = 0; i < 4; ++i) // the arrow does not move: its middle column
        QCOMPARE(down.pixelColor(W - bw / 2 - 1, H / 2 - 2 + i), text);
    QTest::mouseRelease(Fixture::W(e), Qt::LeftButton, {}, QPoint(e->Width() + 30, 0));
    // The text stays left of the button.
    QCOMPARE(e->GetEditRect(), Rect(2, 2, W - bw - 2, H));
}

void CmbGridDropDownTest::textColumnHasNoButton()
{
    Fixture f;
    TComboInplaceEdit *e = f.Edit(TextCol, "abc");
    QCOMPARE(e->GetEditRect(), Rect(2, 2, e->Width() - 2, e->Height()));
    const QImage img = Shot(e);
    const QColor base = img.pixelColor(e->Width() - 3, e->Height() / 2);
    for (int i = 0; i < 4; ++i) // no arrow where a drop-down column has one
        QCOMPARE(img.pixelColor(e->Width() - ButtonWidth() / 2 - 1, e->Height() / 2 - 2 + i), base);
    QTest::mouseClick(Fixture::W(e), Qt::LeftButton, {}, Fixture::ButtonPoint(e));
    QCOMPARE(e->ButtonX(), -1);
    QVERIFY(!e->ListBox()); // no list was ever needed
    QCOMPARE(e->Cursor(), crIBeam);
    QTest::mouseMove(Fixture::W(e), Fixture::ButtonPoint(e));
    QCOMPARE(e->Cursor(), crIBeam);
    // Leaving the editor still ends the edit.
    WidgetOf(f.other)->setFocusPolicy(Qt::StrongFocus);
    WidgetOf(f.other)->setFocus(Qt::MouseFocusReason);
    QCOMPARE(f.editEnds, 1);
}

void CmbGridDropDownTest::anotherWindowActivatedEndsTheEdit()
{
    Fixture f;
    TComboInplaceEdit *e = f.Edit(TextCol, "abc");
    int exits = 0;
    e->OnExit = [&](TObject *) { ++exits; };
    TForm other(nullptr);
    other.SetBounds(500, 0, 100, 100);
    other.Show();
    QWidget *ow = WidgetOf(other);
    ow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ow));
    QCOMPARE(f.editEnds, 1);
    QCOMPARE(exits, 0); // switching windows is no exit from the control
    // Back in the grid's window the edit goes on where it was.
    QWidget *fw = WidgetOf(f.form);
    fw->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fw));
    QVERIFY(e->Visible());
    QTRY_VERIFY(Fixture::W(e)->hasFocus());
    QCOMPARE(f.editEnds, 1);
    e->OnExit = nullptr;
}

TINTORA_TEST_MAIN(CmbGridDropDownTest)

#include "tst_cmbgriddropdown.moc"
