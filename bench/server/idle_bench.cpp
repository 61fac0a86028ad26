// idle_bench: where the time goes from a click to the first sound after a quiet spell,
// on a real sound server started here (a private PulseAudio, or PipeWire with
// pipewire-pulse and WirePlumber; one null sink).
//
//   idle_bench [--server pulseaudio|pipewire] [--recorder running|corked] [--cork 0|1]
//              [--rounds R] [--quiet S] [--paplay 0|1] [--target MS]
//
// Each round waits until the player has corked (or, --cork 0, closed) its stream, lets
// S seconds of quiet pass, then calls PlayClip and records, from that call:
//   * the player's own steps (PulsePlayer::Options::trace): the stream made, ready,
//     the first write, and the server's "started" (libpulse's started callback: the
//     server has begun to take the stream into its sink);
//   * the sink's state changes and the new stream as the server reports them (a second
//     connection subscribed to the server's events);
//   * the first sample of the sound arriving from the sink's monitor (a recording
//     stream of this process, fragments of 5 ms, 25 ms on PipeWire).
// The recorder either runs all the time (--recorder running: it keeps the sink awake,
// as a monitor recording does, so the sink never suspends), or is corked while idle
// (--recorder corked: the sink suspends as on a desktop with no recording, and the
// recorder is uncorked at the click, so the first sample shows the sink's resume too).
// With --paplay 1 each round is followed by one of paplay, the same clip after the same
// quiet, from its start as a process: the yardstick of another client on the same
// server.
#include <pulse/pulseaudio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sound/clips.h"
#include "sound/pulse_player.h"
#include "support/sound_server.h"

namespace {

using namespace std::chrono_literals;
using drobinek::test::Clock;

// What happened when, from any thread.
struct Log {
    std::mutex m;
    std::vector<std::pair<Clock::time_point, std::string>> events;
    void Add(std::string what) {
        const auto now = Clock::now();
        std::lock_guard lock(m);
        events.emplace_back(now, std::move(what));
    }
    void Clear() {
        std::lock_guard lock(m);
        events.clear();
    }
    std::vector<std::pair<Clock::time_point, std::string>> Take() {
        std::lock_guard lock(m);
        return std::exchange(events, {});
    }
};

Log& TheLog() {
    static Log log;
    return log;
}

void PlayerStep(const char* step) { TheLog().Add(std::string("player ") + step); }

// A second connection to the server: its sink's state changes and new streams go to
// the log, and it records the sink's monitor.
class Watcher {
public:
    Watcher(const std::string& server, bool pipewire, bool corkedWhenIdle) : corkedIdle_(corkedWhenIdle) {
        loop_ = pa_threaded_mainloop_new();
        pa_threaded_mainloop_start(loop_);
        pa_threaded_mainloop_lock(loop_);
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "idle_bench");
        pa_context_set_state_callback(context_, &Signal, this);
        pa_context_connect(context_, server.c_str(), PA_CONTEXT_NOAUTOSPAWN, nullptr);
        while (pa_context_get_state(context_) != PA_CONTEXT_READY &&
               PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)))
            pa_threaded_mainloop_wait(loop_);
        ok_ = pa_context_get_state(context_) == PA_CONTEXT_READY;
        if (ok_) {
            pa_context_set_subscribe_callback(context_, &Event, this);
            if (pa_operation* o = pa_context_subscribe(
                    context_, static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SINK_INPUT),
                    nullptr, nullptr))
                pa_operation_unref(o);
            const pa_sample_spec spec{PA_SAMPLE_S16LE, 44100, 2};
            record_ = pa_stream_new(context_, "idle_bench recorder", &spec, nullptr);
            pa_buffer_attr attr{};
            attr.maxlength = static_cast<std::uint32_t>(-1);
            attr.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes((pipewire ? 25 : 5) * 1000, &spec));
            pa_stream_set_read_callback(record_, &Read, this);
            pa_stream_set_state_callback(record_, &StreamSignal, this);
            pa_stream_connect_record(
                record_, "null.monitor", &attr,
                static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | (corkedIdle_ ? PA_STREAM_START_CORKED : 0)));
            while (pa_stream_get_state(record_) == PA_STREAM_CREATING) pa_threaded_mainloop_wait(loop_);
            ok_ = pa_stream_get_state(record_) == PA_STREAM_READY;
            QuerySink();
        }
        pa_threaded_mainloop_unlock(loop_);
    }
    ~Watcher() {
        pa_threaded_mainloop_lock(loop_);
        if (record_) {
            pa_stream_disconnect(record_);
            pa_stream_unref(record_);
        }
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        pa_threaded_mainloop_unlock(loop_);
        pa_threaded_mainloop_stop(loop_);
        pa_threaded_mainloop_free(loop_);
    }
    bool Ok() const { return ok_; }

    // Marks the start of a measurement: the first sound after it is looked for.  With a
    // recorder corked while idle, uncorks it.
    void Mark() {
        {
            std::lock_guard lock(m_);
            first_.reset();
            looking_ = true;
        }
        if (!corkedIdle_) return;
        pa_threaded_mainloop_lock(loop_);
        if (pa_operation* o = pa_stream_cork(record_, 0, nullptr, nullptr)) pa_operation_unref(o);
        pa_threaded_mainloop_unlock(loop_);
    }
    void Rest() {
        {
            std::lock_guard lock(m_);
            looking_ = false;
        }
        if (!corkedIdle_) return;
        pa_threaded_mainloop_lock(loop_);
        if (pa_operation* o = pa_stream_cork(record_, 1, nullptr, nullptr)) pa_operation_unref(o);
        pa_threaded_mainloop_unlock(loop_);
    }
    std::optional<Clock::time_point> FirstSound() {
        std::lock_guard lock(m_);
        return first_;
    }
    // The sink's state, and its latency now and as configured (asked afresh).
    std::string SinkState() {
        pa_threaded_mainloop_lock(loop_);
        QuerySink();
        pa_threaded_mainloop_unlock(loop_);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard lock(m_);
        char latency[64];
        std::snprintf(latency, sizeof latency, " latency %.1f/%.1f ms", sinkLatency_, sinkConfigured_);
        return sinkState_ + latency;
    }

private:
    static void Signal(pa_context*, void* self) {
        pa_threaded_mainloop_signal(static_cast<Watcher*>(self)->loop_, 0);
    }
    static void StreamSignal(pa_stream*, void* self) {
        pa_threaded_mainloop_signal(static_cast<Watcher*>(self)->loop_, 0);
    }
    static void Event(pa_context*, pa_subscription_event_type_t t, std::uint32_t index, void* self) {
        auto& w = *static_cast<Watcher*>(self);
        const auto facility = t & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        const auto type = t & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        if (facility == PA_SUBSCRIPTION_EVENT_SINK) {
            w.QuerySink();
        } else if (facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT && type == PA_SUBSCRIPTION_EVENT_NEW) {
            TheLog().Add("server stream #" + std::to_string(index) + " new");
        } else if (facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT && type == PA_SUBSCRIPTION_EVENT_REMOVE) {
            TheLog().Add("server stream #" + std::to_string(index) + " removed");
        }
    }
    void QuerySink() {
        if (pa_operation* o = pa_context_get_sink_info_by_name(context_, "null", &SinkInfo, this)) pa_operation_unref(o);
    }
    static void SinkInfo(pa_context*, const pa_sink_info* info, int eol, void* self) {
        if (eol || !info) return;
        auto& w = *static_cast<Watcher*>(self);
        const char* state = info->state == PA_SINK_RUNNING   ? "RUNNING"
                             : info->state == PA_SINK_IDLE    ? "IDLE"
                             : info->state == PA_SINK_SUSPENDED ? "SUSPENDED"
                                                                : "other";
        std::lock_guard lock(w.m_);
        w.sinkLatency_ = static_cast<double>(info->latency) / 1000;
        w.sinkConfigured_ = static_cast<double>(info->configured_latency) / 1000;
        if (w.sinkState_ == state) return;
        w.sinkState_ = state;
        TheLog().Add(std::string("server sink ") + state);
    }
    static void Read(pa_stream* s, std::size_t, void* self) {
        auto& w = *static_cast<Watcher*>(self);
        const void* data = nullptr;
        std::size_t n = 0;
        while (pa_stream_readable_size(s) > 0 && pa_stream_peek(s, &data, &n) == 0) {
            if (n == 0) break;
            if (data) {
                const auto now = Clock::now();
                const auto* b = static_cast<const unsigned char*>(data);
                const bool sound = std::any_of(b, b + n, [](unsigned char c) { return c != 0; });
                std::lock_guard lock(w.m_);
                if (sound && w.looking_ && !w.first_) w.first_ = now;
            }
            pa_stream_drop(s);
        }
    }

    const bool corkedIdle_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* record_ = nullptr;
    bool ok_ = false;
    std::mutex m_;
    bool looking_ = false;
    std::optional<Clock::time_point> first_;
    std::string sinkState_;
    double sinkLatency_ = 0, sinkConfigured_ = 0;
};

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Waits (at most 3 s) for the first sound after Mark(); prints the round's log.
std::optional<double> Measure(Watcher& w, Clock::time_point t0, const char* label) {
    const auto deadline = t0 + 3s;
    while (!w.FirstSound() && Clock::now() < deadline) std::this_thread::sleep_for(200us);
    std::this_thread::sleep_for(50ms);  // the steps that come after the sound
    const auto first = w.FirstSound();
    std::printf("%s:", label);
    for (const auto& [at, what] : TheLog().Take())
        if (at >= t0 - 1ms) std::printf("  %s %+.1f", what.c_str(), Ms(t0, at));
    if (first)
        std::printf("  => first sample %.1f ms\n", Ms(t0, *first));
    else
        std::printf("  => no sound\n");
    return first ? std::optional<double>(Ms(t0, *first)) : std::nullopt;
}

void Print(const char* name, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    std::printf("%-18s n=%zu min=%.1f median=%.1f max=%.1f ms\n", name, ms.size(), ms.front(), ms[ms.size() / 2],
                ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    std::string serverName = "pulseaudio", recorder = "corked";
    int rounds = 5, cork = 1, paplay = 1, target = 50;
    double quiet = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--server") serverName = argv[i + 1];
        if (a == "--recorder") recorder = argv[i + 1];
        if (a == "--cork") cork = std::atoi(argv[i + 1]);
        if (a == "--target") target = std::atoi(argv[i + 1]);
        if (a == "--rounds") rounds = std::atoi(argv[i + 1]);
        if (a == "--quiet") quiet = std::atof(argv[i + 1]);
        if (a == "--paplay") paplay = std::atoi(argv[i + 1]);
    }
    const bool pipewire = serverName == "pipewire";
    drobinek::test::SoundServer server(pipewire ? drobinek::test::ServerKind::PipeWire
                                                : drobinek::test::ServerKind::PulseAudio);
    if (!server.Start()) {
        std::fprintf(stderr, "idle_bench: %s did not start\n", drobinek::test::Name(server.Kind()));
        return 1;
    }
    setenv("PULSE_SERVER", server.Address().c_str(), 1);
    Watcher watcher(server.Address(), pipewire, recorder == "corked");
    if (!watcher.Ok()) {
        std::fprintf(stderr, "idle_bench: no recorder\n");
        return 1;
    }
    std::printf("server %s, recorder %s, idle stream %s, target %d ms, %.0f s quiet\n",
                drobinek::test::Name(server.Kind()), recorder.c_str(), cork ? "corked" : "closed", target, quiet);

    drobinek::PulsePlayer player(
        drobinek::PulsePlayer::Options{.idleClose = 1000ms,
                                       .target = std::chrono::milliseconds(target),
                                       .corkWhenIdle = cork != 0,
                                       .trace = &PlayerStep});
    const auto idle = [&] { return !player.HasStream() || player.StreamCorked(); };
    player.Prepare();
    std::this_thread::sleep_for(500ms);

    char dir[] = "/tmp/drobinek-idle-XXXXXX";
    if (!::mkdtemp(dir)) return 1;
    const std::string wav = std::string(dir) + "/s_3.wav";
    {
        const auto data = drobinek::ClipData("s_3");
        std::ofstream(wav, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    std::vector<double> ours, theirs;
    for (int r = 0; r < rounds; ++r) {
        while (!idle()) std::this_thread::sleep_for(10ms);
        watcher.Rest();
        std::this_thread::sleep_for(std::chrono::duration<double>(quiet));
        TheLog().Add("server sink " + watcher.SinkState() + " (before)");
        const auto t0 = Clock::now();
        watcher.Mark();
        player.PlayClip("s_3");
        if (const auto ms = Measure(watcher, t0, "player")) ours.push_back(*ms);
        std::this_thread::sleep_for(1500ms);  // the clip ends
        if (!paplay) continue;
        while (!idle()) std::this_thread::sleep_for(10ms);
        watcher.Rest();
        std::this_thread::sleep_for(std::chrono::duration<double>(quiet));
        TheLog().Add("server sink " + watcher.SinkState() + " (before)");
        const auto t1 = Clock::now();
        watcher.Mark();
        const pid_t pid = drobinek::test::Spawn({"paplay", "--server=" + server.Address(), wav});
        if (const auto ms = Measure(watcher, t1, "paplay")) theirs.push_back(*ms);
        ::waitpid(pid, nullptr, 0);
    }
    Print("after_idle player", ours);
    Print("after_idle paplay", theirs);
    std::filesystem::remove_all(dir);
    return 0;
}
