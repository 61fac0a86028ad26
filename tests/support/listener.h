// A listener at the keyboard: presses keys for real (xdotool, through the X server, as
// the screen reader hears them too) and waits until the screen reader has said what
// was expected, step by step.  The steps run from a timer, so they go on inside the
// modal loop of a dialog a key opened; a step not heard in time fails the test, and
// every modal window is then closed so that the test ends.
#pragma once

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/speech_log.h"

namespace drobinek::test {

class Listener final : public QObject {
public:
    struct Step {
        QStringList keys;                   // xdotool key names, pressed in turn
        std::vector<std::string> heard;     // then said in this order, each to its end
        std::function<void()> then = {};    // checks once heard (inside any modal loop)
    };

    explicit Listener(const SpeechLog& log, std::chrono::milliseconds perStep = std::chrono::seconds(60))
        : log_(log), perStep_(perStep) {
        connect(&timer_, &QTimer::timeout, this, &Listener::Tick);
    }

    // Plays the steps; true when every one was heard and no modal window is left open
    // (a step's `then` closes what the test opened last).
    bool Play(std::vector<Step> steps) {
        steps_ = std::move(steps);
        next_ = 0;
        waiting_ = false;
        failed_ = false;
        done_ = steps_.empty();
        timer_.start(20);
        const auto whole = perStep_ * static_cast<long>(steps_.size() + 1);
        const bool ended = QTest::qWaitFor([this] { return done_ && !QApplication::activeModalWidget(); },
                                           static_cast<int>(whole.count()));
        timer_.stop();
        if (!ended) ADD_FAILURE() << "the steps did not end (a dialog stayed open)";
        return ended && !failed_;
    }
    // The speech log's mark at the start of the last step played.
    std::size_t LastMark() const { return from_; }

private:
    void Tick() {
        if (failed_) {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            return;
        }
        if (done_) return;
        if (!waiting_) {
            const Step& step = steps_[next_];
            from_ = log_.Count();
            deadline_ = std::chrono::steady_clock::now() + perStep_;
            waiting_ = true;
            if (!step.keys.isEmpty() && !Press(step.keys)) return Fail("xdotool failed");
            return;
        }
        const Step& step = steps_[next_];
        if (log_.Said(from_, step.heard)) {
            waiting_ = false;
            if (step.then) step.then();
            done_ = ++next_ == steps_.size();
            return;
        }
        if (std::chrono::steady_clock::now() > deadline_) {
            std::string want;
            for (const std::string& e : step.heard) want += "  | " + e + "\n";
            Fail("after the keys " + step.keys.join(QLatin1Char(' ')).toStdString() + " (step " +
                 std::to_string(next_ + 1) + "), expected in order:\n" + want + "heard:\n" + log_.Show(from_));
        }
    }

    bool Press(const QStringList& keys) {
        QProcess p;
        p.start(QStringLiteral("xdotool"),
                QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys);
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    void Fail(const std::string& why) {
        ADD_FAILURE() << why;
        failed_ = true;
        done_ = true;
    }

    const SpeechLog& log_;
    std::chrono::milliseconds perStep_;
    QTimer timer_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::size_t from_ = 0;
    bool waiting_ = false;
    bool failed_ = false;
    bool done_ = false;
    std::chrono::steady_clock::time_point deadline_;
};

}  // namespace drobinek::test
