// The combo grid on a real (offscreen) window: drawing onto images, mouse, keys, editing and
// the stored properties.
#include "Filer.h"
#include "Forms.h"
#include "TestFixture.h"
#include "WidgetOf.h"
#include "controls/CmbGrid.h"

#include <QImage>
#include <QTest>

using namespace tintora;

namespace {

QImage Shot(TControl *c)
{
    return WidgetOf(c)->grab().toImage();
}

// A shown form with a grid of five columns by four rows: 1 text, 2 button, 3 check, and 4 text
// that is not editable. Row 0 is fixed, so presses on cells go to rows 1 to 3. The two handlers
// capture this, so a Fixture must not be copied or moved.
struct Fixture
{
    TForm form{nullptr};
    // Declared after form, because members are initialized in this order and the grid takes the
    // form as its owner.
    TComboGrid *grid = new TComboGrid(&form);
    std::vector<std::pair<int, int>> clicks;
    int editEnds = 0;
    Fixture()
    {
        form.SetBounds(0, 0, 420, 240);
        grid->SetParent(&form);
        grid->SetBounds(0, 0, 400, 200);
        grid->SetColCount(5);
        grid->SetRowCount(4);
        grid->SetDefaultRowHeight(24);
        grid->SetDefaultColWidth(70);
        grid->SetOptions(grid->Options() | goEditing);
        grid->CellKinds(1).Kind = ctText;
        grid->CellKinds(2).Kind = ctButton;
        grid->CellKinds(2).Items().Add("Go");
        TCellKind &chk = grid->CellKinds(3);
        chk.Kind = ctCheck;
        chk.Items().Add("Yes", 0);
        chk.Items().Add("No", 1);
        grid->CellKinds(4).Editable = false;
        grid->OnGridBtnClick = [this](TObject *, int c, int r) { clicks.push_back({c, r}); };
        grid->OnEditEnd = [this](TObject *) { ++editEnds; };
        form.Show();
        if (!QTest::qWaitForWindowExposed(WidgetOf(form))) qWarning("grid test window not exposed");
        WidgetOf(form)->activateWindow();
        if (!QTest::qWaitForWindowActive(WidgetOf(form))) qWarning("grid test window not active");
    }
    QPoint Centre(int c, int r)
    {
        const TRect rc = grid->CellRect(c, r);
        return QPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
    }
    QWidget *W() { return WidgetOf(grid); }
};

// Dark pixels (text or a cross) in a rectangle.
int Ink(const QImage &img, const TRect &r)
{
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (qGray(img.pixel(x, y)) < 80) ++n;
    return n;
}

// The left and right ends of the dark pixels in a rectangle.
std::pair<int, int> InkSpan(const QImage &img, const TRect &r)
{
    // With no dark pixel the result stays {1 << 30, -1}, so a caller must see that hi is not
    // negative before using either end. Otherwise both ends are inclusive: a single dark column at
    // x = 10 gives {10, 10}.
    int lo = 1 << 30, hi = -1;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (qGray(img.pixel(x, y)) < 80) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

} // namespace

// Qt Test runs the private slots; one whose name ends in _data first fills the table for the slot
// it is named after, which then runs once per row. Every test builds its own Fixture, so no grid
// state passes from one to the next.
class CmbGridGridTest : public QObject
{
    Q_OBJECT
private slots:
    void alignmentOnImage_data();
    void alignmentOnImage();
    void displayFormat();
    void checkDrawingAndCycle();
    void pressMoveOffRelease();
    void spaceHeldOnceAndEnter();
    void editorNeverInNonEditableColumn();
    void editEndsAndCellFollowsEditor();
    void storedRoundTrip();
    void paintsOnlyVisible();
    void currentRowWhollyInView_data();
    void currentRowWhollyInView();
};

void CmbGridGridTest::alignmentOnImage_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("where"); // -1 left, 0 centre, 1 right
    QTest::newRow("17 left") << 17 << -1;
    QTest::newRow("18 centre") << 18 << 0;
    QTest::newRow("20 right") << 20 << 1;
    QTest::newRow("6 centre and right: right") << 6 << 1;
}

void CmbGridGridTest::alignmentOnImage()
{
    QFETCH(int, alignment);
    QFETCH(int, where);
    Fixture f;
    f.grid->CellKinds(1).SetCellAlignment(TCellAlignment(alignment));
    f.grid->SetCells(1, 2, "W");
    const TRect r = f.grid->CellRect(1, 2);
    const auto [lo, hi] = InkSpan(Shot(f.grid), r);
    QVERIFY2(hi >= 0, "the text is drawn");
    const int margin = 2;
    // A glyph need not fill its own box, so each side allows a small band. In a cell from 100 to
    // 170, left-aligned ink must start at 102 to 104, and right-aligned ink must end at 165 to
    // 168.
    if (where < 0)
        QVERIFY(lo >= r.Left + margin && lo <= r.Left + margin + 2);
    else if (where > 0)
        QVERIFY(hi <= r.Right - margin && hi >= r.Right - margin - 3);
    else
        QVERIFY(std::abs((lo + hi) / 2 - (r.Left + r.Width() / 2)) <= 2);
}

void CmbGridGridTest::displayFormat()
{
    Fixture f;
    TCellKind &k = f.grid->CellKinds(1);
    k.Items().Add("");
    k.Items().Add("0.00");
    f.grid->SetCells(1, 3, "1.5");
    f.grid->SetCells(1, 2, "abc");
    // The same cells drawn by a grid without the format: the formatted text is wider.
    Fixture plain;
    plain.grid->SetCells(1, 3, "1.50");
    plain.grid->SetCells(1, 2, "abc");
    const QImage a = Shot(f.grid), b = Shot(plain.grid);
    // Both fixtures lay out their grids alike, so rectangles from one grid also cut the matching
    // cells out of the other's shot.
    const TRect r1 = f.grid->CellRect(1, 3), r2 = f.grid->CellRect(1, 2);
    QCOMPARE(a.copy(ToQRect(r1)), b.copy(ToQRect(r1))); // 1.5 shown as 1.50
    QCOMPARE(a.copy(ToQRect(r2)), b.copy(ToQRect(r2))); // abc left as it is
    QCOMPARE(f.grid->Cells(1, 3), std::string("1.5"));  // the cell keeps its text
}

void CmbGridGridTest::checkDrawingAndCycle()
{
    Fixture f;
    f.grid->SetCells(3, 1, "Yes");
    f.grid->SetCells(3, 2, "No");
    f.grid->SetCells(3, 3, "maybe");
    QImage img = Shot(f.grid);
    const TRect yes = f.grid->CellRect(3, 1), no = f.grid->CellRect(3, 2),
                unk = f.grid->CellRect(3, 3);
    // Picks the 7 by 7 pixels around the cell's centre: a cell from 0 to 70 gives cx = 35 and
    // columns 32 to 38. This keeps the border of the box out of the count.
    auto box = [](const TRect &r) {
        const int cx = (r.Left + 2 + r.Right - 2) / 2, cy = (r.Top + 2 + r.Bottom - 2) / 2;
        return Rect(cx - 3, cy - 3, cx + 4, cy + 4); // inside the 13 x 13 box
    };
    QVERIFY(Ink(img, box(yes)) > 8); // the cross
    QCOMPARE(Ink(img, box(no)), 0);
    const QColor grey = img.pixelColor(box(unk).Left + 1, box(unk).Top + 1);
    QCOMPARE(grey, QColor(ToQColor(clGrayText)));
    QCOMPARE(img.pixelColor(box(no).Left + 1, box(no).Top + 1), QColor(ToQColor(clWindow)));

    // Clicking cycles Yes -> No -> Yes; an unknown text becomes Yes; each click fires once.
    QTest::mouseClick(f.W(), Qt::LeftButton, {}, f.Centre(3, 1));
    QCOMPARE(f.grid->Cells(3, 1), std::string("No"));
    QTest::mouseClick(f.W(), Qt::LeftButton, {}, f.Centre(3, 1));
    QCOMPARE(f.grid->Cells(3, 1), std::string("Yes"));
    QTest::mouseClick(f.W(), Qt::LeftButton, {}, f.Centre(3, 3));
    QCOMPARE(f.grid->Cells(3, 3), std::string("Yes"));
    QCOMPARE(f.clicks.size(), std::size_t(3));
    img = Shot(f.grid);
    QVERIFY(Ink(img, box(unk)) > 8);

    // Without editing, a check cell presses nothing and fires nothing; a button still does.
    f.grid->SetOptions(f.grid->Options() & ~goEditing);
    QTest::mouseClick(f.W(), Qt::LeftButton, {}, f.Centre(3, 2));
    QCOMPARE(f.grid->Cells(3, 2), std::string("No"));
    QTest::mouseClick(f.W(), Qt::LeftButton, {}, f.Centre(2, 2));
    // Three clicks came before, so four means that the check cell added none and the button one.
    QCOMPARE(f.clicks.size(), std::size_t(4));
    QCOMPARE(f.clicks.back(), std::make_pair(2, 2));
}

void CmbGridGridTest::pressMoveOffRelease()
{
    Fixture f;
    const TRect r = f.grid->CellRect(2, 1);
    // Puts the current column on the button before the reference shot, so that a change of column
    // does not add to the difference the press makes.
    f.grid->SetCol(2);
    Shot(f.grid);
    const QImage up = Shot(f.grid).copy(ToQRect(r));
    QTest::mousePress(f.W(), Qt::LeftButton, {}, f.Centre(2, 1));
    QCOMPARE(f.grid->PressedCol(), 2);
    QVERIFY(Shot(f.grid).copy(ToQRect(r)) != up); // drawn pressed
    QTest::mouseMove(f.W(), f.Centre(4, 3));
    QTest::mouseRelease(f.W(), Qt::LeftButton, {}, f.Centre(4, 3));
    QCOMPARE(f.grid->PressedCol(), -1);
    QVERIFY(f.clicks.empty());                   // released elsewhere: no click
    Shot(f.grid);                                // the focus mark of the release goes
    QCOMPARE(Shot(f.grid).copy(ToQRect(r)), up); // drawn up again

    // A press in the fixed row does nothing.
    const TRect head = f.grid->CellRect(2, 0);
    QTest::mouseClick(f.W(), Qt::LeftButton, {}, QPoint(head.Left + 5, head.Top + 5));
    QVERIFY(f.clicks.empty());
}

void CmbGridGridTest::spaceHeldOnceAndEnter()
{
    Fixture f;
    f.grid->SetFocus();
    f.grid->SetCol(2);
    f.grid->SetRow(1);
    QTest::keyPress(f.W(), Qt::Key_Space);
    // A second press with no release between, sent without the auto-repeat flag; the event built
    // next carries that flag as its last argument. Neither may fire a click.
    QTest::sendKeyEvent(QTest::Press, f.W(), Qt::Key_Space, ' ', {}); // auto-repeat
    QKeyEvent rep(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(f.W(), &rep);
    QCOMPARE(f.grid->PressedCol(), 2);
    QVERIFY(f.clicks.empty());
    // Space fires at the release, so the three presses before it give one click. Return needs a
    // single stroke, and it must not open the editor.
    QTest::keyRelease(f.W(), Qt::Key_Space);
    QCOMPARE(f.clicks.size(), std::size_t(1));
    QTest::keyClick(f.W(), Qt::Key_Return);
    QCOMPARE(f.clicks.size(), std::size_t(2));
    QVERIFY(!f.grid->EditorMode());
    // Enter on a check cell is no click.
    f.grid->SetCol(3);
    QTest::keyClick(f.W(), Qt::Key_Return);
    QCOMPARE(f.clicks.size(), std::size_t(2));
}

void CmbGridGridTest::editorNeverInNonEditableColumn()
{
    Fixture f;
    f.grid->SetFocus();
    f.grid->SetCol(4);
    QTest::keyClick(f.W(), Qt::Key_F2);
    QTest::keyClick(f.W(), Qt::Key_Return);
    QTest::keyClick(f.W(), Qt::Key_A);
    QTest::mouseClick(f.W(), Qt::LeftButton, {}, f.Centre(4, 1));
    QTest::mouseDClick(f.W(), Qt::LeftButton, {}, f.Centre(4, 1));
    // The grid may not have created an editor at all by now, so a null pointer counts as not
    // editing and is tested before Visible().
    QVERIFY(!f.grid->InplaceEditor() || !f.grid->InplaceEditor()->Visible());
    QVERIFY(f.grid->Cells(4, 1).empty());
    // Button and check columns never edit either.
    f.grid->SetCol(2);
    QTest::keyClick(f.W(), Qt::Key_F2);
    QVERIFY(!f.grid->InplaceEditor() || !f.grid->InplaceEditor()->Visible());
}

void CmbGridGridTest::editEndsAndCellFollowsEditor()
{
    Fixture f;
    f.grid->CellKinds(1).MaxLength = 3;
    f.grid->SetFocus();
    f.grid->SetCol(1);
    f.grid->SetRow(1);
    QCOMPARE(QApplication::focusWidget(), f.W());
    // The key goes to the grid, which opens the editor and passes the letter on: the a of "abc"
    // below comes from here. Later keys must be sent to the editor's own widget, as QTest delivers
    // them to the widget it is given.
    QTest::keyClick(f.W(), Qt::Key_A); // typing opens the editor
    TInplaceEdit *e = f.grid->InplaceEditor();
    QVERIFY(e && e->Visible());
    QWidget *ew = WidgetOf(e);
    QTest::keyClicks(ew, "bcdef");
    // Five more letters follow the a, but only b and c still fit. The cell already holds the text
    // while the editor is open, before Return.
    QCOMPARE(f.grid->Cells(1, 1), std::string("abc")); // MaxLength
    QCOMPARE(f.editEnds, 0);
    QTest::keyClick(ew, Qt::Key_Return);
    QVERIFY(!e->Visible());
    QCOMPARE(f.editEnds, 1);
    // Opening and leaving without typing still ends an edit.
    QTest::keyClick(f.W(), Qt::Key_F2);
    QVERIFY(e->Visible());
    QTest::keyClick(ew, Qt::Key_Escape);
    QCOMPARE(f.editEnds, 2);
    QCOMPARE(f.grid->Cells(1, 1), std::string("abc"));
}

void CmbGridGridTest::storedRoundTrip()
{
    Fixture f;
    f.grid->SetCells(0, 0, "行");
    f.grid->SetCells(1, 2, "text");
    f.grid->SetCells(3, 1, "Yes");
    f.grid->CellKinds(1).SetTitleAlignment(18);
    TMemoryStream s;
    WriteDefinedProperties(s, [&](TFiler &fl) { f.grid->DefineProperties(fl); });

    Fixture g; // a fresh grid with other kinds
    // Both fixtures set the same kinds, so this change, the texts and the title alignment are what
    // show that reading replaced something: column 4 must turn from button back to text.
    g.grid->CellKinds(4).Kind = ctButton;
    s.SetPosition(0);
    ReadDefinedProperties(s, [&](TFiler &fl) { g.grid->DefineProperties(fl); });
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(g.grid->CellKinds(c).Kind, f.grid->CellKinds(c).Kind);
        QVERIFY(g.grid->CellKinds(c).Items() == f.grid->CellKinds(c).Items());
        QCOMPARE(g.grid->CellKinds(c).Editable, f.grid->CellKinds(c).Editable);
        QCOMPARE(g.grid->CellKinds(c).TitleAlignment(), f.grid->CellKinds(c).TitleAlignment());
        for (int r = 0; r < 4; ++r)
            QCOMPARE(g.grid->Cells(c, r), f.grid->Cells(c, r));
    }

    // A "CellKind" list shorter than the columns leaves the rest to default kinds.
    TMemoryStream shortList;
    {
        // Writes the property by hand, name first and end mark last, and covers only columns 0 and
        // 1.
        TWriter w(shortList);
        w.WritePropName("CellKind");
        WriteCellKinds(w, 2, [&](int c) -> TCellKind & { return f.grid->CellKinds(c); });
        w.WriteEndOfProperties();
    }
    shortList.SetPosition(0);
    ReadDefinedProperties(shortList, [&](TFiler &fl) { g.grid->DefineProperties(fl); });
    // Column 3 was a check column with two items until this read, so the checks show that columns
    // past the list are reset and not left alone. Column 1 is in the list and keeps its 18.
    QCOMPARE(g.grid->CellKinds(3).Kind, ctText);
    QCOMPARE(g.grid->CellKinds(3).Items().Count(), 0);
    QCOMPARE(g.grid->CellKinds(1).TitleAlignment(), TCellAlignment(18));
}

void CmbGridGridTest::paintsOnlyVisible()
{
    Fixture f;
    f.grid->SetRowCount(100000);
    Shot(f.grid);
    const int few = f.grid->LastPaintedCells();
    // Rows of 24 pixels in a grid 200 high make about nine at most, some 45 cells with five
    // columns. The limit of 100 leaves room but would catch painting of all rows.
    QVERIFY(few > 0 && few < 100);
    f.grid->SetRow(99999);
    // The last row becomes the lowest whole one in view: with 7 visible rows, for instance, TopRow
    // would be 99993.
    QCOMPARE(f.grid->TopRow(), 99999 - f.grid->VisibleRowCount() + 1);
    Shot(f.grid);
    QCOMPARE(f.grid->LastPaintedCells(), few);
}

void CmbGridGridTest::currentRowWhollyInView_data()
{
    // The grid is 400 wide: five columns of 77 fit it, but not beside a vertical scroll bar.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("colWidth");
    QTest::newRow("vertical bar") << 61 << 70;
    // Five columns of 77 take 385 of the 400 pixels and leave 15, too few for a vertical bar. Its
    // appearance therefore calls for a horizontal one, which in turn takes height from the rows.
    // Columns of 70 leave 50, so there the vertical bar comes alone.
    QTest::newRow("horizontal bar brought by the vertical one") << 61 << 77;
    QTest::newRow("both bars, 100000 rows") << 100000 << 120;
}

void CmbGridGridTest::currentRowWhollyInView()
{
    QFETCH(int, rows);
    QFETCH(int, colWidth);
    Fixture f;
    f.grid->SetDefaultColWidth(colWidth);
    f.grid->SetRowCount(rows);
    f.grid->SetFocus();
    // Ctrl+End goes to the last cell and Home then back along the same row, so the row stays rows
    // - 1 while the view is tried at both ends of the columns.
    for (const auto &key : {QKeyCombination(Qt::ControlModifier, Qt::Key_End),
                            QKeyCombination(Qt::NoModifier, Qt::Key_Home)}) {
        QTest::keyClick(f.W(), key.key(), key.keyboardModifiers());
        const TRect r = f.grid->CellRect(f.grid->Col(), rows - 1);
        QCOMPARE(f.grid->Row(), rows - 1);
        // An empty rectangle at 0 would pass the bottom check below as well, so the full height is
        // asked for first.
        QCOMPARE(r.Height(), f.grid->DefaultRowHeight());
        QVERIFY(r.Bottom <= f.grid->ClientRect().Bottom);
    }
}

TINTORA_TEST_MAIN(CmbGridGridTest)

#include "tst_cmbgrid.moc"
