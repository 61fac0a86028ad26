// How a recorded sound ends where it was stopped: the sound's own samples up to a
// joint, then its fade, then silence.  Recordings and sounds are 16-bit stereo.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace drobinek::test {

struct StopShape {
    std::size_t heard = 0;    // bytes of the sound heard whole before the joint
    std::size_t joint = 0;    // offset of the first frame that is not the sound's own
    std::size_t silent = std::string::npos;  // offset from which everything up to the end is 0; npos: never
    int jointStep = 0;        // the step from the frame before the joint into it (either channel)
    int ownStepAtJoint = 0;   // the sound's own step there
    int largestStep = 0;      // the largest step from the joint into the silence
    int ownLargestStep = 0;   // the sound's largest step anywhere
    // From the joint to the silence, in milliseconds at 44100 Hz.
    double FadeMs() const { return static_cast<double>(silent - joint) / (44100 * 4 / 1000.0); }
};

inline int SampleAt(const std::vector<unsigned char>& b, std::size_t i) {
    return static_cast<std::int16_t>(b[i] | (b[i + 1] << 8));
}

// The largest step between neighbouring samples of one channel in [from, to) (offsets of
// frames; the step into `from` from the frame before it counts).
inline int LargestStep(const std::vector<unsigned char>& b, std::size_t from, std::size_t to) {
    int most = 0;
    for (std::size_t i = std::max<std::size_t>(from, 4); i + 4 <= to && i + 4 <= b.size(); i += 4)
        for (std::size_t c = 0; c < 4; c += 2) most = std::max(most, std::abs(SampleAt(b, i + c) - SampleAt(b, i - 4 + c)));
    return most;
}

// The shape of the stop of `sound`, which starts at `soundAt` in `rec`.
inline StopShape Stop(const std::vector<unsigned char>& rec, std::size_t soundAt, const std::vector<unsigned char>& sound) {
    StopShape s;
    std::size_t j = soundAt;
    while (j + 4 <= rec.size() && j - soundAt + 4 <= sound.size() &&
           std::equal(rec.begin() + static_cast<std::ptrdiff_t>(j), rec.begin() + static_cast<std::ptrdiff_t>(j + 4),
                      sound.begin() + static_cast<std::ptrdiff_t>(j - soundAt)))
        j += 4;
    s.joint = j;
    s.heard = j - soundAt;
    std::size_t end = rec.size() / 4 * 4;
    while (end > j && std::all_of(rec.begin() + static_cast<std::ptrdiff_t>(end - 4),
                                  rec.begin() + static_cast<std::ptrdiff_t>(end), [](unsigned char c) { return c == 0; }))
        end -= 4;
    if (end < rec.size() / 4 * 4) s.silent = end;
    if (s.heard >= 4 && s.heard + 4 <= sound.size() && j + 4 <= rec.size()) {
        s.jointStep = LargestStep(rec, j, j + 4);
        s.ownStepAtJoint = LargestStep(sound, s.heard, s.heard + 4);
    }
    s.largestStep = LargestStep(rec, j, s.silent == std::string::npos ? rec.size() : s.silent + 4);
    s.ownLargestStep = LargestStep(sound, 4, sound.size());
    return s;
}

}  // namespace drobinek::test
