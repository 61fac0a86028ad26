/*
 * Draws the program's pictures as vector shapes: each one is a function painting on a 100 x 100
 * canvas from circles, ellipses, polygons and curves, with a dark grey outline by default.
 * OnSquare maps that canvas onto the largest square centred in the target rectangle, so
 * PaintPicture and PaintGuest fit any size, and PictureEngine lets the same drawing serve as a
 * QIcon at any pixmap size. Shapes are painted back to front, later ones covering earlier ones,
 * and the painter's state is saved and restored round each drawing so the caller's pen, brush and
 * transform come back unchanged.
 */
#include "pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <numbers>

namespace drobinek {

namespace {

// Every picture is drawn on a 100 x 100 square.
const QColor kOutline(40, 40, 40);

// Centred at (x, y) with radius r, not placed by its corner.
QPainterPath Circle(double x, double y, double r) {
    QPainterPath p;
    p.addEllipse(QPointF(x, y), r, r);
    return p;
}

QPainterPath Ellipse(double x, double y, double rx, double ry) {
    QPainterPath p;
    p.addEllipse(QPointF(x, y), rx, ry);
    return p;
}

// Closing the subpath joins the last point back to the first, so the outline is closed too.
QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    p.closeSubpath();
    return p;
}

QPainterPath RoundRect(double x, double y, double w, double h, double r) {
    QPainterPath p;
    p.addRoundedRect(QRectF(x, y, w, h), r, r);
    return p;
}

// An outline of 0 means no pen, only the fill (eyes, spots, highlights); the width is in canvas
// units and so scales with the picture.
void Fill(QPainter& p, const QPainterPath& path, QColor colour, double outline = 2.5) {
    p.setPen(outline > 0 ? QPen(kOutline, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
    p.setBrush(colour);
    p.drawPath(path);
}

// Round caps give whiskers, legs and rays rounded ends.
void Line(QPainter& p, QPointF a, QPointF b, QColor colour, double width) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

// Eyes are solid discs in the outline colour, with no ring round them.
void Eye(QPainter& p, double x, double y, double r = 3.5) { Fill(p, Circle(x, y, r), kOutline, 0); }

void Kot(QPainter& p) {
    const QColor orange(255, 150, 30);
    // The ears come first so that the head, painted next, covers their lower corners.
    Fill(p, Polygon({{22, 42}, {26, 10}, {46, 30}}), orange);
    Fill(p, Polygon({{78, 42}, {74, 10}, {54, 30}}), orange);
    Fill(p, Ellipse(50, 56, 34, 30), orange);
    Eye(p, 38, 50, 4.5);
    Eye(p, 62, 50, 4.5);
    Fill(p, Polygon({{45, 60}, {55, 60}, {50, 66}}), QColor(240, 90, 120), 1.5);
    // Two whiskers a side, fanning out: the inner ends sit at heights 61 and 67, the outer ends at
    // 54 and 66.
    for (double dy : {-3.0, 3.0}) {
        Line(p, {40, 64 + dy}, {12, 60 + 2 * dy}, kOutline, 1.8);
        Line(p, {60, 64 + dy}, {88, 60 + 2 * dy}, kOutline, 1.8);
    }
}

void Pies(QPainter& p) {
    const QColor tan(200, 140, 80), brown(120, 70, 30);
    Fill(p, Ellipse(50, 54, 30, 32), tan);
    // The ears are painted after the head so they lie over its sides.
    Fill(p, Ellipse(20, 48, 11, 24), brown);
    Fill(p, Ellipse(80, 48, 11, 24), brown);
    Eye(p, 40, 46, 4.5);
    Eye(p, 60, 46, 4.5);
    Fill(p, Ellipse(50, 64, 13, 10), QColor(245, 225, 200), 1.5);
    Fill(p, Ellipse(50, 60, 6, 4.5), kOutline, 0);
    Fill(p, RoundRect(46, 72, 8, 10, 4), QColor(240, 90, 110), 1.5);
}

void Ryba(QPainter& p) {
    const QColor blue(40, 140, 240);
    // The tail fin comes first so the body covers its inner point.
    Fill(p, Polygon({{70, 50}, {95, 28}, {95, 72}}), QColor(20, 90, 200));
    Fill(p, Ellipse(44, 50, 36, 24), blue);
    Fill(p, Polygon({{38, 28}, {54, 14}, {60, 30}}), QColor(20, 90, 200));
    // A white disc, then the pupil over it.
    Fill(p, Circle(26, 44, 6), Qt::white, 1.5);
    Eye(p, 26, 44, 3);
    Line(p, {48, 36}, {48, 64}, QColor(20, 90, 200), 3);
}

void Ptak(QPainter& p) {
    const QColor yellow(255, 215, 0);
    // The tail first, then the body, the head, the eye, the beak and the wing over them.
    Fill(p, Polygon({{78, 48}, {96, 40}, {78, 58}}), QColor(255, 130, 0));
    Fill(p, Ellipse(46, 58, 34, 28), yellow);
    Fill(p, Circle(66, 38, 17), yellow);
    Eye(p, 70, 34, 3.5);
    Fill(p, Polygon({{82, 36}, {96, 41}, {82, 44}}), QColor(255, 130, 0), 1.5);
    Fill(p, Ellipse(40, 58, 18, 11), QColor(240, 180, 0), 2);
    Line(p, {40, 86}, {38, 96}, QColor(255, 130, 0), 3);
    Line(p, {54, 86}, {56, 96}, QColor(255, 130, 0), 3);
}

void Biedronka(QPainter& p) {
    Fill(p, Circle(50, 24, 14), kOutline, 0);
    // The black head first; the body then covers its lower part, and the line is drawn over the
    // body.
    Fill(p, Circle(50, 58, 36), QColor(230, 30, 30));
    Line(p, {50, 22}, {50, 94}, kOutline, 3);
    for (const QPointF& d : {QPointF(34, 44), QPointF(66, 44), QPointF(30, 68), QPointF(70, 68), QPointF(42, 82),
                             QPointF(58, 82)})
        Fill(p, Circle(d.x(), d.y(), 6), kOutline, 0);
    Line(p, {44, 12}, {36, 2}, kOutline, 2.5);
    Line(p, {56, 12}, {64, 2}, kOutline, 2.5);
}

void Motyl(QPainter& p) {
    const QColor top(200, 80, 220), bottom(255, 120, 190);
    Fill(p, Ellipse(28, 34, 22, 20), top);
    Fill(p, Ellipse(72, 34, 22, 20), top);
    Fill(p, Ellipse(32, 70, 16, 17), bottom);
    Fill(p, Ellipse(68, 70, 16, 17), bottom);
    Fill(p, Circle(28, 34, 7), QColor(255, 230, 80), 1.5);
    Fill(p, Circle(72, 34, 7), QColor(255, 230, 80), 1.5);
    Fill(p, Ellipse(50, 54, 6, 34), kOutline, 0);
    Line(p, {48, 22}, {40, 6}, kOutline, 2.5);
    Line(p, {52, 22}, {60, 6}, kOutline, 2.5);
}

void Jablko(QPainter& p) {
    // Uniting the two circles gives one outline with no seam where they overlap.
    QPainterPath apple = Circle(38, 58, 30).united(Circle(62, 58, 30));
    Fill(p, apple, QColor(225, 25, 35));
    Line(p, {50, 32}, {54, 12}, QColor(110, 60, 20), 5);
    Fill(p, Ellipse(67, 20, 13, 7), QColor(60, 180, 60), 2);
    Fill(p, Ellipse(34, 48, 6, 10), QColor(255, 140, 140), 0);
}

void Gruszka(QPainter& p) {
    QPainterPath pear = Circle(50, 66, 28).united(Circle(50, 36, 16));
    QPainterPath neck = Polygon({{35, 40}, {65, 40}, {76, 62}, {24, 62}});
    // Bottom circle, top circle and the neck between them become one outline.
    Fill(p, pear.united(neck), QColor(170, 210, 40));
    Line(p, {50, 20}, {46, 6}, QColor(110, 60, 20), 4.5);
    Fill(p, Ellipse(60, 12, 10, 5), QColor(40, 150, 40), 2);
}

void Banan(QPainter& p) {
    QPainterPath b;
    b.moveTo(14, 30);
    // Two curves: the outer edge from (14, 30) to (92, 56), then the inner edge back to (24, 26);
    // closing joins it to the start.
    b.cubicTo(20, 80, 70, 92, 92, 56);
    b.cubicTo(66, 74, 30, 64, 24, 26);
    b.closeSubpath();
    Fill(p, b, QColor(255, 225, 40));
    Fill(p, RoundRect(12, 20, 12, 12, 3), QColor(120, 80, 20), 2);
}

void Truskawka(QPainter& p) {
    QPainterPath s;
    s.moveTo(50, 94);
    // Four curves from the tip at the bottom up round the left side, over two shallow bumps and
    // down the right side back to the tip.
    s.cubicTo(14, 70, 8, 30, 30, 26);
    s.cubicTo(40, 24, 46, 28, 50, 30);
    s.cubicTo(54, 28, 60, 24, 70, 26);
    s.cubicTo(92, 30, 86, 70, 50, 94);
    Fill(p, s, QColor(235, 30, 60));
    Fill(p, Polygon({{30, 26}, {40, 14}, {50, 22}, {60, 14}, {70, 26}, {50, 34}}), QColor(40, 170, 50), 2);
    for (const QPointF& d : {QPointF(34, 46), QPointF(50, 44), QPointF(66, 46), QPointF(40, 62), QPointF(60, 62),
                             QPointF(50, 78)})
        Fill(p, Ellipse(d.x(), d.y(), 2, 3), QColor(255, 240, 120), 0);
}

void Wisnie(QPainter& p) {
    const QColor stem(60, 140, 40);
    // No brush, so the curved stems are stroked only; both meet at (62, 10).
    p.setBrush(Qt::NoBrush);
    QPainterPath stems;
    stems.moveTo(28, 66);
    stems.quadTo(40, 30, 62, 10);
    stems.moveTo(72, 70);
    stems.quadTo(70, 36, 62, 10);
    p.setPen(QPen(stem, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(stems);
    Fill(p, Ellipse(72, 12, 12, 6), QColor(60, 180, 60), 2);
    Fill(p, Circle(28, 74, 18), QColor(200, 0, 40));
    Fill(p, Circle(72, 76, 18), QColor(200, 0, 40));
    Fill(p, Circle(22, 68, 4), QColor(255, 150, 160), 0);
    Fill(p, Circle(66, 70, 4), QColor(255, 150, 160), 0);
}

void Samochod(QPainter& p) {
    Fill(p, RoundRect(6, 46, 88, 28, 8), QColor(30, 110, 230));
    Fill(p, Polygon({{24, 48}, {34, 24}, {68, 24}, {80, 48}}), QColor(30, 110, 230));
    Fill(p, Polygon({{32, 46}, {38, 30}, {50, 30}, {50, 46}}), QColor(190, 230, 255), 2);
    Fill(p, Polygon({{54, 46}, {54, 30}, {65, 30}, {73, 46}}), QColor(190, 230, 255), 2);
    for (double x : {28.0, 72.0}) {
        // Each wheel is a dark disc with a lighter hub, at x 28 and 72.
        Fill(p, Circle(x, 76, 12), kOutline, 0);
        Fill(p, Circle(x, 76, 5), QColor(200, 200, 200), 0);
    }
    Fill(p, Circle(90, 56, 3), QColor(255, 230, 80), 1);
}

void Lodka(QPainter& p) {
    Fill(p, Polygon({{6, 66}, {94, 66}, {78, 88}, {20, 88}}), QColor(200, 60, 40));
    Line(p, {50, 10}, {50, 66}, QColor(110, 60, 20), 4);
    Fill(p, Polygon({{54, 12}, {54, 60}, {88, 60}}), Qt::white);
    Fill(p, Polygon({{46, 20}, {46, 60}, {18, 60}}), QColor(255, 210, 40));
    QPainterPath wave;
    wave.moveTo(2, 94);
    // Four arcs 25 units wide: the first runs from (2, 94) to (27, 94) over a control at (14, 88);
    // the last ends at (102, 94).
    for (int i = 0; i < 4; ++i) wave.quadTo(14 + 25 * i, 88, 27 + 25 * i, 94);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 120, 230), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wave);
}

void Samolot(QPainter& p) {
    const QColor body(230, 235, 245), wing(40, 170, 220);
    // The wings come first so the body covers their roots.
    Fill(p, Polygon({{44, 44}, {26, 8}, {36, 8}, {66, 44}}), wing);
    Fill(p, Polygon({{44, 56}, {26, 92}, {36, 92}, {66, 56}}), wing);
    Fill(p, Polygon({{10, 50}, {4, 30}, {14, 30}, {24, 48}}), wing);
    Fill(p, RoundRect(6, 42, 86, 16, 8), body);
    Fill(p, Polygon({{80, 42}, {96, 50}, {80, 58}}), body);
    for (double x : {30.0, 42.0, 54.0, 66.0}) Fill(p, Circle(x, 50, 2.8), QColor(40, 120, 200), 0);
}

void Rakieta(QPainter& p) {
    QPainterPath body;
    body.moveTo(50, 4);
    body.cubicTo(72, 20, 70, 56, 66, 76);
    body.lineTo(34, 76);
    body.cubicTo(30, 56, 28, 20, 50, 4);
    // Fins and flame come before the body so it covers their inner edges.
    Fill(p, Polygon({{36, 54}, {18, 82}, {36, 74}}), QColor(230, 40, 40));
    Fill(p, Polygon({{64, 54}, {82, 82}, {64, 74}}), QColor(230, 40, 40));
    Fill(p, Polygon({{40, 76}, {50, 98}, {60, 76}}), QColor(255, 160, 20), 2);
    Fill(p, body, QColor(240, 240, 245));
    Fill(p, Circle(50, 36, 9), QColor(80, 170, 255));
    // The triangle cut by the body gives a red tip that follows the body's curved sides.
    Fill(p, Polygon({{50, 4}, {61, 16}, {39, 16}}).intersected(body), QColor(230, 40, 40), 2);
}

void Slonce(QPainter& p) {
    const QColor yellow(255, 200, 0);
    for (int i = 0; i < 12; ++i) {
        // Twelve rays pi/6 (30 degrees) apart, each from radius 30 to 46 round the centre, so the
        // face of radius 28 drawn after them does not hide them.
        const double a = i * std::numbers::pi / 6;
        Line(p, {50 + 30 * std::cos(a), 50 + 30 * std::sin(a)}, {50 + 46 * std::cos(a), 50 + 46 * std::sin(a)},
             QColor(255, 150, 0), 6);
    }
    Fill(p, Circle(50, 50, 28), yellow);
    Eye(p, 41, 44, 3.5);
    Eye(p, 59, 44, 3.5);
    QPainterPath smile;
    smile.moveTo(38, 58);
    smile.quadTo(50, 70, 62, 58);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOutline, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(smile);
}

// Paints through `draw` on the 100 x 100 square placed in `r`.
template <typename Draw>
void OnSquare(QPainter& p, const QRectF& r, Draw draw) {
    // The shorter side: a 200 x 120 rectangle gives side 120, a square 40 pixels in from the left,
    // and a scale of 1.2.
    const double side = std::min(r.width(), r.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.center().x() - side / 2, r.center().y() - side / 2);
    // Translate before scale: a canvas point (x, y) lands at the square's corner plus x * side /
    // 100 and y * side / 100.
    p.scale(side / 100, side / 100);
    draw(p);
    p.restore();
}

class PictureEngine final : public QIconEngine {
public:
    explicit PictureEngine(Picture picture) : picture_(picture) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        // The icon's mode and state are not used: every mode shows the same picture.
        PaintPicture(*painter, picture_, rect);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        // A transparent fill, so whatever lies outside the drawn square shows through.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(), size), mode, state);
        return pm;
    }
    // QIcon asks for a copy when it detaches; the copy keeps the same picture.
    QIconEngine* clone() const override { return new PictureEngine(picture_); }

private:
    Picture picture_;
};

}  // namespace

void PaintPicture(QPainter& painter, Picture picture, const QRectF& r) {
    OnSquare(painter, r, [picture](QPainter& p) {
        // With no default case, a value outside the listed pictures paints nothing.
        switch (picture) {
            case Picture::Kot: return Kot(p);
            case Picture::Pies: return Pies(p);
            case Picture::Ryba: return Ryba(p);
            case Picture::Ptak: return Ptak(p);
            case Picture::Biedronka: return Biedronka(p);
            case Picture::Motyl: return Motyl(p);
            case Picture::Jablko: return Jablko(p);
            case Picture::Gruszka: return Gruszka(p);
            case Picture::Banan: return Banan(p);
            case Picture::Truskawka: return Truskawka(p);
            case Picture::Wisnie: return Wisnie(p);
            case Picture::Samochod: return Samochod(p);
            case Picture::Lodka: return Lodka(p);
            case Picture::Samolot: return Samolot(p);
            case Picture::Rakieta: return Rakieta(p);
            case Picture::Slonce: return Slonce(p);
        }
    });
}

void PaintGuest(QPainter& painter, const QRectF& r) {
    OnSquare(painter, r, [](QPainter& p) {
        const QColor grey(150, 160, 175);
        // A grey head and a rounded body, with no face, for the guest.
        Fill(p, Circle(50, 30, 18), grey);
        Fill(p, RoundRect(22, 54, 56, 42, 20), grey);
    });
}

// QIcon takes ownership of the engine it is given.
QIcon PictureIcon(Picture picture) { return QIcon(new PictureEngine(picture)); }

}  // namespace drobinek
