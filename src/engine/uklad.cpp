#include "uklad.h"

namespace drobinek {

namespace {

// The design sizes, at which the factors are 1.
constexpr int kWidth = 585, kHeight = 605;
constexpr Rect kBDalej{385, 388, 129, 41};
constexpr Rect kBGraj{564, 176, 17, 18};
constexpr int kLiczbaLeft = 425, kLiczbaTop = 123;
constexpr int kLiczbaPunkty = 60;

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

}  // namespace drobinek
