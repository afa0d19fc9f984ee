// The application-properties component hands its values to the application once the form is
// loaded, and the application's hint timing really governs when hints show and go.
#include "Application.h"
#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Hints.h"
#include "SysUtils.h"
#include "TestFixture.h"
#include "Timers.h"
#include "WidgetOf.h"
#include "app/uAppProperty.h"

#include <QTest>

using namespace tintora;

namespace {
class TPropertyForm : public TForm
{
public:
    TPropertyForm(TComponent *owner, const std::function<void(TAppProperty &)> &set) : TForm(owner)
    {
        BuildForm([&] {
            AppProperty = new TAppProperty(this);
            set(*AppProperty);
        });
    }
    TAppProperty *AppProperty = nullptr;
};
} // namespace

class TestAppProperty : public QObject
{
    Q_OBJECT
    std::unique_ptr<TApplication> app;

    void freshApplication()
    {
        app.reset();
        app = std::make_unique<TApplication>();
        int argc = 0;
        Application->Initialize(argc, nullptr);
    }

private slots:
    void init() { freshApplication(); }

    void valuesReachTheApplication()
    {
        TPropertyForm f(nullptr, [](TAppProperty &p) {
            p.Title = "Tintora";
            p.HintColor = clInfoBk;
            p.HintPause = 500;
            p.HintShortPause = 0;
            p.HintHidePause = 2500;
            p.ShowHint = true;
            p.ShowMainForm = true;
            p.UpdateFormatSettings = true;
            p.UpdateMetricSettings = false;
        });
        QCOMPARE(Application->Title(), std::string("Tintora"));
        QCOMPARE(Application->HintColor(), clInfoBk);
        QCOMPARE(Application->HintPause(), 500);
        QCOMPARE(Application->HintShortPause(), 0); // 0 is applied like any other value
        QCOMPARE(Application->HintHidePause(), 2500);
        QVERIFY(Application->ShowHint());
        QVERIFY(Application->ShowMainForm);
        QVERIFY(Application->UpdateFormatSettings);
        QVERIFY(!Application->UpdateMetricSettings);
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Tintora"));
        // Applied once: later changes stay with the component.
        f.AppProperty->Title = "Other";
        f.AppProperty->HintPause = 1;
        f.LoadedTree();
        QCOMPARE(Application->Title(), std::string("Tintora"));
        QCOMPARE(Application->HintPause(), 500);
    }

    void gapsOnlyRules()
    {
        Application->SetTitle("Before");
        Application->HelpFile = "/usr/share/help/first.html";
        TwoDigitYearCenturyWindow = 0;
        int kept = 0, adopted = 0;
        Application->OnException = [&](TObject *, std::exception_ptr) { ++kept; };
        TPropertyForm f(nullptr, [&](TAppProperty &p) {
            p.Title = ""; // an empty title does replace
            p.HelpFile = "/usr/share/help/second.html";
            p.TwoDigitYearCenturyWindow = 50;
            p.OnException = [&](TObject *, std::exception_ptr) { adopted += 100; };
            p.OnActivate = [&](TObject *) { ++adopted; };
        });
        QCOMPARE(Application->Title(), std::string());
        QCOMPARE(Application->HelpFile, std::string("/usr/share/help/first.html"));
        QCOMPARE(int(TwoDigitYearCenturyWindow), 50);
        Application->HandleException(nullptr, std::make_exception_ptr(Exception("x")));
        QCOMPARE(kept, 1);
        QVERIFY(Application->OnActivate);
        Application->OnActivate(nullptr);
        QCOMPARE(adopted, 1);
        // A window already set is not replaced, and an empty help file never replaces.
        Application->HelpFile.clear();
        TPropertyForm g(nullptr, [](TAppProperty &p) { p.TwoDigitYearCenturyWindow = 70; });
        QCOMPARE(int(TwoDigitYearCenturyWindow), 50);
        QCOMPARE(Application->HelpFile, std::string());
        TwoDigitYearCenturyWindow = 0;
    }

    // Two adjacent toolbar buttons with hints on a panel that shows hints.
    void hintTiming()
    {
        TimerTestClock::SetEnabled(true);
        TPropertyForm f(nullptr, [](TAppProperty &p) {
            p.HintPause = 500;
            p.HintShortPause = 0;
            p.HintHidePause = 2500;
            p.ShowHint = true;
        });
        f.SetBounds(100, 100, 300, 200);
        auto *panel = new TPanel(&f);
        panel->SetParent(&f);
        panel->SetBounds(0, 0, 300, 40);
        panel->SetShowHint(true);
        auto *open = new TSpeedButton(&f);
        open->SetParent(panel);
        open->SetBounds(0, 6, 24, 24);
        open->SetHint("開く（Ctrl+O)");
        auto *save = new TSpeedButton(&f);
        save->SetParent(panel);
        save->SetBounds(24, 6, 24, 24);
        save->SetHint("上書保存(Ctrl+S)|long help");
        f.Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(f)));
        // Through the window, as the window system delivers the pointer: the toolkit finds the
        // control under it and sends the enter and leave events.
        QWidget *top = WidgetOf(f);
        QWindow *w = top->windowHandle();
        auto at = [&](TControl *c) { return WidgetOf(c)->mapTo(top, QPoint(12, 12)); };

        QTest::mouseMove(w, at(open));
        QCOMPARE(PendingHintPause(), 500);
        TimerTestClock::Advance(499);
        QCOMPARE(ShownHint(), std::string());
        TimerTestClock::Advance(1);
        QCOMPARE(ShownHint(), std::string("開く（Ctrl+O)"));
        // Straight on to the next button: its hint follows at once, without the "|" part.
        QTest::mouseMove(w, at(save));
        QCOMPARE(PendingHintPause(), -1);
        QCOMPARE(ShownHint(), std::string("上書保存(Ctrl+S)"));
        TimerTestClock::Advance(2499);
        QCOMPARE(ShownHint(), std::string("上書保存(Ctrl+S)"));
        TimerTestClock::Advance(1);
        QCOMPARE(ShownHint(), std::string());
        // A press cancels: the next hint waits the whole pause again.
        QTest::mousePress(w, Qt::LeftButton, {}, at(save));
        QTest::mouseRelease(w, Qt::LeftButton, {}, at(save));
        QTest::mouseMove(w, at(open));
        QCOMPARE(PendingHintPause(), 500);
        // With hints switched off nothing is pending or shown.
        Application->SetShowHint(false);
        QTest::mouseMove(w, at(save));
        QCOMPARE(PendingHintPause(), -1);
        TimerTestClock::Advance(1000);
        QCOMPARE(ShownHint(), std::string());
        TimerTestClock::SetEnabled(false);
    }
};

TINTORA_TEST_MAIN(TestAppProperty)

#include "tst_appproperty.moc"
