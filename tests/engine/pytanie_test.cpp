// Building a question: the value draws of the keys, the target, and the order of every
// random draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/pytanie.h"
#include "support/scripted_random.h"
#include "support/settings_steps.h"

namespace drobinek {
namespace {

using test::Repeat;
using test::ScriptedRandom;
using test::Ustaw;

std::vector<int> Values(const Pytanie& q) {
    std::vector<int> v;
    for (const Klawisz& k : q.Klawisze) v.push_back(k.GetValue());
    return v;
}

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// ---- properties over many questions from the program's own generator ------------

struct Pula {
    const char* name;
    int poziom, npLiczba;
    bool zero, noRepeat;
    int lo, hi;                  // every value lies in lo..hi
    bool distinct;               // no two keys share a value
    std::vector<int> exactly;    // when not empty: the sorted values of every question
};

void PrintTo(const Pula& p, std::ostream* os) { *os << p.name; }

class PytaniePula : public testing::TestWithParam<Pula> {};

TEST_P(PytaniePula, EveryQuestionDrawsFromThePoolAndTargetsAKeysValue) {
    const Pula& p = GetParam();
    TUstawienia s;
    ASSERT_TRUE(Ustaw(s, p.poziom, p.npLiczba, p.noRepeat, p.zero));
    ClockRandom random;
    Pytanie q;
    std::set<int> targets;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        random.Seed(seed);
        BDalejClick(q, s, random);
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ASSERT_EQ(q.LiczbaKlawiszy, p.poziom);
        ASSERT_EQ(q.Klawisze.size(), static_cast<std::size_t>(p.poziom));
        const std::vector<int> v = Values(q);
        for (int x : v) {
            EXPECT_GE(x, p.lo);
            EXPECT_LE(x, p.hi);
        }
        if (p.distinct) {
            EXPECT_EQ(std::set<int>(v.begin(), v.end()).size(), v.size());
        }
        if (!p.exactly.empty()) {
            EXPECT_EQ(Sorted(v), p.exactly);
        }
        ASSERT_EQ(q.Liczba.size(), 1u);
        EXPECT_NE(std::find(v.begin(), v.end(), q.Target()), v.end()) << "target " << q.Liczba;
        targets.insert(q.Target());
        EXPECT_FALSE(q.NagrodaDana);
    }
    // The target is drawn among the keys: over many questions it takes more than one value
    // whenever the keys can differ.
    if (p.hi > p.lo && p.poziom > 1) {
        EXPECT_GT(targets.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ustawienia, PytaniePula,
    testing::Values(
        Pula{"SixKeysNoRepeatAreOneToSix", 6, 6, false, true, 1, 6, true, {1, 2, 3, 4, 5, 6}},
        Pula{"SixKeysNoRepeatWithZeroAreSixOfZeroToSix", 6, 6, true, true, 0, 6, true, {}},
        Pula{"FourKeysNoRepeatUpToFourAreOneToFour", 4, 4, false, true, 1, 4, true, {1, 2, 3, 4}},
        Pula{"LargestOneWithoutNoRepeatIsAllOnes", 6, 1, false, false, 1, 1, false, {1, 1, 1, 1, 1, 1}},
        Pula{"RepeatsAllowedWithZero", 6, 6, true, false, 0, 6, false, {}},
        Pula{"OneKey", 1, 6, true, true, 0, 6, true, {}},
        Pula{"DefaultsFourKeysOfOneToSix", 4, 6, false, true, 1, 6, true, {}}),
    [](const testing::TestParamInfo<Pula>& i) { return std::string(i.param.name); });

TEST(Pytanie, WithZeroExactlyOneOfZeroToSixIsMissingAndZeroCanBeTheTarget) {
    TUstawienia s;
    ASSERT_TRUE(Ustaw(s, 6, 6, true, true));
    ClockRandom random;
    Pytanie q;
    std::set<int> missing;
    bool zeroTarget = false;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        random.Seed(seed);
        BDalejClick(q, s, random);
        const std::vector<int> v = Values(q);
        int absent = -1, count = 0;
        for (int x = 0; x <= 6; ++x)
            if (std::find(v.begin(), v.end(), x) == v.end()) absent = x, ++count;
        ASSERT_EQ(count, 1) << "seed " << seed;
        missing.insert(absent);
        zeroTarget = zeroTarget || q.Liczba == "0";
    }
    EXPECT_EQ(missing.size(), 7u);  // any of the seven can be the one left out
    EXPECT_TRUE(zeroTarget);
}

TEST(Pytanie, WithoutNoRepeatKeysCanShareAValueAndTheUsedSetStaysUntouched) {
    TUstawienia s;
    ASSERT_TRUE(Ustaw(s, 6, 6, false));
    ClockRandom random;
    Pytanie q;
    bool shared = false;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        random.Seed(seed);
        BDalejClick(q, s, random);
        const std::vector<int> v = Values(q);
        shared = shared || std::set<int>(v.begin(), v.end()).size() < v.size();
        EXPECT_TRUE(q.UzyteCyfry.none());
    }
    EXPECT_TRUE(shared);
}

// ---- single value draws ------------------------------------------------------------

struct Losowanie {
    bool zero;
    int npLiczba;
    int drawn;     // what Random returns
    int bound;     // the n it must be asked for
    int value;     // the key's value
};

void PrintTo(const Losowanie& l, std::ostream* os) {
    *os << (l.zero ? "0.." : "1..") << l.npLiczba << " draws " << l.drawn;
}

class SetValueDraw : public testing::TestWithParam<Losowanie> {};

TEST_P(SetValueDraw, OneDrawGivesTheValue) {
    const Losowanie& l = GetParam();
    TUstawienia s;
    ASSERT_TRUE(Ustaw(s, 1, l.npLiczba, false, l.zero));
    ScriptedRandom random{l.drawn};
    Klawisz k;
    std::bitset<7> used;
    SetValue(k, s, random, used);
    EXPECT_EQ(k.Wartosc, l.value);
    EXPECT_EQ(random.Bounds(), std::vector<int>{l.bound});
    EXPECT_EQ(k.cyfra.text, std::to_string(l.value));  // the face follows at once
}

INSTANTIATE_TEST_SUITE_P(
    ZeroAndLargest, SetValueDraw,
    testing::Values(Losowanie{false, 6, 0, 6, 1}, Losowanie{false, 6, 5, 6, 6},
                    Losowanie{true, 6, 0, 7, 0}, Losowanie{true, 6, 6, 7, 6},
                    Losowanie{false, 1, 0, 1, 1}, Losowanie{true, 1, 1, 2, 1},
                    Losowanie{false, 3, 2, 3, 3}, Losowanie{true, 3, 0, 4, 0}));

// ---- exact draw order --------------------------------------------------------------

TEST(PytanieOrder, DefaultsDrawOnlyValuesWithRedrawsOfUsedOnesThenTheTarget) {
    TUstawienia s;  // 4 keys, 1..6, all different, fixed shape and colour, in a line
    ScriptedRandom random{0,           // key 1: 1
                          0, 1,        // key 2: 1 is taken, then 2
                          5,           // key 3: 6
                          1, 5, 2,     // key 4: 2 and 6 are taken, then 3
                          3};          // target: key 4
    Pytanie q;
    BDalejClick(q, s, random);
    EXPECT_EQ(Values(q), (std::vector<int>{1, 2, 6, 3}));
    EXPECT_EQ(random.Bounds(), (std::vector<int>{6, 6, 6, 6, 6, 6, 6, 4}));
    EXPECT_EQ(random.Left(), 0u);
    EXPECT_EQ(q.Liczba, "3");
    EXPECT_EQ(q.UzyteCyfry, std::bitset<7>("1001110"));  // 1, 2, 3, 6
}

TEST(PytanieOrder, RandomShapeColourAndCellsFollowSlotValueKindCellTargetOrder) {
    TUstawienia s;
    ASSERT_TRUE(Ustaw(s, 2, 3, true));
    s.SetKsztalt(Ksztalt::RandomShape);
    s.SetKolor(Kolor::RandomColor);
    s.SetUlozenie(Ulozenie::Losowo);

    // Key 1: kind and colour for slots 1..9, the value, nine kinds again, three cells.
    const std::vector<int> createKinds1{0, 1, 2, 3, 0, 1, 2, 3, 0};
    const std::vector<int> colours1{0, 1, 2, 0, 1, 2, 0, 1, 2};
    const std::vector<int> kinds1{3, 3, 2, 2, 1, 1, 0, 0, 3};
    // Key 2.
    const std::vector<int> createKinds2{1, 1, 1, 1, 1, 1, 1, 1, 1};
    const std::vector<int> colours2{2, 2, 2, 2, 2, 2, 2, 2, 1};
    const std::vector<int> kinds2{0, 1, 2, 3, 3, 2, 1, 0, 0};

    ScriptedRandom random;
    for (int d = 0; d < 9; ++d) random.Queue({createKinds1[d], colours1[d]});
    random.Queue({2});                 // value 3
    random.Queue(kinds1);
    random.Queue({4, 4, 0, 8});        // cells 5, 5 again, 1, 9
    for (int d = 0; d < 9; ++d) random.Queue({createKinds2[d], colours2[d]});
    random.Queue({2, 2, 0});           // 3 is taken, again, then 1
    random.Queue(kinds2);
    random.Queue({6});                 // cell 7
    random.Queue({1});                 // target: key 2

    Pytanie q;
    BDalejClick(q, s, random);

    std::vector<int> expected = Repeat({4, 3}, 9);
    for (int n : {3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 9, 9, 9, 9}) expected.push_back(n);
    for (int n : Repeat({4, 3}, 9)) expected.push_back(n);
    for (int n : {3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 9, 2}) expected.push_back(n);
    EXPECT_EQ(random.Bounds(), expected);
    EXPECT_EQ(random.Left(), 0u);

    const ShapeType kinds[] = {ShapeType::Circle, ShapeType::Square, ShapeType::Diamond, ShapeType::Triangle};
    const TColor colours[] = {clBlack, clGreen, clRed};
    ASSERT_EQ(q.Klawisze.size(), 2u);
    const Klawisz& k1 = q.Klawisze[0];
    const Klawisz& k2 = q.Klawisze[1];
    for (int d = 0; d < 9; ++d) {
        SCOPED_TRACE(testing::Message() << "slot " << d + 1);
        EXPECT_EQ(k1.Shapy[d].kind, kinds[kinds1[d]]);   // the second choice wins
        EXPECT_EQ(k1.Shapy[d].fill, colours[colours1[d]]);
        EXPECT_EQ(k2.Shapy[d].kind, kinds[kinds2[d]]);
        EXPECT_EQ(k2.Shapy[d].fill, colours[colours2[d]]);
    }
    EXPECT_EQ(Values(q), (std::vector<int>{3, 1}));
    std::string shown1, shown2;
    for (int d = 0; d < 9; ++d) {
        shown1 += k1.Shapy[d].visible ? 'x' : '.';
        shown2 += k2.Shapy[d].visible ? 'x' : '.';
    }
    EXPECT_EQ(shown1, "x...x...x");
    EXPECT_EQ(shown2, "......x..");
    EXPECT_EQ(q.Liczba, "1");
}

// ---- question state ----------------------------------------------------------------

TEST(Pytanie, UsedValuesAreEmptiedBeforeEachQuestionAndSixKeysGiveWayToTwo) {
    TUstawienia s;
    ASSERT_TRUE(Ustaw(s, 6, 6, true));
    ScriptedRandom random{0, 1, 2, 3, 4, 5, 0};
    Pytanie q;
    BDalejClick(q, s, random);
    EXPECT_EQ(Values(q), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(q.UzyteCyfry.count(), 6u);
    q.NagrodaDana = true;  // as after an awarded right pick

    ASSERT_TRUE(Ustaw(s, 2, 6, true));
    random.ClearBounds();
    random.Queue({0,       // key 1: 1 again, taken in the last question only
                  0, 3,    // key 2: 1 is taken now, then 4
                  1});     // target: key 2
    BDalejClick(q, s, random);
    EXPECT_EQ(random.Bounds(), (std::vector<int>{6, 6, 6, 2}));
    EXPECT_EQ(q.LiczbaKlawiszy, 2);
    ASSERT_EQ(q.Klawisze.size(), 2u);
    EXPECT_EQ(Values(q), (std::vector<int>{1, 4}));
    EXPECT_EQ(q.Klawisze[0].position, 1);
    EXPECT_EQ(q.Klawisze[1].position, 2);
    EXPECT_EQ(q.UzyteCyfry, std::bitset<7>("0010010"));  // 1 and 4
    EXPECT_EQ(q.Liczba, "4");
    EXPECT_FALSE(q.NagrodaDana);
}

TEST(Pytanie, TargetIsTheValueOfTheDrawnKeyPosition) {
    TUstawienia s;
    ASSERT_TRUE(Ustaw(s, 3, 6, false, true));
    for (int t = 0; t < 3; ++t) {
        ScriptedRandom random{4, 0, 6, t};
        Pytanie q;
        BDalejClick(q, s, random);
        EXPECT_EQ(random.Bounds().back(), 3);
        EXPECT_EQ(q.Liczba, std::to_string(std::vector<int>{4, 0, 6}[static_cast<std::size_t>(t)]));
    }
}

// The record keeps Poziom <= NPLiczba only while NoRepeat is on when the numbers change;
// switching NoRepeat on afterwards without asking its guard leaves more keys than values.
// A draw of such a question still ends: once the pool is used up the value drawn stands.
TEST(Pytanie, OverFullPoolWithNoRepeatSwitchedOnLaterRepeatsValuesInsteadOfDrawingForever) {
    TUstawienia s;
    s.SetNoRepeat(false);
    while (s.NPLiczba() > 2) ASSERT_EQ(s.BMinus1Click().wynik, Wynik::Changed);
    ASSERT_EQ(s.BPlusClick().wynik, Wynik::Changed);  // 5 keys
    EXPECT_EQ(s.NoRepeatGuard().wynik, Wynik::Refused);  // the dialog would refuse ...
    s.SetNoRepeat(true);                                 // ... the record does not
    ASSERT_EQ(s.Poziom(), 5);

    ScriptedRandom random{0,       // key 1: 1
                          0, 1,    // key 2: 1 is taken, then 2
                          1,       // key 3: the pool is used up, 2 stands
                          0,       // key 4: 1 stands
                          1,       // key 5: 2 stands
                          2};      // target: key 3
    Pytanie q;
    BDalejClick(q, s, random);
    EXPECT_EQ(Values(q), (std::vector<int>{1, 2, 2, 1, 2}));
    EXPECT_EQ(random.Bounds(), (std::vector<int>{2, 2, 2, 2, 2, 2, 5}));
    EXPECT_EQ(q.Liczba, "2");

    ClockRandom clock;
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        clock.Seed(seed);
        BDalejClick(q, s, clock);
        const std::vector<int> v = Values(q);
        EXPECT_NE(v[0], v[1]) << "the first two keys still get different values";
        for (int x : v) EXPECT_TRUE(x == 1 || x == 2);
    }
}

}  // namespace
}  // namespace drobinek
