// The windows hold their texts in every language: on the screen this program runs on
// (one of the test table's sizes), the main window, the settings dialog, the about box,
// the lock, the results window, "Kto gra?" and "Dzieci" in Polish, Ukrainian and
// English show no text cut by
// its widget, reaching outside its window or lying over another; each is saved as a
// picture beside the other tests'.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "support/fakes.h"
#include "support/fits.h"
#include "support/scripted_random.h"
#include "support/window.h"
#include "ui/adult_gate.h"
#include "ui/kto_gra.h"
#include "ui/tlumaczenia.h"
#include "ui/u_dzieci.h"
#include "ui/u_operacje.h"
#include "ui/u_oprogramie.h"
#include "ui/u_parametry.h"
#include "parametry_checks.h"
#ifdef DROBINEK_WITH_RESULTS_WINDOW
#include "ui/u_wyniki.h"
#endif
#ifdef DROBINEK_WITH_QT_CHARTS
#include <QChart>
#include <QChartView>
#endif

namespace drobinek {

void PrintTo(Jezyk j, std::ostream* os) { *os << KodJezyka(j); }

namespace {

class Fits : public ::testing::TestWithParam<Jezyk> {
protected:
    void SetUp() override { tlumaczenia_->Zainstaluj(*qApp); }

    // Shows the window, waits for it and checks its texts; saves its picture.
    void Expect(QWidget& w, const char* name) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w)) << name;
        QApplication::processEvents();
        EXPECT_THAT(test::UnfittedTexts(w), ::testing::IsEmpty()) << name;
        const QSize screen = QGuiApplication::primaryScreen()->size();
        EXPECT_TRUE(test::SaveShot(w, QStringLiteral("%1-%2-%3x%4.png")
                                          .arg(QString::fromLatin1(name), QString::fromLatin1(KodJezyka(GetParam())))
                                          .arg(screen.width())
                                          .arg(screen.height())));
    }

    std::unique_ptr<Tlumaczenia> tlumaczenia_ =
        std::make_unique<Tlumaczenia>(GetParam(), QStringLiteral(DROBINEK_QM_DIR));
};

TEST_P(Fits, aboutBox) {
    ASSERT_EQ(JezykTekstow(), GetParam());
    TFOprogramie about;
    about.SetTitleLine(QStringLiteral("DrobinekPlus 1.0.0"));
    Expect(about, "oprogramie");
}

// What does not fit, without the texts and sizes: the same place failing in two
// languages reads the same.
std::multiset<std::string> Places(const std::vector<std::string>& problems) {
    static const QRegularExpression quoted(QStringLiteral("'[^']*'|\\d+x\\d+ px"));
    std::multiset<std::string> out;
    for (const std::string& p : problems)
        out.insert(QString::fromStdString(p).replace(quoted, QStringLiteral("_")).toStdString());
    return out;
}

// The main window's own layout follows the screen and keeps its Polish design (the
// menu's blank item, the arrow's text): where that already does not fit a small
// screen in Polish, a translation may show the same and nothing more.
TEST_P(Fits, mainWindow) {
    const auto problems = [] {
        TUstawienia u;
        u.SetWyniki(true);  // its menu item shows too
        test::RecordingPlayer player;
        test::SeededRandom random{7};
        TFOperacje w(u, player, random);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QApplication::processEvents();
        const QSize screen = QGuiApplication::primaryScreen()->size();
        EXPECT_TRUE(test::SaveShot(w, QStringLiteral("operacje-%1-%2x%3.png")
                                          .arg(QString::fromLatin1(KodJezyka(JezykTekstow())))
                                          .arg(screen.width())
                                          .arg(screen.height())));
        return test::UnfittedTexts(w);
    };
    tlumaczenia_.reset();  // Polish first
    const std::multiset<std::string> polish = Places(problems());
    tlumaczenia_ = std::make_unique<Tlumaczenia>(GetParam(), QStringLiteral(DROBINEK_QM_DIR));
    tlumaczenia_->Zainstaluj(*qApp);
    ASSERT_EQ(JezykTekstow(), GetParam());
    const std::vector<std::string> here = problems();
    const std::multiset<std::string> places = Places(here);
    EXPECT_TRUE(std::includes(polish.begin(), polish.end(), places.begin(), places.end()))
        << ::testing::PrintToString(here);
}

TEST_P(Fits, settingsDialog) {
    TUstawienia u;
    TFParametry dialog(u, nullptr, [] {}, [] { return true; });
    Expect(dialog, "parametry");
    // The dialog's own check too, as this screen draws the texts and fully hinted.
    for (const QFont::HintingPreference h : {QFont::PreferFullHinting, QFont::PreferDefaultHinting}) {
        test::UseHinting(dialog, h);
        EXPECT_EQ(test::ClippedTexts(dialog).join(QLatin1Char('\n')).toStdString(), "") << "hinting " << h;
    }
}

TEST_P(Fits, lockForTheAdults) {
    TUstawienia locked;
    locked.SetBlokada(true);
    test::ScriptedRandom draws{8, 7};  // 19 + 18: the widest sum
    AdultLock lock(locked, draws);
    ASSERT_TRUE(lock.Ask());
    AdultQuestion q(lock, nullptr);
    q.Field()->setText(QStringLiteral("1"));  // a wrong answer: its note shows too
    q.Check();
    Expect(q, "blokada");
}

// The children's windows with a few children, one chosen, and the longest note of a
// refused name.
TEST_P(Fits, childrenWindows) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::ostringstream log;
    Children children(PlacesOf(dir.filePath(QStringLiteral("drobinekplus/drobinekplus.conf")).toStdString(),
                               dir.filePath(QStringLiteral("data/drobinekplus/wyniki.csv")).toStdString()),
                      log);
    for (const char* name : {"Ola", "Maksymilian", "Anna-Maria", "Jan"})
        ASSERT_TRUE(children.Add(name, children.FreePicture()).ok()) << log.str();

    TFDzieci window(children, nullptr, [](const QString&) { return false; }, [](const QString&) {});
    window.list()->setCurrentRow(1);
    window.nameField()->setText(QStringLiteral("Ola/2"));  // refused: its note shows
    window.Change();
    ASSERT_FALSE(window.note()->text().isEmpty());
    Expect(window, "dzieci");

    TUstawienia u;
    KtoGra who(u, children.List(), {});
    Expect(who, "ktogra");
}

#ifdef DROBINEK_WITH_RESULTS_WINDOW
TEST_P(Fits, resultsWindow) {
    TFWyniki w(nullptr, "/nonexistent/wyniki.csv", [] { return CivilTime{2026, 12, 16, 12, 0, 0}; });
    Expect(w, "wyniki");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(w.frameGeometry().width(), screen.width()) << "the window is wider than the screen";
    EXPECT_LE(w.frameGeometry().height(), screen.height()) << "the window is taller than the screen";
    // The days chart paints its texts itself: its legend (on one line or two), its
    // title and each word of its note (no questions here) fit.
    const DaysChart* days = w.daysChart();
    const QFontMetrics fm(days->font());
    const auto text = [](const char* polish) { return QCoreApplication::translate("TFWyniki", polish); };
    const int asked = fm.horizontalAdvance(text("pytania")) + 10, right = fm.horizontalAdvance(text("dobrze od razu (%)")) + 10;
    EXPECT_LE(days->LegendLines() == 1 ? asked + 10 + right : std::max(asked, right),
              days->width() - days->PlotArea().left())
        << "the days' legend";
    QFont bold = days->font();
    bold.setBold(true);
    EXPECT_LE(QFontMetrics(bold).horizontalAdvance(text("Kolejne dni")), days->width()) << "the days' title";
    for (const QString& word : text("Brak pytań w tym okresie").split(QLatin1Char(' ')))
        EXPECT_LE(fm.horizontalAdvance(word), days->PlotArea().width()) << word.toStdString();
#ifdef DROBINEK_WITH_QT_CHARTS
    // The charts' titles, which Qt Charts would cut short.
    for (const QChartView* v : w.findChildren<QChartView*>()) {
        const QChart* c = v->chart();
        EXPECT_LE(QFontMetrics(c->titleFont()).horizontalAdvance(c->title()),
                  v->width() - c->margins().left() - c->margins().right())
            << c->title().toStdString();
    }
#endif
}
#endif

INSTANTIATE_TEST_SUITE_P(Languages, Fits, ::testing::Values(Jezyk::Pl, Jezyk::Uk, Jezyk::En),
                         [](const auto& row) { return std::string(KodJezyka(row.param)); });

}  // namespace
}  // namespace drobinek
