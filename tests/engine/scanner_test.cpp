// Switch scanning step by step on a fake clock: each step's moment checked to the
// millisecond, picks, waits during a sound or a dialog, one and two switches.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/scanner.h"
#include "support/fake_clock.h"

namespace drobinek {
namespace {

// The window's controls as a short string, one letter each in scanning order:
//   k  a key        r  the right key (a pick of it plays the reward and enables the next button)
//   g  a greyed key -  the next button, not yet enabled     n  the next button, enabled
// A pick of the next button starts a new question: the controls as they were at the start.
class ScriptedView final : public ScanView {
public:
    ScriptedView(std::string controls, const test::FakeClock& clock) : start_(controls), controls_(std::move(controls)), clock_(clock) {}
    Scanner* scanner = nullptr;
    std::vector<std::string> log;

    int ScanCount() const override { return static_cast<int>(controls_.size()); }
    bool ScanEnabled(int i) const override {
        const char c = controls_.at(static_cast<std::size_t>(i));
        return c != 'g' && c != '-';
    }
    void ScanHighlight(int i) override { Log("h" + std::to_string(i)); }
    void ScanPick(int i) override {
        EXPECT_TRUE(ScanEnabled(i)) << i;
        Log("pick " + std::to_string(i));
        const char c = controls_.at(static_cast<std::size_t>(i));
        if (c == 'r') {
            for (char& x : controls_)
                if (x == '-') x = 'n';
            scanner->SoundStarted();  // the reward
        } else if (c == 'n') {
            controls_ = start_;
            scanner->Restart();  // the window's new question
        }
    }
    void Log(const std::string& what) { log.push_back(std::to_string(clock_.Now()) + " " + what); }

private:
    std::string start_;
    std::string controls_;
    const test::FakeClock& clock_;
};

struct Case {
    const char* name;
    Skanowanie mode;
    int stepMs;
    const char* controls;
    // Blank-separated: +N (the clock moves N ms), space, enter, sound, ended, dialog,
    // closed, off (scanning switched off), time=N (the step time changed).  The scan
    // starts at 0 ms.
    const char* script;
    // What the window was asked, "|"-separated: "<ms> h<i>" a highlight, "<ms> pick <i>",
    // "<ms> free" a switch left to the window.
    const char* expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Scanning : public ::testing::TestWithParam<Case> {};

TEST_P(Scanning, followsTheScript) {
    const Case& c = GetParam();
    TUstawienia s;
    s.SetSkanowanie(c.mode);
    s.SetSkanowanieCzas(c.stepMs);
    test::FakeClock clock;
    ScriptedView view(c.controls, clock);
    Scanner scanner(s, view, clock.Factory());
    view.scanner = &scanner;
    scanner.Restart();
    std::istringstream script(c.script);
    for (std::string a; script >> a;) {
        if (a[0] == '+') clock.Advance(std::stol(a.substr(1)));
        else if (a == "space" || a == "enter") {
            if (!scanner.Press(a == "space" ? SwitchKey::Space : SwitchKey::Enter)) view.Log("free");
        } else if (a == "sound") scanner.SoundStarted();
        else if (a == "ended") scanner.SoundEnded();
        else if (a == "dialog") scanner.DialogOpened();
        else if (a == "closed") scanner.DialogClosed();
        else if (a == "off") {
            s.SetSkanowanie(Skanowanie::Brak);
            scanner.Restart();
        } else if (a.rfind("time=", 0) == 0) {
            s.SetSkanowanieCzas(std::stoi(a.substr(5)));
            scanner.Restart();
        } else FAIL() << "unknown step " << a;
    }
    std::string got;
    for (const std::string& e : view.log) got += (got.empty() ? "" : "|") + e;
    EXPECT_EQ(got, c.expected);
}

using enum Skanowanie;
INSTANTIATE_TEST_SUITE_P(
    Table, Scanning,
    ::testing::Values(
        Case{"off_highlights_nothing_and_leaves_the_switches_alone", Brak, 2000, "kkr-", "+10000 space enter", "10000 free|10000 free"},
        Case{"one_switch_steps_every_step_time_and_skips_the_next_button_until_enabled", Jeden, 2000, "kkr-",
             "+1999 +1 +2000 +2000 +2000", "0 h0|2000 h1|4000 h2|6000 h0|8000 h1"},
        Case{"greyed_keys_are_passed_over", Jeden, 1000, "gkgkn", "+1000 +1000 +1000", "0 h1|1000 h3|2000 h4|3000 h1"},
        Case{"a_pick_starts_again_from_the_first_key_for_a_whole_step", Jeden, 2000, "kkr-",
             "+3000 space +1999 +1", "0 h0|2000 h1|3000 pick 1|3000 h0|5000 h1"},
        Case{"enter_picks_too_with_one_switch", Jeden, 2000, "kr-", "+2000 enter", "0 h0|2000 h1|2000 pick 1|2000 h0"},
        Case{"after_a_right_pick_the_scan_waits_for_the_reward_then_reaches_the_next_button", Jeden, 1000, "kr-",
             "+1000 space +9000 space ended +999 +1 +1000 space",
             "0 h0|1000 h1|1000 pick 1|1000 h0|11000 h1|12000 h2|12000 pick 2|12000 h0|12000 h0"},
        Case{"the_count_holds_the_highlight_each_word_and_a_whole_step_after_it", Jeden, 2000, "kkk-",
             "+1500 sound ended sound +5000 ended +1999 +1", "0 h0|8500 h1"},
        Case{"an_open_dialog_holds_the_scan_and_a_whole_step_follows_its_closing", Jeden, 2000, "kkk-",
             "+1000 dialog +60000 space closed +1999 +1", "0 h0|63000 h1"},
        Case{"two_dialogs_hold_it_until_both_close", Jeden, 1000, "kk-", "dialog dialog closed +5000 closed +1000",
             "0 h0|6000 h1"},
        Case{"an_end_of_a_sound_not_waited_for_shortens_no_step", Jeden, 2000, "kkk-", "+1000 ended +1000",
             "0 h0|2000 h1"},
        Case{"two_switches_never_step_by_themselves_space_steps_enter_picks", Dwa, 1000, "kr-",
             "+10000 space space enter", "0 h0|10000 h1|10000 h0|10000 pick 0|10000 h0"},
        Case{"two_switches_reach_the_next_button_after_a_right_pick", Dwa, 1000, "kr-",
             "space enter ended space space enter",
             "0 h0|0 h1|0 pick 1|0 h0|0 h1|0 h2|0 pick 2|0 h0|0 h0"},
        Case{"two_switches_wait_during_the_reward", Dwa, 1000, "kr-", "space enter space enter ended space",
             "0 h0|0 h1|0 pick 1|0 h0|0 h1"},
        Case{"the_shortest_step_time_holds_against_a_smaller_value", Jeden, 0, "kkk-", "+999 +1", "0 h0|1000 h1"},
        Case{"the_longest_step_time_holds_against_a_larger_value", Jeden, 600000, "kkk-", "+5000", "0 h0|5000 h1"},
        Case{"a_new_step_time_starts_a_whole_step_from_the_first_key", Jeden, 2000, "kkk-",
             "+3000 time=5000 +4999 +1", "0 h0|2000 h1|3000 h0|8000 h1"},
        Case{"switched_off_the_highlight_goes_and_the_switches_are_free", Jeden, 2000, "kkk-", "+2000 off +5000 space",
             "0 h0|2000 h1|2000 h-1|7000 free"},
        Case{"no_control_to_pick_highlights_none", Jeden, 1000, "gg-", "+1000 space", "0 h-1|1000 h-1|1000 h-1"}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace drobinek
