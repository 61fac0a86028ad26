// A real sound server for tests and benchmarks: a private PulseAudio, or a private
// PipeWire with its pulse server and WirePlumber, with one null sink "null" (44100 Hz,
// 16-bit stereo) and the Pulse protocol's socket in its own temporary XDG_RUNTIME_DIR;
// and a recorder of the sink's monitor (parec), so the samples the server mixed can be
// searched.  Neither needs systemd, D-Bus or a sound card.  Programs are started with
// an argument list, never through a shell.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <iostream>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace drobinek::test {

using Clock = std::chrono::steady_clock;

// Starts `argv` with its standard output on a pipe (read end in *out, if given) and
// its error output thrown away; returns the process id, or -1.
inline pid_t Spawn(const std::vector<std::string>& argv, int* out = nullptr) {
    int fds[2] = {-1, -1};
    if (out && ::pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out) posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (out) {
        ::close(fds[1]);
        if (pid < 0) ::close(fds[0]);
        *out = pid < 0 ? -1 : fds[0];
    }
    return pid;
}

// Runs `argv` to its end; its standard output, or nullopt when it failed or did not end
// within `timeout` (then it is killed).
inline std::optional<std::string> Run(const std::vector<std::string>& argv,
                                      std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    int fd = -1;
    const pid_t pid = Spawn(argv, &fd);
    if (pid < 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string text;
    char buf[4096];
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        const int ready = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            timedOut = true;
            break;
        }
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (timedOut) {
        std::cerr << argv.front() << " did not end in " << timeout.count() << " ms\n";
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

inline void Stop(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

// Where a clip's samples are in a recording of the server's output, block by block
// (4096 bytes).  Blocks of near silence, which would match any pause, are left out.
struct Arrival {
    std::size_t start = 0;     // offset of the clip's first block; npos: not found
    std::size_t blocks = 0;    // blocks of sound in the clip
    std::size_t inPlace = 0;   // found right after the previous block found
    std::size_t found = 0;     // found at all (in order)
    double lateMs = 0;         // silence inserted before blocks found late
    bool Whole() const { return start != std::string::npos && inPlace == blocks; }
};

inline Arrival Locate(const std::vector<unsigned char>& rec, const std::vector<unsigned char>& clip, std::size_t from) {
    constexpr std::size_t kBlock = 4096;
    Arrival a;
    a.start = std::string::npos;
    const auto find = [&](std::size_t k, std::size_t pos) -> std::size_t {
        if (pos > rec.size()) return std::string::npos;
        const auto it = std::search(rec.begin() + static_cast<std::ptrdiff_t>(pos), rec.end(),
                                    clip.begin() + static_cast<std::ptrdiff_t>(k),
                                    clip.begin() + static_cast<std::ptrdiff_t>(k + kBlock));
        return it == rec.end() ? std::string::npos : static_cast<std::size_t>(it - rec.begin());
    };
    std::size_t last = std::string::npos, lastK = 0;
    for (std::size_t k = 0; k + kBlock <= clip.size(); k += kBlock) {
        const auto quiet = std::count(clip.begin() + static_cast<std::ptrdiff_t>(k),
                                      clip.begin() + static_cast<std::ptrdiff_t>(k + kBlock), 0);
        if (k > 0 && quiet > std::ptrdiff_t{kBlock / 4}) continue;
        ++a.blocks;
        const std::size_t j = find(k, last == std::string::npos ? from : last + kBlock);
        if (j == std::string::npos) {
            if (k == 0) return a;  // the clip did not start
            continue;
        }
        ++a.found;
        if (k == 0) {
            a.start = j;
            ++a.inPlace;
        } else if (const std::size_t expected = last + (k - lastK); j == expected) {
            ++a.inPlace;
        } else if (j > expected) {
            a.lateMs += static_cast<double>(j - expected) / 176.4;
        }
        last = j;
        lastK = k;
    }
    return a;
}

// Busy processes that load the machine while they live (each hashes an endless
// stream of zeros); stopped and reaped by the destructor.
class Busy {
public:
    explicit Busy(int count) {
        for (int i = 0; i < count; ++i)
            if (const pid_t pid = Spawn({"sha256sum", "/dev/zero"}); pid > 0) pids_.push_back(pid);
    }
    ~Busy() {
        for (pid_t& pid : pids_) test::Stop(pid);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    std::size_t Count() const { return pids_.size(); }

private:
    std::vector<pid_t> pids_;
};

enum class ServerKind { PulseAudio, PipeWire };

inline const char* Name(ServerKind kind) { return kind == ServerKind::PipeWire ? "PipeWire" : "PulseAudio"; }

// True when `program` is an executable file in one of PATH's folders.
inline bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    for (std::string_view rest = path ? path : ""; !rest.empty();) {
        const auto colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    return false;
}

// True when the programs of that server (and the pulse tools) are installed.
inline bool Installed(ServerKind kind) {
    std::vector<std::string> programs{"pactl", "parec"};
    if (kind == ServerKind::PipeWire)
        programs.insert(programs.end(), {"pipewire", "pipewire-pulse", "wireplumber"});
    else
        programs.push_back("pulseaudio");
    return std::all_of(programs.begin(), programs.end(), OnPath);
}

// The private PipeWire's configuration (tests/support/pipewire): the daemon with the null
// sink, its pulse server, and WirePlumber's additions (found through XDG_CONFIG_HOME).
// A program that starts PipeWire is built with DROBINEK_PIPEWIRE_CONFIG naming it.
inline std::filesystem::path PipeWireConfig() {
#ifdef DROBINEK_PIPEWIRE_CONFIG
    return DROBINEK_PIPEWIRE_CONFIG;
#else
    return {};
#endif
}

class SoundServer {
public:
    explicit SoundServer(ServerKind kind = ServerKind::PulseAudio) : kind_(kind) {
        char tmpl[] = "/tmp/drobinek-sound-XXXXXX";
        if (::mkdtemp(tmpl)) dir_ = tmpl;
    }
    ~SoundServer() {
        Stop();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // "unix:<socket>", for PULSE_SERVER.
    std::string Address() const { return "unix:" + (dir_ / "pulse" / "native").string(); }

    ServerKind Kind() const { return kind_; }

    // Starts the server (the same socket every time) and waits until it answers with
    // the null sink as its default.
    bool Start() {
        if (dir_.empty()) return false;
        std::filesystem::create_directories(dir_ / "pulse");
        const std::string socket = (dir_ / "pulse" / "native").string();
        std::error_code ec;
        std::filesystem::remove(socket, ec);
        // The servers read their places from the environment: a private runtime folder.
        const EnvFor runtime("XDG_RUNTIME_DIR", dir_.string()), home("HOME", dir_.string()),
            path("PULSE_RUNTIME_PATH", (dir_ / "pulse").string()), bus("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        if (kind_ == ServerKind::PipeWire) {
            const std::filesystem::path conf = PipeWireConfig();
            if (conf.empty()) return false;
            const EnvFor pw("PIPEWIRE_RUNTIME_DIR", dir_.string()), config("XDG_CONFIG_HOME", conf.string());
            std::filesystem::remove(dir_ / "pipewire-0", ec);
            pids_.push_back(Spawn({"pipewire", "-c", (conf / "pipewire.conf").string()}));
            // The pulse server and the session manager connect to the daemon's socket.
            if (!WaitFor([&] { return std::filesystem::exists(dir_ / "pipewire-0"); })) return false;
            pids_.push_back(Spawn({"pipewire-pulse", "-c", (conf / "pipewire-pulse.conf").string()}));
            pids_.push_back(SpawnSessionManager());
        } else {
            pids_.push_back(Spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                   "--disable-shm=yes",
                                   "-L", "module-native-protocol-unix socket=" + socket + " auth-anonymous=1",
                                   "-L", "module-null-sink sink_name=null format=s16le rate=44100 channels=2",
                                   "-L", "module-suspend-on-idle timeout=1"}));
        }
        if (std::find(pids_.begin(), pids_.end(), -1) != pids_.end()) return false;
        // WirePlumber makes the null sink the default once it has seen it; streams
        // are linked to it from then on.
        return WaitFor([&] {
            const auto info = Pactl({"info"});
            return info && info->find("Default Sink: null\n") != std::string::npos;
        });
    }
    // Stops the server's processes, the session manager first.
    void Stop() {
        for (auto it = pids_.rbegin(); it != pids_.rend(); ++it) test::Stop(*it);
        pids_.clear();
    }
    // The server's processes (PipeWire: the daemon, its pulse server, WirePlumber).
    std::vector<pid_t> Pids() const { return pids_; }

    // Which of the server's processes have ended (reaped here), for a report: "" when all run.
    std::string Ended() {
        std::string ended;
        for (pid_t& pid : pids_) {
            int status = 0;
            if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
                ended += (ended.empty() ? "" : ", ") + std::to_string(pid) +
                         (WIFSIGNALED(status) ? " (signal " + std::to_string(WTERMSIG(status)) + ")"
                                              : " (exit " + std::to_string(WEXITSTATUS(status)) + ")");
                pid = -1;
            }
        }
        return ended;
    }
    // PipeWire: stops the session manager and starts a fresh one.  Now and then a WirePlumber
    // started on a busy machine never links a new stream; a fresh one links it at once.
    bool RestartSessionManager() {
        if (kind_ != ServerKind::PipeWire || pids_.size() != 3) return false;
        test::Stop(pids_.back());
        pids_.back() = SpawnSessionManager();
        return pids_.back() > 0;
    }

    // pactl's answer; a server that does not answer in 5 s counts as no answer (and the
    // settling loop goes on to its next reading).
    std::optional<std::string> Pactl(std::vector<std::string> args) const {
        args.insert(args.begin(), {"pactl", "--server=" + Address()});
        return Run(args, std::chrono::seconds(5));
    }

    // The null sink's state: "RUNNING", "IDLE" or "SUSPENDED".
    std::string SinkState() const {
        const auto out = Pactl({"list", "short", "sinks"});
        if (!out) return "";
        for (const char* s : {"RUNNING", "IDLE", "SUSPENDED"})
            if (out->find(s) != std::string::npos) return s;
        return "";
    }
    // The null sink's latency now in microseconds (-1 when unknown): after waking from
    // suspension the sink first renders far ahead, then settles to what its streams
    // ask for.
    long SinkLatencyUs() const {
        const auto out = Pactl({"list", "sinks"});
        if (!out) return -1;
        const auto at = out->find("\tLatency: ");
        return at == std::string::npos ? -1 : std::atol(out->c_str() + at + 10);
    }
    // True when every recording stream is connected to a source.  PipeWire's pulse
    // server makes a stream at once, and its session manager (WirePlumber) connects it:
    // a recorder that is connected shows that the session manager is at work.
    bool RecordingConnected() const {
        const auto out = Pactl({"list", "short", "source-outputs"});
        return out && !out->empty() && out->find("\t4294967295\t") == std::string::npos;
    }
    // The streams playing to it (pactl list sink-inputs), empty when there are none.
    std::string SinkInputs() const { return Pactl({"list", "sink-inputs"}).value_or("?"); }
    // True when no stream runs: there is none, or every one is corked.
    bool NoRunningStream() const {
        const std::string all = SinkInputs();
        const auto count = [&](const std::string& what) {
            std::size_t n = 0;
            for (auto at = all.find(what); at != std::string::npos; at = all.find(what, at + 1)) ++n;
            return n;
        };
        return all != "?" && count("Sink Input #") == count("Corked: yes");
    }

private:
    struct EnvFor {
        EnvFor(const char* name, const std::string& value) : name_(name) {
            if (const char* old = std::getenv(name)) old_ = old;
            ::setenv(name, value.c_str(), 1);
        }
        ~EnvFor() {
            if (old_)
                ::setenv(name_, old_->c_str(), 1);
            else
                ::unsetenv(name_);
        }
        const char* name_;
        std::optional<std::string> old_;
    };

    // WirePlumber, in the private runtime folder, with its additions from our configuration.
    pid_t SpawnSessionManager() const {
        const EnvFor runtime("XDG_RUNTIME_DIR", dir_.string()), home("HOME", dir_.string()),
            pw("PIPEWIRE_RUNTIME_DIR", dir_.string()), config("XDG_CONFIG_HOME", PipeWireConfig().string()),
            bus("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        return Spawn({"wireplumber"});
    }

    static bool WaitFor(const std::function<bool()>& ready) {
        const auto deadline = Clock::now() + std::chrono::seconds(15);
        while (Clock::now() < deadline) {
            if (ready()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    ServerKind kind_;
    std::filesystem::path dir_;
    std::vector<pid_t> pids_;
};

// Records the null sink's monitor: raw 16-bit stereo at 44100 Hz, with the time each
// piece arrived.
class Recorder {
public:
    explicit Recorder(const SoundServer& server) : server_(server) {}
    ~Recorder() { Stop(); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool Start() {
        pid_ = Spawn({"parec", "--server=" + server_.Address(), "--device=null.monitor", "--raw",
                      "--format=s16le", "--rate=44100", "--channels=2", LatencyArgument()},
                     &fd_);
        if (pid_ < 0) return false;
        // The instrument goes before the busy processes of a test that loads the machine
        // (where allowed): what it hears is the server's, not its own starving.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(pid_), -10);
        reader_ = std::thread([this] {
            unsigned char buf[4096];
            for (ssize_t n; (n = ::read(fd_, buf, sizeof buf)) > 0;) {
                const auto now = Clock::now();
                std::lock_guard lock(m_);
                bytes_.insert(bytes_.end(), buf, buf + n);
                arrivals_.emplace_back(bytes_.size(), now);
            }
        });
        return true;
    }
    void Stop() {
        test::Stop(pid_);
        if (reader_.joinable()) reader_.join();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    std::vector<unsigned char> Bytes() const {
        std::lock_guard lock(m_);
        return bytes_;
    }
    std::size_t Size() const {
        std::lock_guard lock(m_);
        return bytes_.size();
    }
    // When the byte at `offset` arrived here.
    Clock::time_point ArrivalOf(std::size_t offset) const {
        std::lock_guard lock(m_);
        for (const auto& [end, at] : arrivals_)
            if (end > offset) return at;
        return Clock::now();
    }

private:
    // 5 ms fragments.  PipeWire runs its whole graph in periods as short as the shortest
    // latency any stream asks for, so there the recorder asks for more (25 ms) than the
    // player does and leaves the period to the player.
    std::string LatencyArgument() const {
        return server_.Kind() == ServerKind::PipeWire ? "--latency-msec=25" : "--latency-msec=5";
    }

    const SoundServer& server_;
    pid_t pid_ = -1;
    int fd_ = -1;
    std::thread reader_;
    mutable std::mutex m_;
    std::vector<unsigned char> bytes_;
    std::vector<std::pair<std::size_t, Clock::time_point>> arrivals_;
};

// Starts `recorder` and waits (at most 10 s) until it records from the sink's monitor and
// the sink has settled to the recorder's short latency: the null sink, just woken from
// suspension, first renders up to 2 s ahead, and would take the start of a sound before
// it is recorded (a new stream rewinds the sink, and the monitor loses what was
// rewound).  PulseAudio's sink, right after waking, reports 0 before it has rendered
// anything, so there settled means three readings in a row above 0 and below 12 ms.
// (A PipeWire just started may not yet connect streams to the sink; one reading does there.)
// The deadline holds on a loaded two-core machine, where a server just restarted
// (PipeWire with its session manager) and each pactl call can take a while; on a
// miss the last readings go to stderr.  A PipeWire whose session manager has not linked
// the recorder in 10 s gets a fresh session manager once (see RestartSessionManager); one
// whose pulse server does not answer at all, a fresh start of the whole server.
inline bool StartSettled(Recorder& recorder, SoundServer& server) {
    if (!recorder.Start()) {
        std::cerr << "StartSettled: the recorder did not start\n";
        return false;
    }
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(30);
    int settled = 0;
    long latency = -1;
    bool recorded = false, connected = false, restarted = false;
    while (Clock::now() < deadline) {
        if (!restarted && !connected && server.Kind() == ServerKind::PipeWire &&
            Clock::now() - start > std::chrono::seconds(10)) {
            restarted = true;
            const std::string ended = server.Ended();
            if (latency >= 0) {
                std::cerr << "StartSettled: the recorder not linked in 10 s; the session manager restarted"
                          << (ended.empty() ? "" : "; ended before: " + ended) << '\n';
                if (!server.RestartSessionManager()) break;
            } else {
                // Its pulse server stopped answering (seen now and then right after a restart
                // of the whole server): the whole server once more, and a fresh recorder.
                std::cerr << "StartSettled: the server did not answer for 10 s; restarted"
                          << (ended.empty() ? "" : "; ended before: " + ended) << '\n';
                recorder.Stop();
                server.Stop();
                if (!server.Start() || !recorder.Start()) break;
            }
        }
        latency = server.SinkLatencyUs();
        const bool pulse = server.Kind() == ServerKind::PulseAudio;
        const bool shortLatency = latency >= (pulse ? 1 : 0) && latency < 12000;
        recorded = recorder.Size() > 0;
        connected = server.RecordingConnected();
        settled = recorded && shortLatency && connected ? settled + 1 : 0;
        if (settled == (pulse ? 3 : 1)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string ended = server.Ended();
    std::cerr << "StartSettled: not settled in 30 s; last sink latency " << latency << " us, recorded "
              << recorded << ", recording connected " << connected
              << (ended.empty() ? "" : ", ended: " + ended) << '\n';
    return false;
}

}  // namespace drobinek::test
