/*
 * Gives the program's own widgets and menu bar items their readings for assistive technology. Each
 * ReadAs… function marks an object with a dynamic property and makes sure one factory is
 * installed. When Qt asks for an object's accessible interface, the factory chooses a class by
 * those marks: key, key part, notice, spacer or bar item. For any other object it returns null,
 * and Qt's default reading applies. The remaining functions send focus events, replace a focused
 * widget's cached interface, or set a description that a helper object clears when the focus
 * leaves.
 */
#include "accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace drobinek {

namespace {

// Property names shared by the ReadAs… markers and Factory; kHighlighted holds the QObject* that
// SetHighlightedItem stored last.
const char kSpacer[] = "drobinekSpacer";
const char kKey[] = "drobinekKey";
const char kKeyPart[] = "drobinekKeyPart";
const char kNotice[] = "drobinekNotice";
const char kKeyboardMenu[] = "drobinekKeyboardMenu";
const char kHighlighted[] = "drobinekHighlighted";

// A widget with no accessible objects inside it, whatever widgets it holds.
class Childless : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    // All four child queries report none, so no widget inside is exposed, whatever its own marks.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// A key: its shapes and its digit are no objects of their own, so nothing inside the
// key tells how many shapes it has.
class KeyButton final : public Childless {
public:
    explicit KeyButton(QAbstractButton* key) : Childless(key, QAccessible::Button) {}
    // The base state is kept except that the toggle flags are cleared, so a checkable key is never
    // read as checked or pressed.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = false;
        s.checked = false;
        s.pressed = false;
        return s;
    }
    // The press action is listed first, and only while the key is enabled.
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled()) names.prepend(pressAction());
        return names;
    }
    // On a disabled key a press does nothing; every other action name goes to Qt's default
    // handling.
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            if (widget()->isEnabled()) static_cast<QAbstractButton*>(widget())->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// A shape or the digit of a key, reached only through the events of its own changes:
// nameless, without text, never shown.
class KeyPart final : public Childless {
public:
    explicit KeyPart(QWidget* part) : Childless(part, QAccessible::NoRole) {}
    QString text(QAccessible::Text) const override { return {}; }
    // A fresh state with only `invisible` set, so no focus or other flag is ever reported.
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = true;
        return s;
    }
};

// A menu bar action read as a disabled, nameless separator without children; its parent is the bar
// that holds it.
class SpacerItem final : public QAccessibleInterface {
public:
    explicit SpacerItem(QAction* item) : item_(item) {}
    // Invalid once the action is deleted (the QPointer turns null) or its parent is no QMenuBar.
    bool isValid() const override { return item_ && Bar(); }
    QObject* object() const override { return item_; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Bar()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    // actionGeometry is relative to the bar: an item at (40, 0) of a bar whose corner is at (100,
    // 50) on screen gives (140, 50). The rect is empty once the bar or the action is gone.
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

// Role Notification, named by the label's current text, so the spoken name follows each setText.
class Notice final : public QAccessibleWidget {
public:
    explicit Notice(QLabel* label) : QAccessibleWidget(label, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// An item of a menu bar walked by MenuKeys: Qt's own reading of a bar item, with the
// focus where the keys' highlight is.
class BarItem final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Implements the action interface too, which Qt reaches through interface_cast.
    explicit BarItem(QAction* item) : item_(item) {}
    bool isValid() const override { return item_ && Bar(); }
    QObject* object() const override { return item_; }
    QWindow* window() const override {
        QMenuBar* bar = Bar();
        return bar ? bar->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Bar()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // Only the name has text; description and other texts are empty.
    QString text(QAccessible::Text t) const override {
        if (!item_ || t != QAccessible::Name) return {};
        return WithoutMnemonic(item_->text());
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QMenuBar* bar = Bar();
        if (!bar || !item_) return {};
        const QRect r = bar->actionGeometry(item_);
        return QRect(bar->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    // An empty state once the item or its bar is gone.
    QAccessible::State state() const override {
        QAccessible::State s;
        QMenuBar* bar = Bar();
        if (!item_ || !bar) return s;
        s.invisible = !bar->isVisible() || !item_->isVisible();
        s.disabled = !item_->isEnabled();
        s.focusable = item_->isEnabled();
        // Focused when the keys' highlight property names this item or the bar's own active action
        // is this item, so both keyboard and mouse highlighting count.
        s.focused = bar->property(kHighlighted).value<QObject*>() == item_ || bar->activeAction() == item_;
        return s;
    }
    // Only the action interface is offered; every other type gives null.
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override {
        return item_ && item_->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && item_ && item_->isEnabled()) item_->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // "&Plik" reads "Plik", "A && B" reads "A & B".
    static QString WithoutMnemonic(const QString& text) {
        // "&Plik": at i = 0 the '&' is skipped and 'P' appended. In "A && B" the first '&' is
        // skipped and the second kept. A '&' at the very end is kept, since nothing follows it.
        QString out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
            out += text[i];
        }
        return out;
    }
    QMenuBar* Bar() const { return item_ ? qobject_cast<QMenuBar*>(item_->parent()) : nullptr; }
    QPointer<QAction> item_;
};

// Takes its widget's description away when the widget loses the focus, then goes.
class DescriptionClearer final : public QObject {
public:
    // Object name by which DescribeWhileFocused finds an existing clearer among the widget's
    // direct children.
    static constexpr const char* kName = "drobinekDescriptionClearer";
    // Parented to its widget, so it is deleted with the widget even if the focus never leaves.
    explicit DescriptionClearer(QWidget* w) : QObject(w), w_(w) { setObjectName(QLatin1String(kName)); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Acts only on its own widget's FocusOut. deleteLater defers the deletion until the filter
        // has returned. Returning false lets the widget still receive every event.
        if (watched == w_ && event->type() == QEvent::FocusOut) {
            w_->setAccessibleDescription({});
            w_->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* w_;
};

// Marks are tested in this order, so an object marked two ways takes the first matching class.
// Unmarked objects get null.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (auto* key = qobject_cast<QAbstractButton*>(object); key && key->property(kKey).toBool())
        return new KeyButton(key);
    if (auto* part = qobject_cast<QWidget*>(object); part && part->property(kKeyPart).toBool())
        return new KeyPart(part);
    if (auto* notice = qobject_cast<QLabel*>(object); notice && notice->property(kNotice).toBool())
        return new Notice(notice);
    auto* item = qobject_cast<QAction*>(object);
    if (!item) return nullptr;
    // A spacer is tested before the bar check, so a spacer on a keyboard-walked bar stays a
    // separator.
    if (item->property(kSpacer).toBool()) return new SpacerItem(item);
    // A bar item is built only when the action's parent is a bar marked by ReadAsKeyboardMenu.
    if (auto* bar = qobject_cast<QMenuBar*>(item->parent()); bar && bar->property(kKeyboardMenu).toBool())
        return new BarItem(item);
    return nullptr;
}

void InstallFactory() {
    // The static local runs the installer once, however many markers call InstallFactory.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace

// Each marker installs the factory before setting its mark, so the factory is in place when Qt
// first asks about the object.
void ReadAsSpacer(QAction* item) {
    InstallFactory();
    item->setProperty(kSpacer, true);
}

void ReadAsKeyboardMenu(QMenuBar* bar) {
    InstallFactory();
    bar->setProperty(kKeyboardMenu, true);
}

// The property is stored even for null, which clears the highlight. A focus event follows only for
// an item found in the bar while assistive technology listens: the bar's third action is child 2.
void SetHighlightedItem(QMenuBar* bar, QAction* item) {
    bar->setProperty(kHighlighted, QVariant::fromValue<QObject*>(item));
    const auto at = item ? bar->actions().indexOf(item) : -1;
    if (at < 0 || !QAccessible::isActive()) return;
    QAccessibleEvent focus(bar, QAccessible::Focus);
    focus.setChild(static_cast<int>(at));
    QAccessible::updateAccessibility(&focus);
}

void AnnounceFocus(QWidget* w) {
    if (!w || !QAccessible::isActive()) return;
    QAccessibleEvent focus(w, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

// Deleting the cached interface makes the next query build a new one with a new id, so the focus
// event that follows reads as a move to another object.
void AnnounceNewName(QWidget* w) {
    if (!w || !w->hasFocus() || !QAccessible::isActive()) return;
    // The widget's reading is made anew on the next query, under a new identity.
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    AnnounceFocus(w);
}

void DescribeWhileFocused(QWidget* w, const QString& text) {
    if (!w) return;
    // The text is set on every call. Only the first call adds a clearer, so a later call replaces
    // the text and still has it cleared once on FocusOut.
    w->setAccessibleDescription(text);
    if (w->findChild<QObject*>(QLatin1String(DescriptionClearer::kName), Qt::FindDirectChildrenOnly)) return;
    w->installEventFilter(new DescriptionClearer(w));
}

void ReadAsNotice(QLabel* notice) {
    InstallFactory();
    notice->setProperty(kNotice, true);
}

void ReadAsKey(QAbstractButton* key) {
    InstallFactory();
    key->setProperty(kKey, true);
}

void ReadAsKeyPart(QWidget* part) {
    InstallFactory();
    part->setProperty(kKeyPart, true);
}

// Plain falls through to the form without a suffix: (2, 4, Picked) gives "klawisz 2 z 4, wybrany"
// and (2, 4, Plain) gives "klawisz 2 z 4".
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

// arg(setting, value) fills %1 and %2 in one pass, so a '%' inside the setting's text is not
// replaced again: ("Liczba klawiszy", "4", true) gives "Liczba klawiszy: 4, zwiększ".
QString StepName(const QString& setting, const QString& value, bool increase) {
    return (increase ? QCoreApplication::translate("Accessibility", "%1: %2, zwiększ")
                     : QCoreApplication::translate("Accessibility", "%1: %2, zmniejsz"))
        .arg(setting, value);
}

}  // namespace drobinek
