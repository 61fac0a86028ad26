// The main window's layout written out for the screens the tests use, worked out by
// hand from the design numbers: X = width / 1366 * 1.5, Y = height / 768 * 1.15, and
// every length Trunc(L * factor); a key is Trunc(65 X) high, or Trunc(85 Y) where that
// is less (screens wider than about 16:9, where the keys would cover each other).  Checked against the engine's own functions
// (tests/engine) and against the real window on Xvfb screens of these sizes.
#pragma once

#include <array>

#include "engine/uklad.h"

namespace drobinek::test {

struct ScreenLayout {
    int screenWidth, screenHeight;
    double X, Y;  // the scale factors, as stored
    Rect window;  // outer place and size (no window manager on Xvfb), the menu bar included
    int keyWidth, keyHeight;
    std::array<int, 6> keyTops;
    int digitTop;
    Rect bDalej, bGraj;
    int numberLeft, numberTop;
    int numberPoints;
};

inline constexpr ScreenLayout kScreenLayouts[] = {
    {640, 480, 0.70278184480234263, 0.71875,
     {114, 0, 411, 434}, 158, 45, {14, 82, 150, 219, 287, 355}, 13,
     {270, 278, 90, 29}, {396, 126, 11, 12}, 298, 108, 43},
    {1024, 768, 1.1244509516837482, 1.1499999999999999,
     {183, 0, 657, 695}, 253, 73, {22, 132, 241, 350, 459, 569}, 21,
     {432, 446, 145, 47}, {634, 202, 19, 20}, 477, 161, 68},
    {1366, 768, 1.5, 1.1499999999999999,
     {244, 0, 877, 695}, 337, 97, {22, 132, 241, 350, 459, 569}, 21,
     {577, 446, 193, 47}, {846, 202, 25, 20}, 637, 161, 68},
    {1920, 1080, 2.1083455344070279, 1.6171875,
     {343, 0, 1233, 978}, 474, 137, {32, 185, 339, 493, 646, 800}, 30,
     {811, 627, 271, 66}, {1189, 284, 35, 29}, 896, 218, 97},
    // Wide screens: keys Trunc(65 X) high (182, 245) would cover the next key, 153 or 154
    // (204 or 205) pixels lower; they are Trunc(85 Y) high instead.
    {2560, 1080, 2.8111273792093705, 1.6171875,
     {458, 0, 1644, 978}, 632, 137, {32, 185, 339, 493, 646, 800}, 30,
     {1082, 627, 362, 66}, {1585, 284, 47, 29}, 1194, 218, 97},
    {3440, 1440, 3.7774524158125917, 2.15625,
     {615, 0, 2209, 1304}, 849, 183, {43, 247, 452, 657, 862, 1067}, 40,
     {1454, 836, 487, 88}, {2130, 379, 64, 38}, 1605, 285, 129},
    {3840, 2160, 4.2166910688140558, 3.234375,
     {687, 0, 2466, 1956}, 948, 274, {64, 371, 679, 986, 1293, 1601}, 61,
     {1623, 1254, 543, 132}, {2378, 569, 71, 58}, 1792, 417, 194},
};

// The row of a screen size, or null.
inline const ScreenLayout* ScreenLayoutFor(int width, int height) {
    for (const ScreenLayout& e : kScreenLayouts)
        if (e.screenWidth == width && e.screenHeight == height) return &e;
    return nullptr;
}

}  // namespace drobinek::test
