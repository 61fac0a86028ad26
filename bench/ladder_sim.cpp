// The automatic level against simulated children.  Each child plays whole games on the
// real game core (game/game.h) and the fake clock, from the lowest rung, with
// PoziomAutomatyczny on and every other setting at its default:
//   (a) k=2..6  knows every quantity up to k: picks the key of a number up to k, and
//               for a larger number guesses among the keys that show more than k;
//   (b)         knows every quantity but is slower and less sure with more keys: with
//               n keys it takes 1 + 0.7 n s and slips to a wrong key in 6 (n - 2) % of
//               the questions;
//   (c)         clicks a random key;
//   (d)         learns: as (a), its k starting at 2 and growing by one every 60
//               questions, up to 6.
// After a wrong first pick every child finds the right key, as children do with the
// greyed keys' help; only the first pick counts for the rule.
//
// Prints, per child, the rung after 20, 40, 80, 160 and 320 questions (mean over the
// games, and the 10th to 90th percentile), the share of first picks right in the last
// 40 questions and after the 40th, and the moves made after the 40th question.
//
//   ladder_sim [games]     (default 400 games of 320 questions per child)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/game.h"
#include "support/fake_clock.h"
#include "support/fakes.h"

namespace drobinek {
namespace {

constexpr int kPytania = 320;
constexpr int kPunkty[] = {20, 40, 80, 160, 320};

// A child: from the question on screen and its place in the game (0-based), the
// position it picks first and how long it takes, in ms.
struct Child {
    std::string name;
    std::function<std::pair<int, long>(const Pytanie&, int, std::mt19937&)> first;
};

int Target(const Pytanie& q) { return std::stoi(q.Liczba); }

int RightKey(const Pytanie& q) {
    for (const Klawisz& k : q.Klawisze)
        if (k.GetValue() == Target(q)) return k.position;
    return 1;
}

int OneOf(const std::vector<int>& v, std::mt19937& g) {
    return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(g)];
}

// Knows quantities up to k: a known target is found; an unknown one is guessed among
// the keys showing an unknown quantity.
int Knows(const Pytanie& q, int k, std::mt19937& g) {
    if (Target(q) <= k) return RightKey(q);
    std::vector<int> unknown;
    for (const Klawisz& key : q.Klawisze)
        if (key.GetValue() > k) unknown.push_back(key.position);
    return OneOf(unknown, g);
}

long Slower(const Pytanie& q) { return 1000 + 700L * q.LiczbaKlawiszy; }

std::vector<Child> Children() {
    std::vector<Child> c;
    for (int k = 2; k <= 6; ++k)
        c.push_back({"(a) k=" + std::to_string(k),
                     [k](const Pytanie& q, int, std::mt19937& g) { return std::pair{Knows(q, k, g), 2000L}; }});
    c.push_back({"(b) keys", [](const Pytanie& q, int, std::mt19937& g) {
                     const int right = RightKey(q);
                     if (std::uniform_real_distribution<>(0, 1)(g) < 0.06 * (q.LiczbaKlawiszy - 2)) {
                         std::vector<int> wrong;
                         for (const Klawisz& key : q.Klawisze)
                             if (key.position != right) wrong.push_back(key.position);
                         return std::pair{OneOf(wrong, g), Slower(q)};
                     }
                     return std::pair{right, Slower(q)};
                 }});
    c.push_back({"(c) random", [](const Pytanie& q, int, std::mt19937& g) {
                     return std::pair{std::uniform_int_distribution<int>(1, q.LiczbaKlawiszy)(g), 1500L};
                 }});
    c.push_back({"(d) learns", [](const Pytanie& q, int n, std::mt19937& g) {
                     return std::pair{Knows(q, std::min(6, 2 + n / 60), g), 2000L};
                 }});
    return c;
}

struct Run {
    std::vector<int> rung;   // before each question
    std::vector<bool> right; // first pick right, each question
};

Run Play(const Child& child, unsigned seed) {
    TUstawienia s;
    s.SetPoziomAutomatyczny(true);
    test::SilentPlayer player;
    test::SeededRandom random(seed);
    test::FakeClock clock;
    std::mt19937 g(seed * 7919u + 1);
    Game game(s, player, random, clock.Factory(), [&clock] { return clock.Now(); }, [] { return std::string(); });
    Run run;
    game.Start();
    for (int n = 0; n < kPytania; ++n) {
        if (n > 0) game.Next();
        run.rung.push_back(s.Szczebel());
        clock.Advance(300);
        const auto [pick, ms] = child.first(game.question(), n, g);
        clock.Advance(ms);
        game.PressKey(pick);
        const bool right = game.PickedKey() != 0;
        run.right.push_back(right);
        if (!right) game.PressKey(RightKey(game.question()));
        clock.Advance(1000);
    }
    return run;
}

double Percentile(std::vector<int> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * (v.size() - 1))];
}

}  // namespace
}  // namespace drobinek

int main(int argc, char** argv) {
    using namespace drobinek;
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 400;
    std::printf("%d games of %d questions per child, from rung 1 of %d\n\n", games, kPytania, kLiczbaSzczebli);
    std::printf("%-11s", "child");
    for (int p : kPunkty) std::printf(" | rung after %-3d", p);
    std::printf(" | right, last 40 | right after 40 | moves after 40 | rungs 1-2\n");
    for (const Child& child : Children()) {
        std::vector<std::vector<int>> at(std::size(kPunkty));
        double last40 = 0, after40 = 0, moves = 0, low = 0;
        for (int i = 0; i < games; ++i) {
            const Run r = Play(child, 1000u + static_cast<unsigned>(i));
            for (std::size_t p = 0; p < std::size(kPunkty); ++p)
                at[p].push_back(kPunkty[p] < kPytania ? r.rung[static_cast<std::size_t>(kPunkty[p])] : r.rung.back());
            last40 += std::count(r.right.end() - 40, r.right.end(), true) / 40.0;
            after40 += std::count(r.right.begin() + 40, r.right.end(), true) / double(kPytania - 40);
            for (int n = 41; n < kPytania; ++n) moves += r.rung[static_cast<std::size_t>(n)] != r.rung[n - 1u];
            low += std::count_if(r.rung.begin(), r.rung.end(), [](int x) { return x <= 2; }) / double(kPytania);
        }
        std::printf("%-11s", child.name.c_str());
        for (const auto& v : at) {
            double mean = 0;
            for (int x : v) mean += x;
            std::printf(" | %5.1f (%2.0f-%2.0f)  ", mean / games, Percentile(v, 0.1), Percentile(v, 0.9));
        }
        std::printf(" | %13.0f %% | %13.0f %% | %14.1f | %7.1f %%\n", 100 * last40 / games, 100 * after40 / games,
                    moves / games, 100 * low / games);
    }
}
