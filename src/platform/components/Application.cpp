#include "Application.h"

#include "Forms.h"
#include "Hints.h"
#include "MessageBox.h"
#include "Screen.h"
#include "SysUtils.h"
#include "Translations.h"
#include "control_p.h"
#include "hints_p.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>

namespace tintora {

TApplication *Application = nullptr;

namespace {
// The Windows font names the program's forms use stand for the Japanese system fonts; the
// IPA fonts are drawn to the same metrics. Like the fonts they stand for, they draw the code
// of the backslash as a yen sign, which is what a Japanese reader expects there. In any other
// language a backslash is a backslash: there the fixed-pitch font, in which the list and its
// editor show the comments, draws from a Latin font first, and the Japanese font draws only
// the characters the Latin one lacks. (The proportional UI font stays: it sizes the menu bar
// and with it the window, and shows no text of the user's.)
void substituteFonts(TLanguage language)
{
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("MS UI Gothic"), QStringLiteral("IPAPGothic"));
    const QString fixed = QStringLiteral("ＭＳ ゴシック");
    QFont::removeSubstitutions(fixed);
    if (language == TLanguage::Japanese)
        QFont::insertSubstitution(fixed, QStringLiteral("IPAGothic"));
    else
        QFont::insertSubstitutions(
            fixed, {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("IPAGothic")});
}

std::unique_ptr<QApplication> &ownedToolkit()
{
    static std::unique_ptr<QApplication> app;
    return app;
}
} // namespace

TApplication::TApplication() : TComponent(nullptr)
{
    Application = this;
}

TApplication::~TApplication()
{
    while (ComponentCount() > 0)
        Components(ComponentCount() - 1)->Free();
    delete Screen;
    Screen = nullptr;
    if (Application == this) Application = nullptr;
    // The toolkit goes with the application, not among the program's static objects at exit:
    // by then the thread data its last windows need on their way out is gone already (a
    // window left by a drag crashed every close after a click on the list).
    if (FOwnsToolkit) ownedToolkit().reset();
}

void TApplication::Initialize(int &argc, char **argv)
{
    if (!QCoreApplication::instance()) {
        ownedToolkit() = std::make_unique<QApplication>(argc, argv);
        FOwnsToolkit = true;
    }
    QApplication::setQuitOnLastWindowClosed(false);
    // The user's language, for the toolkit's dialogs and the program's own texts.
    InstallTranslations(UserLanguage());
    substituteFonts(UserLanguage());
    // The toolkit's own widgets (menus, edits, scroll bars, dialogs) take the same system
    // colours as the program's drawing, so that both look of one piece.
    QPalette pal = QApplication::palette();
    for (auto [role, colour] : {std::pair{QPalette::Window, clBtnFace},
                                {QPalette::Button, clBtnFace},
                                {QPalette::Base, clWindow},
                                {QPalette::Text, clWindowText},
                                {QPalette::WindowText, clWindowText},
                                {QPalette::ButtonText, clBtnText},
                                {QPalette::Highlight, clHighlight},
                                {QPalette::HighlightedText, clHighlightText},
                                {QPalette::ToolTipBase, clInfoBk},
                                {QPalette::ToolTipText, clInfoText}})
        pal.setColor(QPalette::All, role, ToQColor(colour));
    pal.setColor(QPalette::Disabled, QPalette::Text, ToQColor(clGrayText));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(clGrayText));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, ToQColor(clGrayText));
    QApplication::setPalette(pal);
    // Menus, dialogs and message boxes speak Japanese in the system's UI font.
    QFont ui(QStringLiteral("ＭＳ Ｐゴシック"));
    ui.setPixelSize(12);
    QApplication::setFont(ui);
    if (!Screen) Screen = new TScreen();
    InstallHintController();
    // One watch per toolkit application (tests make several application objects on one).
    static QPointer<QCoreApplication> watched;
    if (watched != QCoreApplication::instance()) {
        watched = QCoreApplication::instance();
        QObject::connect(
            qApp, &QGuiApplication::applicationStateChanged, qApp, [](Qt::ApplicationState state) {
                if (!Application) return;
                TNotifyEvent &e = state == Qt::ApplicationActive ? Application->OnActivate
                                                                 : Application->OnDeactivate;
                if (e && (state == Qt::ApplicationActive || state == Qt::ApplicationInactive))
                    SafeCall(Application, [&] { e(Application); });
            });
    }
}

void TApplication::Run()
{
    if (FMainForm && !FTerminated) {
        if (ShowMainForm) FMainForm->Show();
        if (!FTerminated) QApplication::exec();
    }
    // The forms go once the loop has ended, each with its OnDestroy.
    while (ComponentCount() > 0)
        Components(ComponentCount() - 1)->Free();
    FMainForm = nullptr;
}

void TApplication::RunLoop()
{
    if (!FTerminated) QApplication::exec();
    FTerminated = false;
}

void TApplication::Terminate()
{
    FTerminated = true;
    QCoreApplication::exit(0);
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void TApplication::SetTitle(const std::string &t)
{
    FTitle = t;
    QCoreApplication::setApplicationName(ToQ(t));
}

void TApplication::SetDesktopFileName(const std::string &id)
{
    QGuiApplication::setDesktopFileName(ToQ(id));
}

void TApplication::SetIcon(const TBitmap &icon)
{
    FIcon = icon;
    if (!qApp || icon.Empty()) return;
    TBitmap copy = icon;
    QImage img(copy.Width(), copy.Height(), QImage::Format_ARGB32);
    QRgb key = ToQColor(copy.TransparentColor()).rgb();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            QRgb c = ToQColor(copy.Canvas().Pixel(x, y)).rgb();
            img.setPixel(x, y, c == key ? 0u : c);
        }
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(img)));
}

void TApplication::SetShowHint(bool v)
{
    FShowHint = v;
    if (!v) CancelHint();
}

void TApplication::SetHintColor(TColor c)
{
    FHintColor = c;
    QPalette p = QToolTip::palette();
    p.setColor(QPalette::ToolTipBase, ToQColor(c));
    QToolTip::setPalette(p);
}

void TApplication::HandleException(TObject *Sender, std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const EAbort &) {
        return;
    } catch (...) {
    }
    if (OnException)
        OnException(Sender, e);
    else
        ShowException(e);
}

void TApplication::ShowException(const std::exception_ptr &e)
{
    MessageBox(ErrorBoxText(ExceptionMessage(e)), FTitle, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string &text, const std::string &caption, unsigned flags)
{
    return tintora::MessageBox(text, caption, flags);
}

} // namespace tintora
