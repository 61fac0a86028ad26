// Where the windows stand on the screen, as plain arithmetic on rectangles in screen
// coordinates.  The area is the available part of a screen (the screen less its panels
// and docks); it may start anywhere: a second monitor left of or above the primary one
// gives negative coordinates.
#pragma once

#include "uklad.h"  // Rect

namespace drobinek {

struct Punkt {
    int X = 0, Y = 0;
    bool operator==(const Punkt&) const = default;
};

// The main window's top-left corner for a window `width` wide: at the top of the area,
// centred across it, Left = area.Left + Trunc((area.Width - width) / 2).  A window wider
// than the area sticks out on both sides alike.
// Precondition: area.Width >= 0.
Punkt MiejsceOkna(const Rect& area, int width);

// A dialog's frame, opened at `offset` from the top-left corner `main` of the main
// window's frame.  `frame` is the dialog's full frame size (its Left and Top are not
// used).  Along each axis on its own: a frame no longer than the area stands at its
// offset where all of it is inside the area there, and is moved inside the area by as
// little as it takes otherwise (the main window may stick out of the area, or the user
// moved it to an edge); a longer one is cut to the area's length and starts at the
// area's start.  Either way all of the frame is on the screen.
// Preconditions: area.Width, area.Height, frame.Width, frame.Height >= 0.
Rect MiejsceDialogu(const Rect& area, Punkt main, Punkt offset, const Rect& frame);

}  // namespace drobinek
