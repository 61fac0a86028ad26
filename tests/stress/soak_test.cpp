// A long session in one process: question after question on the real window with
// six keys and options changing all the time, each answered with a click and left
// with the next button.  The memory the program holds must not grow with the
// number of questions.
//
// DROBINEK_SOAK_QUESTIONS sets the length (5,000 by default; the "long" run takes
// 100,000); the first 1,000 questions warm the caches (fonts, glyphs, paint
// buffers) before the first reading.  DROBINEK_STRESS_SEED replays a run.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>
#include <random>

#include "stress/stress.h"
#include "support/fakes.h"
#include "support/window.h"
#include "ui/u_operacje.h"

namespace drobinek {
namespace {

constexpr long kWarmUp = 1000;
constexpr std::int64_t kMiB = 1024 * 1024;

class Soak : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<TFOperacje>(s, player, random, QSize(1366, 768));
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }

    // Six keys, and every other option drawn at random.
    void RandomOptions() {
        while (s.Poziom() < 6) {
            while (s.BPlusClick().wynik == Wynik::Refused) s.SetNoRepeat(false);
        }
        if (Rnd(2) == 0) {
            while (s.NPLiczba() < 6) s.BPlus1Click();
            s.SetNoRepeat(true);
        } else {
            s.SetNoRepeat(false);
            const int largest = 1 + Rnd(6);
            while (s.NPLiczba() > largest) s.BMinus1Click();
            while (s.NPLiczba() < largest) s.BPlus1Click();
        }
        s.SetUlozenie(static_cast<Ulozenie>(Rnd(3)));
        s.SetKsztalt(static_cast<Ksztalt>(Rnd(5)));
        s.SetKolor(static_cast<Kolor>(Rnd(4)));
        s.SetNagroda(static_cast<Nagroda>(Rnd(3)));
        s.SetShowCyfry(Rnd(2) == 0);
        s.SetWCC(Rnd(2) == 0);
        s.SetGlos(Rnd(2) == 0);
        s.SetZero(Rnd(2) == 0);
        s.SetPronounce(static_cast<Pronounce>(Rnd(4)));
    }

    // Answers the question with a click on the right key (its face, a shape or its
    // digit) and goes on with the next button.
    void AnswerAndGoOn() {
        const int target = test::Target(*w);
        TMojPanel* right = test::RightKey(*w);
        ASSERT_NE(right, nullptr);
        QWidget* at = right;
        QPoint where = test::Face(*right);
        if (Rnd(2) == 0 && target > 0) {
            for (TMojShape* sh : right->Shapy)
                if (sh->isVisibleTo(right)) {
                    at = sh;
                    where = sh->rect().center();
                    break;
                }
        }
        QTest::mouseClick(at, Qt::LeftButton, {}, where);
        ASSERT_TRUE(w->bDalej()->isEnabled());
        QTest::mouseClick(w->bDalej(), Qt::LeftButton);
        ASSERT_FALSE(w->bDalej()->isEnabled());
        QCoreApplication::processEvents();  // paints the new question
    }

    int Rnd(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    const unsigned seed = stress::Seed();
    std::mt19937 rng{seed};
    TUstawienia s;
    test::CountingPlayer player;
    test::SeededRandom random{seed};
    std::unique_ptr<TFOperacje> w;
};

TEST_F(Soak, questionAfterQuestionKeepsMemoryFlat) {
    const long total = stress::EnvNumber("DROBINEK_SOAK_QUESTIONS", 5000);
    ASSERT_GT(total, kWarmUp);
    std::int64_t heap0 = 0, rss0 = 0;
    qsizetype objects0 = 0;
    for (long i = 1; i <= total; ++i) {
        RandomOptions();
        ASSERT_NO_FATAL_FAILURE(AnswerAndGoOn()) << "question " << i << ", seed " << seed;
        if (i % 997 == 0) {
            const std::string bad = stress::CheckQuestion(*w);
            ASSERT_EQ(bad, "") << "question " << i << ", seed " << seed;
        }
        if (i == kWarmUp) {
            heap0 = stress::HeapInUse();
            rss0 = stress::Rss();
            objects0 = w->findChildren<QObject*>().size();
        }
    }
    const std::int64_t heap = stress::HeapInUse();
    const std::int64_t rss = stress::Rss();
    std::cout << total << " questions, seed " << seed << ": heap " << heap0 << " -> " << heap << " bytes, RSS "
              << rss0 << " -> " << rss << " bytes, " << player.awards << " rewards\n";
    EXPECT_EQ(w->findChildren<QObject*>().size(), objects0) << "objects pile up in the window";
    EXPECT_EQ(w->keys().size(), 6u);
    EXPECT_LT(heap - heap0, kMiB) << "heap in use after " << kWarmUp << " and after " << total << " questions";
    // Under AddressSanitizer freed memory waits in its quarantine, which makes the
    // resident size meaningless; the heap reading above is the sanitizer's own.
    if (!stress::UnderSanitizer()) {
        EXPECT_LT(rss - rss0, kMiB) << "resident size after " << kWarmUp << " and after " << total << " questions";
    }
    EXPECT_GT(player.awards, total / 3) << "the questions were answered with rewards";
}

}  // namespace
}  // namespace drobinek
