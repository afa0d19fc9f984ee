// The one dispatch point: whatever a handler raises reaches the error box (or is dropped, for
// the silent abort), and the program goes on; the nested-message rule of EUserError.
#include "Application.h"
#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "MessageBox.h"
#include "SysUtils.h"
#include "TestFixture.h"
#include "WidgetOf.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

using namespace tintora;

namespace {
// Drives real clicks, repaints and closes into handlers that throw, and checks what the user would
// be shown. A hook installed once for the whole class turns message boxes into entries of a shared
// list, which is emptied before each test, so counts and indexes start at zero there. Two tests
// need no window: one checks how the shown text is ended, the other how an error raised while
// another is being handled joins both messages.
struct Box
{
    std::string text, caption;
    unsigned flags;
};
std::vector<Box> gBoxes;
} // namespace

class TestDispatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Application->SetTitle("Tintora");
        // The hook answers IDOK itself and stays installed for all tests of the class.
        SetMessageBoxHook([](const std::string &t, const std::string &c, unsigned f) {
            gBoxes.push_back({t, c, f});
            return IDOK;
        });
    }
    void init() { gBoxes.clear(); }

    void errorBoxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // The last character decides: after a letter or a digit a point is added, after a point, a
        // blank or a percent sign the text stays as it is.
        QTest::newRow("plain") << "Cannot open file a.txt"
                               << "Cannot open file a.txt.";
        QTest::newRow("ends with dot") << "Failed."
                                       << "Failed.";
        QTest::newRow("ends with space") << "Failed "
                                         << "Failed ";
        // A point further up does not count: x.y ends with a letter and becomes "x.y.".
        QTest::newRow("ends with letter after dot") << "x.y"
                                                    << "x.y.";
        QTest::newRow("ends with percent") << "100%"
                                           << "100%";
        QTest::newRow("ends with digit") << "code 7"
                                         << "code 7.";
        // With no last character to look at, the point is still added and stands alone.
        QTest::newRow("empty") << ""
                               << ".";
    }
    void errorBoxText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(ErrorBoxText(message.toStdString())), shown);
    }

    void handlerExceptionsReachTheErrorBox()
    {
        TForm form(nullptr);
        auto *button = new TSpeedButton(&form);
        // The constructor's argument is the owner; the parent is set separately and puts the
        // button into the form.
        button->SetParent(&form);
        button->SetBounds(0, 0, 24, 24);
        int clicks = 0;
        button->OnClick = [&](TObject *) {
            ++clicks;
            throw EUserError("TfrmTintora.edtFactorChange:Illegal iIndex");
        };
        form.Show();
        // The click needs a window that is really up; (5, 5) then lies inside the 24 x 24 button.
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
        QWidget *w = WidgetOf(button);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicks, 1);
        QCOMPARE(gBoxes.size(), size_t(1));
        QCOMPARE(gBoxes[0].text, std::string("TfrmTintora.edtFactorChange:Illegal iIndex."));
        QCOMPARE(gBoxes[0].caption, std::string("Tintora"));
        QCOMPARE(gBoxes[0].flags, unsigned(MB_OK | MB_ICONSTOP));

        // The silent abort shows nothing; the program keeps going and handles the next click.
        button->OnClick = [&](TObject *) {
            // Counted before the abort, so two clicks with still one box prove that the handler
            // ran and its exception was dropped.
            ++clicks;
            Abort();
        };
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicks, 2);
        QCOMPARE(gBoxes.size(), size_t(1));

        // Anything else, even a non-library exception, is shown too.
        button->OnClick = [&](TObject *) { throw std::runtime_error("boom"); };
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
        // The abort added no box, so this one is the second and sits at index 1.
        QCOMPARE(gBoxes.size(), size_t(2));
        QCOMPARE(gBoxes[1].text, std::string("boom."));
    }

    void paintAndCloseHandlersToo()
    {
        TForm form(nullptr);
        auto *box = new TPaintBox(&form);
        box->SetParent(&form);
        box->SetBounds(0, 0, 20, 20);
        box->OnPaint = [](TObject *) { throw EUserError("paint failed"); };
        form.OnCloseQuery = [](TObject *, bool &) { throw EUserError("query failed"); };
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
        box->Repaint();
        // Showing the form may already have painted and raised, so the number of boxes is open and
        // just the last one is compared.
        QVERIFY(!gBoxes.empty());
        QCOMPARE(gBoxes.back().text, std::string("paint failed."));
        gBoxes.clear();
        // Without a paint handler no late repaint can add a box to the exact count after Close.
        box->OnPaint = nullptr;
        form.Close();
        QCOMPARE(gBoxes.size(), size_t(1));
        QCOMPARE(gBoxes[0].text, std::string("query failed."));
        // A close query that raised refuses the close.
        QVERIFY(WidgetOf(form)->isVisible());
        form.OnCloseQuery = nullptr;
    }

    void nestedUserErrorMessage()
    {
        std::string message;
        std::uintptr_t address = 0;
        try {
            try {
                throw EFOpenError(Messages::FOpenError("a.txt"));
            } catch (const Exception &inner) {
                // Taken while the inner exception is still alive; the expected text below is built
                // from it.
                address = inner.ExceptAddr();
                // Thrown inside the handler on purpose: the new error finds the one being handled
                // and puts its message and address before its own text.
                throw EUserError("RecPictureCreate(): (iWidth  <= 0)");
            }
        } catch (const EUserError &e) {
            message = e.Message();
        }
        char hex[16];
        // Just the low 32 bits are shown, as eight upper-case digits: 0x7F0012AB34CD gives
        // 12AB34CD.
        std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(address & 0xFFFFFFFFu));
        // A zero address would print as 00000000 and could match on both sides without proving
        // anything.
        QVERIFY(address != 0);
        QCOMPARE(message, "ファイル a.txt は開けません:" + std::string(hex) +
                              "\r\nRecPictureCreate(): (iWidth  <= 0)");
        // Outside a handler the message stands alone.
        QCOMPARE(EUserError("plain").Message(), std::string("plain"));
    }
};

TINTORA_APP_TEST_MAIN(TestDispatch)

#include "tst_dispatch.moc"
