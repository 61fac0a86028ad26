/*
 * Sequences what is said for each question with two timers. word_ says the number kWordDelayMs
 * after QuestionStarted, and reminder_ repeats it while the question is unanswered. A right pick
 * stops the reminders and may start a count, which each SoundEnded advances by one word and one
 * lit shape. Open dialogs hold the reminder timer, and it gets a full wait again when the last one
 * closes.
 */
#include "voice_controller.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace drobinek {

VoiceController::VoiceController(const TUstawienia& settings, VoiceView& view, const TimerFactory& timers)
    : settings_(settings), view_(view), word_(timers([this] { SayWord(); })),
      reminder_(timers([this] { Remind(); })) {
    assert(word_ && reminder_);
}

VoiceController::~VoiceController() = default;

bool VoiceController::WordDue() const { return word_->IsActive(); }

bool VoiceController::ReminderDue() const { return reminder_->IsActive(); }

void VoiceController::SetReminderInterval(int ms) {
    assert(ms >= 0);
    reminderMs_ = ms;
}

void VoiceController::QuestionStarted() {
    if (count_) EndCount(true);
    answered_ = false;
    counted_ = false;
    reminding_ = false;
    reminders_ = 0;
    reminder_->Stop();
    if (!word_->IsActive()) word_->Start(kWordDelayMs);
}

void VoiceController::SayWord() {
    view_.SpeakNumber();
    // Reminding is armed only while the question is unanswered; with a dialog open, DialogClosed
    // starts the timer instead.
    if (settings_.Przypominaj() && settings_.Glos() && !answered_) {
        reminding_ = true;
        if (dialogs_ == 0) reminder_->Start(reminderMs_);
    }
}

void VoiceController::Remind() {
    if (!reminding_ || dialogs_ > 0) return;
    if (!settings_.Przypominaj() || !settings_.Glos()) {
        reminding_ = false;
        return;
    }
    view_.SpeakNumber();
    ++reminders_;
    // With kMaxReminders at 2, the first reminder re-arms the timer and the second ends the
    // reminding.
    if (reminders_ < kMaxReminders)
        reminder_->Start(reminderMs_);
    else
        reminding_ = false;
}

void VoiceController::PickedWrong() {
    if (reminding_ && dialogs_ == 0) reminder_->Start(reminderMs_);
}

void VoiceController::PickedRight(const std::vector<int>& slots, bool withReward) {
    answered_ = true;
    reminding_ = false;
    reminder_->Stop();
    if (!counted_ && settings_.Policz() && settings_.Glos()) StartCount(slots, withReward);
}

void VoiceController::DialogOpened() {
    ++dialogs_;
    reminder_->Stop();
}

void VoiceController::DialogClosed() {
    if (dialogs_ > 0) --dialogs_;
    if (dialogs_ == 0 && reminding_) reminder_->Start(reminderMs_);
}

void VoiceController::SoundEnded() {
    if (count_) Step();
}

void VoiceController::StartCount(const std::vector<int>& slots, bool withReward) {
    counted_ = true;
    count_ = Count{slots, 0};
    if (!withReward) Step();  // no reward to wait for: the first word now
}

void VoiceController::Step() {
    if (lit_) view_.LightShape(-1);
    lit_ = false;
    Count& c = *count_;
    // An empty key gets one word, for 0; next becomes 1, so the following call ends the count. For
    // example, slots {2, 5} light 2 saying 1, then light 5 saying 2, and the third call ends the
    // count.
    if (c.slots.empty() && c.next == 0) {
        view_.CountStep(0);
    } else if (c.next < c.slots.size()) {
        view_.LightShape(c.slots[c.next]);
        lit_ = true;
        view_.CountStep(static_cast<int>(c.next) + 1);
    } else {
        return EndCount(false);
    }
    ++c.next;
}

void VoiceController::EndCount(bool silence) {
    if (lit_) view_.LightShape(-1);
    lit_ = false;
    count_.reset();
    if (silence) view_.StopSound();
}

std::vector<int> ReadingOrder(const Klawisz& k) {
    // Every arrangement numbers its slots row by row, left to right.
    std::vector<int> v;
    for (int d = 0; d < 9; ++d)
        if (k.Shapy[static_cast<std::size_t>(d)].visible) v.push_back(d);
    return v;
}

}  // namespace drobinek
