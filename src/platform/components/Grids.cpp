#include "Grids.h"

#include "EditMask.h"
#include "control_p.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace tintora {

// ---------------------------------------------------------------------------------------------
// The in-place editor

namespace {
QLineEdit *LineEdit(const TControl *c)
{
    return static_cast<QLineEdit *>(ImplOf(c)->widget.data());
}

// The program's control of a toolkit window, or of the nearest window holding it.
TControl *ControlOf(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (auto *link = dynamic_cast<TControlLink *>(w); link && link->control)
            return link->control;
    return nullptr;
}

// Whether w lies inside owner, counting pop-up windows as inside the widget they belong to.
bool BelongsTo(const QWidget *w, const QWidget *owner)
{
    for (; w; w = w->parentWidget())
        if (w == owner) return true;
    return false;
}
} // namespace

class TInplaceEditWidget : public TControlWidget<QLineEdit>
{
public:
    explicit TInplaceEditWidget(TInplaceEdit *e) : TControlWidget<QLineEdit>(e)
    {
        // Dropped text would pass by the cell's checks; a drop goes to the grid beneath.
        setAcceptDrops(false);
    }
    TInplaceEdit *edit() const { return static_cast<TInplaceEdit *>(control); }
    bool lostToPopup = false;
    struct SwitchFlag
    {
        TInplaceEdit *e;
        SwitchFlag(TInplaceEdit *e, bool on) : e(e) { e->FWindowSwitch = on; }
        ~SwitchFlag() { e->FWindowSwitch = false; }
    };

protected:
    // The editor's focus messages come also when its window is deactivated and activated
    // again (the platform takes the keys from the window's focused control then), marked as a
    // window switch: the grid hears of the end of the edit, the form of no exit.
    void focusInEvent(QFocusEvent *e) override
    {
        QLineEdit::focusInEvent(e);
        if (!control) return;
        // Coming back from a pop-up is an entry only when the pop-up took the focus from us.
        if (e->reason() == Qt::PopupFocusReason && !lostToPopup) return;
        lostToPopup = false;
        TWinControl *other = nullptr;
        SwitchFlag flag(edit(), e->reason() == Qt::ActiveWindowFocusReason);
        SafeCall(control, [&] { edit()->WMSetFocus(other); });
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        QLineEdit::focusOutEvent(e);
        if (!control) return;
        SwitchFlag flag(edit(), e->reason() == Qt::ActiveWindowFocusReason);
        QWidget *to = QApplication::focusWidget();
        if (e->reason() == Qt::PopupFocusReason) {
            // A pop-up of our own (the drop-down list) takes the keys: the focus leaves the
            // editor. Any other pop-up (the edit's context menu) is no exit.
            QWidget *popup = QApplication::activePopupWidget();
            if (!popup || popup == this || !BelongsTo(popup, this)) return;
            lostToPopup = true;
            to = popup->focusWidget() ? popup->focusWidget() : popup;
        }
        TWinControl *other = dynamic_cast<TWinControl *>(ControlOf(to));
        SafeCall(control, [&] { edit()->WMKillFocus(other); });
    }
    void paintEvent(QPaintEvent *e) override
    {
        QLineEdit::paintEvent(e);
        if (!control) return;
        PaintControl(control, this);
    }
};

TInplaceEdit::TInplaceEdit(TComponent *AOwner)
    : TWinControl(AOwner, std::make_unique<TControl::Impl>(new TInplaceEditWidget(this))),
      FGrid(dynamic_cast<TCustomGrid *>(AOwner))
{
    QLineEdit *e = LineEdit(this);
    e->setFrame(false);
    e->setMaxLength(32767);
    SetControlStyle(ControlStyle() | csOpaque); // the edit paints its own background
    SetCursor(crIBeam);
    SetVisible(false);
    SetTabStop(false);
    // The cell follows the text as it is typed, as the original library's grid keeps them in step.
    QObject::connect(e, &QLineEdit::textChanged, e, [this](const QString &) {
        if (FGrid && FGrid->FEditorMode)
            SafeCall(FGrid, [this] { FGrid->SetEditText(FGrid->Col(), FGrid->Row(), Text()); });
    });
}

TInplaceEdit::~TInplaceEdit()
{
    if (FGrid && FGrid->FInplaceEdit == this) FGrid->FInplaceEdit = nullptr;
}

void TInplaceEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    const bool changed =
        ALeft != Left() || ATop != Top() || AWidth != Width() || AHeight != Height();
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (changed) BoundsChanged();
}

void TInplaceEdit::BoundsChanged()
{
    SetEditRect(Rect(2, 2, Width() - 2, Height()));
}

TRect TInplaceEdit::GetEditRect() const
{
    return FEditRect;
}

void TInplaceEdit::SetEditRect(const TRect &r)
{
    FEditRect = r;
    // The line edit lays its text out inside its margins: the rectangle is what they leave.
    LineEdit(this)->setTextMargins(std::max(0, r.Left), std::max(0, r.Top),
                                   std::max(0, Width() - r.Right),
                                   std::max(0, Height() - r.Bottom));
}

void TInplaceEdit::ShowCaret()
{
    // The line edit shows its cursor whenever it has the focus.
    LineEdit(this)->update();
}

void TInplaceEdit::WMSetFocus(TWinControl *Other)
{
    if (!FWindowSwitch) DoEnter();
}

void TInplaceEdit::WMKillFocus(TWinControl *Other)
{
    if (!FWindowSwitch) DoExit();
}

std::string TInplaceEdit::Text() const
{
    QLineEdit *e = LineEdit(this);
    const std::string shown = ToStd(e->text());
    return FEditMask.empty() ? shown : TEditMask::Parse(FEditMask).Value(shown);
}

void TInplaceEdit::SetText(const std::string &s)
{
    LineEdit(this)->setText(ToQ(s));
}

void TInplaceEdit::SetEditMask(const std::string &mask)
{
    if (mask == FEditMask) return;
    FEditMask = mask;
    LineEdit(this)->setInputMask(ToQ(TEditMask::Parse(mask).inputMask));
}

void TInplaceEdit::SetMaxLength(int n)
{
    FMaxLength = std::max(n, 0);
    LineEdit(this)->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
}

void TInplaceEdit::SelectAll()
{
    LineEdit(this)->selectAll();
}
bool TInplaceEdit::Modified() const
{
    return LineEdit(this)->isModified();
}
void TInplaceEdit::SetModified(bool v)
{
    LineEdit(this)->setModified(v);
}

void TInplaceEdit::KeyDown(int &Key, TShiftState Shift)
{
    TWinControl::KeyDown(Key, Shift);
    if (!FGrid || Key == 0) return;
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_TAB:
        // Moving to another cell is the grid's; the editor follows the current cell.
        FGrid->KeyDown(Key, Shift);
        Key = 0;
        break;
    case VK_ESCAPE:
        if (!(FGrid->Options() & goAlwaysShowEditor)) {
            SetText(FGrid->GetEditText(FGrid->Col(), FGrid->Row()));
            FGrid->HideEditor();
            FGrid->SetFocus();
        }
        Key = 0;
        break;
    default:
        break;
    }
}

void TInplaceEdit::KeyPress(char32_t &Key)
{
    TWinControl::KeyPress(Key);
    if (Key == U'\r' && FGrid) {
        // Enter ends the edit (the text is already in the cell) and gives the grid the keys.
        if (!(FGrid->Options() & goAlwaysShowEditor)) {
            FGrid->HideEditor();
            FGrid->SetFocus();
        }
        Key = 0;
    }
}

void TInplaceEdit::DoExit()
{
    TWinControl::DoExit();
}

// ---------------------------------------------------------------------------------------------
// The grid

struct TCustomGrid::GridImpl : TControl::Impl
{
    explicit GridImpl(TPlainWidget *w) : Impl(w) {}
    QScrollBar *vbar = nullptr;
    QScrollBar *hbar = nullptr;
    bool vVisible = false, hVisible = false;
    bool focusMarkPending = false;
};

TCustomGrid::TCustomGrid(TComponent *AOwner)
    : TCustomControl(AOwner, std::make_unique<GridImpl>(new TPlainWidget(this)))
{
    SetControlStyle(ControlStyle() | csOpaque);
    SetColor(clWindow);
    SetTabStop(true);
    QWidget *w = impl()->widget;
    w->setFocusPolicy(Qt::StrongFocus);
    gimpl()->vbar = new QScrollBar(Qt::Vertical, w);
    gimpl()->hbar = new QScrollBar(Qt::Horizontal, w);
    gimpl()->vbar->hide();
    gimpl()->hbar->hide();
    gimpl()->vbar->setFocusPolicy(Qt::NoFocus);
    gimpl()->hbar->setFocusPolicy(Qt::NoFocus);
    QObject::connect(gimpl()->vbar, &QScrollBar::valueChanged, w, [this](int v) {
        if (!FUpdatingScrollBars) SafeCall(this, [&] { SetTopRow(v); });
    });
    QObject::connect(gimpl()->hbar, &QScrollBar::valueChanged, w, [this](int v) {
        if (!FUpdatingScrollBars) SafeCall(this, [&] { SetLeftCol(v); });
    });
    QObject::connect(gimpl()->vbar, &QScrollBar::sliderReleased, w,
                     [this] { SafeCall(this, [&] { SetTopRow(gimpl()->vbar->value()); }); });
    QObject::connect(gimpl()->hbar, &QScrollBar::sliderReleased, w,
                     [this] { SafeCall(this, [&] { SetLeftCol(gimpl()->hbar->value()); }); });
    SetOptions(FOptions);
}

TCustomGrid::~TCustomGrid()
{
    // The editor is owned and outlives this destructor (the component base frees it); it must
    // not reach back into a grid that is no longer one.
    if (FInplaceEdit) FInplaceEdit->FGrid = nullptr;
}

TCustomGrid::GridImpl *TCustomGrid::gimpl() const
{
    return static_cast<GridImpl *>(impl());
}

TRect TCustomGrid::ClientRect() const
{
    TRect r = TCustomControl::ClientRect();
    const int sb = GetSystemMetrics(SM_CXVSCROLL);
    if (gimpl()->vVisible) r.Right = std::max(r.Left, r.Right - sb);
    if (gimpl()->hVisible) r.Bottom = std::max(r.Top, r.Bottom - sb);
    return r;
}

void TCustomGrid::updateScrollBars()
{
    if (!gimpl()->vbar) return;
    FUpdatingScrollBars = true;
    const TRect full = TCustomControl::ClientRect();
    const int sb = GetSystemMetrics(SM_CXVSCROLL);
    // The trial sizes below clamp the scroll position to what they would show: the position
    // is put back afterwards and clamped only by the room that is left in the end, so that
    // a row scrolled into view stays wholly above the horizontal bar.
    const int top = FLayout.TopRow(), left = FLayout.LeftCol();
    // Showing one bar narrows the room of the other: settle in two rounds.
    bool v = false, h = false;
    for (int round = 0; round < 2; ++round) {
        FLayout.SetClientSize(full.Width() - (v ? sb : 0), full.Height() - (h ? sb : 0));
        v = FLayout.MaxTopRow() > FLayout.FixedRows();
        h = FLayout.MaxLeftCol() > FLayout.FixedCols();
    }
    gimpl()->vVisible = v;
    gimpl()->hVisible = h;
    FLayout.SetClientSize(full.Width() - (v ? sb : 0), full.Height() - (h ? sb : 0));
    FLayout.SetTopRow(top);
    FLayout.SetLeftCol(left);
    gimpl()->vbar->setGeometry(full.Width() - sb, 0, sb, full.Height() - (h ? sb : 0));
    gimpl()->hbar->setGeometry(0, full.Height() - sb, full.Width() - (v ? sb : 0), sb);
    gimpl()->vbar->setRange(FLayout.FixedRows(), FLayout.MaxTopRow());
    gimpl()->vbar->setPageStep(FLayout.VisibleRowCount());
    gimpl()->vbar->setValue(FLayout.TopRow());
    gimpl()->hbar->setRange(FLayout.FixedCols(), FLayout.MaxLeftCol());
    gimpl()->hbar->setPageStep(FLayout.VisibleColCount());
    gimpl()->hbar->setValue(FLayout.LeftCol());
    gimpl()->vbar->setVisible(v);
    gimpl()->hbar->setVisible(h);
    FUpdatingScrollBars = false;
}

void TCustomGrid::SetColCount(int n)
{
    FLayout.SetColCount(n);
    updateScrollBars();
    Invalidate();
}

void TCustomGrid::SetRowCount(int n)
{
    const int top = FLayout.TopRow();
    FLayout.SetRowCount(n);
    updateScrollBars();
    if (FLayout.TopRow() != top) scrolled();
    if (FEditorMode) UpdateEditorBounds();
    Invalidate();
}

void TCustomGrid::InsertRows(int at, int count)
{
    const int top = FLayout.TopRow();
    FLayout.InsertRows(at, count);
    updateScrollBars();
    if (FLayout.TopRow() != top) scrolled();
    if (FEditorMode) UpdateEditorBounds();
    Invalidate();
}

void TCustomGrid::DeleteRows(int at, int count)
{
    const int top = FLayout.TopRow();
    FLayout.DeleteRows(at, count);
    updateScrollBars();
    if (FLayout.TopRow() != top) scrolled();
    if (FEditorMode) UpdateEditorBounds();
    Invalidate();
}

void TCustomGrid::ReplaceRows(int at, TGridRows &&rows)
{
    const int top = FLayout.TopRow();
    FLayout.ReplaceRows(at, std::move(rows));
    updateScrollBars();
    if (FLayout.TopRow() != top) scrolled();
    if (FEditorMode) UpdateEditorBounds();
    Invalidate();
}

void TCustomGrid::SetFixedCols(int n)
{
    FLayout.SetFixedCols(n);
    updateScrollBars();
    Invalidate();
}

void TCustomGrid::SetFixedRows(int n)
{
    FLayout.SetFixedRows(n);
    updateScrollBars();
    Invalidate();
}

void TCustomGrid::SetDefaultColWidth(int w)
{
    FLayout.SetDefaultColWidth(w);
    updateScrollBars();
    Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int h)
{
    FLayout.SetDefaultRowHeight(h);
    updateScrollBars();
    Invalidate();
}

void TCustomGrid::SetColWidths(int c, int w)
{
    FLayout.SetColWidth(c, w);
    updateScrollBars();
    if (FEditorMode) UpdateEditorBounds();
    Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions o)
{
    FOptions = o;
    FLayout.FixedVertLine = o & goFixedVertLine;
    FLayout.FixedHorzLine = o & goFixedHorzLine;
    FLayout.VertLine = o & goVertLine;
    FLayout.HorzLine = o & goHorzLine;
    gimpl()->vbar->setTracking(o & goThumbTracking);
    gimpl()->hbar->setTracking(o & goThumbTracking);
    if (!(o & goEditing) && FEditorMode) HideEditor();
    updateScrollBars();
    Invalidate();
}

void TCustomGrid::scrolled()
{
    updateScrollBars();
    Invalidate();
    if (FEditorMode) UpdateEditorBounds();
    TopLeftChanged();
}

void TCustomGrid::SetTopRow(int r)
{
    if (FLayout.SetTopRow(r)) scrolled();
}

void TCustomGrid::SetLeftCol(int c)
{
    if (FLayout.SetLeftCol(c)) scrolled();
}

TRect TCustomGrid::CellRect(int ACol, int ARow) const
{
    const TLayoutRect r = FLayout.CellRect(ACol, ARow);
    return Rect(r.Left, r.Top, r.Right, r.Bottom);
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) const
{
    return FLayout.MouseCoord(X, Y);
}

void TCustomGrid::MouseToCell(int X, int Y, int &ACol, int &ARow) const
{
    const TGridCoord p = FLayout.MouseCoord(X, Y);
    ACol = p.X;
    ARow = p.Y;
}

void TCustomGrid::InvalidateRow(int ARow)
{
    const int y = FLayout.RowTop(ARow);
    if (y >= 0)
        impl()->widget->update(0, y, FLayout.ClientWidth(),
                               FLayout.RowHeight(ARow) + FLayout.GridLineWidth);
}

void TCustomGrid::InvalidateCell(int ACol, int ARow)
{
    const TRect r = CellRect(ACol, ARow);
    if (r.Width() > 0 && r.Height() > 0)
        impl()->widget->update(
            ToQRect(r).adjusted(0, 0, FLayout.GridLineWidth, FLayout.GridLineWidth));
}

bool TCustomGrid::SelectCell(int ACol, int ARow)
{
    bool can = true;
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, can);
    return can;
}

void TCustomGrid::RowMoved(int FromIndex, int ToIndex)
{
    if (OnRowMoved) OnRowMoved(this, FromIndex, ToIndex);
}

void TCustomGrid::TopLeftChanged()
{
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

TInplaceEdit *TCustomGrid::CreateEditor()
{
    return new TInplaceEdit(this);
}

bool TCustomGrid::IsActiveControl() const
{
    QWidget *w = impl()->widget;
    QWidget *f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

bool TCustomGrid::CanEditShow()
{
    return (FOptions & goEditing) && FEditorMode && !(ComponentState() & csDesigning) &&
           ((FOptions & goAlwaysShowEditor) || IsActiveControl());
}

std::string TCustomGrid::GetEditMask(int ACol, int ARow)
{
    std::string mask;
    if (OnGetEditMask) OnGetEditMask(this, ACol, ARow, mask);
    return mask;
}

std::string TCustomGrid::GetEditText(int ACol, int ARow)
{
    std::string s;
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, s);
    return s;
}

void TCustomGrid::SetEditText(int ACol, int ARow, const std::string &Value)
{
    if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}

void TCustomGrid::UpdateEditorBounds()
{
    if (!FInplaceEdit) return;
    const TRect r = CellRect(Col(), Row());
    if (r.Width() <= 0 || r.Height() <= 0) {
        FInplaceEdit->Hide();
        return;
    }
    FInplaceEdit->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void TCustomGrid::ShowEditor()
{
    FEditorMode = true;
    if (!CanEditShow()) {
        return;
    }
    if (!FInplaceEdit) {
        FInplaceEdit = CreateEditor();
        FInplaceEdit->FGrid = this;
        FInplaceEdit->SetParent(this);
    }
    // Asked again now that the editor exists: a descendant hands it the cell's settings, or
    // turns editing off again.
    if (!FEditorMode || !CanEditShow()) return;
    TInplaceEdit *e = FInplaceEdit;
    const bool wasEditing = FEditorMode;
    FEditorMode = false; // no cell update while the editor is filled
    e->SetEditMask(GetEditMask(Col(), Row()));
    e->SetMaxLength(GetEditLimit());
    e->SetText(GetEditText(Col(), Row()));
    e->SetModified(false);
    FEditorMode = wasEditing;
    const TRect r = CellRect(Col(), Row());
    if (r.Width() <= 0 || r.Height() <= 0) return;
    e->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    e->Show();
    if (IsActiveControl() || (FOptions & goAlwaysShowEditor)) {
        e->SetFocus();
        e->SelectAll();
    }
}

void TCustomGrid::HideEditor()
{
    FEditorMode = false;
    if (FInplaceEdit && FInplaceEdit->Visible()) {
        const bool hadFocus = FInplaceEdit->Focused();
        FInplaceEdit->Hide();
        if (hadFocus) impl()->widget->setFocus(Qt::OtherFocusReason);
        InvalidateCell(Col(), Row());
    }
}

void TCustomGrid::SetEditorMode(bool v)
{
    if (v)
        ShowEditor();
    else
        HideEditor();
}

void TCustomGrid::FocusCell(int ACol, int ARow, bool showEditorAfter)
{
    ACol = std::clamp(ACol, FixedCols(), ColCount() - 1);
    ARow = std::clamp(ARow, FixedRows(), RowCount() - 1);
    if (ACol == Col() && ARow == Row()) {
        FLayout.ScrollInView(ACol, ARow);
        return;
    }
    if (!SelectCell(ACol, ARow)) return;
    const bool editing = FEditorMode;
    InvalidateCell(Col(), Row());
    const int top = FLayout.TopRow(), left = FLayout.LeftCol();
    FLayout.SetCurrent(ACol, ARow);
    if (FLayout.TopRow() != top || FLayout.LeftCol() != left) scrolled();
    InvalidateCell(Col(), Row());
    if (editing || (FOptions & goAlwaysShowEditor) || showEditorAfter) {
        if (FInplaceEdit) FInplaceEdit->Hide();
        ShowEditor();
    }
    // Every move of the current cell, by mouse, key or program, is a click of the grid.
    Click();
}

void TCustomGrid::Paint()
{
    TCanvas &c = *Canvas();
    const TRect client = ClientRect();
    const TGridLayout &L = FLayout;
    const bool focused = IsActiveControl();
    int painted = 0;
    auto paintCell = [&](int col, int row) {
        const int x = L.ColLeft(col), y = L.RowTop(row);
        if (x < 0 || y < 0) return;
        // The unclipped rectangle: a cell cut by the client edge draws as if it were whole.
        const TRect r = Rect(x, y, x + L.ColWidth(col), y + L.RowHeight(row));
        TGridDrawState st = 0;
        if (col < L.FixedCols() || row < L.FixedRows()) st |= gdFixed;
        const bool current = col == Col() && row == Row();
        if (!(st & gdFixed)) {
            if (current && focused) st |= gdFocused;
            if (current && ((FOptions & goDrawFocusSelected) || !focused)) st |= gdSelected;
        }
        c.SetClipRect(r);
        if (FDefaultDrawing) {
            c.Font = Font();
            c.Brush.Style = TBrushStyle::bsSolid;
            if (st & gdFixed)
                c.Brush.Color = FFixedColor;
            else if (st & gdSelected) {
                c.Brush.Color = clHighlight;
                c.Font.Color = clHighlightText;
            } else
                c.Brush.Color = Color();
            c.FillRect(r);
        }
        DrawCell(col, row, r, st);
        if (FDefaultDrawing && (st & gdFixed) && (FOptions & (goFixedVertLine | goFixedHorzLine))) {
            TRect e = r;
            DrawEdge(c, e, BDR_RAISEDINNER, BF_RECT);
        }
        if (FDefaultDrawing && (st & gdFocused) && !(st & gdSelected) && !FEditorMode)
            DrawFocusRect(c, r);
        c.ResetClip();
        ++painted;
        // The grid line after the cell.
        const TColor line = (st & gdFixed) ? clBlack : clSilver;
        c.Brush.Style = TBrushStyle::bsSolid;
        c.Brush.Color = line;
        if (const int vl = L.VLine(col); vl > 0)
            c.FillRect(Rect(r.Right, r.Top, r.Right + vl, r.Bottom + L.HLine(row)));
        if (const int hl = L.HLine(row); hl > 0)
            c.FillRect(Rect(r.Left, r.Bottom, r.Right, r.Bottom + hl));
    };
    const int lastRow = L.LastVisibleRow(), lastCol = L.LastVisibleCol();
    auto eachCol = [&](int row) {
        for (int col = 0; col < L.FixedCols(); ++col)
            paintCell(col, row);
        for (int col = L.LeftCol(); col <= lastCol; ++col)
            paintCell(col, row);
    };
    for (int row = 0; row < L.FixedRows(); ++row)
        eachCol(row);
    for (int row = L.TopRow(); row <= lastRow; ++row)
        eachCol(row);
    FPaintedCells = painted;

    // What lies right of the last column and below the last row.
    int right = 0, bottom = 0;
    if (lastCol >= 0) {
        const int x = L.ColLeft(lastCol);
        right = x < 0 ? 0 : x + L.ColWidth(lastCol) + L.VLine(lastCol);
    }
    if (lastRow >= 0) {
        const int y = L.RowTop(lastRow);
        bottom = y < 0 ? 0 : y + L.RowHeight(lastRow) + L.HLine(lastRow);
    }
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = Color();
    if (right < client.Right) c.FillRect(Rect(right, 0, client.Right, client.Bottom));
    if (bottom < client.Bottom)
        c.FillRect(Rect(0, bottom, std::min(right, client.Right), client.Bottom));

    // The drop indicator of a row being dragged: a line across the rows on the edge where it
    // would land, below the row under the pointer when it moves down, above it when it moves
    // up.
    if (FState == State::RowMoving && FMoveTo >= L.FixedRows() && FMoveTo != FMoveFrom) {
        const int top = L.RowTop(FMoveTo);
        if (top >= 0) {
            // The grid line on that edge, and the pixel row beside it.
            const int line = FMoveTo > FMoveFrom ? top + L.RowHeight(FMoveTo)
                                                 : top - std::max(1, L.HLine(FMoveTo - 1));
            c.Brush.Color = clHighlight;
            c.FillRect(Rect(0, line - 1, std::min(right, client.Right), line + 1));
        }
    }
    // The corner between the two scroll bars.
    const TRect full = TCustomControl::ClientRect();
    if (gimpl()->vVisible && gimpl()->hVisible) {
        c.Brush.Color = clBtnFace;
        c.FillRect(Rect(client.Right, client.Bottom, full.Right, full.Bottom));
    }
}

void TCustomGrid::Resize()
{
    updateScrollBars();
    if (FEditorMode) UpdateEditorBounds();
    TCustomControl::Resize();
}

namespace {
constexpr int kSizingZone = 3; // pixels either side of a column's right edge
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == TMouseButton::mbLeft) {
        // A press starts a new gesture, also when the last one never saw its release (a modal
        // loop run from OnMouseDown, such as a drag, takes the release away).
        FState = State::Normal;
        FMoveFrom = -1;
        FMoveTo = -1;
        if (!IsActiveControl() && CanFocus()) SetFocus();
        const TGridCoord p = FLayout.MouseCoord(X, Y);
        // Sizing: the pointer on a column's right edge in a fixed row.
        if ((FOptions & goColSizing) && p.Y >= 0 && p.Y < FixedRows()) {
            for (int c : {p.X, p.X - 1}) {
                if (c < 0) continue;
                const int x = FLayout.ColLeft(c);
                if (x >= 0 && std::abs(X - (x + FLayout.ColWidth(c))) <= kSizingZone) {
                    FState = State::ColSizing;
                    FSizingIndex = c;
                    FSizingOrigin = x;
                    FSizingPos = X;
                    break;
                }
            }
        }
        if (FState == State::Normal && p.X >= 0 && p.Y >= 0) {
            if ((FOptions & goRowMoving) && p.X < FixedCols() && p.Y >= FixedRows()) {
                FState = State::RowMoving;
                FMoveFrom = p.Y;
            } else if (p.X >= FixedCols() && p.Y >= FixedRows()) {
                const bool again = p.X == Col() && p.Y == Row();
                FState = State::Selecting;
                if (again && (FOptions & goEditing) && !FEditorMode && !(Shift & ssDouble))
                    ShowEditor();
                else
                    FocusCell(p.X, p.Y);
                if (Shift & ssDouble && (FOptions & goEditing)) ShowEditor();
            }
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    switch (FState) {
    case State::ColSizing:
        SetColWidths(FSizingIndex, std::max(0, X - FSizingOrigin));
        break;
    case State::RowMoving: {
        // The line where the row would land follows the pointer.
        const int to = moveTarget(Y);
        if (to != FMoveTo) {
            FMoveTo = to;
            Invalidate();
        }
        break;
    }
    case State::Selecting: {
        const TGridCoord p = FLayout.MouseCoord(X, Y);
        if (p.X >= FixedCols() && p.Y >= FixedRows() && !(FOptions & goEditing))
            FocusCell(p.X, p.Y);
        break;
    }
    default: {
        // The sizing cursor over a column edge of the heading.
        TCursor cur = crDefault;
        const TGridCoord p = FLayout.MouseCoord(X, Y);
        if ((FOptions & goColSizing) && p.Y >= 0 && p.Y < FixedRows())
            for (int c : {p.X, p.X - 1})
                if (c >= 0) {
                    const int x = FLayout.ColLeft(c);
                    if (x >= 0 && std::abs(X - (x + FLayout.ColWidth(c))) <= kSizingZone)
                        cur = crSizeWE;
                }
        impl()->widget->setCursor(CursorFor(cur == crDefault ? Cursor() : cur));
        break;
    }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == TMouseButton::mbLeft) {
        const State st = FState;
        FState = State::Normal;
        if (st == State::RowMoving) {
            const int to = moveTarget(Y);
            FMoveTo = -1;
            Invalidate(); // the line goes
            if (to >= FixedRows() && to != FMoveFrom) {
                // The edit in progress ends first: its text stays with its row.
                if (FEditorMode) HideEditor();
                FLayout.MoveRow(FMoveFrom, to);
                // The current row is the one just dropped, where it landed: the highlight
                // goes with what the user moved, not with the index it had.
                FocusCell(Col(), to);
                RowMoved(FMoveFrom, to);
            }
            FMoveFrom = -1;
        }
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

int TCustomGrid::moveTarget(int Y) const
{
    int to = FLayout.MouseCoord(FLayout.ColLeft(0) >= 0 ? FLayout.ColLeft(0) : 0, Y).Y;
    if (to < 0 && Y >= 0) // below the last row
        to = RowCount() - 1;
    return to;
}

void TCustomGrid::moveBy(int dc, int dr, bool toEnd)
{
    int c = Col() + dc, r = Row() + dr;
    if (toEnd) {
        c = dc < 0 ? FixedCols() : dc > 0 ? ColCount() - 1 : Col();
        r = dr < 0 ? FixedRows() : dr > 0 ? RowCount() - 1 : Row();
    }
    FocusCell(c, r);
}

void TCustomGrid::KeyDown(int &Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    const bool ctrl = Shift & ssCtrl;
    const int page = std::max(1, VisibleRowCount());
    switch (Key) {
    case VK_UP:
        moveBy(0, -1, false);
        break;
    case VK_DOWN:
        moveBy(0, 1, false);
        break;
    case VK_LEFT:
        moveBy(-1, 0, false);
        break;
    case VK_RIGHT:
        moveBy(1, 0, false);
        break;
    case VK_PRIOR:
        SetTopRow(TopRow() - page);
        FocusCell(Col(), Row() - page);
        break;
    case VK_NEXT:
        SetTopRow(TopRow() + page);
        FocusCell(Col(), Row() + page);
        break;
    case VK_HOME:
        ctrl ? moveBy(-1, -1, true) : moveBy(-1, 0, true);
        break;
    case VK_END:
        ctrl ? moveBy(1, 1, true) : moveBy(1, 0, true);
        break;
    case VK_F2:
        if (FOptions & goEditing) ShowEditor();
        break;
    default:
        return;
    }
    Key = 0;
}

void TCustomGrid::KeyPress(char32_t &Key)
{
    TCustomControl::KeyPress(Key);
    if (Key == 0 || !(FOptions & goEditing)) return;
    if (Key == U'\r') {
        if (FEditorMode)
            HideEditor();
        else
            ShowEditor();
        Key = 0;
        return;
    }
    if (Key < 0x20 || FEditorMode) return;
    // Typing on a cell opens the editor with that character as its whole text.
    ShowEditor();
    if (FInplaceEdit && FInplaceEdit->Visible() && FEditorMode) {
        const QString q = QString::fromUcs4(&Key, 1);
        // Typed over the whole text, not set: the editor's own undo (Ctrl+Z) gives the cell's
        // text back.
        auto *line = static_cast<QLineEdit *>(ImplOf(FInplaceEdit)->widget.data());
        line->selectAll();
        line->insert(q);
        line->end(false);
        FInplaceEdit->SetModified(true);
        Key = 0;
    }
}

void TCustomGrid::DoExit()
{
    TCustomControl::DoExit();
    // The focus moving into our own editor is no exit from the grid.
    if (IsActiveControl()) return;
    if (!(FOptions & goAlwaysShowEditor)) HideEditor();
    InvalidateCell(Col(), Row());
}

bool TCustomGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    const int steps = WheelDelta / 120;
    if (steps == 0) return false;
    FocusCell(Col(), Row() - steps);
    return true;
}

// ---------------------------------------------------------------------------------------------

TStringGrid::TStringGrid(TComponent *AOwner) : TCustomGrid(AOwner) {}

void TStringGrid::SetCells(int ACol, int ARow, const std::string &Value)
{
    FLayout.SetCell(ACol, ARow, Value);
    InvalidateCell(ACol, ARow);
}

void TStringGrid::SetRowCells(int ARow, std::span<const std::string> Values)
{
    FLayout.SetRowCells(ARow, Values);
    InvalidateRow(ARow);
}

void TStringGrid::DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState)
{
    if (DefaultDrawing())
        Canvas()->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, Cells(ACol, ARow));
    if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

std::string TStringGrid::GetEditText(int ACol, int ARow)
{
    std::string s = Cells(ACol, ARow);
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, s);
    return s;
}

void TStringGrid::SetEditText(int ACol, int ARow, const std::string &Value)
{
    FLayout.SetCell(ACol, ARow, Value);
    InvalidateCell(ACol, ARow);
    TCustomGrid::SetEditText(ACol, ARow, Value);
}

} // namespace tintora
