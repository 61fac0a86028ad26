// The main window's layout on a screen: the window's size, the next and replay
// buttons, and the target number's place and point size, all worked out from the
// screen's scale factors with the one scaling rule (Scaled).  The keys' own bounds
// are KeyBounds (pytanie.h).
#pragma once

#include "pytanie.h"
#include "skala.h"

namespace drobinek {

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

}  // namespace drobinek
