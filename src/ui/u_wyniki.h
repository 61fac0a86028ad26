// The results window ("Wyniki"): for a chosen period, per number 0..6 the questions
// asked and the first picks right in per cent as bars, the median time to the right
// pick, the confusion table (number asked x number picked, wrong picks only, shaded),
// export of what is shown to a CSV file and clearing the results.  It lives in the
// program's results module (loaded when first opened, so Qt Charts stays out of the
// start-up); tests link it directly.
#pragma once

#include <QColor>
#include <QDialog>
#include <QRectF>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "results/wyniki.h"

class QAbstractButton;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace drobinek {

class BarChart;

// The file "Eksportuj…" proposes: wyniki-podsumowanie.csv in the user's documents (the
// home folder when the system names none), never the working folder, which is the
// install folder when the program starts from the Start menu.
QString ExportProposal();

class TFWyniki final : public QDialog {
public:
    // `path`: the results file; `today`: gives the day the periods end on (the local
    // date by default).
    TFWyniki(QWidget* parent, std::string path, std::function<CivilTime()> today = {});
    ~TFWyniki() override;

    // Seams for the questions the window asks: the file to export to (empty: cancelled)
    // and the confirmation of clearing.  Real dialogs by default.
    void SetAskExportFile(std::function<QString(QWidget*)> f) { askFile_ = std::move(f); }
    void SetConfirmClear(std::function<bool(QWidget*)> f) { confirm_ = std::move(f); }

    // Reads the file again for the chosen period and shows it.
    void Refresh();
    void SetPeriod(Okres okres);

    // What is shown, and the parts tests look at.
    const Podsumowanie& Summary() const { return summary_; }
    BarChart* askedChart() const { return asked_; }
    BarChart* rightChart() const { return right_; }
    QTableWidget* numbersTable() const { return numbers_; }
    QTableWidget* confusionTable() const { return confusion_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* clearButton() const { return clear_; }
    QLabel* statusLabel() const { return status_; }

    void ExportClick();
    void ClearClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Show();

    std::string path_;
    std::function<CivilTime()> today_;
    std::function<QString(QWidget*)> askFile_;
    std::function<bool(QWidget*)> confirm_;
    Okres okres_ = Okres::Tydzien;
    Podsumowanie summary_;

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
    void SetValues(const std::array<double, 7>& values, double top);
    double Top() const { return top_; }
    double Value(int n) const { return values_[static_cast<std::size_t>(n)]; }
    // The plot area (where the bars stand, 0 at its bottom, Top() at its top) in this
    // widget's coordinates.
    QRectF PlotArea() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::array<double, 7> values_{};
    double top_ = 1;
};

// The colours the bars are drawn in (one per chart), for the screenshots' checks.
QColor AskedBarColour();
QColor RightBarColour();

}  // namespace drobinek
