/*
 * Checks TUstawienia: its start values, the rules that tie Poziom and NPLiczba together under
 * NoRepeat, the rung limits, the defaults, snapshots and change notifications. Each test builds a
 * fresh TUstawienia, often sets the numbers through test::Ustaw, and only then attaches a
 * Recorder, so only changes made by the step under test are counted. Edits return an EditResult
 * whose wynik is Changed, Unchanged or Refused, with a message only on refusal, and a notification
 * is expected exactly when a stored value really changes. TakeSnapshot and RestoreSnapshot bracket
 * an edit that may be cancelled, and Subscription handles decide how long a listener keeps being
 * called.
 */
#include "settings/ustawienia.h"
#include "support/settings_steps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace drobinek;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Records every change notification.
struct Recorder {
    // Pole values in the order the notifications arrived.
    std::vector<Pole> poles;
    // Owns the listener, so destroying the Recorder ends it.
    Subscription subscription;
    // The lambda captures this, so a Recorder must stay where it was built. It sees only changes
    // made after construction, which is why tests create it after their setup.
    explicit Recorder(TUstawienia& s) : subscription(s.Subscribe([this](Pole p) { poles.push_back(p); })) {}
};


}  // namespace

// Later tests lean on these values: BPlusClick and BMinusClick start from Poziom 4 and NPLiczba 6
// wherever test::Ustaw is not called.
TEST(Ustawienia, startValuesAreTheDesignStates) {
    TUstawienia s;
    EXPECT_EQ(s.Poziom(), 4);
    EXPECT_EQ(s.NPLiczba(), 6);
    EXPECT_TRUE(s.NoRepeat());
    EXPECT_TRUE(s.ShowCyfry());
    EXPECT_TRUE(s.WCC());
    EXPECT_EQ(s.Ulozenie(), Ulozenie::Linia);
    EXPECT_EQ(s.Ksztalt(), Ksztalt::Circle);
    EXPECT_EQ(s.Kolor(), Kolor::Black);
    EXPECT_EQ(s.Nagroda(), Nagroda::Oklaski);
    EXPECT_TRUE(s.Glos());
    EXPECT_FALSE(s.Zero());
    EXPECT_FALSE(s.Dzieci());
    EXPECT_EQ(s.Pronounce(), Pronounce::Zero);
}

// Compares the messages byte for byte. M1 and M2 end with a space and M3 does not, so trimming or
// re-encoding any of them fails here.
TEST(Ustawienia, messagesAreExactTexts) {
    EXPECT_EQ(M1,
              "Dalsze zwi\xC4\x99kszanie niemo\xC5\xBCliwe - zbyt ma\xC5\x82\x61 'Najwi\xC4\x99ksza pokazywana "
              "liczba'!\r\n(wy\xC5\x82\xC4\x85\x63z warunek 'Wszystkie cyfry maj\xC4\x85 by\xC4\x87 r\xC3\xB3\xC5\xBC"
              "ne') ");
    EXPECT_EQ(M2,
              "Dalsze zmniejszanie niemo\xC5\xBCliwe - zbyt du\xC5\xBC\x61 liczba klawiszy!\r\n(wy\xC5\x82\xC4\x85"
              "cz warunek 'Wszystkie cyfry maj\xC4\x85 by\xC4\x87 r\xC3\xB3\xC5\xBCne') ");
    EXPECT_EQ(M3,
              "Niemo\xC5\xBCliwa do spe\xC5\x82nienia kombinacja warunk\xC3\xB3w na liczb\xC4\x99 klawiszy i "
              "najwi\xC4\x99ksz\xC4\x85 pokazywan\xC4\x85 liczb\xC4\x99");
    EXPECT_EQ(M1.back(), ' ');
    EXPECT_NE(M3.back(), ' ');
}

// Poziom, NPLiczba, NoRepeat, operation, expected result, Poziom after, NPLiczba after.
enum class Op { Plus, Minus, Plus1, Minus1 };
using NumberCase = std::tuple<int, int, bool, Op, Wynik, int, int>;
class NumberRule : public ::testing::TestWithParam<NumberCase> {};

// Sets the start state, attaches the Recorder, applies one edit, then checks the result, the
// message and both numbers. It also checks that exactly one notification comes with Changed and
// none comes otherwise.
TEST_P(NumberRule, givesResultAndKeepsRange) {
    const auto [poziom, npliczba, noRepeat, op, wynik, poziomPo, npliczbaPo] = GetParam();
    TUstawienia s;
    ASSERT_TRUE(test::Ustaw(s, poziom, npliczba, noRepeat));
    Recorder rec(s);
    EditResult r;
    switch (op) {
        case Op::Plus: r = s.BPlusClick(); break;
        case Op::Minus: r = s.BMinusClick(); break;
        case Op::Plus1: r = s.BPlus1Click(); break;
        case Op::Minus1: r = s.BMinus1Click(); break;
    }
    EXPECT_EQ(r.wynik, wynik);
    // A refused Plus carries M1. Every other refusal in the table is a Minus1, and it carries M2.
    if (wynik == Wynik::Refused)
        EXPECT_EQ(r.message, op == Op::Plus ? M1 : M2);
    else
        EXPECT_TRUE(r.message.empty());
    EXPECT_EQ(s.Poziom(), poziomPo);
    EXPECT_EQ(s.NPLiczba(), npliczbaPo);
    EXPECT_EQ(rec.poles.size(), wynik == Wynik::Changed ? 1u : 0u);
}

// Range ends are checked before the NoRepeat rule, so {1,1,true,Minus1} is Unchanged rather than
// Refused, although 1,0 would break the rule too. Under NoRepeat, Poziom may not exceed NPLiczba.
// From 4,4, Plus would give 5,4 and Minus1 would give 4,3, so both are refused, while Minus (3,4)
// and Plus1 (4,5) go through.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberRule,
    ::testing::Values(
        // range ends: nothing happens, nothing is said, also with NoRepeat on
        NumberCase{6, 6, true, Op::Plus, Wynik::Unchanged, 6, 6},
        NumberCase{6, 1, false, Op::Plus, Wynik::Unchanged, 6, 1},
        NumberCase{1, 6, true, Op::Minus, Wynik::Unchanged, 1, 6},
        NumberCase{4, 6, true, Op::Plus1, Wynik::Unchanged, 4, 6},
        NumberCase{1, 1, true, Op::Minus1, Wynik::Unchanged, 1, 1},
        NumberCase{1, 1, false, Op::Minus1, Wynik::Unchanged, 1, 1},
        // NoRepeat on, 4 and 4: plus and lower-largest refused, the others go
        NumberCase{4, 4, true, Op::Plus, Wynik::Refused, 4, 4},
        NumberCase{4, 4, true, Op::Minus1, Wynik::Refused, 4, 4},
        NumberCase{4, 4, true, Op::Minus, Wynik::Changed, 3, 4},
        NumberCase{4, 4, true, Op::Plus1, Wynik::Changed, 4, 5},
        // equal values are allowed
        NumberCase{3, 5, true, Op::Plus, Wynik::Changed, 4, 5},
        NumberCase{3, 5, true, Op::Minus1, Wynik::Changed, 3, 4},
        // NoRepeat off: no rule between the two numbers
        NumberCase{5, 1, false, Op::Plus, Wynik::Changed, 6, 1},
        NumberCase{6, 2, false, Op::Minus1, Wynik::Changed, 6, 1}));

// Zero does not enter the rule: at 3,3 with Zero on, Plus is still refused with M1 and Poziom
// stays 3.
TEST(Ustawienia, plusIsRefusedEvenThoughZeroWouldGiveEnoughValues) {
    TUstawienia s;
    ASSERT_TRUE(test::Ustaw(s, 3, 3, true));
    s.SetZero(true);
    EXPECT_EQ(s.BPlusClick(), (EditResult{Wynik::Refused, M1}));
    EXPECT_EQ(s.Poziom(), 3);
}

// From the defaults 4,6 with NoRepeat off, six Minus1 clicks bring NPLiczba to 1, and the last one
// finds the end and is Unchanged. Three Plus clicks then bring Poziom to 6, and no click may be
// refused on the way.
TEST(Ustawienia, sixKeysWithLargestOneReachedWithoutMessageWhenNoRepeatOff) {
    TUstawienia s;
    s.SetNoRepeat(false);
    for (int i = 0; i < 6; ++i) EXPECT_NE(s.BMinus1Click().wynik, Wynik::Refused);
    for (int i = 0; i < 3; ++i) EXPECT_NE(s.BPlusClick().wynik, Wynik::Refused);
    EXPECT_EQ(s.Poziom(), 6);
    EXPECT_EQ(s.NPLiczba(), 1);
}

// The answers match the click table. At 4,4, CanAddKey(4) and CanLowerLargest(4) are false, like
// the refused Plus and Minus1, while one step away from the edge (3 and 5) they are true. With
// NoRepeat off, both are true.
TEST(Ustawienia, canAddKeyAndCanLowerLargestFollowNoRepeat) {
    TUstawienia s;
    ASSERT_TRUE(test::Ustaw(s, 4, 4, true));
    EXPECT_FALSE(s.CanAddKey(4));
    EXPECT_TRUE(s.CanAddKey(3));
    EXPECT_FALSE(s.CanLowerLargest(4));
    EXPECT_TRUE(s.CanLowerLargest(5));
    s.SetNoRepeat(false);
    EXPECT_TRUE(s.CanAddKey(4));
    EXPECT_TRUE(s.CanLowerLargest(4));
}

// Poziom, NPLiczba, NoRepeat, refused?
using GuardCase = std::tuple<int, int, bool, bool>;
class NoRepeatGuard : public ::testing::TestWithParam<GuardCase> {};

// NoRepeatGuard only judges the current numbers: it refuses with M3 when NPLiczba is below Poziom
// (5,3 or 6,1) and is Unchanged otherwise. It never switches NoRepeat itself and raises no
// notification.
TEST_P(NoRepeatGuard, refusesOnlyWhenLargestIsBelowKeys) {
    const auto [poziom, npliczba, noRepeat, refused] = GetParam();
    TUstawienia s;
    ASSERT_TRUE(test::Ustaw(s, poziom, npliczba, noRepeat));
    Recorder rec(s);
    const EditResult r = s.NoRepeatGuard();
    EXPECT_EQ(r.wynik, refused ? Wynik::Refused : Wynik::Unchanged);
    EXPECT_EQ(r.message, refused ? M3 : std::string_view{});
    EXPECT_EQ(s.NoRepeat(), noRepeat);
    EXPECT_THAT(rec.poles, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, NoRepeatGuard,
                         ::testing::Values(GuardCase{5, 3, false, true}, GuardCase{6, 1, false, true},
                                           GuardCase{3, 3, false, false}, GuardCase{2, 6, false, false},
                                           GuardCase{3, 3, true, false}));

// BDomyslneClick writes the defaults to every field except Glos and Pronounce. The expected record
// is therefore a default KopiaUstawien with only Glos set to false.
TEST(Ustawienia, defaultsKeepVoiceAndWordAndPassNoGuard) {
    TUstawienia s;
    ASSERT_TRUE(test::Ustaw(s, 6, 2, false));
    s.SetGlos(false);
    s.SetPronounce(Pronounce::Puste);
    s.SetShowCyfry(false);
    s.SetWCC(false);
    s.SetUlozenie(Ulozenie::Losowo);
    s.SetKsztalt(Ksztalt::RandomShape);
    s.SetKolor(Kolor::RandomColor);
    s.SetNagroda(Nagroda::NoAward);
    s.SetZero(true);
    Recorder rec(s);
    s.BDomyslneClick();
    KopiaUstawien expected;
    expected.Glos = false;
    // Kopia is compared only after TakeSnapshot, so the snapshot is taken after the defaults have
    // been written.
    s.TakeSnapshot();
    EXPECT_EQ(s.Kopia(), expected);
    EXPECT_EQ(s.Pronounce(), Pronounce::Puste);
    // every field but Glos changed, in the order the defaults are written
    EXPECT_THAT(rec.poles, ElementsAre(Pole::Poziom, Pole::NPLiczba, Pole::NoRepeat, Pole::ShowCyfry, Pole::WCC,
                                       Pole::Ulozenie, Pole::Ksztalt, Pole::Kolor, Pole::Nagroda, Pole::Zero));
}

// The adult's limits on the ladder and the rung: lowest, highest, rung before; the edit;
// the three after.
enum class Rung { Rung, Lowest, Highest };
// One row: its name, the three values set before the edit, which one is edited and to what, and
// the three values expected afterwards.
struct RungCase {
    const char* name;
    int lowest, highest, rung;
    Rung edit;
    int value;
    int lowestAfter, highestAfter, rungAfter;
};
// Lets failures show the row's name instead of the raw bytes of the struct.
void PrintTo(const RungCase& c, std::ostream* os) { *os << c.name; }
class RungLimits : public ::testing::TestWithParam<RungCase> {};

TEST_P(RungLimits, keepTheRungBetweenThemAndNeverCross) {
    const RungCase& c = GetParam();
    TUstawienia s;
    // The highest limit is set before the lowest, so a raised lowest cannot drag it along during
    // setup. The ASSERTs then confirm the start state was reached as given before the edit runs.
    s.SetSzczebelNajwyzszy(c.highest);
    s.SetSzczebelNajnizszy(c.lowest);
    s.SetSzczebel(c.rung);
    ASSERT_EQ(s.SzczebelNajnizszy(), c.lowest);
    ASSERT_EQ(s.SzczebelNajwyzszy(), c.highest);
    ASSERT_EQ(s.Szczebel(), c.rung);
    switch (c.edit) {
        case Rung::Rung: s.SetSzczebel(c.value); break;
        case Rung::Lowest: s.SetSzczebelNajnizszy(c.value); break;
        case Rung::Highest: s.SetSzczebelNajwyzszy(c.value); break;
    }
    EXPECT_EQ(s.SzczebelNajnizszy(), c.lowestAfter);
    EXPECT_EQ(s.SzczebelNajwyzszy(), c.highestAfter);
    EXPECT_EQ(s.Szczebel(), c.rungAfter);
}

// The rung is clamped into the lowest and highest limits. Moving one limit past the rung or past
// the other limit drags them along, and the limits stop at the ladder's end, which is 14 in the
// last row. Row names become test names, so they use only letters and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RungLimits,
    ::testing::Values(RungCase{"rung_within", 2, 9, 5, Rung::Rung, 7, 2, 9, 7},
                      RungCase{"rung_above_the_highest", 2, 9, 5, Rung::Rung, 12, 2, 9, 9},
                      RungCase{"rung_below_the_lowest", 2, 9, 5, Rung::Rung, 1, 2, 9, 2},
                      RungCase{"lowest_raised_over_the_rung_takes_it_along", 2, 9, 5, Rung::Lowest, 7, 7, 9, 7},
                      RungCase{"lowest_raised_over_the_highest_takes_both", 2, 9, 5, Rung::Lowest, 11, 11, 11, 11},
                      RungCase{"highest_lowered_under_the_rung_takes_it_along", 2, 9, 5, Rung::Highest, 4, 2, 4, 4},
                      RungCase{"highest_lowered_under_the_lowest_takes_both", 2, 9, 5, Rung::Highest, 1, 1, 1, 1},
                      RungCase{"limits_beyond_the_ladder_stop_at_its_ends", 2, 9, 5, Rung::Highest, 40, 2, 14, 5}),
    [](const auto& row) { return std::string(row.param.name); });

// The languages belong to the child and the adult, not to the exercise's difficulty:
// the defaults leave them; a cancel takes the voice's back to what it was.
TEST(Ustawienia, defaultsKeepTheLanguagesAndCancelRestoresTheVoicesOne) {
    // The voice language starts at Pl and the interface language at Auto, and BDomyslneClick
    // leaves both alone while still resetting Kolor.
    TUstawienia s;
    EXPECT_EQ(s.JezykGlosu(), Jezyk::Pl);
    EXPECT_EQ(s.JezykInterfejsu(), JezykInterfejsu::Auto);
    s.SetJezykGlosu(Jezyk::Uk);
    s.SetJezykInterfejsu(JezykInterfejsu::En);
    s.SetKolor(Kolor::Red);
    s.BDomyslneClick();
    EXPECT_EQ(s.Kolor(), Kolor::Black);
    EXPECT_EQ(s.JezykGlosu(), Jezyk::Uk);
    EXPECT_EQ(s.JezykInterfejsu(), JezykInterfejsu::En);

    // The snapshot is taken after the languages were set, so a restore returns the voice language
    // to Uk.
    s.TakeSnapshot();
    Recorder rec(s);
    s.SetJezykGlosu(Jezyk::En);
    s.SetJezykInterfejsu(JezykInterfejsu::Pl);  // read at the start only: no notification
    s.RestoreSnapshot();
    EXPECT_EQ(s.JezykGlosu(), Jezyk::Uk);
    // Two JezykGlosu notifications arrive: one from the set and one from the restore. The
    // interface language raises none either way.
    EXPECT_THAT(rec.poles, ElementsAre(Pole::JezykGlosu, Pole::JezykGlosu));
}

// Whoever keeps the rung in a file as it moves writes the record it finds: a whole
// record applied (the files read at a start) has every other field in place by then,
// the languages and the computer's Dzieci too.
TEST(Ustawienia, aWholeRecordIsInPlaceWhenItsRungIsAnnounced) {
    // The listener reads the whole record when Szczebel is announced. Finding it equal to r shows
    // that Zastosuj writes Szczebel only after every other field, including the languages and
    // Dzieci, is in place.
    TUstawienia s;
    RekordUstawien r;
    r.pola.Kolor = Kolor::Red;
    r.pola.JezykGlosu = Jezyk::Uk;
    r.pola.Dzieci = true;
    r.pola.SzczebelNajwyzszy = 9;
    r.pola.Szczebel = 5;
    std::optional<RekordUstawien> seen;
    const Subscription listening = s.Subscribe([&](Pole p) {
        if (p == Pole::Szczebel) seen = s.Rekord();
    });
    // An empty result is expected for a record that applies without trouble.
    EXPECT_THAT(s.Zastosuj(r), IsEmpty());
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, r);
}

// Writing defaults over defaults changes no value, so no notification may come.
TEST(Ustawienia, defaultsOnDefaultsRaiseNothing) {
    TUstawienia s;
    Recorder rec(s);
    s.BDomyslneClick();
    EXPECT_THAT(rec.poles, IsEmpty());
}

TEST(Ustawienia, notificationFollowsChangesOnlyAndNeverPronounce) {
    TUstawienia s;
    Recorder rec(s);
    s.SetKolor(Kolor::Black);  // same value
    s.SetGlos(true);           // same value
    s.SetPronounce(Pronounce::NieMa);
    EXPECT_THAT(rec.poles, IsEmpty());
    s.SetKolor(Kolor::Red);
    s.SetGlos(false);
    // BMinusClick from the default Poziom 4 gives 3, the third and last notification.
    s.BMinusClick();
    EXPECT_THAT(rec.poles, ElementsAre(Pole::Kolor, Pole::Glos, Pole::Poziom));
}

// The restore writes back only the fields that differ, in field order (Poziom, Ksztalt, Glos), and
// leaves Pronounce at Nic. BPlusClick had moved Poziom from 4 to 5.
TEST(Ustawienia, restoreWritesSnapshotBackButKeepsPronounce) {
    TUstawienia s;
    s.TakeSnapshot();
    s.BPlusClick();
    s.SetKsztalt(Ksztalt::Triangle);
    s.SetGlos(false);
    s.SetPronounce(Pronounce::Nic);
    Recorder rec(s);
    s.RestoreSnapshot();
    EXPECT_EQ(s.Poziom(), 4);
    EXPECT_EQ(s.Ksztalt(), Ksztalt::Circle);
    EXPECT_TRUE(s.Glos());
    EXPECT_EQ(s.Pronounce(), Pronounce::Nic);
    EXPECT_THAT(rec.poles, ElementsAre(Pole::Poziom, Pole::Ksztalt, Pole::Glos));
}

// A second TakeSnapshot replaces the first, so the cancel keeps the Green set between them and
// undoes only the shape change.
TEST(Ustawienia, secondSnapshotReplacesFirst) {
    // open, change Kolor, close; open again, change Ksztalt, cancel
    TUstawienia s;
    s.TakeSnapshot();
    s.SetKolor(Kolor::Green);
    s.TakeSnapshot();
    s.SetKsztalt(Ksztalt::Square);
    s.RestoreSnapshot();
    EXPECT_EQ(s.Ksztalt(), Ksztalt::Circle);
    EXPECT_EQ(s.Kolor(), Kolor::Green);
}

// ---------------------------------------------------------------- subscriptions

TEST(Subscription, listensUntilTheHandleIsResetOrDestroyedAndFollowsAMove) {
    // A listener lives as long as its handle does. It follows a move, and it stops on Reset or on
    // destruction.
    TUstawienia s;
    int heard = 0;
    Subscription kept;
    {
        Subscription h = s.Subscribe([&](Pole) { ++heard; });
        s.SetGlos(false);
        EXPECT_EQ(heard, 1);
        kept = std::move(h);  // the move carries the subscription out of the scope
    }
    EXPECT_TRUE(kept.Active());
    s.SetGlos(true);
    EXPECT_EQ(heard, 2);
    kept.Reset();
    EXPECT_FALSE(kept.Active());
    s.SetGlos(false);
    EXPECT_EQ(heard, 2);
    {
        // Destroyed at the end of this block, so it must never be called.
        const Subscription gone = s.Subscribe([&](Pole) { ++heard; });
    }
    s.SetGlos(true);
    EXPECT_EQ(heard, 2) << "a destroyed handle is no subscription";
}

// The first listener ends the second before the second is reached. The second must then be
// skipped, both in that same notification and in later ones.
TEST(Subscription, aListenerEndedDuringANotificationIsNotCalledAgain) {
    TUstawienia s;
    std::vector<std::string> calls;
    Subscription second;
    const Subscription first = s.Subscribe([&](Pole) {
        calls.push_back("first");
        second.Reset();
    });
    second = s.Subscribe([&](Pole) { calls.push_back("second"); });
    s.SetWCC(false);
    s.SetWCC(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

// Destroying the settings first leaves the handle inactive, and a later Reset does nothing.
TEST(Subscription, aHandleMayOutliveItsRecord) {
    auto s = std::make_unique<TUstawienia>();
    Subscription h = s->Subscribe([](Pole) {});
    EXPECT_TRUE(h.Active());
    s.reset();
    EXPECT_FALSE(h.Active());
    h.Reset();  // nothing left to end, and nothing breaks
}
