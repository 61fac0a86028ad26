// The SoundPlayer of the program: SDL2_mixer on one mixer channel.
//
// PlayClip plays an embedded clip (see clips.h), PlayFile a WAV or Ogg Vorbis file.
// Both return at once; the sound plays once in SDL's audio thread.  Starting a sound
// halts the one playing, also when the new one cannot be found: then silence takes
// its place.  Nothing is ever reported: with no audio device (SDL or the mixer cannot
// open one) the player does nothing at all, and a missing clip or an unreadable file
// plays nothing.
//
// Only one SdlPlayer may be open at a time (SDL has one mixer per process).  Create
// and use it on one thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sound_player.h"

namespace drobinek {

class SdlPlayer final : public SoundPlayer {
public:
    // Now: open the audio device and decode the clips in the constructor.
    // OnFirstUse: leave that to Open(), which the first sound calls at the latest, so
    // that creating the player costs nothing on the start-up path.
    enum class Opening { Now, OnFirstUse };

    explicit SdlPlayer(Opening opening = Opening::Now);
    ~SdlPlayer() override;
    SdlPlayer(const SdlPlayer&) = delete;
    SdlPlayer& operator=(const SdlPlayer&) = delete;

    void PlayClip(std::string_view name) override;
    void PlayFile(const std::string& path) override;
    bool IsPlaying() const override;

    // Opens the audio device (44100 Hz, 16-bit, stereo, 512-frame buffer) and decodes
    // the embedded clips, unless that was done or tried before.  A failure is final:
    // the player stays silent.
    void Open();
    // True when the audio device is open.
    bool HasDevice() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The player the program uses: an SdlPlayer opened at once.
std::unique_ptr<SoundPlayer> CreateSdlPlayer();

}  // namespace drobinek
