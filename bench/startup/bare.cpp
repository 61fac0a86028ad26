// The yardstick for start-up: the least a Qt Widgets program can be.  One main
// window with one push button, the same Qt, the same build, shown at the size the
// exercise window has on a 1366 x 768 screen (877 x 695), so both paint the same area.
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setCentralWidget(new QPushButton(QStringLiteral("OK"), &window));
    window.resize(877, 695);
    window.show();
    return app.exec();
}
