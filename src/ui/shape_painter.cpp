/*
 * Draws one of the engine's four shapes into a rectangle with a one-pixel outline, saving and
 * restoring the painter so the caller's pen, brush and hints come back unchanged.
 */
#include "shape_painter.h"

#include <QPainter>
#include <algorithm>

#include "appearance.h"

namespace drobinek {

void PaintShape(QPainter& p, ShapeType kind, const QRect& bounds, TColor fill, TColor outline) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ToQColor(outline), 1));
    p.setBrush(ToQColor(fill));
    // The outline is one pixel wide, drawn inside the rectangle.
    const QRectF r = QRectF(bounds).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal side = std::min(r.width(), r.height());
    // For bounds 101×41 at the origin, r is 100×40 from 0.5, so side is 40 and the square spans x
    // 30.5 to 70.5 about the centre.
    const QRectF centred(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    switch (kind) {
        case ShapeType::Circle: p.drawEllipse(centred); break;
        case ShapeType::Square: p.drawRect(centred); break;
        case ShapeType::Diamond: {
            // The diamond and the triangle use r itself, so they stretch to the rectangle's
            // proportions instead of staying square.
            const QPointF pts[] = {{r.center().x(), r.top()}, {r.right(), r.center().y()},
                                   {r.center().x(), r.bottom()}, {r.left(), r.center().y()}};
            p.drawPolygon(pts, 4);
            break;
        }
        case ShapeType::Triangle: {
            const QPointF pts[] = {{r.center().x(), r.top()}, {r.right(), r.bottom()}, {r.left(), r.bottom()}};
            p.drawPolygon(pts, 3);
            break;
        }
    }
    p.restore();
}

}  // namespace drobinek
