// A window of one colour for the end-to-end tests (part of the test suite, not of the program).
//
//   colourfield X,Y,WIDTH,HEIGHT RRGGBB [X,Y,RRGGBB ...]
//
// Shows an undecorated window at X,Y of WIDTH x HEIGHT filled with the colour RRGGBB (hex),
// with single pixels of other colours at the window positions given after it, and prints
// "ready" once it has painted, so that a test knows every pixel on the screen it looks at.
// With "picture" for the colour, every device pixel (x, y) of the window has its own colour:
// red x mod 256, green y mod 256, blue (x div 256) x 16 + y div 256, so that a picked colour
// names the pixel it came from, at any scale.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <vector>

namespace {

struct Mark
{
    QPoint at;
    QColor colour;
};

class Field : public QWidget
{
public:
    Field(QColor colour, std::vector<Mark> marks) : FColour(colour), FMarks(std::move(marks))
    {
        // Managed but frameless: the window manager puts it exactly where asked and stacks the
        // windows shown later above it, as on a desktop.
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setWindowTitle(QStringLiteral("Colour field"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (!FColour.isValid()) {
            const qreal dpr = devicePixelRatioF();
            QImage picture(qRound(width() * dpr), qRound(height() * dpr), QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    picture.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
            picture.setDevicePixelRatio(dpr);
            p.drawImage(QPointF(0, 0), picture);
        } else
            p.fillRect(rect(), FColour);
        for (const Mark &m : FMarks)
            p.fillRect(QRect(m.at, QSize(1, 1)), m.colour);
        if (!FReady) {
            FReady = true;
            std::puts("ready");
            std::fflush(stdout);
        }
    }

private:
    QColor FColour;
    std::vector<Mark> FMarks;
    bool FReady = false;
};

QColor hexColour(const QString &s)
{
    bool ok = false;
    const uint v = s.toUInt(&ok, 16);
    return ok ? QColor(QRgb(v)) : QColor();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QStringList geometry = args.value(1).split(',');
    const bool picture = args.value(2) == QLatin1String("picture");
    const QColor colour = picture ? QColor() : hexColour(args.value(2));
    if (geometry.size() != 4 || (!picture && !colour.isValid())) {
        std::fputs("usage: colourfield X,Y,WIDTH,HEIGHT RRGGBB [X,Y,RRGGBB ...]\n", stderr);
        return 2;
    }
    std::vector<Mark> marks;
    for (int i = 3; i < args.size(); ++i) {
        const QStringList m = args[i].split(',');
        if (m.size() != 3 || !hexColour(m[2]).isValid()) {
            std::fprintf(stderr, "colourfield: bad mark %s\n", qPrintable(args[i]));
            return 2;
        }
        marks.push_back({QPoint(m[0].toInt(), m[1].toInt()), hexColour(m[2])});
    }
    Field w(colour, std::move(marks));
    w.setGeometry(geometry[0].toInt(), geometry[1].toInt(), geometry[2].toInt(),
                  geometry[3].toInt());
    w.show();
    return app.exec();
}
