/*
 * Adapts QTimer to the engine's Timer interface: the factory's timers each own one single-shot
 * precise QTimer and call the given callback when it times out.
 */
#include "qt_timer.h"

#include <QTimer>
#include <utility>

namespace drobinek {

namespace {

class QtTimer final : public Timer {
public:
    explicit QtTimer(std::function<void()> fired) : fired_(std::move(fired)) {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        // The timer itself is the connection's context, so the connection ends with the timer and
        // the callback cannot run after this object is gone.
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { fired_(); });
    }
    void Start(int ms) override { timer_.start(ms); }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }

private:
    std::function<void()> fired_;
    QTimer timer_;
};

}  // namespace

TimerFactory QtTimers() {
    return [](std::function<void()> fired) -> std::unique_ptr<Timer> { return std::make_unique<QtTimer>(std::move(fired)); };
}

}  // namespace drobinek
