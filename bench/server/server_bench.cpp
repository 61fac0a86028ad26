// server_bench: the sound player against a real sound server (a private PulseAudio,
// or PipeWire with pipewire-pulse and WirePlumber, with a null sink, started here; its
// monitor recorded by parec).
//
//   server_bench [--server pulseaudio|pipewire] [--player pulse|sdl] [--frames N]
//                [--load K] [--rounds R] [--idle S] [--sounds N] [--quiet-before S]
//
//   --player     pulse: the program's player (libpulse, the whole sound written at
//                once; --cork 0 closes its stream when idle instead of corking it;
//                --target N asks the server for N ms of latency instead of 50);
//                sdl: the SDL2 player (--frames chooses its device buffer)
//   click        from the PlayClip call to the clip's first sample arriving from the
//                monitor, device open (R rounds, each at a random phase); the figure
//                includes the recording path (parec asks for 5 ms fragments)
//   after_idle   the same for a sound after S seconds of quiet (--quiet-before), the
//                stream or device closed by the idle delay meanwhile
//   dropouts     N sounds (words and the applause, alternating), one after another,
//                with K busy processes running (more than the cores); a sound counts
//                as broken when any of its 4096-byte blocks is missing or out of
//                place in the recording (blocks of near silence, which match any
//                pause, are skipped); inserted_ms is the silence put into broken ones
//   paplay       the same sounds played by paplay (default buffering) in the same
//                run under the same load: the yardstick
//   idle_cpu     CPU of this process and of the server over S seconds with the
//                device closed, as a share of one core
//
// --frames chooses the device buffer; --load 0 leaves the machine as it is.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "sound/clips.h"
#include "sound/pulse_player.h"
#include "sound/sdl_player.h"
#include "support/sound_server.h"
#include "support/wav.h"

namespace {

using namespace std::chrono_literals;
using drobinek::SdlPlayer;
using drobinek::SoundPlayer;
using drobinek::test::Clock;
using Bytes = std::vector<unsigned char>;

Bytes ClipSamples(const char* name) {
    const auto s = drobinek::test::Samples(drobinek::ClipData(name));
    return Bytes(s.begin(), s.end());
}

std::size_t FirstSound(const Bytes& b, std::size_t from) {
    for (std::size_t i = from & ~std::size_t{3}; i + 1 < b.size(); i += 2)
        if (b[i] || b[i + 1]) return i;
    return b.size();
}

double Ticks(pid_t pid) {  // user + system clock ticks of a process
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(in)), {});
    const auto close = s.rfind(')');
    if (close == std::string::npos) return 0;
    std::vector<std::string> f;
    std::string field;
    for (char c : s.substr(close + 2)) {
        if (c == ' ') {
            f.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    return f.size() > 12 ? std::stod(f[11]) + std::stod(f[12]) : 0;
}

// Wake-ups of this process: the voluntary context switches of all its threads.
long WakeUps() {
    long sum = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream in(task.path() / "status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) sum += std::atol(line.c_str() + 24);
    }
    return sum;
}

// The server's processes together (PipeWire: the daemon, its pulse server, WirePlumber).
double ServerTicks(const drobinek::test::SoundServer& server) {
    double sum = 0;
    for (const pid_t pid : server.Pids()) sum += Ticks(pid);
    return sum;
}

struct Stats {
    std::vector<double> ms;
    void Print(const char* name) {
        std::sort(ms.begin(), ms.end());
        if (ms.empty()) return;
        std::printf("%-12s n=%zu min=%.1f median=%.1f p90=%.1f max=%.1f ms\n", name, ms.size(), ms.front(),
                    ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back());
    }
};

// From the call to the first sample of the clip heard.
double Click(SoundPlayer& player, drobinek::test::Recorder& rec, std::mt19937& rng) {
    // Silence first: the last 100 ms of the recording hold no sound.
    for (;;) {
        const Bytes b = rec.Bytes();
        if (b.size() > 17640 && FirstSound(b, b.size() - 17640) == b.size()) break;
        std::this_thread::sleep_for(5ms);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 25000));
    const std::size_t from = rec.Size();
    const auto t0 = Clock::now();
    player.PlayClip("s_3");
    std::size_t at = 0;
    const auto deadline = t0 + 5s;
    while (Clock::now() < deadline) {
        const Bytes b = rec.Bytes();
        at = FirstSound(b, from);
        if (at < b.size()) break;
        std::this_thread::sleep_for(200us);
    }
    const double ms = std::chrono::duration<double, std::milli>(rec.ArrivalOf(at) - t0).count();
    player.PlayClip("");
    return ms;
}

// Plays `names` one after another, each given its length and 400 ms; counts the
// sounds not whole in the recording.
struct Dropouts {
    int broken = 0, plays = 0;
    double inserted = 0, worst = 0;
    void Print(const char* label) const {
        std::printf("%-12s %d of %d sounds broken, inserted %.1f ms in all, worst %.1f ms\n", label, broken, plays,
                    inserted, worst);
    }
};

Dropouts PlayAll(const std::vector<std::string>& names, drobinek::test::Recorder& rec,
                 const std::function<void(const std::string&)>& play) {
    Dropouts d;
    for (const std::string& name : names) {
        const Bytes clip = ClipSamples(name.c_str());
        const std::size_t from = rec.Size();
        play(name);
        std::this_thread::sleep_for(std::chrono::milliseconds(clip.size() * 1000 / 176400 + 400));
        const auto arrival = drobinek::test::Locate(rec.Bytes(), clip, from);
        if (std::getenv("BENCH_VERBOSE") && !arrival.Whole())
            std::printf("  %s: %zu of %zu blocks in place, %.1f ms inserted\n", name.c_str(), arrival.inPlace,
                        arrival.blocks, arrival.lateMs);
        ++d.plays;
        if (!arrival.Whole()) {
            ++d.broken;
            d.inserted += arrival.lateMs;
            d.worst = std::max(d.worst, arrival.lateMs);
        }
    }
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    SdlPlayer::Options options;
    std::string which = "pulse", serverName = "pulseaudio";
    int load = 4, rounds = 20, sounds = 40, cork = 1, target = 50;
    double idleSeconds = 10, quietBefore = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--player") which = argv[i + 1];
        if (a == "--server") serverName = argv[i + 1];
        if (a == "--cork") cork = std::atoi(argv[i + 1]);
        if (a == "--target") target = std::atoi(argv[i + 1]);
        if (a == "--frames") options.bufferFrames = std::atoi(argv[i + 1]);
        if (a == "--load") load = std::atoi(argv[i + 1]);
        if (a == "--rounds") rounds = std::atoi(argv[i + 1]);
        if (a == "--idle") idleSeconds = std::atof(argv[i + 1]);
        if (a == "--sounds") sounds = std::atoi(argv[i + 1]);
        if (a == "--quiet-before") quietBefore = std::atof(argv[i + 1]);
    }
    options.idleClose = 1000ms;
    drobinek::test::SoundServer server(serverName == "pipewire" ? drobinek::test::ServerKind::PipeWire
                                                                : drobinek::test::ServerKind::PulseAudio);
    if (!server.Start()) {
        std::fprintf(stderr, "server_bench: %s did not start\n", drobinek::test::Name(server.Kind()));
        return 1;
    }
    drobinek::test::Recorder rec(server);
    if (!drobinek::test::StartSettled(rec, server)) {
        std::fprintf(stderr, "server_bench: parec did not start\n");
        return 1;
    }
    setenv("PULSE_SERVER", server.Address().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "pulseaudio", 0);
    std::printf("server %s, player %s", drobinek::test::Name(server.Kind()), which.c_str());
    if (which == "pulse") std::printf(", idle stream %s, target %d ms", cork ? "corked" : "closed", target);
    if (which == "sdl") std::printf(", buffer %d frames (%.1f ms)", options.bufferFrames, options.bufferFrames * 1000.0 / 44100);
    std::printf(", load %d busy processes, %u cores\n", load, std::thread::hardware_concurrency());

    std::unique_ptr<SoundPlayer> player;
    std::function<bool()> open;
    if (which == "sdl") {
        auto sdl = std::make_unique<SdlPlayer>(options);
        open = [p = sdl.get()] { return p->HasDevice(); };
        player = std::move(sdl);
    } else {
        auto pulse = std::make_unique<drobinek::PulsePlayer>(
            drobinek::PulsePlayer::Options{
                .idleClose = 1000ms, .target = std::chrono::milliseconds(target), .corkWhenIdle = cork != 0});
        open = [p = pulse.get()] { return p->HasStream() && !p->StreamCorked(); };
        player = std::move(pulse);
    }
    std::mt19937 rng(12345);
    {
        player->Prepare();
        const auto deadline = Clock::now() + 10s;
        while (!open() && Clock::now() < deadline) std::this_thread::sleep_for(5ms);
        if (!open()) {
            std::fprintf(stderr, "server_bench: no device or stream\n");
            return 1;
        }
        std::this_thread::sleep_for(300ms);
        Stats click, afterIdle;
        for (int r = 0; r < rounds; ++r) {
            player->Prepare();
            click.ms.push_back(Click(*player, rec, rng));
        }
        for (int r = 0; r < std::max(3, rounds / 5); ++r) {
            while (open()) std::this_thread::sleep_for(5ms);
            std::this_thread::sleep_for(std::chrono::duration<double>(quietBefore));
            afterIdle.ms.push_back(Click(*player, rec, rng));
        }
        click.Print("click");
        afterIdle.Print("after_idle");

        // Drop-outs under load: the player, then paplay, under the same busy processes.
        std::vector<std::string> names;
        for (int i = 0; i < sounds; ++i) names.push_back(i % 2 ? "OKLASKI" : "S_" + std::to_string(i / 2 % 7));
        std::vector<pid_t> busy;
        for (int i = 0; i < load; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned long x = 0;
                for (;;) x = x + 1;
            }
            busy.push_back(pid);
        }
        std::this_thread::sleep_for(500ms);
        PlayAll(names, rec, [&](const std::string& name) {
            player->Prepare();
            player->PlayClip(name);
        }).Print("dropouts");
        char dir[] = "/tmp/drobinek-bench-XXXXXX";
        if (::mkdtemp(dir)) {
            PlayAll(names, rec, [&](const std::string& name) {
                const std::string path = std::string(dir) + "/" + name + ".wav";
                const auto data = drobinek::ClipData(name);
                std::ofstream(path, std::ios::binary)
                    .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
                drobinek::test::Run({"paplay", "--server=" + server.Address(), path});
            }).Print("paplay");
            std::filesystem::remove_all(dir);
        }
        for (pid_t pid : busy) drobinek::test::Stop(pid);

        // Idle CPU, stream or device closed.
        while (open()) std::this_thread::sleep_for(10ms);
        rec.Stop();  // the recording keeps the server busy; a desktop has none
        std::this_thread::sleep_for(1500ms);
        const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
        const double self0 = Ticks(getpid()), server0 = ServerTicks(server);
        const long wake0 = WakeUps();
        std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
        const long wakes = WakeUps() - wake0 - 1;  // less this thread's own sleep
        const std::string inputs = server.SinkInputs();
        std::printf("idle_cpu     program %.2f %% (%ld wake-ups), server %.2f %% over %.0f s (stream: %s, sink %s)\n",
                    (Ticks(getpid()) - self0) / tick / idleSeconds * 100, wakes,
                    (ServerTicks(server) - server0) / tick / idleSeconds * 100, idleSeconds,
                    inputs.empty() ? "none" : inputs.find("Corked: yes") != std::string::npos ? "corked" : "running",
                    server.SinkState().c_str());
    }
    return 0;
}
