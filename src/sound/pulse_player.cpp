// The libpulse player's state machine.  libpulse's threaded main loop runs the
// connection on its own thread; every call into libpulse is made under the loop's lock,
// and every callback runs on that thread with the lock held, so the state below is
// guarded by that one lock.
//
//   no connection --(Prepare or sound)--> connecting --> ready --> stream --> playing
//   playing --(drained)--> stream (ended reported) --(idleClose)--> ready (no stream),
//                                                                   or stream corked
//   connecting --(no server)--> failed: the sound goes to the fallback player
//   any --(server gone)--> failed (the sound playing is reported as ended); the next
//                          Prepare or sound connects afresh
//
// A sound starts by flushing whatever the stream still holds and writing 10 ms of
// silence (PulseAudio only, see kLeadInBytes) and then the whole sound at once: the server starts it after a tiny
// pre-buffer and, holding all of it, plays it through whatever this program is doing
// meanwhile.  A sound that cuts a playing one whose place in the stream is known
// fades that one out instead of flushing it (CutWithFadeLocked); so does silence,
// through a short silent sound that cuts it (StopWithFadeLocked).
#include "pulse_player.h"

#include <sys/time.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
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
// The server starts a sound once this much is there (1.5 ms).
constexpr std::uint32_t kPrebufBytes = 64 * kFrameBytes;
// Silence written before each sound on PulseAudio: a stream that starts makes its sink
// rewind to mix it in at once, and what the sink had already handed to a recorder of its
// monitor is not handed again, so the start of every new sound would be missing there.
// PipeWire's pulse server does not rewind; there the sound starts at once.
constexpr std::size_t kLeadInBytes = 10 * kBytesPerSecond / 1000 / kFrameBytes * kFrameBytes;
// How far ahead of the server's last known read position a cut's fade is written on
// PulseAudio.  The position is known as of the server's
// last word, and a sink may have taken a block more since: 10 ms were too few for a
// null sink, whose monitor then lost the start of the fade (about one cut in six).
constexpr std::size_t kCutAheadBytes = 30 * kBytesPerSecond / 1000 / kFrameBytes * kFrameBytes;
// The same on PipeWire, which does not rewind: a fade written where the graph has
// already read is partly lost, and the sound jumps (a click).  Its position is known
// per cycle (1024 frames at 48 kHz by default, 21 ms), so two cycles and a little more.
constexpr std::size_t kPipeWireCutAheadBytes = 45 * kBytesPerSecond / 1000 / kFrameBytes * kFrameBytes;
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
    // The stream has drained (or may have: a drain cut short) since its last flush.
    // PipeWire's pulse server keeps a drained stream draining, and plays nothing
    // written to it, until it is flushed.
    bool drained = false;
    bool corked = false;            // the stream is corked (idle)
    bool leadIn = true;             // silence goes before each sound (not on PipeWire)
    // What the stream holds past a write at an absolute place stays there and plays
    // (PulseAudio's queue); PipeWire's pulse server ends the stream's data with that write.
    bool tailStays = true;
    PcmPtr sound;                   // the sound being written or played
    std::uint64_t soundNumber = 0;  // its number for the ended report
    std::size_t written = 0;        // bytes of it handed to the server
    pa_operation* drain = nullptr;
    pa_time_event* idleTimer = nullptr;
    // Where the sound's first sample sits in the stream (an absolute byte index, as the
    // server counts; -1 until known), and the sound a new one cuts with a fade.
    std::int64_t dataStart = -1;
    pa_operation* timing = nullptr;
    PcmPtr cutting;
    std::int64_t cuttingStart = -1;
    // On PulseAudio a sound shorter than the rest of the one it cut is followed by
    // silence up to where that one would have ended; its end is then found by the played
    // position.  Not on PipeWire: there the cut ends the stream's data, the sound drains
    // as any other, and no flush by an estimated position (which runs ahead of what the
    // graph has played there) can take the fade and the end of the sound before them.
    bool padded = false;
    // Where that silence ends (absolute bytes; -1: none in the stream), so that a later
    // cut pads over it too.
    std::int64_t paddedEnd = -1;
    pa_time_event* endTimer = nullptr;
    // The server is asked where the stream stands while a sound plays, more and more
    // seldom (libpulse's automatic updates would go on while the stream is corked, on
    // a server that does not tell it the sink has suspended: PipeWire's).
    pa_time_event* timingTimer = nullptr;
    pa_usec_t timingEvery = 0;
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

    void Trace(const char* step) const {
        if (options.trace) options.trace(step);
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
        for (pa_time_event** e : {&idleTimer, &endTimer, &timingTimer}) {
            if (*e) pa->MainloopApi(loop)->time_free(*e);
            *e = nullptr;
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
                impl.leadIn = true;
                impl.tailStays = true;
                if (pa_operation* o = impl.pa->ContextGetServerInfo(c, &ServerKnown, self)) impl.pa->OperationUnref(o);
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

    // PipeWire's pulse server names itself "PulseAudio (on PipeWire x.y.z)".
    static void ServerKnown(pa_context*, const pa_server_info* info, void* self) {
        if (info && info->server_name && std::strstr(info->server_name, "PipeWire")) {
            static_cast<Impl*>(self)->leadIn = false;
            static_cast<Impl*>(self)->tailStays = false;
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
        Trace("stream-new");
        pa->StreamSetStateCallback(stream, &StreamState, this);
        pa->StreamSetWriteCallback(stream, &StreamWrite, this);
        pa->StreamSetStartedCallback(stream, &StreamStarted, this);
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = static_cast<std::uint32_t>(TargetBytes());
        attr.prebuf = kPrebufBytes;
        attr.minreq = static_cast<std::uint32_t>(-1);
        attr.fragsize = static_cast<std::uint32_t>(-1);
        if (pa->StreamConnectPlayback(stream, nullptr, &attr,
                                       static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING),
                                       nullptr, nullptr) < 0) LoseStreamLocked();
    }

    // Closes the stream (not from inside its own callback).
    void DropStreamLocked() {
        if (!stream) return;
        CancelDrainLocked();
        pa->StreamSetStateCallback(stream, nullptr, nullptr);
        pa->StreamSetWriteCallback(stream, nullptr, nullptr);
        pa->StreamSetStartedCallback(stream, nullptr, nullptr);
        pa->StreamDisconnect(stream);
        pa->StreamUnref(stream);
        stream = nullptr;
        streamReady = false;
        dirty = false;
        drained = false;
        corked = false;
        dataStart = -1;
        paddedEnd = -1;
    }

    // The stream failed or its server went away: the sound playing has ended.
    void LoseStreamLocked() {
        CancelDrainLocked();
        streamReady = false;
        dataStart = -1;
        paddedEnd = -1;
        cutting.reset();
        if (playing.exchange(false)) ended.Post(soundNumber);
        sound.reset();
    }

    static void StreamState(pa_stream* s, void* self) {
        auto& impl = *static_cast<Impl*>(self);
        switch (impl.pa->StreamGetState(s)) {
            case PA_STREAM_READY:
                impl.Trace("stream-ready");
                impl.streamReady = true;
                impl.dirty = false;
                impl.drained = false;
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

    // The server's word that it has begun to play the stream (after its pre-buffer).
    static void StreamStarted(pa_stream*, void* self) { static_cast<Impl*>(self)->Trace("started"); }

    void WriteLocked(std::size_t most) {
        const std::size_t left = sound->Bytes() - written;
        const std::size_t n = std::min(left, most) / kFrameBytes * kFrameBytes;
        if (n > 0) {
            if (pa->StreamWrite(stream, sound->Data() + written, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
            written += n;
            dirty = true;
        }
        if (written == sound->Bytes() && !drain && !padded) drain = pa->StreamDrain(stream, &Drained, this);
    }

    void CancelDrainLocked() {
        for (pa_operation** o : {&drain, &timing}) {
            if (!*o) continue;
            pa->OperationCancel(*o);
            pa->OperationUnref(*o);
            *o = nullptr;
        }
        if (endTimer) pa->MainloopApi(loop)->time_restart(endTimer, nullptr);
        padded = false;
    }

    static void Drained(pa_stream*, int success, void* self) {
        auto& impl = *static_cast<Impl*>(self);
        if (impl.drain) {
            impl.pa->OperationUnref(impl.drain);
            impl.drain = nullptr;
        }
        if (success) impl.EndedLocked();
    }

    void EndedLocked() {
        Trace("ended");
        dirty = false;
        drained = true;
        sound.reset();
        dataStart = -1;
        paddedEnd = -1;
        if (playing.exchange(false)) ended.Post(soundNumber);
        ArmIdleLocked();
    }

    // The server's answer after a sound was written: where its first sample sits.
    static void TimingKnown(pa_stream* s, int success, void* self) {
        auto& impl = *static_cast<Impl*>(self);
        if (impl.timing) {
            impl.pa->OperationUnref(impl.timing);
            impl.timing = nullptr;
        }
        const pa_timing_info* t = success ? impl.pa->StreamGetTimingInfo(s) : nullptr;
        // libpulse counts the writes made since the question into the answer.
        if (t && !t->write_index_corrupt && impl.sound)
            impl.dataStart = t->write_index - static_cast<std::int64_t>(impl.written);
    }

    // The played position (absolute bytes, as the server counts), or -1.
    std::int64_t PlayedIndexLocked() const {
        pa_usec_t usec = 0;
        if (pa->StreamGetTime(stream, &usec) < 0) return -1;
        return static_cast<std::int64_t>(usec * kRate / 1000000) * kFrameBytes;
    }

    // The latency asked of the server, in bytes.
    std::size_t TargetBytes() const {
        return static_cast<std::size_t>(options.target.count()) * kBytesPerSecond / 1000 / kFrameBytes * kFrameBytes;
    }

    // A padded sound: ended once the played position has passed its last sample, and
    // then the whole latency asked of the server.  The played position is libpulse's
    // estimate, which has run more than 10 ms ahead of what the sink had played: a flush
    // there took the end of a stopped sound's fade.  The sink holds no more than that
    // latency, so past it the flush takes nothing but the silence.
    void WatchEndLocked() {
        const std::int64_t played = PlayedIndexLocked();
        const std::int64_t end = dataStart + static_cast<std::int64_t>(sound->Bytes() + TargetBytes());
        if (played >= end) {
            if (pa_operation* o = pa->StreamFlush(stream, nullptr, nullptr)) pa->OperationUnref(o);  // the padding
            padded = false;
            EndedLocked();
            return;
        }
        const pa_usec_t wait = played < 0 ? 10000 : static_cast<pa_usec_t>(end - played) * 1000000 / kBytesPerSecond + 2000;
        const pa_usec_t at = pa->RtclockNow() + wait;
        if (endTimer)
            pa->ContextRttimeRestart(context, endTimer, at);
        else
            endTimer = pa->ContextRttimeNew(context, at, &EndDue, this);
    }

    static void EndDue(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
        auto& impl = *static_cast<Impl*>(self);
        if (impl.padded && impl.sound && impl.streamReady) impl.WatchEndLocked();
    }

    // The sound being cut goes on for a few milliseconds, fading out, from just ahead
    // of where the server reads now; the new sound follows it directly.  Written in
    // place over the server's buffer (an absolute seek): the samples before the fade
    // are the very ones already there, so the joint is exact wherever the server's
    // read position turns out to be; where the sink has already taken data past it,
    // the server rewinds the sink (PulseAudio does).  False when it does not apply:
    // then a flush.
    bool CutWithFadeLocked() {
        if (!cutting || cuttingStart < 0 || options.fade.count() <= 0) return false;
        const pa_timing_info* t = pa->StreamGetTimingInfo(stream);
        // The server's last word must be that the stream plays: from a word older than
        // its start the read position cannot be told (then a flush, as wherever the
        // fade does not apply).
        if (!t || t->read_index_corrupt || !t->playing) return false;
        timeval now{};
        gettimeofday(&now, nullptr);
        const std::int64_t us = (now.tv_sec - t->timestamp.tv_sec) * 1000000 + (now.tv_usec - t->timestamp.tv_usec);
        std::int64_t read =
            t->read_index + std::max<std::int64_t>(us, 0) * static_cast<std::int64_t>(kBytesPerSecond) / 1000000;
        // A little ahead of the read position, so that the sink need not rewind (which
        // would cost a sink such as a monitor the samples it had already taken).  PipeWire
        // does not rewind.
        read += static_cast<std::int64_t>(leadIn ? kCutAheadBytes : kPipeWireCutAheadBytes);
        const std::int64_t oldEnd = cuttingStart + static_cast<std::int64_t>(cutting->Bytes());
        std::int64_t at = std::max(read, cuttingStart);
        at -= (at - cuttingStart) % kFrameBytes;
        if (at >= oldEnd) return false;
        // The stream's data ends with the sound cut, or with the silence after an earlier one.
        const std::int64_t streamEnd = std::max(oldEnd, paddedEnd);
        const std::size_t fadeFrames = std::min<std::size_t>(
            static_cast<std::size_t>(options.fade.count()) * kRate / 1000, static_cast<std::size_t>(oldEnd - at) / kFrameBytes);
        std::vector<std::int16_t> fade(fadeFrames * kChannels);
        sound::FadeOut(cutting->samples + (at - cuttingStart) / kFrameBytes * kChannels, fadeFrames, fade.data());
        Trace("write-fade");
        if (pa->StreamWrite(stream, fade.data(), fade.size() * 2, nullptr, at, PA_SEEK_ABSOLUTE) < 0) return false;
        dataStart = at + static_cast<std::int64_t>(fade.size() * 2);
        written = 0;
        dirty = true;
        const std::int64_t rest = streamEnd - dataStart;
        padded = tailStays && sound->Bytes() <= kAheadBytes && static_cast<std::int64_t>(sound->Bytes()) < rest;
        paddedEnd = -1;
        WriteLocked(kAheadBytes);
        if (padded) {
            static const std::vector<unsigned char> zeros(kBytesPerSecond, 0);
            for (std::int64_t left = rest - static_cast<std::int64_t>(sound->Bytes()); left > 0;) {
                const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(left), zeros.size());
                pa->StreamWrite(stream, zeros.data(), n, nullptr, 0, PA_SEEK_RELATIVE);
                left -= static_cast<std::int64_t>(n);
            }
            paddedEnd = streamEnd;
            WatchEndLocked();
        }
        return true;
    }

    // Stops the sound in the stream as a new sound would cut it: it fades out, and a
    // short silence takes its place (`sound` while it lasts, with `playing` false, so
    // that a sound coming during the fade follows it in the same way).  False where the
    // fade does not apply (the sound's place unknown, no stream): then a flush.
    bool StopWithFadeLocked() {
        if (!sound || !streamReady || dataStart < 0) return false;
        static const sound::PcmPtr silence = [] {
            auto p = std::make_shared<sound::Pcm>();
            p->frames = kLeadInBytes / kFrameBytes;
            p->owned.assign(p->frames * kChannels, 0);
            p->samples = p->owned.data();
            return p;
        }();
        cutting = sound;
        cuttingStart = dataStart;
        sound = silence;
        written = 0;
        KeepTimingLocked();
        const bool faded = CutWithFadeLocked();
        cutting.reset();
        if (!faded) sound.reset();
        return faded;
    }

    // Timing updates from 10 ms after a sound starts, twice as far apart each time up
    // to 400 ms, until the sound has ended.
    void KeepTimingLocked() {
        timingEvery = 10000;
        const pa_usec_t at = pa->RtclockNow() + timingEvery;
        if (timingTimer)
            pa->ContextRttimeRestart(context, timingTimer, at);
        else
            timingTimer = pa->ContextRttimeNew(context, at, &TimingDue, this);
    }

    static void TimingDue(pa_mainloop_api* api, pa_time_event* e, const struct timeval*, void* self) {
        auto& impl = *static_cast<Impl*>(self);
        if (!impl.sound || !impl.streamReady) {
            api->time_restart(e, nullptr);
            return;
        }
        if (pa_operation* o = impl.pa->StreamUpdateTimingInfo(impl.stream, nullptr, nullptr)) impl.pa->OperationUnref(o);
        impl.timingEvery = std::min<pa_usec_t>(impl.timingEvery * 2, 400000);
        impl.pa->ContextRttimeRestart(impl.context, e, impl.pa->RtclockNow() + impl.timingEvery);
    }

    // Starts `sound` in place of whatever the stream holds.
    void StartLocked() {
        CancelDrainLocked();
        KeepTimingLocked();
        const bool faded = CutWithFadeLocked();
        cutting.reset();
        if (faded) {
            UncorkLocked();
            return;
        }
        if (dirty || drained) {
            if (pa_operation* o = pa->StreamFlush(stream, nullptr, nullptr)) pa->OperationUnref(o);
            dirty = false;
            drained = false;
            paddedEnd = -1;
        }
        // Running before the sound and its drain come: PipeWire's pulse server took a
        // drain asked of a corked stream for its end.
        UncorkLocked();
        written = 0;
        Trace("write");
        static const std::vector<unsigned char> silence(kLeadInBytes, 0);
        if (leadIn && pa->StreamWrite(stream, silence.data(), silence.size(), nullptr, 0, PA_SEEK_RELATIVE) == 0)
            dirty = true;
        dataStart = -1;
        WriteLocked(kAheadBytes);
        timing = pa->StreamUpdateTimingInfo(stream, &TimingKnown, this);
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
        if (impl.options.corkWhenIdle && impl.streamReady) {
            if (!impl.corked)
                if (pa_operation* o = impl.pa->StreamCork(impl.stream, 1, nullptr, nullptr)) impl.pa->OperationUnref(o);
            impl.corked = true;
            return;
        }
        impl.streamWanted = false;
        impl.DropStreamLocked();
    }

    void UncorkLocked() {
        if (!corked) return;
        Trace("uncork");
        if (pa_operation* o = pa->StreamCork(stream, 0, nullptr, nullptr)) pa->OperationUnref(o);
        corked = false;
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
        Trace("play");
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
        Trace("locked");
        if (idleTimer) pa->MainloopApi(loop)->time_restart(idleTimer, nullptr);  // off while a sound plays
        if (!pcm) {
            // Silence in place of the sound playing, reported at once.  Where the sound
            // can fade out as under a new one, a short silence cuts it (StopWithFadeLocked).
            CancelDrainLocked();
            if (StopWithFadeLocked()) {
                playing.store(false);
                ended.Post(number);
                return;  // the silence's end arms the idle timer
            }
            if (dirty && streamReady) {
                if (pa_operation* o = pa->StreamFlush(stream, nullptr, nullptr)) pa->OperationUnref(o);
                dirty = false;
                // The server may still be draining the stream (the drain asked for the
                // sound stopped here): on PipeWire the emptied stream then ends in its
                // drained state, and the next sound must flush it first.
                drained = true;
            }
            sound.reset();
            dataStart = -1;
            paddedEnd = -1;
            playing.store(false);
            ended.Post(number);
            ArmIdleLocked();
            return;
        }
        // The sound playing (or the silence that stopped one), if its place in the stream
        // is known, fades out under the new one.
        cutting = sound && streamReady && dataStart >= 0 ? sound : nullptr;
        cuttingStart = dataStart;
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

bool PulsePlayer::StreamCorked() const {
    if (!impl_->loop) return false;
    Impl::Locked lock(*impl_);
    return impl_->stream != nullptr && impl_->corked;
}

}  // namespace drobinek
