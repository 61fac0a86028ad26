/*
 * Judges a picked key against the question's target and writes the result into the question. Judge
 * decides everything without changing anything; CoNaKlik only applies what Judge returned, so the
 * outcome and the model stay in step.
 */
#include "ocena.h"

#include <cassert>

namespace drobinek {

PickOutcome Judge(const Pytanie& q, int picked, const TUstawienia& s, bool nagrodaDana) {
    assert(picked >= 1 && picked <= q.LiczbaKlawiszy);
    PickOutcome out;
    // A wrong pick returns the default outcome: no match, nothing greyed, no award, "next" not
    // enabled.
    if (q.Klawisze[static_cast<std::size_t>(picked - 1)].GetValue() != q.Target()) return out;
    out.Match = true;
    for (int i = 1; i <= q.LiczbaKlawiszy; ++i)
        if (i != picked) out.GreyKeys.push_back(i);
    out.BigDigit = s.WCC();
    // The flag passed in keeps a second correct pick in the same question from awarding again.
    if (s.Nagroda() != Nagroda::NoAward && !nagrodaDana) out.Award = s.Nagroda();
    out.EnableNext = true;
    return out;
}

PickOutcome CoNaKlik(Pytanie& q, int picked, const TUstawienia& s) {
    PickOutcome out = Judge(q, picked, s, q.NagrodaDana);
    if (!out.Match) return out;
    if (out.Award != Nagroda::NoAward) q.NagrodaDana = true;
    std::size_t g = 0;
    for (int i = 1; i <= q.LiczbaKlawiszy; ++i) {
        Klawisz& k = q.Klawisze[static_cast<std::size_t>(i - 1)];
        if (i == picked && out.BigDigit) {
            k.cyfra.big = true;
            k.cyfra.visible = true;
        }
        // GreyKeys is ascending, so one cursor g walks it alongside i instead of searching it.
        if (g < out.GreyKeys.size() && out.GreyKeys[g] == i) {
            ++g;
            k.enabled = false;
            k.cyfra.enabled = false;
            for (Slot& slot : k.Shapy) {
                slot.fill = clSilver;
                slot.outline = clSilver;
            }
        }
    }
    return out;
}

}  // namespace drobinek
