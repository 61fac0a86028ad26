// The SoundPlayer of the Windows program: the system's own PlaySound (winmm).
//
// PlayClip plays an embedded clip from the program's WAVE resources by its stored name
// (SND_RESOURCE | SND_ASYNC), PlayFile a WAV file by path (SND_FILENAME | SND_ASYNC).
// Both return at once; Windows plays the sound once.  Starting a sound stops the one
// playing, also when the new one cannot be played: then silence takes its place.
// SND_NODEFAULT keeps every failure silent (without it Windows would play its default
// beep for a missing sound).  PlaySound cannot fade: a sound stopped by another or by
// silence ends where the system stops it, with the step that may make (the other players
// fade it out over a few milliseconds).
//
// PlaySound gives no notice when a sound ends, so the end is told by the clock and the
// system together: once the length the WAV's header states has passed since the call,
// PlaySound(NULL, NULL, SND_NOSTOP), which stops nothing, is asked every 20 ms whether
// the sound still plays (it starts late when the device is slow to open), for at most
// 3 s more.  A sound that cannot be played (no such clip, no such file, not a WAV,
// PlaySound refused it) is reported as ended at once, from the event loop.  Call it
// from the thread that made it, which must run a Qt event loop for the end reports.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sound_player.h"

namespace drobinek {

class WinmmPlayer final : public SoundPlayer {
public:
    WinmmPlayer();
    ~WinmmPlayer() override;
    WinmmPlayer(const WinmmPlayer&) = delete;
    WinmmPlayer& operator=(const WinmmPlayer&) = delete;

    void PlayClip(std::string_view name) override;
    void PlayFile(const std::string& path) override;
    bool IsPlaying() const override;
    void SetOnEnded(std::function<void()> onEnded) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace drobinek
