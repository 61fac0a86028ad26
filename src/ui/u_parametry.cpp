#include "u_parametry.h"

namespace drobinek {

TFParametry::TFParametry(TUstawienia&, QWidget* mainWindow, std::function<void()>, std::function<bool()>)
    : QDialog(mainWindow) {
    setWindowTitle(QStringLiteral("  Drobinek - ustawienia programu"));
}

}  // namespace drobinek
