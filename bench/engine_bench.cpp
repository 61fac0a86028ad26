// How long the engine takes to build a whole question and to judge a pick.
#include <benchmark/benchmark.h>

#include "engine/ocena.h"
#include "engine/pytanie.h"
#include "support/model_keys.h"

namespace drobinek {
namespace {

// Six keys, everything else at its default: fixed shape and colour, in a line,
// all values different, 1..6.
void SixKeysDefaults(TUstawienia& s) {
    s.BDomyslneClick();
    while (s.Poziom() < 6) s.BPlusClick();
}

// Six keys with every random option on: random shapes and colours, random cells,
// 0 allowed, values all different.
void SixKeysRandom(TUstawienia& s) {
    SixKeysDefaults(s);
    s.SetKsztalt(Ksztalt::RandomShape);
    s.SetKolor(Kolor::RandomColor);
    s.SetUlozenie(Ulozenie::Losowo);
    s.SetZero(true);
}

template <void (*Configure)(TUstawienia&)>
void BM_Question(benchmark::State& state) {
    TUstawienia s;
    Configure(s);
    ClockRandom random;
    random.Seed(12345);
    Pytanie q;
    for (auto _ : state) {
        BDalejClick(q, s, random);
        benchmark::DoNotOptimize(q);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Question<SixKeysDefaults>)->Name("Question/SixKeys/Defaults");
BENCHMARK(BM_Question<SixKeysRandom>)->Name("Question/SixKeys/RandomShapeColourLosowo");

// A question of six keys with its target, and one key that carries another value.
struct Answered {
    TUstawienia s;
    Pytanie q;
    int right = 0, wrong = 0;
    Answered() {
        SixKeysDefaults(s);
        ClockRandom random;
        random.Seed(777);
        BDalejClick(q, s, random);
        right = test::RightPosition(q);
        wrong = test::WrongPosition(q);
    }
};

// The copy alone, to read the cost of a pick off the two benchmarks below.
void BM_CopyQuestion(benchmark::State& state) {
    const Answered a;
    for (auto _ : state) {
        Pytanie copy = a.q;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyQuestion)->Name("Pick/CopyOnly");

// A pick of the key at a.*key on a fresh, unanswered copy of the question each time.
template <int Answered::*key>
void BM_Pick(benchmark::State& state) {
    const Answered a;
    for (auto _ : state) {
        Pytanie copy = a.q;
        PickOutcome out = CoNaKlik(copy, a.*key, a.s);
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_Pick<&Answered::right>)->Name("Pick/RightOnFreshCopy");
BENCHMARK(BM_Pick<&Answered::wrong>)->Name("Pick/WrongOnFreshCopy");

void BM_Judge(benchmark::State& state) {
    const Answered a;
    for (auto _ : state) {
        PickOutcome out = Judge(a.q, a.right, a.s, false);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Judge)->Name("Pick/JudgeOnly");

}  // namespace
}  // namespace drobinek
