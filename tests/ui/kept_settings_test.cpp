// The kept settings through the real windows: a save that fails is told to the adult
// once, unticking what a school's file ticks sticks, and the adults' standing decisions
// outlive a restart without "Zapamiętaj ustawienia".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "settings/plik_ustawien.h"
#include "start/start.h"
#include "support/fakes.h"
#include "ui/u_operacje.h"
#include "ui/u_parametry.h"

namespace drobinek {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class KeptSettings : public ::testing::Test {
protected:
    fs::path dir;
    std::ostringstream log;
    QStringList boxes;  // the error boxes shown, by their text

    // The program as main() puts it together, on the case's own folders.
    struct Program {
        TUstawienia s;
        test::RecordingPlayer player;
        test::SeededRandom random{5};
        TFOperacje w{s, player, random, QSize(1366, 768)};
        TFParametry p{s, &w, [this] { w.BDalejClick(); }, [] { return true; }};
        Subscription pamiec;
        Program(const MiejscaPliku& m, std::ostream& log, QStringList& boxes) {
            w.SetDialogs(&p, nullptr);
            p.SetShowError([&boxes](QWidget*, const QString& text) { boxes << text; });
            pamiec = PodlaczPamiec(s, w, p, m, log, [] { return true; });
            w.show();
        }
        void Click(const char* name) { QTest::mouseClick(p.findChild<QWidget*>(QString::fromLatin1(name)), Qt::LeftButton); }
    };

    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "drobinek-kept-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t;
    }
    void TearDown() override { fs::remove_all(dir); }
    MiejscaPliku Places() const { return Miejsca((dir / "home").c_str(), nullptr, (dir / "etc").c_str()); }
    void School(const std::string& text) {
        fs::create_directories(dir / "etc" / "drobinekplus");
        std::ofstream(dir / "etc" / "drobinekplus" / "drobinekplus.conf") << text;
    }
};

// A file where the settings folder should be: neither unticking nor OK can save.  One
// box for the opening, in Polish, with the reason; the next opening may tell again.
TEST_F(KeptSettings, aFailedSaveIsShownOnceForEachOpening) {
    School("[Ustawienia]\nZapamietaj=true\n");
    fs::create_directories(dir / "home");
    std::ofstream(dir / "home" / "drobinekplus") << "not a folder";
    Program prog(Places(), log, boxes);
    ASSERT_TRUE(prog.s.Zapamietaj());
    prog.p.show();
    prog.Click("CBZapamietaj");  // off: the choice must be written, and cannot be
    EXPECT_EQ(boxes, QStringList{QString::fromUtf8("Nie udało się zapisać ustawień: w miejscu katalogu jest plik")});
    prog.Click("CBZapamietaj");  // on again
    prog.Click("BOK");           // the save on closing fails too
    EXPECT_FALSE(prog.p.isVisible());
    EXPECT_EQ(boxes.size(), 1) << "once for the opening";
    EXPECT_THAT(log.str(), HasSubstr("nie zapisano ustawień: w miejscu katalogu jest plik"));
    prog.p.show();
    prog.Click("BOK");
    EXPECT_EQ(boxes.size(), 2) << "a new opening tells again";
}

TEST_F(KeptSettings, aGoodSaveShowsNothing) {
    Program prog(Places(), log, boxes);
    prog.p.show();
    prog.Click("CBZapamietaj");
    prog.Click("BOK");
    EXPECT_TRUE(fs::exists(Places().uzytkownika));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(log.str(), "");
}

// The school ticks "Zapamiętaj ustawienia"; the user unticks it: the next start keeps
// it unticked, and a later change of the school's file still reaches the user.
TEST_F(KeptSettings, untickingWhatTheSchoolTicksSticksAcrossStarts) {
    School("[Ustawienia]\nZapamietaj=true\nKolor=Czerwony\n");
    {
        Program prog(Places(), log, boxes);
        ASSERT_TRUE(prog.s.Zapamietaj());
        prog.p.show();
        prog.Click("CBZapamietaj");
        prog.Click("BOK");
    }
    School("[Ustawienia]\nZapamietaj=true\nKolor=Zielony\n");
    Program next(Places(), log, boxes);
    EXPECT_FALSE(next.s.Zapamietaj());
    EXPECT_EQ(next.s.Kolor(), Kolor::Green);
    EXPECT_FALSE(next.p.findChild<QCheckBox*>(QStringLiteral("CBZapamietaj"))->isChecked());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(log.str(), "");
}

// "Zapisuj wyniki" and "Blokada dla dzieci" ticked without "Zapamiętaj ustawienia":
// after a restart both are still on, nothing else the adult changed is, and unticking
// them again sticks too.
TEST_F(KeptSettings, resultsAndTheLockOutliveARestartWithoutKeeping) {
    {
        Program prog(Places(), log, boxes);
        ASSERT_FALSE(prog.s.Zapamietaj());
        prog.p.show();
        prog.Click("CBWyniki");
        prog.Click("CBBlokada");
        prog.Click("CBGlos");  // not a standing decision
        prog.Click("BOK");
        ASSERT_TRUE(prog.s.Wyniki() && prog.s.Blokada() && !prog.s.Glos());
    }
    {
        Program next(Places(), log, boxes);
        EXPECT_TRUE(next.s.Wyniki());
        EXPECT_TRUE(next.s.Blokada());
        EXPECT_TRUE(next.s.Glos());
        EXPECT_FALSE(next.s.Zapamietaj());
        next.p.show();
        next.Click("CBWyniki");
        next.Click("CBBlokada");
        next.Click("BOK");
    }
    Program last(Places(), log, boxes);
    EXPECT_FALSE(last.s.Wyniki());
    EXPECT_FALSE(last.s.Blokada());
    EXPECT_FALSE(fs::exists(Places().uzytkownika)) << "nothing left to keep: no file";
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(log.str(), "");
}

}  // namespace
}  // namespace drobinek
