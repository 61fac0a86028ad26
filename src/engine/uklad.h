// Where things stand on a screen: the main window's size, the next and replay buttons,
// the target number's place and point size, and each key with its digit and nine shape
// slots, all worked out from the screen's scale factors with the one scaling rule
// (Scaled).  The question itself (pytanie.h) holds no pixels.
#pragma once

#include <array>

#include "pytanie.h"
#include "skala.h"

namespace drobinek {

struct Rect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const Rect&) const = default;
};

struct Uklad {
    int Width = 0, Height = 0;  // the window's size, the menu bar included
    Rect BDalej;                // the next button, in the client area
    Rect BGraj;                 // the replay button, in the client area
    int LiczbaLeft = 0;         // top left of the target number's text, in the client area
    int LiczbaTop = 0;
    int LiczbaPunkty = 0;       // point size of the number's font
    bool operator==(const Uklad&) const = default;
};

Uklad ObliczUklad(const Skala& skala);

// The key at position p (1..6), in the main window's client area: left 45, top
// Trunc((95p - 75) Y), width Trunc(225 X), height Trunc(65 X).  On a screen so wide
// that keys of that height would cover each other (more than about 16:9), the height
// is Trunc(85 Y) instead, which leaves a gap of about 10 Y before the next key.
Rect KeyBounds(int p, const Skala& skala);

// The slot rectangles of a key `keyHeight` pixels high with arrangement `u`, relative
// to the key; slot d is [d - 1].  Every slot is Trunc(15 X) x Trunc(15 Y); with q =
// keyHeight / 8, Linia puts them in one row at top Trunc(2q Y), slot d at left
// Trunc((28d + 15) X); Domino and Losowo in a 3 x 3 grid with columns at Trunc((28c +
// 35) X) and rows at Trunc(q Y), Trunc(2q Y), Trunc(3q Y), Losowo moving the rows by
// -4, +4 and +12 pixels.  Where that would put the lowest shapes below the key (screens
// of very many pixels), the rows close up so that every shape stays inside the key.
std::array<Rect, 9> SlotRects(Ulozenie u, int keyHeight, const Skala& skala);

// Where a key of the question stands: its bounds, its slots and its digit label's top
// left (relative to the key; the label sizes itself to its text).  The digit stands at
// (10, Trunc(19 Y)); the big red digit at (6, 8), unscaled.
struct KeyLayout {
    Rect bounds;
    std::array<Rect, 9> slots{};
    int cyfraLeft = 0, cyfraTop = 0;
    bool operator==(const KeyLayout&) const = default;
};
KeyLayout UkladKlawisza(const Klawisz& k, const Skala& skala);

}  // namespace drobinek
