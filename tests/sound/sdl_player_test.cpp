// The player, heard through SDL's "disk" audio driver: every test gets its own capture
// file of the device's output (raw 16-bit stereo at 44100 Hz, written in real time) and
// looks for the clips' samples in it.  The driver starts the file afresh each time the
// device opens.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <QCoreApplication>

#include "sound/clips.h"
#include "sound/glos.h"
#include "sound/sdl_player.h"
#include "support/stop.h"
#include "support/wait.h"
#include "support/wav.h"

namespace drobinek {
namespace {

namespace fs = std::filesystem;
using test::WaitUntil;
using Bytes = std::vector<unsigned char>;

constexpr std::size_t kBytesPerSecond = 44100 * 4;
// A few device buffers (1024 frames each) plus the file's write buffer.
constexpr std::size_t kSlack = 16384;
// The fade of a stopped sound: 4 ms.
constexpr std::size_t kFadeBytes = 176 * 4;

Bytes ClipSamples(const char* name) {
    const auto s = test::Samples(ClipData(name));
    return Bytes(s.begin(), s.end());
}

// Offset of the first occurrence of `part` in `all`, if any.
std::optional<std::size_t> Find(const Bytes& all, std::span<const unsigned char> part,
                                std::size_t from = 0) {
    if (part.empty() || from > all.size()) return std::nullopt;
    const auto it = std::search(all.begin() + static_cast<std::ptrdiff_t>(from), all.end(),
                                std::boyer_moore_horspool_searcher(part.begin(), part.end()));
    if (it == all.end()) return std::nullopt;
    return static_cast<std::size_t>(it - all.begin());
}

bool Silent(std::span<const unsigned char> b) {
    return std::all_of(b.begin(), b.end(), [](unsigned char c) { return c == 0; });
}

// The last 4096 bytes of the clip before its closing silence: its tail.
std::span<const unsigned char> Tail(const Bytes& clip) {
    std::size_t end = clip.size();
    while (end > 0 && clip[end - 1] == 0) --end;
    return std::span(clip).subspan(end - 4096, 4096);
}

class SdlPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("drobinek-sound-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        capture_ = dir_ / "output.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capture_.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::uintmax_t Written() const {
        std::error_code ec;
        const auto n = fs::file_size(capture_, ec);
        return ec ? 0 : n;
    }

    // Waits until the mixer has written `bytes` more than `from` (at most 10 s).
    void WaitFor(std::uintmax_t from, std::size_t bytes) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Written() < from + bytes && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // Plays through `play`, lets the mixer write `bytes` more, closes the player and
    // returns everything it wrote.
    Bytes Record(std::unique_ptr<SdlPlayer> player, std::size_t bytes,
                 const std::function<void(SdlPlayer&)>& play) {
        // A closed device starts the capture afresh when the sound opens it.
        const auto from = player->HasDevice() ? Written() : 0;
        play(*player);
        WaitFor(from, bytes);
        player.reset();
        return Capture();
    }

    Bytes Capture() const {
        std::ifstream in(capture_, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    std::unique_ptr<SdlPlayer> OpenPlayer(SdlPlayer::Options options = {}) {
        auto player = std::make_unique<SdlPlayer>(options);
        player->Prepare();
        EXPECT_TRUE(player->WaitUntilPrepared(std::chrono::seconds(10))) << "the disk audio driver did not open";
        return player;
    }

    fs::path WriteClipFile(const char* name) const {
        const auto path = dir_ / (std::string(name) + ".wav");
        const auto data = ClipData(name);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                    static_cast<std::streamsize>(data.size()));
        return path;
    }

    fs::path dir_;
    fs::path capture_;
};

TEST_F(SdlPlayerTest, playClipPutsTheWholeClipIntoTheOutput) {
    const Bytes s3 = ClipSamples("S_3");
    ASSERT_FALSE(s3.empty());
    const Bytes out =
        Record(OpenPlayer(), s3.size() + kSlack, [](SdlPlayer& p) { p.PlayClip("s_3"); });
    const auto at = Find(out, s3);
    ASSERT_TRUE(at.has_value()) << "S_3 not found in " << out.size() << " bytes of output";
    EXPECT_EQ(*at % 4, 0u);
    EXPECT_TRUE(Silent(std::span(out).first(*at))) << "something played before the clip";
    EXPECT_TRUE(Silent(std::span(out).subspan(*at + s3.size()))) << "the clip played more than once";
}

// A second sound while the first plays: the first is cut with a fade of 4 ms (no step
// at the joint larger than its own there, plus 1 % of full scale), the second follows
// the fade at once and whole; asking for the same clip again restarts it from its
// beginning.
struct SecondSoundCase {
    const char* first;
    const char* second;
};
void PrintTo(const SecondSoundCase& c, std::ostream* os) { *os << c.first << " then " << c.second; }

class SdlPlayerSecondSound : public SdlPlayerTest, public testing::WithParamInterface<SecondSoundCase> {};

TEST_P(SdlPlayerSecondSound, cutsTheFirstWithAShortFadeAndFollowsItAtOnce) {
    const Bytes first = ClipSamples(GetParam().first);
    const Bytes second = ClipSamples(GetParam().second);
    const bool same = first == second;
    auto player = OpenPlayer();
    const auto from = Written();
    player->PlayClip(GetParam().first);
    WaitFor(from, kBytesPerSecond * 3 / 10);  // 0.3 s of a 1.2 s word
    const Bytes out = Record(std::move(player), second.size() + kSlack,
                             [&](SdlPlayer& p) { p.PlayClip(GetParam().second); });

    const auto cut = Find(out, std::span(first).first(4096));
    const auto next = Find(out, second);
    ASSERT_TRUE(cut.has_value()) << "the first sound did not start";
    ASSERT_TRUE(next.has_value()) << "the second sound is not there whole";
    ASSERT_LT(*cut, *next);
    // From the first sound's start: the first sound, its fade, the second.
    const test::StopShape stop = test::Stop(out, *cut, first);
    ASSERT_LE(stop.joint, *next);
    EXPECT_LE(*next - stop.joint, kFadeBytes) << "more than the fade between the two sounds";
    EXPECT_LE(stop.jointStep, stop.ownStepAtJoint + 328) << "a click at the cut";
    EXPECT_LE(test::LargestStep(out, stop.joint, *next + 4), stop.ownLargestStep) << "a click in the fade";
    EXPECT_LT(stop.heard, first.size() / 2) << "the first sound was not cut";
    const auto tail = Find(out, Tail(first));
    if (same) {
        ASSERT_TRUE(tail.has_value());
        EXPECT_GT(*tail, *next) << "the first play's tail was heard";
    } else {
        EXPECT_FALSE(tail.has_value()) << "the first sound's tail was heard";
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, SdlPlayerSecondSound,
                         testing::Values(SecondSoundCase{"s_4", "OkLaSkI"}, SecondSoundCase{"s_4", "S_4"},
                                         SecondSoundCase{"oklaski", "s_niema"}),
                         [](const testing::TestParamInfo<SecondSoundCase>& c) {
                             return std::string(c.param.first) + "_then_" + c.param.second;
                         });

TEST_F(SdlPlayerTest, playFileWavPlaysItsSamples) {
    const auto path = WriteClipFile("S_2");
    const Bytes s2 = ClipSamples("S_2");
    const Bytes out =
        Record(OpenPlayer(), s2.size() + kSlack, [&](SdlPlayer& p) { p.PlayFile(path.string()); });
    EXPECT_TRUE(Find(out, s2).has_value());
}

TEST_F(SdlPlayerTest, playFileOggShoutIsHeard) {
    ASSERT_TRUE(ShoutAvailable()) << ShoutPath() << " is missing (package sound-theme-freedesktop)";
    const Bytes out = Record(OpenPlayer(), kBytesPerSecond * 12 / 10 + kSlack,
                             [](SdlPlayer& p) { p.PlayFile(ShoutPath()); });
    std::size_t loud = 0;
    for (std::size_t i = 0; i + 1 < out.size(); i += 2)
        if (std::abs(static_cast<std::int16_t>(out[i] | (out[i + 1] << 8))) > 1000) ++loud;
    EXPECT_GT(loud, 44100u / 10) << "less than 0.1 s of sound";
}

// The last file stays decoded; switching to another file frees it only after it has
// been stopped, and coming back loads it again.
TEST_F(SdlPlayerTest, switchingBetweenFilesPlaysEachFromItsStart) {
    const auto path = WriteClipFile("S_2");
    const Bytes s2 = ClipSamples("S_2");
    ASSERT_TRUE(ShoutAvailable());
    auto player = OpenPlayer();
    auto from = Written();
    player->PlayFile(path.string());
    WaitFor(from, kBytesPerSecond / 5);
    from = Written();
    player->PlayFile(ShoutPath());
    WaitFor(from, kBytesPerSecond / 5);
    player->PlayFile(ShoutPath());  // the cached one again
    const Bytes out = Record(std::move(player), s2.size() + kSlack,
                             [&](SdlPlayer& p) { p.PlayFile(path.string()); });
    const auto first = Find(out, std::span(s2).first(4096));
    const auto whole = Find(out, s2);
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(whole.has_value()) << "the second play of the file is not whole";
    EXPECT_LT(*first, *whole) << "the first play was not cut";
    EXPECT_FALSE(Find(out, s2, *whole + s2.size()).has_value());
}

// A second file after the first: the second file itself is heard, whole, and the
// first is not started again (the kept first file is no stand-in for another path).
TEST_F(SdlPlayerTest, aSecondFileIsHeardItselfAfterTheFirst) {
    const auto path2 = WriteClipFile("S_2");
    const auto path5 = WriteClipFile("S_5");
    const Bytes s2 = ClipSamples("S_2");
    const Bytes s5 = ClipSamples("S_5");
    auto player = OpenPlayer();
    const auto from = Written();
    player->PlayFile(path2.string());
    WaitFor(from, kBytesPerSecond / 5);
    const Bytes out = Record(std::move(player), s5.size() + kSlack,
                             [&](SdlPlayer& p) { p.PlayFile(path5.string()); });
    const auto head = std::span(s2).first(4096);
    const auto first = Find(out, head);
    const auto second = Find(out, s5);
    ASSERT_TRUE(first.has_value()) << "the first file did not start";
    ASSERT_TRUE(second.has_value()) << "the second file is not heard whole";
    EXPECT_LT(*first, *second);
    EXPECT_FALSE(Find(out, head, *first + head.size()).has_value()) << "the first file began again";
}

// What cannot be played is silence.
struct SilentCase {
    const char* label;
    std::function<void(SdlPlayer&, const fs::path& dir)> play;
};
void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.label; }

class SdlPlayerSilence : public SdlPlayerTest, public testing::WithParamInterface<SilentCase> {};

TEST_P(SdlPlayerSilence, playsNothingAndGoesOn) {
    const Bytes out = Record(OpenPlayer(), kBytesPerSecond * 3 / 10,
                             [&](SdlPlayer& p) { GetParam().play(p, dir_); });
    EXPECT_GE(out.size(), kBytesPerSecond / 4);
    EXPECT_TRUE(Silent(out));
}

INSTANTIATE_TEST_SUITE_P(
    Missing, SdlPlayerSilence,
    testing::Values(
        SilentCase{"unknownClip", [](SdlPlayer& p, const fs::path&) { p.PlayClip("s_7"); }},
        SilentCase{"emptyClipName", [](SdlPlayer& p, const fs::path&) { p.PlayClip(""); }},
        SilentCase{"clipNameWithPath", [](SdlPlayer& p, const fs::path&) { p.PlayClip("../clips/S_3"); }},
        SilentCase{"missingFile", [](SdlPlayer& p, const fs::path& d) { p.PlayFile((d / "no.wav").string()); }},
        SilentCase{"directory", [](SdlPlayer& p, const fs::path& d) { p.PlayFile(d.string()); }},
        SilentCase{"notASoundFile",
                   [](SdlPlayer& p, const fs::path& d) {
                       std::ofstream(d / "text.wav") << "RIFF? no, just text";
                       p.PlayFile((d / "text.wav").string());
                   }}),
    [](const testing::TestParamInfo<SilentCase>& c) { return std::string(c.param.label); });

// Silence (an empty name, as when the counting is cut short) stops the sound playing
// with the same fade as a new sound: no step at the joint larger than the sound's own
// there (plus 1 % of full scale), none in the fade larger than the sound's largest, and
// silence from at most 5 ms after the joint.  Stopped at two places of the word.
class SdlPlayerStop : public SdlPlayerTest, public testing::WithParamInterface<int> {};

TEST_P(SdlPlayerStop, silenceFadesTheSoundOutWithinFiveMs) {
    const Bytes s4 = ClipSamples("S_4");
    auto player = OpenPlayer();
    const auto from = Written();
    player->PlayClip("s_4");
    WaitFor(from, kBytesPerSecond * static_cast<std::size_t>(GetParam()) / 1000);
    const Bytes out = Record(std::move(player), kBytesPerSecond / 5, [](SdlPlayer& p) { p.PlayClip({}); });
    const auto at = Find(out, std::span(s4).first(4096));
    ASSERT_TRUE(at.has_value()) << "the word did not start";
    const test::StopShape stop = test::Stop(out, *at, s4);
    ASSERT_GT(stop.heard, 4096u);
    ASSERT_LT(stop.heard, s4.size() * 3 / 4) << "the word was not stopped";
    ASSERT_NE(stop.silent, std::string::npos) << "no silence after the stop";
    EXPECT_LE(stop.jointStep, stop.ownStepAtJoint + 328) << "a click at the stop";
    EXPECT_LE(stop.largestStep, stop.ownLargestStep) << "a click in the fade";
    EXPECT_LE(stop.FadeMs(), 5.0) << "the fade is too long";
}

INSTANTIATE_TEST_SUITE_P(Moments, SdlPlayerStop, testing::Values(300, 500),
                         [](const testing::TestParamInfo<int>& c) { return "after" + std::to_string(c.param) + "ms"; });

// Asking for a sound stops the one playing even when the new one is not found.
TEST_F(SdlPlayerTest, aSoundThatCannotBeFoundStillStopsThePlayingOne) {
    const Bytes s4 = ClipSamples("S_4");
    auto player = OpenPlayer();
    const auto from = Written();
    player->PlayClip("s_4");
    WaitFor(from, kBytesPerSecond / 5);
    const Bytes out = Record(std::move(player), s4.size() + kSlack,
                             [&](SdlPlayer& p) { p.PlayFile((dir_ / "no.wav").string()); });
    EXPECT_TRUE(Find(out, std::span(s4).first(4096)).has_value());
    EXPECT_FALSE(Find(out, Tail(s4)).has_value());
}

TEST_F(SdlPlayerTest, creatingThePlayerOpensNothingAndTheFirstSoundOpensTheDevice) {
    auto player = std::make_unique<SdlPlayer>();
    EXPECT_FALSE(player->HasDevice());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(fs::exists(capture_)) << "the device was opened at creation";
    const Bytes s1 = ClipSamples("S_1");
    const Bytes out = Record(std::move(player), s1.size() + kSlack, [](SdlPlayer& p) {
        p.PlayClip("S_1");
        EXPECT_TRUE(p.HasDevice());
    });
    EXPECT_TRUE(Find(out, s1).has_value());
}

TEST_F(SdlPlayerTest, isPlayingUntilTheSoundEndsOrIsReplacedBySilence) {
    auto player = OpenPlayer();
    EXPECT_FALSE(player->IsPlaying());
    const auto start = std::chrono::steady_clock::now();
    player->PlayClip("s_2");
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(WaitUntil([&] { return !player->IsPlaying(); })) << "still playing after 10 s";
    // The driver consumes the output in real time: the clip's length, less its last buffer.
    const auto length = std::chrono::milliseconds(ClipSamples("S_2").size() * 1000 / kBytesPerSecond);
    EXPECT_GE(std::chrono::steady_clock::now() - start, length - std::chrono::milliseconds(50))
        << "ended before the clip was played";
    player->PlayClip("oklaski");
    EXPECT_TRUE(player->IsPlaying());
    player->PlayClip("s_7");  // no such clip: silence replaces the applause
    EXPECT_FALSE(player->IsPlaying());
}

// The end of a sound is reported once, from the event loop, after the clip has played
// (the disk driver writes in real time): not from inside the call, not for a sound
// replaced before its end.
TEST_F(SdlPlayerTest, endedIsReportedOnceAfterTheNewestClipHasPlayed) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    auto player = OpenPlayer();
    int reports = 0;
    auto endedAt = std::chrono::steady_clock::now();
    player->SetOnEnded([&] {
        ++reports;
        endedAt = std::chrono::steady_clock::now();
    });
    const auto pump = [&](std::chrono::milliseconds most, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + most;
        while (!done() && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    };
    player->PlayClip("oklaski");
    pump(std::chrono::milliseconds(200), [] { return false; });
    const auto start = std::chrono::steady_clock::now();
    player->PlayClip("s_2");  // replaces the applause: one report, for this one
    EXPECT_EQ(reports, 0) << "reported from inside the call";
    pump(std::chrono::seconds(10), [&] { return reports > 0; });
    ASSERT_EQ(reports, 1);
    const auto length = std::chrono::milliseconds(ClipSamples("S_2").size() * 1000 / kBytesPerSecond);
    EXPECT_GE(endedAt - start, length - std::chrono::milliseconds(30)) << "reported before the clip had played";
    pump(std::chrono::milliseconds(2000), [] { return false; });  // past the applause's own end
    EXPECT_EQ(reports, 1);
}

// The device closes once the last sound has been idle for the delay, and opens again
// for the next sound or question, which is heard whole.
struct IdleCase {
    const char* label;
    bool soundFirst;  // a sound before the idle spell, or only Prepare
    bool prepareAgain;  // the next question's Prepare, or straight a sound
};
void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.label; }

class SdlPlayerIdle : public SdlPlayerTest, public testing::WithParamInterface<IdleCase> {};

TEST_P(SdlPlayerIdle, closesAfterTheDelayAndTheNextSoundIsHeard) {
    const auto idle = std::chrono::milliseconds(400);
    // Before the player opens: its idle wait may start inside OpenPlayer, as soon as the
    // device is ready.
    const auto start = std::chrono::steady_clock::now();
    auto player = OpenPlayer({.idleClose = idle});
    auto busy = start;
    if (GetParam().soundFirst) {
        player->PlayClip("s_1");
        busy += std::chrono::milliseconds(ClipSamples("S_1").size() * 1000 / kBytesPerSecond);
    }
    ASSERT_TRUE(WaitUntil([&] { return !player->HasDevice(); })) << "the device stays open";
    EXPECT_GE(std::chrono::steady_clock::now() - busy, idle) << "closed before the idle delay";
    EXPECT_FALSE(player->IsPlaying());

    if (GetParam().prepareAgain) {
        player->Prepare();
        EXPECT_TRUE(player->WaitUntilPrepared(std::chrono::seconds(10)));
    }
    const Bytes s5 = ClipSamples("S_5");
    const Bytes out = Record(std::move(player), s5.size() + kSlack, [](SdlPlayer& p) { p.PlayClip("s_5"); });
    const auto at = Find(out, s5);
    ASSERT_TRUE(at.has_value()) << "the word after the idle close is not there whole";
    EXPECT_TRUE(Silent(std::span(out).first(*at)));
}

INSTANTIATE_TEST_SUITE_P(Idle, SdlPlayerIdle,
                         testing::Values(IdleCase{"afterASoundThenPrepare", true, true},
                                         IdleCase{"afterASoundThenASound", true, false},
                                         IdleCase{"afterPrepareAloneThenASound", false, false}),
                         [](const testing::TestParamInfo<IdleCase>& c) { return std::string(c.param.label); });

// The file at the path as it is now: a changed file plays its new content, an
// unchanged one its kept copy, a removed one nothing.
TEST_F(SdlPlayerTest, playFilePlaysTheFileAsItIsNow) {
    const auto path = dir_ / "shout.wav";
    const auto write = [&](const char* clip) {
        fs::remove(path);
        fs::copy_file(WriteClipFile(clip), path);
    };
    auto player = OpenPlayer();
    write("S_2");
    auto from = Written();
    player->PlayFile(path.string());
    WaitFor(from, kBytesPerSecond / 5);
    write("S_3");
    from = Written();
    player->PlayFile(path.string());
    WaitFor(from, kBytesPerSecond / 5);
    player->PlayFile(path.string());  // unchanged: the kept copy, from its start
    const Bytes s3 = ClipSamples("S_3");
    from = Written();
    WaitFor(from, s3.size() + kSlack);
    fs::remove(path);
    const Bytes out = Record(std::move(player), kBytesPerSecond / 2, [&](SdlPlayer& p) { p.PlayFile(path.string()); });
    const auto s3at = Find(out, s3);
    ASSERT_TRUE(s3at.has_value()) << "the changed file's new content is not there whole";
    const Bytes s2 = ClipSamples("S_2");
    EXPECT_TRUE(Find(out, std::span(s2).first(4096)).has_value());
    EXPECT_LT(*Find(out, std::span(s3).first(4096)), *s3at) << "the first play of the new content was not cut";
    EXPECT_TRUE(Silent(std::span(out).subspan(*s3at + s3.size()))) << "the removed file still played";
}

// Runs the event loop until `done` holds (at most 10 s); returns whether it does.
bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

TEST_F(SdlPlayerTest, eachSoundNotReplacedReportsItsEndOnceFromTheEventLoop) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    auto player = OpenPlayer();
    int ended = 0;
    player->SetOnEnded([&] { ++ended; });
    const auto start = std::chrono::steady_clock::now();
    player->PlayClip("oklaski");
    player->PlayClip("s_2");  // replaces the applause before its end: one report, for s_2
    EXPECT_EQ(ended, 0) << "reported from inside the call";
    ASSERT_TRUE(PumpUntil([&] { return ended >= 1; })) << "no end reported in 10 s";
    const auto length = std::chrono::milliseconds(ClipSamples("S_2").size() * 1000 / kBytesPerSecond);
    EXPECT_GE(std::chrono::steady_clock::now() - start, length - std::chrono::milliseconds(50))
        << "reported before the clip was played";
    player->PlayClip("s_7");  // no such clip: its end at once, after any report still queued
    EXPECT_EQ(ended, 1);
    ASSERT_TRUE(PumpUntil([&] { return ended >= 2; }));
    EXPECT_EQ(ended, 2) << "one report per sound";
    player->SetOnEnded({});
    player->PlayClip("s_7");
    QCoreApplication::processEvents();
    EXPECT_EQ(ended, 2) << "a cleared callback is not called";
}

TEST_F(SdlPlayerTest, withoutAnAudioDeviceEverySoundReportsItsEndAtOnce) {
    setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    SdlPlayer player;
    int ended = 0;
    player.SetOnEnded([&] { ++ended; });
    player.PlayClip("s_3");
    EXPECT_EQ(ended, 0) << "reported from inside the call";
    ASSERT_TRUE(PumpUntil([&] { return ended >= 1; }));
    // A sound replaced before its report came is not reported: only the newest one is.
    player.PlayClip("s_3");
    player.PlayFile(ShoutPath());
    EXPECT_EQ(ended, 1) << "reported from inside the call";
    ASSERT_TRUE(PumpUntil([&] { return ended >= 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(ended, 2);
}

TEST_F(SdlPlayerTest, withoutAnAudioDeviceEveryCallDoesNothing) {
    setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    SdlPlayer player;
    player.Prepare();
    EXPECT_FALSE(player.WaitUntilPrepared(std::chrono::seconds(10)));
    player.PlayClip("s_3");
    player.PlayFile(ShoutPath());
    player.PlayFile((dir_ / "no.wav").string());
    EXPECT_FALSE(player.IsPlaying());
    player.Prepare();  // tries again, and fails again
    EXPECT_FALSE(player.WaitUntilPrepared(std::chrono::seconds(10)));
    EXPECT_FALSE(player.HasDevice());
    EXPECT_FALSE(fs::exists(capture_));

    // The device comes back (a sound server started): the next question finds it.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    player.Prepare();
    EXPECT_TRUE(player.WaitUntilPrepared(std::chrono::seconds(10)));
}

}  // namespace
}  // namespace drobinek
