// Judging a pick: the outcome, the award once per question, and what the pick changes
// in the question.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ocena.h"
#include "support/scripted_random.h"
#include "support/settings_steps.h"

namespace drobinek {
namespace {

using test::ScriptedRandom;

// Fixture shared by every test below: `s` holds the settings and `Make` builds a question from
// them, so any setting a test changes before calling `Make` shapes the question it gets.
class Ocena : public testing::Test {
protected:
    // A question whose keys carry `values` (top first) and whose target is the value of
    // the key at position `target`.  Shapes are in a line, so a key shows its first
    // value slots and hides the rest.
    Pytanie Make(const std::vector<int>& values, int target) {
        // Sets one key per listed value, values 1..6 plus zero, and repeats allowed, so a list
        // with duplicates or a 0 can be scripted and every draw is still taken as it comes.
        EXPECT_TRUE(test::Ustaw(s, static_cast<int>(values.size()), 6, false, true));
        // Each scripted draw becomes one key's value, in key order.
        ScriptedRandom random(values);
        // The target draw is a zero-based key index: Make({2, 5, 3}, 2) queues 1, which picks key
        // 2, so the target is 5.
        random.Queue({target - 1});
        Pytanie q;
        BDalejClick(q, s, random);
        // Fails if any scripted draw is left over, so the question took one draw per key and one
        // for the target, and nothing else.
        EXPECT_EQ(random.Left(), 0u);
        return q;
    }

    // Tests may change settings between picks too, because CoNaKlik reads them at each call.
    TUstawienia s;
};

// Greyed means the key and its digit are disabled and all nine slots are silver, hidden slots
// included.
void ExpectGreyed(const Klawisz& k) {
    EXPECT_FALSE(k.enabled);
    EXPECT_FALSE(k.cyfra.enabled);
    for (int d = 0; d < 9; ++d) {
        EXPECT_EQ(k.Shapy[d].fill, clSilver) << "slot " << d + 1;
        EXPECT_EQ(k.Shapy[d].outline, clSilver) << "slot " << d + 1;
    }
}

// Picks are 1-based key positions. Picking 1 twice shows that wrong picks leave no trace that a
// later pick could see.
TEST_F(Ocena, WrongPickChangesNothing) {
    Pytanie q = Make({2, 5, 3}, 2);  // target 5
    const Pytanie before = q;
    for (int picked : {1, 3, 1}) {
        const PickOutcome out = CoNaKlik(q, picked, s);
        // Compares against a default-constructed outcome, so no field of the outcome may be set.
        EXPECT_EQ(out, PickOutcome{});
        EXPECT_FALSE(out.Match);
        EXPECT_TRUE(out.GreyKeys.empty());
        EXPECT_EQ(out.Award, Nagroda::NoAward);
        EXPECT_FALSE(out.EnableNext);
        EXPECT_EQ(q, before);
    }
}

// One combination of the two digit settings the next suite runs through.
struct Cyfry {
    bool wcc, showCyfry;
};

// gtest prints this in failure messages instead of raw bytes.
void PrintTo(const Cyfry& c, std::ostream* os) {
    *os << (c.wcc ? "WCC on" : "WCC off") << (c.showCyfry ? ", ShowCyfry on" : ", ShowCyfry off");
}

class OcenaCyfry : public Ocena, public testing::WithParamInterface<Cyfry> {};

TEST_P(OcenaCyfry, RightPickGreysTheOthersAndShowsTheBigDigitOnlyWithWCC) {
    const Cyfry& c = GetParam();
    s.SetShowCyfry(c.showCyfry);
    s.SetWCC(c.wcc);
    Pytanie q = Make({1, 4, 6, 2}, 3);
    // A copy of the picked key before the pick, to show what the pick leaves alone.
    const Klawisz pickedBefore = q.Klawisze[2];

    const PickOutcome out = CoNaKlik(q, 3, s);
    EXPECT_TRUE(out.Match);
    // Lists the 1-based positions of every other key in ascending order, here all but key 3.
    EXPECT_EQ(out.GreyKeys, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(out.BigDigit, c.wcc);
    EXPECT_EQ(out.Award, Nagroda::Oklaski);
    EXPECT_TRUE(out.EnableNext);

    const Klawisz& picked = q.Klawisze[2];
    if (c.wcc) {
        EXPECT_TRUE(picked.cyfra.big);
        EXPECT_TRUE(picked.cyfra.visible);  // also when the digit hints are off
        EXPECT_EQ(picked.cyfra.text, "6");
        EXPECT_TRUE(picked.cyfra.enabled);
    } else {
        // Without WCC the picked key's digit stays exactly as it was.
        EXPECT_EQ(picked.cyfra, pickedBefore.cyfra);
    }
    EXPECT_EQ(picked.Shapy, pickedBefore.Shapy);
    EXPECT_TRUE(picked.enabled);
    for (int i : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << "key " << i + 1);
        ExpectGreyed(q.Klawisze[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(q.Klawisze[static_cast<std::size_t>(i)].cyfra.big);
    }
}

// All four combinations, named for example "WCCNoShowCyfry".
INSTANTIATE_TEST_SUITE_P(WCCiShowCyfry, OcenaCyfry,
                         testing::Values(Cyfry{true, true}, Cyfry{true, false}, Cyfry{false, true},
                                         Cyfry{false, false}),
                         [](const testing::TestParamInfo<Cyfry>& i) {
                             return std::string(i.param.wcc ? "WCC" : "NoWCC") +
                                    (i.param.showCyfry ? "ShowCyfry" : "NoShowCyfry");
                         });

// Keys 1 and 3 both carry the target value 2. Each pick works on its own copy of `q`, so both
// start from the same question.
TEST_F(Ocena, TwoKeysWithTheTargetValueEitherIsRightAndTheOtherIsGreyed) {
    const Pytanie q = Make({2, 5, 2}, 1);  // target 2
    {
        Pytanie a = q;
        const PickOutcome out = CoNaKlik(a, 1, s);
        EXPECT_TRUE(out.Match);
        EXPECT_EQ(out.GreyKeys, (std::vector<int>{2, 3}));
        EXPECT_TRUE(a.Klawisze[0].enabled);
        ExpectGreyed(a.Klawisze[2]);  // same value, but not the picked key
    }
    {
        Pytanie b = q;
        const PickOutcome out = CoNaKlik(b, 3, s);
        EXPECT_TRUE(out.Match);
        EXPECT_EQ(out.GreyKeys, (std::vector<int>{1, 2}));
        EXPECT_TRUE(b.Klawisze[2].enabled);
        ExpectGreyed(b.Klawisze[0]);
    }
}

// With only one key there is nothing to grey. Under the fixture's settings the big digit is shown,
// and the key keeps its black fill.
TEST_F(Ocena, OneKeyGreysNothingAndStillAwardsAndEnablesNext) {
    Pytanie q = Make({4}, 1);
    const PickOutcome out = CoNaKlik(q, 1, s);
    EXPECT_TRUE(out.Match);
    EXPECT_TRUE(out.GreyKeys.empty());
    EXPECT_TRUE(out.BigDigit);
    EXPECT_EQ(out.Award, Nagroda::Oklaski);
    EXPECT_TRUE(out.EnableNext);
    EXPECT_TRUE(q.Klawisze[0].enabled);
    EXPECT_EQ(q.Klawisze[0].Shapy[0].fill, clBlack);
}

class OcenaNagroda : public Ocena, public testing::WithParamInterface<Nagroda> {};

// Only the first right pick gives the award. A second pick of the same key repeats the outcome
// with Award set to NoAward and leaves the question unchanged.
TEST_P(OcenaNagroda, RepeatedPicksOfTheRightKeyAwardOnce) {
    const Nagroda n = GetParam();
    s.SetNagroda(n);
    Pytanie q = Make({3, 1}, 2);
    const PickOutcome first = CoNaKlik(q, 2, s);
    EXPECT_EQ(first.Award, n);
    // NagrodaDana stays false when the setting is NoAward, because nothing was awarded.
    EXPECT_EQ(q.NagrodaDana, n != Nagroda::NoAward);
    const Pytanie answered = q;

    const PickOutcome second = CoNaKlik(q, 2, s);
    EXPECT_TRUE(second.Match);
    EXPECT_EQ(second.GreyKeys, first.GreyKeys);
    EXPECT_EQ(second.BigDigit, first.BigDigit);
    EXPECT_EQ(second.Award, Nagroda::NoAward);
    EXPECT_TRUE(second.EnableNext);
    EXPECT_EQ(q, answered);  // applied again with no change
}

INSTANTIATE_TEST_SUITE_P(Nagrody, OcenaNagroda,
                         testing::Values(Nagroda::Oklaski, Nagroda::Okrzyk, Nagroda::NoAward),
                         [](const testing::TestParamInfo<Nagroda>& i) {
                             // NoAward breaks out of the switch and reaches the return below it,
                             // so every enumerator gets a name.
                             switch (i.param) {
                                 case Nagroda::Oklaski: return std::string("Oklaski");
                                 case Nagroda::Okrzyk: return std::string("Okrzyk");
                                 case Nagroda::NoAward: break;
                             }
                             return std::string("NoAward");
                         });

// A right pick under NoAward leaves NagrodaDana false. Switching the setting to Oklaski then
// awards at the next right pick, and only once.
TEST_F(Ocena, NoAwardThenApplauseWithoutANewQuestionAwardsOnceAtTheNextRightPick) {
    s.SetNagroda(Nagroda::NoAward);
    Pytanie q = Make({5, 2, 6}, 1);
    EXPECT_EQ(CoNaKlik(q, 1, s).Award, Nagroda::NoAward);
    EXPECT_FALSE(q.NagrodaDana);

    s.SetNagroda(Nagroda::Oklaski);
    EXPECT_EQ(CoNaKlik(q, 2, s).Award, Nagroda::NoAward);  // a wrong pick still awards nothing
    EXPECT_EQ(CoNaKlik(q, 1, s).Award, Nagroda::Oklaski);
    EXPECT_TRUE(q.NagrodaDana);
    EXPECT_EQ(CoNaKlik(q, 1, s).Award, Nagroda::NoAward);
}

// The values {2, 0, 6} give key 1 two shown slots, so slot 3 is hidden, and key 2 no shown slots.
// Greying must change only the colours, not which slots are shown.
TEST_F(Ocena, GreyingTurnsAllNineSlotsSilverAndKeepsTheirVisibility) {
    s.SetKolor(Kolor::Green);
    Pytanie q = Make({2, 0, 6}, 3);
    const Pytanie before = q;
    CoNaKlik(q, 3, s);
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(testing::Message() << "key " << i + 1);
        ExpectGreyed(q.Klawisze[i]);
        for (int d = 0; d < 9; ++d) {
            EXPECT_EQ(q.Klawisze[i].Shapy[d].visible, before.Klawisze[i].Shapy[d].visible);
            EXPECT_EQ(q.Klawisze[i].Shapy[d].kind, before.Klawisze[i].Shapy[d].kind);
        }
        EXPECT_EQ(q.Klawisze[i].cyfra.text, before.Klawisze[i].cyfra.text);
        EXPECT_EQ(q.Klawisze[i].cyfra.visible, before.Klawisze[i].cyfra.visible);
    }
    EXPECT_FALSE(q.Klawisze[0].Shapy[2].visible);  // hidden slots turn silver and stay hidden
    EXPECT_TRUE(q.Klawisze[0].Shapy[1].visible);
    EXPECT_EQ(q.Klawisze[2].Shapy[0].fill, clGreen);  // the picked key keeps its colours
    EXPECT_EQ(q.Klawisze[2].Shapy[0].outline, clBlack);
}

// Judge takes the award flag as an argument and leaves `q` untouched. CoNaKlik on a copy with the
// same flag must return the same outcome.
TEST_F(Ocena, JudgeIsPureAndAgreesWithCoNaKlik) {
    Pytanie q = Make({1, 3, 3, 6}, 2);
    const Pytanie before = q;
    for (int picked = 1; picked <= 4; ++picked) {
        for (bool dana : {false, true}) {
            SCOPED_TRACE(testing::Message() << "key " << picked << (dana ? " awarded" : ""));
            const PickOutcome judged = Judge(q, picked, s, dana);
            EXPECT_EQ(q, before);
            Pytanie copy = before;
            copy.NagrodaDana = dana;
            EXPECT_EQ(CoNaKlik(copy, picked, s), judged);
            // The values are {1, 3, 3, 6} and the target is key 2's value 3, so keys 2 and 3 are
            // both right.
            const bool right = picked == 2 || picked == 3;
            EXPECT_EQ(judged.Match, right);
            EXPECT_EQ(judged.Award, right && !dana ? Nagroda::Oklaski : Nagroda::NoAward);
        }
    }
}

}  // namespace
}  // namespace drobinek
