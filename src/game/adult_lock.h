// The lock against little fingers ("Blokada dla dzieci"), as a decision: with it on,
// what only an adult should open (every menu item, the about box's link) first asks for
// the sum of two numbers from 11 to 19.  The right answer opens what was asked; three
// wrong answers end the question quietly, with no message in front of the child.  The
// window shows the question and hands the answers here.
#pragma once

#include <string_view>

#include "engine/random.h"
#include "settings/ustawienia.h"

namespace drobinek {

class AdultLock {
public:
    static constexpr int kLeast = 11;  // the numbers of the sum: 11 .. 19
    static constexpr int kMost = 19;
    static constexpr int kTries = 3;

    // Reads the lock at each use; both outlive the lock.
    AdultLock(const TUstawienia& settings, Random& random);

    // Before something only an adult opens: false with the lock off (open it at once);
    // true with it on, after drawing a new sum (a, then b) to ask.
    bool Ask();
    int A() const { return a_; }
    int B() const { return b_; }

    enum class Verdict {
        Empty,   // nothing typed: nothing changes
        Right,   // open what was asked
        Wrong,   // say so and ask again
        GiveUp,  // the last try was wrong: close quietly
    };
    // An answer typed for the sum asked last (blanks around it are ignored; anything
    // but digits is wrong).
    Verdict Answer(std::string_view text);
    int WrongAnswers() const { return wrong_; }

private:
    const TUstawienia& settings_;
    Random& random_;
    int a_ = kLeast, b_ = kLeast;
    int wrong_ = 0;
};

}  // namespace drobinek
