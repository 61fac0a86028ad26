// The switches of switch scanning: a switch box sends Space or Enter (keypad Enter
// too).  While scanning is on they go to the scanner instead of the focused control.
#pragma once

#include <QObject>
#include <functional>

#include "engine/scanner.h"

class QWidget;

namespace drobinek {

// Takes Space, Enter and keypad Enter pressed and released in `window` while `taken()`
// holds (no dialog over it), and hands each to `changed` (down or up, and whether the
// keyboard repeats it) from the event loop, after the key's own handling has ended (a
// pick may replace the control that has the focus).  A release is handed over even
// when not taken, so that a switch let go while the menu was open is not held for ever.
class SwitchKeys final : public QObject {
public:
    using Changed = std::function<void(SwitchKey key, bool down, bool autoRepeat)>;
    SwitchKeys(QWidget* window, std::function<bool()> taken, Changed changed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<bool()> taken_;
    Changed changed_;
};

}  // namespace drobinek
