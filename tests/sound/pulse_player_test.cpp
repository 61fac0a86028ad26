// The libpulse player against a real sound server the test starts itself: a private
// PulseAudio with a null sink, whose monitor is recorded and searched for the clips'
// exact samples (the server passes 16-bit stereo at 44100 Hz through unchanged).
// Built a second time with DROBINEK_TEST_PIPEWIRE, the same tests run against a private
// PipeWire (its pulse server and WirePlumber) instead.
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sound/clips.h"
#include "sound/decoders.h"
#include "sound/glos.h"
#include "sound/pulse_player.h"
#include "sound/sdl_player.h"
#include "support/sound_server.h"
#include "support/stop.h"
#include "support/wav.h"

// LeakSanitizer (sanitizer builds): what libpulse keeps in its own globals for the
// life of the process shows as leaked.
extern "C" const char* __lsan_default_suppressions() { return "leak:libpulse.so\n"; }

namespace drobinek {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<unsigned char>;
using test::Clock;

constexpr double kBytesPerMs = 44100 * 4 / 1000.0;

#ifdef DROBINEK_TEST_PIPEWIRE
constexpr test::ServerKind kServer = test::ServerKind::PipeWire;
#else
constexpr test::ServerKind kServer = test::ServerKind::PulseAudio;
#endif

Bytes ClipSamples(const std::string& name) {
    const auto s = test::Samples(ClipData(name));
    return Bytes(s.begin(), s.end());
}

Clock::duration Length(const Bytes& samples) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(samples.size() / kBytesPerMs));
}

// What a failed arrival looks like.
testing::AssertionResult Whole(const test::Arrival& a) {
    if (a.Whole()) return testing::AssertionSuccess();
    if (a.start == std::string::npos) return testing::AssertionFailure() << "its start never arrived";
    return testing::AssertionFailure() << a.blocks - a.inPlace << " of " << a.blocks << " blocks out of place, "
                                       << a.blocks - a.found << " missing, " << a.lateMs << " ms of silence put in";
}

// The fade that ends a cut or stopped sound is heard as written, from where the recording
// stops matching the sound (or up to 16 frames before it, where the sound's own samples
// are 0 and its fade alike): not cut short by a flush, nor lost behind the server's read.
testing::AssertionResult FadeHeardWhole(const Bytes& rec, std::size_t soundAt, const Bytes& sound, std::size_t joint) {
    const std::size_t frames = static_cast<std::size_t>(PulsePlayer::Options{}.fade.count()) * 44100 / 1000;
    const auto fadeFrom = [&](std::size_t at) {
        std::vector<std::int16_t> from(frames * 2), fade(frames * 2);
        std::memcpy(from.data(), sound.data() + (at - soundAt), from.size() * 2);
        sound::FadeOut(from.data(), frames, fade.data());
        return fade;
    };
    if (joint - soundAt + frames * 4 > sound.size() || joint + frames * 4 > rec.size())
        return testing::AssertionFailure() << "no room for the fade after the joint";
    for (std::size_t at = joint; at + 16 * 4 >= joint; at -= 4) {
        if (std::memcmp(rec.data() + at, fadeFrom(at).data(), frames * 4) == 0) return testing::AssertionSuccess();
        if (at == soundAt) break;
    }
    const std::vector<std::int16_t> fade = fadeFrom(joint);
    std::size_t heard = 0;
    while (heard < frames && std::memcmp(rec.data() + joint + heard * 4, fade.data() + heard * 2, 4) == 0) ++heard;
    return testing::AssertionFailure() << "only " << heard << " of the fade's " << frames << " frames were heard";
}

class PulsePlayerTest : public testing::Test {
protected:
    void SetUp() override {
        if (kServer == test::ServerKind::PipeWire && !test::Installed(kServer)) GTEST_SKIP() << test::Name(kServer) << " is not installed";
        ASSERT_TRUE(server_.Start()) << test::Name(kServer) << " did not start";
        setenv("PULSE_SERVER", server_.Address().c_str(), 1);
        Record();
    }
    void Record() { ASSERT_TRUE(test::StartSettled(recorder_, server_)) << "parec did not start or the sink did not settle"; }

    // The program's choice between corking and closing the idle stream unless told.
    std::unique_ptr<PulsePlayer> MakePlayer(std::chrono::milliseconds idleClose = 5000ms,
                                            bool cork = PulsePlayer::Options{}.corkWhenIdle) {
        auto player = std::make_unique<PulsePlayer>(PulsePlayer::Options{.idleClose = idleClose, .corkWhenIdle = cork});
        player->SetOnEnded([this] {
            ++reports_;
            endedAt_ = Clock::now();
        });
        return player;
    }

    // Plays `clip` and waits for its ended report; where it arrived in the recording.
    test::Arrival PlayToTheEnd(PulsePlayer& player, const std::string& clip) {
        const std::size_t from = recorder_.Size();
        const int before = reports_;
        player.PlayClip(clip);
        EXPECT_TRUE(QTest::qWaitFor([&] { return reports_ > before; }, 20000)) << clip << " was not reported as ended";
        return Arrival(clip, from);
    }

    // Plays `clip` (whose samples are `samples`) and waits until its start is recorded after byte `from`.
    template <class Player>
    bool StartsPlaying(Player& player, const std::string& clip, const Bytes& samples, std::size_t from) {
        player.PlayClip(clip);
        return QTest::qWaitFor([&] { return test::Locate(recorder_.Bytes(), samples, from).start != std::string::npos; }, 10000);
    }

    // Where `clip` arrived after byte `from`, once its whole length has been recorded.
    test::Arrival Arrival(const std::string& clip, std::size_t from) {
        const Bytes samples = ClipSamples(clip);
        test::Arrival a;
        (void)QTest::qWaitFor(  // a clip that never arrives whole is judged by the caller
            [&] {
                a = test::Locate(recorder_.Bytes(), samples, from);
                return a.start != std::string::npos && recorder_.Size() >= a.start + samples.size();
            },
            20000);
        return a;
    }

    test::SoundServer server_{kServer};
    test::Recorder recorder_{server_};
    int reports_ = 0;
    Clock::time_point endedAt_{};
};

// Every sound arrives whole, each 4096-byte block of it right after the one before,
// while four busy processes load the two cores.
TEST_F(PulsePlayerTest, soundsArriveWithoutAGapWhileTheMachineIsBusy) {
    auto player = MakePlayer();
    player->Prepare();
    test::Busy busy(4);
    ASSERT_EQ(busy.Count(), 4u);
    std::vector<std::string> broken;
    for (int i = 0; i < 10; ++i) {
        for (const std::string& clip : {"S_" + std::to_string(i % 7), std::string("OKLASKI")}) {
            const test::Arrival a = PlayToTheEnd(*player, clip);
            if (!a.Whole())
                broken.push_back(clip + " (" + std::string(Whole(a).message()) + ")");
        }
    }
    EXPECT_TRUE(broken.empty()) << broken.size() << " of 20 broken, first: " << broken.front();
}

// The report comes when the last samples have played, not when they were handed over.
TEST_F(PulsePlayerTest, endedIsReportedWhenTheLastSampleHasPlayed) {
    auto player = MakePlayer();
    const Bytes s6 = ClipSamples("S_6");
    const auto call = Clock::now();
    const test::Arrival a = PlayToTheEnd(*player, "S_6");
    ASSERT_TRUE(Whole(a));
    EXPECT_EQ(reports_, 1);
    EXPECT_GE(endedAt_ - call, Length(s6) - 30ms) << "reported before the sound could have played";
    // The recorder hears the last samples after they played (its own 5 ms fragments).
    const auto lastHeard = recorder_.ArrivalOf(a.start + s6.size() - 1);
    EXPECT_GE(endedAt_, lastHeard - 60ms) << "reported before the last samples reached the sink";
    EXPECT_FALSE(player->IsPlaying());
}

// Exactly one report, for the newest sound, never from inside the call: a sound cut
// by another, or by a clip or file that cannot be played (reported at once).
struct ReportCase {
    const char* label;
    std::vector<std::string> sounds;  // "file:" + path plays a file, else a clip
};
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.label; }

class PulsePlayerReports : public PulsePlayerTest, public testing::WithParamInterface<ReportCase> {};

TEST_P(PulsePlayerReports, exactlyOneForTheNewestSound) {
    auto player = MakePlayer();
    for (const std::string& s : GetParam().sounds) {
        if (s.starts_with("file:"))
            player->PlayFile(s.substr(5));
        else
            player->PlayClip(s);
        EXPECT_EQ(reports_, 0) << "reported from inside the call";
        QTest::qWait(150);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports_ > 0; }, 20000));
    QTest::qWait(2500);  // longer than any clip: a second report would be in by now
    EXPECT_EQ(reports_, 1);
    EXPECT_FALSE(player->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, PulsePlayerReports,
    testing::Values(ReportCase{"oneClip", {"S_1"}}, ReportCase{"clipCutByClip", {"OKLASKI", "S_2"}},
                    ReportCase{"clipCutByAMissingClip", {"OKLASKI", "S_9"}}, ReportCase{"aMissingClip", {"S_9"}},
                    ReportCase{"clipCutByAMissingFile", {"S_3", "file:/nonexistent/shout.oga"}},
                    ReportCase{"theShoutFile", {"file:" + ShoutPath()}}),
    [](const testing::TestParamInfo<ReportCase>& c) { return std::string(c.param.label); });

// A new sound stops the one playing at once: the old one fades out within a few
// milliseconds and does not go on after the new one starts.  At the joint, where the
// recording stops matching the old sound, the step between neighbouring samples is
// no larger than the old sound's own step there (plus 1 % of full scale), and the
// fade is heard whole: no click.
TEST_F(PulsePlayerTest, aNewSoundCutsThePlayingOneWithAShortFade) {
    auto player = MakePlayer();
    const Bytes word = ClipSamples("S_4");
    const std::size_t from = recorder_.Size();
    ASSERT_TRUE(StartsPlaying(*player, "S_4", word, from));
    QTest::qWait(300);
    player->PlayClip("OKLASKI");
    const test::Arrival applause = Arrival("OKLASKI", from);
    ASSERT_TRUE(Whole(applause)) << "the applause after the cut";
    const Bytes rec = recorder_.Bytes();
    const std::size_t wordAt = test::Locate(rec, word, from).start;
    ASSERT_LT(wordAt, applause.start);
    // The joint: the first frame that is not the word's own.
    std::size_t joint = wordAt;
    while (joint + 4 <= applause.start && joint - wordAt + 4 <= word.size() &&
           std::equal(rec.begin() + joint, rec.begin() + joint + 4, word.begin() + (joint - wordAt)))
        joint += 4;
    ASSERT_GT(joint, wordAt + 4096) << "the word was cut before it was heard";
    ASSERT_LT(joint - wordAt, word.size()) << "the word was not cut";
    EXPECT_TRUE(FadeHeardWhole(rec, wordAt, word, joint));
    const auto sample = [](const Bytes& b, std::size_t i) { return static_cast<std::int16_t>(b[i] | (b[i + 1] << 8)); };
    for (std::size_t c = 0; c < 4; c += 2) {
        const int step = std::abs(sample(rec, joint + c) - sample(rec, joint - 4 + c));
        const std::size_t w = joint - wordAt;
        const int own = std::abs(sample(word, w + c) - sample(word, w - 4 + c));
        EXPECT_LE(step, own + 328) << "a click at the cut (channel " << c / 2 << ")";
    }
    // The new sound follows the fade at once (fade and lead-in within 15 ms).
    EXPECT_LE(static_cast<double>(applause.start - joint) / kBytesPerMs, 15.0) << "ms from the cut to the applause";
    EXPECT_EQ(test::Locate(rec, Bytes(word.begin() + static_cast<std::ptrdiff_t>(joint - wordAt + 4096 - (joint - wordAt) % 4096), word.end()), applause.start).found, 0u)
        << "the word went on after the cut";
}

// Silence (an empty name, as when the counting is cut short) stops the sound playing
// with the same fade as a new sound: no step at the joint larger than the sound's own
// there (plus 1 % of full scale), none in the fade larger than the sound's largest, the
// fade heard whole, and silence from at most 5 ms after the joint on.  Stopped at two
// places of the word; the stop is reported at once.
class PulsePlayerStop : public PulsePlayerTest, public testing::WithParamInterface<int> {};

TEST_P(PulsePlayerStop, silenceFadesTheSoundOutWithinFiveMs) {
    auto player = MakePlayer();
    const Bytes word = ClipSamples("S_4");
    const std::size_t from = recorder_.Size();
    ASSERT_TRUE(StartsPlaying(*player, "S_4", word, from));
    QTest::qWait(GetParam());
    player->PlayClip({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports_ == 1; }, 10000)) << "the stop was not reported";
    EXPECT_FALSE(player->IsPlaying());
    const std::size_t stopped = recorder_.Size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder_.Size() >= stopped + static_cast<std::size_t>(300 * kBytesPerMs); }, 10000));
    const Bytes rec = recorder_.Bytes();
    const std::size_t wordAt = test::Locate(rec, word, from).start;
    ASSERT_NE(wordAt, std::string::npos);
    const test::StopShape stop = test::Stop(rec, wordAt, word);
    ASSERT_GT(stop.heard, 4096u) << "the word was stopped before it was heard";
    ASSERT_LT(stop.heard, word.size() * 3 / 4) << "the word was not stopped";
    ASSERT_NE(stop.silent, std::string::npos) << "no silence after the stop";
    EXPECT_LE(stop.jointStep, stop.ownStepAtJoint + 328) << "a click at the stop";
    EXPECT_LE(stop.largestStep, stop.ownLargestStep) << "a click in the fade";
    EXPECT_LE(stop.FadeMs(), 5.0) << "the fade is too long";
    EXPECT_TRUE(FadeHeardWhole(rec, wordAt, word, stop.joint));
}

INSTANTIATE_TEST_SUITE_P(Moments, PulsePlayerStop, testing::Values(200, 400),
                         [](const testing::TestParamInfo<int>& c) { return "after" + std::to_string(c.param) + "ms"; });

// A sound asked for at once after a stop follows the stop's fade: whole, with no step
// at the joint larger than the word's own there.
TEST_F(PulsePlayerTest, aSoundRightAfterAStopFollowsItsFade) {
    auto player = MakePlayer();
    const Bytes word = ClipSamples("S_4");
    const std::size_t from = recorder_.Size();
    ASSERT_TRUE(StartsPlaying(*player, "S_4", word, from));
    QTest::qWait(300);
    player->PlayClip({});
    player->PlayClip("OKLASKI");
    const test::Arrival applause = Arrival("OKLASKI", from);
    ASSERT_TRUE(Whole(applause)) << "the applause after the stop";
    const Bytes rec = recorder_.Bytes();
    const std::size_t wordAt = test::Locate(rec, word, from).start;
    ASSERT_LT(wordAt, applause.start);
    const test::StopShape stop = test::Stop(rec, wordAt, word);
    ASSERT_LT(stop.heard, word.size()) << "the word was not stopped";
    EXPECT_LE(stop.jointStep, stop.ownStepAtJoint + 328) << "a click at the stop";
    EXPECT_LE(test::LargestStep(rec, stop.joint, applause.start), stop.ownLargestStep) << "a click before the applause";
    EXPECT_LE(static_cast<double>(applause.start - stop.joint) / kBytesPerMs, 15.0) << "ms from the stop to the applause";
    // One report: the stop was replaced by the applause before its report was due.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reports_ == 1; }, 10000)) << "the applause was not reported as ended";
}

// A sound stopped by silence (a clip that cannot be played) ends at once, and the next
// sound, after a quiet spell, is heard whole from its first sample.
TEST_F(PulsePlayerTest, theSoundAfterOneStoppedBySilenceIsHeardWhole) {
    auto player = MakePlayer();
    const Bytes word = ClipSamples("S_3");
    const std::size_t from = recorder_.Size();
    ASSERT_TRUE(StartsPlaying(*player, "S_3", word, from));
    player->PlayClip("S_9");  // no such clip
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports_ == 1; }, 10000));
    const std::size_t quiet = recorder_.Size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder_.Size() >= quiet + static_cast<std::size_t>(500 * kBytesPerMs); }, 10000));
    EXPECT_TRUE(Whole(PlayToTheEnd(*player, "S_0")));
}

// Idle: the stream is corked (or closed), the sink suspends, and the next sound is heard
// whole.  (The program's CPU while idle is a figure of the benchmarks, not asserted here.)
class PulsePlayerIdle : public PulsePlayerTest, public testing::WithParamInterface<bool> {};

TEST_P(PulsePlayerIdle, leavesNoRunningStreamAndTheNextSoundIsHeard) {
    const bool cork = GetParam();
    auto player = MakePlayer(500ms, cork);
    ASSERT_TRUE(Whole(PlayToTheEnd(*player, "S_1")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (cork ? player->StreamCorked() : !player->HasStream()); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server_.NoRunningStream(); }, 10000)) << server_.SinkInputs();
    if (!cork) {
        EXPECT_EQ(server_.SinkInputs(), "");
    }
    // The recorder keeps the sink awake: without it the sink suspends.
    recorder_.Stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server_.SinkState() == "SUSPENDED"; }, 10000)) << server_.SinkState();
    EXPECT_TRUE(player->Connected());

    Record();
    EXPECT_TRUE(Whole(PlayToTheEnd(*player, "S_2")));
}

INSTANTIATE_TEST_SUITE_P(Stream, PulsePlayerIdle, testing::Values(true, false),
                         [](const auto& p) { return std::string(p.param ? "corked" : "closed"); });

// The server goes away and comes back, with the stream open or idle (corked, as the
// program leaves it): the next sound is heard whole, and a sound that was cut by the
// server's end is reported.
class PulsePlayerRestart : public PulsePlayerTest, public testing::WithParamInterface<bool> {};

TEST_P(PulsePlayerRestart, theNextSoundIsHeard) {
    const bool streamOpen = GetParam();
    auto player = MakePlayer(500ms);
    ASSERT_TRUE(Whole(PlayToTheEnd(*player, "S_1")));
    if (streamOpen) {
        player->PlayClip("OKLASKI");
    } else {
        ASSERT_TRUE(QTest::qWaitFor([&] { return player->StreamCorked(); }, 10000));
    }
    const int before = reports_;
    recorder_.Stop();
    server_.Stop();
    if (streamOpen) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return reports_ > before; }, 10000)) << "the cut applause was not reported";
    }
    ASSERT_TRUE(server_.Start());
    Record();
    player->Prepare();
    EXPECT_TRUE(Whole(PlayToTheEnd(*player, "S_3"))) << "no word after the server came back";
    EXPECT_TRUE(Whole(PlayToTheEnd(*player, "S_4"))) << "no word at the sound after that";
}

INSTANTIATE_TEST_SUITE_P(Server, PulsePlayerRestart, testing::Values(true, false),
                         [](const auto& p) { return std::string(p.param ? "whileStreamOpen" : "afterIdle"); });

#ifndef DROBINEK_TEST_PIPEWIRE
// No server answers: each sound goes to the fallback (SDL on ALSA, with no sound card
// here), every sound is reported as ended, and ALSA says one line at most.
TEST(PulsePlayerNoServer, theFallbackPlaysAndAlsaSaysOneLineAtMost) {
    setenv("PULSE_SERVER", "unix:/nonexistent/drobinek/native", 1);
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    char errName[] = "/tmp/drobinek-stderr-XXXXXX";
    const int errFile = ::mkstemp(errName);
    ASSERT_GE(errFile, 0);
    std::fflush(stderr);
    const int savedErr = ::dup(STDERR_FILENO);
    ::dup2(errFile, STDERR_FILENO);
    int reports = 0;
    {
        PulsePlayer player(PulsePlayer::Options{}, std::make_unique<SdlPlayer>());
        player.SetOnEnded([&] { ++reports; });
        for (int i = 0; i < 6; ++i) {
            player.Prepare();
            player.PlayClip("S_" + std::to_string(i));
            EXPECT_TRUE(QTest::qWaitFor([&] { return reports == i + 1; }, 10000)) << "sound " << i;
        }
        EXPECT_FALSE(player.Connected());
    }
    std::fflush(stderr);
    ::dup2(savedErr, STDERR_FILENO);
    ::close(savedErr);
    std::string text;
    char buf[4096];
    ::lseek(errFile, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(errFile, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(errFile);
    ::unlink(errName);
    unsetenv("PULSE_SERVER");
    EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

#endif

}  // namespace
}  // namespace drobinek
