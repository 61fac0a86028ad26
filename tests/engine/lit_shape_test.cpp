// The lit shape: grown by a third around its centre where the key leaves room, never over
// another shown shape of its key nor out of the key, its ring giving way first.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "engine/lit_shape.h"
#include "engine/pytanie.h"
#include "engine/skala.h"

namespace drobinek {
namespace {

Rect Grown(const Rect& r, int m) { return {r.Left - m, r.Top - m, r.Width + 2 * m, r.Height + 2 * m}; }

bool Overlap(const Rect& a, const Rect& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

std::string Show(const Rect& r) {
    std::ostringstream s;
    s << r.Left << ',' << r.Top << ' ' << r.Width << 'x' << r.Height;
    return s.str();
}

// ---- small keys that show the rule ------------------------------------------------------

struct Small {
    const char* name;
    Rect lit;         // slot 0
    Rect neighbour;   // slot 1
    bool shown;       // whether slot 1 is shown
    LitPlace want;
};

void PrintTo(const Small& c, std::ostream* os) { *os << c.name; }

class SmallKeys : public ::testing::TestWithParam<Small> {};

TEST_P(SmallKeys, growAsFarAsTheRoomAllows) {
    const Small& c = GetParam();
    Klawisz k;
    KeyLayout l;
    l.bounds = {0, 0, 200, 100};
    for (Slot& s : k.Shapy) s.visible = false;
    k.Shapy[0].visible = true;
    k.Shapy[1].visible = c.shown;
    l.slots[0] = c.lit;
    l.slots[1] = c.neighbour;
    const LitPlace got = LitShape(k, l, 0, 6, 2);
    EXPECT_EQ(Show(got.shape), Show(c.want.shape));
    EXPECT_EQ(got.ring, c.want.ring);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmallKeys,
    ::testing::Values(
        // 30 x 18 grows by 5 and 3 on each side: 40 x 24, a third; the ring has room.
        Small{"alone", {50, 20, 30, 18}, {}, false, {{45, 17, 40, 24}, 6}},
        Small{"a_hidden_neighbour_is_no_neighbour", {50, 20, 30, 18}, {50, 40, 30, 18}, false, {{45, 17, 40, 24}, 6}},
        // 2 pixels below: the growth shrinks evenly to touch it, no room is left for a ring.
        Small{"a_shape_close_below", {50, 20, 30, 18}, {50, 40, 30, 18}, true, {{46, 18, 38, 22}, 0}},
        // Room for the whole growth, the ring takes what is left (20 - 5 on the right).
        Small{"a_shape_beside_with_room", {50, 20, 30, 18}, {100, 20, 30, 18}, true, {{45, 17, 40, 24}, 6}},
        Small{"a_shape_beside_close", {50, 20, 30, 18}, {88, 20, 30, 18}, true, {{45, 17, 40, 24}, 3}},
        // Near the key's edge: kept 2 pixels inside it.
        Small{"near_the_top_edge", {10, 3, 30, 18}, {}, false, {{7, 2, 36, 20}, 0}},
        Small{"a_diagonal_neighbour_takes_the_ring", {50, 20, 30, 18}, {88, 44, 30, 18}, true, {{45, 17, 40, 24}, 3}}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- the real keys on the screens of the table -------------------------------------

class Mt final : public Random {
public:
    explicit Mt(unsigned seed) : gen_(seed) {}
    int operator()(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(gen_); }

private:
    std::mt19937 gen_;
};

struct Screen {
    int width, height;
    Ulozenie ulozenie;
    bool wholeThird;  // the shape always has room to grow by a third
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << 'x' << s.height << ' ' << int(s.ulozenie); }

class RealKeys : public ::testing::TestWithParam<Screen> {};

TEST_P(RealKeys, everyShownShapeLitStaysOffItsNeighboursAndInsideTheKey) {
    const Screen& p = GetParam();
    const Skala skala = ObliczSkale(p.width, p.height);
    TUstawienia s;
    s.SetUlozenie(p.ulozenie);
    s.SetNoRepeat(false);
    for (int i = 0; i < 2; ++i) s.BPlusClick();  // six keys
    Mt random(5);
    Pytanie q;
    int lit = 0;
    for (int n = 0; n < 60; ++n) {
        BDalejClick(q, s, random);
        for (const Klawisz& k : q.Klawisze) {
            const KeyLayout l = UkladKlawisza(k, skala);
            for (int d = 0; d < 9; ++d) {
                const Rect& r = l.slots[static_cast<std::size_t>(d)];
                if (!k.Shapy[static_cast<std::size_t>(d)].visible) continue;
                const int ring = std::max(4, std::min(r.Width, r.Height) / 3);
                const LitPlace place = LitShape(k, l, d, ring, 2);
                const Rect all = Grown(place.shape, place.ring);
                ++lit;
                SCOPED_TRACE("slot " + std::to_string(d) + " at " + Show(r) + " lit " + Show(all));
                EXPECT_EQ(2 * place.shape.Left + place.shape.Width, 2 * r.Left + r.Width) << "centred";
                EXPECT_EQ(2 * place.shape.Top + place.shape.Height, 2 * r.Top + r.Height) << "centred";
                EXPECT_GE(place.shape.Width, r.Width);
                EXPECT_TRUE(all.Left >= 2 && all.Top >= 2 && all.Left + all.Width <= l.bounds.Width - 2 &&
                            all.Top + all.Height <= l.bounds.Height - 2);
                for (int o = 0; o < 9; ++o)
                    if (o != d && k.Shapy[static_cast<std::size_t>(o)].visible) {
                        EXPECT_FALSE(Overlap(all, l.slots[static_cast<std::size_t>(o)])) << "slot " << o;
                    }
                if (p.wholeThird) {
                    EXPECT_EQ(place.shape.Width, r.Width + 2 * ThirdGrowth(r.Width));
                    EXPECT_EQ(place.shape.Height, r.Height + 2 * ThirdGrowth(r.Height));
                }
            }
        }
    }
    EXPECT_GT(lit, 500);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RealKeys,
    ::testing::Values(Screen{1024, 768, Ulozenie::Linia, true}, Screen{1024, 768, Ulozenie::Domino, true},
                      Screen{1024, 768, Ulozenie::Losowo, false}, Screen{1366, 768, Ulozenie::Linia, true},
                      Screen{1366, 768, Ulozenie::Domino, true}, Screen{1366, 768, Ulozenie::Losowo, true},
                      Screen{1920, 1080, Ulozenie::Losowo, true}, Screen{2560, 1080, Ulozenie::Domino, true},
                      Screen{2560, 1080, Ulozenie::Losowo, true}, Screen{3440, 1440, Ulozenie::Domino, true},
                      Screen{3440, 1440, Ulozenie::Losowo, false}));

TEST(ThirdGrowthTest, isASixthOfTheSideRounded) {
    for (auto [length, growth] : {std::pair{0, 0}, {2, 0}, {3, 1}, {16, 3}, {17, 3}, {22, 4}, {24, 4}, {42, 7}})
        EXPECT_EQ(ThirdGrowth(length), growth) << length;
}

}  // namespace
}  // namespace drobinek
