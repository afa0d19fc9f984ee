// The yardstick for the start-up benchmark: an empty Qt 6 window of the same kind as the
// program's (main window, menu bar, a table, a few line edits), nothing behind it.
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    for (const char *m : {"File", "Edit", "View", "Help"})
        w.menuBar()->addMenu(QString::fromLatin1(m))->addAction(QStringLiteral("Item"));
    auto *central = new QWidget;
    auto *row = new QHBoxLayout(central);
    row->addWidget(new QTableWidget(2, 7));
    auto *fields = new QVBoxLayout;
    for (int i = 0; i < 12; ++i)
        fields->addWidget(new QLineEdit(QStringLiteral("0")));
    row->addLayout(fields);
    w.setCentralWidget(central);
    w.setGeometry(333, 123, 509, 288);
    w.setWindowTitle(QStringLiteral("empty"));
    w.show();
    return app.exec();
}
