// A Random that hands out a fixed list of values in order and records the bound of
// every draw, so a test can state the exact order of the draws of a question.
// Running out of values fails the test (and throws, to end the draw in progress).
#pragma once

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random.h"

namespace drobinek::test {

class ScriptedRandom final : public Random {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<int> script) : script_(script) {}
    explicit ScriptedRandom(const std::vector<int>& script) : script_(script.begin(), script.end()) {}

    int operator()(int n) override {
        bounds_.push_back(n);
        if (script_.empty()) {
            // Fail, and stop the code under test too: a loop that keeps drawing would
            // otherwise never end.
            ADD_FAILURE() << "the script ran out at draw " << bounds_.size() << " (bound " << n << ")";
            throw std::runtime_error("random script ran out");
        }
        const int v = script_.front();
        script_.pop_front();
        if (v < 0 || v >= n)
            ADD_FAILURE() << "scripted value " << v << " lies outside 0.." << n - 1 << " at draw "
                          << bounds_.size();
        return v;
    }

    // Appends more values to the end of the script.
    void Queue(std::initializer_list<int> more) { script_.insert(script_.end(), more); }
    void Queue(const std::vector<int>& more) { script_.insert(script_.end(), more.begin(), more.end()); }

    // The bound n of every draw made so far, in order.
    const std::vector<int>& Bounds() const { return bounds_; }
    void ClearBounds() { bounds_.clear(); }
    std::size_t Left() const { return script_.size(); }

private:
    std::deque<int> script_;
    std::vector<int> bounds_;
};

// n copies of the values in `pattern`, one after another.
inline std::vector<int> Repeat(std::initializer_list<int> pattern, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), pattern);
    return out;
}

}  // namespace drobinek::test
