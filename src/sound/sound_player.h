// The one playback component.  Both calls return at once; starting a sound stops
// the one playing; each sound plays once; every failure is silent.
#pragma once

#include <string>
#include <string_view>

namespace drobinek {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // An embedded clip by name, matched without regard to case ("s_3", "oklaski").
    virtual void PlayClip(std::string_view name) = 0;
    // A sound file by path (WAV or Ogg Vorbis).
    virtual void PlayFile(const std::string& path) = 0;
    // True while a sound is playing (it has not ended by itself or been replaced).
    virtual bool IsPlaying() const { return false; }
    // A sound is due soon (a question has started): get ready so it starts without delay.
    virtual void Prepare() {}
};

}  // namespace drobinek
