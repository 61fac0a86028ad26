// Judging one pick of a key against the target number.
#pragma once

#include <vector>

#include "pytanie.h"

namespace drobinek {

struct PickOutcome {
    bool Match = false;
    std::vector<int> GreyKeys;            // positions, ascending; empty unless Match
    bool BigDigit = false;                // Match and WCC
    drobinek::Nagroda Award = drobinek::Nagroda::NoAward;  // at most once per question
    bool EnableNext = false;              // equals Match
    bool operator==(const PickOutcome&) const = default;
};

// Pure: judges a pick of the key at `picked` (1..LiczbaKlawiszy) with the award flag
// as given.  Grey keys are chosen by key, not by value.
PickOutcome Judge(const Pytanie& q, int picked, const TUstawienia& s, bool nagrodaDana);

// Judges the pick and applies the outcome to the question's model: NagrodaDana, the
// greyed keys (disabled, digit disabled, all nine slots silver, visibility unchanged)
// and the big digit.  The caller shows the model, plays the award and enables "next".
PickOutcome CoNaKlik(Pytanie& q, int picked, const TUstawienia& s);

}  // namespace drobinek
