// How long a WAV file plays, from its header alone.
#pragma once

#include <chrono>
#include <optional>
#include <span>

namespace drobinek {

// The playing time of the RIFF/WAVE file that starts with `head` (its first bytes are
// enough: the header up to the "data" chunk's size), rounded up to whole milliseconds.
// nullopt when `head` does not start a WAV file with a "fmt " chunk (PCM or not) whose
// byte rate is not zero, followed somewhere by a "data" chunk.  Sizes are taken as the
// header states them; a "data" size past the end of the RIFF is cut to the RIFF's end.
std::optional<std::chrono::milliseconds> WavLength(std::span<const unsigned char> head);

}  // namespace drobinek
