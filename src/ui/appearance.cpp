#include "appearance.h"

#include <QKeyEvent>
#include <QCoreApplication>
#include <QMessageBox>
#include <QStringList>

namespace drobinek {

namespace {

QFont Face(const QStringList& families, int pixels, bool bold) {
    QFont f;
    f.setFamilies(families);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

}  // namespace

QFont SansSerif(int pixels, bool bold) {
    return Face({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")},
                pixels, bold);
}

QFont DialogFont(int pixels, bool bold) { return Face({QStringLiteral("Liberation Sans")}, pixels, bold); }

QFont Tahoma(int pixels) {
    return Face({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}, pixels,
                false);
}

QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void ShowErrorBox(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QCoreApplication::translate("Appearance", "Błąd"), text, QMessageBox::Ok);
}

bool IsPlainEscape(const QKeyEvent* event) {
    return event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
}

}  // namespace drobinek
