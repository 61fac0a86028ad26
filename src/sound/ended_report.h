// The "ended" report of a player (SoundPlayer::SetOnEnded): every sound gets a number
// when it starts; any thread may post the end of a numbered sound, and the report runs
// later on the thread that made the player, from its event loop, only if no newer
// sound has started by then and only once per sound.
#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace drobinek::sound {

class EndedReport {
public:
    EndedReport();  // on the thread that makes the player
    ~EndedReport();
    EndedReport(const EndedReport&) = delete;
    EndedReport& operator=(const EndedReport&) = delete;

    // On the thread that made the player.
    void Set(std::function<void()> onEnded);
    // A new sound (or silence) replaces the one playing: its number.
    std::uint64_t NewSound();
    // The number of the newest sound.
    std::uint64_t Current() const { return latest_.load(); }
    // The sound numbered `sound` has ended (or cannot play): report it once, later.
    void Post(std::uint64_t sound);

private:
    std::unique_ptr<QObject> anchor_;  // lives on the thread that made the player
    std::atomic<std::uint64_t> latest_{0};
    std::atomic<std::uint64_t> posted_{0};
    std::function<void()> onEnded_;  // used on that thread only
};

}  // namespace drobinek::sound
