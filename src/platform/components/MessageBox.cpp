/*
 * Turns Win32-style flags into a modal Qt box and the button clicked back into a Win32 answer. An
 * installed hook answers first, before anything is logged or shown. Otherwise one list of choices
 * drives the rest: the buttons, the default, the Esc button and the answer returned all come from
 * it. With the boxes logging category on, the text is logged before the box opens and a second
 * line follows once it has painted.
 */
#include "MessageBox.h"

#include "boxes_p.h"
#include "control_p.h"
#include "log_p.h"

#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace tintora {

namespace {
TMessageBoxHook &hook()
{
    static TMessageBoxHook h;
    return h;
}
class ShownAnnouncer : public QObject
{
public:
    // The watched box is the parent and so deletes this object. Only the pointer to line is kept,
    // so the string must live as long as the box.
    ShownAnnouncer(QObject *parent, const char *line) : QObject(parent), FLine(line) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !FAnnounced) {
            FAnnounced = true;
            // The zero timer waits until control is back in the event loop, so the line comes out
            // after this paint event is handled. With this as its context, the call is dropped if
            // the box is destroyed first.
            QTimer::singleShot(0, this, [line = FLine] { qCDebug(lcBoxes, "%s", line); });
        }
        return false;
    }

private:
    const char *FLine;
    bool FAnnounced = false;
};
} // namespace

void AnnounceWhenShown(QWidget *box, const char *line)
{
    if (lcBoxes().isDebugEnabled()) box->installEventFilter(new ShownAnnouncer(box, line));
}

void SetMessageBoxHook(TMessageBoxHook h)
{
    hook() = std::move(h);
}

void AnnounceForTests(const std::string &line)
{
    qCDebug(lcBoxes, "%s", line.c_str());
}

int MessageBox(const std::string &text, const std::string &caption, unsigned flags)
{
    if (hook()) return hook()(text, caption, flags);
    // End-to-end tests read what the user is told from the program's output: the window system
    // gives them the box but not its text.
    if (lcBoxes().isDebugEnabled()) {
        std::string line = text;
        // CR LF counts as one break: "a\r\nb\nc" becomes "a / b / c". The replacement holds no
        // break itself, so the loop ends.
        for (std::size_t at; (at = line.find_first_of("\r\n")) != std::string::npos;)
            line.replace(at, line.compare(at, 2, "\r\n") == 0 ? 2 : 1, " / ");
        qCDebug(lcBoxes, "box: %s", line.c_str());
    }

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(ToQ(caption));
    // Win32 breaks lines at CR LF; the toolkit at LF.
    box.setText(ToQ(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    switch (flags & 0xF0) {
    case MB_ICONSTOP:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONWARNING:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct Choice
    {
        QMessageBox::StandardButton button;
        int answer;
    };
    std::vector<Choice> choices;
    switch (flags & 0x0F) {
    case MB_OKCANCEL:
        choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_ABORTRETRYIGNORE:
        choices = {{QMessageBox::Abort, IDABORT},
                   {QMessageBox::Retry, IDRETRY},
                   {QMessageBox::Ignore, IDIGNORE}};
        break;
    case MB_YESNOCANCEL:
        choices = {
            {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    case MB_RETRYCANCEL:
        choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    default:
        choices = {{QMessageBox::Ok, IDOK}};
        break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice &c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    // MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2 is 0x0134: 0x30 picked the icon, 0x04 the two
    // buttons, and 0x0100 gives index 1 here, No. An index past the last choice sets no default.
    int def = (flags & MB_DEFBUTTON3) ? 2 : (flags & MB_DEFBUTTON2) ? 1 : 0;
    if (def < static_cast<int>(choices.size())) box.setDefaultButton(choices[def].button);
    // Esc: Cancel where there is one, else the only or the last button.
    QMessageBox::StandardButton escape = choices.back().button;
    for (const Choice &c : choices)
        if (c.answer == IDCANCEL) escape = c.button;
    box.setEscapeButton(escape);
    AnnounceWhenShown(&box, "box shown");
    box.exec();
    auto *clicked = box.clickedButton();
    for (const Choice &c : choices)
        if (clicked == box.button(c.button)) return c.answer;
    // No choice matches the clicked button, so the answer is the one Esc stands for.
    for (const Choice &c : choices)
        if (c.button == escape) return c.answer;
    return IDCANCEL;
}

} // namespace tintora
