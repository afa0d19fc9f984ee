// The options of tintora --pick: what each takes, and the words for what it refuses.
#include "TestFixture.h"
#include "app/PickCommand.h"

#include <QTest>

using namespace tintora;

// Feeds argument lists to ParsePickOptions() and checks either the options it returns or the
// message it writes to its second argument. Each table row holds the arguments, the three expected
// values and the expected error, where an empty error means the parse must succeed. No window or
// form is involved.
class TestPickOptions : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("args");
        // What the options come to: average, zoom and managed (-1: not given), or the error.
        QTest::addColumn<int>("average");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("managed");
        QTest::addColumn<QString>("error");
        QTest::newRow("none") << QStringList{} << -1 << -1 << -1 << "";
        QTest::newRow("every choice")
            << QStringList{"--average", "9", "--zoom=32", "--device"} << 9 << 32 << 0 << "";
        QTest::newRow("managed") << QStringList{"--managed", "--average=1"} << 1 << -1 << 1 << "";
        QTest::newRow("no such area") << QStringList{"--average", "4"} << -1 << -1 << -1
                                      << "--average takes 1, 3, 5 or 9, not '4'";
        // The value must match a permitted number exactly as text: a trailing space is refused
        // here, and so is the leading zero of "08" below.
        QTest::newRow("not digits alone") << QStringList{"--average", "3 "} << -1 << -1 << -1
                                          << "--average takes 1, 3, 5 or 9, not '3 '";
        QTest::newRow("no such zoom") << QStringList{"--zoom", "64"} << -1 << -1 << -1
                                      << "--zoom takes 2, 4, 8, 16 or 32, not '64'";
        QTest::newRow("zoom written otherwise") << QStringList{"--zoom=08"} << -1 << -1 << -1
                                                << "--zoom takes 2, 4, 8, 16 or 32, not '08'";
        QTest::newRow("both ways") << QStringList{"--managed", "--device"} << -1 << -1 << -1
                                   << "--managed and --device exclude each other";
        QTest::newRow("value missing")
            << QStringList{"--average"} << -1 << -1 << -1 << "--average needs N";
        QTest::newRow("twice") << QStringList{"--zoom", "2", "--zoom", "4"} << -1 << -1 << -1
                               << "--zoom given twice";
        QTest::newRow("switch with a value")
            << QStringList{"--device=1"} << -1 << -1 << -1 << "--device takes no value";
    }
    void parse()
    {
        QFETCH(QStringList, args);
        QFETCH(int, average);
        QFETCH(int, zoom);
        QFETCH(int, managed);
        QFETCH(QString, error);
        std::vector<std::string> argv;
        for (const QString &a : args)
            argv.push_back(a.toStdString());
        std::string why;
        const std::optional<TPickOptions> o = ParsePickOptions(argv, why);
        // Checked for every row, so a successful parse must also leave the message empty.
        QCOMPARE(QString::fromStdString(why), error);
        QCOMPARE(o.has_value(), error.isEmpty());
        // Refused rows end here; their -1 columns are only fillers and are not compared.
        if (!o) return;
        QCOMPARE(o->Average.value_or(-1), average);
        QCOMPARE(o->Zoom.value_or(-1), zoom);
        // Managed has three states: --managed gives 1, --device gives 0, and neither gives -1.
        QCOMPARE(o->Managed ? int(*o->Managed) : -1, managed);
    }
};

TINTORA_TEST_APPLESS_MAIN(TestPickOptions)
#include "tst_pickoptions.moc"
