// Where the shape being counted aloud stands while it is lit: its slot grown by a third
// around its centre, with a ring around it, both kept inside the key and off the key's
// other shown shapes.  Plain C++: no Qt.
#pragma once

#include "pytanie.h"
#include "uklad.h"

namespace drobinek {

struct LitPlace {
    Rect shape;    // where the grown shape is painted, relative to the key
    int ring = 0;  // the ring's width around `shape`; 0 when there is no room for one
    bool operator==(const LitPlace&) const = default;
};

// The growth of a side of `length`: a sixth of it on each side, rounded, so that the
// shape grows by a third around its centre.  length >= 0.
int ThirdGrowth(int length);

// The lit place of slot `slot` (0..8) of `key`, which stands at `layout`.  The growth
// shrinks evenly (the shape keeps its proportions) as far as needed to keep it `inset`
// pixels inside the key and off every other shown slot; then the ring takes at most
// `ring` pixels of what room is left.  ring >= 0, inset >= 0.
LitPlace LitShape(const Klawisz& key, const KeyLayout& layout, int slot, int ring, int inset);

}  // namespace drobinek
