// server_bench: the sound player against a real sound server (a private PulseAudio
// with a null sink, started here; its monitor recorded by parec).
//
//   server_bench [--frames N] [--load K] [--rounds R] [--idle S]
//
//   click        from the PlayClip call to the clip's first sample arriving from the
//                monitor, device open (R rounds, each at a random phase); the figure
//                includes the recording path (parec asks for 5 ms fragments)
//   after_close  the same for a sound after the device was closed by the idle delay
//   dropouts     every clip played whole, one after another, with K busy processes
//                running (more than the cores); a clip counts as broken when any of
//                its 4096-byte blocks is missing or out of place in the recording
//                (blocks of near silence, which match any pause, are skipped);
//                inserted_ms is the silence put into broken clips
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
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "sound/clips.h"
#include "sound/sdl_player.h"
#include "support/sound_server.h"
#include "support/wav.h"

namespace {

using namespace std::chrono_literals;
using drobinek::SdlPlayer;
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
double Click(SdlPlayer& player, drobinek::test::Recorder& rec, std::mt19937& rng) {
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

}  // namespace

int main(int argc, char** argv) {
    SdlPlayer::Options options;
    int load = 6, rounds = 30;
    double idleSeconds = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--frames") options.bufferFrames = std::atoi(argv[i + 1]);
        if (a == "--load") load = std::atoi(argv[i + 1]);
        if (a == "--rounds") rounds = std::atoi(argv[i + 1]);
        if (a == "--idle") idleSeconds = std::atof(argv[i + 1]);
    }
    options.idleClose = 1000ms;
    drobinek::test::SoundServer server;
    if (!server.Start()) {
        std::fprintf(stderr, "server_bench: pulseaudio did not start\n");
        return 1;
    }
    drobinek::test::Recorder rec(server);
    rec.Start();
    setenv("PULSE_SERVER", server.Address().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "pulseaudio", 0);
    std::printf("buffer %d frames (%.1f ms), load %d busy processes, %u cores\n", options.bufferFrames,
                options.bufferFrames * 1000.0 / 44100, load, std::thread::hardware_concurrency());

    std::mt19937 rng(12345);
    {
        SdlPlayer player(options);
        player.Prepare();
        if (!player.WaitUntilPrepared(10s)) {
            std::fprintf(stderr, "server_bench: no device\n");
            return 1;
        }
        std::this_thread::sleep_for(300ms);
        Stats click, afterClose;
        for (int r = 0; r < rounds; ++r) click.ms.push_back(Click(player, rec, rng));
        for (int r = 0; r < std::max(3, rounds / 5); ++r) {
            while (player.HasDevice()) std::this_thread::sleep_for(5ms);
            afterClose.ms.push_back(Click(player, rec, rng));
        }
        click.Print("click");
        afterClose.Print("after_close");

        // Drop-outs under load.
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
        const std::array<const char*, 11> names = {"S_0", "S_1", "S_2", "S_3", "S_4", "S_5",
                                                   "S_6", "S_NIC", "S_NIEMA", "S_PUSTE", "OKLASKI"};
        int broken = 0, plays = 0;
        double inserted = 0, worst = 0;
        for (int round = 0; round < 2; ++round) {
            for (const char* name : names) {
                const Bytes clip = ClipSamples(name);
                const std::size_t from = rec.Size();
                player.Prepare();
                player.PlayClip(name);
                std::this_thread::sleep_for(std::chrono::milliseconds(clip.size() * 1000 / 176400 + 400));
                const Bytes b = rec.Bytes();
                const auto arrival = drobinek::test::Locate(rec.Bytes(), clip, from);
                const bool ok = arrival.Whole();
                const double gap = arrival.lateMs;
                if (std::getenv("BENCH_VERBOSE") && !ok)
                    std::printf("  %s: %zu of %zu blocks in place, %.1f ms inserted\n", name, arrival.inPlace,
                                arrival.blocks, gap);
                ++plays;
                if (!ok) {
                    ++broken;
                    inserted += gap;
                    worst = std::max(worst, gap);
                }
            }
        }
        for (pid_t pid : busy) drobinek::test::Stop(pid);
        std::printf("dropouts     %d of %d clips broken, inserted %.1f ms in all, worst %.1f ms\n", broken, plays,
                    inserted, worst);

        // Idle CPU, device closed.
        while (player.HasDevice()) std::this_thread::sleep_for(10ms);
        rec.Stop();  // the recording keeps the server busy; a desktop has none
        std::this_thread::sleep_for(1500ms);
        const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
        const double self0 = Ticks(getpid()), server0 = Ticks(server.Pid());
        std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
        std::printf("idle_cpu     program %.2f %%, server %.2f %% over %.0f s (stream: %s, sink %s)\n",
                    (Ticks(getpid()) - self0) / tick / idleSeconds * 100,
                    (Ticks(server.Pid()) - server0) / tick / idleSeconds * 100, idleSeconds,
                    server.SinkInputs().empty() ? "none" : "open", server.SinkState().c_str());
    }
    return 0;
}
