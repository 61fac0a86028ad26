// Sounds in the one format every player plays (interleaved signed 16-bit stereo at
// 44100 Hz, native byte order): the embedded clips read in place, WAV files in any
// format SDL2 reads, Ogg Vorbis files through libvorbisfile.  A decoder that cannot
// read its input returns null; so does an empty sound.  Decoded sounds are cut at 60 s
// and files over 64 MiB are not read.  SDL2 is loaded only when a sound has to be
// converted; libvorbisfile only for an Ogg file.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drobinek::sound {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kFrameBytes = kChannels * 2;

// A sound in the play format: read in place (the bytes outlive it) or owned.
struct Pcm {
    std::vector<std::int16_t> owned;
    const std::int16_t* samples = nullptr;
    std::size_t frames = 0;

    std::size_t Bytes() const { return frames * kFrameBytes; }
    const unsigned char* Data() const { return reinterpret_cast<const unsigned char*>(samples); }
};
using PcmPtr = std::shared_ptr<const Pcm>;

// The fade that ends a sound stopped before its end, by a new sound or by silence.
inline constexpr int kFadeFrames = 4 * kRate / 1000;  // 4 ms
// `frames` frames from `from` with a gain that falls evenly from just below 1 to just
// above 0, into `to` (both interleaved stereo): the sound fades out without a step.
void FadeOut(const std::int16_t* from, std::size_t frames, std::int16_t* to);

// The samples of a WAV file already in the play format, without a copy (the data must
// be 2-byte aligned); null for any other file.
PcmPtr WavInPlace(std::span<const unsigned char> file);
// Any PCM WAV file SDL2 reads, converted.
PcmPtr DecodeWav(std::span<const unsigned char> file);
// An Ogg Vorbis file, decoded and converted.
PcmPtr DecodeOgg(std::span<const unsigned char> file);

// The sounds a player asks for by clip name or by path, kept between calls.  Not
// thread-safe: one owner calls it.
class SoundCache {
public:
    // The embedded clip, matched without regard to case; null when there is none.
    PcmPtr Clip(std::string_view name);
    // The file as it is now: the decoded copy is kept only while the file's device,
    // inode, size and modification time stay the same.  Null when it cannot be read.
    PcmPtr File(const std::string& path);

private:
    struct FileKey {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        bool operator==(const FileKey& o) const;
    };
    std::map<std::string, PcmPtr, std::less<>> clips_;
    std::string filePath_;
    FileKey fileKey_;
    PcmPtr file_;
};

}  // namespace drobinek::sound
