// A clock that moves only when the test steps it, and the timers that run on it.
#pragma once

#include <algorithm>
#include <cassert>
#include <functional>
#include <memory>
#include <vector>

#include "engine/timer.h"

namespace drobinek::test {

class FakeClock {
public:
    // Milliseconds since the clock was made.
    long Now() const { return state_->now; }

    // Timers on this clock; they may outlive it (they then never fire).
    TimerFactory Factory() {
        return [state = state_](std::function<void()> fired) -> std::unique_ptr<Timer> {
            return std::make_unique<FakeTimer>(state, std::move(fired));
        };
    }

    // Moves the clock `ms` forward, firing each timer that runs out on the way at its
    // own moment, earliest first (timers due at the same moment in the order armed).
    void Advance(long ms) {
        assert(ms >= 0);
        const long until = state_->now + ms;
        for (;;) {
            FakeTimer* next = nullptr;
            for (FakeTimer* t : state_->timers)
                if (t->due >= 0 && t->due <= until &&
                    (!next || t->due < next->due || (t->due == next->due && t->armed < next->armed)))
                    next = t;
            if (!next) break;
            state_->now = next->due;
            next->due = -1;
            next->fired();  // may arm, stop or destroy timers
        }
        state_->now = until;
    }

    // Steps until `done` holds, `stepMs` at a time, for at most `limitMs`; true when it held.
    bool AdvanceUntil(const std::function<bool()>& done, long limitMs, long stepMs = 1) {
        for (long t = 0; !done(); t += stepMs) {
            if (t >= limitMs) return false;
            Advance(stepMs);
        }
        return true;
    }

private:
    struct FakeTimer;
    struct State {
        long now = 0;
        long armings = 0;
        std::vector<FakeTimer*> timers;
    };
    struct FakeTimer final : Timer {
        FakeTimer(std::shared_ptr<State> s, std::function<void()> f) : state(std::move(s)), fired(std::move(f)) {
            state->timers.push_back(this);
        }
        ~FakeTimer() override { std::erase(state->timers, this); }
        void Start(int ms) override {
            assert(ms >= 0);
            due = state->now + ms;
            armed = ++state->armings;
        }
        void Stop() override { due = -1; }
        bool IsActive() const override { return due >= 0; }

        std::shared_ptr<State> state;
        std::function<void()> fired;
        long due = -1;  // the moment it fires; -1 while stopped
        long armed = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace drobinek::test
