// A single-shot timer on someone else's clock: the program's event loop, or a test's
// clock stepped by hand.  Code that waits takes its timers from a TimerFactory, so
// tests step time instead of sleeping.
#pragma once

#include <functional>
#include <memory>

namespace drobinek {

class Timer {
public:
    virtual ~Timer() = default;
    // Fires once, `ms` (>= 0) from now; starting an armed timer starts its wait again.
    virtual void Start(int ms) = 0;
    // Disarms it; a stopped timer never fires.
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

// Makes a timer that calls `fired` when it runs out: always later, from the event loop
// of its owner, never from inside Start.  The timer is inactive when `fired` runs.
using TimerFactory = std::function<std::unique_ptr<Timer>(std::function<void()> fired)>;

}  // namespace drobinek
