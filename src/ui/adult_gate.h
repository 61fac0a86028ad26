// The lock against little fingers ("Blokada dla dzieci") on screen: the game's lock
// (game/adult_lock.h) decides; with it on, what only an adult should open (every menu
// item, the about box's link) first asks in a small modal box for the sum.  The right
// answer opens what was asked; three wrong answers, Escape or the box's close button
// end it quietly, with no message.  With the lock off the action runs at once and no
// box is shown.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <functional>

#include "game/adult_lock.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace drobinek {

// The width a window needs for its whole title in the title bar (the title in the
// system's face, bold as most title bars draw it, beside the icon and the buttons).
int TitleWidth(const QWidget& window);

// The box itself: the sum the lock asks, the answer's field, OK and "Anuluj".
class AdultQuestion final : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(AdultQuestion)

public:
    // Asks the sum `lock` drew last (its A() and B(), 11..19 each).
    AdultQuestion(AdultLock& lock, QWidget* parent);

    static constexpr int kTries = AdultLock::kTries;
    QLineEdit* Field() const { return field_; }
    QLabel* Note() const { return note_; }
    int WrongAnswers() const { return lock_.WrongAnswers(); }

    // OK or Enter: the right answer accepts; a wrong one is counted and the field
    // emptied, the third rejects; an empty field changes nothing.
    void Check();

private:
    AdultLock& lock_;
    QString question_;  // "Ile to jest 14 + 17?"
    QLineEdit* field_;
    QLabel* note_;
};

class AdultGate {
public:
    // `lock` outlives the gate.
    explicit AdultGate(AdultLock& lock);

    // Runs `action` at once with the lock off; with it on, only after the right answer.
    // parent: the window the box stands over.
    void Run(QWidget* parent, const std::function<void()>& action);
    // `action` behind the gate, for a menu item: connect(item, &QAction::triggered,
    // this, gate.Guard(this, [this] { ItemClick(); })).
    std::function<void()> Guard(QWidget* parent, std::function<void()> action);

    // Called with true before the box shows and with false after it closes (the main
    // window holds its reminder meanwhile, as for its other dialogs).
    void SetOnBox(std::function<void(bool shown)> f) { onBox_ = std::move(f); }

private:
    AdultLock& lock_;
    std::function<void(bool)> onBox_;
};

}  // namespace drobinek
