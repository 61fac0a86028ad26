// The rule that moves the child up and down the ladder (game/drabina.h).  After each
// answered question it looks at the last kOkno answered questions on this rung: when
// at least kProcentWyzej percent were right at the first pick, one rung up; below
// kProcentNizej percent, one rung down; otherwise stay.  Between two moves at least
// kOdstep questions are answered; a move up waits for a full window (kOkno answers on
// the rung), a move down only for kOdstep.  Questions left unanswered are never told
// to the rule.
//
// A quick start: a child who begins on the lowest rung climbs one rung for every
// kSzybkiStart answers in a row right at the first pick, until its kSzybkiStartBledy-th
// wrong first pick; from then on the rule above.  Without it a
// child who knows every quantity would need 13 moves of 10 questions to reach the top,
// and a child who knows the numbers up to 3 would still be climbing after 80 questions
// (bench/ladder_sim.cpp, BENCHMARKS.md).
//
// Plain C++; the game applies the move before it builds the next question, within the
// adult's limits.
#pragma once

#include <deque>

namespace drobinek {

class LevelRule {
public:
    static constexpr int kOkno = 10;
    static constexpr int kOdstep = 5;
    static constexpr int kProcentWyzej = 85;
    static constexpr int kProcentNizej = 60;
    static constexpr int kSzybkiStart = 2;       // answers in a row right per rung in the quick start
    static constexpr int kSzybkiStartBledy = 2;  // wrong first picks that end the quick start

    // A new rung (or a new game on it): what was seen before is forgotten.  `quickStart`:
    // the quick start runs (the game asks it when the child begins on the lowest rung).
    void Begin(bool quickStart);
    // One answered question on this rung; `firstPickRight`: its first pick was right.
    // Returns the move the rule asks: +1 up, -1 down, 0 none.  A move asked and then
    // made must be followed by Moved; a move the limits refuse needs nothing.
    int Answered(bool firstPickRight);
    // The game moved the child by `step` (+1 or -1) to a new rung.
    void Moved(int step);

    bool QuickStart() const { return quick_; }
    // Answered questions on this rung the rule still looks at, oldest first.
    const std::deque<bool>& Window() const { return okno_; }

private:
    std::deque<bool> okno_;
    int sinceMove_ = 0;  // answered since the last move (or the beginning)
    int run_ = 0;        // quick start: answers in a row right on this rung
    int errors_ = 0;     // quick start: wrong first picks
    bool quick_ = false;
};

}  // namespace drobinek
