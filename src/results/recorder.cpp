#include "recorder.h"

#include <algorithm>
#include <chrono>

namespace drobinek {

WallClock SystemClock() {
    return [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    };
}

Recorder::Recorder(const TUstawienia& settings, WallClock clock, std::function<std::string()> path)
    : settings_(settings), clock_(std::move(clock)), path_(std::move(path)) {}

void Recorder::QuestionStarted(int target, std::vector<int> keys) {
    QuestionEnded();
    if (!settings_.Wyniki()) return;
    startMs_ = clock_();
    current_ = QuestionResult{LocalTime(startMs_), target, std::move(keys), {}};
}

void Recorder::Picked(int value) {
    if (!current_ || current_->picks.size() >= kNajwiecejWyborow) return;
    const std::int64_t ms = std::clamp<std::int64_t>(clock_() - startMs_, 0, kNajdluzszyCzas);
    current_->picks.push_back({value, static_cast<long>(ms)});
}

void Recorder::QuestionEnded() {
    if (!current_) return;
    const QuestionResult q = std::move(*current_);
    current_.reset();
    if (!settings_.Wyniki()) return;
    if (!AppendResult(path_ ? path_() : std::string(), Line(q))) ++failures_;
}

}  // namespace drobinek
