// The results window on a real screen (Xvfb, its size and scale given by the test's
// registration): it fits the screen with every control reachable, and its bars,
// measured in a screenshot of the screen, are as high as the known data says.  Built twice: with the bars of Qt Charts and with the bars the
// window paints itself (the Windows build's).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QHeaderView>
#include <QTableWidget>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "results/wyniki.h"
#include "support/window.h"
#include "ui/u_wyniki.h"

// The screenshot's name; the build with painted bars gives its own.
#ifndef DROBINEK_SHOT_NAME
#define DROBINEK_SHOT_NAME "wyniki"
#endif

namespace drobinek {
namespace {

namespace fs = std::filesystem;

// Number n is asked n + 2 times (2..8); the first pick is right n times of them.
std::string KnownData() {
    std::string text = std::string(kNaglowekWynikow) + "\n";
    for (int n = 0; n < 7; ++n)
        for (int i = 0; i < n + 2; ++i) {
            const int other = n == 6 ? 5 : n + 1;
            const std::string picks = i < n ? std::to_string(n) + "@900"
                                            : std::to_string(other) + "@400 " + std::to_string(n) + "@1300";
            text += "2026-12-16 09:0" + std::to_string(n) + ":" + (i < 10 ? "0" : "") + std::to_string(i) + "," +
                    std::to_string(n) + "," + std::to_string(n) + " " + std::to_string(other) + "," + picks + "," +
                    (i < n ? "1" : "0") + "\n";
        }
    return text;
}

// Days of the week before with questions asked at an automatic level, one with the
// adult's own settings between them: {day of December, rungs asked that day}.
const std::vector<std::pair<int, std::vector<int>>> kRungs{
    {10, {1, 2, 2}}, {11, {3}}, {12, {4, 5, 4}}, {13, {4}}, {14, {}}, {15, {6, 7, 8, 14}}};

std::string LevelData() {
    std::string text;
    for (const auto& [day, rungs] : kRungs) {
        const std::string date = "2026-12-" + std::to_string(day);
        if (rungs.empty()) text += date + " 09:00:00,2,2 5,2@900,1,4,6,1,Linia,\n";
        for (std::size_t i = 0; i < rungs.size(); ++i)
            text += date + " 09:0" + std::to_string(i) + ":00,2,2 3,2@900,1,2,3,1,Domino," + std::to_string(rungs[i]) + "\n";
    }
    return text;
}

// The height in screen pixels of the bar of number n: the run of the bar's colour up
// from the plot area's bottom along the bar's middle.
int BarHeight(const QImage& screen, const BarChart& chart, int n, const QColor& colour) {
    const QRectF plot = chart.PlotArea();
    const QPoint bottom = chart.mapToGlobal(QPointF(plot.left() + (n + 0.5) * plot.width() / 7, plot.bottom()).toPoint());
    int y = bottom.y();
    // The axis line may cover the bar's lowest pixel: start at the first bar pixel within 3.
    for (int k = 0; k < 3 && screen.pixelColor(bottom.x(), y) != colour; ++k) --y;
    int h = 0;
    while (y - h >= 0 && screen.pixelColor(bottom.x(), y - h) == colour) ++h;
    return h == 0 ? 0 : h + (bottom.y() - y);
}

TEST(ResultsScreen, barsStandAsHighAsTheDataAndTheWindowFitsTheScreen) {
    std::string t = (fs::temp_directory_path() / "drobinek-wyniki-screen-XXXXXX").string();
    ASSERT_NE(::mkdtemp(t.data()), nullptr);
    const fs::path dir = t;
    const fs::path file = dir / "wyniki.csv";
    std::ofstream(file, std::ios::binary) << KnownData();

    TFWyniki w(nullptr, file.string(), [] { return CivilTime{2026, 12, 16, 12, 0, 0}; });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_TRUE(screen->availableGeometry().contains(w.frameGeometry())) << "the window fits the screen";
    ASSERT_EQ(w.Summary().questions, 35);

    const QColor asked = AskedBarColour();
    const QColor right = RightBarColour();
    QImage shot;
    // Painted when the tallest bar's top shows on the screen.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            shot = screen->grabWindow(0).toImage();
            return BarHeight(shot, *w.askedChart(), 6, asked) > 10;
        },
        10000));
    ASSERT_TRUE(test::SaveShot(
        w, QStringLiteral(DROBINEK_SHOT_NAME "_%1x%2.png").arg(screen->size().width()).arg(screen->size().height())));

    struct Check {
        BarChart* chart;
        QColor colour;
    };
    for (const Check& c : {Check{w.askedChart(), asked}, Check{w.rightChart(), right}}) {
        const double plotHeight = c.chart->PlotArea().height();
        ASSERT_GT(plotHeight, 80) << "room for the bars";
        for (int n = 0; n < 7; ++n) {
            const double want = c.chart->Value(n) / c.chart->Top() * plotHeight;
            // Within 3 pixels: the bar's one-pixel outline and the rounding of both ends.
            EXPECT_NEAR(BarHeight(shot, *c.chart, n, c.colour), want, 3.0)
                << "number " << n << ", value " << c.chart->Value(n);
        }
    }
    // The data itself: n + 2 asked, n right first of them.
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(w.askedChart()->Value(n), n + 2);
        EXPECT_EQ(w.rightChart()->Value(n), std::lround(100.0 * n / (n + 2)));
    }
    fs::remove_all(dir);
}

// On a small or scaled screen the window stays inside the screen, its buttons always in
// view; every other control is brought into view by the scroll area, and the tables
// show all their rows.
TEST(ResultsScreen, fitsTheScreenWithEveryControlReachable) {
    std::string t = (fs::temp_directory_path() / "drobinek-wyniki-screen-XXXXXX").string();
    ASSERT_NE(::mkdtemp(t.data()), nullptr);
    const fs::path dir = t;
    const fs::path file = dir / "wyniki.csv";
    std::ofstream(file, std::ios::binary) << KnownData() << LevelData();

    TFWyniki w(nullptr, file.string(), [] { return CivilTime{2026, 12, 16, 12, 0, 0}; });
    w.SetChildren({{QString::fromUtf8("Zuzia"), file.string()}, {QString::fromUtf8("Staś"), (dir / "x.csv").string()}});
    w.SetWriteProblem(QString::fromUtf8("Nie udało się zapisać 2 wyników w pliku /tmp/x/wyniki.csv: brak miejsca na dysku."));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    EXPECT_TRUE(area.contains(w.frameGeometry())) << "the window fits the screen";
    const auto inside = [&](QWidget* c) {
        const QRect r(c->mapToGlobal(QPoint(0, 0)), c->size());
        return area.contains(r) && QRect(w.mapToGlobal(QPoint(0, 0)), w.size()).contains(r);
    };
    for (QPushButton* b : {w.exportButton(), w.clearButton(), w.closeButton()}) {
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
        EXPECT_TRUE(inside(b)) << b->objectName().toStdString();
    }
    ASSERT_TRUE(test::SaveShot(w, QStringLiteral(DROBINEK_SHOT_NAME "_fit_%1x%2_%3.png")
                                      .arg(screen->size().width())
                                      .arg(screen->size().height())
                                      .arg(qgetenv("QT_SCALE_FACTOR").isEmpty() ? QStringLiteral("1")
                                                                                : QString::fromLatin1(qgetenv("QT_SCALE_FACTOR")))));
    auto* scroll = w.findChild<QScrollArea*>(QStringLiteral("SWyniki"));
    ASSERT_NE(scroll, nullptr);
    std::vector<QWidget*> controls{w.childChoice(), w.problemLabel(), w.statusLabel(), w.numbersTable(),
                                   w.confusionTable(), w.levelChart()};
    for (const char* name : {"RBDzis", "RBTydzien", "RBWszystko"})
        controls.push_back(w.findChild<QRadioButton*>(QString::fromLatin1(name)));
    for (QWidget* c : controls) {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
        scroll->ensureWidgetVisible(c, 0, 0);
        QCoreApplication::processEvents();
        const QRect inView(c->mapTo(scroll->viewport(), QPoint(0, 0)), c->size());
        // Wholly in view, or (a control larger than the view) its start is.
        const QRect view = scroll->viewport()->rect();
        EXPECT_TRUE(view.contains(inView) || (c->width() > view.width() || c->height() > view.height()
                                                   ? view.contains(inView.topLeft())
                                                   : false))
            << c->objectName().toStdString() << " at " << inView.x() << "," << inView.y() << " " << inView.width()
            << "x" << inView.height() << " in " << view.width() << "x" << view.height();
    }
    for (QTableWidget* table : {w.numbersTable(), w.confusionTable()}) {
        EXPECT_FALSE(table->verticalScrollBar()->isVisible()) << table->objectName().toStdString();
        // Each column's heading is whole: its longest line fits its column.
        const QFontMetrics fm(table->horizontalHeader()->font());
        for (int c = 0; c < table->columnCount(); ++c) {
            int longest = 0;
            for (const QString& l : table->horizontalHeaderItem(c)->text().split(QLatin1Char('\n')))
                longest = std::max(longest, fm.horizontalAdvance(l));
            EXPECT_LE(longest, table->horizontalHeader()->sectionSize(c))
                << table->objectName().toStdString() << " column " << c << ": "
                << table->horizontalHeaderItem(c)->text().toStdString();
        }
        int rows = 0;
        for (int r = 0; r < table->rowCount(); ++r) rows += table->rowHeight(r);
        EXPECT_GE(table->viewport()->height(), rows) << table->objectName().toStdString() << ": every row shows";
    }
    fs::remove_all(dir);
}

// The level's line in a screenshot: a point in the line's colour at each day's highest
// rung on the 1..14 axis, only on the days asked at an automatic level, and the words
// for a screen reader.
TEST(ResultsScreen, theLevelLineStandsAtEachDaysHighestRung) {
    std::string t = (fs::temp_directory_path() / "drobinek-wyniki-screen-XXXXXX").string();
    ASSERT_NE(::mkdtemp(t.data()), nullptr);
    const fs::path dir = t;
    const fs::path file = dir / "wyniki.csv";
    std::ofstream(file, std::ios::binary) << kNaglowekWynikow << "\n" << LevelData()
                                          << "2026-12-16 09:00:00,2,2 5,2@900,1\n";  // today: an older line

    TFWyniki w(nullptr, file.string(), [] { return CivilTime{2026, 12, 16, 12, 0, 0}; });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    LevelChart* chart = w.levelChart();
    ASSERT_TRUE(chart->isVisible());
    auto* scroll = w.findChild<QScrollArea*>(QStringLiteral("SWyniki"));
    ASSERT_NE(scroll, nullptr);
    scroll->ensureWidgetVisible(chart, 0, 0);
    // The highest rung of each day with one, oldest first.
    std::vector<int> want;
    for (const auto& [day, rungs] : kRungs)
        if (!rungs.empty()) want.push_back(*std::max_element(rungs.begin(), rungs.end()));
    ASSERT_EQ(chart->Days().size(), want.size());
    EXPECT_EQ(chart->accessibleDescription(),
              QString::fromUtf8("Najwyższy szczebel dnia (od 1 do 14): 2 dnia 10.12, 14 dnia 15.12; najwyżej 14."));

    QScreen* screen = QGuiApplication::primaryScreen();
    const QColor line = LevelLineColour();
    const QRectF plot = chart->PlotArea();
    ASSERT_GT(plot.height(), 100) << "room for 14 rungs";
    const auto at = [&](std::size_t i, int rung) {
        const double x = plot.left() + (static_cast<double>(i) + 0.5) * plot.width() / static_cast<double>(want.size());
        const double y = plot.bottom() - (rung - 1) * plot.height() / (kLiczbaSzczebli - 1);
        return chart->mapToGlobal(QPointF(std::round(x), std::round(y)).toPoint());
    };
    QImage shot;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QCoreApplication::processEvents();
            shot = screen->grabWindow(0).toImage();
            const QPoint p = at(0, want[0]);
            return shot.pixelColor(p) == line;
        },
        10000));
    ASSERT_TRUE(test::SaveShot(
        w, QStringLiteral(DROBINEK_SHOT_NAME "_poziom_%1x%2.png").arg(screen->size().width()).arg(screen->size().height())));
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(shot.pixelColor(at(i, want[i])), line) << "day " << i << " at rung " << want[i];
        // Three rungs away, at the same day, nothing of the line.
        const int away = want[i] > 7 ? want[i] - 3 : want[i] + 3;
        EXPECT_NE(shot.pixelColor(at(i, away)), line) << "day " << i << " at rung " << away;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace drobinek
