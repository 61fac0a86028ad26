// The game in progress: the question on screen, the judging of each pick and its
// reward, the number's word, counting aloud and reminders, switch scanning, the
// results record, the adults' lock and the automatic level.  Plain C++: the exercise window tells it what
// happened (a key picked, next, replay, a dialog, a switch, the end of a sound) and
// shows what it asks for; its waits run on timers it is given and its sounds go to the
// player it is given, so whole games are played in tests on a fake clock without a
// screen.  It holds no pixels: where things stand is the layout's (engine/uklad.h).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/ocena.h"
#include "engine/pytanie.h"
#include "engine/random.h"
#include "engine/scanner.h"
#include "engine/timer.h"
#include "engine/voice_controller.h"
#include "game/adult_lock.h"
#include "game/level_rule.h"
#include "results/recorder.h"
#include "settings/ustawienia.h"
#include "sound/sound_player.h"

namespace drobinek {

// The controls the game speaks of: a key by its position (1..LiczbaKlawiszy), or the
// next button.
inline constexpr int kNextButton = 0;

// What the game asks of the exercise window.  Each call comes after the game's state
// has changed, so the window reads what it shows from the game.
class GameView {
public:
    virtual ~GameView() = default;
    // A new question: its keys replace the old ones and its number is shown.
    virtual void QuestionChanged() = 0;
    // A right pick changed the keys' faces (greyed keys, the big digit) and which key
    // is picked.
    virtual void KeysChanged() = 0;
    // The next button's enabled state or the replay button's visibility changed.
    virtual void ButtonsChanged() = 0;
    // The keyboard focus, with the ring that shows where it is, goes to `control`
    // (a key's position or kNextButton); the scan's highlight is this focus too.
    virtual void Focus(int control) = 0;
    // The shape counted aloud: slot `slot` (0..8) of key `position` is lit, or no shape
    // is (position 0, slot -1).
    virtual void Light(int position, int slot) = 0;
};

class Game final : private VoiceView, private ScanView {
public:
    // Every reference outlives the game.  The settings are read at the moment of each
    // decision.  `resultsPath` gives the results file when a line is to be written.
    Game(TUstawienia& settings, SoundPlayer& player, Random& random, const TimerFactory& timers,
         WallClock clock, std::function<std::string()> resultsPath);
    // Ends the question on screen (its results line is written) and stops listening
    // to the player.
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The window that shows the game; null: nothing is shown.
    void SetView(GameView* view) { view_ = view; }

    // ---- inputs
    // The first question, when the window is first shown: the generator takes the clock.
    void Start();
    // A new question (the next button, the settings dialog's OK): the old one ends, the
    // new keys and number are shown, the word is due in 300 ms, the replay button shows,
    // the next button waits for a right pick, the first key gets the focus.  With the
    // automatic level on, the move the last answer earned is made first and the rung's
    // values are written into the settings the question is built from.
    void NewQuestion();
    // The next button as a control: a new question while it is enabled, else nothing.
    void Next();
    // The pressed state of key `position` changed: one pick.  `pressed`: it went down
    // (a press is one pick for the results; its release is another pick to judge).
    // A position not on screen is ignored.
    void Picked(int position, bool pressed);
    // A press of key `position` that springs back (keyboard, switch, assistive
    // technology): two picks, the key left up.
    void PressKey(int position);
    // The replay button: the number once more, and the button hides until the next
    // question.
    void Replay();
    // A dialog over the window (settings, results, about box, the adults' question):
    // nothing is said and the scan holds while one is open.  A held switch is
    // forgotten, since its release goes to the dialog.
    void DialogOpened();
    void DialogClosed();
    // The player's report that the sound playing has ended or could not play.
    void SoundEnded();
    // Switches.  Taken: whether the switches belong to scanning now (the window then
    // hands them here instead of to the focused control).  A switch held down presses
    // once: auto-repeated presses and releases, and a second press before a release,
    // do nothing.
    bool SwitchesTaken() const { return scan_.Active(); }
    void SwitchDown(SwitchKey key, bool autoRepeat);
    void SwitchUp(SwitchKey key, bool autoRepeat);
    // The window closes: the question on screen ends (its line is written).
    void Close();
    // Whether the questions from the next one on are recorded at all: a guest's are
    // not, whatever the settings say.  On from the start.
    void SetRecording(bool on) { recording_ = on; }
    bool Recording() const { return recording_; }
    // Another player from the next question on: the automatic level starts a fresh window
    // on the rung the settings then give (a move the one before earned is not made).
    void PlayerChanged() {
        move_ = 0;
        ruleRung_ = 0;
    }
    // Called as each new question begins, once the old one's line is written and before
    // the new one is built (who plays may change there).  Null: nothing.
    void SetBeforeQuestion(std::function<void()> f) { beforeQuestion_ = std::move(f); }

    // ---- state
    const Pytanie& question() const { return q_; }
    // Key `position` of the question; precondition: 1 <= position <= LiczbaKlawiszy.
    const Klawisz& Key(int position) const;
    // The position of the right key picked in this question, or 0 before a right pick.
    int PickedKey() const { return picked_; }
    bool NextEnabled() const { return nextEnabled_; }
    bool ReplayVisible() const { return replayVisible_; }
    // Rewards started since the game began.
    int AwardsPlayed() const { return awardsPlayed_; }
    // The shape lit by the count: key position (0: none) and slot.
    int LitKey() const { return litKey_; }
    int LitSlot() const { return litSlot_; }
    const VoiceController& voice() const { return voice_; }
    const Scanner& scanner() const { return scan_; }
    AdultLock& lock() { return lock_; }
    const LevelRule& levelRule() const { return rule_; }

    // The wait from a spoken number to its reminder: 8000 ms unless changed.
    void SetReminderInterval(int ms) { voice_.SetReminderInterval(ms); }
    // The clock the results are timed with.
    void SetResultsClock(WallClock clock) { recorder_.SetClock(std::move(clock)); }
    // Results lines that could not be written.
    int ResultsFailures() const { return recorder_.Failures(); }
    // Why the last result could not be written (empty: none failed), and where.
    const WriteFailure& ResultsFailure() const { return recorder_.LastFailure(); }
    const std::string& ResultsFile() const { return recorder_.LastPath(); }

private:
    // The voice controller's view.
    void SpeakNumber() override;
    void CountStep(int n) override;
    void LightShape(int slot) override;
    void StopSound() override;
    // The scanner's view: the keys from the top, then the next button.
    int ScanCount() const override;
    bool ScanEnabled(int i) const override;
    void ScanHighlight(int i) override;
    void ScanPick(int i) override;

    void Judge(int position);
    // The automatic level before a question is built: the move earned, then the rung's values.
    void Climb();
    void SetButtons(bool nextEnabled, bool replayVisible);
    template <typename F>
    void Show(F&& f) {
        if (view_) f(*view_);
    }

    TUstawienia& settings_;
    SoundPlayer& player_;
    Random& random_;
    GameView* view_ = nullptr;
    Pytanie q_;
    int picked_ = 0;
    bool nextEnabled_ = true;  // the design state, until the first question
    bool replayVisible_ = true;
    int awardsPlayed_ = 0;
    int countedKey_ = 0;  // the key being counted, 1..LiczbaKlawiszy
    int litKey_ = 0;
    int litSlot_ = -1;
    std::array<bool, 2> held_{};  // Space, Enter: down and not yet released
    // The automatic level: the first pick of this question (none yet, right, wrong), the
    // move its answer earned, and the rung the rule's window belongs to (0: none yet).
    enum class FirstPick { None, Right, Wrong } firstPick_ = FirstPick::None;
    int move_ = 0;
    int ruleRung_ = 0;
    LevelRule rule_;

    VoiceController voice_;
    Scanner scan_;
    Recorder recorder_;
    bool recording_ = true;
    std::function<void()> beforeQuestion_;
    AdultLock lock_;
    Subscription scanSettings_;  // the mode and the step time start the scan again
};

}  // namespace drobinek
