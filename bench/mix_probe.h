// Sees every buffer the mixer hands to the audio device (Mix_SetPostMix), on the
// audio thread: when the first non-silent buffer after arming was mixed, and where
// in that buffer the sound starts.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>

namespace drobinek::bench {

using Clock = std::chrono::steady_clock;

struct Probe {
    std::atomic<bool> armed{false};
    std::atomic<Clock::rep> heard{0};       // when the first non-silent buffer was mixed
    std::atomic<int> frameInBuffer{0};      // where in that buffer the sound starts
    std::atomic<long> silentBuffers{0};

    static void PostMix(void* self, Uint8* stream, int len) {
        auto& p = *static_cast<Probe*>(self);
        const auto now = Clock::now().time_since_epoch().count();
        const auto* s = reinterpret_cast<const Sint16*>(stream);
        const int n = len / 2;
        int first = 0;
        while (first < n && s[first] == 0) ++first;
        if (first == n) {
            p.silentBuffers.fetch_add(1);
        } else if (p.armed.load() && p.heard.load() == 0) {
            p.frameInBuffer.store(first / 2);
            p.heard.store(now);
        }
    }
};

}  // namespace drobinek::bench
