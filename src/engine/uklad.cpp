#include "uklad.h"

#include <algorithm>
#include <cassert>

namespace drobinek {

namespace {

// The design sizes, at which the factors are 1.
constexpr int kWidth = 585, kHeight = 605;
constexpr Rect kBDalej{385, 388, 129, 41};
constexpr Rect kBGraj{564, 176, 17, 18};
constexpr int kLiczbaLeft = 425, kLiczbaTop = 123;
constexpr int kLiczbaPunkty = 60;

// The least room between the lowest shapes and the key's lower edge (its frame).
constexpr int kInside = 4;

Rect Scale(const Rect& r, const Skala& s) {
    return {Scaled(r.Left, s.X), Scaled(r.Top, s.Y), Scaled(r.Width, s.X), Scaled(r.Height, s.Y)};
}

}  // namespace

Uklad ObliczUklad(const Skala& skala) {
    Uklad u;
    u.Width = Scaled(kWidth, skala.X);
    u.Height = Scaled(kHeight, skala.Y);
    u.BDalej = Scale(kBDalej, skala);
    u.BGraj = Scale(kBGraj, skala);
    u.LiczbaLeft = Scaled(kLiczbaLeft, skala.X);
    u.LiczbaTop = Scaled(kLiczbaTop, skala.Y, 20);  // the text stands 20 pixels lower
    u.LiczbaPunkty = Scaled(kLiczbaPunkty, skala.Y);
    return u;
}

Rect KeyBounds(int p, const Skala& skala) {
    assert(p >= 1 && p <= 6);
    // Keys follow one another every 95 Y: a key higher than 85 Y would reach the next.
    const int height = std::min(Scaled(65, skala.X), Scaled(85, skala.Y));
    return {45, Scaled(95 * p - 75, skala.Y), Scaled(225, skala.X), height};
}

std::array<Rect, 9> SlotRects(Ulozenie u, int keyHeight, const Skala& skala) {
    const int q = keyHeight / 8;
    const int o = u == Ulozenie::Losowo ? 4 : 0;
    const int width = Scaled(15, skala.X);
    int height = Scaled(15, skala.Y);
    // The rows' distances are scaled twice (q follows the key's height, then Y), so on a
    // screen of many pixels the lowest row would stand below the key and its shapes
    // would not be seen.  There the rows close up to end kInside pixels above the key's
    // lower edge, and the shapes shrink as far as needed to keep apart the rows that may
    // show shapes one above another: all three at random places, the top and the bottom
    // row in the domino patterns.
    double rowFactor = skala.Y;
    const int lowest = u == Ulozenie::Linia ? 2 : 3;  // the lowest row stands at lowest * q
    const int below = u == Ulozenie::Losowo ? 3 * o : 0;
    if (q > 0 && Scaled(lowest * q, skala.Y) + below + height > keyHeight - kInside) {
        rowFactor = std::max(0.0, static_cast<double>(keyHeight - kInside - below - height) / (lowest * q));
        if (u == Ulozenie::Losowo) height = std::clamp(Scaled(q, rowFactor) + 2 * o - 1, 1, height);
        if (u == Ulozenie::Domino) height = std::clamp(Scaled(2 * q, rowFactor) - 1, 1, height);
    }
    const int rowTops[3] = {Scaled(q, rowFactor) - o, Scaled(2 * q, rowFactor) + o, Scaled(3 * q, rowFactor) + 3 * o};
    std::array<Rect, 9> r{};
    for (int d = 1; d <= 9; ++d) {
        Rect& slot = r[static_cast<std::size_t>(d - 1)];
        slot.Width = width;
        slot.Height = height;
        if (u == Ulozenie::Linia) {
            slot.Top = Scaled(2 * q, rowFactor);
            slot.Left = Scaled(28 * d + 15, skala.X);
        } else {
            const int row = (d - 1) / 3;  // 0 top, 1 middle, 2 bottom
            const int c = d - 3 * row;     // column 1..3
            slot.Left = Scaled(28 * c + 35, skala.X);
            slot.Top = rowTops[row];
        }
    }
    return r;
}

KeyLayout UkladKlawisza(const Klawisz& k, const Skala& skala) {
    KeyLayout l;
    l.bounds = KeyBounds(k.position, skala);
    l.slots = SlotRects(k.ulozenie, l.bounds.Height, skala);
    l.cyfraLeft = k.cyfra.big ? 6 : 10;
    l.cyfraTop = k.cyfra.big ? 8 : Scaled(19, skala.Y);
    return l;
}

}  // namespace drobinek
