// The sound player on SDL's "dummy" audio driver (it consumes the output in real time
// like a sound card and throws it away) unless SDL_AUDIODRIVER names another one.
//
//   BM_CreatePlayer      constructing the player: what start-up pays (nothing opens)
//   BM_PrepareToOpen     Prepare() until the device is open (SDL loaded once before);
//                        close_ms: closing it again, as the idle close does
//   BM_PlayClip          one PlayClip call on the caller's thread
//   BM_PlayFileCached    PlayFile of the file played last (unchanged: its kept copy)
//   BM_PlayFileNew       PlayFile of another file than last time (decodes it)
//
// From a call to the sound heard, idle CPU and drop-outs under load: bench/server.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "sound/clips.h"
#include "sound/glos.h"
#include "sound/sdl_player.h"

namespace {

using drobinek::SdlPlayer;
using Clock = std::chrono::steady_clock;

constexpr std::array<const char*, 11> kClips = {"s_0", "s_1", "s_2", "s_3", "s_4", "s_5",
                                                 "s_6", "s_nic", "s_niema", "s_puste", "oklaski"};

void BM_CreatePlayer(benchmark::State& state) {
    for (auto _ : state) {
        SdlPlayer player;
        benchmark::DoNotOptimize(&player);
    }
}
BENCHMARK(BM_CreatePlayer);

// A short idle delay lets each iteration wait for the close.
void BM_PrepareToOpen(benchmark::State& state) {
    SdlPlayer player({.idleClose = std::chrono::milliseconds(1)});
    player.Prepare();
    if (!player.WaitUntilPrepared(std::chrono::seconds(10))) state.SkipWithError("no audio device");
    double closing = 0;
    for (auto _ : state) {
        while (player.HasDevice()) std::this_thread::sleep_for(std::chrono::microseconds(100));
        const auto t0 = Clock::now();
        player.Prepare();
        player.WaitUntilPrepared(std::chrono::seconds(10));
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        while (player.HasDevice()) std::this_thread::sleep_for(std::chrono::microseconds(100));
        closing += std::chrono::duration<double, std::milli>(Clock::now() - t1).count() - 1;
    }
    state.counters["close_ms"] = benchmark::Counter(closing, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PrepareToOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

SdlPlayer& OpenPlayer(benchmark::State& state) {
    static SdlPlayer player;
    player.Prepare();
    if (!player.WaitUntilPrepared(std::chrono::seconds(10))) state.SkipWithError("no audio device");
    return player;
}

void BM_PlayClip(benchmark::State& state) {
    SdlPlayer& player = OpenPlayer(state);
    std::size_t i = 0;
    for (auto _ : state) player.PlayClip(kClips[i++ % kClips.size()]);
}
BENCHMARK(BM_PlayClip);

// Two WAV files written from the clips, so that the file calls have something to load.
struct Files {
    Files() {
        dir = std::filesystem::temp_directory_path() / ("drobinek-sound-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        for (const char* name : {"S_2", "OKLASKI"}) {
            const auto data = drobinek::ClipData(name);
            paths.push_back((dir / (std::string(name) + ".wav")).string());
            std::ofstream(paths.back(), std::ios::binary)
                .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        }
    }
    ~Files() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::vector<std::string> paths;
};

void BM_PlayFileCached(benchmark::State& state) {
    SdlPlayer& player = OpenPlayer(state);
    const std::string& path = drobinek::ShoutPath();
    player.PlayFile(path);
    for (auto _ : state) player.PlayFile(path);
}
BENCHMARK(BM_PlayFileCached);

void BM_PlayFileNew(benchmark::State& state) {
    SdlPlayer& player = OpenPlayer(state);
    const Files files;
    // The shout (Ogg Vorbis) and a WAV in turn: every call loads its file afresh.
    const std::array<std::string, 2> paths = {drobinek::ShoutPath(), files.paths[0]};
    std::size_t i = 0;
    for (auto _ : state) player.PlayFile(paths[i++ % 2]);
}
BENCHMARK(BM_PlayFileNew)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // keeps a driver named by the caller
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
