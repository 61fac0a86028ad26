// The one playback component.  Both calls return at once; starting a sound stops
// the one playing; each sound plays once; every failure is silent.
#pragma once

#include <functional>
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
    // Reports the end of sounds.  Each PlayClip/PlayFile is answered by exactly one call of
    // `onEnded`, unless a newer sound replaces it first: when it has played to its end on
    // the device (not when it was handed over), or, when it could not be played at all,
    // at once.  The call always comes later from the event loop of the thread that made
    // the player, never from inside PlayClip/PlayFile.  A player that cannot tell the end
    // of a sound keeps the default, which never calls it.
    virtual void SetOnEnded(std::function<void()> onEnded) { (void)onEnded; }
};

}  // namespace drobinek
