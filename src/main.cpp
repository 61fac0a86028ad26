#include <QApplication>
#include "ui/u_operacje.h"
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    drobinek::TFOperacje w;
    w.show();
    return app.exec();
}
