/*
 * Drives the highlight from one step timer. Restart and a pick go back to the first enabled
 * control, and Step advances only in one-switch mode. Arm re-arms the timer unless a sound or a
 * dialog holds the scan. Sounds and dialogs stop the timer at once and re-arm it when they end.
 */
#include "scanner.h"

#include <algorithm>
#include <cassert>

namespace drobinek {

Scanner::Scanner(const TUstawienia& settings, ScanView& view, const TimerFactory& timers)
    : settings_(settings), view_(view), step_(timers([this] { Step(); })) {
    assert(step_);
}

Scanner::~Scanner() = default;

int Scanner::StepMs() const { return std::clamp(settings_.SkanowanieCzas(), kShortestScanStep, kLongestScanStep); }

void Scanner::Restart() {
    step_->Stop();
    if (!Active()) {
        if (current_ >= 0) Highlight(-1);
        return;
    }
    Highlight(NextFrom(-1));
    Arm();
}

bool Scanner::Press(SwitchKey key) {
    if (!Active()) return false;
    if (Waiting()) return true;
    if (settings_.Skanowanie() == Skanowanie::Dwa && key == SwitchKey::Space) {
        Highlight(NextFrom(current_));
        return true;
    }
    // Picks only when the highlight is on an enabled control within the current count; either way
    // the scan then restarts from the first control.
    if (current_ >= 0 && current_ < view_.ScanCount() && view_.ScanEnabled(current_)) view_.ScanPick(current_);
    Restart();
    return true;
}

void Scanner::SoundStarted() {
    playing_ = true;
    step_->Stop();
}

void Scanner::SoundEnded() {
    if (!playing_) return;  // a sound the scan does not wait for
    playing_ = false;
    Arm();
}

void Scanner::DialogOpened() {
    ++dialogs_;
    step_->Stop();
}

void Scanner::DialogClosed() {
    if (dialogs_ == 0) return;
    --dialogs_;
    Arm();
}

void Scanner::Highlight(int i) {
    current_ = i;
    view_.ScanHighlight(i);
}

void Scanner::Step() {
    if (settings_.Skanowanie() != Skanowanie::Jeden || Waiting()) return;
    Highlight(NextFrom(current_));
    Arm();
}

void Scanner::Arm() {
    if (settings_.Skanowanie() == Skanowanie::Jeden && !Waiting())
        step_->Start(StepMs());
    else
        step_->Stop();
}

int Scanner::NextFrom(int i) const {
    const int n = view_.ScanCount();
    for (int k = 1; k <= n; ++k) {
        // max(i, -1) makes -1 start at control 0. For example, n = 4 and i = 3 try 0, 1, 2, 3 and
        // give -1 if none is enabled. With n = 0 the loop never runs.
        const int j = (std::max(i, -1) + k) % n;
        if (view_.ScanEnabled(j)) return j;
    }
    return -1;
}

}  // namespace drobinek
