#include "ended_report.h"

#include <QMetaObject>

namespace drobinek::sound {

EndedReport::EndedReport() : anchor_(std::make_unique<QObject>()) {}

// Reports still queued for the anchor are dropped with it.
EndedReport::~EndedReport() = default;

void EndedReport::Set(std::function<void()> onEnded) { onEnded_ = std::move(onEnded); }

std::uint64_t EndedReport::NewSound() { return latest_.fetch_add(1) + 1; }

void EndedReport::Post(std::uint64_t sound) {
    // Once per sound: a number is posted only if it is above every number posted before.
    std::uint64_t before = posted_.load();
    do {
        if (sound <= before) return;
    } while (!posted_.compare_exchange_weak(before, sound));
    QMetaObject::invokeMethod(
        anchor_.get(),
        [this, sound] {
            if (sound == latest_.load() && onEnded_) onEnded_();
        },
        Qt::QueuedConnection);
}

}  // namespace drobinek::sound
