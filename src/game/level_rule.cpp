/*
 * Turns each answered question into a ladder move from a window of the last kOkno first picks on
 * this rung, with the quick start checked before the window; Begin and Moved reset that window.
 */
#include "level_rule.h"

#include <algorithm>
#include <cassert>

namespace drobinek {

void LevelRule::Begin(bool quickStart) {
    okno_.clear();
    sinceMove_ = 0;
    run_ = 0;
    errors_ = 0;
    quick_ = quickStart;
}

int LevelRule::Answered(bool firstPickRight) {
    okno_.push_back(firstPickRight);
    if (static_cast<int>(okno_.size()) > kOkno) okno_.pop_front();
    ++sinceMove_;
    if (quick_) {
        if (!firstPickRight) {
            run_ = 0;
            if (++errors_ >= kSzybkiStartBledy) quick_ = false;
        } else if (++run_ >= kSzybkiStart) {
            return +1;
        }
    }
    if (sinceMove_ < kOdstep) return 0;
    const int n = static_cast<int>(okno_.size());
    const int right = static_cast<int>(std::count(okno_.begin(), okno_.end(), true));
    if (n >= kOkno && right * 100 >= kProcentWyzej * n) return +1;
    if (right * 100 < kProcentNizej * n) return -1;
    return 0;
}

void LevelRule::Moved(int step) {
    assert(step == 1 || step == -1);
    // Only a move up keeps the quick start, and with it the wrong first picks counted so far.
    const bool quick = quick_ && step > 0;
    const int errors = errors_;
    Begin(quick);
    errors_ = quick ? errors : 0;
}

}  // namespace drobinek
