// The libpulse player's state machine.  libpulse's threaded main loop runs the
// connection on its own thread; every call into libpulse is made under the loop's lock,
// and every callback runs on that thread with the lock held, so the state below is
// guarded by that one lock.
//
//   no connection --(Prepare or sound)--> connecting --> ready --> stream --> playing
//   playing --(drained)--> stream (ended reported) --(idleClose)--> ready (no stream)
//   any --(server gone)--> no connection (the sound playing is reported as ended)
//
// A sound starts by flushing whatever the stream still holds and writing the new
// sound at once: the server starts it after a tiny pre-buffer and, holding the whole
// sound, plays it through whatever this program is doing meanwhile.
#include "pulse_player.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "decoders.h"
#include "ended_report.h"
#include "libraries.h"

namespace drobinek {
namespace {

using sound::kChannels;
using sound::kFrameBytes;
using sound::kRate;
using sound::PcmPtr;
using sound::Pulse;

constexpr char kName[] = "DrobinekPlus";
constexpr char kIconName[] = "pl.drobinekplus.DrobinekPlus";
constexpr std::size_t kBytesPerSecond = std::size_t{kRate} * kFrameBytes;
// Written at once: the whole of any clip, the first seconds of a long file.
constexpr std::size_t kAheadBytes = 10 * kBytesPerSecond;
// The latency asked of the server (its sink's buffer and what it asks to keep in the
// stream's buffer while a long file plays): short, so that a flush stops a sound at
// once on a server that cannot rewind its sink.  A sound is written beyond it.
constexpr std::uint32_t kTargetBytes = kBytesPerSecond / 20;
// The server starts a sound once this much is there (1.5 ms).
constexpr std::uint32_t kPrebufBytes = 64 * kFrameBytes;
constexpr std::size_t kLeadInBytes = 10 * kBytesPerSecond / 1000 / kFrameBytes * kFrameBytes;
// How long a sound waits for the connection to decide between the server and the
// fallback player.
constexpr auto kConnectWait = std::chrono::milliseconds(1000);

enum class Link { None, Connecting, Ready, Failed };

}  // namespace

struct PulsePlayer::Impl {
    Impl(Options o, std::unique_ptr<SoundPlayer> f) : options(o), fallback(std::move(f)) {}

    const Options options;
    const std::unique_ptr<SoundPlayer> fallback;
    sound::EndedReport ended;
    sound::SoundCache cache;  // the caller's thread only

    const Pulse* pa = nullptr;
    pa_threaded_mainloop* loop = nullptr;

    // ---- under the loop's lock
    pa_context* context = nullptr;
    std::atomic<Link> link{Link::None};
    pa_stream* stream = nullptr;
    bool streamReady = false;
    bool streamWanted = false;      // a Prepare or a sound waits for the stream
    bool dirty = false;             // the stream holds data not known to have played
    PcmPtr sound;                   // the sound being written or played
    std::uint64_t soundNumber = 0;  // its number for the ended report
    std::size_t written = 0;        // bytes of it handed to the server
    pa_operation* drain = nullptr;
    pa_time_event* idleTimer = nullptr;
    std::atomic<bool> playing{false};

    // ---- the caller's thread only
    std::uint64_t fallbackNumber = 0;  // the sound last given to the fallback player

    std::mutex linkMutex;
    std::condition_variable linkChanged;

    struct Locked {
        explicit Locked(Impl& i) : impl(i) { impl.pa->MainloopLock(impl.loop); }
        ~Locked() { impl.pa->MainloopUnlock(impl.loop); }
        Impl& impl;
    };

    ~Impl() {
        if (!loop) return;
        {
            Locked lock(*this);
            DropStreamLocked();
            DropContextLocked();
        }
        pa->MainloopStop(loop);
        pa->MainloopFree(loop);
    }

    // The library and the loop's thread, made once.
    bool Loaded() {
        if (loop) return true;
        if (!pa) pa = Pulse::Get();
        if (!pa) return false;
        loop = pa->MainloopNew();
        if (loop && pa->MainloopStart(loop) < 0) {
            pa->MainloopFree(loop);
            loop = nullptr;
        }
        return loop != nullptr;
    }

    void SetLink(Link l) {
        {
            std::lock_guard lock(linkMutex);
            link.store(l);
        }
        linkChanged.notify_all();
    }

    // ---- the connection

    void ConnectLocked() {
        const Link now = link.load();
        if (now == Link::Ready || now == Link::Connecting) return;
        DropStreamLocked();
        DropContextLocked();
        pa_proplist* props = pa->ProplistNew();
        pa->ProplistSets(props, PA_PROP_APPLICATION_NAME, kName);
        pa->ProplistSets(props, PA_PROP_APPLICATION_ICON_NAME, kIconName);
        context = pa->ContextNew(pa->MainloopApi(loop), kName, props);
        pa->ProplistFree(props);
        if (!context) {
            SetLink(Link::Failed);
            return;
        }
        pa->ContextSetStateCallback(context, &ContextState, this);
        SetLink(Link::Connecting);
        // No server is started for the program: where none runs, the fallback plays.
        if (pa->ContextConnect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            SetLink(Link::Failed);
            if (streamWanted && fallback) fallback->Prepare();
        }
    }

    void DropContextLocked() {
        if (idleTimer) {
            pa->MainloopApi(loop)->time_free(idleTimer);
            idleTimer = nullptr;
        }
        if (!context) return;
        pa->ContextSetStateCallback(context, nullptr, nullptr);
        pa->ContextDisconnect(context);
        pa->ContextUnref(context);
        context = nullptr;
        SetLink(Link::None);
    }

    static void ContextState(pa_context* c, void* self) {
        auto& impl = *static_cast<Impl*>(self);
        switch (impl.pa->ContextGetState(c)) {
            case PA_CONTEXT_READY:
                impl.SetLink(Link::Ready);
                if (impl.streamWanted) impl.MakeStreamLocked();
                break;
            case PA_CONTEXT_FAILED:
            case PA_CONTEXT_TERMINATED:
                // The context itself is dropped by the next connect, outside its callback.
                impl.LoseStreamLocked();
                impl.SetLink(Link::Failed);
                // A question is on its way and no server answers: the fallback gets ready.
                if (impl.streamWanted && impl.fallback) impl.fallback->Prepare();
                break;
            default:
                break;
        }
    }

    // ---- the stream

    void MakeStreamLocked() {
        if (link.load() != Link::Ready) return;
        if (stream) {
            const pa_stream_state_t state = pa->StreamGetState(stream);
            if (state != PA_STREAM_FAILED && state != PA_STREAM_TERMINATED) return;
            DropStreamLocked();
        }
        const pa_sample_spec spec{PA_SAMPLE_S16NE, kRate, kChannels};
        pa_proplist* props = pa->ProplistNew();
        pa->ProplistSets(props, PA_PROP_MEDIA_NAME, kName);
        stream = pa->StreamNew(context, kName, &spec, nullptr, props);
        pa->ProplistFree(props);
        if (!stream) return;
        pa->StreamSetStateCallback(stream, &StreamState, this);
        pa->StreamSetWriteCallback(stream, &StreamWrite, this);
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = kTargetBytes;
        attr.prebuf = kPrebufBytes;
        attr.minreq = static_cast<std::uint32_t>(-1);
        attr.fragsize = static_cast<std::uint32_t>(-1);
        if (pa->StreamConnectPlayback(stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0) LoseStreamLocked();
    }

    // Closes the stream (not from inside its own callback).
    void DropStreamLocked() {
        if (!stream) return;
        CancelDrainLocked();
        pa->StreamSetStateCallback(stream, nullptr, nullptr);
        pa->StreamSetWriteCallback(stream, nullptr, nullptr);
        pa->StreamDisconnect(stream);
        pa->StreamUnref(stream);
        stream = nullptr;
        streamReady = false;
        dirty = false;
    }

    // The stream failed or its server went away: the sound playing has ended.
    void LoseStreamLocked() {
        CancelDrainLocked();
        streamReady = false;
        if (playing.exchange(false)) ended.Post(soundNumber);
        sound.reset();
    }

    static void StreamState(pa_stream* s, void* self) {
        auto& impl = *static_cast<Impl*>(self);
        switch (impl.pa->StreamGetState(s)) {
            case PA_STREAM_READY:
                impl.streamReady = true;
                impl.dirty = false;
                if (impl.sound) impl.StartLocked();
                break;
            case PA_STREAM_FAILED:
            case PA_STREAM_TERMINATED:
                impl.LoseStreamLocked();
                break;
            default:
                break;
        }
    }

    // The server asks for more: the rest of a long sound.
    static void StreamWrite(pa_stream*, std::size_t, void* self) {
        auto& impl = *static_cast<Impl*>(self);
        if (impl.sound && impl.streamReady) impl.WriteLocked(impl.pa->StreamWritableSize(impl.stream));
    }

    void WriteLocked(std::size_t most) {
        const std::size_t left = sound->Bytes() - written;
        const std::size_t n = std::min(left, most) / kFrameBytes * kFrameBytes;
        if (n > 0) {
            if (pa->StreamWrite(stream, sound->Data() + written, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
            written += n;
            dirty = true;
        }
        if (written == sound->Bytes() && !drain) drain = pa->StreamDrain(stream, &Drained, this);
    }

    void CancelDrainLocked() {
        if (!drain) return;
        pa->OperationCancel(drain);
        pa->OperationUnref(drain);
        drain = nullptr;
    }

    static void Drained(pa_stream*, int success, void* self) {
        auto& impl = *static_cast<Impl*>(self);
        if (impl.drain) {
            impl.pa->OperationUnref(impl.drain);
            impl.drain = nullptr;
        }
        if (!success) return;
        impl.dirty = false;
        impl.sound.reset();
        if (impl.playing.exchange(false)) impl.ended.Post(impl.soundNumber);
        impl.ArmIdleLocked();
    }

    // Starts `sound` in place of whatever the stream holds.
    void StartLocked() {
        CancelDrainLocked();
        if (dirty) {
            if (pa_operation* o = pa->StreamFlush(stream, nullptr, nullptr)) pa->OperationUnref(o);
            dirty = false;
        }
        written = 0;
        static const std::vector<unsigned char> leadIn(kLeadInBytes, 0);
        if (pa->StreamWrite(stream, leadIn.data(), leadIn.size(), nullptr, 0, PA_SEEK_RELATIVE) == 0) dirty = true;
        WriteLocked(kAheadBytes);
    }

    // ---- idle

    void ArmIdleLocked() {
        if (!context) return;
        const pa_usec_t at = pa->RtclockNow() + static_cast<pa_usec_t>(options.idleClose.count()) * 1000;
        if (idleTimer)
            pa->ContextRttimeRestart(context, idleTimer, at);
        else
            idleTimer = pa->ContextRttimeNew(context, at, &IdleFor, this);
    }

    static void IdleFor(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
        auto& impl = *static_cast<Impl*>(self);
        if (impl.playing.load() || impl.sound) return;  // the end of the sound arms it again
        impl.streamWanted = false;
        impl.DropStreamLocked();
    }

    // ---- the calls

    // Waits (at most kConnectWait) until a connection being made succeeds or fails;
    // true when it is there.
    bool WaitForLink() {
        std::unique_lock lock(linkMutex);
        linkChanged.wait_for(lock, kConnectWait, [this] { return link.load() != Link::Connecting; });
        const Link l = link.load();
        return l == Link::Ready || l == Link::Connecting;
    }

    void Play(const std::function<PcmPtr()>& load, const std::function<void(SoundPlayer&)>& viaFallback) {
        const std::uint64_t number = ended.NewSound();
        bool server = Loaded();
        if (server) {
            Locked lock(*this);
            ConnectLocked();
        }
        server = server && WaitForLink();
        if (!server) {
            {
                if (loop) {
                    Locked lock(*this);
                    CancelDrainLocked();
                    sound.reset();
                    playing.store(false);
                }
            }
            if (fallback) {
                fallbackNumber = number;
                viaFallback(*fallback);
            } else {
                ended.Post(number);
            }
            return;
        }
        if (fallback && fallback->IsPlaying()) fallback->PlayClip("");  // silence there
        PcmPtr pcm = load();
        Locked lock(*this);
        if (idleTimer) pa->MainloopApi(loop)->time_restart(idleTimer, nullptr);  // off while a sound plays
        if (!pcm) {
            // Silence in place of the sound playing, reported at once.
            CancelDrainLocked();
            if (dirty && streamReady) {
                if (pa_operation* o = pa->StreamFlush(stream, nullptr, nullptr)) pa->OperationUnref(o);
                dirty = false;
            }
            sound.reset();
            playing.store(false);
            ended.Post(number);
            ArmIdleLocked();
            return;
        }
        sound = std::move(pcm);
        soundNumber = number;
        written = 0;
        playing.store(true);
        streamWanted = true;
        if (streamReady)
            StartLocked();
        else
            MakeStreamLocked();  // the sound starts when the stream is ready
    }
};

PulsePlayer::PulsePlayer(Options options, std::unique_ptr<SoundPlayer> fallback)
    : impl_(std::make_unique<Impl>(options, std::move(fallback))) {
    if (impl_->fallback) {
        impl_->fallback->SetOnEnded([impl = impl_.get()] { impl->ended.Post(impl->fallbackNumber); });
    }
}

PulsePlayer::~PulsePlayer() = default;

void PulsePlayer::PlayClip(std::string_view name) {
    impl_->Play([&] { return impl_->cache.Clip(name); }, [&](SoundPlayer& p) { p.PlayClip(name); });
}

void PulsePlayer::PlayFile(const std::string& path) {
    impl_->Play([&] { return impl_->cache.File(path); }, [&](SoundPlayer& p) { p.PlayFile(path); });
}

bool PulsePlayer::IsPlaying() const {
    return impl_->playing.load() || (impl_->fallback && impl_->fallback->IsPlaying());
}

void PulsePlayer::Prepare() {
    if (!impl_->Loaded()) {
        if (impl_->fallback) impl_->fallback->Prepare();
        return;
    }
    Impl::Locked lock(*impl_);
    impl_->streamWanted = true;
    impl_->ConnectLocked();  // where it fails, the fallback is prepared
    impl_->MakeStreamLocked();
    if (!impl_->playing.load()) impl_->ArmIdleLocked();
}

void PulsePlayer::SetOnEnded(std::function<void()> onEnded) { impl_->ended.Set(std::move(onEnded)); }

bool PulsePlayer::Connected() const { return impl_->link.load() == Link::Ready; }

bool PulsePlayer::HasStream() const {
    if (!impl_->loop) return false;
    Impl::Locked lock(*impl_);
    return impl_->stream != nullptr;
}

}  // namespace drobinek
