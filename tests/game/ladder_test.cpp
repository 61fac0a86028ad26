// The automatic level on the game core, without a screen: the rule that moves the child
// as a table of whole games, the rung's values in each question, and the settings left
// alone with the option off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/drabina.h"
#include "game/game.h"
#include "results/wyniki.h"
#include "support/fake_clock.h"
#include "support/fakes.h"
#include "support/model_keys.h"
#include "support/text_file.h"

namespace drobinek {
namespace {

using test::RightPosition;
using test::WrongPosition;

// Rungs as runs: {5, 5, 5, 6} is "5*3 6".
std::string Runs(const std::vector<int>& rungs) {
    std::string t;
    for (std::size_t i = 0; i < rungs.size();) {
        std::size_t j = i;
        while (j < rungs.size() && rungs[j] == rungs[i]) ++j;
        t += (t.empty() ? "" : " ") + std::to_string(rungs[i]) + (j - i > 1 ? "*" + std::to_string(j - i) : "");
        i = j;
    }
    return t;
}

// 2026-12-16 10:00:00 UTC: a date the results file reads in any time zone.
constexpr std::int64_t kStartMs = 1797415200000;

class Ladder : public ::testing::Test {
protected:
    void Begin() {
        game = std::make_unique<Game>(s, player, random, clock.Factory(), [this] { return kStartMs + clock.Now(); },
                                      [this] { return results; });
        game->Start();
    }
    // The child's picks in one question: R right at the first pick, W wrong then right,
    // U no pick, H a wrong pick only.
    void Answer(char answer) {
        clock.Advance(300);
        const int right = RightPosition(game->question());
        const int wrong = WrongPosition(game->question());
        ASSERT_NE(wrong, 0) << "every rung has two keys at least";
        if (answer == 'W' || answer == 'H') game->PressKey(wrong);
        if (answer == 'R' || answer == 'W') game->PressKey(right);
        clock.Advance(1000);
    }
    // The next question: the next button after an answer, the dialog's OK otherwise.
    void Following(char answer) {
        if (answer == 'R' || answer == 'W')
            game->Next();
        else
            game->NewQuestion();
    }
    void Play(char answer) {
        Answer(answer);
        Following(answer);
    }
    // The question on screen is built from rung n.
    void ExpectRung(int n) {
        const Szczebel& r = SzczebelNr(n);
        const Pytanie& q = game->question();
        ASSERT_EQ(q.LiczbaKlawiszy, r.klawisze) << "rung " << n;
        for (const Klawisz& k : q.Klawisze) {
            EXPECT_LE(k.GetValue(), r.najwieksza) << "rung " << n;
            EXPECT_EQ(k.cyfra.visible, r.cyfry) << "rung " << n;
            EXPECT_EQ(k.ulozenie, r.ulozenie) << "rung " << n;
            if (!r.zero) {
                EXPECT_GE(k.GetValue(), 1) << "rung " << n;
            }
        }
    }

    TUstawienia s;
    test::SilentPlayer player;
    test::SeededRandom random{11};
    test::FakeClock clock;
    std::unique_ptr<Game> game;
    std::string results;  // the results file, when a test records
};

struct Case {
    const char* name;
    int lowest, highest, start;
    const char* answers;  // one letter a question, as Ladder::Play reads it
    const char* rungs;    // the rung of each question asked, the one after the last answer too
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Rule : public Ladder, public ::testing::WithParamInterface<Case> {};

TEST_P(Rule, movesTheChildAtTheNextQuestionOnly) {
    const Case& c = GetParam();
    s.SetPoziomAutomatyczny(true);
    s.SetSzczebelNajwyzszy(c.highest);
    s.SetSzczebelNajnizszy(c.lowest);
    s.SetSzczebel(c.start);
    Begin();
    std::vector<int> rungs;
    for (const char* a = c.answers; *a; ++a) {
        if (*a == ' ') continue;
        const int rung = s.Szczebel();
        rungs.push_back(rung);
        ASSERT_NO_FATAL_FAILURE(ExpectRung(rung));
        ASSERT_NO_FATAL_FAILURE(Answer(*a));
        // Answered or not, the question on screen keeps its rung to its end.
        ASSERT_EQ(s.Szczebel(), rung);
        ASSERT_EQ(s.Poziom(), SzczebelNr(rung).klawisze);
        Following(*a);
    }
    rungs.push_back(s.Szczebel());
    ExpectRung(s.Szczebel());
    EXPECT_EQ(Runs(rungs), c.rungs);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Rule,
    ::testing::Values(
        Case{"up_after_ten_right", 1, 14, 5, "RRRRR RRRRR", "5*10 6"},
        Case{"nine_of_the_last_ten_are_enough", 1, 14, 5, "WRRRR RRRRR", "5*10 6"},
        Case{"eight_of_ten_stay_until_the_window_moves_on", 1, 14, 5, "WWRRR RRRRR R", "5*11 6"},
        Case{"five_right_are_no_full_window", 1, 14, 5, "RRRRR", "5*6"},
        Case{"down_after_a_bad_run_of_five", 1, 14, 5, "WWWWW", "5*5 4"},
        Case{"two_of_five_is_below_sixty_percent", 1, 14, 5, "RRWWW", "5*5 4"},
        Case{"three_of_five_stay_three_of_six_go_down", 1, 14, 5, "RRRWW W", "5*6 4"},
        Case{"no_move_within_five_questions_after_a_move", 1, 14, 5, "RRRRR RRRRR WWWW W", "5*10 6*5 5"},
        Case{"floor", 5, 14, 5, "WWWWW WWWWW", "5*11"},
        Case{"ceiling", 1, 5, 5, "RRRRR RRRRR RRRRR RRRRR", "5*21"},
        Case{"unanswered_questions_are_ignored", 1, 14, 5, "RRRRR UUUUU HHHHH RRRRR", "5*20 6"},
        Case{"unanswered_never_bring_the_child_down", 1, 14, 5, "UUUUU HHHHH", "5*11"},
        Case{"quick_start_on_the_lowest_rung_ends_at_the_second_wrong_first_pick", 1, 14, 1, "RRRR WRR WRR",
             "1*2 2*2 3*3 4*4"},
        Case{"quick_start_from_the_adults_lowest_rung", 3, 14, 3, "RRRR", "3*2 4*2 5"},
        Case{"no_quick_start_above_the_lowest_rung", 1, 14, 2, "RRRR", "2*5"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Ladder, offLeavesEverySettingAsTheAdultSetIt) {
    RekordUstawien r = s.Rekord();
    r.pola.Poziom = 5;
    r.pola.NPLiczba = 5;
    r.pola.Ulozenie = Ulozenie::Losowo;
    r.pola.ShowCyfry = false;
    r.pola.Szczebel = 9;
    ASSERT_TRUE(s.Zastosuj(r).empty());
    std::vector<Pole> changed;
    const Subscription listening = s.Subscribe([&](Pole p) { changed.push_back(p); });
    Begin();
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(game->question().LiczbaKlawiszy, 5);
        Play(i % 3 ? 'R' : 'W');
    }
    EXPECT_EQ(s.Rekord(), r);
    EXPECT_TRUE(changed.empty());
}

TEST_F(Ladder, onSetsTheRungsValuesAtTheNextQuestionAndKeepsTheAdultsOtherChoices) {
    s.SetKsztalt(Ksztalt::Triangle);
    s.SetKolor(Kolor::Green);
    s.SetNagroda(Nagroda::NoAward);
    s.SetGlos(false);
    s.SetWCC(false);
    s.SetPolicz(true);
    Begin();
    ASSERT_EQ(game->question().LiczbaKlawiszy, 4);
    s.SetSzczebel(10);
    s.SetPoziomAutomatyczny(true);
    EXPECT_EQ(s.Poziom(), 4) << "nothing changes during a question";
    Play('R');
    ExpectRung(10);
    EXPECT_EQ(s.Poziom(), SzczebelNr(10).klawisze);
    EXPECT_EQ(s.NPLiczba(), SzczebelNr(10).najwieksza);
    EXPECT_EQ(s.Ulozenie(), SzczebelNr(10).ulozenie);
    EXPECT_EQ(s.ShowCyfry(), SzczebelNr(10).cyfry);
    EXPECT_EQ(s.Ksztalt(), Ksztalt::Triangle);
    EXPECT_EQ(s.Kolor(), Kolor::Green);
    EXPECT_EQ(s.Nagroda(), Nagroda::NoAward);
    EXPECT_FALSE(s.Glos());
    EXPECT_FALSE(s.WCC());
    EXPECT_TRUE(s.Policz());
    EXPECT_TRUE(s.NoRepeat());
}

TEST_F(Ladder, theAdultMovingTheChildStartsAFreshWindow) {
    s.SetPoziomAutomatyczny(true);
    s.SetSzczebel(5);
    Begin();
    for (int i = 0; i < 9; ++i) Play('R');
    s.SetSzczebel(8);  // between two questions, as the settings file or the limits do
    Play('R');
    EXPECT_EQ(s.Szczebel(), 8) << "the nine answers on rung 5 do not count on rung 8";
    for (int i = 0; i < 9; ++i) Play('R');
    EXPECT_EQ(s.Szczebel(), 8);
    Play('R');
    EXPECT_EQ(s.Szczebel(), 9);
}

// Children take turns on one game: each climbs its own ladder, even from the same rung.
TEST_F(Ladder, anotherPlayerStartsAFreshWindowAndTheMoveTheOneBeforeEarnedIsNotMade) {
    s.SetPoziomAutomatyczny(true);
    s.SetSzczebel(5);
    Begin();
    for (int i = 0; i < 9; ++i) Play('R');
    Answer('R');  // the tenth right: a move up earned, made at the next question
    game->PlayerChanged();  // another child, on rung 5 too
    Following('R');
    EXPECT_EQ(s.Szczebel(), 5) << "the move was the child's before";
    for (int i = 0; i < 9; ++i) Play('R');
    EXPECT_EQ(s.Szczebel(), 5) << "nine answers of this child";
    Play('R');
    EXPECT_EQ(s.Szczebel(), 6);
}

TEST_F(Ladder, aLoweredCeilingBringsTheChildDownAtTheNextQuestion) {
    s.SetPoziomAutomatyczny(true);
    s.SetSzczebel(12);
    Begin();
    ExpectRung(12);
    s.SetSzczebelNajwyzszy(6);
    EXPECT_EQ(s.Szczebel(), 6);
    Play('R');
    ExpectRung(6);
}

// With results on, each question's line holds the rung it was asked at while the
// automatic level is on (the rungs the child climbs during the game included, the
// question left on screen at the end too), and an empty rung with it off.
class Recorded : public Ladder, public ::testing::WithParamInterface<bool> {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "drobinek-ladder-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t;
        results = (dir / "wyniki.csv").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_P(Recorded, eachQuestionsLineHoldsTheRungItWasAskedAt) {
    const bool on = GetParam();
    s.SetWyniki(true);
    s.SetPoziomAutomatyczny(on);
    s.SetSzczebel(1);
    Begin();
    std::vector<std::optional<int>> asked;
    for (char a : std::string("RRRRWRR")) {
        asked.push_back(on ? std::optional<int>(s.Szczebel()) : std::nullopt);
        Play(a);
    }
    asked.push_back(on ? std::optional<int>(s.Szczebel()) : std::nullopt);
    game.reset();  // the program closes: the question on screen is recorded, unanswered
    if (on) {
        EXPECT_EQ(asked.front(), 1);
        EXPECT_GT(asked.back(), asked.front()) << "the child climbed during the game";
    }
    const std::vector<std::string> lines = test::Lines(results);
    ASSERT_EQ(lines.size(), asked.size() + 1);
    EXPECT_EQ(lines[0], kNaglowekWynikow);
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const std::string& line = lines[i + 1];
        EXPECT_EQ(line.substr(line.rfind(',') + 1), asked[i] ? std::to_string(*asked[i]) : "") << line;
        const auto q = ParseLine(line);
        ASSERT_TRUE(q.has_value()) << line;
        EXPECT_EQ(q->szczebel, asked[i]) << line;
        if (asked[i]) {
            EXPECT_EQ(q->klawiszy, SzczebelNr(*asked[i]).klawisze) << line;
        }
    }
    EXPECT_FALSE(ParseLine(lines.back())->Answered());
}

INSTANTIATE_TEST_SUITE_P(Results, Recorded, ::testing::Bool(),
                         [](const auto& row) { return std::string(row.param ? "automatic_level" : "adults_settings"); });

// A rung writes the fields kPolaSzczebla names and no other (the settings dialog greys
// exactly those while the level is on), and each of them changes on the way up.
TEST(Drabina, theRungsWriteExactlyTheFieldsTheyName) {
    TUstawienia s;
    const RekordUstawien start = s.Rekord();
    std::set<Pole> written;
    const Subscription listening = s.Subscribe([&](Pole p) { written.insert(p); });
    for (int n = 1; n <= kLiczbaSzczebli; ++n) UstawSzczebel(s, n);
    EXPECT_EQ(written, std::set<Pole>(kPolaSzczebla.begin(), kPolaSzczebla.end()));
    for (const Pole p : kPola) EXPECT_EQ(UstawiaSzczebel(p), written.contains(p)) << static_cast<int>(p);
    RekordUstawien others = s.Rekord();
    others.pola.Poziom = start.pola.Poziom;
    others.pola.NPLiczba = start.pola.NPLiczba;
    others.pola.Zero = start.pola.Zero;
    others.pola.Ulozenie = start.pola.Ulozenie;
    others.pola.ShowCyfry = start.pola.ShowCyfry;
    EXPECT_EQ(others, start) << "every other field as it was";
}

TEST(Drabina, eachRungIsHarderOrEqualInEveryDimensionAndDescribedInPlainPolish) {
    for (std::size_t i = 1; i < kDrabina.size(); ++i) {
        const Szczebel& a = kDrabina[i - 1];
        const Szczebel& b = kDrabina[i];
        EXPECT_LE(a.klawisze, b.klawisze) << i;
        EXPECT_LE(a.najwieksza + a.zero, b.najwieksza + b.zero) << i;
        EXPECT_TRUE(a.cyfry || !b.cyfry) << i;
        EXPECT_TRUE(a.klawisze != b.klawisze || a.najwieksza != b.najwieksza || a.zero != b.zero ||
                    a.ulozenie != b.ulozenie || a.cyfry != b.cyfry)
            << "rung " << i + 1 << " repeats rung " << i;
    }
    EXPECT_EQ(Opis(kDrabina.front()), "2 klawisze, liczby do 3, kropki jak na kostce, z cyframi");
    EXPECT_EQ(Opis(kDrabina.back()), "6 klawiszy, liczby od 0 do 6, kształty w losowych miejscach, bez cyfr");
}

}  // namespace
}  // namespace drobinek
