// The results window's bar charts painted by the window itself, for a build without
// Qt Charts (the Windows build): the same seven bars on a value axis from 0 to Top(),
// with the chart's title above, the axis' five round ticks on the left and the numbers
// 0..6 below.
#include "u_wyniki.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace drobinek {

namespace {

// The widget the bars are painted on; it fills its BarChart.
class Plot final : public QWidget {
public:
    Plot(const BarChart& owner, const QString& title, const QColor& colour)
        : QWidget(nullptr), owner_(owner), title_(title), colour_(colour) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);  // the same numbers are in the tables
        setAccessibleName(title);
    }

    // Where the bars stand, in this widget's coordinates: below the title, right of the
    // tick labels and above the numbers.
    QRectF Area() const {
        const QFontMetrics fm(font());
        const int margin = 8;
        const int titleHeight = QFontMetrics(TitleFont()).height() + 2 * margin;
        const int labelWidth = fm.horizontalAdvance(QString::number(std::lround(owner_.Top()))) + margin;
        const int numbersHeight = fm.height() + margin;
        const int left = margin + labelWidth;
        const int top = titleHeight;
        const int w = std::max(1, width() - left - 2 * margin);
        const int h = std::max(1, height() - top - numbersHeight - margin);
        return QRectF(left, top, w, h);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const QRectF area = Area();
        const QFontMetrics fm(font());

        p.setPen(Qt::black);
        p.setFont(TitleFont());
        p.drawText(QRectF(0, 0, width(), area.top()), Qt::AlignCenter, title_);
        p.setFont(font());

        // Five ticks: 0, a quarter of the top, ..., the top; a light line across for each.
        for (int i = 0; i <= 4; ++i) {
            const double y = std::round(area.bottom() - area.height() * i / 4);
            p.setPen(QColor(0xD8, 0xD8, 0xD8));
            p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
            p.setPen(Qt::black);
            const QString label = QString::number(std::lround(owner_.Top() * i / 4));
            p.drawText(QRectF(0, y - fm.height() / 2.0, area.left() - 4, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                       label);
        }

        const double slot = area.width() / 7;
        for (int n = 0; n < 7; ++n) {
            const double value = std::clamp(owner_.Value(n), 0.0, owner_.Top());
            const double h = std::round(value / owner_.Top() * area.height());
            if (h > 0) p.fillRect(QRectF(std::round(area.left() + (n + 0.2) * slot), area.bottom() - h,
                                         std::round(0.6 * slot), h),
                                  colour_);
            p.setPen(Qt::black);
            p.drawText(QRectF(area.left() + n * slot, area.bottom() + 2, slot, fm.height() + 4),
                       Qt::AlignHCenter | Qt::AlignTop, QString::number(n));
        }
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.drawLine(area.bottomLeft(), area.bottomRight());
        p.drawLine(area.bottomLeft(), area.topLeft());
    }

private:
    QFont TitleFont() const {
        QFont f = font();
        f.setBold(true);
        return f;
    }

    const BarChart& owner_;
    QString title_;
    QColor colour_;
};

}  // namespace

struct BarChart::Parts {
    Plot* plot = nullptr;
};

BarChart::BarChart(const QString& title, const QColor& colour, QWidget* parent)
    : QWidget(parent), parts_(std::make_unique<Parts>()) {
    parts_->plot = new Plot(*this, title, colour);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(parts_->plot);  // the layout gives it this widget as its parent
    setMinimumSize(260, 140);  // short enough for the window on a 640 x 480 screen
}

BarChart::~BarChart() = default;

void BarChart::SetValues(const std::array<double, 7>& values, double top) {
    values_ = values;
    top_ = top > 0 ? top : 1;
    parts_->plot->update();
}

QRectF BarChart::PlotArea() const { return parts_->plot->Area().translated(parts_->plot->pos()); }

}  // namespace drobinek
