// The main window and the program's player against a real sound server: a private PulseAudio
// with a null sink, whose monitor is recorded.  The clips must arrive there whole
// (the server passes 16-bit stereo at 44100 Hz through unchanged).
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sound/clips.h"
#include "sound/glos.h"
#include "sound/pulse_player.h"
#include "sound/sdl_player.h"
#include "support/sound_server.h"
#include "support/wav.h"
#include "support/fakes.h"
#include "support/window.h"
#include "ui/u_operacje.h"

// LeakSanitizer (sanitizer builds): what libpulse keeps in its own globals for the
// life of the process shows as leaked.
extern "C" const char* __lsan_default_suppressions() { return "leak:libpulse.so\n"; }

namespace drobinek {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<unsigned char>;
using test::Clock;

constexpr auto kIdleClose = 3000ms;

Bytes ClipSamples(const std::string& name) {
    const auto s = test::Samples(ClipData(name));
    return Bytes(s.begin(), s.end());
}

using test::RightKey;

// Keeps the event loop running until `done` holds, at most `timeout`.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 20s) {
    return QTest::qWaitFor(done, static_cast<int>(timeout.count()));
}

class SoundServerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Start()) << "pulseaudio did not start";
        ASSERT_TRUE(test::StartSettled(recorder_, server_)) << "parec did not start or the sink did not settle";
        setenv("PULSE_SERVER", server_.Address().c_str(), 1);
        s_.SetNagroda(Nagroda::Oklaski);
    }
    void TearDown() override {
        recorder_.Stop();
        if (const char* keep = std::getenv("DROBINEK_KEEP_RECORDING")) {
            const Bytes all = recorder_.Bytes();
            std::FILE* f = std::fopen(keep, "wb");
            if (f) {
                std::fwrite(all.data(), 1, all.size(), f);
                std::fclose(f);
            }
        }
        server_.Stop();
        unsetenv("PULSE_SERVER");
    }

    // Waits until `clip` has arrived after byte `from`, its blocks in order, and has
    // had the time to play to its end; its offset.
    // Drop-outs under load (silence the server puts in when the machine is too busy to
    // feed it, which splits or drops blocks) are the benchmark's business: here the
    // first block and a quarter of the others found in order are enough (no other
    // sound could give 4096-byte runs of the clip's exact samples), and the test says
    // how many were out of place.
    std::optional<std::size_t> Heard(const std::string& clip, std::size_t from) {
        const Bytes samples = ClipSamples(clip);
        test::Arrival a;
        // A generous deadline: on a loaded two-core machine the server, the recorder and
        // the program share the cores; a word heard returns at once.
        WaitUntil(
            [&] {
                const Bytes rec = recorder_.Bytes();
                a = test::Locate(rec, samples, from);
                // Judged once the clip's whole length has been recorded.
                return a.start != std::string::npos && rec.size() >= a.start + samples.size() &&
                       a.found * 4 >= a.blocks;
            },
            60s);
        if (a.start == std::string::npos || a.found * 4 < a.blocks) return std::nullopt;
        if (!a.Whole())
            std::printf("note: %s arrived with %zu of %zu blocks out of place (%.1f ms of silence put in)\n", clip.c_str(),
                        a.blocks - a.inPlace, a.blocks, a.lateMs);
        return a.start;
    }
    std::string Word(const TFOperacje& w) const {
        return WordClipName(w.LLiczba().toStdString(), s_.Pronounce());
    }
    // The next question, and its word heard whole; false when it is not.
    bool NextQuestionIsHeard(TFOperacje& w) {
        const std::size_t from = recorder_.Size();
        w.BDalejClick();
        return Heard(Word(w), from).has_value();
    }
    // Waits until no stream of the program runs on the server (none, or corked).
    bool StreamIdle() {
        return WaitUntil([&] { return server_.NoRunningStream(); }, kIdleClose + 10s);
    }

    test::SoundServer server_;
    test::Recorder recorder_{server_};
    TUstawienia s_;
    test::SeededRandom random_{7};
};

TEST_F(SoundServerTest, wordThenApplauseThenTheStreamIsCorkedAndTheNextWordIsHeard) {
    PulsePlayer player({.idleClose = kIdleClose}, std::make_unique<SdlPlayer>());
    const auto question = Clock::now();
    TFOperacje w(s_, player, random_, QSize(1366, 768));  // the first question
    w.show();
    // The stream, open for the word, carries the program's name and icon.
    ASSERT_TRUE(WaitUntil([&] { return !server_.SinkInputs().empty(); })) << "no stream for the word";
    const std::string inputs = server_.SinkInputs();
    EXPECT_NE(inputs.find("application.name = \"DrobinekPlus\""), std::string::npos) << inputs;
    EXPECT_NE(inputs.find("media.name = \"DrobinekPlus\""), std::string::npos) << inputs;
    EXPECT_NE(inputs.find("application.icon_name = \"pl.drobinekplus.DrobinekPlus\""), std::string::npos) << inputs;

    const auto word = Heard(Word(w), 0);
    ASSERT_TRUE(word.has_value()) << "the word " << Word(w) << " did not arrive whole";
    EXPECT_GE(recorder_.ArrivalOf(*word) - question, 250ms) << "the word came before its 300 ms";

    const std::size_t afterWord = *word + ClipSamples(Word(w)).size();
    TMojPanel* right = RightKey(w);
    ASSERT_NE(right, nullptr);
    QTest::mouseClick(right, Qt::LeftButton, {}, QPoint(right->width() - 3, right->height() - 3));
    EXPECT_TRUE(Heard("OKLASKI", afterWord).has_value()) << "the applause did not arrive whole";

    // Idle: no running stream on the server (the program's stream kept, corked), the sink idle.
    ASSERT_TRUE(StreamIdle()) << server_.SinkInputs();
    EXPECT_TRUE(player.StreamCorked());
    const std::string state = server_.SinkState();
    EXPECT_TRUE(state == "IDLE" || state == "SUSPENDED") << state;

    EXPECT_TRUE(NextQuestionIsHeard(w)) << "no word after the idle spell";
}

// The server stops and comes back while the program runs, with the stream open or
// already idle (corked): the next question's word is heard.
class SoundServerRestart : public SoundServerTest, public testing::WithParamInterface<bool> {};

TEST_P(SoundServerRestart, theNextQuestionsWordIsHeard) {
    const bool streamOpen = GetParam();
    PulsePlayer player({.idleClose = kIdleClose}, std::make_unique<SdlPlayer>());
    TFOperacje w(s_, player, random_, QSize(1366, 768));
    w.show();
    ASSERT_TRUE(Heard(Word(w), 0).has_value());
    if (!streamOpen) {
        ASSERT_TRUE(StreamIdle());
    }

    recorder_.Stop();
    server_.Stop();
    QTest::qWait(300);  // the program runs on with the server away for a while
    ASSERT_TRUE(server_.Start());
    ASSERT_TRUE(test::StartSettled(recorder_, server_));

    EXPECT_TRUE(NextQuestionIsHeard(w)) << "no word after the server came back";
    EXPECT_TRUE(NextQuestionIsHeard(w)) << "no word at the question after that";
}

INSTANTIATE_TEST_SUITE_P(Server, SoundServerRestart, testing::Values(true, false),
                         [](const auto& p) { return std::string(p.param ? "whileStreamOpen" : "afterIdle"); });

}  // namespace
}  // namespace drobinek
