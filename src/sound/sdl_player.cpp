// The SDL2 player: SDL's own audio device pulls the sound playing in small pieces
// (one device buffer at a time) on SDL's audio thread.  A sound stopped before its end,
// by a new sound or by silence, fades out over kFadeFrames first.  The device is opened by
// Prepare() or a sound, and closed by the player's own thread once sound has been idle
// for a while; the same thread reports the end of each sound one device buffer after
// its last samples went to the device.
#include "sdl_player.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "decoders.h"
#include "ended_report.h"
#include "libraries.h"

namespace drobinek {
namespace {

using Clock = std::chrono::steady_clock;
using sound::kChannels;
using sound::kFrameBytes;
using sound::kRate;
using sound::PcmPtr;
using sound::Sdl;

constexpr char kName[] = "DrobinekPlus";
constexpr char kIconName[] = "pl.drobinekplus.DrobinekPlus";

}  // namespace

struct SdlPlayer::Impl {
    explicit Impl(Options o) : options(o) {}

    const Options options;
    sound::EndedReport ended;

    // ---- shared with the audio thread, under SDL's device lock
    struct Voice {
        const std::int16_t* samples = nullptr;
        std::size_t frames = 0;
        std::size_t at = 0;
        std::uint64_t number = 0;  // the sound's number for the ended report
    } voice;
    // The fade of a sound stopped before its end, played before the voice.
    std::array<std::int16_t, sound::kFadeFrames * kChannels> fade{};
    std::size_t fadeFrames = 0, fadeAt = 0;
    std::atomic<bool> sounding{false};
    std::atomic<std::uint64_t> handedOver{0};  // the last sound whose last samples went to the device

    // ---- everything else, under `m`
    mutable std::mutex m;
    mutable std::condition_variable cv;
    const Sdl* sdl = nullptr;
    bool subsystem = false;
    SDL_AudioDeviceID device = 0;
    bool openRequested = false;  // Prepare asked the worker to open the device
    bool openFailed = false;     // the last attempt failed; the next Prepare tries again
    bool stop = false;
    Clock::time_point busyUntil{};  // the device closes options.idleClose after this
    std::uint64_t endDue = 0;       // the sound playing whose end is still to be reported
    PcmPtr current;                 // keeps the voice's samples alive
    sound::SoundCache cache;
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

    Clock::duration BufferTime() const {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(options.bufferFrames) / kRate));
    }

    // SDL's audio thread: copies the fade of a sound stopped, the sound playing, then silence.
    static void SDLCALL Fill(void* self, Uint8* stream, int len) {
        auto& impl = *static_cast<Impl*>(self);
        Voice& v = impl.voice;
        const std::size_t frames = static_cast<std::size_t>(len) / kFrameBytes;
        std::size_t n = 0;
        if (impl.fadeAt < impl.fadeFrames) {
            n = std::min(frames, impl.fadeFrames - impl.fadeAt);
            std::memcpy(stream, impl.fade.data() + impl.fadeAt * kChannels, n * kFrameBytes);
            impl.fadeAt += n;
        }
        if (v.samples && v.at < v.frames && n < frames) {
            const std::size_t k = std::min(frames - n, v.frames - v.at);
            std::memcpy(stream + n * kFrameBytes, v.samples + v.at * kChannels, k * kFrameBytes);
            n += k;
            v.at += k;
            if (v.at == v.frames) {
                impl.handedOver.store(v.number);
                impl.sounding.store(false);
            }
        }
        std::memset(stream + n * kFrameBytes, 0, static_cast<std::size_t>(len) - n * kFrameBytes);
    }

    void StartWorkerLocked() {
        if (!worker.joinable()) worker = std::thread([this] { Run(); });
    }

    // Closes the device when it has been idle for options.idleClose; opens it when
    // Prepare asked for it; reports the end of the sound playing once its last
    // buffer has had the time to play.  Sleeps without a timeout while the device is
    // closed.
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
            const Clock::time_point now = Clock::now();
            if (endDue) {
                if (handedOver.load() == endDue && now >= busyUntil) {
                    ended.Post(endDue);
                    endDue = 0;
                    continue;
                }
                if (!Healthy()) {  // the device failed: the sound cannot go on
                    ended.Post(endDue);
                    endDue = 0;
                    continue;
                }
                if (handedOver.load() == endDue) busyUntil = std::min(busyUntil, now + BufferTime());
                cv.wait_until(lock, std::max(busyUntil, now + BufferTime()));
                continue;
            }
            const Clock::time_point closeAt = busyUntil + options.idleClose;
            if (now < closeAt) {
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
        // ALSA prints its own errors when there is no device; one line is enough.
        sound::QuietAlsa();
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
        fadeFrames = fadeAt = 0;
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
        fadeFrames = fadeAt = 0;
        sounding.store(false);
        current.reset();
        if (endDue) ended.Post(endDue);
        endDue = 0;
    }

    // The device for a sound due now: a device the server dropped is opened afresh.
    bool ReadyLocked() {
        StartWorkerLocked();
        if (device && !Healthy()) CloseLocked();
        return OpenLocked();
    }

    // Starts `pcm` once in place of the sound playing (null: silence).  The sound
    // playing fades out first (unless one fades already: the new fade would follow it).
    void PlayLocked(PcmPtr pcm, std::uint64_t number) {
        sdl->LockAudioDevice(device);
        if (fadeAt >= fadeFrames && voice.samples && voice.at < voice.frames) {
            fadeFrames = std::min<std::size_t>(sound::kFadeFrames, voice.frames - voice.at);
            fadeAt = 0;
            sound::FadeOut(voice.samples + voice.at * kChannels, fadeFrames, fade.data());
        }
        voice = pcm ? Voice{pcm->samples, pcm->frames, 0, number} : Voice{};
        sounding.store(pcm != nullptr);
        sdl->UnlockAudioDevice(device);
        const auto length = pcm ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                      static_cast<double>(pcm->frames + sound::kFadeFrames) / kRate))
                                : Clock::duration::zero();
        busyUntil = std::max(busyUntil, Clock::now() + length);
        endDue = pcm ? number : 0;
        if (!pcm) ended.Post(number);  // nothing to play: reported at once
        current = std::move(pcm);      // the sound replaced is freed here, off the audio thread
        cv.notify_all();
    }

    void Play(const std::function<PcmPtr()>& load) {
        std::lock_guard lock(m);
        const std::uint64_t number = ended.NewSound();
        if (!ReadyLocked()) {
            ended.Post(number);
            return;
        }
        PlayLocked(load(), number);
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
    impl_->Play([&] { return impl_->cache.Clip(name); });
}

void SdlPlayer::PlayFile(const std::string& path) {
    impl_->Play([&] { return impl_->cache.File(path); });
}

bool SdlPlayer::IsPlaying() const {
    std::lock_guard lock(impl_->m);
    return impl_->sounding.load() && impl_->Healthy();
}

void SdlPlayer::SetOnEnded(std::function<void()> onEnded) { impl_->ended.Set(std::move(onEnded)); }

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
