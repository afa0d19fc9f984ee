// The yardstick of the eyedropper's move benchmark: an empty Qt window with a menu bar, a
// table and four line edits that merely receives the same pointer moves (the button pressed
// on the table and dragged over the same gradient) and does nothing with them. Prints the
// process's CPU per move sent, as panel_bench does for the program.
#include "panel_drive.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int moves = argc > 1 ? std::max(100, std::atoi(argv[1])) : 3000;
    bench::Gradient gradient;
    gradient.show();

    QMainWindow window;
    window.menuBar()->addMenu("File")->addAction("Open");
    window.menuBar()->addMenu("Edit")->addAction("Copy");
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    auto *table = new QTableWidget(20, 6);
    layout->addWidget(table);
    for (int i = 0; i < 4; ++i)
        layout->addWidget(new QLineEdit(QString::number(i)));
    window.setCentralWidget(central);
    window.setGeometry(300, 400, 509, 288);
    window.show();
    bench::waitMs(500);

    long received = 0;
    struct Counter : QObject
    {
        long *n;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::MouseMove) ++*n;
            return false;
        }
    } counter;
    counter.n = &received;
    table->viewport()->installEventFilter(&counter);

    const QPoint press = table->viewport()->mapToGlobal(QPoint(20, 20));
    const qreal r = window.devicePixelRatioF();
    const bench::Drive d = bench::drive(QPoint(int(press.x() * r), int(press.y() * r)), moves);
    if (!d.ok) {
        std::fprintf(stderr, "xdotool could not press the table\n");
        return 1;
    }
    std::printf("empty window: %ld moves received of %d sent\n", received, moves);
    std::printf("  process CPU:    %.3f ms per move sent\n", d.cpuNs / 1e6 / moves);
    std::printf("  pointer rate:   %.0f moves per second\n", moves / d.seconds);
    return 0;
}
