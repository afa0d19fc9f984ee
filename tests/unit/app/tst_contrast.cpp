// The Contrast window beside the main window: it follows the current colour however it
// changes, its entries read what Paste Colour reads, the list's row becomes its background;
// and the copy forms of the user's own in the main window's menus and settings.
#include "Application.h"
#include "Clipboard.h"
#include "MainWindowTest.h"
#include "Registry.h"
#include "TestFixture.h"
#include "app/ufrmContrast.h"

#include <QTest>

using namespace tintora;

class TestContrast : public QObject
{
    Q_OBJECT

    std::unique_ptr<TApplication> app;
    TfrmTintora *form = nullptr;
    int beeps = 0;

    TRgb current() const { return form->CurrentRgb(); }
    std::vector<std::string> captions(TMenuItem *menu)
    {
        std::vector<std::string> out;
        for (int i = 0; i < menu->Count(); ++i)
            out.push_back(menu->Items(i)->Caption());
        return out;
    }
    std::string checked(TMenuItem *menu)
    {
        std::string out;
        for (int i = 0; i < menu->Count(); ++i)
            if (menu->Items(i)->Checked()) out += menu->Items(i)->Caption() + ";";
        return out;
    }

private slots:
    void initTestCase()
    {
        app = std::make_unique<TApplication>();
        int argc = 0;
        Application->Initialize(argc, nullptr);
        test::InitializeMainWindowForTest(beeps);
    }
    void init()
    {
        SetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, "UserForms", "");
        SetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, "CopyForm", "");
        Application->CreateForm(form);
        form->Document->New();
        // Edits report their changes once their windows exist, as they do on the screen.
        form->Show();
        form->ContrastWindow()->Show();
        beeps = 0;
    }
    void cleanup()
    {
        form->Free();
        Application->SetMainForm(nullptr);
    }

    void followsTheCurrentColour()
    {
        TfrmContrast *w = form->ContrastWindow();
        QCOMPARE(w->lblRatio->Caption(), std::string("21.00:1")); // black on white
        form->SetCurrentColour({0x77, 0x77, 0x77});
        QCOMPARE(w->lblRatio->Caption(), std::string("4.48:1"));
        QCOMPARE(w->lblApca->Caption(), std::string("APCA Lc 71.1"));
        QVERIFY(!w->Result().AANormal && w->Result().AALarge && w->Result().Graphics);
        QCOMPARE(w->edtForeground->Text(), std::string("#777777"));
        // The eyedropper's way in: a colour value of the state.
        form->ColourEditor->SetColor(0x0000FF); // red
        QCOMPARE(w->lblRatio->Caption(), std::string("4.00:1"));
        QCOMPARE(w->edtForeground->Text(), std::string("#FF0000"));
        // A field typed into.
        form->edtGrn->SetText("255");
        QCOMPARE(w->Foreground(), (TRgb{255, 255, 0}));
    }

    void entries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("status");
        QTest::newRow("hex") << "#3399cc" << true << "= #3399CC";
        QTest::newRow("oklch") << "oklch(62.8% 0.2577 29.23)" << true << "= #FF0000";
        QTest::newRow("declaration") << "color: rebeccapurple;" << true << "= #663399";
        QTest::newRow("out of range") << "rgb(300, 0, 0)" << false << "成分が範囲を超えています";
        QTest::newRow("half typed") << "#33" << false << "16 進の色は 3, 4, 6 または 8 桁です";
        QTest::newRow("empty") << "" << false << "色を入力してください";
        QTest::newRow("words") << "not a colour" << false << "色が見つかりません";
    }
    void entries()
    {
        QFETCH(QString, text);
        QFETCH(bool, read);
        QFETCH(QString, status);
        TfrmContrast *w = form->ContrastWindow();
        form->SetCurrentColour({1, 2, 3});
        w->edtForeground->SetText(text.toStdString());
        QCOMPARE(QString::fromStdString(w->lblForegroundRead->Caption()), status);
        if (read) {
            QCOMPARE(
                QString::fromStdString(FormatColourText(TColourTextFormat::ctfHexUpper, current())),
                status.mid(2));
        } else {
            QCOMPARE(current(), (TRgb{1, 2, 3})); // a text that is no colour changes nothing
        }
        // What the user typed stays as typed while its colour goes round.
        QCOMPARE(QString::fromStdString(w->edtForeground->Text()), text);
        // The background entry: the same reader, the current colour untouched.
        const TRgb before = current();
        w->edtBackground->SetText(text.toStdString());
        QCOMPARE(QString::fromStdString(w->lblBackgroundRead->Caption()), status);
        QCOMPARE(current(), before);
    }

    void rowAsBackground()
    {
        TfrmContrast *w = form->ContrastWindow();
        form->mitemRowAsBackgroundClick(nullptr); // an empty list: nothing to take
        QCOMPARE(beeps, 1);
        QCOMPARE(w->Background(), (TRgb{255, 255, 255}));
        form->SetCurrentColour({255, 0, 0});
        form->btnAddClick(nullptr);
        form->SetCurrentColour({0, 0, 0});
        form->mitemRowAsBackground->Click();
        QCOMPARE(w->Background(), (TRgb{255, 0, 0}));
        QCOMPARE(w->lblRatio->Caption(), std::string("5.25:1"));
        QCOMPARE(w->edtBackground->Text(), std::string("#FF0000"));
        // Swap: the background becomes the current colour and the other way round.
        w->btnSwap->Click();
        QCOMPARE(current(), (TRgb{255, 0, 0}));
        QCOMPARE(w->Background(), (TRgb{0, 0, 0}));
    }

    void userFormsInTheMenus()
    {
        QCOMPARE(form->mitemCopyAs->Count(), ColourTextFormatCount);
        form->SetUserForms({{"brand", "--brand: {hex};"}, {"unity", "new Color({float.r:2}f)"}});
        for (TMenuItem *menu : {form->mitemCopyAs, form->mitemCopyForm}) {
            const auto c = captions(menu);
            QCOMPARE(c.size(), std::size_t(ColourTextFormatCount + 3));
            QCOMPARE(c[ColourTextFormatCount], std::string("-"));
            QCOMPARE(c[ColourTextFormatCount + 1], std::string("brand"));
            QCOMPARE(c[ColourTextFormatCount + 2], std::string("unity"));
        }
        QCOMPARE(checked(form->mitemCopyForm), std::string("#RRGGBB;"));
        form->mitemCopyForm->Items(ColourTextFormatCount + 2)->Click();
        QCOMPARE(checked(form->mitemCopyForm), std::string("unity;"));
        QCOMPARE(form->CopyFormText({51, 153, 204}), std::string("new Color(0.20f)"));
        // In the settings: a new window reads both the forms and the choice.
        QCOMPARE(GetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, "CopyForm"),
                 std::string("unity"));
        TfrmTintora *second = nullptr;
        Application->CreateForm(second);
        QCOMPARE(second->UserForms(), form->UserForms());
        QCOMPARE(checked(second->mitemCopyForm), std::string("unity;"));
        second->Free();
        // Copy As copies the list's row; Copy takes the chosen form.
        form->SetCurrentColour({255, 0, 0});
        form->btnAddClick(nullptr);
        form->mitemCopyAs->Items(ColourTextFormatCount + 1)->Click();
        QCOMPARE(Clipboard()->AsText(), std::string("--brand: #FF0000;"));
        form->mitemCopy->Click();
        QCOMPARE(Clipboard()->AsText(), std::string("new Color(1.00f)"));
        // The chosen form deleted: copies as #RRGGBB, its item checked, never an empty text.
        form->SetUserForms({{"brand", "--brand: {hex};"}});
        QCOMPARE(captions(form->mitemCopyForm).size(), std::size_t(ColourTextFormatCount + 2));
        QCOMPARE(checked(form->mitemCopyForm), std::string("#RRGGBB;"));
        form->mitemCopy->Click();
        QCOMPARE(Clipboard()->AsText(), std::string("#FF0000"));
        // None left: the separator goes too.
        form->SetUserForms({});
        QCOMPARE(form->mitemCopyAs->Count(), ColourTextFormatCount);
    }
};

TINTORA_TEST_MAIN(TestContrast)
#include "tst_contrast.moc"
