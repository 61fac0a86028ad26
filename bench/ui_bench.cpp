// The main window at work (offscreen unless a display is set; SDL's "dummy" audio
// driver unless SDL_AUDIODRIVER names another):
//
//   BM_BDalejClick            the next question with six keys: free the old keys,
//                             build and place six new ones, paint the number
//   BM_NextQuestionPainted    the same, and then the whole window painted (repaint)
//   BM_PickToGreyPainted      from a right pick (mouse press and release on the key)
//                             until the greyed keys have been painted
//
// From a pick to the applause heard: bench/server (a real sound server).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/random.h"
#include "settings/ustawienia.h"
#include "support/fakes.h"
#include "support/window.h"
#include "ui/u_operacje.h"

namespace {

using namespace drobinek;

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
