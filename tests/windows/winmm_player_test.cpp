// The Windows player for real, under Wine, playing into a private PulseAudio null sink
// whose monitor is recorded (with-wine --pulse): each sound is heard, ends by the
// clock of its WAV header, and is answered by exactly one end report from the event
// loop; what cannot play is silent and reported at once.
#include <windows.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "sound/wav_length.h"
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

std::chrono::milliseconds ClipLength(const char* name) {
    HRSRC res = ::FindResourceA(nullptr, name, "WAVE");
    const auto* data = static_cast<const unsigned char*>(::LockResource(::LoadResource(nullptr, res)));
    const auto length = data ? WavLength({data, ::SizeofResource(nullptr, res)}) : std::nullopt;
    return length.value_or(0ms);
}

class WinmmPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        player.SetOnEnded([this] { ++ended; });
    }
    WinmmPlayer player;
    int ended = 0;
};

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
    std::filesystem::remove(f);
}

// What the null sink heard: the recording holds sound about as long as the clip.
TEST_F(WinmmPlayerTest, theClipIsHeardOnTheSoundServer) {
    const char* record = std::getenv("DROBINEK_RECORD");
    if (!record) GTEST_SKIP() << "no recording (run through with-wine --pulse with DROBINEK_RECORD)";
    const std::filesystem::path path = std::string("Z:") + record;
    const auto before = std::filesystem::file_size(path);
    player.PlayClip("S_5");
    ASSERT_TRUE(WaitFor([this] { return ended > 0; }, ClipLength("S_5") + 5s));
    WaitFor([] { return false; }, 700ms);  // the server's buffer drains
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(before));
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    // 44100 Hz stereo s16le: count the frames that are not silence.
    std::size_t loud = 0;
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        const auto l = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (l > 300 || l < -300) ++loud;
    }
    const double loudMs = loud * 1000.0 / 44100;
    EXPECT_GT(loudMs, 0.3 * static_cast<double>(ClipLength("S_5").count())) << "frames recorded: " << bytes.size() / 4;
}

}  // namespace
}  // namespace drobinek

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
