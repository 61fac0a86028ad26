#include "switch_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace drobinek {

SwitchKeys::SwitchKeys(QWidget* window, std::function<bool()> taken, std::function<void(SwitchKey)> pressed)
    : QObject(window), window_(window), taken_(std::move(taken)), pressed_(std::move(pressed)) {
    qApp->installEventFilter(this);
}

bool SwitchKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    const auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != window_ || QApplication::activeModalWidget()) return false;
    const auto* k = static_cast<QKeyEvent*>(event);
    const int key = k->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (!taken_()) return false;
    if (type == QEvent::KeyPress && !k->isAutoRepeat()) {
        const SwitchKey s = key == Qt::Key_Space ? SwitchKey::Space : SwitchKey::Enter;
        QMetaObject::invokeMethod(this, [this, s] { pressed_(s); }, Qt::QueuedConnection);
    }
    return true;
}

}  // namespace drobinek
