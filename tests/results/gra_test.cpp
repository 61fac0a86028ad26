// Whole games through the real main window with results on, the results file compared
// line by line; the settings dialog's box and the menu item; the results window's
// numbers, export and clearing (offscreen).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "results/wyniki.h"
#include "support/fake_clock.h"
#include "support/fakes.h"
#include "support/ring_check.h"
#include "support/text_file.h"
#include "support/window.h"
#include "ui/u_operacje.h"
#include "ui/u_parametry.h"
#include "ui/u_wyniki.h"

namespace drobinek {
namespace {

namespace fs = std::filesystem;
using test::ClickFace;
using test::RightKey;
using test::WrongKey;

// 2026-12-16 10:00:00 UTC; the tests run with TZ=UTC.
constexpr std::int64_t kStartMs = 1797415200000;

using test::Lines;
using test::Read;

class DataFolder : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "drobinek-gra-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t;
        ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path File() const { return dir / "drobinekplus" / "wyniki.csv"; }
};

// ------------------------------------------------------------ whole games

// A game as a short script, one step a word:
//   +N  N ms pass        R  a click on a right key   W  a click on a wrong key
//   N   a click on the next button (nothing while it is disabled)
//   D   the settings dialog opens, 2 s pass, it is closed by its title bar
//   O   the settings dialog opens, 1 s passes, OK (a new question)
//   C   the window is closed
struct Played {
    const char* name;
    const char* script;
};
void PrintTo(const Played& g, std::ostream* os) { *os << g.name; }

class Games : public DataFolder, public ::testing::WithParamInterface<Played> {
protected:
    TUstawienia s;
    test::EndingPlayer player;
    test::SeededRandom random{11};
    test::FakeClock clock;
    void TearDown() override {
        // Closing the main window asks the application to quit, after which a modal
        // dialog of a later case in this process would return at once: an application
        // loop run and ended here clears that.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        DataFolder::TearDown();
    }
};

// The line the file must hold for a question as the test saw it.
struct Seen {
    long start = 0;
    int target = 0;
    std::vector<int> keys;
    std::string picks;
    int first = -1;  // the first pick's rightness, -1 before it
    std::string Line() const {
        const CivilTime t = LocalTime(kStartMs + start);
        char when[32];
        std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                      t.second);
        std::string k;
        for (int v : keys) k += (k.empty() ? "" : " ") + std::to_string(v);
        // Not answered: no flag; then the settings it was asked under (the defaults: no
        // automatic level, so no rung).
        return std::string(when) + "," + std::to_string(target) + "," + k + "," + picks + "," +
               (first < 0 ? "" : first == 1 ? "1" : "0") + ",4,6,1,Linia,";
    }
};

TEST_P(Games, eachQuestionIsOneLineAsPlayed) {
    s.SetWyniki(true);
    TFOperacje w(s, player, random, QSize(1366, 768), clock.Factory());
    w.game().SetResultsClock([this] { return kStartMs + clock.Now(); });
    TFParametry p(s, &w, [&w] { w.BDalejClick(); }, [] { return true; });
    p.SetShowMessage([](QWidget*, const QString&) {});
    w.SetDialogs(&p, nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    std::vector<Seen> seen;
    const auto question = [&] {
        Seen q{clock.Now(), test::Target(w), {}, {}, -1};
        for (const TMojPanel* k : w.keys()) q.keys.push_back(k->GetValue());
        seen.push_back(q);
    };
    const auto pick = [&](TMojPanel* k, bool right) {
        ASSERT_NE(k, nullptr);
        Seen& q = seen.back();
        q.picks += (q.picks.empty() ? "" : " ") + std::to_string(k->GetValue()) + "@" + std::to_string(clock.Now() - q.start);
        if (q.first < 0) q.first = right;
        ClickFace(k);
    };
    const auto dialog = [&](long ms, bool ok) {
        bool ran = false;
        QTimer::singleShot(0, &p, [&, ms, ok] {
            ran = true;
            clock.Advance(ms);
            if (ok)
                QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
            else
                p.close();
        });
        w.MenuItem1Click();  // modal: back when the dialog has closed
        ASSERT_TRUE(ran) << "the dialog was shown and closed by the test";
    };
    question();
    std::istringstream script(GetParam().script);
    for (std::string step; script >> step;) {
        if (step[0] == '+') {
            clock.Advance(std::stol(step.substr(1)));
        } else if (step == "R") {
            pick(RightKey(w), true);
        } else if (step == "W") {
            // A wrong key is greyed after a right pick; then the wrong step is no pick.
            TMojPanel* k = WrongKey(w);
            ASSERT_TRUE(k && k->isEnabled());
            pick(k, false);
        } else if (step == "N") {
            const bool enabled = w.bDalej()->isEnabled();
            QTest::mouseClick(w.bDalej(), Qt::LeftButton);
            if (enabled) question();
        } else if (step == "D") {
            dialog(2000, false);
        } else if (step == "O") {
            dialog(1000, true);
            question();
        } else if (step == "C") {
            w.close();
        }
    }
    std::vector<std::string> expected{std::string(kNaglowekWynikow)};
    for (const Seen& q : seen) expected.push_back(q.Line());
    EXPECT_EQ(Lines(File()), expected);
}

INSTANTIATE_TEST_SUITE_P(Results, Games,
                         ::testing::Values(Played{"right_at_once", "+1200 R +500 N +900 R C"},
                                           Played{"wrong_then_right", "+700 W +800 W +300 R +100 N C"},
                                           Played{"no_answer", "+5000 C"},
                                           Played{"next_before_answering", "+400 N +600 W N +50 R N +10 C"},
                                           Played{"dialog_between", "+500 W D +100 R +20 N O +300 R C"},
                                           Played{"dialog_ok_before_answering", "+250 O +2000 R N C"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(DataFolder, withResultsOffAGameWritesNoFileAndTheMenuHasNoItem) {
    TUstawienia s;
    test::EndingPlayer player;
    test::SeededRandom random{3};
    test::FakeClock clock;
    TFOperacje w(s, player, random, QSize(1366, 768), clock.Factory());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.menuWyniki()->isVisible());
    ClickFace(WrongKey(w));
    ClickFace(RightKey(w));
    QTest::mouseClick(w.bDalej(), Qt::LeftButton);
    w.close();
    EXPECT_FALSE(fs::exists(File().parent_path()));
}

TEST_F(DataFolder, theMenuItemStandsBesideTheSettingsWhileResultsAreOnAndOpensOneWindow) {
    TUstawienia s;
    test::EndingPlayer player;
    test::SeededRandom random{3};
    test::FakeClock clock;
    TFOperacje w(s, player, random, QSize(1366, 768), clock.Factory());
    int made = 0;
    std::string path;
    w.SetResultsWindowFactory([&](QWidget* parent, const std::string& file) {
        ++made;
        path = file;
        return new QDialog(parent);
    });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    s.SetWyniki(true);
    ASSERT_TRUE(w.menuWyniki()->isVisible());
    EXPECT_EQ(w.menuWyniki()->text(), "Wyniki");
    const QList<QAction*> items = w.menuBar()->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[0], w.menuItem1());
    EXPECT_EQ(items[1], w.menuWyniki());
    // "o programie" still fits the bar beside the new item.
    QCoreApplication::processEvents();  // the bar lays its items out again
    const QRect about = w.menuBar()->actionGeometry(w.menuItem3());
    EXPECT_FALSE(about.isEmpty());
    EXPECT_TRUE(w.menuBar()->rect().contains(about)) << about.x() << "+" << about.width();
    for (int i = 0; i < 2; ++i) {
        QTimer::singleShot(0, &w, [&w] { w.resultsWindow()->reject(); });
        w.menuWyniki()->trigger();
    }
    EXPECT_EQ(made, 1);
    EXPECT_EQ(path, File().string());
    s.SetWyniki(false);
    EXPECT_FALSE(w.menuWyniki()->isVisible());
}

// A results file that cannot be written: the child sees nothing; the adult is told in
// the "Wyniki" window and once when the settings open; OK of the settings and closing
// never make an unanswered question count as wrong.
class ClosedWindows : public DataFolder {
protected:
    // A main window closed by an earlier case asked the application to quit, after which
    // a modal dialog returns at once: an application loop run and ended clears that.
    static void ClearQuit() {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    void SetUp() override {
        DataFolder::SetUp();
        ClearQuit();
    }
    void TearDown() override {
        ClearQuit();
        DataFolder::TearDown();
    }
};

TEST_F(ClosedWindows, anUnwritableResultsFileIsToldToTheAdultOnly) {
    fs::create_directories(File());  // a folder where the file should be
    TUstawienia s;
    s.SetWyniki(true);
    test::EndingPlayer player;
    test::SeededRandom random{5};
    test::FakeClock clock;
    TFOperacje w(s, player, random, QSize(1366, 768), clock.Factory());
    TFParametry p(s, &w, [&w] { w.BDalejClick(); }, [] { return true; });
    std::vector<QString> errors;
    p.SetShowError([&](QWidget*, const QString& text) { errors.push_back(text); });
    p.SetResultsProblem([&w] { return w.ResultsProblemToTell(); });
    w.SetDialogs(&p, nullptr);
    ResultsWindow* window = nullptr;
    QString shown;
    struct Fake final : ResultsWindow {
        using ResultsWindow::ResultsWindow;
        QString* out = nullptr;
        void SetChildren(std::vector<DzieckoWynikow>) override {}
        void SetWriteProblem(const QString& t) override { *out = t; }
    };
    w.SetResultsWindowFactory([&](QWidget* parent, const std::string&) {
        auto* f = new Fake(parent);
        f->out = &shown;
        window = f;
        return f;
    });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ClickFace(RightKey(w));
    QTest::mouseClick(w.bDalej(), Qt::LeftButton);  // a line that cannot be written
    EXPECT_EQ(w.game().ResultsFailures(), 1);
    const auto openSettings = [&] {
        // OK after the events of the opening: the problem is told once the dialog is on
        // the screen.
        QTimer::singleShot(0, &p, [&] {
            QTimer::singleShot(0, &p, [&] { QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton); });
        });
        w.MenuItem1Click();
    };
    openSettings();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].toStdString(), ::testing::HasSubstr("Nie udało się zapisać 1 wyniku w pliku"));
    EXPECT_THAT(errors[0].toStdString(), ::testing::HasSubstr("w miejscu pliku jest katalog"));
    openSettings();  // the unanswered question of the first opening failed too: told again, once
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[1].toStdString(), ::testing::HasSubstr("Nie udało się zapisać 2 wyników"));
    QTimer::singleShot(0, &w, [&] { window->reject(); });
    w.WynikiClick();
    EXPECT_THAT(shown.toStdString(), ::testing::HasSubstr("Nie udało się zapisać 3 wyników"));
    w.close();
}

// With "Zapamiętaj ustawienia" off the dialog still keeps the standing decisions when it
// closes (and when the box is unticked); with it on it keeps everything.
TEST(ResultsBox, closingWithoutKeepingStillKeepsTheStandingDecisions) {
    TUstawienia u;
    QWidget main;
    TFParametry p(u, &main, [] {}, [] { return true; });
    int kept = 0, standing = 0;
    p.SetPamiec([&] { ++kept; }, [&] { ++standing; });
    for (const bool keep : {false, true}) {
        u.SetZapamietaj(keep);
        p.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
        p.findChild<QCheckBox*>(QStringLiteral("CBWyniki"))->click();
        QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
        ASSERT_FALSE(p.isVisible());
        EXPECT_EQ(kept, keep ? 1 : 0);
        EXPECT_EQ(standing, 1);
    }
}

TEST(ResultsBox, standsInTheExtrasRowBelowKeepingTheSettingsAndSwitchesRecording) {
    TUstawienia u;
    QWidget main;
    TFParametry p(u, &main, [] {}, [] { return true; });
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    auto* box = p.findChild<QCheckBox*>(QStringLiteral("CBWyniki"));
    auto* keep = p.findChild<QCheckBox*>(QStringLiteral("CBZapamietaj"));
    ASSERT_TRUE(box && keep);
    EXPECT_EQ(box->text(), QString::fromUtf8("Zapisuj wyniki"));
    EXPECT_EQ(box->parentWidget()->objectName(), "GroupBox5");
    // Below "Zapamiętaj ustawienia", at its left and of its height, under the caption
    // that says it is kept whether or not the settings are.
    auto* always = p.findChild<QLabel*>(QStringLiteral("LZawsze"));
    ASSERT_TRUE(always);
    EXPECT_EQ(always->text(), QString::fromUtf8("zapamiętywane zawsze:"));
    EXPECT_EQ(always->parentWidget(), box->parentWidget());
    EXPECT_GE(always->geometry().top(), keep->geometry().bottom());
    EXPECT_LE(always->geometry().bottom(), box->geometry().top());
    EXPECT_EQ(box->x(), keep->x());
    EXPECT_EQ(box->height(), keep->height());
    QWidget* next = keep->nextInFocusChain();
    while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
    EXPECT_EQ(next, box);
    EXPECT_FALSE(box->isChecked());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(u.Wyniki());
    u.SetWyniki(false);
    EXPECT_FALSE(box->isChecked());
}

// ------------------------------------------------------------ the results window

class Window : public DataFolder {
protected:
    std::unique_ptr<TFWyniki> f;
    void Open(const std::string& text) {
        fs::create_directories(File().parent_path());
        std::ofstream(File(), std::ios::binary) << text;
        f = std::make_unique<TFWyniki>(nullptr, File().string(), [] { return CivilTime{2026, 12, 16, 12, 0, 0}; });
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }
    QString Cell(QTableWidget* t, int r, int c) { return t->item(r, c) ? t->item(r, c)->text() : QString(); }
};

const std::string kKnown = std::string(kNaglowekWynikow) + "\n"
    "2026-12-16 09:00:00,4,4 5 1,4@1000,1\n"
    "2026-12-16 09:01:00,4,4 5 1,5@700 4@3000,0\n"
    "2026-12-16 09:02:00,2,2 5 1,2@1500,1\n"
    "not a question\n"
    "2026-12-01 09:00:00,6,6 5,5@100 5@200 6@400,0\n";

TEST_F(Window, showsThePeriodsNumbersShadedConfusionsAndTheSkippedLines) {
    Open(kKnown);
    EXPECT_EQ(f->windowTitle(), "Wyniki");
    EXPECT_EQ(f->Summary().questions, 3);  // the last 7 days first
    QTableWidget* n = f->numbersTable();
    EXPECT_EQ(Cell(n, 4, 0), "2");
    EXPECT_EQ(Cell(n, 4, 1), "0");
    EXPECT_EQ(Cell(n, 4, 2), "50 %");
    EXPECT_EQ(Cell(n, 4, 3), "2,0 s");  // a Polish decimal comma
    EXPECT_EQ(Cell(n, 6, 0), QString::fromUtf8("—"));  // never asked
    EXPECT_EQ(Cell(n, 6, 2), QString::fromUtf8("—"));
    EXPECT_TRUE(f->rightChart()->Missing(6));
    EXPECT_EQ(f->rightChart()->Label(6), QString::fromUtf8("6 —"));
    EXPECT_FALSE(f->rightChart()->Missing(4));
    // The days: today's three questions, two of them right at once.
    ASSERT_EQ(f->daysChart()->Days().size(), 1u);
    EXPECT_EQ(f->daysChart()->Days()[0].answered, 3);
    EXPECT_EQ(f->daysChart()->Days()[0].Percent(), 67);
    EXPECT_EQ(f->askedChart()->Value(4), 2);
    EXPECT_EQ(f->rightChart()->Value(2), 100);
    EXPECT_EQ(Cell(f->confusionTable(), 4, 5), "1");
    EXPECT_NE(f->confusionTable()->item(4, 5)->background().color(), QColor(Qt::white));  // shaded
    EXPECT_EQ(f->confusionTable()->item(4, 1)->background().color(), QColor(Qt::white));
    EXPECT_THAT(f->statusLabel()->text().toStdString(), ::testing::HasSubstr("1 uszkodzony wiersz pominięto"));

    QTest::mouseClick(f->findChild<QWidget*>(QStringLiteral("RBWszystko")), Qt::LeftButton);
    EXPECT_EQ(f->Summary().questions, 4);
    EXPECT_EQ(Cell(f->confusionTable(), 6, 5), "2");
    // The most wrong picks get the darkest shade.
    EXPECT_LT(f->confusionTable()->item(6, 5)->background().color().lightness(),
              f->confusionTable()->item(4, 5)->background().color().lightness());
}

TEST_F(Window, everyControlIsReachedByTabAndNamed) {
    Open(kKnown);
    std::vector<QWidget*> reached;
    QWidget* w = f->findChild<QWidget*>(QStringLiteral("RBTydzien"));
    w->setFocus();
    for (int i = 0; i < 12; ++i) {
        reached.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (const char* name : {"TLiczby", "TPomylki", "BEksportuj", "BWyczysc", "BZamknij"})
        EXPECT_NE(std::find(reached.begin(), reached.end(), f->findChild<QWidget*>(QString::fromLatin1(name))),
                  reached.end())
            << name;
    for (const char* name : {"RBDzis", "RBTydzien", "RBWszystko", "TLiczby", "TPomylki", "BEksportuj", "BWyczysc", "BZamknij"})
        EXPECT_FALSE(f->findChild<QWidget*>(QString::fromLatin1(name))->accessibleName().isEmpty()) << name;
    // The period from the keyboard: arrows move between its choices.
    f->findChild<QWidget*>(QStringLiteral("RBTydzien"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(f->Summary().questions, 3);  // "Dziś": the three of today
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(f->Summary().questions, 4);
}

// The main window's ring around every control Tab reaches: the periods, the two
// tables and the three buttons.
TEST_F(Window, showsTheFocusRingAroundEveryControlFromTheKeyboard) {
    Open(kKnown);
    const auto seen = test::ExpectRingOnEveryControl(*f);
    for (const char* name : {"TLiczby", "TPomylki", "BEksportuj", "BWyczysc", "BZamknij"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), f->findChild<QWidget*>(QString::fromLatin1(name))), seen.end())
            << name;
}

// The export: the name suggested holds the period, a name typed without ".csv" gets it,
// the dialog says what is written, the file is for a spreadsheet set up for Polish.
TEST_F(Window, exportWritesTheShownDataForASpreadsheet) {
    Open(kKnown);
    const fs::path typed = dir / "moje wyniki";
    int asked = 0;
    QString suggested, caption;
    f->SetAskExportFile([&](QWidget*, const QString& name, const QString& what) {
        ++asked;
        suggested = name;
        caption = what;
        return asked == 1 ? QString() : QString::fromStdString(typed.string());  // first: cancelled
    });
    QTest::mouseClick(f->exportButton(), Qt::LeftButton);
    EXPECT_FALSE(fs::exists(typed.string() + ".csv"));
    EXPECT_EQ(suggested, "wyniki-7-dni-do-2026-12-16.csv");
    EXPECT_THAT(caption.toStdString(), ::testing::HasSubstr("Ostatnie 7 dni"));
    EXPECT_THAT(caption.toStdString(), ::testing::HasSubstr("średnikiem"));
    QTest::mouseClick(f->exportButton(), Qt::LeftButton);
    ASSERT_TRUE(fs::exists(typed.string() + ".csv"));
    EXPECT_FALSE(fs::exists(typed));
    const std::string text = Read(typed.string() + ".csv");
    EXPECT_THAT(text, ::testing::StartsWith("\xEF\xBB\xBFliczba;"));
    EXPECT_THAT(text, ::testing::HasSubstr("\r\n4;2;0;50;2,0;0;0;0;0;0;1;0\r\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("\r\n6;0;0;;;0;0;0;0;0;0;0\r\n"));  // not asked in the period
    EXPECT_THAT(text, ::testing::HasSubstr(";2026-12-16;09:02:00;2;2 5 1;2@1500;dobrze od razu;1,5;;;;;\r\n"));
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("2026-12-01")));
    // The results file keeps its own format.
    EXPECT_EQ(Read(File()), kKnown);
}

// Each opening reads the file once; a change of period sums what was read.
TEST_F(Window, readsTheFileOncePerOpening) {
    Open(kKnown);
    EXPECT_EQ(f->Reads(), 1);
    for (const char* period : {"RBDzis", "RBWszystko", "RBTydzien"})
        QTest::mouseClick(f->findChild<QWidget*>(QString::fromLatin1(period)), Qt::LeftButton);
    EXPECT_EQ(f->Reads(), 1);
    f->hide();
    std::ofstream(File(), std::ios::binary | std::ios::app) << "2026-12-16 11:00:00,2,2 5,2@900,1\n";
    f->show();
    EXPECT_EQ(f->Reads(), 2);
    EXPECT_EQ(f->Summary().questions, 4);  // the question played since
}

// Questions without a pick: their own count, never wrong answers.
TEST_F(Window, unansweredQuestionsAreCountedApart) {
    Open(std::string(kNaglowekWynikow) + "\n2026-12-16 09:00:00,4,4 5,4@1000,1\n2026-12-16 09:01:00,4,4 5,,\n"
         "2026-12-16 09:02:00,4,4 5,,0\n");
    EXPECT_EQ(Cell(f->numbersTable(), 4, 0), "1");
    EXPECT_EQ(Cell(f->numbersTable(), 4, 1), "2");
    EXPECT_EQ(Cell(f->numbersTable(), 4, 2), "100 %");
    EXPECT_THAT(f->statusLabel()->text().toStdString(), ::testing::HasSubstr("Bez odpowiedzi: 2"));
}

// The children's results: one child or all of them, chosen from the keyboard; the
// export's name holds the child.
TEST_F(Window, aChildIsChosenOrAllOfThem) {
    Open(kKnown);
    const fs::path other = dir / "inne" / "wyniki.csv";
    fs::create_directories(other.parent_path());
    std::ofstream(other, std::ios::binary) << kNaglowekWynikow << "\n2026-12-16 08:00:00,1,1 2,2@300 1@900,0\n";
    EXPECT_FALSE(f->childChoice()->isVisible());  // no children: no choice
    f->hide();
    f->SetChildren({{QString::fromUtf8("Zuzia"), File().string()}, {QString::fromUtf8("Jaś / ../x"), other.string()}});
    f->show();
    ASSERT_TRUE(f->childChoice()->isVisible());
    ASSERT_EQ(f->childChoice()->count(), 3);
    EXPECT_EQ(f->childChoice()->itemText(2), "wszystkie");
    EXPECT_EQ(f->Summary().questions, 3);  // Zuzia's
    f->childChoice()->setFocus();
    QTest::keyClick(f->childChoice(), Qt::Key_Down);
    EXPECT_EQ(f->Summary().questions, 1);  // Jaś's
    EXPECT_EQ(f->Summary().confusion[1][2], 1);
    EXPECT_EQ(f->SuggestedExportName(), QString::fromUtf8("wyniki-Jaś-x-7-dni-do-2026-12-16.csv"));
    QTest::keyClick(f->childChoice(), Qt::Key_Down);
    EXPECT_EQ(f->Summary().questions, 4);  // everyone's
    EXPECT_EQ(f->SuggestedExportName(), "wyniki-wszystkie-7-dni-do-2026-12-16.csv");
    EXPECT_EQ(f->Reads(), 2);
}

// The line of the automatic level: per day the highest rung a question was asked at,
// only days asked at an automatic level, no chart at all when the period has none.
const std::string kLevels = std::string(kNaglowekWynikow) + "\n"
    "2026-12-01 09:00:00,2,2 3,2@800,1,2,3,1,Domino,3\n"
    "2026-12-14 09:00:00,2,2 3,2@800,1,2,3,1,Domino,1\n"
    "2026-12-14 09:01:00,2,2 3 1,2@800,1,3,3,1,Domino,2\n"
    "2026-12-15 09:00:00,2,2 5,2@800,1,4,6,1,Linia,\n"  // the adult's own settings that day
    "2026-12-16 09:00:00,4,4 5 1 3,4@800,1,4,5,1,Linia,7\n"
    "2026-12-16 09:01:00,4,4 5 1 3 2,,,5,5,0,Linia,9\n"
    "2026-12-16 09:02:00,4,4 5 1 3,5@600 4@800,0,4,5,0,Linia,8\n";

struct LevelLine {
    const char* name;
    const std::string* file;
    const char* period;
    std::vector<std::pair<int, int>> days;  // {day of December, rung}; none: no chart
    const char* words;                      // in its description and the status line
};
void PrintTo(const LevelLine& c, std::ostream* os) { *os << c.name; }
class Level : public Window, public ::testing::WithParamInterface<LevelLine> {};

TEST_P(Level, showsTheHighestRungOfEachDayAtAnAutomaticLevelOrNoChart) {
    const LevelLine& c = GetParam();
    Open(*c.file);
    QTest::mouseClick(f->findChild<QWidget*>(QString::fromLatin1(c.period)), Qt::LeftButton);
    LevelChart* chart = f->levelChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->isVisible(), !c.days.empty());
    std::vector<std::pair<int, int>> drawn;
    for (const Dzien& d : chart->Days()) drawn.emplace_back(d.date.day, d.szczebel.value_or(-1));
    EXPECT_EQ(drawn, c.days);
    EXPECT_EQ(chart->accessibleName(), QString::fromUtf8("Poziom automatyczny w kolejnych dniach"));
    EXPECT_EQ(chart->accessibleDescription().toStdString(), c.words);
    if (*c.words) {
        EXPECT_THAT(f->statusLabel()->text().toStdString(), ::testing::HasSubstr(c.words));
    } else {
        EXPECT_THAT(f->statusLabel()->text().toStdString(), ::testing::Not(::testing::HasSubstr("szczebel")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Results, Level,
    ::testing::Values(
        LevelLine{"week", &kLevels, "RBTydzien", {{14, 2}, {16, 9}},
                  "Najwyższy szczebel dnia (od 1 do 14): 2 dnia 14.12, 9 dnia 16.12; najwyżej 9."},
        LevelLine{"today", &kLevels, "RBDzis", {{16, 9}}, "Najwyższy szczebel dnia (od 1 do 14): 9 dnia 16.12."},
        LevelLine{"everything", &kLevels, "RBWszystko", {{1, 3}, {14, 2}, {16, 9}},
                  "Najwyższy szczebel dnia (od 1 do 14): 3 dnia 01.12, 9 dnia 16.12; najwyżej 9."},
        LevelLine{"never_at_an_automatic_level", &kKnown, "RBWszystko", {}, ""}),
    [](const auto& c) { return std::string(c.param.name); });

// A level is a child's own: one child's line, none for "wszystkie".
TEST_F(Window, theLevelLineIsOneChildsNotEveryonesTogether) {
    Open(kLevels);
    const fs::path other = dir / "inne" / "wyniki.csv";
    fs::create_directories(other.parent_path());
    std::ofstream(other, std::ios::binary) << kNaglowekWynikow << "\n2026-12-16 08:00:00,1,1 2,1@900,1,2,3,1,Domino,1\n";
    f->hide();
    f->SetChildren({{QString::fromUtf8("Zuzia"), File().string()}, {QString::fromUtf8("Staś"), other.string()}});
    f->show();
    ASSERT_EQ(f->levelChart()->Days().size(), 2u);
    EXPECT_TRUE(f->levelChart()->isVisible());
    f->SetChild(1);
    ASSERT_EQ(f->levelChart()->Days().size(), 1u);
    EXPECT_EQ(f->levelChart()->Days()[0].szczebel, 1);
    f->SetChild(2);  // "wszystkie"
    EXPECT_FALSE(f->levelChart()->isVisible());
    EXPECT_TRUE(f->levelChart()->Days().empty());
}

// Results that could not be written are told in the window, for the adult.
TEST_F(Window, aWriteProblemIsShown) {
    Open(kKnown);
    EXPECT_FALSE(f->problemLabel()->isVisible());
    f->SetWriteProblem(QString::fromUtf8("Nie udało się zapisać 2 wyników"));
    EXPECT_TRUE(f->problemLabel()->isVisible());
    EXPECT_EQ(f->problemLabel()->accessibleName(), QString::fromUtf8("Nie udało się zapisać 2 wyników"));
}

// "Eksportuj…" proposes the user's documents, as the desktop names them, never the
// working folder (on Windows the install folder, when started from the Start menu).
struct Documents {
    const char* name;
    const char* userDirs;  // the user's user-dirs.dirs; null: none
    const char* folder;    // under the home folder
};
void PrintTo(const Documents& d, std::ostream* o) { *o << d.name; }

class ExportPlace : public DataFolder, public ::testing::WithParamInterface<Documents> {};

TEST_P(ExportPlace, isTheUsersDocumentsFolder) {
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", dir.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    if (GetParam().userDirs) {
        fs::create_directories(dir / ".config");
        std::ofstream(dir / ".config" / "user-dirs.dirs") << GetParam().userDirs;
    }
    const QString proposal = ExportProposal();
    qputenv("HOME", home);
    if (config.isNull()) qunsetenv("XDG_CONFIG_HOME"); else qputenv("XDG_CONFIG_HOME", config);
    EXPECT_EQ(proposal.toStdString(), (dir / GetParam().folder / "wyniki-podsumowanie.csv").string());
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, ExportPlace,
    ::testing::Values(Documents{"polish_desktop", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"\n", "Dokumenty"},
                      Documents{"no_user_dirs", nullptr, "Documents"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Window, clearingAsksFirstAndThenLeavesNoResults) {
    Open(kKnown);
    bool answer = false;
    int asked = 0;
    f->SetConfirmClear([&](QWidget*) {
        ++asked;
        return answer;
    });
    QTest::mouseClick(f->clearButton(), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_EQ(f->Summary().questions, 3);
    answer = true;
    f->clearButton()->setFocus();
    QTest::keyClick(f->clearButton(), Qt::Key_Space);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(f->Summary().questions, 0);
    EXPECT_EQ(Cell(f->numbersTable(), 4, 0), QString::fromUtf8("—"));
}

}  // namespace
}  // namespace drobinek
