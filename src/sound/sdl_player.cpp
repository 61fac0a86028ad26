#include "sdl_player.h"

#include <SDL.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>
#include <QObject>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "clips.h"

namespace drobinek {
namespace {

using Clock = std::chrono::steady_clock;

// The device format, which is also the format of every clip: no conversion on the way.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kFrameBytes = kChannels * 2;
// A sound file is read whole; a longer file is not played, and of a decoded sound at
// most this much is kept (the shout lasts about a second).
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
constexpr std::size_t kMaxSeconds = 60;
constexpr char kName[] = "DrobinekPlus";
constexpr char kIconName[] = "pl.drobinekplus.DrobinekPlus";

template <class F>
bool Bind(void* lib, F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    return f != nullptr;
}

// SDL2 is loaded when the device first opens, not with the program (the program names
// no SDL symbol and is linked with --as-needed).  Loaded once, kept for the process.
struct Sdl {
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&::SDL_LockAudioDevice) LockAudioDevice;
    decltype(&::SDL_UnlockAudioDevice) UnlockAudioDevice;
    decltype(&::SDL_GetAudioDeviceStatus) GetAudioDeviceStatus;
    decltype(&::SDL_RWFromConstMem) RWFromConstMem;
    decltype(&::SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&::SDL_FreeWAV) FreeWAV;
    decltype(&::SDL_NewAudioStream) NewAudioStream;
    decltype(&::SDL_AudioStreamPut) AudioStreamPut;
    decltype(&::SDL_AudioStreamFlush) AudioStreamFlush;
    decltype(&::SDL_AudioStreamAvailable) AudioStreamAvailable;
    decltype(&::SDL_AudioStreamGet) AudioStreamGet;
    decltype(&::SDL_FreeAudioStream) FreeAudioStream;
    decltype(&::SDL_TLSCleanup) TLSCleanup = nullptr;  // SDL 2.0.16 and later; optional

    // Null when SDL2 cannot be loaded (then no sound).
    static const Sdl* Get() {
        static const Sdl* const sdl = Load();
        return sdl;
    }

private:
    static const Sdl* Load() {
        void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return nullptr;
        static Sdl s;
        const bool ok = Bind(lib, s.SetHint, "SDL_SetHint") && Bind(lib, s.InitSubSystem, "SDL_InitSubSystem") &&
                        Bind(lib, s.QuitSubSystem, "SDL_QuitSubSystem") &&
                        Bind(lib, s.OpenAudioDevice, "SDL_OpenAudioDevice") &&
                        Bind(lib, s.CloseAudioDevice, "SDL_CloseAudioDevice") &&
                        Bind(lib, s.PauseAudioDevice, "SDL_PauseAudioDevice") &&
                        Bind(lib, s.LockAudioDevice, "SDL_LockAudioDevice") &&
                        Bind(lib, s.UnlockAudioDevice, "SDL_UnlockAudioDevice") &&
                        Bind(lib, s.GetAudioDeviceStatus, "SDL_GetAudioDeviceStatus") &&
                        Bind(lib, s.RWFromConstMem, "SDL_RWFromConstMem") && Bind(lib, s.LoadWAV_RW, "SDL_LoadWAV_RW") &&
                        Bind(lib, s.FreeWAV, "SDL_FreeWAV") && Bind(lib, s.NewAudioStream, "SDL_NewAudioStream") &&
                        Bind(lib, s.AudioStreamPut, "SDL_AudioStreamPut") &&
                        Bind(lib, s.AudioStreamFlush, "SDL_AudioStreamFlush") &&
                        Bind(lib, s.AudioStreamAvailable, "SDL_AudioStreamAvailable") &&
                        Bind(lib, s.AudioStreamGet, "SDL_AudioStreamGet") &&
                        Bind(lib, s.FreeAudioStream, "SDL_FreeAudioStream");
        Bind(lib, s.TLSCleanup, "SDL_TLSCleanup");
        return ok ? &s : nullptr;
    }
};

// libvorbisfile, loaded the first time an Ogg file is played.
struct Vorbis {
    decltype(&::ov_open_callbacks) OpenCallbacks;
    decltype(&::ov_info) Info;
    decltype(&::ov_read) Read;
    decltype(&::ov_clear) Clear;

    static const Vorbis* Get() {
        static const Vorbis* const vorbis = Load();
        return vorbis;
    }

private:
    static const Vorbis* Load() {
        void* lib = dlopen("libvorbisfile.so.3", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return nullptr;
        static Vorbis v;
        const bool ok = Bind(lib, v.OpenCallbacks, "ov_open_callbacks") && Bind(lib, v.Info, "ov_info") &&
                        Bind(lib, v.Read, "ov_read") && Bind(lib, v.Clear, "ov_clear");
        return ok ? &v : nullptr;
    }
};

// A sound in the device format (interleaved 16-bit stereo at 44100 Hz): read in place
// from the program's resources, or owned.
struct Pcm {
    std::vector<Sint16> owned;
    const Sint16* samples = nullptr;
    std::size_t frames = 0;
};
using PcmPtr = std::shared_ptr<const Pcm>;

PcmPtr Owned(std::vector<Sint16> samples) {
    auto pcm = std::make_shared<Pcm>();
    pcm->owned = std::move(samples);
    pcm->samples = pcm->owned.data();
    pcm->frames = pcm->owned.size() / kChannels;
    return pcm->frames ? pcm : nullptr;
}

std::uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24); }
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The samples of a WAV file that is already in the device format (PCM, 2 channels,
// 44100 Hz, 16-bit little-endian), without a copy; null for any other file.
PcmPtr InPlace(std::span<const unsigned char> f) {
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN || f.size() < 12 || std::memcmp(f.data(), "RIFF", 4) != 0 ||
        std::memcmp(f.data() + 8, "WAVE", 4) != 0)
        return nullptr;
    bool formatOk = false;
    std::size_t at = 12;
    while (at + 8 <= f.size()) {
        const unsigned char* c = f.data() + at;
        const std::size_t size = Le32(c + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(c, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > f.size()) return nullptr;
            const unsigned char* p = f.data() + body;
            formatOk = Le16(p) == 1 && Le16(p + 2) == kChannels && Le32(p + 4) == kRate && Le16(p + 12) == kFrameBytes &&
                       Le16(p + 14) == 16;
        } else if (std::memcmp(c, "data", 4) == 0) {
            // Samples not on a 2-byte boundary are copied instead (DecodeWav).
            if (!formatOk || reinterpret_cast<std::uintptr_t>(f.data() + body) % alignof(Sint16) != 0) return nullptr;
            const std::size_t bytes = std::min(size, f.size() - body);
            auto pcm = std::make_shared<Pcm>();
            pcm->samples = reinterpret_cast<const Sint16*>(f.data() + body);
            pcm->frames = bytes / kFrameBytes;
            return pcm->frames ? pcm : nullptr;
        }
        if (size > f.size() - body) return nullptr;
        at = body + size + (size & 1);
    }
    return nullptr;
}

// Any PCM in SDL's terms converted to the device format; null when SDL cannot.
PcmPtr Convert(const Sdl& sdl, SDL_AudioFormat format, int channels, int rate, const Uint8* data, std::size_t bytes) {
    if (channels < 1 || rate < 1 || bytes == 0) return nullptr;
    SDL_AudioStream* stream = sdl.NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, kChannels, kRate);
    if (!stream) return nullptr;
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * SDL_AUDIO_BITSIZE(format) / 8;
    bytes = std::min(bytes, kMaxSeconds * static_cast<std::size_t>(rate) * frameBytes);
    bytes -= bytes % frameBytes;
    bool ok = true;
    for (std::size_t at = 0; ok && at < bytes;) {
        const std::size_t n = std::min<std::size_t>(bytes - at, std::size_t{1} << 20);
        ok = sdl.AudioStreamPut(stream, data + at, static_cast<int>(n)) == 0;
        at += n;
    }
    std::vector<Sint16> out;
    if (ok && sdl.AudioStreamFlush(stream) == 0) {
        const int available = std::min(sdl.AudioStreamAvailable(stream), static_cast<int>(kMaxSeconds * kRate * kFrameBytes));
        out.resize(static_cast<std::size_t>(std::max(available, 0)) / 2);
        const int got = sdl.AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * 2));
        out.resize(got > 0 ? static_cast<std::size_t>(got) / kFrameBytes * kChannels : 0);
    }
    sdl.FreeAudioStream(stream);
    return Owned(std::move(out));
}

PcmPtr DecodeWav(const Sdl& sdl, std::span<const unsigned char> f) {
    if (f.empty() || f.size() > kMaxFileBytes) return nullptr;
    SDL_RWops* rw = sdl.RWFromConstMem(f.data(), static_cast<int>(f.size()));
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!rw || !sdl.LoadWAV_RW(rw, 1, &spec, &buf, &len)) return nullptr;
    PcmPtr pcm = Convert(sdl, spec.format, spec.channels, spec.freq, buf, len);
    sdl.FreeWAV(buf);
    return pcm;
}

// Reading an Ogg file from memory for libvorbisfile.
struct Memory {
    std::span<const unsigned char> bytes;
    std::size_t at = 0;

    static std::size_t Read(void* out, std::size_t size, std::size_t count, void* self) {
        auto& m = *static_cast<Memory*>(self);
        if (size == 0) return 0;
        const std::size_t n = std::min(count, (m.bytes.size() - m.at) / size);
        std::memcpy(out, m.bytes.data() + m.at, n * size);
        m.at += n * size;
        return n;
    }
    static int Seek(void* self, ogg_int64_t offset, int whence) {
        auto& m = *static_cast<Memory*>(self);
        const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m.at)
                                                                              : static_cast<ogg_int64_t>(m.bytes.size());
        const ogg_int64_t to = base + offset;
        if (to < 0 || to > static_cast<ogg_int64_t>(m.bytes.size())) return -1;
        m.at = static_cast<std::size_t>(to);
        return 0;
    }
    static long Tell(void* self) { return static_cast<long>(static_cast<Memory*>(self)->at); }
};

PcmPtr DecodeOgg(const Sdl& sdl, std::span<const unsigned char> f) {
    const Vorbis* vorbis = Vorbis::Get();
    if (!vorbis) return nullptr;
    Memory memory{f};
    OggVorbis_File vf;
    const ov_callbacks callbacks{&Memory::Read, &Memory::Seek, nullptr, &Memory::Tell};
    if (vorbis->OpenCallbacks(&memory, &vf, nullptr, 0, callbacks) != 0) return nullptr;
    PcmPtr pcm;
    if (const vorbis_info* info = vorbis->Info(&vf, -1); info && info->channels > 0 && info->rate > 0) {
        const int channels = info->channels;
        const long rate = info->rate;
        const std::size_t limit = kMaxSeconds * static_cast<std::size_t>(rate) * static_cast<std::size_t>(channels) * 2;
        std::vector<Uint8> raw;
        char buf[8192];
        int section = 0;
        while (raw.size() < limit) {
            const long n = vorbis->Read(&vf, buf, sizeof buf, 0, 2, 1, &section);
            if (n == OV_HOLE) continue;  // a gap in the data: go on after it
            if (n <= 0) break;
            // A chained file whose later part has another layout is cut there.
            const vorbis_info* now = vorbis->Info(&vf, section);
            if (!now || now->channels != channels || now->rate != rate) break;
            raw.insert(raw.end(), buf, buf + n);
        }
        pcm = Convert(sdl, AUDIO_S16LSB, channels, static_cast<int>(rate), raw.data(), raw.size());
    }
    vorbis->Clear(&vf);
    return pcm;
}

// What identifies the content of a file without reading it.
struct FileKey {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const FileKey& o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

struct SdlPlayer::Impl {
    explicit Impl(Options o) : options(o) {}

    const Options options;

    // ---- shared with the audio thread, under SDL's device lock
    struct Voice {
        const Sint16* samples = nullptr;
        std::size_t frames = 0;
        std::size_t at = 0;
    } voice;
    std::atomic<bool> sounding{false};

    // Ended reports are posted to this object, which lives in the player's thread.
    QObject anchor;
    // Posts one "ended" report; it reaches onEnded later, from the player's event loop.
    void PostEnded() {
        QMetaObject::invokeMethod(
            &anchor,
            [this] {
                std::function<void()> f;
                {
                    std::lock_guard lock(m);
                    f = onEnded;
                }
                if (f) f();
            },
            Qt::QueuedConnection);
    }

    // ---- everything else, under `m`
    mutable std::mutex m;
    std::function<void()> onEnded;
    mutable std::condition_variable cv;
    const Sdl* sdl = nullptr;
    bool subsystem = false;
    SDL_AudioDeviceID device = 0;
    bool openRequested = false;  // Prepare asked the worker to open the device
    bool openFailed = false;     // the last attempt failed; the next Prepare tries again
    bool stop = false;
    Clock::time_point busyUntil{};  // the device closes options.idleClose after this
    PcmPtr current;                 // keeps the voice's samples alive
    std::map<std::string, PcmPtr, std::less<>> clips;
    std::string filePath;
    FileKey fileKey;
    PcmPtr file;
    std::thread worker;

    ~Impl() {
        {
            std::lock_guard lock(m);
            stop = true;
        }
        cv.notify_all();
        if (worker.joinable()) worker.join();
        std::lock_guard lock(m);
        CloseLocked();
        if (subsystem) sdl->QuitSubSystem(SDL_INIT_AUDIO);
    }

    // SDL's audio thread: copies the sound playing, then silence.
    static void SDLCALL Fill(void* self, Uint8* stream, int len) {
        auto& impl = *static_cast<Impl*>(self);
        Voice& v = impl.voice;
        const std::size_t frames = static_cast<std::size_t>(len) / kFrameBytes;
        std::size_t n = 0;
        if (v.samples && v.at < v.frames) {
            n = std::min(frames, v.frames - v.at);
            std::memcpy(stream, v.samples + v.at * kChannels, n * kFrameBytes);
            v.at += n;
            if (v.at == v.frames) {
                impl.sounding.store(false);
                impl.PostEnded();  // played to its end
            }
        }
        std::memset(stream + n * kFrameBytes, 0, static_cast<std::size_t>(len) - n * kFrameBytes);
    }

    void StartWorkerLocked() {
        if (!worker.joinable()) worker = std::thread([this] { Run(); });
    }

    // Closes the device when it has been idle for options.idleClose; opens it when
    // Prepare asked for it.  Sleeps without a timeout while the device is closed.
    void Run() {
        std::unique_lock lock(m);
        while (!stop) {
            if (openRequested) {
                if (!device) OpenLocked();
                openRequested = false;
                cv.notify_all();
                continue;
            }
            if (!device) {
                cv.wait(lock);
                continue;
            }
            const Clock::time_point closeAt = busyUntil + options.idleClose;
            if (Clock::now() < closeAt) {
                cv.wait_until(lock, closeAt);
                continue;
            }
            if (sounding.load() && Healthy()) {
                busyUntil = Clock::now();  // still playing (a slow device): wait for its end
                continue;
            }
            CloseLocked();
        }
        // SDL keeps per-thread data (its error text) for threads it did not start.
        if (sdl && sdl->TLSCleanup) sdl->TLSCleanup();
    }

    bool Healthy() const { return device && sdl->GetAudioDeviceStatus(device) == SDL_AUDIO_PLAYING; }

    bool OpenLocked() {
        if (device) return true;
        if (openFailed) return false;
        if (!sdl) sdl = Sdl::Get();
        if (!sdl) {
            openFailed = true;
            return false;
        }
        // Twice: the first attempt may use a connection to a sound server that has
        // gone away since; the second starts SDL's audio afresh.
        for (int attempt = 0; attempt < 2 && !device; ++attempt) {
            if (!subsystem) {
                // The program owns SIGINT and SIGTERM; SDL must not turn them into events
                // that nobody reads.
                sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
                sdl->SetHint(SDL_HINT_APP_NAME, kName);
                sdl->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, kName);
                sdl->SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, kName);
                if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) continue;
                subsystem = true;
            }
            SDL_AudioSpec want{};
            want.freq = kRate;
            want.format = AUDIO_S16SYS;
            want.channels = kChannels;
            want.samples = static_cast<Uint16>(options.bufferFrames);
            want.callback = &Fill;
            want.userdata = this;
            SDL_AudioSpec have{};
            device = sdl->OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (!device) {
                sdl->QuitSubSystem(SDL_INIT_AUDIO);
                subsystem = false;
            }
        }
        if (!device) {
            openFailed = true;
            return false;
        }
        voice = {};
        sounding.store(false);
        current.reset();
        busyUntil = std::max(busyUntil, Clock::now());
        sdl->PauseAudioDevice(device, 0);
        cv.notify_all();
        return true;
    }

    void CloseLocked() {
        if (!device) return;
        sdl->CloseAudioDevice(device);
        device = 0;
        voice = {};
        if (sounding.exchange(false)) PostEnded();  // the device went with the sound
        current.reset();
    }

    // The device for a sound due now: a device the server dropped is opened afresh.
    bool ReadyLocked() {
        StartWorkerLocked();
        if (device && !Healthy()) CloseLocked();
        return OpenLocked();
    }

    // Starts `pcm` once in place of the sound playing (null: silence).
    void PlayLocked(PcmPtr pcm) {
        sdl->LockAudioDevice(device);
        voice = pcm ? Voice{pcm->samples, pcm->frames, 0} : Voice{};
        sounding.store(pcm != nullptr);
        sdl->UnlockAudioDevice(device);
        const auto length = pcm ? std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(static_cast<double>(pcm->frames) / kRate))
                                : Clock::duration::zero();
        busyUntil = std::max(busyUntil, Clock::now() + length);
        if (!pcm) PostEnded();  // nothing to play: its end at once
        current = std::move(pcm);  // the sound replaced is freed here, off the audio thread
        cv.notify_all();
    }

    PcmPtr Clip(std::string_view name) {
        const std::string key = Upper(name);
        if (const auto it = clips.find(key); it != clips.end()) return it->second;
        const auto data = ClipData(key);
        PcmPtr pcm = InPlace(data);
        if (!pcm && !data.empty()) pcm = DecodeWav(*sdl, data);
        if (pcm) clips.emplace(key, pcm);
        return pcm;
    }

    // The file as it is now: the decoded copy is kept only while the file is unchanged.
    PcmPtr File(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return nullptr;
        struct stat st {};
        PcmPtr pcm;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
            static_cast<std::size_t>(st.st_size) <= kMaxFileBytes) {
            const FileKey key{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
            if (file && path == filePath && key == fileKey) {
                pcm = file;
            } else {
                std::vector<unsigned char> bytes(static_cast<std::size_t>(st.st_size));
                std::size_t got = 0;
                while (got < bytes.size()) {
                    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
                    if (n <= 0) break;
                    got += static_cast<std::size_t>(n);
                }
                bytes.resize(got);
                pcm = got >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0 ? DecodeOgg(*sdl, bytes)
                                                                            : DecodeWav(*sdl, bytes);
                file = pcm;
                filePath = path;
                fileKey = key;
            }
        }
        ::close(fd);
        return pcm;
    }
};

SdlPlayer::SdlPlayer() : SdlPlayer(Options{}) {}

SdlPlayer::SdlPlayer(Options options) : impl_(std::make_unique<Impl>(options)) {
    // The sound server shows the stream under the program's name and icon.  SDL sets
    // the names; the icon reaches PulseAudio (and PipeWire's pulse server) only through
    // libpulse's environment.  Set here, before the program starts any thread.
    setenv("PULSE_PROP_application.icon_name", kIconName, 0);
}

SdlPlayer::~SdlPlayer() = default;

void SdlPlayer::PlayClip(std::string_view name) {
    std::lock_guard lock(impl_->m);
    if (!impl_->ReadyLocked()) return impl_->PostEnded();
    impl_->PlayLocked(impl_->Clip(name));
}

void SdlPlayer::PlayFile(const std::string& path) {
    std::lock_guard lock(impl_->m);
    if (!impl_->ReadyLocked()) return impl_->PostEnded();
    impl_->PlayLocked(impl_->File(path));
}

void SdlPlayer::SetOnEnded(std::function<void()> onEnded) {
    std::lock_guard lock(impl_->m);
    impl_->onEnded = std::move(onEnded);
}

bool SdlPlayer::IsPlaying() const {
    std::lock_guard lock(impl_->m);
    return impl_->sounding.load() && impl_->Healthy();
}

void SdlPlayer::Prepare() {
    std::lock_guard lock(impl_->m);
    impl_->StartWorkerLocked();
    if (impl_->device && !impl_->Healthy()) impl_->CloseLocked();
    impl_->busyUntil = std::max(impl_->busyUntil, Clock::now());
    if (!impl_->device) {
        impl_->openFailed = false;
        impl_->openRequested = true;
    }
    impl_->cv.notify_all();
}

bool SdlPlayer::HasDevice() const {
    std::lock_guard lock(impl_->m);
    return impl_->device != 0;
}

bool SdlPlayer::WaitUntilPrepared(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->m);
    impl_->cv.wait_for(lock, timeout, [this] { return !impl_->openRequested; });
    return impl_->device != 0;
}

}  // namespace drobinek
