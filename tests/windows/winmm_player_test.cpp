// The Windows player for real, under Wine, playing into a private PulseAudio null sink
// whose monitor is recorded (with-wine --pulse): each sound is heard whole, lasts at
// least the length its WAV header states, and is answered by exactly one end report
// from the event loop, after it has played; what cannot play is silent and reported
// at once.
#include <windows.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <vector>

#include "sound/wav_length.h"
#include "support/wav.h"
#include "sound/winmm_player.h"

namespace drobinek {
namespace {

using namespace std::chrono_literals;

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

std::span<const unsigned char> ClipWav(const char* name) {
    HRSRC res = ::FindResourceA(nullptr, name, "WAVE");
    const auto* data = static_cast<const unsigned char*>(::LockResource(::LoadResource(nullptr, res)));
    return data ? std::span<const unsigned char>(data, ::SizeofResource(nullptr, res)) : std::span<const unsigned char>();
}

std::chrono::milliseconds ClipLength(const char* name) { return WavLength(ClipWav(name)).value_or(0ms); }

// The null sink's monitor as recorded to DROBINEK_RECORD: 16-bit stereo at 44100 Hz, as
// the clips are, so the server passes their samples through unchanged.
class Recording {
public:
    Recording() {
        if (const char* record = std::getenv("DROBINEK_RECORD")) path_ = std::string("Z:") + record;
    }
    bool Exists() const { return !path_.empty(); }
    std::size_t Size() const {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path_, ec);
        return ec ? 0 : static_cast<std::size_t>(size);
    }
    // What was recorded from byte `from` on.
    std::vector<unsigned char> From(std::size_t from) const {
        std::ifstream in(path_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    std::filesystem::path path_;
};

// The frames (both channels' samples) of 16-bit stereo that are not silence, and where
// each stands.
struct Sound {
    std::vector<std::uint32_t> frames;
    std::vector<std::size_t> at;
};
Sound NotSilence(std::span<const unsigned char> bytes) {
    Sound s;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        const std::uint32_t f = bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (std::uint32_t{bytes[i + 3]} << 24);
        if (f == 0) continue;
        s.frames.push_back(f);
        s.at.push_back(i / 4);
    }
    return s;
}

// Whether the recording holds the clip whole from frame `*at` on: every frame of it that
// is not silence, in order, with nothing else between them but silence.  (When Wine's
// audio lets the stream run dry for a moment, the server puts silence in; a sound cut
// short, or with a piece lost, is not found.)  On success `*at` is the frame after the
// clip's last one.
testing::AssertionResult HeardWhole(const Sound& rec, const char* name, std::size_t* at) {
    const Sound clip = NotSilence(test::Samples(ClipWav(name)));
    if (clip.frames.empty()) return testing::AssertionFailure() << name << " has no samples";
    const auto from = std::lower_bound(rec.at.begin(), rec.at.end(), *at) - rec.at.begin();
    const auto it = std::search(rec.frames.begin() + from, rec.frames.end(), clip.frames.begin(), clip.frames.end());
    if (it == rec.frames.end()) {
        const auto start = std::search(rec.frames.begin() + from, rec.frames.end(), clip.frames.begin(),
                                       clip.frames.begin() + std::min<std::ptrdiff_t>(256, std::ssize(clip.frames)));
        return testing::AssertionFailure() << name << (start == rec.frames.end() ? ": not heard" : ": not heard whole");
    }
    const auto first = static_cast<std::size_t>(it - rec.frames.begin());
    const std::size_t start = rec.at[first], end = rec.at[first + clip.frames.size() - 1] + 1;
    const std::size_t putIn = (end - start) - (clip.at.back() + 1 - clip.at.front());
    const std::size_t after = start - *at;
    *at = end;
    return testing::AssertionSuccess() << name << " heard " << after / 44.1 << " ms after the call or the word before, "
                                       << putIn / 44.1 << " ms of silence put in";
}

class WinmmPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        player.SetOnEnded([this] { ++ended; });
    }
    WinmmPlayer player;
    int ended = 0;
};

class WinmmPlayerHeard : public WinmmPlayerTest {
protected:
    void SetUp() override {
        if (!recording.Exists()) GTEST_SKIP() << "no recording (run through with-wine --pulse with DROBINEK_RECORD)";
        WinmmPlayerTest::SetUp();
    }
    Recording recording;
};

// What the null sink heard: the clip's own samples, whole.
TEST_F(WinmmPlayerHeard, theClipIsHeardWholeOnTheSoundServer) {
    const std::size_t from = recording.Size();
    player.PlayClip("S_5");
    ASSERT_TRUE(WaitFor([this] { return ended > 0; }, ClipLength("S_5") + 5s));
    testing::AssertionResult heard = testing::AssertionFailure();
    WaitFor([&] {
        std::size_t at = 0;
        heard = HeardWhole(NotSilence(recording.From(from)), "S_5", &at);
        return bool(heard);
    }, 10s);
    EXPECT_TRUE(heard);
    std::printf("%s\n", heard.message());
}

// Counting aloud: each word is started by the end report of the one before, and every
// word is heard whole, one after another.
TEST_F(WinmmPlayerHeard, wordsStartedOnEachEndReportAreEachHeardWhole) {
    const std::vector<const char*> words = {"S_1", "S_2", "S_3"};
    std::size_t next = 0;
    player.SetOnEnded([&] {
        ++ended;
        if (next < words.size()) player.PlayClip(words[next++]);
    });
    const std::size_t from = recording.Size();
    player.PlayClip(words[next++]);
    ASSERT_TRUE(WaitFor([&] { return ended == static_cast<int>(words.size()); }, 20s));
    const auto heard = [&] {
        const Sound rec = NotSilence(recording.From(from));
        std::size_t at = 0;
        std::vector<testing::AssertionResult> each;
        for (const char* w : words) each.push_back(HeardWhole(rec, w, &at));
        return each;
    };
    WaitFor([&] {
        const auto each = heard();
        return std::all_of(each.begin(), each.end(), [](const testing::AssertionResult& r) { return bool(r); });
    }, 10s);
    for (const auto& r : heard()) {
        EXPECT_TRUE(r);
        std::printf("%s\n", r.message());
    }
}

TEST_F(WinmmPlayerTest, aClipPlaysForItsLengthAndIsReportedOnceAfterwards) {
    const auto length = ClipLength("S_3");
    ASSERT_GT(length, 300ms);
    QElapsedTimer clock;
    clock.start();
    player.PlayClip("s_3");  // matched without regard to case
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(ended, 0);  // never from inside the call
    ASSERT_TRUE(WaitFor([this] { return ended > 0; }, length + 5s));
    EXPECT_GE(clock.elapsed(), length.count());
    EXPECT_FALSE(player.IsPlaying());
    WaitFor([] { return false; }, 300ms);
    EXPECT_EQ(ended, 1);
}

TEST_F(WinmmPlayerTest, aNewSoundReplacesTheOldOneAndOnlyTheNewOneIsReported) {
    player.PlayClip("OKLASKI");
    player.PlayClip("S_1");
    ASSERT_TRUE(WaitFor([this] { return ended > 0; }, ClipLength("S_1") + 5s));
    WaitFor([] { return false; }, ClipLength("OKLASKI"));
    EXPECT_EQ(ended, 1);
}

struct SilentCase {
    const char* what;
    std::function<void(WinmmPlayer&)> play;
};
void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.what; }

class WinmmPlayerSilent : public WinmmPlayerTest, public testing::WithParamInterface<SilentCase> {};

TEST_P(WinmmPlayerSilent, staysSilentStopsThePlayingSoundAndReportsTheEndAtOnce) {
    player.PlayClip("S_6");
    ASSERT_TRUE(player.IsPlaying());
    GetParam().play(player);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(ended, 0);
    ASSERT_TRUE(WaitFor([this] { return ended > 0; }, 1s));
    WaitFor([] { return false; }, ClipLength("S_6"));
    EXPECT_EQ(ended, 1);  // the replaced clip is not reported
}

INSTANTIATE_TEST_SUITE_P(
    Failures, WinmmPlayerSilent,
    testing::Values(SilentCase{"no such clip", [](WinmmPlayer& p) { p.PlayClip("s_7"); }},
                    SilentCase{"a name that is no clip name", [](WinmmPlayer& p) { p.PlayClip("#1"); }},
                    SilentCase{"no such file", [](WinmmPlayer& p) { p.PlayFile(R"(c:\nie\ma\tada.wav)"); }},
                    SilentCase{"a file that is no WAV", [](WinmmPlayer& p) {
                                   const auto f = std::filesystem::temp_directory_path() / "drobinek-nie.wav";
                                   std::ofstream(f) << "OggS";
                                   p.PlayFile(f.string());
                               }}));

TEST_F(WinmmPlayerTest, aFilePlaysForItsLength) {
    const auto f = std::filesystem::temp_directory_path() / "drobinek-tada.wav";
    {
        std::vector<unsigned char> wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                          16, 0, 0, 0, 1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0, 2, 0, 16, 0,
                                          'd', 'a', 't', 'a', 0x80, 0x3E, 0, 0};  // 8000 Hz, 16 bit: 1 s
        for (int i = 0; i < 8000; ++i) {
            const std::int16_t s = (i / 20) % 2 ? 8000 : -8000;
            wav.push_back(static_cast<unsigned char>(s & 0xFF));
            wav.push_back(static_cast<unsigned char>((s >> 8) & 0xFF));
        }
        const std::uint32_t riff = static_cast<std::uint32_t>(wav.size() - 8);
        for (int i = 0; i < 4; ++i) wav[4 + i] = static_cast<unsigned char>(riff >> (8 * i));
        std::ofstream(f, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()),
                                                 static_cast<std::streamsize>(wav.size()));
    }
    QElapsedTimer clock;
    clock.start();
    player.PlayFile(f.string());
    EXPECT_TRUE(player.IsPlaying());
    ASSERT_TRUE(WaitFor([this] { return ended > 0; }, 6s));
    EXPECT_GE(clock.elapsed(), 1000);
    // The system may hold the file a little longer than its sound lasts (its own buffers).
    EXPECT_TRUE(WaitFor([&f] { std::error_code ec; std::filesystem::remove(f, ec); return !ec; }, 10s));
}


}  // namespace
}  // namespace drobinek

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
