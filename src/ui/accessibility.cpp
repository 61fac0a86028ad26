#include "accessibility.h"

namespace drobinek {

QString KeyName(int position, int count, KeyState state) {
    QString name = QStringLiteral("klawisz %1 z %2").arg(position).arg(count);
    switch (state) {
    case KeyState::Plain:
        break;
    case KeyState::Picked:
        name += QStringLiteral(", wybrany");
        break;
    case KeyState::Greyed:
        name += QStringLiteral(", wyszarzony");
        break;
    }
    return name;
}

QString NumberName(const QString& liczba) { return QStringLiteral("liczba ") + liczba; }

QString RightPickName(const QString& liczba) { return NumberName(liczba) + QStringLiteral(", dobrze"); }

QString StepName(const QString& setting, const QString& value, bool increase) {
    return setting + QStringLiteral(": ") + value + (increase ? QStringLiteral(", zwiększ") : QStringLiteral(", zmniejsz"));
}

}  // namespace drobinek
