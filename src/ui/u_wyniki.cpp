#include "u_wyniki.h"

#include <QApplication>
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
#include <cmath>
#include <string_view>

#include "settings/text.h"

#include "focus_ring.h"

namespace drobinek {

namespace {

CivilTime Today() {
    using namespace std::chrono;
    return LocalTime(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// The number and the words that agree with it ("2 uszkodzone wiersze").
QString Plural(long long n, std::string_view one, std::string_view few, std::string_view many) {
    const std::string_view w = PolishPlural(n, one, few, many);
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(w.data(), static_cast<qsizetype>(w.size()));
}

// A light cell for few wrong picks, a dark one for the most.
QColor Shade(int count, int most) {
    if (count <= 0 || most <= 0) return QColor(Qt::white);
    const double f = 0.25 + 0.75 * count / most;
    return QColor::fromRgbF(1.0, 1.0 - 0.6 * f, 1.0 - 0.8 * f);
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment a = Qt::AlignCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(a);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

QString ExportProposal() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("wyniki-podsumowanie.csv"));
}

QColor AskedBarColour() { return QColor(0x1F, 0x5F, 0xBF); }
QColor RightBarColour() { return QColor(0x2E, 0x8B, 0x57); }

// ---------------------------------------------------------------- TFWyniki

TFWyniki::TFWyniki(QWidget* parent, std::string path, std::function<CivilTime()> today)
    : QDialog(parent), path_(std::move(path)), today_(today ? std::move(today) : Today) {
    setObjectName(QStringLiteral("FWyniki"));
    setWindowTitle(QStringLiteral("Wyniki"));
    setModal(true);
    askFile_ = [](QWidget* w) {
        return QFileDialog::getSaveFileName(w, QStringLiteral("Eksportuj wyniki"), ExportProposal(),
                                            QStringLiteral("Pliki CSV (*.csv)"));
    };
    confirm_ = [](QWidget* w) {
        return QMessageBox::question(w, QStringLiteral("Wyniki"),
                                     QString::fromUtf8("Usunąć wszystkie zapisane wyniki? Tego nie można cofnąć."),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };

    auto* top = new QVBoxLayout(this);

    auto* okres = new QGroupBox(QStringLiteral("Okres"), this);
    okres->setObjectName(QStringLiteral("GBOkres"));
    auto* okresRow = new QHBoxLayout(okres);
    const std::array<std::pair<const char*, const char*>, 3> names{
        {{"RBDzis", "Dziś"}, {"RBTydzien", "Ostatnie 7 dni"}, {"RBWszystko", "Wszystko"}}};
    for (std::size_t i = 0; i < periods_.size(); ++i) {
        periods_[i] = new QRadioButton(QString::fromUtf8(names[i].second), okres);
        periods_[i]->setObjectName(QString::fromLatin1(names[i].first));
        periods_[i]->setAccessibleName(QStringLiteral("Okres: ") + QString::fromUtf8(names[i].second));
        okresRow->addWidget(periods_[i]);
        connect(periods_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) SetPeriod(static_cast<Okres>(i));
        });
    }
    okresRow->addStretch();
    top->addWidget(okres);

    auto* charts = new QHBoxLayout();
    asked_ = new BarChart(QString::fromUtf8("Liczba pytań"), AskedBarColour(), this);
    asked_->setObjectName(QStringLiteral("ChartPytania"));
    right_ = new BarChart(QString::fromUtf8("Dobrze za pierwszym razem (%)"), RightBarColour(), this);
    right_->setObjectName(QStringLiteral("ChartDobrze"));
    charts->addWidget(asked_);
    charts->addWidget(right_);
    top->addLayout(charts, 3);

    auto* tables = new QHBoxLayout();
    numbers_ = new QTableWidget(7, 3, this);
    numbers_->setObjectName(QStringLiteral("TLiczby"));
    numbers_->setAccessibleName(QStringLiteral("Wyniki według liczby"));
    numbers_->setHorizontalHeaderLabels({QString::fromUtf8("Pytania"), QString::fromUtf8("Dobrze od razu"),
                                         QString::fromUtf8("Mediana czasu")});
    confusion_ = new QTableWidget(7, 7, this);
    confusion_->setObjectName(QStringLiteral("TPomylki"));
    confusion_->setAccessibleName(QString::fromUtf8("Pomyłki: liczba zadana w wierszu, wybrana w kolumnie"));
    QStringList numbers;
    for (int n = 0; n < 7; ++n) numbers << QString::number(n);
    numbers_->setVerticalHeaderLabels(numbers);
    confusion_->setVerticalHeaderLabels(numbers);
    confusion_->setHorizontalHeaderLabels(numbers);
    for (QTableWidget* t : {numbers_, confusion_}) {
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setTabKeyNavigation(false);  // Tab leaves the table; arrows move inside
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        t->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
    auto* left = new QVBoxLayout();
    auto* numbersTitle = new QLabel(QString::fromUtf8("Każda liczba"), this);
    numbersTitle->setBuddy(numbers_);
    left->addWidget(numbersTitle);
    left->addWidget(numbers_);
    auto* right = new QVBoxLayout();
    auto* confusionTitle = new QLabel(QString::fromUtf8("Pomyłki (wiersz: zadana liczba, kolumna: wybrana)"), this);
    confusionTitle->setBuddy(confusion_);
    right->addWidget(confusionTitle);
    right->addWidget(confusion_);
    tables->addLayout(left, 3);
    tables->addLayout(right, 4);
    top->addLayout(tables, 2);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("LStan"));
    top->addWidget(status_);

    auto* buttons = new QHBoxLayout();
    export_ = new QPushButton(QString::fromUtf8("&Eksportuj…"), this);
    export_->setObjectName(QStringLiteral("BEksportuj"));
    export_->setAccessibleName(QString::fromUtf8("Eksportuj pokazane wyniki do pliku CSV"));
    clear_ = new QPushButton(QString::fromUtf8("&Wyczyść wyniki"), this);
    clear_->setObjectName(QStringLiteral("BWyczysc"));
    clear_->setAccessibleName(QString::fromUtf8("Wyczyść wszystkie wyniki"));
    close_ = new QPushButton(QStringLiteral("&Zamknij"), this);
    close_->setObjectName(QStringLiteral("BZamknij"));
    close_->setAccessibleName(QStringLiteral("Zamknij"));
    close_->setDefault(true);
    buttons->addWidget(export_);
    buttons->addWidget(clear_);
    buttons->addStretch();
    buttons->addWidget(close_);
    top->addLayout(buttons);
    connect(export_, &QPushButton::clicked, this, &TFWyniki::ExportClick);
    connect(clear_, &QPushButton::clicked, this, &TFWyniki::ClearClick);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    setTabOrder(periods_[0], periods_[1]);
    setTabOrder(periods_[1], periods_[2]);
    setTabOrder(periods_[2], numbers_);
    setTabOrder(numbers_, confusion_);
    setTabOrder(confusion_, export_);
    setTabOrder(export_, clear_);
    setTabOrder(clear_, close_);

    // Most of the screen, and never more than it.
    QSize size(1100, 720);
    if (const QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        size = size.boundedTo(QSize(a.width() * 9 / 10, a.height() * 9 / 10));
    }
    resize(size);

    periods_[static_cast<std::size_t>(okres_)]->setChecked(true);
    Refresh();
    AddDialogRing(this);
}

TFWyniki::~TFWyniki() = default;

void TFWyniki::showEvent(QShowEvent* e) {
    Refresh();  // questions played since the last look
    QDialog::showEvent(e);
}

void TFWyniki::SetPeriod(Okres okres) {
    okres_ = okres;
    QRadioButton* b = periods_[static_cast<std::size_t>(okres)];
    if (!b->isChecked()) b->setChecked(true);  // comes back here through toggled
    Refresh();
}

void TFWyniki::Refresh() {
    summary_ = Summarise(path_, okres_, today_());
    Show();
}

void TFWyniki::Show() {
    const Podsumowanie& p = summary_;
    std::array<double, 7> asked{}, right{};
    int most = 0, mostWrong = 0;
    for (std::size_t n = 0; n < 7; ++n) {
        asked[n] = p.asked[n];
        right[n] = std::max(0, p.Percent(static_cast<int>(n)));
        most = std::max(most, p.asked[n]);
        for (int c : p.confusion[n]) mostWrong = std::max(mostWrong, c);
    }
    // A round top for the count axis: a multiple of 4 so that its 5 ticks are whole numbers.
    const int topAsked = std::max(4, (most + 3) / 4 * 4);
    asked_->SetValues(asked, topAsked);
    right_->SetValues(right, 100);

    for (int n = 0; n < 7; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const int pc = p.Percent(n);
        numbers_->setItem(n, 0, Cell(QString::number(p.asked[i])));
        numbers_->setItem(n, 1, Cell(pc < 0 ? QStringLiteral("–") : QStringLiteral("%1 %").arg(pc)));
        numbers_->setItem(n, 2, Cell(p.medianMs[i] < 0 ? QStringLiteral("–")
                                                        : QLocale(QLocale::Polish).toString(p.medianMs[i] / 1000.0, 'f', 1) +
                                                              QStringLiteral(" s")));
        for (int k = 0; k < 7; ++k) {
            const int c = p.confusion[i][static_cast<std::size_t>(k)];
            QTableWidgetItem* item = Cell(n == k ? QString() : QString::number(c));
            item->setBackground(n == k ? QColor(0xE0, 0xE0, 0xE0) : Shade(c, mostWrong));
            item->setForeground(QColor(Qt::black));
            confusion_->setItem(n, k, item);
        }
    }

    QString stan = QStringLiteral("Pytań w okresie: %1.").arg(p.questions);
    if (p.broken > 0)
        stan += QLatin1Char(' ') + Plural(p.broken, "uszkodzony wiersz pominięto.", "uszkodzone wiersze pominięto.",
                                          "uszkodzonych wierszy pominięto.");
    if (p.truncated) stan += QString::fromUtf8(" Plik jest bardzo duży: przeczytano tylko jego koniec.");
    status_->setText(stan);
    status_->setAccessibleName(stan);
}

void TFWyniki::ExportClick() {
    const QString file = askFile_ ? askFile_(this) : QString();
    if (file.isEmpty()) return;
    const std::string text = ExportText(summary_);
    QSaveFile out(file);
    bool ok = out.open(QIODevice::WriteOnly);
    ok = ok && out.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    ok = ok && out.commit();
    if (!ok) {
        QMessageBox::warning(this, QStringLiteral("Wyniki"),
                             QString::fromUtf8("Nie udało się zapisać pliku: ") + out.errorString());
        return;
    }
    status_->setText(QString::fromUtf8("Zapisano: ") + file);
}

void TFWyniki::ClearClick() {
    if (!confirm_ || !confirm_(this)) return;
    ClearResults(path_);
    Refresh();
}

}  // namespace drobinek
