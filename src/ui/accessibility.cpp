#include "accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPointer>

namespace drobinek {

namespace {

const char kSpacer[] = "drobinekSpacer";
const char kKey[] = "drobinekKey";

class KeyButton final : public QAccessibleWidget {
public:
    explicit KeyButton(QAbstractButton* key) : QAccessibleWidget(key, QAccessible::Button) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = false;
        s.checked = false;
        s.pressed = false;
        return s;
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled()) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            if (widget()->isEnabled()) static_cast<QAbstractButton*>(widget())->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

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

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (auto* key = qobject_cast<QAbstractButton*>(object); key && key->property(kKey).toBool())
        return new KeyButton(key);
    auto* item = qobject_cast<QAction*>(object);
    if (!item || !item->property(kSpacer).toBool()) return nullptr;
    return new SpacerItem(item);
}

void InstallFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace

void ReadAsSpacer(QAction* item) {
    InstallFactory();
    item->setProperty(kSpacer, true);
}

void ReadAsKey(QAbstractButton* key) {
    InstallFactory();
    key->setProperty(kKey, true);
}

QString KeyName(int position, int count, KeyState state) {
    switch (state) {
    case KeyState::Plain:
        break;
    case KeyState::Picked:
        return QCoreApplication::translate("Accessibility", "klawisz %1 z %2, wybrany").arg(position).arg(count);
    case KeyState::Greyed:
        return QCoreApplication::translate("Accessibility", "klawisz %1 z %2, wyszarzony").arg(position).arg(count);
    }
    return QCoreApplication::translate("Accessibility", "klawisz %1 z %2").arg(position).arg(count);
}

QString NumberName(const QString& liczba) { return QCoreApplication::translate("Accessibility", "liczba %1").arg(liczba); }

QString RightPickName(const QString& liczba) {
    return QCoreApplication::translate("Accessibility", "liczba %1, dobrze").arg(liczba);
}

QString StepName(const QString& setting, const QString& value, bool increase) {
    return (increase ? QCoreApplication::translate("Accessibility", "%1: %2, zwiększ")
                     : QCoreApplication::translate("Accessibility", "%1: %2, zmniejsz"))
        .arg(setting, value);
}

}  // namespace drobinek
