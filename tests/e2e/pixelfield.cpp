// A picture whose every pixel has its own colour, for the end-to-end tests of the eyedropper
// (part of the test suite, not of the program).
//
//   pixelfield X,Y,WIDTH,HEIGHT [X,Y,WIDTH,HEIGHT ...]
//
// Shows an undecorated window over each rectangle given (device pixels of the virtual desktop)
// in which the pixel at desktop position (x, y) has the colour
//   red x mod 256, green y mod 256, blue 16 * (x div 256) + (y div 256),
// so that a picked colour names the pixel it came from, and prints "ready" once every window
// has painted. It draws in device pixels whatever the screens' scale factors.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

int gWaiting = 0;

class Field : public QWidget
{
public:
    explicit Field(QRect r) : FRect(r)
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        setWindowTitle(QStringLiteral("Pixel field"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(r);
        FImage = QImage(r.size(), QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                const int gx = r.x() + x, gy = r.y() + y;
                FImage.setPixel(x, y,
                                qRgb(gx & 0xFF, gy & 0xFF, ((gx >> 8) * 16 + (gy >> 8)) & 0xFF));
            }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).drawImage(0, 0, FImage);
        if (!FPainted) {
            FPainted = true;
            if (--gWaiting == 0) {
                std::puts("ready");
                std::fflush(stdout);
            }
        }
    }

private:
    QRect FRect;
    QImage FImage;
    bool FPainted = false;
};

} // namespace

int main(int argc, char **argv)
{
    // One unit is one device pixel here, on every screen.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<Field>> fields;
    for (int i = 1; i < argc; ++i) {
        int x, y, w, h;
        if (std::sscanf(argv[i], "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0) {
            std::fprintf(stderr, "pixelfield: bad rectangle %s\n", argv[i]);
            return 2;
        }
        fields.push_back(std::make_unique<Field>(QRect(x, y, w, h)));
    }
    gWaiting = static_cast<int>(fields.size());
    for (auto &f : fields)
        f->show();
    return app.exec();
}
