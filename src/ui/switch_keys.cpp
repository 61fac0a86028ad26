/*
 * Watches the whole application's key events and passes Space and Enter of one window to a
 * callback, queued so the callback runs after the event's own handling.
 */
#include "switch_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace drobinek {

SwitchKeys::SwitchKeys(QWidget* window, std::function<bool()> taken, Changed changed)
    : QObject(window), window_(window), taken_(std::move(taken)), changed_(std::move(changed)) {
    // Installed on qApp, so it sees events for every object; the checks below narrow them to this
    // window with no modal dialog open.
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
    const bool down = type == QEvent::KeyPress;
    const bool taken = taken_();
    // Untaken presses go on to the focused control; releases are queued either way, and the key is
    // swallowed only when taken.
    if (!taken && down) return false;
    const SwitchKey s = key == Qt::Key_Space ? SwitchKey::Space : SwitchKey::Enter;
    const bool repeat = k->isAutoRepeat();
    QMetaObject::invokeMethod(this, [this, s, down, repeat] { changed_(s, down, repeat); }, Qt::QueuedConnection);
    return taken;
}

}  // namespace drobinek
