#include "accessibility.h"

#include <QAccessible>
#include <QAction>
#include <QMenuBar>
#include <QPointer>

namespace drobinek {

namespace {

const char kSpacer[] = "drobinekSpacer";

class SpacerItem final : public QAccessibleInterface {
public:
    explicit SpacerItem(QAction* item) : item_(item) {}
    bool isValid() const override { return item_ && Bar(); }
    QObject* object() const override { return item_; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Bar()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QMenuBar* bar = Bar();
        if (!bar || !item_) return {};
        const QRect r = bar->actionGeometry(item_);
        return QRect(bar->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Separator; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.disabled = true;
        return s;
    }

private:
    QMenuBar* Bar() const { return item_ ? qobject_cast<QMenuBar*>(item_->parent()) : nullptr; }
    QPointer<QAction> item_;
};

QAccessibleInterface* SpacerFactory(const QString&, QObject* object) {
    auto* item = qobject_cast<QAction*>(object);
    if (!item || !item->property(kSpacer).toBool()) return nullptr;
    return new SpacerItem(item);
}

}  // namespace

void ReadAsSpacer(QAction* item) {
    static const bool installed = [] {
        QAccessible::installFactory(&SpacerFactory);
        return true;
    }();
    (void)installed;
    item->setProperty(kSpacer, true);
}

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
