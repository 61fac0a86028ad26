// The switches of switch scanning: a switch box sends Space or Enter (keypad Enter
// too).  While scanning is on they go to the scanner instead of the focused control.
#pragma once

#include <QObject>
#include <functional>

#include "engine/scanner.h"

class QWidget;

namespace drobinek {

// Takes Space, Enter and keypad Enter pressed in `window` while `taken()` holds (no
// dialog over it), and hands each press to `pressed` from the event loop, after the
// key's own handling has ended (a pick may replace the control that has the focus).
// A held key presses once; the releases are taken too.
class SwitchKeys final : public QObject {
public:
    SwitchKeys(QWidget* window, std::function<bool()> taken, std::function<void(SwitchKey)> pressed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<bool()> taken_;
    std::function<void(SwitchKey)> pressed_;
};

}  // namespace drobinek
