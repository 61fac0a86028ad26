// How long a WAV plays, from its header: what the Windows player's end report waits for.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sound/wav_length.h"

namespace drobinek {
namespace {

using std::chrono::milliseconds;
using Bytes = std::vector<unsigned char>;

// Writes little-endian, lowest byte first: 44100 (0x0000AC44) becomes 44 AC 00 00.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Chunk(Bytes& b, const char* id, const Bytes& body) {
    b.insert(b.end(), id, id + 4);
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    // RIFF pads an odd body to an even length; the pad byte is not counted in the stated size.
    if (body.size() & 1) b.push_back(0);
}
// A 16-byte fmt body for 16-bit mono PCM, so the sample rate is half the byte rate: Fmt(44100)
// states 22050 Hz.
Bytes Fmt(std::uint32_t byteRate) {
    Bytes f = {1, 0, 1, 0};          // PCM, mono
    Put32(f, byteRate / 2);          // sample rate
    Put32(f, byteRate);              // byte rate
    f.insert(f.end(), {2, 0, 16, 0});  // block align, bits
    return f;
}
// A WAV made of the given chunks; its RIFF size as stated, or the true one.
Bytes Wav(const std::vector<std::pair<const char*, Bytes>>& chunks, std::optional<std::uint32_t> riffSize = {}) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const auto& [id, b] : chunks) Chunk(body, id, b);
    Bytes w = {'R', 'I', 'F', 'F'};
    // A stated riffSize can be smaller than the bytes that follow, to test cutting.
    Put32(w, riffSize.value_or(static_cast<std::uint32_t>(body.size())));
    w.insert(w.end(), body.begin(), body.end());
    return w;
}

struct LengthCase {
    const char* what;
    Bytes wav;
    // Empty when the header must be rejected.
    std::optional<milliseconds> want;
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.what; }

class WavLengthOf : public testing::TestWithParam<LengthCase> {};

TEST_P(WavLengthOf, isTheDataSizeOverTheByteRateRoundedUp) {
    EXPECT_EQ(WavLength(GetParam().wav), GetParam().want);
}

// Worked cases: 9 bytes at 8000 bytes/s is 1.125 ms, rounded up to 2; the 3-byte LIST body is
// padded to 4, and reading past it must honour that to find the data; in the cut case the stated
// size covers "WAVE", the fmt chunk (8 + 16), the data header (8) and 250 data bytes, so 250 bytes
// at 1000/s give 250 ms.
INSTANTIATE_TEST_SUITE_P(
    Headers, WavLengthOf,
    testing::Values(
        LengthCase{"one second", Wav({{"fmt ", Fmt(44100)}, {"data", Bytes(44100)}}), milliseconds(1000)},
        LengthCase{"a part of a millisecond counts whole", Wav({{"fmt ", Fmt(8000)}, {"data", Bytes(9)}}),
                   milliseconds(2)},
        LengthCase{"empty data", Wav({{"fmt ", Fmt(8000)}, {"data", Bytes()}}), milliseconds(0)},
        LengthCase{"an odd chunk before the data is padded",
                   Wav({{"fmt ", Fmt(1000)}, {"LIST", Bytes(3)}, {"data", Bytes(500)}}), milliseconds(500)},
        LengthCase{"data past the RIFF's end is cut",
                   Wav({{"fmt ", Fmt(1000)}, {"data", Bytes(1000)}}, 4 + 8 + 16 + 8 + 250), milliseconds(250)},
        LengthCase{"data before fmt", Wav({{"data", Bytes(10)}, {"fmt ", Fmt(1000)}}), std::nullopt},
        LengthCase{"byte rate zero", Wav({{"fmt ", Fmt(0)}, {"data", Bytes(10)}}), std::nullopt},
        LengthCase{"fmt too short", Wav({{"fmt ", Bytes(8)}, {"data", Bytes(10)}}), std::nullopt},
        LengthCase{"no data chunk", Wav({{"fmt ", Fmt(1000)}}), std::nullopt},
        LengthCase{"not RIFF", Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
        LengthCase{"shorter than a header", Bytes{'R', 'I', 'F', 'F'}, std::nullopt},
        LengthCase{"a chunk size that runs past the bytes",
                   [] {
                       Bytes w = Wav({{"fmt ", Fmt(1000)}, {"data", Bytes(4)}});
                       // The fmt size field sits at offset 16, after "RIFF", the RIFF size and
                       // "WAVE" and "fmt "; setting its low two bytes turns 16 into 65535, far
                       // past the buffer's end.
                       w[16] = 0xFF;  // the fmt chunk's size
                       w[17] = 0xFF;
                       return w;
                   }(),
                   std::nullopt}));

// Only the header is needed: a head cut in the middle of the data gives the whole length.
TEST(WavLength, readsTheLengthFromTheFirstBytesAlone) {
    // 48000 bytes at 16000 bytes/s is 3000 ms; the first 64 bytes hold the 44-byte header, so the
    // length comes from the data chunk's stated size, not from the bytes present.
    const Bytes w = Wav({{"fmt ", Fmt(16000)}, {"data", Bytes(48000)}});
    EXPECT_EQ(WavLength(std::span(w).first(64)), milliseconds(3000));
}

// Every clip the program carries has a length the player can wait for.
TEST(WavLength, everyClipHasALength) {
    int clips = 0;
    // Entries other than .wav files are skipped; the order of the walk does not matter.
    for (const auto& e : std::filesystem::directory_iterator(DROBINEK_CLIPS_DIR)) {
        if (e.path().extension() != ".wav") continue;
        std::ifstream in(e.path(), std::ios::binary);
        const Bytes b{std::istreambuf_iterator<char>(in), {}};
        const auto length = WavLength(b);
        ASSERT_TRUE(length) << e.path();
        EXPECT_GT(*length, milliseconds(100)) << e.path();
        EXPECT_LT(*length, milliseconds(10000)) << e.path();
        ++clips;
    }
    // The exact count makes the test fail when a clip is added or removed without this number
    // following.
    EXPECT_EQ(clips, 31) << "ten words in each of the three languages, and the applause";
}

}  // namespace
}  // namespace drobinek
