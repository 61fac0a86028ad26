#include "appearance.h"

#include <QApplication>
#include <QKeyEvent>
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

QStringList SansSerifFamilies() {
#ifdef _WIN32
    // The design's "MS Sans Serif" is a bitmap face on Windows (and under Wine with its
    // own fonts): at these heights it draws thin and small.  The system's faces stand
    // in, then the Linux ones for a Wine without them.
    return {QStringLiteral("Segoe UI"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"),
            QStringLiteral("Liberation Sans")};
#else
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
#endif
}

QStringList DialogFamilies() {
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
}

QStringList TahomaFamilies() {
    // Tahoma is scalable wherever it is installed.
    QStringList f{QStringLiteral("Tahoma")};
    f << SansSerifFamilies();
    return f;
}

QFont SansSerif(int pixels, bool bold) { return Face(SansSerifFamilies(), pixels, bold); }

QFont DialogFont(int pixels, bool bold) { return Face(DialogFamilies(), pixels, bold); }

QFont Tahoma(int pixels) { return Face(TahomaFamilies(), pixels, false); }

void UseFontsThatExist(QApplication& app) {
    QFont f = QApplication::font();
    QStringList families{f.family()};
    families << SansSerifFamilies();
    f.setFamilies(families);
    f.setStyleHint(QFont::SansSerif);
    app.setFont(f);
}

QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void ShowErrorBox(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QStringLiteral("Błąd"), text, QMessageBox::Ok);
}

bool IsPlainEscape(const QKeyEvent* event) {
    return event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
}

}  // namespace drobinek
