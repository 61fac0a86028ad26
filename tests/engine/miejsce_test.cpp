// Where the main window and the dialogs stand, on screens that do not start at (0, 0)
// and that have panels.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/miejsce.h"

namespace drobinek {

// Gtest prints the values EXPECT_EQ compares through these operators, found by argument lookup
// because they sit in the namespace of Punkt and Rect.
std::ostream& operator<<(std::ostream& o, const Punkt& p) { return o << '(' << p.X << ", " << p.Y << ')'; }
std::ostream& operator<<(std::ostream& o, const Rect& r) {
    return o << r.Width << 'x' << r.Height << '@' << r.Left << ',' << r.Top;
}

namespace {

struct Okno {
    const char* what;
    // Gtest prints only the case's description for a failing parameter, not its fields.
    friend void PrintTo(const Okno& c, std::ostream* o) { *o << c.what; }
    Rect area;  // the primary screen's available area
    // The main window's width; the expected point is its top-left corner.
    int width;
    Punkt want;
};

class MiejsceOknaTest : public ::testing::TestWithParam<Okno> {};

// Each case holds left = area.Left + (area.Width - width) / 2 and top = area.Top; for 1366 and
// 877, (1366 - 877) / 2 = 244.
TEST_P(MiejsceOknaTest, topAtTheAreasTopAndCentredAcrossIt) {
    const Okno& c = GetParam();
    EXPECT_EQ(MiejsceOkna(c.area, c.width), c.want) << c.what;
}

// The half uses integer division, so it is cut toward zero even when negative: in a 640-wide area
// at 100, a 701-wide window gives -61 / 2 = -30 and stands at 70.
INSTANTIATE_TEST_SUITE_P(
    Screens, MiejsceOknaTest,
    ::testing::Values(
        Okno{"1366x768 alone, no panels", {0, 0, 1366, 768}, 877, {244, 0}},
        Okno{"1920x1080 alone", {0, 0, 1920, 1080}, 1233, {343, 0}},
        Okno{"a top bar of 32 px (GNOME)", {0, 32, 1366, 736}, 877, {244, 32}},
        Okno{"a left dock of 64 px (Ubuntu)", {64, 27, 1856, 1053}, 1233, {375, 27}},
        Okno{"primary right of a 1920 px monitor", {1920, 0, 1366, 728}, 877, {2164, 0}},
        Okno{"primary left of the origin", {-1366, 0, 1366, 768}, 877, {-1122, 0}},
        Okno{"primary below another, with a top panel", {0, 1080, 1366, 724}, 877, {244, 1080}},
        Okno{"primary above another (negative top)", {-200, -768, 1366, 768}, 877, {44, -768}},
        Okno{"odd width: the half is cut toward zero", {10, 0, 1000, 700}, 877, {71, 0}},
        Okno{"window wider than the area: sticks out alike", {100, 0, 640, 480}, 701, {70, 0}},
        Okno{"one pixel wider: the half of -1 is 0", {300, 5, 800, 600}, 801, {300, 5}}));

struct Dialog {
    const char* what;
    friend void PrintTo(const Dialog& c, std::ostream* o) { *o << c.what; }
    // The available area the dialog must be kept inside.
    Rect area;
    Punkt main;    // the main window's frame, top-left
    Punkt offset;  // the dialog's stated offset
    // Only Width and Height are read; Left and Top are left at 0.
    Rect frame;    // its frame size (Width, Height)
    Rect want;
};

class MiejsceDialoguTest : public ::testing::TestWithParam<Dialog> {};

// Cases expect the dialog at main + offset, each side cut to the area's size when larger, then
// moved the least that puts it inside the area.
TEST_P(MiejsceDialoguTest, atItsOffsetOrKeptInsideTheArea) {
    const Dialog& c = GetParam();
    EXPECT_EQ(MiejsceDialogu(c.area, c.main, c.offset, c.frame), c.want) << c.what;
}

// Offsets for the settings dialog and the about box; the about box's negative x puts it left of
// the main window's frame.
constexpr Punkt kUstawienia{8, 33};
constexpr Punkt kOprogramie{-50, 23};

// Traced: main at (244, 300) plus (8, 33) gives top 333, and 333 + 683 passes 728, so top becomes
// 728 - 683 = 45. At 800x600, left 158 with width 709 ends at 867, so left becomes 800 - 709 = 91
// and height is cut to 600.
INSTANTIATE_TEST_SUITE_P(
    Screens, MiejsceDialoguTest,
    ::testing::Values(
        Dialog{"settings at 1366x768: fits, at its offset", {0, 0, 1366, 768}, {244, 0}, kUstawienia,
               {0, 0, 692, 683}, {252, 33, 692, 683}},
        Dialog{"about box at 1366x768", {0, 0, 1366, 768}, {244, 0}, kOprogramie, {0, 0, 673, 385},
               {194, 23, 673, 385}},
        Dialog{"primary at (1920, 0) with a top panel", {1920, 32, 1366, 736}, {2164, 32}, kUstawienia,
               {0, 0, 692, 683}, {2172, 65, 692, 683}},
        Dialog{"primary left of the origin", {-1366, 0, 1366, 768}, {-1122, 0}, kOprogramie, {0, 0, 673, 385},
               {-1172, 23, 673, 385}},
        Dialog{"filling the area exactly stays", {0, 0, 1366, 768}, {0, 0}, {0, 0}, {0, 0, 1366, 768},
               {0, 0, 1366, 768}},
        Dialog{"1366x768 at 125 %: too tall, cut to the area's height", {0, 0, 1092, 614}, {195, 0},
               kUstawienia, {0, 0, 692, 683}, {203, 0, 692, 614}},
        Dialog{"too tall below a top panel: starts at the panel", {0, 27, 960, 513}, {172, 27}, kUstawienia,
               {0, 0, 692, 683}, {180, 27, 692, 513}},
        Dialog{"too wide and too tall: the area itself", {5, 7, 600, 400}, {50, 7}, kOprogramie,
               {0, 0, 673, 405}, {5, 7, 600, 400}},
        Dialog{"fits, would stick out left: moved in to the area's left", {0, 0, 1000, 700}, {20, 0},
               kOprogramie, {0, 0, 673, 385}, {0, 23, 673, 385}},
        Dialog{"main window dragged low: moved up just enough", {0, 0, 1366, 728}, {244, 300}, kUstawienia,
               {0, 0, 692, 683}, {252, 45, 692, 683}},
        Dialog{"800x600, cut in height, would stick out right: moved in", {0, 0, 800, 600}, {150, 0},
               kUstawienia, {0, 0, 709, 683}, {91, 0, 709, 600}},
        Dialog{"a second monitor left of the origin: moved in from its left", {-1024, 0, 1024, 768}, {-1100, 0},
               kUstawienia, {0, 0, 692, 683}, {-1024, 33, 692, 683}},
        Dialog{"too tall, main window dragged low and right: cut, at the top, moved in", {1920, 24, 1280, 600},
               {2900, 100}, kUstawienia, {0, 0, 692, 683}, {2508, 24, 692, 600}},
        Dialog{"one pixel too wide: cut to the area, at its left", {-800, 0, 672, 768}, {-700, 0}, kOprogramie,
               {0, 0, 673, 385}, {-800, 23, 672, 385}}));

}  // namespace
}  // namespace drobinek
