// The sound player on SDL's "dummy" audio driver (it mixes in real time like a sound
// card and throws the result away) unless SDL_AUDIODRIVER names another one.
//
//   BM_CreateSdlPlayer          open the device and decode the eleven clips
//   BM_OpenAudioDeviceOnly      SDL and the mixer alone, without the clips
//   BM_CreateSdlPlayerDeferred  a player that opens on first use: what start-up pays
//   BM_PlayClip                 one PlayClip call on the caller's thread
//   BM_PlayFileCached           PlayFile of the file played last (kept decoded)
//   BM_PlayFileNew              PlayFile of another file than last time (decodes it)
//   BM_ClipStartDelay           from the PlayClip call to the clip's first sample in
//                               the mixed output (seen by a Mix_SetPostMix hook)
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "sound/clips.h"
#include "sound/glos.h"
#include "sound/sdl_player.h"
#include "mix_probe.h"

namespace {

using drobinek::SdlPlayer;
using drobinek::bench::Clock;
using drobinek::bench::Probe;

constexpr std::array<const char*, 11> kClips = {"s_0", "s_1", "s_2", "s_3", "s_4", "s_5",
                                                 "s_6", "s_nic", "s_niema", "s_puste", "oklaski"};

// Timed: creation only.  The counter close_ms is the destruction (device closed,
// clips freed), which the program pays only when it ends.
void BM_CreateSdlPlayer(benchmark::State& state) {
    double closing = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto player = drobinek::CreateSdlPlayer();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(player.get());
        player.reset();
        closing += std::chrono::duration<double, std::milli>(Clock::now() - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["close_ms"] = benchmark::Counter(closing, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CreateSdlPlayer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenAudioDeviceOnly(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) {
            state.SkipWithError("no audio device");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}
BENCHMARK(BM_OpenAudioDeviceOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CreateSdlPlayerDeferred(benchmark::State& state) {
    for (auto _ : state) {
        SdlPlayer player(SdlPlayer::Opening::OnFirstUse);
        benchmark::DoNotOptimize(&player);
    }
}
BENCHMARK(BM_CreateSdlPlayerDeferred);

void BM_PlayClip(benchmark::State& state) {
    SdlPlayer player;
    if (!player.HasDevice()) state.SkipWithError("no audio device");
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
    SdlPlayer player;
    if (!player.HasDevice()) state.SkipWithError("no audio device");
    const std::string& path = drobinek::ShoutPath();
    player.PlayFile(path);
    for (auto _ : state) player.PlayFile(path);
}
BENCHMARK(BM_PlayFileCached);

void BM_PlayFileNew(benchmark::State& state) {
    SdlPlayer player;
    if (!player.HasDevice()) state.SkipWithError("no audio device");
    const Files files;
    // The shout (Ogg Vorbis) and a WAV in turn: every call loads its file afresh.
    const std::array<std::string, 2> paths = {drobinek::ShoutPath(), files.paths[0]};
    std::size_t i = 0;
    for (auto _ : state) player.PlayFile(paths[i++ % 2]);
}
BENCHMARK(BM_PlayFileNew)->Unit(benchmark::kMillisecond);

void BM_ClipStartDelay(benchmark::State& state) {
    SdlPlayer player;
    if (!player.HasDevice()) {
        state.SkipWithError("no audio device");
        return;
    }
    Probe probe;
    Mix_SetPostMix(&Probe::PostMix, &probe);
    double framesInBuffer = 0;
    double shortest = 1e9;
    double longest = 0;
    unsigned phase = 12345;
    for (auto _ : state) {
        // Silence first: stop whatever plays and wait for two silent buffers; then a
        // pseudo-random pause of 0 to 12 ms, so that the call falls anywhere in the
        // mixer's period as a click of the child does.
        player.PlayClip("");
        const long silent = probe.silentBuffers.load();
        while (probe.silentBuffers.load() < silent + 2) std::this_thread::sleep_for(std::chrono::microseconds(200));
        phase = phase * 1103515245u + 12345u;
        std::this_thread::sleep_for(std::chrono::microseconds((phase >> 8) % 12000));
        probe.heard.store(0);
        probe.armed.store(true);
        const auto t0 = Clock::now();
        player.PlayClip("s_3");
        while (probe.heard.load() == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
        probe.armed.store(false);
        const auto heard = Clock::time_point(Clock::duration(probe.heard.load()));
        const double delay =
            std::chrono::duration<double>(heard - t0).count() + probe.frameInBuffer.load() / 44100.0;
        state.SetIterationTime(delay);
        shortest = std::min(shortest, delay * 1e3);
        longest = std::max(longest, delay * 1e3);
        framesInBuffer += probe.frameInBuffer.load();
    }
    state.counters["min_ms"] = shortest;
    state.counters["max_ms"] = longest;
    Mix_SetPostMix(nullptr, nullptr);
    state.counters["first_sample_frame_in_buffer"] =
        benchmark::Counter(framesInBuffer, benchmark::Counter::kAvgIterations);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    state.counters["device_hz"] = freq;
}
BENCHMARK(BM_ClipStartDelay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // keeps a driver named by the caller
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
