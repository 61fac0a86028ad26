// The main window's layout and the keys' bounds, from the program's own functions,
// against the numbers written out for each screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/pytanie.h"
#include "engine/uklad.h"
#include "engine/voice_controller.h"
#include "support/screens.h"

namespace drobinek {
namespace {

class Layout : public ::testing::TestWithParam<test::ScreenLayout> {};

TEST_P(Layout, windowButtonsNumberAndKeysFollowTheScreen) {
    const test::ScreenLayout& e = GetParam();
    const Skala k = ObliczSkale(e.screenWidth, e.screenHeight);
    EXPECT_EQ(k.X, e.X);
    EXPECT_EQ(k.Y, e.Y);

    const Uklad u = ObliczUklad(k);
    EXPECT_EQ(u.Width, e.window.Width);
    EXPECT_EQ(u.Height, e.window.Height);
    EXPECT_EQ(u.BDalej, e.bDalej);
    EXPECT_EQ(u.BGraj, e.bGraj);
    EXPECT_EQ(u.LiczbaLeft, e.numberLeft);
    EXPECT_EQ(u.LiczbaTop, e.numberTop);
    EXPECT_EQ(u.LiczbaPunkty, e.numberPoints);
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(KeyBounds(p, k), (Rect{45, e.keyTops[static_cast<std::size_t>(p - 1)], e.keyWidth, e.keyHeight}))
            << "key " << p;
}

TEST_P(Layout, keysNeverCoverOneAnother) {
    const test::ScreenLayout& e = GetParam();
    const Skala k = ObliczSkale(e.screenWidth, e.screenHeight);
    for (int p = 2; p <= 6; ++p) {
        const Rect above = KeyBounds(p - 1, k);
        EXPECT_LT(above.Top + above.Height, KeyBounds(p, k).Top) << "keys " << p - 1 << " and " << p;
    }
}

TEST_P(Layout, theDigitStandsAtItsPlaceAndTheBigDigitAtTheTopLeftUnscaled) {
    const test::ScreenLayout& e = GetParam();
    const Skala k = ObliczSkale(e.screenWidth, e.screenHeight);
    Klawisz key;
    key.position = 3;
    const KeyLayout plain = UkladKlawisza(key, k);
    EXPECT_EQ(plain.bounds, KeyBounds(3, k));
    EXPECT_EQ(plain.cyfraLeft, 10);
    EXPECT_EQ(plain.cyfraTop, e.digitTop);
    key.cyfra.big = true;
    const KeyLayout big = UkladKlawisza(key, k);
    EXPECT_EQ(big.cyfraLeft, 6);
    EXPECT_EQ(big.cyfraTop, 8);
}

// The count says the shapes in ReadingOrder: on every screen and in every arrangement
// that is row by row from the top, left to right, as the slots stand.
TEST_P(Layout, theReadingOrderIsTheOrderOnTheScreen) {
    const test::ScreenLayout& e = GetParam();
    const Skala k = ObliczSkale(e.screenWidth, e.screenHeight);
    for (const Ulozenie u : {Ulozenie::Linia, Ulozenie::Domino, Ulozenie::Losowo}) {
        Klawisz key;
        key.ulozenie = u;
        const KeyLayout l = UkladKlawisza(key, k);
        for (unsigned shown = 0; shown < 512; shown += 7) {
            for (int d = 0; d < 9; ++d) key.Shapy[static_cast<std::size_t>(d)].visible = (shown >> d) & 1u;
            std::vector<int> onScreen;
            for (int d = 0; d < 9; ++d)
                if ((shown >> d) & 1u) onScreen.push_back(d);
            std::stable_sort(onScreen.begin(), onScreen.end(), [&l](int a, int b) {
                const Rect& ra = l.slots[static_cast<std::size_t>(a)];
                const Rect& rb = l.slots[static_cast<std::size_t>(b)];
                return ra.Top != rb.Top ? ra.Top < rb.Top : ra.Left < rb.Left;
            });
            EXPECT_EQ(ReadingOrder(key), onScreen) << "arrangement " << static_cast<int>(u) << ", shown " << shown;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout, ::testing::ValuesIn(test::kScreenLayouts),
                         [](const ::testing::TestParamInfo<test::ScreenLayout>& i) {
                             return std::to_string(i.param.screenWidth) + "x" + std::to_string(i.param.screenHeight);
                         });

// On every screen, including those of very many pixels where the rows must close up,
// every shape stands inside its key (the top row of Losowo may reach a pixel or two above
// the key on the smallest screens, as written), no row covers another where both may
// show shapes in one column where the rows had to close up (every row at random places;
// the top and the bottom row of the domino patterns, whose middle row is used only where
// its neighbours are not), and the slots keep their written sizes where they fit.
TEST(SlotsInsideTheKey, onEveryScreenAndInEveryArrangement) {
    const int screens[][2] = {{640, 480},   {1024, 768},  {1280, 1024}, {1366, 768},  {1600, 1200}, {1920, 1080},
                              {2048, 1536}, {2560, 1080}, {2560, 1440}, {3440, 1440}, {3840, 2160}, {5120, 2880}};
    for (const auto& wh : screens) {
        const Skala k = ObliczSkale(wh[0], wh[1]);
        const Rect key = KeyBounds(1, k);
        for (const Ulozenie u : {Ulozenie::Linia, Ulozenie::Domino, Ulozenie::Losowo}) {
            SCOPED_TRACE(testing::Message() << wh[0] << "x" << wh[1] << " arrangement " << static_cast<int>(u));
            const auto slots = SlotRects(u, key.Height, k);
            const int q = key.Height / 8;
            const int o = u == Ulozenie::Losowo ? 4 : 0;
            const bool fits = u == Ulozenie::Linia
                                  ? Scaled(2 * q, k.Y) + Scaled(15, k.Y) <= key.Height - 4
                                  : Scaled(3 * q, k.Y) + 3 * o + Scaled(15, k.Y) <= key.Height - 4;
            const int shown = u == Ulozenie::Linia ? 6 : 9;  // a line shows at most six
            for (int d = 0; d < shown; ++d) {
                const Rect& r = slots[static_cast<std::size_t>(d)];
                EXPECT_GT(r.Height, 0) << "slot " << d + 1;
                EXPECT_GE(r.Top, -4) << "slot " << d + 1;
                EXPECT_LE(r.Top + r.Height, key.Height - 4) << "slot " << d + 1;
                EXPECT_LE(r.Left + r.Width, key.Width) << "slot " << d + 1;
                const int rowsApart = u == Ulozenie::Losowo ? 3 : u == Ulozenie::Domino ? 6 : 0;
                if (!fits && rowsApart > 0 && d >= rowsApart) {
                    const Rect& above = slots[static_cast<std::size_t>(d - rowsApart)];
                    EXPECT_LE(above.Top + above.Height, r.Top)
                        << "slot " << d + 1 << " under slot " << d - rowsApart + 1;
                }
            }
            if (fits) {
                EXPECT_EQ(slots[0].Height, Scaled(15, k.Y)) << "the written size where it fits";
                EXPECT_EQ(slots[0].Top, (u == Ulozenie::Linia ? Scaled(2 * q, k.Y) : Scaled(q, k.Y) - o));
            }
        }
    }
}

}  // namespace
}  // namespace drobinek
