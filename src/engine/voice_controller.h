// Counting aloud and reminding: what is said when, for one question after another.
// Plain C++: the window tells it what happened and shows what it asks for; its waits
// run on timers it is given, so tests step time in milliseconds of a fake clock.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "pytanie.h"
#include "settings/ustawienia.h"
#include "timer.h"

namespace drobinek {

// What the controller asks of the window.
class VoiceView {
public:
    virtual ~VoiceView() = default;
    // Says the target number (the window plays its word when the voice is on).
    virtual void SpeakNumber() = 0;
    // One step of the count: n >= 1 says the word "s_<n>"; n == 0 says the word for 0
    // (a key with no shape).
    virtual void CountStep(int n) = 0;
    // Lights shape slot `slot` (0..8) of the counted key, or puts the light out (-1).
    // At most one shape is lit at a time; the controller puts one out before the next.
    virtual void LightShape(int slot) = 0;
    // Silences the word playing (the count was cut short).
    virtual void StopSound() = 0;
};

class VoiceController {
public:
    // The wait from the new question to its word, and from the word to a reminder.
    static constexpr int kWordDelayMs = 300;
    static constexpr int kReminderMs = 8000;
    // Reminders a question gets at most.
    static constexpr int kMaxReminders = 2;

    // `settings` and `view` outlive the controller; the settings are read at the
    // moment of each decision.
    VoiceController(const TUstawienia& settings, VoiceView& view, const TimerFactory& timers);
    ~VoiceController();
    VoiceController(const VoiceController&) = delete;
    VoiceController& operator=(const VoiceController&) = delete;

    // Inputs.
    // A new question: a count under way ends at once in silence, the reminders start
    // over, and the number is said kWordDelayMs later (a second new question within
    // that wait keeps the first one's moment).
    void QuestionStarted();
    // A right pick; `slots`: the visible shape slots of the picked key in reading order
    // (row by row, left to right).  Ends the reminders; the first right pick of a
    // question starts the count when "count" and the voice are on: at once without a
    // reward, otherwise when the reward has ended.
    void PickedRight(const std::vector<int>& slots, bool withReward);
    // A wrong pick: a reminder's wait starts again.
    void PickedWrong();
    // The player's report that the sound playing has ended (or could not play): the
    // count goes on with its next word.
    void SoundEnded();
    // A dialog over the window: nothing is said while one is open, and a reminder's
    // wait starts again when the last one closes.
    void DialogOpened();
    void DialogClosed();
    // The wait to a reminder, kReminderMs unless changed.
    void SetReminderInterval(int ms);

    // State, for the window and tests.
    bool Counting() const { return count_.has_value(); }
    bool WordDue() const;
    bool ReminderDue() const;
    int RemindersSpoken() const { return reminders_; }
    bool Answered() const { return answered_; }

private:
    void SayWord();
    void Remind();
    void StartCount(const std::vector<int>& slots, bool withReward);
    void Step();
    void EndCount(bool silence);

    const TUstawienia& settings_;
    VoiceView& view_;
    std::unique_ptr<Timer> word_;
    std::unique_ptr<Timer> reminder_;
    int reminderMs_ = kReminderMs;

    bool answered_ = false;   // this question has had its right pick
    bool counted_ = false;    // this question's count has begun
    bool reminding_ = false;  // armed once the number was said, until answered
    int reminders_ = 0;
    int dialogs_ = 0;
    bool lit_ = false;

    struct Count {
        std::vector<int> slots;  // still to count, in reading order
        std::size_t next = 0;    // words said so far
    };
    std::optional<Count> count_;
};

// The visible slots of a key in reading order: row by row, left to right, which is
// the slots' own order in every arrangement (uklad.h places them so).
std::vector<int> ReadingOrder(const Klawisz& k);

}  // namespace drobinek
