// The results window ("Wyniki"): for a chosen child and period, per number 0..6 the
// questions answered and the first picks right in per cent as bars ("—" for a number
// never asked), beside them the days of the period (questions and first picks right
// in per cent per day), under them the line of the automatic level over the days
// (shown only when a question of the period was asked at an automatic level), the questions left unanswered, the median time to the right
// pick, the confusion table (number asked x number picked, wrong picks only, shaded),
// export of what is shown for a spreadsheet and clearing the results.  The files are
// read once per opening; a change of child or period sums again what was read.  Its
// parts scroll on a small screen while its buttons stay in view.  It lives in the
// program's results module (loaded when first opened, so Qt Charts stays out of the
// start-up); tests link it directly.
#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QRectF>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "results/wyniki.h"
#include "wyniki_module.h"

class QAbstractButton;
class QBoxLayout;
class QComboBox;
class QLabel;
class QScrollArea;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace drobinek {

class BarChart;
class DaysChart;
class LevelChart;

// The file "Eksportuj…" proposes: `name` in the user's documents (the home folder when
// the system names none), never the working folder, which is the install folder when
// the program starts from the Start menu.
QString ExportProposal(const QString& name = QStringLiteral("wyniki-podsumowanie.csv"));

class TFWyniki final : public ResultsWindow {
    Q_DECLARE_TR_FUNCTIONS(TFWyniki)

public:
    // `path`: the results file; `today`: gives the day the periods end on (the local
    // date by default).
    TFWyniki(QWidget* parent, std::string path, std::function<CivilTime()> today = {});
    ~TFWyniki() override;

    void SetChildren(std::vector<DzieckoWynikow> children) override;
    void SetWriteProblem(const QString& text) override;

    // Seams for the questions the window asks: the file to export to, given the
    // suggested name and the dialog's caption (empty: cancelled), and the confirmation
    // of clearing.  Real dialogs by default.
    using AskFile = std::function<QString(QWidget*, const QString& suggested, const QString& caption)>;
    void SetAskExportFile(AskFile f) { askFile_ = std::move(f); }
    void SetConfirmClear(std::function<bool(QWidget*)> f) { confirm_ = std::move(f); }

    // Reads the files again (each once) and shows the chosen child and period.
    void Refresh();
    void SetPeriod(Okres okres);
    // 0: the first child (or the one file); with more than one child the last entry is
    // "wszystkie".
    void SetChild(int index);
    // How often the files were read (tests: once per opening).
    int Reads() const { return reads_; }
    // The name the export suggests (child and period).
    QString SuggestedExportName() const;

    // What is shown, and the parts tests look at.
    const Podsumowanie& Summary() const { return summary_; }
    BarChart* askedChart() const { return asked_; }
    BarChart* rightChart() const { return right_; }
    QTableWidget* numbersTable() const { return numbers_; }
    QTableWidget* confusionTable() const { return confusion_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* clearButton() const { return clear_; }
    QLabel* statusLabel() const { return status_; }
    QLabel* problemLabel() const { return problem_; }
    QComboBox* childChoice() const { return child_; }
    DaysChart* daysChart() const { return days_; }
    LevelChart* levelChart() const { return level_; }
    QPushButton* closeButton() const { return close_; }

    void ExportClick();
    void ClearClick();

    // Narrower than this the tables stand one above the other.
    static constexpr int kSideBySide = 1100;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Show();
    void FillChildren();

    std::string path_;
    std::vector<DzieckoWynikow> children_;
    std::vector<PlikWynikow> files_;  // as read, one per child
    std::function<CivilTime()> today_;
    AskFile askFile_;
    std::function<bool(QWidget*)> confirm_;
    Okres okres_ = Okres::Tydzien;
    int childIndex_ = 0;
    Podsumowanie summary_;
    int reads_ = 0;

    QComboBox* child_ = nullptr;
    QLabel* childLabel_ = nullptr;
    QLabel* problem_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QBoxLayout* tables_ = nullptr;
    DaysChart* days_ = nullptr;
    LevelChart* level_ = nullptr;
    std::array<QRadioButton*, 3> periods_{};
    BarChart* asked_ = nullptr;
    BarChart* right_ = nullptr;
    QTableWidget* numbers_ = nullptr;
    QTableWidget* confusion_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* close_ = nullptr;
};

// One bar chart of seven values (for the numbers 0..6) on a value axis from 0 to Top().
class BarChart final : public QWidget {
public:
    BarChart(const QString& title, const QColor& colour, QWidget* parent);
    ~BarChart() override;
    // `missing`: numbers never asked, shown as "—" under their place.
    void SetValues(const std::array<double, 7>& values, double top, const std::array<bool, 7>& missing = {});
    double Top() const { return top_; }
    double Value(int n) const { return values_[static_cast<std::size_t>(n)]; }
    bool Missing(int n) const { return missing_[static_cast<std::size_t>(n)]; }
    // The label under a number's bar: the number, and "—" when never asked.
    QString Label(int n) const;
    // The plot area (where the bars stand, 0 at its bottom, Top() at its top) in this
    // widget's coordinates.
    QRectF PlotArea() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::array<double, 7> values_{};
    std::array<bool, 7> missing_{};
    double top_ = 1;
};

// The days of the period, painted: per day a bar of the questions (left axis) and a bar
// of the first picks right in per cent (right axis, 0..100), the date below.
class DaysChart final : public QWidget {
public:
    explicit DaysChart(QWidget* parent);
    // At most the last kMostDays days are drawn.
    static constexpr std::size_t kMostDays = 14;
    void SetDays(std::vector<Dzien> days);
    const std::vector<Dzien>& Days() const { return days_; }
    // The bars' area in this widget's coordinates.
    QRectF PlotArea() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<Dzien> days_;
    int top_ = 4;
};

// The automatic level over the days, painted: per day that had questions asked at an
// automatic level a point at the highest rung reached that day, on an axis of the rungs
// 1..kLiczbaSzczebli, the points joined by a line, the date below each.  Its accessible
// name says what it is, its description the rungs in words (the first day's, the last
// day's and the highest).  The window hides it when no day has a rung.
class LevelChart final : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(LevelChart)

public:
    explicit LevelChart(QWidget* parent);
    // Of `days` those with a rung, at most the last DaysChart::kMostDays of them.
    void SetDays(const std::vector<Dzien>& days);
    // The days drawn (each with a rung), oldest first.
    const std::vector<Dzien>& Days() const { return days_; }
    bool Empty() const { return days_.empty(); }
    // Where rung 1 (bottom) to kLiczbaSzczebli (top) and the days stand, in this widget's
    // coordinates; day i's point is at Point(i).
    QRectF PlotArea() const;
    QPointF Point(std::size_t i) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<Dzien> days_;
};

// The colours the bars are drawn in (one per chart), and the level's line, for the
// screenshots' checks.
QColor AskedBarColour();
QColor RightBarColour();
QColor LevelLineColour();

}  // namespace drobinek
