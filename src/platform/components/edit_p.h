// Private to the component library: the toolkit window behind TCustomEdit, for the library's
// own edits and for program controls built on them that need the window itself.
#pragma once

#include "Edit.h"
#include "control_p.h"

#include <QLineEdit>

namespace tintora {

class TEditWidget : public TControlWidget<QLineEdit>
{
public:
    explicit TEditWidget(TCustomEdit *edit);
    TCustomEdit *edit() const { return static_cast<TCustomEdit *>(control); }
    // Child controls are placed in the client area inside the border.
    QWidget *client;
    bool leftButtonEntry = false;

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool clicksOnRelease() const override { return true; }
};

struct TCustomEdit::EditImpl : TControl::Impl
{
    explicit EditImpl(TEditWidget *w) : Impl(w), edit(w) {}
    QWidget *container() const override { return edit->client; }
    TEditWidget *edit;
};

// Calls the edit's protected operations on behalf of its window.
class TEditBridge
{
public:
    static void Change(TCustomEdit *e);
    static void FocusIn(TCustomEdit *e, TWinControl *other, bool windowSwitch, bool fromMouse);
    static void FocusOut(TCustomEdit *e, TWinControl *other, bool windowSwitch);
    static void ContextMenu(TCustomEdit *e, TPoint screenPos);
    static void ResetCaret(TCustomEdit *e);
};

// The control of a toolkit window, when it is one of the program's.
TWinControl *WinControlOf(QWidget *w);

} // namespace tintora
