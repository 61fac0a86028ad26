// The results window's bar charts drawn with Qt Charts (the build with Qt Charts).
#include "u_wyniki.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QVBoxLayout>
#include <QValueAxis>

namespace drobinek {

// Non-owning pointers into objects owned through Qt's parent tree (the view holds the chart, the
// chart its series and axes, the series the set), kept so SetValues and PlotArea can reach them
// after construction.
struct BarChart::Parts {
    QChart* chart = nullptr;
    QChartView* view = nullptr;
    QBarSet* set = nullptr;
    QValueAxis* axis = nullptr;
};

BarChart::BarChart(const QString& title, const QColor& colour, QWidget* parent)
    : QWidget(parent), parts_(std::make_unique<Parts>()) {
    Parts& p = *parts_;
    p.chart = new QChart();
    p.chart->setTitle(title);
    p.chart->setAnimationOptions(QChart::NoAnimation);
    p.chart->legend()->hide();
    p.chart->setBackgroundRoundness(0);
    p.set = new QBarSet(title);
    p.set->setColor(colour);
    p.set->setBorderColor(colour);
    // Seven zero bars exist from the start, so SetValues only replaces values at indices 0..6 in
    // place.
    for (int n = 0; n < 7; ++n) *p.set << 0;
    auto* series = new QBarSeries();
    series->append(p.set);
    series->setBarWidth(0.6);
    p.chart->addSeries(series);
    auto* numbers = new QBarCategoryAxis();
    // One category label per bar, "0" to "6", matching the set's seven values.
    for (int n = 0; n < 7; ++n) numbers->append(QString::number(n));
    p.chart->addAxis(numbers, Qt::AlignBottom);
    series->attachAxis(numbers);
    p.axis = new QValueAxis();
    // Tick labels print as whole numbers through the printf-style format.
    p.axis->setLabelFormat(QStringLiteral("%d"));
    p.chart->addAxis(p.axis, Qt::AlignLeft);
    series->attachAxis(p.axis);
    p.view = new QChartView(p.chart, this);  // the view owns the chart
    p.view->setRenderHint(QPainter::Antialiasing, false);
    p.view->setFocusPolicy(Qt::NoFocus);  // the same numbers are in the tables
    p.view->setAccessibleName(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(p.view);
    setMinimumSize(260, 140);  // short enough for the window on a 640 x 480 screen
}

BarChart::~BarChart() = default;

void BarChart::SetValues(const std::array<double, 7>& values, double top) {
    values_ = values;
    // A top of zero or below becomes 1, so the axis range is never empty or inverted; top 0 gives
    // a range of 0..1.
    top_ = top > 0 ? top : 1;
    parts_->axis->setRange(0, top_);
    for (int n = 0; n < 7; ++n) parts_->set->replace(n, values[static_cast<std::size_t>(n)]);
}

QRectF BarChart::PlotArea() const {
    const QRectF scene = parts_->chart->plotArea();
    // The plot area goes from the chart's coordinates to the scene, then to the view's
    // coordinates; the view's position then moves it into this widget's coordinates.
    const QPolygon inView = parts_->view->mapFromScene(parts_->chart->mapToScene(scene));
    return QRectF(inView.boundingRect()).translated(parts_->view->pos());
}

}  // namespace drobinek
