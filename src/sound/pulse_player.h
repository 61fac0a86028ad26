// The SoundPlayer of the program on Linux: the sound server through libpulse
// (PulseAudio, or PipeWire's pulse server), with another player for machines where no
// such server answers (SDL2 straight on ALSA).
//
// A sound is handed to the server whole (a long file: its first seconds, the rest as
// the server asks), into a stream whose buffer holds it and which starts at once, so
// no later delay of this program can break it.  A new sound, or silence, stops the one
// playing at once, with a short fade where the server can rewrite its buffer (see
// pulse_player.cpp); each sound plays once; failures are silent.  The end of a sound is
// the server's word that the stream has drained, reported as SetOnEnded says.
//
// libpulse is loaded (dlopen) when first needed.  The connection to the server is made
// by the first Prepare() or sound and kept while the program runs (an idle connection
// costs nothing); the stream is made by Prepare() or a sound and corked (or closed)
// once sound has been idle for `idleClose`, so an idle program leaves no running
// stream on the server, and the sink suspends.  A
// server that goes away is connected to afresh by the next Prepare() or sound; where
// none answers then, that call goes to the other player.
//
// Call it from one thread, the one that made it.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "sound_player.h"

namespace drobinek {

class PulsePlayer final : public SoundPlayer {
public:
    struct Options {
        // How long the stream stays open after the last sound (or Prepare).
        std::chrono::milliseconds idleClose{5000};
        // The latency asked of the server (its sink's buffer, and what it keeps in the
        // stream's buffer while a long file plays): short, so that a flush stops a sound
        // at once on a server that cannot rewind its sink; a sound is written beyond it.
        // On PipeWire it also sets the period of the whole graph (a quarter of it,
        // rounded down to a power of two frames: 50 ms gives 512 frames).
        std::chrono::milliseconds target{50};
        // The fade that ends a sound cut by a new one or stopped by silence (0: the old
        // sound stops at a step).
        std::chrono::milliseconds fade{4};
        // After `idleClose` the stream is corked and kept (true), or closed (false).
        // Either leaves the sink free to suspend and costs nothing.  Corked, the next
        // sound needs no new stream: on PipeWire a new stream waits for the session
        // manager to link it (30-100 ms), on PulseAudio it costs about 1 ms
        // (BENCHMARKS.md has both).
        bool corkWhenIdle = true;
        // For measuring only (null in the program): called with the name of each step
        // of a sound as it happens ("play", "stream-new", "stream-ready", "write",
        // "started", ...), on the caller's thread or the connection's, the loop's lock
        // held on the latter.
        void (*trace)(const char* step) = nullptr;
    };

    // `fallback` (may be null) plays when no sound server answers.
    explicit PulsePlayer(Options options, std::unique_ptr<SoundPlayer> fallback = nullptr);
    ~PulsePlayer() override;
    PulsePlayer(const PulsePlayer&) = delete;
    PulsePlayer& operator=(const PulsePlayer&) = delete;

    void PlayClip(std::string_view name) override;
    void PlayFile(const std::string& path) override;
    bool IsPlaying() const override;
    void Prepare() override;
    void SetOnEnded(std::function<void()> onEnded) override;

    // True while connected to a sound server.
    bool Connected() const;
    // True while the player has a stream on the server, corked or not.
    bool HasStream() const;
    // True while that stream is corked (idle).
    bool StreamCorked() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace drobinek
