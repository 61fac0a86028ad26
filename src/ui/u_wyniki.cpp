/*
 * Builds the modal results window and the charts it draws. The window reads one results file per
 * child (or the single `path_`), keeps them in `files_` in the order of `children_`, and on every
 * change of child or period merges the chosen files, summarises them with `Summarise`, and fills
 * the two bar charts, the days chart, the level chart, two tables and a status line from that
 * summary. `showEvent` calls `Refresh`, which rereads every file and then calls `Show`; the child
 * box and the period buttons only call `Show`. `summary_` keeps the last summary, and
 * `ExportClick` writes it with the chosen child's questions. The file question and the clearing
 * confirmation go through the replaceable `askFile_` and `confirm_` callbacks.
 */
#include "u_wyniki.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <string_view>
#include <tuple>

#include "settings/text.h"

#include "tlumaczenia.h"
#include "focus_ring.h"

namespace drobinek {

namespace {

// Converts the system clock's milliseconds since the epoch to local civil time; the constructor
// uses this when it is given no `today` function.
CivilTime Today() {
    using namespace std::chrono;
    return LocalTime(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// The number and the words that agree with it ("2 uszkodzone wiersze").
QString Plural(long long n, std::string_view one, std::string_view few, std::string_view many) {
    // `PolishPlural` picks one of the three forms for n, and the view is copied by its length
    // because a string_view need not end in a null.
    const std::string_view w = PolishPlural(n, one, few, many);
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(w.data(), static_cast<qsizetype>(w.size()));
}

// A light cell for few wrong picks, a dark one for the most.
QColor Shade(int count, int most) {
    if (count <= 0 || most <= 0) return QColor(Qt::white);
    // f runs from just above 0.25 for one wrong pick up to 1.0 at `most`; red stays full while
    // green and blue fall. Example: count 1 of most 4 gives f = 0.4375, so green is 0.7375 and
    // blue 0.65.
    const double f = 0.25 + 0.75 * count / most;
    return QColor::fromRgbF(1.0, 1.0 - 0.6 * f, 1.0 - 0.8 * f);
}

// The flags leave out ItemIsEditable, so cells can be selected and read but not typed into;
// centred unless told otherwise.
QTableWidgetItem* Cell(const QString& text, Qt::Alignment a = Qt::AlignCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(a);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// The name of a period, as its button says, in the windows' language.
QString PeriodName(Okres o) {
    // The three cases cover every period; the empty string after the switch is reached only by a
    // value outside them.
    switch (o) {
        case Okres::Dzis: return QCoreApplication::translate("TFWyniki", "Dziś");
        case Okres::Tydzien: return QCoreApplication::translate("TFWyniki", "Ostatnie 7 dni");
        case Okres::Wszystko: return QCoreApplication::translate("TFWyniki", "Wszystko");
    }
    return {};
}

// The piece of a file name made of a typed name: letters and digits kept, anything
// else one "-" (never a path: no separator, no dot).
QString NamePart(const QString& name) {
    // A run of other characters becomes one dash because a dash is added only when the text does
    // not already end in one; "Child 2!" gives "Child-2-" and then "Child-2". The loop stops at 40
    // characters, and trimming can leave it shorter; a name with no letters or digits gives an
    // empty string, which the caller skips.
    QString out;
    for (const QChar c : name) {
        if (c.isLetterOrNumber()) out += c;
        else if (!out.endsWith(QLatin1Char('-'))) out += QLatin1Char('-');
        if (out.size() >= 40) break;
    }
    while (out.startsWith(QLatin1Char('-'))) out.remove(0, 1);
    while (out.endsWith(QLatin1Char('-'))) out.chop(1);
    return out;
}

// Rows that show every one of the table's rows and its header.
void ShowAllRows(QTableWidget* t) {
    // Rows are sized to their text first, then the header, both frames and every row are summed
    // into the minimum height, so the table never needs its own vertical scroll bar and the outer
    // scroll area scrolls instead; call it again after the contents change.
    t->resizeRowsToContents();
    int h = t->horizontalHeader()->sizeHint().height() + 2 * t->frameWidth();
    for (int r = 0; r < t->rowCount(); ++r) h += t->verticalHeader()->sectionSize(r);
    t->setMinimumHeight(h);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

}  // namespace

// Falls back to the home folder when the platform reports no documents folder, then joins the
// proposed file name to it.
QString ExportProposal(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath(name);
}

// A number the chart marks as missing gets an em dash after it, for example "3 —"; the others are
// the bare number.
QString BarChart::Label(int n) const {
    return Missing(n) ? QStringLiteral("%1 \u2014").arg(n) : QString::number(n);
}

QColor AskedBarColour() { return QColor(0x1F, 0x5F, 0xBF); }
QColor RightBarColour() { return QColor(0x2E, 0x8B, 0x57); }
QColor LevelLineColour() { return QColor(0xC8, 0x50, 0x00); }  // dark orange: apart from both bars

namespace {
// The days' bars: lighter kin of the numbers' colours, told apart in a screenshot.
QColor DaysAskedColour() { return QColor(0x5A, 0x8A, 0xD6); }
QColor DaysRightColour() { return QColor(0x5C, 0xB0, 0x80); }

// A chart's white ground and its bold title, centred in the band `height` pixels high
// at the top; the painter is left with the widget's own font, in black.
void PaintGroundAndTitle(QPainter& p, const QWidget& w, qreal height, const QString& title) {
    p.fillRect(w.rect(), Qt::white);
    QFont bold = w.font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 0, w.width(), height), Qt::AlignCenter, title);
    // The plain font is restored so that callers measuring with `font()` measure what they then
    // draw.
    p.setFont(w.font());
}

// The days chart's texts.
QString DaysTitle() { return QCoreApplication::translate("TFWyniki", "Kolejne dni"); }
QString DaysNone() { return QCoreApplication::translate("TFWyniki", "Brak pytań w tym okresie"); }
QString DaysAsked() { return QCoreApplication::translate("TFWyniki", "pytania"); }
QString DaysRight() { return QCoreApplication::translate("TFWyniki", "dobrze od razu (%)"); }

// Pixels left around the axis numbers and at the plot's edges of the days chart.
constexpr int kDaysMargin = 8;
constexpr int kLegendBox = 14;  // a colour's square and the gap after it
constexpr int kLegendGap = 16;  // between the two entries
}  // namespace

// ---------------------------------------------------------------- DaysChart

DaysChart::DaysChart(QWidget* parent) : QWidget(parent) {
    // Opaque painting is safe to ask for here because `paintEvent` first fills the whole rectangle
    // white.
    setObjectName(QStringLiteral("ChartDni"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);  // the same numbers are in the status line and the export
    setAccessibleName(QCoreApplication::translate("TFWyniki", "Dni: pytania i dobrze za pierwszym razem (%)"));
}

int DaysChart::LeftSide() const {
    // The left side grows with the digits of `top_`: a top of 100 needs more room than 8, which is
    // why `SetDays` calls `updateGeometry`.
    return kDaysMargin + QFontMetrics(font()).horizontalAdvance(QString::number(top_)) + kDaysMargin;
}

int DaysChart::LegendLines() const {
    const QFontMetrics fm(font());
    // One line only when both coloured squares, both words and the gap fit between the plot's left
    // edge and the widget's right margin; otherwise the second entry goes under the first, and
    // `PlotArea` leaves room for two lines.
    const int oneLine = LeftSide() + kLegendBox + fm.horizontalAdvance(DaysAsked()) + kLegendGap + kLegendBox +
                        fm.horizontalAdvance(DaysRight()) + kDaysMargin;
    return oneLine <= width() ? 1 : 2;
}

QSize DaysChart::minimumSizeHint() const {
    const QFontMetrics fm(font());
    // The widest of a fixed 180, a two-line legend (the longer word only), the bold title, and the
    // longest single word of the empty-period message between both axes, so that the wrapped
    // message never breaks inside a word; the height is fixed at 180.
    const int left = LeftSide();
    const int right = kDaysMargin + fm.horizontalAdvance(QStringLiteral("100")) + kDaysMargin;
    const int legend =
        left + kLegendBox + std::max(fm.horizontalAdvance(DaysAsked()), fm.horizontalAdvance(DaysRight())) + kDaysMargin;
    QFont bold = font();
    bold.setBold(true);
    const int title = QFontMetrics(bold).horizontalAdvance(DaysTitle()) + 2 * kDaysMargin;
    int word = 0;
    for (const QString& w : DaysNone().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        word = std::max(word, fm.horizontalAdvance(w));
    return QSize(std::max({180, legend, title, left + word + right}), 180);
}

void DaysChart::SetDays(std::vector<Dzien> days) {
    // Only the last `kMostDays` entries are kept, dropping from the front.
    if (days.size() > kMostDays) days.erase(days.begin(), days.end() - static_cast<std::ptrdiff_t>(kMostDays));
    days_ = std::move(days);
    int most = 0;
    for (const Dzien& d : days_) most = std::max(most, d.answered + d.unanswered);
    // The top is rounded up to a multiple of 4 and at least 4, so the quarter ticks are whole: a
    // busiest day of 9 gives 12, of 0 gives 4.
    top_ = std::max(4, (most + 3) / 4 * 4);
    updateGeometry();  // a longer count on the axis takes room
    update();
}

QRectF DaysChart::PlotArea() const {
    const QFontMetrics fm(font());
    const int margin = kDaysMargin;
    // From the top: the title band, the plot, one line for the dates, then one or two legend
    // lines. Width and height are kept at least 1 so the plot's rectangle is never empty or
    // negative.
    const int titleHeight = fm.height() + 2 * margin;
    const int left = LeftSide();
    const int right = margin + fm.horizontalAdvance(QStringLiteral("100")) + margin;
    const int bottom = fm.height() + margin;
    const int legend = LegendLines() * fm.height() + margin;
    return QRectF(left, titleHeight, std::max(1, width() - left - right),
                  std::max(1, height() - titleHeight - bottom - legend));
}

void DaysChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF area = PlotArea();
    const QFontMetrics fm(font());
    PaintGroundAndTitle(p, *this, area.top(), DaysTitle());
    // Five grid lines at the quarters; the left labels scale `top_` in the asked colour and the
    // right ones run 0, 25, 50, 75, 100 in the right-first-time colour. With `top_` 12 the left
    // reads 0, 3, 6, 9, 12.
    for (int i = 0; i <= 4; ++i) {
        const double y = std::round(area.bottom() - area.height() * i / 4);
        p.setPen(QColor(0xD8, 0xD8, 0xD8));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(DaysAskedColour());
        p.drawText(QRectF(0, y - fm.height() / 2.0, area.left() - 4, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(top_ * i / 4));
        p.setPen(DaysRightColour());
        p.drawText(QRectF(area.right() + 4, y - fm.height() / 2.0, width() - area.right() - 4, fm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::number(25 * i));
    }
    // With no days the message fills the plot, while the grid, axes and legend are still drawn.
    if (days_.empty()) {
        p.setPen(Qt::black);
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, DaysNone());
    }
    // Each day gets an equal share of the width; the max with 1 keeps the division defined when
    // there are no days.
    const double slot = area.width() / static_cast<double>(std::max<std::size_t>(days_.size(), 1));
    for (std::size_t i = 0; i < days_.size(); ++i) {
        const Dzien& d = days_[i];
        const double x = area.left() + static_cast<double>(i) * slot;
        // The count is scaled against `top_`: with `top_` 12 and a plot 120 pixels high, 9
        // questions give a 90-pixel bar.
        const double hAsked = std::round((d.answered + d.unanswered) * area.height() / top_);
        // The asked bar takes 15% to 48% of the day's slot and the percentage bar 52% to 85%,
        // leaving a gap between days.
        if (hAsked > 0)
            p.fillRect(QRectF(std::round(x + 0.15 * slot), area.bottom() - hAsked, std::round(0.33 * slot), hAsked),
                       DaysAskedColour());
        // A negative percentage means the day has none to show: no bar, and a dash drawn in the
        // right half just above the axis.
        const int pc = d.Percent();
        if (pc > 0) {
            const double h = std::round(pc * area.height() / 100.0);
            p.fillRect(QRectF(std::round(x + 0.52 * slot), area.bottom() - h, std::round(0.33 * slot), h),
                       DaysRightColour());
        }
        p.setPen(Qt::black);
        // The day's label is day.month, each padded to two digits.
        const QString date = QStringLiteral("%1.%2").arg(d.date.day, 2, 10, QLatin1Char('0')).arg(d.date.month, 2, 10,
                                                                                               QLatin1Char('0'));
        p.drawText(QRectF(x, area.bottom() + 2, slot, fm.height() + 4), Qt::AlignHCenter | Qt::AlignTop, date);
        if (pc < 0)
            p.drawText(QRectF(x + 0.5 * slot, area.bottom() - fm.height() - 2, 0.5 * slot, fm.height()),
                       Qt::AlignHCenter, QStringLiteral("\u2014"));
    }
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    // The legend, under the dates: on one line, or its second entry under the first
    // where the line is too narrow.
    const double ly = area.bottom() + fm.height() + 8;
    p.fillRect(QRectF(area.left(), ly + 2, 10, 10), DaysAskedColour());
    p.setPen(Qt::black);
    const QString pyt = DaysAsked();
    p.drawText(QPointF(area.left() + kLegendBox, ly + fm.ascent()), pyt);
    const bool oneLine = LegendLines() == 1;
    const double lx = oneLine ? area.left() + kLegendBox + fm.horizontalAdvance(pyt) + kLegendGap : area.left();
    const double ly2 = oneLine ? ly : ly + fm.height();
    p.fillRect(QRectF(lx, ly2 + 2, 10, 10), DaysRightColour());
    p.drawText(QPointF(lx + kLegendBox, ly2 + fm.ascent()), DaysRight());
}

// ---------------------------------------------------------------- LevelChart

namespace {
// Two-digit day, a dot, two-digit month, as the days chart labels its bars.
QString DayMonth(const CivilTime& d) {
    return QStringLiteral("%1.%2").arg(d.day, 2, 10, QLatin1Char('0')).arg(d.month, 2, 10, QLatin1Char('0'));
}
}  // namespace

LevelChart::LevelChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChartPoziom"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);  // its words are in the status line too
    setAccessibleName(tr("Poziom automatyczny w kolejnych dniach"));
    // A fixed minimum rather than a computed hint; the window hides this chart when it has no
    // days.
    setMinimumSize(180, 200);
}

void LevelChart::SetDays(const std::vector<Dzien>& days) {
    // Only days that carry a rung are kept, then the last `DaysChart::kMostDays` of them, so this
    // chart can show fewer days than the days chart.
    days_.clear();
    for (const Dzien& d : days)
        if (d.szczebel) days_.push_back(d);
    if (days_.size() > DaysChart::kMostDays)
        days_.erase(days_.begin(), days_.end() - static_cast<std::ptrdiff_t>(DaysChart::kMostDays));
    QString words;
    if (!days_.empty()) {
        int highest = 0;
        for (const Dzien& d : days_) highest = std::max(highest, *d.szczebel);
        const Dzien& first = days_.front();
        const Dzien& last = days_.back();
        // One day gives its rung and date; more give the first and last day's rungs and the
        // highest of all, for example rungs 2, 5 and 3 give first 2, last 3 and highest 5. With no
        // days the text stays empty.
        words = days_.size() == 1
                    ? tr("Najwyższy szczebel dnia (od 1 do %1): %2 dnia %3.")
                          .arg(kLiczbaSzczebli)
                          .arg(*first.szczebel)
                          .arg(DayMonth(first.date))
                    : tr("Najwyższy szczebel dnia (od 1 do %1): %2 dnia %3, %4 dnia %5; najwyżej %6.")
                          .arg(kLiczbaSzczebli)
                          .arg(*first.szczebel)
                          .arg(DayMonth(first.date))
                          .arg(*last.szczebel)
                          .arg(DayMonth(last.date))
                          .arg(highest);
    }
    // The same words serve as the accessible description and, through `TFWyniki::Show`, in the
    // status line.
    setAccessibleDescription(words);
    update();
}

// The top leaves the title band plus one more line, so a rung's number fits above a point on the
// top rung; both sides reserve the width of the highest rung's number.
QRectF LevelChart::PlotArea() const {
    const QFontMetrics fm(font());
    const int margin = 8;
    // The title, then room for a rung's number above the top point.
    const int top = fm.height() + 2 * margin + fm.height();
    const int left = margin + fm.horizontalAdvance(QString::number(kLiczbaSzczebli)) + margin;
    const int right = margin + fm.horizontalAdvance(QString::number(kLiczbaSzczebli)) + margin;
    const int bottom = fm.height() + 2 * margin;
    return QRectF(left, top, std::max(1, width() - left - right), std::max(1, height() - top - bottom));
}

// x is the middle of the day's slot; y puts rung 1 on the bottom edge and rung `kLiczbaSzczebli`
// on the top edge, in proportion between. An index past the list is placed as rung 1.
QPointF LevelChart::Point(std::size_t i) const {
    const QRectF area = PlotArea();
    const double slot = area.width() / static_cast<double>(std::max<std::size_t>(days_.size(), 1));
    const int rung = i < days_.size() ? *days_[i].szczebel : 1;
    return QPointF(std::round(area.left() + (static_cast<double>(i) + 0.5) * slot),
                   std::round(area.bottom() - area.height() * (rung - 1) / (kLiczbaSzczebli - 1)));
}

void LevelChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF area = PlotArea();
    const QFontMetrics fm(font());
    // The title band's height, one line plus 16, matches the title part of `PlotArea`'s top.
    PaintGroundAndTitle(p, *this, fm.height() + 16, tr("Poziom automatyczny: najwyższy szczebel dnia"));
    // A tick at every rung there is room for: 1, the top and evenly between.
    const double perRung = area.height() / (kLiczbaSzczebli - 1);
    // The step grows until neighbouring ticks are at least a line plus 2 pixels apart, and never
    // past the whole range.
    int step = 1;
    while (step < kLiczbaSzczebli - 1 && perRung * step < fm.height() + 2) ++step;
    for (int r = 1; r <= kLiczbaSzczebli; ++r) {
        // Ticks fall on 1, 1 + step, 1 + 2·step, ..., and the top rung always gets one.
        if ((r - 1) % step != 0 && r != kLiczbaSzczebli) continue;
        // The last lower tick before the top is dropped when it lies less than a line below the
        // top's tick, so their numbers do not overlap.
        if (r != kLiczbaSzczebli && r + step > kLiczbaSzczebli && perRung * (kLiczbaSzczebli - r) < fm.height() + 2)
            continue;  // too near the top's tick
        const double y = std::round(area.bottom() - perRung * (r - 1));
        p.setPen(QColor(0xD8, 0xD8, 0xD8));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y - fm.height() / 2.0, area.left() - 4, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(r));
    }
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    const double slot = area.width() / static_cast<double>(std::max<std::size_t>(days_.size(), 1));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(LevelLineColour(), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The joining lines are drawn first, so the dots drawn after them cover the joints.
    for (std::size_t i = 1; i < days_.size(); ++i) p.drawLine(Point(i - 1), Point(i));
    for (std::size_t i = 0; i < days_.size(); ++i) {
        const QPointF at = Point(i);
        p.setPen(Qt::NoPen);
        p.setBrush(LevelLineColour());
        p.drawEllipse(at, 5.5, 5.5);
        p.setPen(Qt::black);
        // Each point's rung number sits 8 pixels above it, and its date under the axis in the same
        // slot.
        p.drawText(QRectF(at.x() - slot / 2, at.y() - 8 - fm.height(), slot, fm.height()),
                   Qt::AlignHCenter | Qt::AlignBottom, QString::number(*days_[i].szczebel));
        p.drawText(QRectF(at.x() - slot / 2, area.bottom() + 4, slot, fm.height() + 4), Qt::AlignHCenter | Qt::AlignTop,
                   DayMonth(days_[i].date));
    }
}

// ---------------------------------------------------------------- TFWyniki

TFWyniki::TFWyniki(QWidget* parent, std::string path, std::function<CivilTime()> today)
    : ResultsWindow(parent), path_(std::move(path)), today_(today ? std::move(today) : Today) {
    // The object names of the window and its controls are what they are found by.
    setObjectName(QStringLiteral("FWyniki"));
    setWindowTitle(tr("Wyniki"));
    setModal(true);
    // The default file question starts in the documents folder with the proposed name and offers
    // only CSV; `ExportClick` calls `askFile_` only when it is set.
    askFile_ = [](QWidget* w, const QString& suggested, const QString& caption) {
        return QFileDialog::getSaveFileName(w, caption, ExportProposal(suggested),
                                            tr("Arkusz, pola rozdzielone średnikiem (*.csv)"));
    };
    // No is the default answer, so Enter alone never erases the results.
    confirm_ = [](QWidget* w) {
        return QMessageBox::question(w, tr("Wyniki"), tr("Usunąć wszystkie zapisane wyniki? Tego nie można cofnąć."),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };

    auto* outer = new QVBoxLayout(this);
    // Everything but the buttons scrolls when the screen is small.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("SWyniki"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* inside = new QWidget(scroll_);
    auto* top = new QVBoxLayout(inside);
    top->setContentsMargins(0, 0, 0, 0);

    auto* choices = new QHBoxLayout();
    childLabel_ = new QLabel(tr("&Dziecko:"), inside);
    child_ = new QComboBox(inside);
    child_->setObjectName(QStringLiteral("CBDziecko"));
    child_->setAccessibleName(tr("Dziecko"));
    childLabel_->setBuddy(child_);
    choices->addWidget(childLabel_);
    choices->addWidget(child_);
    // `activated` fires only on the user's pick, not on `setCurrentIndex`, so filling the box does
    // not call `SetChild`.
    connect(child_, &QComboBox::activated, this, [this](int i) { SetChild(i); });

    auto* okres = new QGroupBox(tr("Okres"), inside);
    okres->setObjectName(QStringLiteral("GBOkres"));
    auto* okresRow = new QHBoxLayout(okres);
    // The i-th button stands for the period `static_cast<Okres>(i)`; the names follow the same
    // order.
    const std::array<const char*, 3> names{"RBDzis", "RBTydzien", "RBWszystko"};
    for (std::size_t i = 0; i < periods_.size(); ++i) {
        const QString name = PeriodName(static_cast<Okres>(i));
        periods_[i] = new QRadioButton(name, okres);
        periods_[i]->setObjectName(QString::fromLatin1(names[i]));
        periods_[i]->setAccessibleName(tr("Okres: ") + name);
        okresRow->addWidget(periods_[i]);
    }
    okresRow->addStretch();
    choices->addWidget(okres, 1);
    top->addLayout(choices);

    // Hidden until `SetWriteProblem` gives it text.
    problem_ = new QLabel(inside);
    problem_->setObjectName(QStringLiteral("LProblem"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #B00000; font-weight: bold;"));
    problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    problem_->hide();
    top->addWidget(problem_);

    auto* charts = new QHBoxLayout();
    asked_ = new BarChart(tr("Pytania z odpowiedzią"), AskedBarColour(), inside);
    asked_->setObjectName(QStringLiteral("ChartPytania"));
    right_ = new BarChart(tr("Dobrze za pierwszym razem (%)"), RightBarColour(), inside);
    right_->setObjectName(QStringLiteral("ChartDobrze"));
    days_ = new DaysChart(inside);
    charts->addWidget(asked_);
    charts->addWidget(right_);
    charts->addWidget(days_);
    // The charts get 3 parts of the spare height against 2 for the level chart and 2 for the
    // tables.
    top->addLayout(charts, 3);
    level_ = new LevelChart(inside);
    // Stays hidden until `Show` finds days with a rung for one child.
    level_->hide();
    top->addWidget(level_, 2);

    // Kept as a member so `resizeEvent` can turn the tables from side by side to one above the
    // other.
    tables_ = new QBoxLayout(QBoxLayout::LeftToRight);
    auto* tables = tables_;
    // One row for each number 0 to 6, the same rows as the confusion table.
    numbers_ = new QTableWidget(7, 4, inside);
    numbers_->setObjectName(QStringLiteral("TLiczby"));
    numbers_->setAccessibleName(tr("Wyniki według liczby, o którą pytano"));
    numbers_->setHorizontalHeaderLabels({tr("Pytania z\nodpowiedzią"), tr("Bez\nodpowiedzi"),
                                         tr("Dobrze za\npierwszym razem"),
                                         tr("Mediana czasu\ndo dobrej\nodpowiedzi")});
    confusion_ = new QTableWidget(7, 7, inside);
    confusion_->setObjectName(QStringLiteral("TPomylki"));
    confusion_->setAccessibleName(
        tr("Pomyłki: w wierszu liczba, o którą pytano, w kolumnie liczba wybrana zamiast niej"));
    QStringList asked, picked;
    for (int n = 0; n < 7; ++n) {
        asked << tr("pytano o %1").arg(n);
        picked << tr("wybrano\n%1").arg(n);
    }
    numbers_->setVerticalHeaderLabels(asked);
    confusion_->setVerticalHeaderLabels(asked);
    confusion_->setHorizontalHeaderLabels(picked);
    for (QTableWidget* t : {numbers_, confusion_}) {
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setTabKeyNavigation(false);  // Tab leaves the table; arrows move inside
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        t->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    auto* left = new QVBoxLayout();
    auto* numbersTitle = new QLabel(tr("&Wyniki według liczby, o którą pytano"), inside);
    numbersTitle->setBuddy(numbers_);
    numbersTitle->setWordWrap(true);
    left->addWidget(numbersTitle);
    left->addWidget(numbers_);
    auto* right = new QVBoxLayout();
    auto* confusionTitle =
        new QLabel(tr("&Pomyłki: ile razy dziecko wybrało liczbę z kolumny, gdy pytano o liczbę z wiersza"),
                   inside);
    confusionTitle->setBuddy(confusion_);
    confusionTitle->setWordWrap(true);
    right->addWidget(confusionTitle);
    right->addWidget(confusion_);
    // The confusion table has seven number columns against four, so it gets the larger share.
    tables->addLayout(left, 4);
    tables->addLayout(right, 5);
    top->addLayout(tables, 2);

    status_ = new QLabel(inside);
    status_->setObjectName(QStringLiteral("LStan"));
    status_->setWordWrap(true);
    top->addWidget(status_);
    scroll_->setWidget(inside);
    outer->addWidget(scroll_, 1);

    auto* buttons = new QHBoxLayout();
    export_ = new QPushButton(tr("&Eksportuj…"), this);
    export_->setObjectName(QStringLiteral("BEksportuj"));
    export_->setAccessibleName(tr("Eksportuj pokazane wyniki do arkusza (plik CSV)"));
    clear_ = new QPushButton(tr("Wy&czyść wyniki"), this);
    clear_->setObjectName(QStringLiteral("BWyczysc"));
    clear_->setAccessibleName(tr("Wyczyść wszystkie wyniki"));
    close_ = new QPushButton(tr("&Zamknij"), this);
    close_->setObjectName(QStringLiteral("BZamknij"));
    close_->setAccessibleName(tr("Zamknij"));
    // The default button, so Enter closes the window.
    close_->setDefault(true);
    buttons->addWidget(export_);
    buttons->addWidget(clear_);
    buttons->addStretch();
    buttons->addWidget(close_);
    outer->addLayout(buttons);
    connect(export_, &QPushButton::clicked, this, &TFWyniki::ExportClick);
    connect(clear_, &QPushButton::clicked, this, &TFWyniki::ClearClick);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    // Tab goes child box, each period button, the tables, then the three buttons.
    setTabOrder(child_, periods_[0]);
    setTabOrder(periods_[0], periods_[1]);
    setTabOrder(periods_[1], periods_[2]);
    setTabOrder(periods_[2], numbers_);
    setTabOrder(numbers_, confusion_);
    setTabOrder(confusion_, export_);
    setTabOrder(export_, clear_);
    setTabOrder(clear_, close_);

    // Sizes the tables to their empty rows before anything is shown.
    ShowAllRows(numbers_);
    ShowAllRows(confusion_);

    // Most of the screen, and never more than it.
    QSize size(1200, 760);
    // Bounded to 95% of the width and 90% of the height of the free area of the parent's screen
    // (or the primary one): a 1280×720 free area gives 1216×648.
    if (const QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        size = size.boundedTo(QSize(a.width() * 19 / 20, a.height() * 9 / 10));
    }
    resize(size);

    // The first check happens before `toggled` is connected, so it does not call `SetPeriod`; the
    // explicit `Show` below fills the window instead.
    periods_[static_cast<std::size_t>(okres_)]->setChecked(true);
    for (std::size_t i = 0; i < periods_.size(); ++i)
        connect(periods_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) SetPeriod(static_cast<Okres>(i));
        });
    // `files_` is still empty here, so the first `Show` draws zeros until `showEvent`'s `Refresh`
    // reads the files.
    FillChildren();
    Show();
    AddDialogRing(this);
}

TFWyniki::~TFWyniki() = default;

// Goes back to the first child and drops the read results, which belong to the old list; nothing
// is redrawn until the next `Refresh`, as on showing.
void TFWyniki::SetChildren(std::vector<DzieckoWynikow> children) {
    children_ = std::move(children);
    files_.clear();
    childIndex_ = 0;
    FillChildren();
}

// "wszystkie" is added only for two or more children, at index `children_.size()`, which is what
// `Show`, `ExportClick` and `ClearClick` take as every child; with one child or none the box and
// its label are hidden.
void TFWyniki::FillChildren() {
    child_->clear();
    for (const DzieckoWynikow& c : children_) child_->addItem(c.name);
    if (children_.size() > 1) child_->addItem(tr("wszystkie"));
    const bool choice = children_.size() > 1;
    child_->setVisible(choice);
    childLabel_->setVisible(choice);
    child_->setCurrentIndex(childIndex_);
}

// Empty text hides the line again.
void TFWyniki::SetWriteProblem(const QString& text) {
    problem_->setText(text);
    problem_->setAccessibleName(text);
    problem_->setVisible(!text.isEmpty());
}

void TFWyniki::resizeEvent(QResizeEvent* e) {
    // A narrow window stacks the two tables, so that their headers stay whole.
    tables_->setDirection(width() < kSideBySide ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    QDialog::resizeEvent(e);
}

void TFWyniki::showEvent(QShowEvent* e) {
    Refresh();  // questions played since the last look
    QDialog::showEvent(e);
}

void TFWyniki::SetPeriod(Okres okres) {
    okres_ = okres;
    QRadioButton* b = periods_[static_cast<std::size_t>(okres)];
    // When the button is checked here, its `toggled` calls this again; that call finds it checked
    // and only redraws, so `Show` then runs twice.
    if (!b->isChecked()) b->setChecked(true);  // comes back here through toggled
    Show();
}

void TFWyniki::SetChild(int index) {
    const int count = child_->count();
    // A negative index is ignored, and so is one past the box's items when it has any; with an
    // empty box any non-negative index is taken.
    if (index < 0 || (count > 0 && index >= count)) return;
    childIndex_ = index;
    if (child_->currentIndex() != index) child_->setCurrentIndex(index);
    Show();
}

void TFWyniki::Refresh() {
    // Every file is read again each time, one entry per child in the order of `children_`, or one
    // entry for `path_` when there are no children.
    files_.clear();
    if (children_.empty()) {
        files_.push_back(ReadResults(path_));
    } else {
        for (const DzieckoWynikow& c : children_) files_.push_back(ReadResults(c.path));
    }
    ++reads_;
    Show();
}

// For a child named "Child 2" over the last seven days this gives
// "wyniki-Child-2-7-dni-do-YYYY-MM-DD.csv"; a name with no letters or digits leaves the child part
// out.
QString TFWyniki::SuggestedExportName() const {
    QString name = QStringLiteral("wyniki");
    if (!children_.empty()) {
        // An index past the children means the "wszystkie" item.
        const bool all = childIndex_ >= static_cast<int>(children_.size());
        const QString part = all ? QStringLiteral("wszystkie") : NamePart(children_[static_cast<std::size_t>(childIndex_)].name);
        if (!part.isEmpty()) name += QLatin1Char('-') + part;
    }
    const CivilTime t = today_();
    const QString date = QDate(t.year, t.month, t.day).toString(QStringLiteral("yyyy-MM-dd"));
    switch (okres_) {
        case Okres::Dzis: name += QStringLiteral("-dzis-") + date; break;
        case Okres::Tydzien: name += QStringLiteral("-7-dni-do-") + date; break;
        case Okres::Wszystko: name += QStringLiteral("-wszystko-do-") + date; break;
    }
    return name + QStringLiteral(".csv");
}

void TFWyniki::Show() {
    // The questions of the chosen child, or of every child.
    PlikWynikow chosen;
    // Every child only when there are two or more; `files_` and `children_` share their order, and
    // with no children the single file has index 0, matching `childIndex_` 0.
    const bool all = children_.size() > 1 && childIndex_ >= static_cast<int>(children_.size());
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (!all && static_cast<int>(i) != childIndex_) continue;
        chosen.questions.insert(chosen.questions.end(), files_[i].questions.begin(), files_[i].questions.end());
        chosen.broken += files_[i].broken;
        chosen.truncated = chosen.truncated || files_[i].truncated;
    }
    // The merged questions are put in time order; the stable sort keeps questions with equal times
    // in their file order, and one child's file keeps the order it was read in.
    if (all)
        std::stable_sort(chosen.questions.begin(), chosen.questions.end(), [](const QuestionResult& a, const QuestionResult& b) {
            const auto key = [](const CivilTime& c) {
                return std::tuple(c.year, c.month, c.day, c.hour, c.minute, c.second);
            };
            return key(a.when) < key(b.when);
        });
    summary_ = Summarise(chosen, okres_, today_());
    const Podsumowanie& p = summary_;
    std::array<double, 7> asked{}, right{};
    std::array<bool, 7> never{};
    int most = 0, mostWrong = 0;
    for (std::size_t n = 0; n < 7; ++n) {
        asked[n] = p.asked[n];
        // A negative percentage means no percentage, drawn as an empty bar; `never` marks numbers
        // never asked so the charts label them with a dash.
        right[n] = std::max(0, p.Percent(static_cast<int>(n)));
        never[n] = p.asked[n] == 0;
        most = std::max(most, p.asked[n]);
        for (int c : p.confusion[n]) mostWrong = std::max(mostWrong, c);
    }
    // A round top for the count axis: a multiple of 4 so that its 5 ticks are whole numbers.
    const int topAsked = std::max(4, (most + 3) / 4 * 4);
    asked_->SetValues(asked, topAsked, never);
    right_->SetValues(right, 100, never);
    days_->SetDays(p.days);
    // The level is a child's: "wszystkie" draws none.
    level_->SetDays(all ? std::vector<Dzien>() : p.days);
    level_->setVisible(!level_->Empty());

    const QString none = QStringLiteral("\u2014");
    for (int n = 0; n < 7; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const int pc = p.Percent(n);
        // A dash only when the number was neither answered nor left unanswered; a number asked
        // only without answers shows 0.
        numbers_->setItem(n, 0, Cell(p.asked[i] + p.unanswered[i] == 0 ? none : QString::number(p.asked[i])));
        numbers_->setItem(n, 1, Cell(QString::number(p.unanswered[i])));
        numbers_->setItem(n, 2, Cell(pc < 0 ? none : QStringLiteral("%1 %").arg(pc)));
        // A negative median means no time; otherwise milliseconds become seconds with one decimal,
        // in the locale of the texts, so 2350 ms shows as 2.4 s or 2,4 s.
        numbers_->setItem(n, 3, Cell(p.medianMs[i] < 0 ? none
                                                        : LocaleTekstow().toString(p.medianMs[i] / 1000.0, 'f', 1) +
                                                              QStringLiteral(" s")));
        for (int k = 0; k < 7; ++k) {
            const int c = p.confusion[i][static_cast<std::size_t>(k)];
            // The diagonal is blank and grey: picking the asked number is not a mistake, and every
            // other cell is shaded against the largest wrong count.
            QTableWidgetItem* item = Cell(n == k ? QString() : QString::number(c));
            item->setBackground(n == k ? QColor(0xE0, 0xE0, 0xE0) : Shade(c, mostWrong));
            item->setForeground(QColor(Qt::black));
            confusion_->setItem(n, k, item);
        }
    }
    ShowAllRows(numbers_);
    ShowAllRows(confusion_);

    QString stan = tr("Pytań w okresie: %1.").arg(p.questions);
    if (p.unansweredAll > 0) stan += QLatin1Char(' ') + tr("Bez odpowiedzi: %1 (nie liczą się jako pomyłki).").arg(p.unansweredAll);
    if (p.broken > 0) {
        // Polish agrees with the number as the Polish text always has; another language
        // takes its plural forms from its translation.
        const int n = static_cast<int>(std::min<long long>(p.broken, INT_MAX));
        stan += QLatin1Char(' ') + (KodTekstow() == QLatin1String("pl")
                                        ? Plural(p.broken, "uszkodzony wiersz pominięto.",
                                                 "uszkodzone wiersze pominięto.", "uszkodzonych wierszy pominięto.")
                                        : tr("%n uszkodzonych wierszy pominięto.", nullptr, n));
    }
    // The level chart's words join the status line only when the chart is shown.
    if (!level_->Empty()) stan += QLatin1Char(' ') + level_->accessibleDescription();
    if (p.truncated) stan += QLatin1Char(' ') + tr("Plik jest bardzo duży: przeczytano tylko jego koniec.");
    status_->setText(stan);
    status_->setAccessibleName(stan);
}

void TFWyniki::ExportClick() {
    const QString caption = tr("Eksport do arkusza: okres „%1”, wyniki według liczby i każde pytanie "
                               "(plik CSV, UTF-8, pola rozdzielone średnikiem)")
                                .arg(PeriodName(okres_));
    // Without a file question, or when the user cancels (an empty name), nothing is written.
    QString file = askFile_ ? askFile_(this, SuggestedExportName(), caption) : QString();
    if (file.isEmpty()) return;
    // ".csv" is added only when missing in any case, so "wyniki.CSV" stays as it is.
    if (!file.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) file += QStringLiteral(".csv");
    std::vector<WynikiDziecka> kids;
    if (children_.empty()) {
        // With no children the only file is exported under an empty name.
        if (!files_.empty()) kids.push_back({{}, &files_[0].questions});
    } else {
        const bool all = children_.size() > 1 && childIndex_ >= static_cast<int>(children_.size());
        // Bounded by both sizes because `files_` is empty after `SetChildren` until the next
        // `Refresh`.
        for (std::size_t i = 0; i < children_.size() && i < files_.size(); ++i)
            if (all || static_cast<int>(i) == childIndex_)
                kids.push_back({children_[i].name.toStdString(), &files_[i].questions});
    }
    // `summary_` is the one `Show` last drew, so the export has the same numbers as the window.
    const std::string text = ExportText(summary_, kids, okres_, today_());
    // `QSaveFile` writes aside and replaces the file only on `commit`, so a failure at opening,
    // writing or committing leaves any old file as it was and shows the warning.
    QSaveFile out(file);
    bool ok = out.open(QIODevice::WriteOnly);
    ok = ok && out.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    ok = ok && out.commit();
    if (!ok) {
        QMessageBox::warning(this, tr("Wyniki"), tr("Nie udało się zapisać pliku: %1").arg(out.errorString()));
        return;
    }
    // The status line now shows where the file went, in the platform's separators, until the next
    // `Show`.
    status_->setText(tr("Zapisano: %1").arg(QDir::toNativeSeparators(file)));
}

void TFWyniki::ClearClick() {
    // Without a confirmation callback nothing is cleared, the same as a No.
    if (!confirm_ || !confirm_(this)) return;
    if (children_.empty()) ClearResults(path_);
    else {
        const bool all = children_.size() > 1 && childIndex_ >= static_cast<int>(children_.size());
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (all || static_cast<int>(i) == childIndex_) ClearResults(children_[i].path);
    }
    // Reading again makes the window show the cleared results.
    Refresh();
}

}  // namespace drobinek
