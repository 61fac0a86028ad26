// The main window's layout and the keys' bounds, from the program's own functions,
// against the numbers written out for each screen.
#include <gtest/gtest.h>

#include "engine/pytanie.h"
#include "engine/uklad.h"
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

INSTANTIATE_TEST_SUITE_P(Screens, Layout, ::testing::ValuesIn(test::kScreenLayouts),
                         [](const ::testing::TestParamInfo<test::ScreenLayout>& i) {
                             return std::to_string(i.param.screenWidth) + "x" + std::to_string(i.param.screenHeight);
                         });

}  // namespace
}  // namespace drobinek
