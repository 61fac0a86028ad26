// Whole games on the game core, without a screen, on a fake clock: questions, picks and
// rewards, the buttons and the focus, the word and the replay, counting aloud, switch
// scanning over greyed keys and the disabled next button, a switch held down, dialogs,
// and the results file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "game/game.h"
#include "results/wyniki.h"
#include "support/fake_clock.h"
#include "support/fakes.h"
#include "support/model_keys.h"
#include "support/text_file.h"

namespace drobinek {
namespace {

namespace fs = std::filesystem;
using test::RightPosition;
using test::WrongPosition;

// What the window was asked to show, one line each.
class LoggingView final : public GameView {
public:
    explicit LoggingView(const Game& game) : game_(game) {}
    std::vector<std::string> log;
    void QuestionChanged() override { log.push_back("question " + game_.question().Liczba); }
    void KeysChanged() override { log.push_back("keys"); }
    void ButtonsChanged() override {
        log.push_back(std::string("next ") + (game_.NextEnabled() ? "on" : "off") + ", replay " +
                      (game_.ReplayVisible() ? "shown" : "hidden"));
    }
    void Focus(int control) override {
        log.push_back(control == kNextButton ? "focus next" : "focus " + std::to_string(control));
    }
    void Light(int position, int slot) override {
        log.push_back("light " + std::to_string(position) + ":" + std::to_string(slot));
    }
    // The last line starting with `prefix`, or "".
    std::string Last(const std::string& prefix) const {
        for (auto i = log.rbegin(); i != log.rend(); ++i)
            if (i->rfind(prefix, 0) == 0) return *i;
        return {};
    }
    long Count(const std::string& line) const { return std::count(log.begin(), log.end(), line); }

private:
    const Game& game_;
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("drobinek-game-" + std::to_string(std::random_device{}()));
        ASSERT_TRUE(fs::create_directory(dir)) << dir;
        s.BDomyslneClick();
    }
    void TearDown() override {
        game.reset();
        fs::remove_all(dir);
    }
    // Makes the game with the settings as they are now, and starts its first question.
    void Begin() {
        game = std::make_unique<Game>(s, player, random, clock.Factory(), [this] { return 1797415200000 + clock.Now(); },
                                      [this] { return (dir / "wyniki.csv").string(); });
        view = std::make_unique<LoggingView>(*game);
        game->SetView(view.get());
        game->Start();
    }
    // Poziom and NPLiczba as given (the dialog's rules are the settings' own tests).
    void Keys(int poziom, int najwieksza) {
        RekordUstawien r = s.Rekord();
        r.pola.Poziom = poziom;
        r.pola.NPLiczba = najwieksza;
        ASSERT_TRUE(s.Zastosuj(r).empty());
    }
    int Right() const { return RightPosition(game->question()); }
    int Wrong() const { return WrongPosition(game->question()); }
    std::string Word() const { return "clip:s_" + game->question().Liczba; }

    fs::path dir;
    TUstawienia s;
    test::EndingPlayer player;
    test::SeededRandom random{7};
    test::FakeClock clock;
    std::unique_ptr<Game> game;
    std::unique_ptr<LoggingView> view;
};

TEST_F(GameTest, aQuestionShowsItsKeysDisablesNextAndSaysItsNumber300msLater) {
    Keys(5, 6);
    Begin();
    EXPECT_EQ(game->question().LiczbaKlawiszy, 5);
    EXPECT_FALSE(game->NextEnabled());
    EXPECT_TRUE(game->ReplayVisible());
    EXPECT_EQ(view->log, (std::vector<std::string>{"question " + game->question().Liczba, "next off, replay shown",
                                                   "focus 1"}));
    clock.Advance(299);
    EXPECT_TRUE(player.played.empty());
    clock.Advance(1);
    EXPECT_EQ(player.played, (std::vector<std::string>{Word()}));
}

TEST_F(GameTest, aWrongPickChangesNothingAndARightPickAnswersWithOneReward) {
    Keys(4, 6);
    s.SetNagroda(Nagroda::Oklaski);
    Begin();
    while (Wrong() == 0) game->NewQuestion();
    clock.Advance(300);
    player.Clear();
    view->log.clear();

    game->PressKey(Wrong());
    EXPECT_TRUE(view->log.empty());
    EXPECT_TRUE(player.played.empty());
    EXPECT_FALSE(game->NextEnabled());
    EXPECT_EQ(game->PickedKey(), 0);

    const int right = Right();
    game->PressKey(right);  // two picks: one reward
    EXPECT_EQ(player.played, (std::vector<std::string>{"clip:oklaski"}));
    EXPECT_EQ(game->AwardsPlayed(), 1);
    EXPECT_TRUE(game->NextEnabled());
    EXPECT_EQ(game->PickedKey(), right);
    for (const Klawisz& k : game->question().Klawisze) EXPECT_EQ(k.enabled, k.position == right) << k.position;
    EXPECT_EQ(view->Last("focus"), "focus next");
    EXPECT_EQ(view->Count("next on, replay shown"), 1);

    // A greyed key and a key not on screen pick nothing.
    const Pytanie before = game->question();
    game->PressKey(right == 1 ? 2 : 1);
    game->PressKey(0);
    game->PressKey(7);
    EXPECT_EQ(game->question(), before);
    EXPECT_EQ(game->AwardsPlayed(), 1);
}

TEST_F(GameTest, nextActsOnlyWhileEnabledAndReplaySpeaksOnceUntilTheNextQuestion) {
    Begin();
    clock.Advance(300);
    const Pytanie first = game->question();
    game->Next();
    EXPECT_EQ(game->question(), first) << "next while disabled";

    player.Clear();
    game->Replay();
    game->Replay();
    EXPECT_EQ(player.played, (std::vector<std::string>{Word()}));
    EXPECT_FALSE(game->ReplayVisible());

    game->PressKey(Right());
    game->Next();
    EXPECT_EQ(view->Last("question"), "question " + game->question().Liczba);
    EXPECT_TRUE(game->ReplayVisible());
    EXPECT_FALSE(game->NextEnabled());
}

TEST_F(GameTest, theCountLightsEachShapeOfTheRightKeyAfterTheApplauseAndANewQuestionEndsItInSilence) {
    Keys(1, 6);
    s.SetPolicz(true);
    s.SetNagroda(Nagroda::Oklaski);
    s.SetUlozenie(Ulozenie::Domino);
    Begin();
    while (game->question().Klawisze[0].Wartosc < 3) game->NewQuestion();
    clock.Advance(300);
    player.FinishSound();
    const std::vector<int> order = ReadingOrder(game->question().Klawisze[0]);
    player.Clear();
    view->log.clear();

    game->PressKey(1);
    ASSERT_TRUE(player.FinishSound());  // the applause
    EXPECT_EQ(view->log.back(), "light 1:" + std::to_string(order[0]));
    ASSERT_TRUE(player.FinishSound());  // "jeden"
    EXPECT_EQ(view->log.back(), "light 1:" + std::to_string(order[1]));
    EXPECT_EQ(game->LitKey(), 1);
    EXPECT_EQ(game->LitSlot(), order[1]);
    EXPECT_EQ(player.played, (std::vector<std::string>{"clip:oklaski", "clip:s_1", "clip:s_2"}));

    game->NewQuestion();
    EXPECT_EQ(game->LitKey(), 0);
    EXPECT_EQ(player.played.back(), "clip:") << "silence";
    // The light went out while the old keys were still on screen.
    const auto out = std::find(view->log.begin(), view->log.end(), "light 0:-1");
    const auto shown = std::find(view->log.begin(), view->log.end(), "question " + game->question().Liczba);
    EXPECT_LT(out, shown);
}

// ---- switch scanning over the game's own controls

struct Scan {
    const char* name;
    bool answered;                 // the question answered before the scan is watched
    std::vector<std::string> seen; // the focus, step after step, from the scan's start
};
void PrintTo(const Scan& c, std::ostream* os) { *os << c.name; }

class Scanning : public GameTest, public ::testing::WithParamInterface<Scan> {};

TEST_P(Scanning, theRingStepsOverGreyedKeysAndTheDisabledNextButton) {
    const Scan& c = GetParam();
    Keys(3, 6);
    s.SetNoRepeat(true);
    s.SetNagroda(Nagroda::NoAward);
    s.SetSkanowanie(Skanowanie::Jeden);
    s.SetSkanowanieCzas(1000);
    Begin();
    // The right key is the second.
    while (Right() != 2) game->NewQuestion();
    if (c.answered) game->PressKey(2);
    view->log.clear();
    game->SwitchDown(SwitchKey::Enter, false);  // a pick where the ring stands; the scan starts again
    game->SwitchUp(SwitchKey::Enter, false);
    view->log.clear();
    for (std::size_t i = 0; i < c.seen.size(); ++i) clock.Advance(1000);
    std::vector<std::string> focus;
    for (const std::string& l : view->log)
        if (l.rfind("focus", 0) == 0) focus.push_back(l);
    EXPECT_EQ(focus, c.seen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Scanning,
    ::testing::Values(
        // Open: the first key is picked (wrong); the ring goes over the keys and skips the
        // disabled next button.
        Scan{"open", false, {"focus 2", "focus 3", "focus 1", "focus 2"}},
        // Answered: the first key is greyed, so the ring starts on the right key and goes
        // to the next button, passing the greyed keys by.
        Scan{"answered", true, {"focus next", "focus 2", "focus next"}}),
    [](const auto& i) { return std::string(i.param.name); });

// ---- a switch held down

struct Held {
    const char* name;
    // s: Space down, S: Space down repeated by the keyboard, u: Space up, U: Space up
    // repeated by the keyboard, d/D: a dialog opens/closes.
    const char* events;
    int steps;  // how far the two-switch ring moves
};
void PrintTo(const Held& c, std::ostream* os) { *os << c.name; }

class HeldSwitch : public GameTest, public ::testing::WithParamInterface<Held> {};

TEST_P(HeldSwitch, movesTheRingOncePerPress) {
    const Held& c = GetParam();
    Keys(6, 6);
    s.SetSkanowanie(Skanowanie::Dwa);
    Begin();
    ASSERT_EQ(game->scanner().Highlighted(), 0);
    for (const char* e = c.events; *e; ++e) {
        switch (*e) {
            case 's': game->SwitchDown(SwitchKey::Space, false); break;
            case 'S': game->SwitchDown(SwitchKey::Space, true); break;
            case 'u': game->SwitchUp(SwitchKey::Space, false); break;
            case 'U': game->SwitchUp(SwitchKey::Space, true); break;
            case 'd': game->DialogOpened(); break;
            case 'D': game->DialogClosed(); break;
        }
    }
    EXPECT_EQ(game->scanner().Highlighted(), c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldSwitch,
    ::testing::Values(Held{"a_press", "su", 1}, Held{"two_presses", "susu", 2},
                      // X11's auto-repeat: repeated releases and presses in between.
                      Held{"held_with_auto_repeat", "sUSUSUSUSUSUSUSUSu", 1},
                      // Presses with no release between them (a release lost, or a
                      // platform that does not flag the repeats).
                      Held{"held_without_releases", "sssssu", 1},
                      // The release went to a dialog: the switch is free again after it.
                      Held{"released_over_a_dialog", "sdDsu", 2}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(GameTest, switchesBelongToTheGameOnlyWhileItScans) {
    Begin();
    EXPECT_FALSE(game->SwitchesTaken());
    s.SetSkanowanie(Skanowanie::Jeden);
    EXPECT_TRUE(game->SwitchesTaken());
    EXPECT_EQ(view->Last("focus"), "focus 1") << "the scan starts again at once";
}

TEST_F(GameTest, aDialogHoldsTheWordAndTheScanUntilItCloses) {
    s.SetSkanowanie(Skanowanie::Jeden);
    s.SetSkanowanieCzas(1000);
    s.SetPrzypominaj(true);
    Begin();
    clock.Advance(300);
    ASSERT_EQ(player.played.size(), 1u);
    game->DialogOpened();
    const int at = game->scanner().Highlighted();
    clock.Advance(20000);
    EXPECT_EQ(game->scanner().Highlighted(), at);
    EXPECT_EQ(player.played.size(), 1u) << "no reminder while the dialog is open";
    game->DialogClosed();
    clock.Advance(1000);
    EXPECT_NE(game->scanner().Highlighted(), at);
    clock.Advance(7000);
    EXPECT_EQ(player.played.size(), 2u) << "the reminder 8 s after the dialog closed";
}

// ---- the results file

TEST_F(GameTest, eachQuestionIsRecordedWithItsPressesWhenItEnds) {
    s.SetWyniki(true);
    Keys(4, 6);
    s.SetNoRepeat(true);  // four different numbers: three wrong keys
    Begin();
    clock.Advance(1000);
    const int wrong = game->question().Klawisze[static_cast<std::size_t>(Wrong() - 1)].Wartosc;
    game->PressKey(Wrong());  // two picks: one press recorded
    clock.Advance(500);
    game->Picked(Right(), true);  // a press held: recorded at once...
    game->Picked(Right(), false); // ...its release is not a second one
    game->PressKey(Wrong());      // greyed now: neither judged nor recorded
    const int target = game->question().Target();
    EXPECT_FALSE(fs::exists(dir / "wyniki.csv")) << "written when the question ends";
    game->Close();
    const std::vector<std::string> lines = test::Lines(dir / "wyniki.csv");
    ASSERT_EQ(lines.size(), 2u) << "the header and one question";
    const auto q = ParseLine(lines[1]);
    ASSERT_TRUE(q.has_value()) << lines[1];
    EXPECT_EQ(q->target, target);
    ASSERT_EQ(q->picks.size(), 2u);
    EXPECT_EQ(q->picks[0].value, wrong);
    EXPECT_EQ(q->picks[0].ms, 1000);
    EXPECT_EQ(q->picks[1].value, target);
    EXPECT_EQ(q->picks[1].ms, 1500);
}

// ---- the adults' lock

TEST(AdultLockTest, offItOpensAtOnceOnItAsksASumFrom11To19) {
    TUstawienia s;
    test::SeededRandom random{3};
    AdultLock lock(s, random);
    EXPECT_FALSE(lock.Ask());
    s.SetBlokada(true);
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(lock.Ask());
        EXPECT_GE(lock.A(), 11);
        EXPECT_LE(lock.A(), 19);
        EXPECT_GE(lock.B(), 11);
        EXPECT_LE(lock.B(), 19);
    }
}

struct Answers {
    const char* name;
    std::vector<std::string> typed;  // "=" stands for the right sum
    std::vector<AdultLock::Verdict> verdicts;
};
void PrintTo(const Answers& c, std::ostream* os) { *os << c.name; }

class AdultLockAnswers : public ::testing::TestWithParam<Answers> {};

TEST_P(AdultLockAnswers, rightOpensWrongAsksAgainTheThirdWrongGivesUp) {
    TUstawienia s;
    s.SetBlokada(true);
    test::SeededRandom random{5};
    AdultLock lock(s, random);
    ASSERT_TRUE(lock.Ask());
    const std::string sum = std::to_string(lock.A() + lock.B());
    std::vector<AdultLock::Verdict> got;
    for (std::string t : GetParam().typed) {
        if (t == "=") t = sum;
        if (t == " = ") t = " " + sum + " ";
        got.push_back(lock.Answer(t));
    }
    EXPECT_EQ(got, GetParam().verdicts);
}

using V = AdultLock::Verdict;
INSTANTIATE_TEST_SUITE_P(
    Cases, AdultLockAnswers,
    ::testing::Values(Answers{"right", {"="}, {V::Right}}, Answers{"blanks_around", {" = "}, {V::Right}},
                      Answers{"empty_changes_nothing", {"", "  ", "="}, {V::Empty, V::Empty, V::Right}},
                      Answers{"wrong_then_right", {"1", "="}, {V::Wrong, V::Right}},
                      Answers{"three_wrong", {"1", "x", "9999"}, {V::Wrong, V::Wrong, V::GiveUp}},
                      Answers{"not_a_number", {"2a", "-1", "="}, {V::Wrong, V::Wrong, V::Right}}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace drobinek
