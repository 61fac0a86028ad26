// The SoundPlayer of the program: SDL2's own audio device, one sound at a time.
//
// PlayClip plays an embedded clip (see clips.h) straight from the program's resources,
// PlayFile a WAV or Ogg Vorbis file (Ogg through libvorbisfile).  Both return at once;
// the sound plays once in SDL's audio thread.  Starting a sound stops the one playing,
// also when the new one cannot be found: then silence takes its place.  The sound
// stopped fades out over 4 ms (kFadeFrames), then the new one starts.  Failures are
// silent: with no audio device the player plays nothing, and a missing clip or an
// unreadable file plays nothing; either is reported as ended at once.
//
// The audio device is open only while it is needed: Prepare() opens it in the
// background, a sound opens it at the latest, and it is closed `idleClose` after the
// last sound has ended (or after the last Prepare, if no sound came).  A closed device
// leaves no stream on the sound server and costs no CPU.  A device that fails or that
// the sound server drops is opened afresh by the next Prepare() or sound.
//
// SDL2 and libvorbisfile are loaded (dlopen) when first needed, never with the program.
// Only one SdlPlayer may exist at a time (SDL has one audio subsystem per process).
// Call it from one thread, the one that made it (the ended report runs there).
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "sound_player.h"

namespace drobinek {

class SdlPlayer final : public SoundPlayer {
public:
    struct Options {
        // Frames per device buffer at 44100 Hz (see sdl_player.cpp for the choice).
        int bufferFrames = 1024;
        // How long the device stays open after the last sound (or Prepare).
        std::chrono::milliseconds idleClose{5000};
    };

    SdlPlayer();
    explicit SdlPlayer(Options options);
    ~SdlPlayer() override;
    SdlPlayer(const SdlPlayer&) = delete;
    SdlPlayer& operator=(const SdlPlayer&) = delete;

    void PlayClip(std::string_view name) override;
    void PlayFile(const std::string& path) override;
    bool IsPlaying() const override;
    void Prepare() override;
    void SetOnEnded(std::function<void()> onEnded) override;

    // True when the audio device is open now.
    bool HasDevice() const;
    // Waits (at most `timeout`) until a Prepare() started before has finished opening
    // the device; then returns HasDevice().
    bool WaitUntilPrepared(std::chrono::milliseconds timeout) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace drobinek
