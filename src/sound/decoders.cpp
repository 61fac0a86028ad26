/*
 * Turns embedded clips, WAV files and Ogg Vorbis files into shared Pcm buffers in the play format.
 * WavInPlace walks the RIFF chunks and points straight into bytes already in that format.
 * DecodeWav copies that result or, failing it, lets SDL load the WAV; DecodeOgg decodes through
 * libvorbisfile over an in-memory reader. Both end in Convert, which resamples through an SDL
 * audio stream and caps the length. SoundCache keeps clips by upper-case name and one decoded file
 * keyed by path and stat identity, so an unchanged file is not decoded again.
 */
#include "decoders.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "clips.h"
#include "libraries.h"
#include "settings/text.h"

namespace drobinek::sound {
namespace {

// A sound file is read whole; a longer file is not played, and of a decoded sound at
// most this much is kept (the shout lasts about a second).
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
constexpr std::size_t kMaxSeconds = 60;

// The vector is moved into the Pcm before samples is taken from it, so the pointer aims at the
// Pcm's own storage. The integer division drops a trailing odd sample, and zero frames gives null,
// which is how an empty sound becomes null.
PcmPtr Owned(std::vector<std::int16_t> samples) {
    auto pcm = std::make_shared<Pcm>();
    pcm->owned = std::move(samples);
    pcm->samples = pcm->owned.data();
    pcm->frames = pcm->owned.size() / kChannels;
    return pcm->frames ? pcm : nullptr;
}

// Little-endian reads whatever the host order; p[3] is widened before the shift so a high byte of
// 128 or more is not shifted into an int's sign bit.
std::uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24); }
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Any PCM in SDL's terms converted to the play format; null when SDL cannot.
PcmPtr Convert(SDL_AudioFormat format, int channels, int rate, const Uint8* data, std::size_t bytes) {
    if (channels < 1 || rate < 1 || bytes == 0) return nullptr;
    // Bytes per frame come from the format's bit size: 16-bit mono gives 2, so 60 s at 22050 Hz
    // caps the input at 2,646,000 bytes, and the remainder cut keeps only whole frames.
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * SDL_AUDIO_BITSIZE(format) / 8;
    bytes = std::min(bytes, kMaxSeconds * static_cast<std::size_t>(rate) * frameBytes);
    bytes -= bytes % frameBytes;
    // Input already in the play format is copied as it is, with no audio stream.
    if (format == AUDIO_S16SYS && channels == kChannels && rate == kRate) {
        std::vector<std::int16_t> same(bytes / 2);
        std::memcpy(same.data(), data, bytes);
        return Owned(std::move(same));
    }
    const Sdl* sdl = Sdl::Get();
    if (!sdl) return nullptr;
    SDL_AudioStream* stream = sdl->NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, kChannels, kRate);
    if (!stream) return nullptr;
    bool ok = true;
    // Input goes in pieces of at most 1 MiB so that each length fits the int the stream call
    // takes; the loop stops at the first failed put.
    for (std::size_t at = 0; ok && at < bytes;) {
        const std::size_t n = std::min<std::size_t>(bytes - at, std::size_t{1} << 20);
        ok = sdl->AudioStreamPut(stream, data + at, static_cast<int>(n)) == 0;
        at += n;
    }
    std::vector<std::int16_t> out;
    // Flushing releases the samples the stream holds back for resampling. Output is capped at 60 s
    // of play format (60 × 44100 × 4 = 10,584,000 bytes) and then cut to whole frames of what was
    // actually got.
    if (ok && sdl->AudioStreamFlush(stream) == 0) {
        const int available = std::min(sdl->AudioStreamAvailable(stream), static_cast<int>(kMaxSeconds * kRate * kFrameBytes));
        out.resize(static_cast<std::size_t>(std::max(available, 0)) / 2);
        const int got = sdl->AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * 2));
        out.resize(got > 0 ? static_cast<std::size_t>(got) / kFrameBytes * kChannels : 0);
    }
    // The stream is freed on every path once it exists; a failed conversion leaves out empty, so
    // Owned returns null.
    sdl->FreeAudioStream(stream);
    return Owned(std::move(out));
}

// Reading an Ogg file from memory for libvorbisfile.
struct Memory {
    std::span<const unsigned char> bytes;
    std::size_t at = 0;

    // Works like fread: it copies only whole items, advances by what it copied and returns 0 at
    // the end of the data.
    static std::size_t Read(void* out, std::size_t size, std::size_t count, void* self) {
        auto& m = *static_cast<Memory*>(self);
        if (size == 0) return 0;
        const std::size_t n = std::min(count, (m.bytes.size() - m.at) / size);
        std::memcpy(out, m.bytes.data() + m.at, n * size);
        m.at += n * size;
        return n;
    }
    // Any whence other than SEEK_SET or SEEK_CUR counts from the end; a target outside 0..size is
    // refused with -1 and leaves the position unchanged.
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


}  // namespace

// With frames = 3 the gains are 0.75, 0.5 and 0.25. Each sample is read before the same index is
// written, so from and to may be the same buffer.
void FadeOut(const std::int16_t* from, std::size_t frames, std::int16_t* to) {
    for (std::size_t i = 0; i < frames; ++i) {
        const double gain = 1.0 - static_cast<double>(i + 1) / static_cast<double>(frames + 1);
        for (int c = 0; c < kChannels; ++c)
            to[i * kChannels + c] = static_cast<std::int16_t>(from[i * kChannels + c] * gain);
    }
}

PcmPtr WavInPlace(std::span<const unsigned char> f) {
    // Only a little-endian host can use the samples in place, because the file stores them
    // little-endian and the play format is native order.
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN || f.size() < 12 || std::memcmp(f.data(), "RIFF", 4) != 0 ||
        std::memcmp(f.data() + 8, "WAVE", 4) != 0)
        return nullptr;
    bool formatOk = false;
    std::size_t at = 12;
    // Chunks are walked by their headers, and each body is padded to an even length. A fmt chunk
    // that is not PCM stereo at 44100 Hz with 4-byte frames and 16 bits clears formatOk, and a
    // data chunk seen before any fmt is refused.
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
            if (!formatOk || reinterpret_cast<std::uintptr_t>(f.data() + body) % alignof(std::int16_t) != 0) return nullptr;
            // A data size larger than the rest of the file is clipped to what is there rather than
            // refused.
            const std::size_t bytes = std::min(size, f.size() - body);
            auto pcm = std::make_shared<Pcm>();
            pcm->samples = reinterpret_cast<const std::int16_t*>(f.data() + body);
            pcm->frames = bytes / kFrameBytes;
            return pcm->frames ? pcm : nullptr;
        }
        // Any other chunk must fit inside the file; one that runs past the end ends the search
        // with null.
        if (size > f.size() - body) return nullptr;
        at = body + size + (size & 1);
    }
    return nullptr;
}

PcmPtr DecodeWav(std::span<const unsigned char> f) {
    if (f.empty() || f.size() > kMaxFileBytes) return nullptr;
    if (PcmPtr same = WavInPlace(f)) {  // a copy: the file's bytes do not outlive the call
        std::vector<std::int16_t> samples(same->samples, same->samples + same->frames * kChannels);
        return Owned(std::move(samples));
    }
    const Sdl* sdl = Sdl::Get();
    if (!sdl) return nullptr;
    SDL_RWops* rw = sdl->RWFromConstMem(f.data(), static_cast<int>(f.size()));
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // With freesrc set to 1, LoadWAV_RW closes rw itself; rw is only handed over when it was made.
    if (!rw || !sdl->LoadWAV_RW(rw, 1, &spec, &buf, &len)) return nullptr;
    PcmPtr pcm = Convert(spec.format, spec.channels, spec.freq, buf, len);
    // buf belongs to SDL and is freed only after Convert has copied out of it.
    sdl->FreeWAV(buf);
    return pcm;
}

PcmPtr DecodeOgg(std::span<const unsigned char> f) {
    const Vorbis* vorbis = Vorbis::Get();
    if (!vorbis || f.size() > kMaxFileBytes) return nullptr;
    Memory memory{f};
    OggVorbis_File vf;
    // There is no close callback: the Memory lives on this stack frame and owns nothing.
    const ov_callbacks callbacks{&Memory::Read, &Memory::Seek, nullptr, &Memory::Tell};
    if (vorbis->OpenCallbacks(&memory, &vf, nullptr, 0, callbacks) != 0) return nullptr;
    PcmPtr pcm;
    if (const vorbis_info* info = vorbis->Info(&vf, -1); info && info->channels > 0 && info->rate > 0) {
        const int channels = info->channels;
        const long rate = info->rate;
        // 60 s of 16-bit samples over all channels: stereo at 48000 Hz gives 11,520,000 bytes. The
        // loop can pass the limit by up to one buffer, and Convert trims it again.
        const std::size_t limit = kMaxSeconds * static_cast<std::size_t>(rate) * static_cast<std::size_t>(channels) * 2;
        std::vector<Uint8> raw;
        char buf[8192];
        int section = 0;
        while (raw.size() < limit) {
            // Asks for signed 16-bit samples in host order, which is what AUDIO_S16SYS means to
            // Convert.
            const long n = vorbis->Read(&vf, buf, sizeof buf, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
            if (n == OV_HOLE) continue;  // a gap in the data: go on after it
            if (n <= 0) break;
            // A chained file whose later part has another layout is cut there.
            const vorbis_info* now = vorbis->Info(&vf, section);
            if (!now || now->channels != channels || now->rate != rate) break;
            raw.insert(raw.end(), buf, buf + n);
        }
        pcm = Convert(AUDIO_S16SYS, channels, static_cast<int>(rate), raw.data(), raw.size());
    }
    // Clear runs on every path after a successful open, whether or not decoding produced a sound.
    vorbis->Clear(&vf);
    return pcm;
}

// Modification times must match to the nanosecond, so a rewrite within the same second still
// counts as a change.
bool SoundCache::FileKey::operator==(const FileKey& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec;
}

// Upper-casing first makes "oklaski" and "OKLASKI" share one entry. The clip bytes live as long as
// the program, so an in-place Pcm may be cached; DecodeWav handles clips in another format or
// misaligned. Failures are not cached, so a missing name is looked up again on each call.
PcmPtr SoundCache::Clip(std::string_view name) {
    const std::string key = FoldCase(name, LetterCase::Upper);
    if (const auto it = clips_.find(key); it != clips_.end()) return it->second;
    const auto data = ClipData(key);
    PcmPtr pcm = WavInPlace(data);
    if (!pcm && !data.empty()) pcm = DecodeWav(data);
    if (pcm) clips_.emplace(key, pcm);
    return pcm;
}

PcmPtr SoundCache::File(const std::string& path) {
    // O_NONBLOCK keeps open from waiting on a FIFO or a device; S_ISREG then refuses such files.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat st {};
    PcmPtr pcm;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        static_cast<std::size_t>(st.st_size) <= kMaxFileBytes) {
        const FileKey key{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
        // Only one file is remembered: another path or changed stat data replaces it.
        if (file_ && path == filePath_ && key == fileKey_) {
            pcm = file_;
        } else {
            std::vector<unsigned char> bytes(static_cast<std::size_t>(st.st_size));
            std::size_t got = 0;
            // read may return less than asked, so it repeats until the whole size is read or read
            // returns 0 or fails; a file that shrank meanwhile is decoded as far as it was read.
            while (got < bytes.size()) {
                const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
                if (n <= 0) break;
                got += static_cast<std::size_t>(n);
            }
            bytes.resize(got);
            // The "OggS" magic selects the Ogg decoder; anything else, including files under 4
            // bytes, goes to DecodeWav.
            pcm = got >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0 ? DecodeOgg(bytes) : DecodeWav(bytes);
            // A failed decode is stored too, but the hit test needs a non-null file_, so the next
            // call reads the file again.
            file_ = pcm;
            filePath_ = path;
            fileKey_ = key;
        }
    }
    ::close(fd);
    return pcm;
}

}  // namespace drobinek::sound
