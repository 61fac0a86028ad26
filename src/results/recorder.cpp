/*
 * Turns what the window reports (a question shown, each key picked, the question over) into one
 * result line per question, appended through AppendResult. Only one question is open at a time:
 * starting a new one closes the old one first. Pick times are measured from the injected clock at
 * the question's start.
 */
#include "recorder.h"

#include <algorithm>
#include <chrono>

#include "log/warnings.h"
#include "settings/text.h"

namespace drobinek {

WallClock SystemClock() {
    // Whole milliseconds since the epoch, read fresh on every call of the returned function.
    return [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    };
}

Recorder::Recorder(const TUstawienia& settings, WallClock clock, std::function<std::string()> path)
    : settings_(settings), clock_(std::move(clock)), path_(std::move(path)) {}

void Recorder::QuestionStarted(int target, std::vector<int> keys) {
    QuestionEnded();
    // With recording off nothing is opened, so the Picked calls that follow are ignored.
    if (!settings_.Wyniki()) return;
    startMs_ = clock_();
    current_ = QuestionResult{LocalTime(startMs_), target, std::move(keys), {}};
    current_->SetWarunki(settings_.Rekord().pola);
}

void Recorder::Picked(int value) {
    if (!current_ || current_->picks.size() >= kNajwiecejWyborow) return;
    // A clock stepped backwards gives 0 rather than a negative time, and a very long wait is
    // capped at kNajdluzszyCzas.
    const std::int64_t ms = std::clamp<std::int64_t>(clock_() - startMs_, 0, kNajdluzszyCzas);
    current_->picks.push_back({value, static_cast<long>(ms)});
}

void Recorder::QuestionEnded() {
    if (!current_) return;
    // The question is taken out before anything can fail, so a second call finds nothing, and a
    // question started with recording on but ended with it off is dropped.
    const QuestionResult q = std::move(*current_);
    current_.reset();
    if (!settings_.Wyniki()) return;
    lastPath_ = path_ ? path_() : std::string();
    WriteFailure why;
    if (AppendResult(lastPath_, Line(q), kNajwiecejPytan, &why)) return;
    lastFailure_ = why;
    // The first failure of a run is told to the adults; the same one again is not.
    if (failures_++ == 0)
        Warnings() << "drobinekplus: " << Printable(lastPath_.empty() ? "wyniki.csv" : lastPath_, 1024)
                   << ": nie zapisano wyniku pytania"
                   << (lastPath_.empty() ? " (brak katalogu danych)" : "") << '\n';
}

}  // namespace drobinek
