// Counting aloud and reminding, step by step on a fake clock: every wait is checked
// to the millisecond, and the count goes on only when the player reports an end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/voice_controller.h"
#include "support/fake_clock.h"

namespace drobinek {
namespace {

// Writes down what the controller asks for, each with the clock's time:
// "300 say", "8300 count 2", "light 4", "light -1", "stop".
class RecordingView final : public VoiceView {
public:
    // Holds the clock by reference, so the clock must outlive the view; only SpeakNumber stamps
    // its line with the time.
    explicit RecordingView(const test::FakeClock& clock) : clock_(clock) {}
    std::vector<std::string> log;
    void SpeakNumber() override { log.push_back(std::to_string(clock_.Now()) + " say"); }
    void CountStep(int n) override { log.push_back("count " + std::to_string(n)); }
    void LightShape(int slot) override { log.push_back("light " + std::to_string(slot)); }
    void StopSound() override { log.push_back("stop"); }
    // Hands over the log and leaves it empty, so each check sees only what happened since the last
    // Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

private:
    const test::FakeClock& clock_;
};

using Log = std::vector<std::string>;

std::string Joined(const Log& log) {
    std::string out;
    // Entries are joined with '|' and no leading one; an empty log gives an empty string.
    for (const std::string& entry : log) out += (out.empty() ? "" : "|") + entry;
    return out;
}

class Voice : public ::testing::Test {
protected:
    // Members are built in declaration order, so the settings, clock and view exist before the
    // controller that is given them.
    TUstawienia s;
    test::FakeClock clock;
    RecordingView view{clock};
    VoiceController c{s, view, clock.Factory()};

    // A new question at 0 ms whose word has been said at 300 ms.
    void WordSaid() {
        c.QuestionStarted();
        clock.Advance(300);
        ASSERT_EQ(view.Take(), Log{"300 say"});
    }
};

// ------------------------------------------------------------ the word

TEST_F(Voice, theNumberIsSaid300msAfterTheQuestion) {
    c.QuestionStarted();
    // The word is pending from the question's start until it is said at 300 ms.
    EXPECT_TRUE(c.WordDue());
    clock.Advance(299);
    EXPECT_TRUE(view.log.empty());
    clock.Advance(1);
    EXPECT_EQ(view.Take(), Log{"300 say"});
    EXPECT_FALSE(c.WordDue());
    clock.Advance(60000);
    EXPECT_TRUE(view.log.empty()) << "no reminder unless asked for";
}

TEST_F(Voice, aSecondQuestionWithinTheWaitKeepsTheFirstMoment) {
    c.QuestionStarted();
    clock.Advance(200);
    // A second start at 200 ms leaves the word at 300 ms instead of pushing it to 500 ms.
    c.QuestionStarted();
    clock.Advance(100);
    EXPECT_EQ(view.Take(), Log{"300 say"});
    clock.Advance(1000);
    EXPECT_TRUE(view.log.empty()) << "one word for both";
}

// ------------------------------------------------------------ reminders

TEST_F(Voice, anUnansweredNumberIsSaidAgainAfter8sAtMostTwice) {
    s.SetPrzypominaj(true);
    WordSaid();
    EXPECT_TRUE(c.ReminderDue());
    // The first reminder comes 8000 ms after the word, at 8300, and the second 8000 ms later, at
    // 16300.
    clock.Advance(7999);
    EXPECT_TRUE(view.log.empty());
    clock.Advance(1);
    EXPECT_EQ(view.Take(), Log{"8300 say"});
    clock.Advance(8000);
    EXPECT_EQ(view.Take(), Log{"16300 say"});
    EXPECT_FALSE(c.ReminderDue()) << "no timer runs after the last reminder";
    clock.Advance(600000);
    EXPECT_TRUE(view.log.empty());
    EXPECT_EQ(c.RemindersSpoken(), 2);
}

TEST_F(Voice, aNewQuestionStartsTheRemindersOver) {
    s.SetPrzypominaj(true);
    WordSaid();
    clock.Advance(16000);
    ASSERT_EQ(c.RemindersSpoken(), 2);
    c.QuestionStarted();  // at 16300
    EXPECT_EQ(c.RemindersSpoken(), 0);
    clock.Advance(300 + 8000 + 8000);
    // The two old reminders were never taken from the log; after the new start at 16300 the word
    // follows at 16600 and its reminders at 24600 and 32600.
    EXPECT_EQ(view.Take(), (Log{"8300 say", "16300 say", "16600 say", "24600 say", "32600 say"}));
}

TEST_F(Voice, aWrongPickStartsTheWaitAgain) {
    s.SetPrzypominaj(true);
    WordSaid();
    clock.Advance(5000);
    c.PickedWrong();  // at 5300
    // The wait counts from the wrong pick at 5300, so the reminder comes at 13300 rather than
    // 8300.
    clock.Advance(7999);
    EXPECT_TRUE(view.log.empty()) << "8 s after the word, but not yet 8 s after the wrong pick";
    clock.Advance(1);
    EXPECT_EQ(view.Take(), Log{"13300 say"});
}

TEST_F(Voice, aRightPickEndsTheReminders) {
    s.SetPrzypominaj(true);
    WordSaid();
    clock.Advance(4000);
    // The slots to count and whether a reward plays; counting is off here, so this pick only ends
    // the reminders.
    c.PickedRight({0}, true);
    EXPECT_FALSE(c.ReminderDue());
    c.PickedWrong();  // a later wrong pick does not bring them back
    clock.Advance(60000);
    EXPECT_TRUE(view.log.empty());
}

TEST_F(Voice, aQuestionAnsweredBeforeItsWordGetsNoReminder) {
    s.SetPrzypominaj(true);
    c.QuestionStarted();
    clock.Advance(100);
    // Answered at 100 ms: the word still comes at 300 ms, but no reminder follows.
    c.PickedRight({0}, true);
    clock.Advance(60000);
    EXPECT_EQ(view.Take(), Log{"300 say"});
}

TEST_F(Voice, nothingIsSaidWhileADialogIsOpenAndTheWaitStartsAgainWhenTheLastCloses) {
    s.SetPrzypominaj(true);
    WordSaid();
    clock.Advance(7000);
    c.DialogOpened();  // at 7300
    c.DialogOpened();  // a box over the dialog
    EXPECT_FALSE(c.ReminderDue());
    clock.Advance(30000);
    // Dialogs nest: this close at 37300 leaves one open; the wait restarts only at the second
    // close, at 47300, giving the reminder at 55300.
    c.DialogClosed();
    clock.Advance(10000);
    EXPECT_TRUE(view.log.empty()) << "one dialog is still open";
    c.DialogClosed();  // at 47300
    clock.Advance(7999);
    EXPECT_TRUE(view.log.empty());
    clock.Advance(1);
    EXPECT_EQ(view.Take(), Log{"55300 say"});
}

TEST_F(Voice, aWordDueWhileADialogIsOpenArmsTheReminderForAfterIt) {
    s.SetPrzypominaj(true);
    c.QuestionStarted();
    c.DialogOpened();
    clock.Advance(20000);
    // The word is said on time although a dialog is open; the reminder then counts from the close
    // at 20000, giving 28000.
    EXPECT_EQ(view.Take(), Log{"300 say"});
    c.DialogClosed();  // at 20000
    clock.Advance(8000);
    EXPECT_EQ(view.Take(), Log{"28000 say"});
}

TEST_F(Voice, aShorterIntervalIsKept) {
    s.SetPrzypominaj(true);
    // With a 60 ms interval the two reminders follow the word at 360 and 420 ms.
    c.SetReminderInterval(60);
    WordSaid();
    clock.Advance(120);
    EXPECT_EQ(view.Take(), (Log{"360 say", "420 say"}));
}

struct Switches {
    const char* name;
    // The final values of Przypominaj and Glos.
    bool remind, voice;
    bool offAfterWord;  // switched off between the word and the reminder
    friend void PrintTo(const Switches& p, std::ostream* os) { *os << p.name; }
};

class NoReminder : public Voice, public ::testing::WithParamInterface<Switches> {};

TEST_P(NoReminder, isSaidAndNoTimerRuns) {
    const Switches& p = GetParam();
    // Before the word a switch turned off later is on, otherwise it has its final value; WordSaid
    // still expects the word with Glos off, so only reminders are in question.
    s.SetPrzypominaj(p.offAfterWord || p.remind);
    s.SetGlos(p.offAfterWord || p.voice);
    WordSaid();
    s.SetPrzypominaj(p.remind);
    s.SetGlos(p.voice);
    clock.Advance(60000);
    EXPECT_TRUE(view.log.empty());
    EXPECT_FALSE(c.ReminderDue());
    EXPECT_EQ(c.RemindersSpoken(), 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, NoReminder,
                         ::testing::Values(Switches{"remind_off", false, true, false},
                                           Switches{"voice_off", true, false, false},
                                           Switches{"remind_off_later", false, true, true},
                                           Switches{"voice_off_later", true, false, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// ------------------------------------------------------------ counting aloud

struct CountCase {
    const char* name;
    std::vector<int> slots;  // in reading order
    Log steps;               // what each reported end brings, the first after the reward
    friend void PrintTo(const CountCase& p, std::ostream* os) { *os << p.name; }
};

class Counting : public Voice, public ::testing::WithParamInterface<CountCase> {};

TEST_P(Counting, afterTheRewardEachShapeIsLitWhileItsWordPlays) {
    s.SetPolicz(true);
    WordSaid();
    // True: a reward plays first, so the count waits for its end.
    c.PickedRight(GetParam().slots, true);
    EXPECT_TRUE(c.Counting());
    clock.Advance(60000);
    EXPECT_TRUE(view.log.empty()) << "nothing is counted before the reward ends";
    // Each reported end brings one step: for the three case the first end lights slot 2 and says
    // 1, the second puts it out, lights 0 and says 2, the third moves to 7 and says 3.
    for (const std::string& step : GetParam().steps) {
        c.SoundEnded();
        EXPECT_EQ(Joined(view.Take()), step);
        clock.Advance(60000);
        EXPECT_TRUE(view.log.empty()) << "the next word waits for this one's end";
    }
    c.SoundEnded();
    // One more end after the last word puts the light out; with no shapes nothing was lit, so
    // nothing is logged.
    EXPECT_EQ(Joined(view.Take()), GetParam().slots.empty() ? "" : "light -1");
    EXPECT_FALSE(c.Counting());
    c.SoundEnded();
    c.PickedRight(GetParam().slots, false);  // once a question
    EXPECT_TRUE(view.log.empty());
    EXPECT_FALSE(c.Counting());
}

// Each step puts the last light out before the next word; the steps below are written
// as the calls one end brings, joined.
INSTANTIATE_TEST_SUITE_P(
    Keys, Counting,
    ::testing::Values(CountCase{"no_shape", {}, {"count 0"}},
                      CountCase{"one", {4}, {"light 4|count 1"}},
                      CountCase{"three", {2, 0, 7}, {"light 2|count 1", "light -1|light 0|count 2",
                                                     "light -1|light 7|count 3"}},
                      CountCase{"six", {0, 1, 2, 3, 4, 5},
                                {"light 0|count 1", "light -1|light 1|count 2", "light -1|light 2|count 3",
                                 "light -1|light 3|count 4", "light -1|light 4|count 5",
                                 "light -1|light 5|count 6"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Voice, withoutARewardTheCountStartsAtOnce) {
    s.SetPolicz(true);
    WordSaid();
    // No reward, so the first step comes with the pick itself; the second end after it only puts
    // the last light out.
    c.PickedRight({3, 5}, false);
    EXPECT_EQ(view.Take(), (Log{"light 3", "count 1"}));
    c.SoundEnded();
    c.SoundEnded();
    EXPECT_EQ(view.Take(), (Log{"light -1", "light 5", "count 2", "light -1"}));
    EXPECT_FALSE(c.Counting());
}

TEST_F(Voice, aNewQuestionEndsTheCountAtOnceInSilence) {
    s.SetPolicz(true);
    WordSaid();
    c.PickedRight({1, 2, 3}, false);
    view.Take();
    c.QuestionStarted();
    // The light goes out and the sound stops at once, with no further count.
    EXPECT_EQ(view.Take(), (Log{"light -1", "stop"}));
    EXPECT_FALSE(c.Counting());
    c.SoundEnded();  // the cut word's end, or the silence's
    // The new question started at 300, so its word comes at 600.
    clock.Advance(300);
    EXPECT_EQ(view.Take(), Log{"600 say"}) << "the new question hears nothing of the old count";
}

TEST_F(Voice, aCountAlsoEndsTheReminders) {
    s.SetPolicz(true);
    s.SetPrzypominaj(true);
    WordSaid();
    c.PickedRight({0, 1}, true);
    c.SoundEnded();
    c.SoundEnded();
    c.SoundEnded();
    clock.Advance(60000);
    // Only the count is logged: no reminder comes in the minute after the right pick.
    EXPECT_EQ(view.Take(), (Log{"light 0", "count 1", "light -1", "light 1", "count 2", "light -1"}));
}

struct CountSwitches {
    const char* name;
    bool count, voice;
    friend void PrintTo(const CountSwitches& p, std::ostream* os) { *os << p.name; }
};

class NoCount : public Voice, public ::testing::WithParamInterface<CountSwitches> {};

TEST_P(NoCount, nothingIsCounted) {
    // Either switch off is enough for the pick and the end to count nothing.
    s.SetPolicz(GetParam().count);
    s.SetGlos(GetParam().voice);
    c.QuestionStarted();
    clock.Advance(300);
    // Clears whatever the word left, so only the pick and the end are checked.
    view.Take();
    c.PickedRight({0, 1}, false);
    c.SoundEnded();
    EXPECT_FALSE(c.Counting());
    EXPECT_TRUE(view.log.empty());
}

INSTANTIATE_TEST_SUITE_P(Settings, NoCount,
                         ::testing::Values(CountSwitches{"count_off", false, true},
                                           CountSwitches{"voice_off", true, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// ------------------------------------------------------------ reading order

TEST(ReadingOrder, theVisibleSlotsInTheirOwnOrder) {
    Klawisz k;
    // d % 3 != 1 hides slots 1, 4 and 7, leaving 0, 2, 3, 5, 6, 8, which come back in index order.
    for (int d = 0; d < 9; ++d) k.Shapy[static_cast<std::size_t>(d)].visible = d % 3 != 1;
    EXPECT_EQ(ReadingOrder(k), (std::vector<int>{0, 2, 3, 5, 6, 8}));
    for (auto& slot : k.Shapy) slot.visible = false;
    EXPECT_TRUE(ReadingOrder(k).empty());
    // That this is row by row, left to right on the screen: tests/engine/uklad_test.cpp.
}

}  // namespace
}  // namespace drobinek
