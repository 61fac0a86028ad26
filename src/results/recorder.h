// Recording the questions as they end, for the results file (wyniki.h).  Plain C++:
// the window tells it what happens; its time comes from a clock it is given, so tests
// step time exactly.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "results/wyniki.h"
#include "settings/ustawienia.h"

namespace drobinek {

// Milliseconds since 1970-01-01 UTC.
using WallClock = std::function<std::int64_t()>;
// The system's clock.
WallClock SystemClock();

class Recorder {
public:
    // `settings` outlives the recorder; Wyniki is read at each question's start and end.
    // `path` gives the file when a line is to be written (so nothing is made while off).
    Recorder(const TUstawienia& settings, WallClock clock, std::function<std::string()> path);

    // A new question is shown (ends the one before it first).  `keys`: each key's number,
    // top first.  The line also keeps the settings it is asked under (read now).
    void QuestionStarted(int target, std::vector<int> keys);
    // A pick of a key carrying `value`.
    void Picked(int value);
    // The question ends (next question, the settings dialog, closing the program): its
    // line is written when recording is on and was on when it started; a question
    // without a pick is written as not answered.  A second call does nothing.
    void QuestionEnded();

    void SetClock(WallClock clock) { clock_ = std::move(clock); }
    // Lines that could not be written (the first of a run is one line in Warnings()), and
    // the reason of the last (empty when every line was written).
    int Failures() const { return failures_; }
    const WriteFailure& LastFailure() const { return lastFailure_; }
    // The file the last line went to (or should have).
    const std::string& LastPath() const { return lastPath_; }

private:
    const TUstawienia& settings_;
    WallClock clock_;
    std::function<std::string()> path_;
    std::optional<QuestionResult> current_;
    std::int64_t startMs_ = 0;
    int failures_ = 0;
    WriteFailure lastFailure_;
    std::string lastPath_;
};

}  // namespace drobinek
