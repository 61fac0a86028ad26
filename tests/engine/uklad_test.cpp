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

}  // namespace
}  // namespace drobinek
