// The one painter of a shape, used by the keys' slots and by the settings dialog's
// sample shapes.
#pragma once

#include <QRect>

#include "engine/pytanie.h"

class QPainter;

namespace drobinek {

// Paints `kind` filled with `fill` and outlined one pixel wide with `outline`, inside
// `bounds`: the circle and the square centred at the largest size that fits, the
// diamond and the triangle filling the rectangle.
void PaintShape(QPainter& p, ShapeType kind, const QRect& bounds, TColor fill, TColor outline);

}  // namespace drobinek
