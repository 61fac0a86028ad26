// Screen scale factors and scaled lengths at the screen sizes the program is laid out for.
#include <gtest/gtest.h>

#include <array>

#include "engine/pytanie.h"
#include "engine/skala.h"
#include "engine/uklad.h"

namespace drobinek {
namespace {

TEST(Skala, FactorsAt1366x768AreOnePointFiveAndTheDoubleJustBelow1_15) {
    const Skala sk = ObliczSkale(1366, 768);
    EXPECT_EQ(sk.X, 1.5);
    EXPECT_EQ(sk.Y, 1.15);  // the double nearest 1.15 ...
    EXPECT_LT(static_cast<long double>(sk.Y), 1.15L);  // ... which lies just below it
}

TEST(Skala, FactorsAt1920x1080) {
    const Skala sk = ObliczSkale(1920, 1080);
    EXPECT_DOUBLE_EQ(sk.X, 2.108345534407028);
    EXPECT_EQ(sk.Y, 1.6171875);
    // Worked out in double precision the vertical factor would land one step lower.
    volatile double h = 1080, f = 1.15;
    EXPECT_LT(h / 768 * f, 1.6171875);
}

TEST(Skala, FactorsFollowWidthAndHeightSeparately) {
    const Skala wide = ObliczSkale(2560, 1080);
    EXPECT_DOUBLE_EQ(wide.X, 2.8111273792093705);
    EXPECT_EQ(wide.Y, ObliczSkale(1920, 1080).Y);
}

TEST(Skala, ExtendedProductsStayBelowTheIntegerWhereDoubleProductsReachIt) {
    const double y = ObliczSkale(1366, 768).Y;
    EXPECT_EQ(Scaled(20, y), 22);
    EXPECT_EQ(Scaled(60, y), 68);
    // The same products formed in double precision round up onto 23 and 69.
    volatile double vy = y;
    const double d20 = 20 * vy, d60 = 60 * vy;
    EXPECT_EQ(static_cast<int>(d20), 23);
    EXPECT_EQ(static_cast<int>(d60), 69);
}

TEST(Skala, ScaledAddsBeforeTruncatingAndTruncatesTowardZero) {
    const double y = ObliczSkale(1366, 768).Y;
    EXPECT_EQ(Scaled(123, y, 20), 161);  // 141.45 + 20
    EXPECT_EQ(Scaled(0, y), 0);
    EXPECT_EQ(Scaled(-10, 1.15), -11);   // -11.499.. toward zero
    EXPECT_EQ(Scaled(7, 1.0), 7);
}

// Everything the main window and the keys scale, per screen size.
struct Rozklad {
    int w, h;
    std::array<int, 6> keyTops;
    int keyWidth, keyHeight, digitTop;
    int winWidth, winHeight, winLeft;
    std::array<int, 4> dalej;  // top, left, height, width
    std::array<int, 4> graj;   // top, left, height, width
    int numberX, numberY, numberPt;
};

void PrintTo(const Rozklad& r, std::ostream* os) { *os << r.w << "x" << r.h; }

class SkalaRozklad : public testing::TestWithParam<Rozklad> {};

TEST_P(SkalaRozklad, KeysWindowButtonsAndNumber) {
    const Rozklad& r = GetParam();
    const Skala sk = ObliczSkale(r.w, r.h);
    for (int p = 1; p <= 6; ++p) {
        const Rect b = KeyBounds(p, sk);
        EXPECT_EQ(b.Left, 45) << "key " << p;
        EXPECT_EQ(b.Top, r.keyTops[p - 1]) << "key " << p;
        EXPECT_EQ(b.Width, r.keyWidth) << "key " << p;
        EXPECT_EQ(b.Height, r.keyHeight) << "key " << p;
    }
    EXPECT_EQ(Scaled(19, sk.Y), r.digitTop);

    const int winWidth = Scaled(585, sk.X);
    EXPECT_EQ(winWidth, r.winWidth);
    EXPECT_EQ(Scaled(605, sk.Y), r.winHeight);
    EXPECT_EQ((r.w - winWidth) / 2, r.winLeft);

    EXPECT_EQ((std::array{Scaled(388, sk.Y), Scaled(385, sk.X), Scaled(41, sk.Y), Scaled(129, sk.X)}),
              r.dalej);
    EXPECT_EQ((std::array{Scaled(176, sk.Y), Scaled(564, sk.X), Scaled(18, sk.Y), Scaled(17, sk.X)}),
              r.graj);

    EXPECT_EQ(Scaled(425, sk.X), r.numberX);
    EXPECT_EQ(Scaled(123, sk.Y, 20), r.numberY);
    EXPECT_EQ(Scaled(60, sk.Y), r.numberPt);
}

INSTANTIATE_TEST_SUITE_P(
    Ekrany, SkalaRozklad,
    testing::Values(
        Rozklad{1366, 768, {22, 132, 241, 350, 459, 569}, 337, 97, 21, 877, 695, 244,
                {446, 577, 47, 193}, {202, 846, 20, 25}, 637, 161, 68},
        Rozklad{1920, 1080, {32, 185, 339, 493, 646, 800}, 474, 137, 30, 1233, 978, 343,
                {627, 811, 66, 271}, {284, 1189, 29, 35}, 896, 218, 97},
        // More than twice as wide as high: keys Trunc(65 X) = 182 high would cover the next,
        // 153 or 154 pixels lower; they are Trunc(85 Y) = 137 high.
        Rozklad{2560, 1080, {32, 185, 339, 493, 646, 800}, 632, 137, 30, 1644, 978, 458,
                {627, 1082, 66, 362}, {284, 1585, 29, 47}, 1194, 218, 97}),
    [](const testing::TestParamInfo<Rozklad>& i) {
        return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
    });

}  // namespace
}  // namespace drobinek
