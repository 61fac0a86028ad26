// The main window at work (offscreen unless a display is set; SDL's "dummy" audio
// driver unless SDL_AUDIODRIVER names another):
//
//   BM_BDalejClick            the next question with six keys: free the old keys,
//                             build and place six new ones, paint the number
//   BM_NextQuestionPainted    the same, and then the whole window painted (repaint)
//   BM_PickToGreyPainted      from a right pick (mouse press and release on the key)
//                             until the greyed keys have been painted
//   BM_AwardToFirstSample     from a right pick until the applause's first sample is
//                             in the mixer's output (the real SDL player, watched by
//                             a Mix_SetPostMix hook on the audio thread)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTest>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/random.h"
#include "settings/ustawienia.h"
#include "sound/sdl_player.h"
#include "mix_probe.h"
#include "support/fakes.h"
#include "support/window.h"
#include "ui/u_operacje.h"

namespace {

using namespace drobinek;
using drobinek::bench::Clock;
using drobinek::bench::Probe;

// The window at 1366 x 768 with six keys and the voice off (no timer sounds).
struct Okno {
    explicit Okno(SoundPlayer& player) : w(s, player, random, QSize(1366, 768)) {
        w.show();
        (void)QTest::qWaitForWindowExposed(&w);
        s.BPlusClick();
        s.BPlusClick();
        s.SetGlos(false);
        w.BDalejClick();
        QCoreApplication::processEvents();
    }
    TMojPanel* Right() const { return test::RightKey(w); }
    TUstawienia s;
    test::SeededRandom random{42};  // every run builds the same questions
    TFOperacje w;
};

// Counts the paint events a widget receives.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

void BM_BDalejClick(benchmark::State& state) {
    test::SilentPlayer player;
    Okno o(player);
    for (auto _ : state) {
        o.w.BDalejClick();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BDalejClick)->Unit(benchmark::kMicrosecond);

void BM_NextQuestionPainted(benchmark::State& state) {
    test::SilentPlayer player;
    Okno o(player);
    for (auto _ : state) {
        o.w.BDalejClick();
        o.w.repaint();
    }
}
BENCHMARK(BM_NextQuestionPainted)->Unit(benchmark::kMicrosecond);

void BM_PickToGreyPainted(benchmark::State& state) {
    test::SilentPlayer player;
    Okno o(player);
    long rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        o.w.BDalejClick();
        QCoreApplication::processEvents();
        TMojPanel* right = o.Right();
        TMojPanel* other = nullptr;
        for (TMojPanel* k : o.w.keys())
            if (k != right) other = k;  // the last key to grey
        PaintCounter counter;
        other->installEventFilter(&counter);
        const QPoint face = test::Face(*right);
        state.ResumeTiming();
        QTest::mouseClick(right, Qt::LeftButton, {}, face);
        while (counter.paints == 0) QCoreApplication::processEvents();
        state.PauseTiming();
        other->removeEventFilter(&counter);
        if (!o.w.bDalej()->isEnabled()) state.SkipWithError("the pick was not right");
        ++rounds;
        state.ResumeTiming();
    }
    state.counters["questions"] = static_cast<double>(rounds);
}
BENCHMARK(BM_PickToGreyPainted)->Unit(benchmark::kMicrosecond);

void BM_AwardToFirstSample(benchmark::State& state) {
    SdlPlayer player;
    if (!player.HasDevice()) {
        state.SkipWithError("no audio device");
        return;
    }
    Okno o(player);
    o.s.SetNagroda(Nagroda::Oklaski);
    Probe probe;
    Mix_SetPostMix(&Probe::PostMix, &probe);
    double shortest = 1e9, longest = 0;
    unsigned phase = 12345;
    for (auto _ : state) {
        state.PauseTiming();
        // A new question in silence, then a pause of 0 to 12 ms so that the pick
        // falls anywhere in the mixer's period, as a child's click does.
        player.PlayClip("");
        o.w.BDalejClick();
        QCoreApplication::processEvents();
        const long silent = probe.silentBuffers.load();
        while (probe.silentBuffers.load() < silent + 2) std::this_thread::sleep_for(std::chrono::microseconds(200));
        phase = phase * 1103515245u + 12345u;
        std::this_thread::sleep_for(std::chrono::microseconds((phase >> 8) % 12000));
        TMojPanel* right = o.Right();
        const QPoint face = test::Face(*right);
        probe.heard.store(0);
        probe.armed.store(true);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        QTest::mouseClick(right, Qt::LeftButton, {}, face);
        while (probe.heard.load() == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
        probe.armed.store(false);
        const auto heard = Clock::time_point(Clock::duration(probe.heard.load()));
        const double delay = std::chrono::duration<double>(heard - t0).count() + probe.frameInBuffer.load() / 44100.0;
        state.SetIterationTime(delay);
        shortest = std::min(shortest, delay * 1e3);
        longest = std::max(longest, delay * 1e3);
    }
    Mix_SetPostMix(nullptr, nullptr);
    state.counters["min_ms"] = shortest;
    state.counters["max_ms"] = longest;
}
BENCHMARK(BM_AwardToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // keeps a driver named by the caller
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
