#include "miejsce.h"

#include <algorithm>
#include <cassert>

namespace drobinek {

namespace {

struct Odcinek {
    int start, length;
};

// One axis of MiejsceDialogu: a segment wanted at `start`, the area [areaStart, areaStart + areaLength).
Odcinek WObszarze(int areaStart, int areaLength, int start, int length) {
    if (length > areaLength) return {areaStart, areaLength};
    return {std::clamp(start, areaStart, areaStart + areaLength - length), length};
}

}  // namespace

Punkt MiejsceOkna(const Rect& area, int width) {
    assert(area.Width >= 0);
    return {area.Left + (area.Width - width) / 2, area.Top};  // '/' truncates toward zero
}

Rect MiejsceDialogu(const Rect& area, Punkt main, Punkt offset, const Rect& frame) {
    assert(area.Width >= 0 && area.Height >= 0 && frame.Width >= 0 && frame.Height >= 0);
    const Odcinek x = WObszarze(area.Left, area.Width, main.X + offset.X, frame.Width);
    const Odcinek y = WObszarze(area.Top, area.Height, main.Y + offset.Y, frame.Height);
    return {x.start, y.start, x.length, y.length};
}

}  // namespace drobinek
