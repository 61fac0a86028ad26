// Key faces: kinds and colours of the nine slots, their places, and which slots show.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/pytanie.h"
#include "engine/uklad.h"
#include "support/scripted_random.h"
#include "support/settings_steps.h"

namespace drobinek {
namespace {

using test::Repeat;
using test::ScriptedRandom;

// The shown slots of a key, slot 1 first: 'x' shown, '.' hidden.
std::string Shown(const Klawisz& k) {
    std::string out;
    // Index d of Shapy becomes character d, so each expected string below is compared slot by slot
    // in the same order.
    for (const Slot& slot : k.Shapy) out += slot.visible ? 'x' : '.';
    return out;
}

// ---- shown slots per value -----------------------------------------------------------

struct Wzor {
    Ulozenie ulozenie;
    int value;
    const char* shown;  // slots 1..9; for the grid, rows top to bottom
};

// Lets gtest print a parameter in failure messages as its arrangement and value; only Linia and
// Domino are instantiated with Wzor, and anything other than Linia prints as Domino.
void PrintTo(const Wzor& w, std::ostream* os) {
    *os << (w.ulozenie == Ulozenie::Linia ? "Linia " : "Domino ") << w.value;
}

class ShowKeyValuePattern : public testing::TestWithParam<Wzor> {};

TEST_P(ShowKeyValuePattern, ShowsTheFixedSlotsOfTheValue) {
    const Wzor& w = GetParam();
    TUstawienia s;
    s.SetUlozenie(w.ulozenie);
    ScriptedRandom random;  // nothing is random: no draw at all
    Klawisz k;
    for (Slot& slot : k.Shapy) slot.visible = false;  // every slot is set, not only the shown ones
    k.Wartosc = w.value;
    ShowKeyValue(k, s, random);
    EXPECT_EQ(Shown(k), std::string(w.shown));
    // Bounds lists the bound of every draw made; empty means the fixed patterns take nothing from
    // the generator, whose script here holds nothing to give.
    EXPECT_TRUE(random.Bounds().empty());
}

// A line fills slots from the first: value v shows exactly slots 1 to v, so value 6 leaves slots 7
// to 9 hidden.
INSTANTIATE_TEST_SUITE_P(
    Linia, ShowKeyValuePattern,
    testing::Values(Wzor{Ulozenie::Linia, 0, "........."}, Wzor{Ulozenie::Linia, 1, "x........"},
                    Wzor{Ulozenie::Linia, 2, "xx......."}, Wzor{Ulozenie::Linia, 3, "xxx......"},
                    Wzor{Ulozenie::Linia, 4, "xxxx....."}, Wzor{Ulozenie::Linia, 5, "xxxxx...."},
                    Wzor{Ulozenie::Linia, 6, "xxxxxx..."}));

// Rows top | middle | bottom.
INSTANTIATE_TEST_SUITE_P(
    Domino, ShowKeyValuePattern,
    testing::Values(Wzor{Ulozenie::Domino, 0, "..." "..." "..."},
                    Wzor{Ulozenie::Domino, 1, "..." ".x." "..."},
                    Wzor{Ulozenie::Domino, 2, "..." ".xx" "..."},
                    Wzor{Ulozenie::Domino, 3, "x.." ".x." "..x"},
                    Wzor{Ulozenie::Domino, 4, ".xx" "..." ".xx"},
                    Wzor{Ulozenie::Domino, 5, "x.x" ".x." "x.x"},
                    Wzor{Ulozenie::Domino, 6, "xxx" "..." "xxx"}));

TEST(Losowo, ShowsExactlyValueCellsDrawnAnewForEveryKey) {
    TUstawienia s;
    s.SetUlozenie(Ulozenie::Losowo);
    // A seeded generator instead of a script, so the faces vary; only the count of shown cells and
    // the variety of faces over 200 keys per value can be checked.
    ClockRandom random;
    random.Seed(7);
    for (int v = 0; v <= 6; ++v) {
        std::set<std::string> faces;
        for (int i = 0; i < 200; ++i) {
            Klawisz k;
            k.Wartosc = v;
            ShowKeyValue(k, s, random);
            const std::string shown = Shown(k);
            // Whichever cells came out, the number shown must equal the value on every draw.
            EXPECT_EQ(std::count(shown.begin(), shown.end(), 'x'), v) << shown;
            faces.insert(shown);
        }
        // Value 0 has one possible face, all hidden, so variety is only expected from value 1 up.
        if (v > 0) {
            EXPECT_GT(faces.size(), 1u) << "value " << v;  // same value, other cells
        }
    }
}

TEST(Losowo, RedrawsACellDrawnBeforeUntilValueDifferentCells) {
    TUstawienia s;
    s.SetUlozenie(Ulozenie::Losowo);
    // Trace with value 2: the first 3 shows cell 4 (middle row, left); the next two 3s pick that
    // cell again and are drawn anew; 7 shows cell 8 (bottom row, middle), giving the expected face
    // after four draws, each bounded by 9.
    ScriptedRandom random{3, 3, 3, 7};
    Klawisz k;
    k.Wartosc = 2;
    ShowKeyValue(k, s, random);
    EXPECT_EQ(Shown(k), "..." "x.." ".x.");
    EXPECT_EQ(random.Bounds(), (std::vector<int>{9, 9, 9, 9}));
}

TEST(Losowo, ValueZeroDrawsNoCellAndHidesEverySlot) {
    TUstawienia s;
    s.SetUlozenie(Ulozenie::Losowo);
    ScriptedRandom random;
    // Unlike the pattern test, the slots keep their default visibility, so the all-hidden face
    // shows that ShowKeyValue hides every slot itself when the value is 0.
    Klawisz k;
    k.Wartosc = 0;
    ShowKeyValue(k, s, random);
    EXPECT_EQ(Shown(k), ".........");
    EXPECT_TRUE(random.Bounds().empty());
}

// ---- slot geometry ---------------------------------------------------------------------

struct Miejsca {
    // Screen size given to ObliczSkale; the other fields are the expected first-key height and,
    // for each of the nine slots, a rectangle of width by height at its own left and top.
    int w, h;
    Ulozenie ulozenie;
    int keyHeight;
    int width, height;
    std::array<int, 9> tops, lefts;
};

void PrintTo(const Miejsca& m, std::ostream* os) { *os << m.w << "x" << m.h; }

class SlotGeometry : public testing::TestWithParam<Miejsca> {};

TEST_P(SlotGeometry, PlacesTheNineSlotsInTheKey) {
    const Miejsca& m = GetParam();
    const Skala sk = ObliczSkale(m.w, m.h);
    TUstawienia s;
    s.SetUlozenie(m.ulozenie);
    // Default settings fix shape and colour, and per the FaceDraws cases creation then draws
    // nothing, so the empty script is never asked.
    ScriptedRandom random;
    Klawisz k;
    Kreuj_9_Shapow(k, s, random);
    EXPECT_EQ(k.ulozenie, m.ulozenie);
    // Slots are laid out in the first key's height; the ASSERT stops here if that height is off,
    // since every slot rectangle would be wrong with it.
    const Rect bounds = KeyBounds(1, sk);
    ASSERT_EQ(bounds.Height, m.keyHeight);
    // The key's own layout must hold exactly the slots SlotRects gives for its arrangement and
    // height.
    EXPECT_EQ(UkladKlawisza(k, sk).slots, SlotRects(m.ulozenie, bounds.Height, sk));
    for (int d = 0; d < 9; ++d) {
        SCOPED_TRACE(testing::Message() << "slot " << d + 1);
        EXPECT_EQ(SlotRects(m.ulozenie, bounds.Height, sk)[static_cast<std::size_t>(d)],
                  (Rect{m.lefts[d], m.tops[d], m.width, m.height}));
        // Creation leaves all nine slots visible with a black outline, in every arrangement.
        EXPECT_TRUE(k.Shapy[d].visible);
        EXPECT_EQ(k.Shapy[d].outline, clBlack);
    }
}

// Slot d stands in row d / 3, so slots 1 to 3 get the top, 4 to 6 the middle and 7 to 9 the
// bottom; kColumns likewise gives slot d the column d % 3.
constexpr std::array<int, 9> kRows(int top, int middle, int bottom) {
    return {top, top, top, middle, middle, middle, bottom, bottom, bottom};
}
constexpr std::array<int, 9> kColumns(int a, int b, int c) { return {a, b, c, a, b, c, a, b, c}; }

// At 1366x768 the key is 97 high and slots 22x17; a line steps 42 pixels per slot, while the grids
// use columns 42 apart with rows 14 apart for Domino and 22 apart for Losowo; at 1920x1080 the key
// is 137 high, slots 31x24, steps 59.
INSTANTIATE_TEST_SUITE_P(
    Ekrany, SlotGeometry,
    testing::Values(
        Miejsca{1366, 768, Ulozenie::Linia, 97, 22, 17, kRows(27, 27, 27),
                {64, 106, 148, 190, 232, 274, 316, 358, 400}},
        Miejsca{1366, 768, Ulozenie::Domino, 97, 22, 17, kRows(13, 27, 41), kColumns(94, 136, 178)},
        Miejsca{1366, 768, Ulozenie::Losowo, 97, 22, 17, kRows(9, 31, 53), kColumns(94, 136, 178)},
        Miejsca{1920, 1080, Ulozenie::Linia, 137, 31, 24, kRows(54, 54, 54),
                {90, 149, 208, 267, 326, 385, 444, 503, 562}},
        Miejsca{1920, 1080, Ulozenie::Domino, 137, 31, 24, kRows(27, 54, 82), kColumns(132, 191, 250)},
        Miejsca{1920, 1080, Ulozenie::Losowo, 137, 31, 24, kRows(23, 58, 94), kColumns(132, 191, 250)}),
    [](const testing::TestParamInfo<Miejsca>& i) {
        const char* u = i.param.ulozenie == Ulozenie::Linia    ? "Linia"
                        : i.param.ulozenie == Ulozenie::Domino ? "Domino"
                                                               : "Losowo";
        return std::to_string(i.param.w) + "x" + std::to_string(i.param.h) + u;
    });

// ---- kinds and colours -------------------------------------------------------------------

TEST(ShapeKind, RandomShapeMapsTheFourDrawsAndFixedKindsDrawNothing) {
    TUstawienia s;
    s.SetKsztalt(Ksztalt::RandomShape);
    // Draws 0 to 3 map in order to Circle, Square, Diamond and Triangle, each bounded by 4, the
    // number of kinds.
    ScriptedRandom random{0, 1, 2, 3};
    EXPECT_EQ(ShapeKind(s, random), ShapeType::Circle);
    EXPECT_EQ(ShapeKind(s, random), ShapeType::Square);
    EXPECT_EQ(ShapeKind(s, random), ShapeType::Diamond);
    EXPECT_EQ(ShapeKind(s, random), ShapeType::Triangle);
    EXPECT_EQ(random.Bounds(), (std::vector<int>{4, 4, 4, 4}));

    const std::pair<Ksztalt, ShapeType> fixed[] = {{Ksztalt::Circle, ShapeType::Circle},
                                                   {Ksztalt::Square, ShapeType::Square},
                                                   {Ksztalt::Diamond, ShapeType::Diamond},
                                                   {Ksztalt::Triangle, ShapeType::Triangle}};
    for (const auto& [setting, kind] : fixed) {
        s.SetKsztalt(setting);
        EXPECT_EQ(ShapeKind(s, random), kind);
    }
    // Still four bounds: the fixed kinds came back without touching the generator.
    EXPECT_EQ(random.Bounds().size(), 4u);
}

TEST(ShapeColour, RandomColorMapsTheThreeDrawsAndFixedColoursDrawNothing) {
    TUstawienia s;
    s.SetKolor(Kolor::RandomColor);
    // Draws 0, 1 and 2 map to black, green and red, each bounded by 3.
    ScriptedRandom random{0, 1, 2};
    EXPECT_EQ(ShapeColour(s, random), clBlack);
    EXPECT_EQ(ShapeColour(s, random), clGreen);
    EXPECT_EQ(ShapeColour(s, random), clRed);
    EXPECT_EQ(random.Bounds(), (std::vector<int>{3, 3, 3}));

    // TColor keeps red in its low byte, so red is 0x0000FF and green 0x008000.
    const std::pair<Kolor, TColor> fixed[] = {
        {Kolor::Black, 0x000000}, {Kolor::Green, 0x008000}, {Kolor::Red, 0x0000FF}};
    for (const auto& [setting, colour] : fixed) {
        s.SetKolor(setting);
        EXPECT_EQ(ShapeColour(s, random), colour);
    }
    EXPECT_EQ(random.Bounds().size(), 3u);
}

// Which options are random decides which draws creating and showing a key make.
struct Losowosc {
    // Which options are random, and the draw bounds expected from Kreuj_9_Shapow and then from
    // ShowKeyValue.
    bool shape, colour;
    std::vector<int> createBounds, showBounds;
};

void PrintTo(const Losowosc& l, std::ostream* os) {
    *os << (l.shape ? "RandomShape" : "FixedShape") << (l.colour ? "RandomColor" : "FixedColour");
}

class FaceDraws : public testing::TestWithParam<Losowosc> {};

TEST_P(FaceDraws, OnlyRandomOptionsDraw) {
    const Losowosc& l = GetParam();
    TUstawienia s;
    if (l.shape) s.SetKsztalt(Ksztalt::RandomShape);
    if (l.colour) s.SetKolor(Kolor::RandomColor);
    // One zero per expected draw, so the script holds exactly as many values as both steps should
    // take.
    ScriptedRandom random(std::vector<int>(l.createBounds.size() + l.showBounds.size(), 0));
    Klawisz k;
    Kreuj_9_Shapow(k, s, random);
    EXPECT_EQ(random.Bounds(), l.createBounds);
    // Cleared so the bounds checked next come from ShowKeyValue alone.
    random.ClearBounds();
    k.Wartosc = 3;
    ShowKeyValue(k, s, random);
    EXPECT_EQ(random.Bounds(), l.showBounds);
}

// Both random: creation draws a kind (4) and a colour (3) for each of nine slots, 18 draws;
// showing value 3 draws a kind for all nine slots, not only the three shown; a random colour draws
// only at creation, and fixed options never draw.
INSTANTIATE_TEST_SUITE_P(Opcje, FaceDraws,
                         testing::Values(Losowosc{true, true, Repeat({4, 3}, 9), Repeat({4}, 9)},
                                         Losowosc{true, false, Repeat({4}, 9), Repeat({4}, 9)},
                                         Losowosc{false, true, Repeat({3}, 9), {}},
                                         Losowosc{false, false, {}, {}}),
                         [](const testing::TestParamInfo<Losowosc>& i) {
                             std::ostringstream name;
                             PrintTo(i.param, &name);
                             return name.str();
                         });

TEST(ShowKeyValue, SecondKindDrawReplacesTheKindAndKeepsTheColour) {
    TUstawienia s;
    s.SetKsztalt(Ksztalt::RandomShape);
    s.SetKolor(Kolor::RandomColor);
    ScriptedRandom random(Repeat({0, 2}, 9));  // circles, red
    Klawisz k;
    Kreuj_9_Shapow(k, s, random);
    for (const Slot& slot : k.Shapy) ASSERT_EQ(slot.kind, ShapeType::Circle);

    // One kind draw per slot for value 6: 3 Triangle, 2 Diamond, 1 Square, 0 Circle, repeating.
    random.Queue({3, 2, 1, 0, 3, 2, 1, 0, 3});
    k.Wartosc = 6;
    ShowKeyValue(k, s, random);
    const ShapeType expected[] = {ShapeType::Triangle, ShapeType::Diamond, ShapeType::Square,
                                  ShapeType::Circle,   ShapeType::Triangle, ShapeType::Diamond,
                                  ShapeType::Square,   ShapeType::Circle,   ShapeType::Triangle};
    for (int d = 0; d < 9; ++d) {
        EXPECT_EQ(k.Shapy[d].kind, expected[d]) << "slot " << d + 1;
        // Showing draws no colour, so the red fill from creation stays.
        EXPECT_EQ(k.Shapy[d].fill, clRed) << "slot " << d + 1;
    }
    // Nothing left: showing took exactly the nine queued draws.
    EXPECT_EQ(random.Left(), 0u);
}

// ---- the digit ---------------------------------------------------------------------------

class Digit : public testing::TestWithParam<bool> {};

TEST_P(Digit, TextIsTheValueAndVisibilityFollowsShowCyfry) {
    const bool show = GetParam();
    TUstawienia s;
    // Ustaw reports whether the settings were reached; the test stops if not.
    ASSERT_TRUE(test::Ustaw(s, 1, 6, false, true));
    s.SetShowCyfry(show);
    for (int v = 0; v <= 6; ++v) {
        // The one scripted value becomes the key's Wartosc, as checked below; used starts empty
        // for each key.
        ScriptedRandom random{v};
        std::bitset<7> used;
        const Klawisz k = WlasnyCreate(1, s, random, used);
        EXPECT_EQ(k.Wartosc, v);
        EXPECT_EQ(k.cyfra.text, std::to_string(v));
        // The text is the value in decimal and visibility follows ShowCyfry, while the digit stays
        // enabled and not big either way.
        EXPECT_EQ(k.cyfra.visible, show);
        EXPECT_TRUE(k.cyfra.enabled);
        EXPECT_FALSE(k.cyfra.big);
        EXPECT_TRUE(k.enabled);
    }
}

INSTANTIATE_TEST_SUITE_P(ShowCyfry, Digit, testing::Bool());

}  // namespace
}  // namespace drobinek
