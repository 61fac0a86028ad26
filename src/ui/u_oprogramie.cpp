#include "u_oprogramie.h"

namespace drobinek {

TFOprogramie::TFOprogramie(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("  O programie..."));
}

void TFOprogramie::SetTitleLine(const QString&) {}

QIcon TFOprogramie::Logo() { return {}; }

}  // namespace drobinek
