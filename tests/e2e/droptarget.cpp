// A drop target for the end-to-end tests (part of the test suite, not of the program).
//
//   droptarget OUTFILE [--pos X,Y] [--source [--offer-colour R,G,B | --offer-text TEXT]]
//
// As a target it shows a 320 x 240 window titled "Drop target", filled with rgb(32, 160, 96),
// that accepts every drop. For each drop it writes one line per offered MIME format,
// "<format> <bytes as lower-case hex>", to OUTFILE (replaced as a whole, so a reader never
// sees half a drop) and then prints "dropped <count>" on stdout. Keys typed into it are
// printed as "key <text>", so tests can prove that their keystrokes arrive.
//
// With --source it is the other end instead: titled "Drag source", filled with
// rgb(200, 40, 40), it owns the clipboard text "droptarget clipboard" and starts a copy drag
// offering "Plx_Color" (the bytes "#3399CC" and a zero byte) and text/plain ("#3399CC") when
// pressed. That lets the harness's own tests run a real drag between two processes. With
// --offer-colour it offers only the colour as the toolkit's colour data
// (QMimeData::setColorData, "application/x-color"), with --offer-text only that text.
// A drop that carries colour data adds the line "colorData <name as hex>" (QMimeData::colorData
// read as #rrggbbaa, its name's bytes in hex) after the formats' lines.
// Both print "ready" once their window is shown.
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class Window : public QWidget
{
public:
    Window(const QString &outFile, bool source, QColor colour, QString text)
        : FOutFile(outFile), FSource(source), FColour(colour), FText(text)
    {
        setWindowTitle(source ? QStringLiteral("Drag source") : QStringLiteral("Drop target"));
        setFixedSize(320, 240);
        setAcceptDrops(!source);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), FSource ? QColor(200, 40, 40) : QColor(32, 160, 96));
    }
    void showEvent(QShowEvent *) override
    {
        if (!FShown) {
            FShown = true;
            QTimer::singleShot(0, this, [] { say("ready"); });
        }
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!event->text().isEmpty()) say("key " + event->text().toUtf8());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (!FSource || event->button() != Qt::LeftButton) return;
        auto *data = new QMimeData;
        if (FColour.isValid()) {
            data->setColorData(FColour);
        } else if (!FText.isNull()) {
            data->setText(FText);
        } else {
            data->setData(QStringLiteral("Plx_Color"), QByteArray("#3399CC", 8));
            data->setText(QStringLiteral("#3399CC"));
        }
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        say(action == Qt::CopyAction ? "drag copied" : "drag cancelled");
    }
    void dragEnterEvent(QDragEnterEvent *event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent *event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent *event) override
    {
        const QMimeData *data = event->mimeData();
        const QStringList formats = data->formats();
        QByteArray text;
        for (const QString &format : formats)
            text += format.toUtf8() + ' ' + data->data(format).toHex() + '\n';
        if (data->hasColor())
            text +=
                "colorData " +
                qvariant_cast<QColor>(data->colorData()).name(QColor::HexArgb).toUtf8().toHex() +
                '\n';
        QSaveFile file(FOutFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
            say("error cannot write " + FOutFile.toUtf8());
            return;
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        say("dropped " + QByteArray::number(formats.size()));
    }

private:
    QString FOutFile;
    bool FSource;
    QColor FColour;
    QString FText;
    bool FShown = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first().startsWith(u'-')) {
        std::fputs("usage: droptarget OUTFILE [--pos X,Y] [--source]\n", stderr);
        return 2;
    }
    bool source = false;
    QPoint pos(0, 0);
    QColor colour;
    QString text;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--source")) {
            source = true;
        } else if (args[i] == QLatin1String("--offer-colour") && i + 1 < args.size()) {
            const QStringList rgb = args[++i].split(u',');
            if (rgb.size() == 3) colour = QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt());
        } else if (args[i] == QLatin1String("--offer-text") && i + 1 < args.size()) {
            text = args[++i];
        } else if (args[i] == QLatin1String("--pos") && i + 1 < args.size()) {
            const QStringList xy = args[++i].split(u',');
            bool okX = false, okY = false;
            if (xy.size() == 2) pos = QPoint(xy[0].toInt(&okX), xy[1].toInt(&okY));
            if (!okX || !okY) {
                std::fputs("droptarget: --pos wants X,Y\n", stderr);
                return 2;
            }
        } else {
            std::fprintf(stderr, "droptarget: unknown argument %s\n", qPrintable(args[i]));
            return 2;
        }
    }
    if (source) QGuiApplication::clipboard()->setText(QStringLiteral("droptarget clipboard"));
    Window window(args.first(), source, colour, text);
    window.move(pos);
    window.show();
    return app.exec();
}
