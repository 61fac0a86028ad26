// Test doubles shared by the window tests.
#pragma once

#include <random>
#include <string>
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

// A fixed-seed generator that ignores the clock, so a run can be replayed.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(unsigned seed = 1) : gen_(seed) {}
    int operator()(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(gen_); }

private:
    std::mt19937 gen_;
};

}  // namespace drobinek::test
