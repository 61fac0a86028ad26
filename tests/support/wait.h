// Waiting for a condition with a deadline, where no event loop runs (the player's own
// threads do the work).  With an event loop, use QTest::qWaitFor.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace drobinek::test {

// Checks `done` every few milliseconds until it holds or `timeout` has passed; returns
// whether it holds.
inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

}  // namespace drobinek::test
