/*
 * Supplies the replay button's speaker as a QIcon backed by its own icon engine: QIcon asks pixmap
 * for each size it needs, pixmap hands a transparent pixmap to paint, and paint draws the cone and
 * two arcs in the palette's button-text colour.
 */
#include "speaker_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <algorithm>

namespace drobinek {

namespace {

class SpeakerEngine final : public QIconEngine {
public:
    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const qreal s = std::min(rect.width(), rect.height());
        if (s <= 0) return;
        // All coordinates are fractions of the largest centred square s; in a 40×20 rect s is 20
        // and the origin sits 10 pixels in from the left.
        const QPointF o(rect.x() + (rect.width() - s) / 2, rect.y() + (rect.height() - s) / 2);
        const auto at = [&](qreal x, qreal y) { return o + QPointF(x * s, y * s); };  // x, y in 0..1
        const QColor c = QApplication::palette().color(
            mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        QPainterPath speaker;
        speaker.moveTo(at(0.08, 0.36));
        speaker.lineTo(at(0.28, 0.36));
        speaker.lineTo(at(0.52, 0.14));
        speaker.lineTo(at(0.52, 0.86));
        speaker.lineTo(at(0.28, 0.64));
        speaker.lineTo(at(0.08, 0.64));
        speaker.closeSubpath();
        p->fillPath(speaker, c);
        // The pen width scales with s, so the waves keep their weight at every size.
        QPen pen(c, s * 0.07, Qt::SolidLine, Qt::RoundCap);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        for (const qreal r : {0.16, 0.30}) {
            const QRectF arc(at(0.52 - r, 0.5 - r), QSizeF(2 * r * s, 2 * r * s));
            // Angles are in sixteenths of a degree: starting at -45° and spanning 90° draws a
            // quarter circle facing right, centred on the cone's mouth at x 0.52.
            p->drawArc(arc, -45 * 16, 90 * 16);
        }
        p->restore();
    }

    // Asked for at the screen's device pixels (the icon's size times the scale).
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    // A fresh engine is a full copy, since the engine holds no state.
    QIconEngine* clone() const override { return new SpeakerEngine; }
    QString key() const override { return QStringLiteral("drobinek-speaker"); }
};

}  // namespace

QIcon SpeakerIcon() { return QIcon(new SpeakerEngine); }  // the icon owns its engine

}  // namespace drobinek
