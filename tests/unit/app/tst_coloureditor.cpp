// The colour editor on a form of its own, without the main window: when it tells its owner
// that the colour changed (once for each change, never for the same colour again), and that
// the twelve values it gives back are the ones it held, down to the hue of a grey.
#include "Forms.h"
#include "TestFixture.h"
#include "WidgetOf.h"
#include "app/ColourEditor.h"

#include <QTest>

#include <functional>

using namespace tintora;

using TChange = std::function<void(TColourEditor &)>;
Q_DECLARE_METATYPE(TChange)

class TestColourEditor : public QObject
{
    Q_OBJECT
    TForm *form = nullptr;
    TColourEditor *editor = nullptr;
    int changes = 0;

private slots:
    void init()
    {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 220, 260);
        editor = new TColourEditor(form, form);
        // An edit tells of its changes once it has a window.
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
        editor->SetColor(0xCC9933);
        changes = 0;
        editor->OnChange = [this](TObject *Sender) {
            QVERIFY(Sender == editor);
            ++changes;
        };
    }
    void cleanup() { form->Free(); }

    void oneEventForEachChange_data()
    {
        QTest::addColumn<TChange>("change");
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("colour");
        QTest::newRow("another colour")
            << TChange([](TColourEditor &e) { e.SetColor(0x123456); }) << 1 << 0x123456;
        QTest::newRow("the same colour")
            << TChange([](TColourEditor &e) { e.SetColor(0xCC9933); }) << 0 << 0xCC9933;
        // A row chosen again shows its colour again: fields typed over since show it anew.
        QTest::newRow("the same red, green and blue") << TChange([](TColourEditor &e) {
            e.SetRgb({0x33, 0x99, 0xCC});
        }) << 1 << 0xCC9933;
        QTest::newRow("red, green and blue") << TChange([](TColourEditor &e) {
            e.SetRgb({1, 2, 3});
        }) << 1 << 0x030201;
        QTest::newRow("typed into a field")
            << TChange([](TColourEditor &e) { e.Field(TColourState::tagRed)->SetText("7"); }) << 1
            << 0xCC9907;
        QTest::newRow("typed, not a number")
            << TChange([](TColourEditor &e) { e.Field(TColourState::tagRed)->SetText("x"); }) << 0
            << 0xCC9933;
        QTest::newRow("its own values given back")
            << TChange([](TColourEditor &e) { e.SetValues(e.Values()); }) << 1 << 0xCC9933;
    }
    void oneEventForEachChange()
    {
        QFETCH(TChange, change);
        QFETCH(int, events);
        QFETCH(int, colour);
        change(*editor);
        QCOMPARE(changes, events);
        QCOMPARE(editor->Color(), colour);
        const TRgb rgb = editor->Rgb();
        QCOMPARE(rgb.R | (rgb.G << 8) | (rgb.B << 16), colour);
    }

    void valuesComeBackWhole()
    {
        // A grey keeps the hue typed into it, which its red, green and blue cannot tell.
        editor->SetColor(0x808080);
        editor->Field(TColourState::tagHue)->SetText("200");
        const TColourEditor::TColourValues held = editor->Values();
        QCOMPARE(held.Hue, 200000);
        editor->SetColor(0x0000FF);
        changes = 0;
        editor->SetValues(held);
        QCOMPARE(changes, 1);
        const TColourEditor::TColourValues back = editor->Values();
        QCOMPARE(back.Hue, held.Hue);
        QCOMPARE(back.HslHue, held.HslHue);
        QCOMPARE(back.Color, 0x808080);
        QCOMPARE(editor->Field(TColourState::tagHue)->Text(), std::string("200"));
        QCOMPARE(editor->Field(TColourState::tagRed)->Text(), std::string("128"));
    }
};

TINTORA_APP_TEST_MAIN(TestColourEditor)
#include "tst_coloureditor.moc"
