// The children's pictures ("kot", "jabłko", "rakieta", ...) drawn by the program itself
// as vector shapes: simple, bright and clearly different, sharp at any size.
#pragma once

#include <QIcon>
#include <QRectF>

#include "children/children.h"

class QPainter;

namespace drobinek {

// Paints `picture` to fill the largest square centred in `r` (antialiased; the
// painter's state is restored afterwards).
void PaintPicture(QPainter& painter, Picture picture, const QRectF& r);
// The guest's picture: a plain figure of a person, unlike every child's picture.
void PaintGuest(QPainter& painter, const QRectF& r);
// The picture as an icon (painted at each size asked for, so sharp on any screen).
QIcon PictureIcon(Picture picture);

}  // namespace drobinek
