// Timers on the Qt event loop of the calling thread, for code that takes a TimerFactory.
#pragma once

#include "engine/timer.h"

namespace drobinek {

// Precise single-shot QTimers; each fires from the event loop of the thread that made it.
TimerFactory QtTimers();

}  // namespace drobinek
