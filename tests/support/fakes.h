// Fake players and a replayable random source, shared by tests and benchmarks.
#pragma once

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/random.h"
#include "sound/sound_player.h"

namespace drobinek::test {

// Records every sound asked for: "clip:<name>" or "file:<path>".
class RecordingPlayer final : public SoundPlayer {
public:
    std::vector<std::string> played;
    void PlayClip(std::string_view name) override { played.push_back("clip:" + std::string(name)); }
    void PlayFile(const std::string& path) override { played.push_back("file:" + path); }
};

// Records like RecordingPlayer; a sound plays until the test calls FinishSound, which
// reports its end as a real player does: once per sound not replaced before.  An empty
// clip name (silence) is a sound too.
class EndingPlayer final : public SoundPlayer {
public:
    std::vector<std::string> played;
    void PlayClip(std::string_view name) override { Start("clip:" + std::string(name)); }
    void PlayFile(const std::string& path) override { Start("file:" + path); }
    bool IsPlaying() const override { return playing_; }
    void SetOnEnded(std::function<void()> onEnded) override { onEnded_ = std::move(onEnded); }

    // Ends the sound playing and reports it; false when none plays.
    bool FinishSound() {
        if (!playing_) return false;
        playing_ = false;
        if (onEnded_) onEnded_();
        return true;
    }
    // Forgets what was played; a sound playing goes on.
    void Clear() { played.clear(); }
    long Count(const std::string& what) const { return std::count(played.begin(), played.end(), what); }
    bool HasReceiver() const { return static_cast<bool>(onEnded_); }

private:
    void Start(std::string what) {
        played.push_back(std::move(what));
        playing_ = true;
    }
    bool playing_ = false;
    std::function<void()> onEnded_;
};

// Plays nothing.
class SilentPlayer final : public SoundPlayer {
public:
    void PlayClip(std::string_view) override {}
    void PlayFile(const std::string&) override {}
};

// Counts what it is asked to play and keeps nothing else, so a long run does not grow.
class CountingPlayer final : public SoundPlayer {
public:
    long words = 0;   // number words (every clip but the applause)
    long awards = 0;  // applause clips and shout files
    long files = 0;
    std::string lastFile;
    void PlayClip(std::string_view name) override {
        if (name == "oklaski" || name == "OKLASKI")
            ++awards;
        else
            ++words;
    }
    void PlayFile(const std::string& path) override {
        ++awards;
        ++files;
        lastFile = path;
    }
};

// A fixed-seed generator that ignores the clock, so a run can be replayed.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(unsigned seed = 1) : gen_(seed) {}
    int operator()(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(gen_); }

private:
    std::mt19937 gen_;
};

}  // namespace drobinek::test
