/*
 * Computes where a counted shape is lit: its slot rectangle grown by about a sixth of each side on
 * every side, shrunk in even steps until it stays inside the key's inset bounds and overlaps no
 * other visible slot, plus the widest ring that still fits. Grown and Overlap serve one test,
 * fits, which checks every candidate against the same room and slots.
 */
#include "lit_shape.h"

#include <algorithm>
#include <cassert>

namespace drobinek {

namespace {

// Grows around the centre: Left and Top move back by dx and dy while the size gains twice each.
Rect Grown(const Rect& r, int dx, int dy) { return {r.Left - dx, r.Top - dy, r.Width + 2 * dx, r.Height + 2 * dy}; }

// Rectangles that share pixels; touching edges do not.
bool Overlap(const Rect& a, const Rect& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

}  // namespace

int ThirdGrowth(int length) {
    assert(length >= 0);
    // Adding 3 before dividing by 6 rounds to the nearest, halves up: 30 gives 5, 10 gives 2, 2
    // gives 0.
    return (length + 3) / 6;
}

LitPlace LitShape(const Klawisz& key, const KeyLayout& layout, int slot, int ring, int inset) {
    assert(slot >= 0 && slot <= 8 && ring >= 0 && inset >= 0);
    const Rect& r = layout.slots[static_cast<std::size_t>(slot)];
    // Room is in key coordinates from (0,0), not from the bounds' Left and Top.
    const Rect room{inset, inset, layout.bounds.Width - 2 * inset, layout.bounds.Height - 2 * inset};
    const auto fits = [&](int dx, int dy) {
        const Rect g = Grown(r, dx, dy);
        if (g.Left < room.Left || g.Top < room.Top || g.Left + g.Width > room.Left + room.Width ||
            g.Top + g.Height > room.Top + room.Height)
            return false;
        for (std::size_t d = 0; d < key.Shapy.size(); ++d)
            if (static_cast<int>(d) != slot && key.Shapy[d].visible && Overlap(g, layout.slots[d])) return false;
        return true;
    };
    // The largest even growth that fits, in steps of the longer side's pixels.
    const int gx = ThirdGrowth(r.Width), gy = ThirdGrowth(r.Height);
    const int steps = std::max(gx, gy);
    int dx = 0, dy = 0;
    for (int t = steps; t > 0; --t) {
        // Integer division keeps both growths in proportion: gx 5, gy 3 gives (5,3), (4,2), (3,1),
        // (2,1), (1,0); if none fits the growth stays 0.
        const int x = gx * t / steps, y = gy * t / steps;
        if (fits(x, y)) {
            dx = x;
            dy = y;
            break;
        }
    }
    // The ring is tested on top of the chosen growth and ends at 0 when not even one pixel fits.
    int w = ring;
    while (w > 0 && !fits(dx + w, dy + w)) --w;
    return {Grown(r, dx, dy), w};
}

}  // namespace drobinek
