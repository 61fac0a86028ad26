// Fake players and a replayable random source, shared by tests and benchmarks.
#pragma once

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
