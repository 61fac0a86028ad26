// The extras on the offscreen platform: counting aloud and reminding in the main
// window (with a player whose end of sound the test decides), the "Dodatki" group of
// the settings dialog, keeping the settings in a file, and the command line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QSpinBox>
#include <QDialog>
#include <QApplication>
#include <QRadioButton>
#include <QLabel>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/drabina.h"
#include "settings/plik_ustawien.h"
#include "start/start.h"
#include "support/fake_clock.h"
#include "support/fakes.h"
#include "support/model_keys.h"
#include "support/text_file.h"
#include "support/window.h"
#include "ui/focus_ring.h"
#include "ui/u_operacje.h"
#include "ui/u_parametry.h"

namespace drobinek {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

using test::ClickFace;
using test::RightKey;
using test::WrongKey;

using test::ReadingOrder;

// Lists every lit shape as the key's position times ten plus the slot (0..8), key by key in keys()
// order: a key at position 2 with slot 5 lit gives 25. Empty when nothing is lit.
std::vector<int> Lit(const TFOperacje& w) {
    std::vector<int> v;
    for (const TMojPanel* k : w.keys())
        for (int d = 0; d < 9; ++d)
            if (k->Shapy[static_cast<std::size_t>(d)]->IsLit()) v.push_back(k->Position() * 10 + d);
    return v;
}

// The window is built only by Start, after a test has set what it needs. The player ends a sound
// only when a test calls FinishSound, and the window's timers run on the fake clock, so time moves
// only through clock.Advance.
class Okno : public ::testing::Test {
protected:
    TUstawienia s;
    test::EndingPlayer player;
    test::SeededRandom random{7};
    test::FakeClock clock;
    std::unique_ptr<TFOperacje> w;

    void Start() {
        w.reset();  // one window at a time listens to the player
        // The factory ties the window's timers to the fake clock, which the tests move with
        // Advance.
        w = std::make_unique<TFOperacje>(s, player, random, QSize(1366, 768), clock.Factory());
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    // The word of the question on screen, 300 ms after it came.
    void WordSpoken() {
        // Checking both before and after the 300 ms step proves that a word was pending and that
        // exactly this delay released it.
        ASSERT_TRUE(w->game().voice().WordDue());
        clock.Advance(300);
        ASSERT_FALSE(w->game().voice().WordDue());
    }
    // Next questions until `want` holds for the target; then its word is spoken and ends.
    template <typename F>
    void QuestionWhere(F want) {
        // Presses Next at most 1000 times; with the seeded source each run is the same. The
        // assertion after the loop fails the test rather than going on with a target the predicate
        // rejects.
        for (int i = 0; i < 1000 && !want(w->LLiczba().toInt()); ++i) w->BDalejClick();
        ASSERT_TRUE(want(w->LLiczba().toInt()));
        WordSpoken();
        // The word's end is reported and the log emptied, so later expectations see only the
        // sounds that follow this point.
        player.FinishSound();
        player.Clear();
    }
};

// ------------------------------------------------------------ counting aloud

class Counting : public Okno, public ::testing::WithParamInterface<Ulozenie> {};

// With the target at least 3, the right key has several shapes to count. The click plays only the
// applause. Each FinishSound then plays the next number word (s_1, s_2, ...) and lights only the
// matching slot in reading order. A minute of clock time plays nothing, since each step waits for
// a sound's end, not a timer.
TEST_P(Counting, afterTheApplauseEachShapeIsLitWhileItsNumberIsSpoken) {
    Start();
    s.SetPolicz(true);  // after the first show, which applies the defaults
    s.SetUlozenie(GetParam());
    QuestionWhere([](int n) { return n >= 3; });
    TMojPanel* key = RightKey(*w);
    const std::vector<int> order = ReadingOrder(key);
    ASSERT_EQ(static_cast<int>(order.size()), key->GetValue());
    ClickFace(key);
    EXPECT_EQ(player.played, std::vector<std::string>{"clip:oklaski"});
    EXPECT_TRUE(w->game().voice().Counting());
    clock.Advance(60000);
    EXPECT_EQ(player.played.size(), 1u) << "nothing is counted over the applause";
    EXPECT_TRUE(Lit(*w).empty());
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_TRUE(player.FinishSound()) << "the sound before has ended";
        const std::string word = "clip:s_" + std::to_string(i + 1);
        EXPECT_EQ(player.played.back(), word);
        EXPECT_EQ(Lit(*w), std::vector<int>{key->Position() * 10 + order[i]}) << word;
        clock.Advance(60000);
        EXPECT_EQ(player.played.back(), word) << "the next word waits for this one to end";
    }
    // The last word's end finishes the count and puts out the light; a second click on the same
    // key in this question starts no new count.
    player.FinishSound();
    EXPECT_FALSE(w->game().voice().Counting());
    EXPECT_TRUE(Lit(*w).empty());
    EXPECT_EQ(player.played.size(), order.size() + 1) << "every shape is counted, once";
    ClickFace(key);  // the same right key again: judged, but counted once a question
    EXPECT_FALSE(w->game().voice().Counting());
    EXPECT_EQ(player.played.size(), order.size() + 1);
}

// Each arrangement places the shapes differently, so the reading order checked above differs
// between them.
INSTANTIATE_TEST_SUITE_P(Arrangements, Counting,
                         ::testing::Values(Ulozenie::Linia, Ulozenie::Domino, Ulozenie::Losowo));

// With no reward there is no applause to wait for: the click starts the count at once, and s_1 is
// heard though s_4 was still playing, with one shape lit.
TEST_F(Okno, withoutARewardTheCountStartsAtOnceOverTheWordPlaying) {
    Start();
    s.SetPolicz(true);  // after the first show, which applies the defaults
    s.SetNagroda(Nagroda::NoAward);
    QuestionWhere([](int n) { return n >= 1; });
    player.PlayClip("s_4");  // the number's word is still playing
    player.Clear();
    ClickFace(RightKey(*w));
    EXPECT_EQ(player.played, std::vector<std::string>{"clip:s_1"});
    EXPECT_EQ(Lit(*w).size(), 1u);
}

// With a zero target the right key has no shapes: after the applause ends, s_puste is played once
// with nothing lit, and its end closes the count.
TEST_F(Okno, aKeyWithoutShapesGetsTheWordForZeroOnce) {
    Start();
    s.SetPolicz(true);  // after the first show, which applies the defaults
    s.SetZero(true);
    s.SetPronounce(Pronounce::Puste);
    QuestionWhere([](int n) { return n == 0; });
    ClickFace(RightKey(*w));
    player.FinishSound();
    EXPECT_EQ(player.played.back(), "clip:s_puste");
    EXPECT_TRUE(Lit(*w).empty());
    player.FinishSound();
    EXPECT_FALSE(w->game().voice().Counting());
    EXPECT_EQ(player.played, (std::vector<std::string>{"clip:oklaski", "clip:s_puste"}));
}

// Next stops the count at its first word: the empty clip is played and the lights go out. After
// the silence's end and the new question's 300 ms, no s_2 follows.
TEST_F(Okno, theNextButtonEndsTheCountAtOnce) {
    Start();
    s.SetPolicz(true);  // after the first show, which applies the defaults
    QuestionWhere([](int n) { return n >= 2; });
    ClickFace(RightKey(*w));
    player.FinishSound();
    ASSERT_EQ(player.played.back(), "clip:s_1");
    QTest::mouseClick(w->bDalej(), Qt::LeftButton);
    EXPECT_EQ(player.played.back(), "clip:") << "the word is silenced";
    EXPECT_FALSE(w->game().voice().Counting());
    EXPECT_TRUE(Lit(*w).empty());
    player.FinishSound();  // the silence's end
    clock.Advance(300);
    EXPECT_EQ(player.Count("clip:s_2"), 0) << "the new question hears nothing of the old count";
}

// Replay is pressed while s_1 plays; the end of the replayed clip is taken as s_1's end, so the
// count carries on with s_2.
TEST_F(Okno, theReplayButtonDuringTheCountLetsItGoOn) {
    Start();
    s.SetPolicz(true);  // after the first show, which applies the defaults
    QuestionWhere([](int n) { return n >= 2; });
    ClickFace(RightKey(*w));
    player.FinishSound();
    ASSERT_EQ(player.played.back(), "clip:s_1");
    QTest::mouseClick(w->bGraj(), Qt::LeftButton);  // replaces s_1; its end is the replay's
    player.FinishSound();
    EXPECT_EQ(player.played.back(), "clip:s_2");
}

// The player has a receiver while the window lives and none once the window is destroyed.
TEST_F(Okno, aClosedWindowHearsNoMoreEnds) {
    Start();
    EXPECT_TRUE(player.HasReceiver());
    w.reset();
    EXPECT_FALSE(player.HasReceiver());
}

struct Off {
    const char* name;
    bool policz, glos;
};

class NoCounting : public Okno, public ::testing::WithParamInterface<Off> {};

// With either setting off, a right pick starts no count: even after the applause ends and a minute
// passes, the applause is the only clip.
TEST_P(NoCounting, nothingIsCounted) {
    Start();
    s.SetPolicz(GetParam().policz);
    s.SetGlos(GetParam().glos);
    QuestionWhere([](int n) { return n >= 2; });
    ClickFace(RightKey(*w));
    EXPECT_FALSE(w->game().voice().Counting());
    player.FinishSound();
    clock.Advance(60000);
    EXPECT_EQ(player.played, std::vector<std::string>{"clip:oklaski"});
}

INSTANTIATE_TEST_SUITE_P(Settings, NoCounting,
                         ::testing::Values(Off{"option_off", false, true}, Off{"voice_off", true, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// ------------------------------------------------------------ reminding

class Reminding : public Okno {
protected:
    // The clip of the question's first word; the reminders must repeat exactly this clip.
    std::string word;
    // A new question at 0 ms with reminders on; its word spoken at 300 ms.
    void StartReminding() {
        Start();
        s.SetPrzypominaj(true);
        clock.Advance(300);
        player.Clear();
        w->BDalejClick();
        WordSpoken();
        ASSERT_EQ(player.played.size(), 1u);
        word = player.played.back();
        ASSERT_THAT(word, HasSubstr("s_"));
    }
};

// Reminders count from the moment the word is spoken. 7999 ms later there is none, the next
// millisecond brings the first, and 8000 ms after that the second. Ten more minutes add nothing,
// leaving three plays of the word.
TEST_F(Reminding, theNumberIsSpokenAgain8sAfterItsWordAtMostTwice) {
    StartReminding();
    clock.Advance(7999);
    EXPECT_EQ(w->game().voice().RemindersSpoken(), 0);
    clock.Advance(1);
    EXPECT_EQ(w->game().voice().RemindersSpoken(), 1);
    EXPECT_EQ(player.played.back(), word);
    clock.Advance(8000);
    EXPECT_EQ(w->game().voice().RemindersSpoken(), 2);
    clock.Advance(600000);
    EXPECT_EQ(player.Count(word), 3) << "the word and two reminders";
    EXPECT_FALSE(w->game().voice().ReminderDue()) << "no timer runs after the last reminder";
}

// A wrong pick at 6000 ms restarts the 8 s wait: at 12000 ms, 6 s after the pick, nothing is said;
// at 14000 ms, 8 s after it, the first reminder comes.
TEST_F(Reminding, aWrongPickStartsTheWaitAgain) {
    StartReminding();
    clock.Advance(6000);
    ClickFace(WrongKey(*w));
    clock.Advance(6000);
    EXPECT_EQ(w->game().voice().RemindersSpoken(), 0) << "12 s after the word, but only 6 s after the wrong pick";
    clock.Advance(2000);
    EXPECT_EQ(w->game().voice().RemindersSpoken(), 1);
}

// The right pick stops the reminder timer, so a minute later none has been spoken.
TEST_F(Reminding, aRightPickEndsTheReminders) {
    StartReminding();
    ClickFace(RightKey(*w));
    EXPECT_FALSE(w->game().voice().ReminderDue());
    clock.Advance(60000);
    EXPECT_EQ(w->game().voice().RemindersSpoken(), 0);
}

TEST_F(Reminding, nothingIsSpokenWhileADialogIsOpenAndTheWaitStartsAgainAfter) {
    QDialog dialog;
    StartReminding();
    w->SetDialogs(&dialog, nullptr);
    bool timerRan = true;
    int spokenInside = -1;
    // MenuItem1Click runs the dialog modally, so this zero-delay timer fires inside the dialog's
    // own event loop. A minute passes there, the state is read, and accept ends the loop. The
    // starting values true and -1 make the checks fail if the lambda never ran.
    QTimer::singleShot(0, &dialog, [&] {
        clock.Advance(60000);
        spokenInside = w->game().voice().RemindersSpoken();
        timerRan = w->game().voice().ReminderDue();
        dialog.accept();
    });
    w->MenuItem1Click();  // modal: returns when the dialog closes
    EXPECT_EQ(spokenInside, 0);
    EXPECT_FALSE(timerRan);
    // After the dialog the wait is armed afresh, so the first reminder comes a full 8000 ms later.
    EXPECT_TRUE(w->game().voice().ReminderDue()) << "the wait starts again";
    clock.Advance(8000);
    EXPECT_EQ(w->game().voice().RemindersSpoken(), 1);
}

TEST_F(Okno, voiceOffOrOptionOffMeansNoReminderAndNoTimer) {
    // Both cases run in one test, each with a new window: voice off with reminders on, then voice
    // on with reminders off. In both, at most the question's own word is heard and no reminder
    // timer is armed.
    for (const bool voice : {false, true}) {
        Start();
        player.Clear();
        s.SetPrzypominaj(!voice);
        s.SetGlos(voice);
        w->BDalejClick();
        clock.Advance(300);
        EXPECT_FALSE(w->game().voice().ReminderDue());
        clock.Advance(60000);
        EXPECT_EQ(w->game().voice().RemindersSpoken(), 0);
        EXPECT_LE(player.played.size(), 1u);
    }
}

// ------------------------------------------------------------ the "Dodatki" group

class Dodatki : public ::testing::Test {
protected:
    // The dialog's callbacks only count: dalej for the first callback, and saved and removed for
    // the file hooks given through SetPamiec. W finds a child by object name and returns null when
    // there is none.
    TUstawienia u;
    QWidget main;
    int dalej = 0, saved = 0, removed = 0;
    std::unique_ptr<TFParametry> dialog;
    void SetUp() override {
        // The record is reset to its defaults before the dialog exists, so every test starts from
        // them.
        u.BDomyslneClick();
        main.setGeometry(120, 70, 500, 400);
        dialog = std::make_unique<TFParametry>(u, &main, [this] { ++dalej; }, [] { return true; });
        dialog->SetShowMessage([](QWidget*, const QString&) {});
        dialog->SetPamiec([this] { ++saved; }, [this] { ++removed; });
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    template <typename T = QWidget>
    T* W(const char* name) {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
};

// The group must lie inside the dialog and overlap no other visible direct child, the focus ring
// excepted. In the chain walk, widgets with no focus policy (such as labels) are skipped, so each
// listed control must be the next one that Tab reaches.
TEST_F(Dodatki, theGroupStandsInFreeSpaceAndTheTabOrderGoesOnAfterTheOldControls) {
    auto* group = W<QGroupBox>("GroupBox5");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Dodatki");
    EXPECT_TRUE(dialog->rect().contains(group->geometry()));
    for (QWidget* other : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != group && other->isVisible() && !IsFocusRing(other)) {
            EXPECT_FALSE(other->geometry().intersects(group->geometry())) << other->objectName().toStdString();
        }
    const std::vector<const char*> chain{"RBNieMa",      "CBPoziomAutomatyczny", "CBPolicz", "CBPrzypominaj",
                                         "CBZapamietaj", "CBWyniki",             "CBBlokada", "CBDzieci"};
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        QWidget* next = W(chain[i])->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
        EXPECT_EQ(next, W(chain[i + 1])) << chain[i];
    }
    EXPECT_EQ(W<QCheckBox>("CBPolicz")->text(), QString::fromUtf8("Policz na głos"));
    EXPECT_EQ(W<QCheckBox>("CBPrzypominaj")->text(), QString::fromUtf8("Przypominaj liczbę"));
    EXPECT_EQ(W<QCheckBox>("CBZapamietaj")->text(), QString::fromUtf8("Zapamiętaj ustawienia"));
    EXPECT_EQ(W<QCheckBox>("CBBlokada")->text(), QString::fromUtf8("Blokada dla dzieci"));
    // Rows every 25 pixels from the group's client top; the lock keeps the sixth, below
    // the 15-pixel caption of the standing decisions and the focus ring's room;
    // "Kilkoro dzieci" the row under the lock.
    EXPECT_EQ(W("CBBlokada")->y() - W("CBPoziomAutomatyczny")->y(), 5 * 25 + 17);
    EXPECT_EQ(W("CBDzieci")->y() - W("CBBlokada")->y(), 25);
    EXPECT_TRUE(group->rect().contains(W("CBDzieci")->geometry()));
}

// Ticking four boxes writes the record and enables Anuluj. Domyslne resets Policz and Przypominaj
// but leaves Zapamietaj and Blokada. After one more change, Anuluj returns all four to off, on the
// record and on screen, without calling either file hook.
TEST_F(Dodatki, boxesEditTheRecordDefaultsKeepTheFileChoiceAndCancelRestoresAll) {
    for (const char* name : {"CBPolicz", "CBPrzypominaj", "CBZapamietaj", "CBBlokada"})
        QTest::mouseClick(W(name), Qt::LeftButton);
    EXPECT_TRUE(u.Policz() && u.Przypominaj() && u.Zapamietaj() && u.Blokada());
    EXPECT_TRUE(W("BAnuluj")->isEnabled());
    QTest::mouseClick(W("BDomyslne"), Qt::LeftButton);
    EXPECT_FALSE(u.Policz() || u.Przypominaj());
    EXPECT_TRUE(u.Zapamietaj() && u.Blokada());
    EXPECT_FALSE(W<QCheckBox>("CBPolicz")->isChecked());
    EXPECT_TRUE(W<QCheckBox>("CBZapamietaj")->isChecked());
    QTest::mouseClick(W("BPlus"), Qt::LeftButton);
    QTest::mouseClick(W("BAnuluj"), Qt::LeftButton);
    EXPECT_FALSE(u.Policz() || u.Przypominaj() || u.Zapamietaj() || u.Blokada());
    EXPECT_FALSE(W<QCheckBox>("CBZapamietaj")->isChecked());
    EXPECT_FALSE(W<QCheckBox>("CBBlokada")->isChecked());
    EXPECT_EQ(removed, 0) << "a restore is no switching off by the user";
    EXPECT_EQ(saved, 0) << "cancel saves nothing";
}

// One way of closing: whether Zapamietaj is on, how the dialog is left, and how many saves are
// expected.
struct Closing {
    const char* name;
    bool zapamietaj;
    int how;  // 0 OK, 1 title bar, 2 cancel (stays open)
    int saves;
};

class DodatkiClosing : public Dodatki, public ::testing::WithParamInterface<Closing> {};

// Only OK and the title bar save, once each, and only with Zapamietaj on; Anuluj leaves the dialog
// open and saves nothing.
TEST_P(DodatkiClosing, savesOnOkAndTitleBarOnlyWhenAsked) {
    const Closing& c = GetParam();
    u.SetZapamietaj(c.zapamietaj);
    u.SetKolor(Kolor::Green);
    if (c.how == 0) QTest::mouseClick(W("BOK"), Qt::LeftButton);
    if (c.how == 1) dialog->close();
    if (c.how == 2) QTest::mouseClick(W("BAnuluj"), Qt::LeftButton);
    EXPECT_EQ(saved, c.saves);
    EXPECT_EQ(dialog->isVisible(), c.how == 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, DodatkiClosing,
                         ::testing::Values(Closing{"ok_on", true, 0, 1}, Closing{"titlebar_on", true, 1, 1},
                                           Closing{"cancel_on", true, 2, 0}, Closing{"ok_off", false, 0, 0},
                                           Closing{"titlebar_off", false, 1, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

// The first click turns Zapamietaj on and removes nothing; the second turns it off and removes the
// file straight away, while the dialog stays open.
TEST_F(Dodatki, switchingTheFileOffRemovesItAtOnce) {
    QTest::mouseClick(W("CBZapamietaj"), Qt::LeftButton);
    EXPECT_EQ(removed, 0);
    QTest::mouseClick(W("CBZapamietaj"), Qt::LeftButton);
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(dialog->isVisible());
}

// ------------------------------------------------------------ several children

TEST_F(Dodatki, severalChildrenIsAStandingDecisionUnderTheLockOffAtTheStart) {
    // Kilkoro dzieci sits in the Dodatki group, and its accessible name says it is always kept.
    // Space ticks it, Domyslne leaves it ticked, and Anuluj unticks it on the record and on
    // screen.
    auto* box = W<QCheckBox>("CBDzieci");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QString::fromUtf8("Kilkoro dzieci"));
    EXPECT_EQ(box->accessibleName(), QString::fromUtf8("Kilkoro dzieci (zapamiętywane zawsze)"));
    EXPECT_EQ(box->parentWidget(), W("GroupBox5"));
    EXPECT_FALSE(box->isChecked()) << "off at the start";
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(u.Dzieci());
    QTest::mouseClick(W("BDomyslne"), Qt::LeftButton);
    EXPECT_TRUE(u.Dzieci()) << "the defaults leave it as it is";
    EXPECT_TRUE(box->isChecked());
    QTest::mouseClick(W("BAnuluj"), Qt::LeftButton);
    EXPECT_FALSE(u.Dzieci());
    EXPECT_FALSE(box->isChecked());
}

// ------------------------------------------------------------ the automatic level

TEST_F(Dodatki, theAutomaticLevelIsABoxInDodatkiAndItsLimitsTwoNamedFieldsThatNeverCross) {
    // The limits are spin boxes with their labels as buddies, set from 1 to kLiczbaSzczebli at the
    // start. Lowering the highest to 4 while the rung is 6 pulls the rung to 4; raising the lowest
    // to 9 pushes the highest up to 9. Anuluj turns the level off and restores both limits, with
    // the rung at 1.
    auto* box = W<QCheckBox>("CBPoziomAutomatyczny");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QString::fromUtf8("Poziom automatyczny"));
    EXPECT_EQ(box->parentWidget(), W("GroupBox5"));
    EXPECT_FALSE(box->isChecked()) << "off at the start";
    auto* limits = W<QGroupBox>("GroupBox6");
    ASSERT_NE(limits, nullptr);
    EXPECT_TRUE(dialog->rect().contains(limits->geometry()));
    for (QWidget* other : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != limits && other->isVisible() && !IsFocusRing(other)) {
            EXPECT_FALSE(other->geometry().intersects(limits->geometry())) << other->objectName().toStdString();
        }
    auto* lowest = W<QSpinBox>("ESzczebelNajnizszy");
    auto* highest = W<QSpinBox>("ESzczebelNajwyzszy");
    ASSERT_TRUE(lowest && highest);
    EXPECT_EQ(lowest->accessibleName(), QString::fromUtf8("Najniższy poziom automatyczny"));
    EXPECT_EQ(highest->accessibleName(), QString::fromUtf8("Najwyższy poziom automatyczny"));
    EXPECT_EQ(W<QLabel>("LSzczebelNajnizszy")->buddy(), lowest);
    EXPECT_EQ(W<QLabel>("LSzczebelNajwyzszy")->buddy(), highest);
    EXPECT_EQ(lowest->value(), 1);
    EXPECT_EQ(highest->value(), kLiczbaSzczebli);
    EXPECT_EQ(highest->maximum(), kLiczbaSzczebli);

    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(u.PoziomAutomatyczny());
    u.SetSzczebel(6);
    highest->setFocus(Qt::TabFocusReason);
    highest->selectAll();
    QTest::keyClicks(highest, "4");
    // Enter commits the typed 4, so the record sees it at once.
    QTest::keyClick(highest, Qt::Key_Enter);
    EXPECT_EQ(u.SzczebelNajwyzszy(), 4);
    EXPECT_EQ(u.Szczebel(), 4) << "the child follows the ceiling";
    lowest->setValue(9);
    EXPECT_EQ(u.SzczebelNajnizszy(), 9);
    EXPECT_EQ(highest->value(), 9) << "the highest follows the lowest, in the record and on screen";
    EXPECT_TRUE(W("BAnuluj")->isEnabled());
    QTest::mouseClick(W("BAnuluj"), Qt::LeftButton);
    EXPECT_FALSE(u.PoziomAutomatyczny());
    EXPECT_EQ(lowest->value(), 1);
    EXPECT_EQ(highest->value(), kLiczbaSzczebli);
    EXPECT_EQ(u.Szczebel(), 1);
}

// ------------------------------------------------------------ switch scanning

TEST_F(Dodatki, scanningStandsBelowTheRowsOfTheOtherExtrasNamedAndLastInTheTabOrder) {
    // Each choice's accessible name is "Skanowanie: " plus its caption. The time box starts at 2,0
    // s, written with a decimal comma, and runs from 1 to 5 in steps of 0.5.
    auto* group = W<QGroupBox>("GroupBox5");
    EXPECT_EQ(W<QLabel>("LSkanowanie")->text(), "Skanowanie:");
    const std::vector<std::pair<const char*, const char*>> choices{
        {"RBSkanowanieBrak", "brak"}, {"RBSkanowanieJeden", "jeden przełącznik"}, {"RBSkanowanieDwa", "dwa przełączniki"}};
    for (const auto& [name, caption] : choices) {
        EXPECT_EQ(W<QRadioButton>(name)->text(), QString::fromUtf8(caption));
        EXPECT_EQ(W(name)->accessibleName(), QStringLiteral("Skanowanie: ") + QString::fromUtf8(caption));
    }
    EXPECT_TRUE(W<QRadioButton>("RBSkanowanieBrak")->isChecked()) << "off at the start";
    auto* czas = W<QDoubleSpinBox>("ESkanowanieCzas");
    EXPECT_EQ(czas->text(), QString::fromUtf8("2,0 s"));
    EXPECT_EQ(czas->minimum(), 1.0);
    EXPECT_EQ(czas->maximum(), 5.0);
    EXPECT_EQ(czas->singleStep(), 0.5);
    EXPECT_FALSE(czas->accessibleName().isEmpty());
    // The rows above client y = 142 stay free for the other extras; all fits in the box.
    for (const char* name : {"LSkanowanie", "RBSkanowanieBrak", "RBSkanowanieJeden", "RBSkanowanieDwa",
                             "LSkanowanieCzas", "ESkanowanieCzas"}) {
        QWidget* x = W(name);
        EXPECT_EQ(x->parentWidget(), group) << name;
        // y() is in the group's coordinates, so the bound of 162 adds 20 to the client rows kept
        // free up to 142; adjusted keeps each control one pixel inside the frame.
        EXPECT_GE(x->y(), 20 + 142) << name;
        EXPECT_TRUE(group->rect().adjusted(1, 1, -1, -1).contains(x->geometry())) << name;
    }
    const std::vector<const char*> chain{"CBZapamietaj",     "CBWyniki",          "CBBlokada",
                                         "CBDzieci",         "RBSkanowanieBrak",  "RBSkanowanieJeden",
                                         "RBSkanowanieDwa",  "ESkanowanieCzas"};
    // The scanning controls come right after Kilkoro dzieci in the Tab order, with the time box
    // last.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        QWidget* next = W(chain[i])->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
        EXPECT_EQ(next, W(chain[i + 1])) << chain[i];
    }
}

// One Tab from Kilkoro dzieci reaches Brak, and Down moves to and checks Jeden. Up on the time box
// adds one step, from 2000 to 2500 ms. A typed 4,3 is committed by Tab and goes to the nearest
// step: 4.5 is 0.2 away against 0.3 for 4.0, giving 4500 ms and 4,5 s.
TEST_F(Dodatki, scanningIsSetFromTheKeyboardATypedTimeGoesToTheNearestStep) {
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    W("CBDzieci")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([this] { return W("RBSkanowanieBrak")->hasFocus(); }, 2000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(u.Skanowanie(), Skanowanie::Jeden);
    EXPECT_TRUE(W<QRadioButton>("RBSkanowanieJeden")->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* czas = W<QDoubleSpinBox>("ESkanowanieCzas");
    ASSERT_TRUE(QTest::qWaitFor([&] { return czas->hasFocus(); }, 2000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(u.SkanowanieCzas(), 2500);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4,3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(u.SkanowanieCzas(), 4500);
    EXPECT_EQ(czas->text(), QString::fromUtf8("4,5 s"));
    EXPECT_TRUE(W("BAnuluj")->isEnabled());
}

TEST_F(Dodatki, scanningFollowsTheRecordDefaultsAndCancel) {
    // Setting the record moves the widgets. Anuluj and Domyslne both bring back Brak and 2000 ms,
    // and a value of 1.0 in the box is kept as 1000 ms.
    u.SetSkanowanie(Skanowanie::Dwa);
    u.SetSkanowanieCzas(4000);
    EXPECT_TRUE(W<QRadioButton>("RBSkanowanieDwa")->isChecked());
    EXPECT_EQ(W<QDoubleSpinBox>("ESkanowanieCzas")->value(), 4.0);
    QTest::mouseClick(W("BAnuluj"), Qt::LeftButton);
    EXPECT_EQ(u.Skanowanie(), Skanowanie::Brak);
    EXPECT_EQ(u.SkanowanieCzas(), 2000);
    EXPECT_TRUE(W<QRadioButton>("RBSkanowanieBrak")->isChecked());
    EXPECT_EQ(W<QDoubleSpinBox>("ESkanowanieCzas")->value(), 2.0);
    QTest::mouseClick(W("RBSkanowanieJeden"), Qt::LeftButton);
    W<QDoubleSpinBox>("ESkanowanieCzas")->setValue(1.0);
    EXPECT_EQ(u.Skanowanie(), Skanowanie::Jeden);
    EXPECT_EQ(u.SkanowanieCzas(), 1000);
    QTest::mouseClick(W("BDomyslne"), Qt::LeftButton);
    EXPECT_EQ(u.Skanowanie(), Skanowanie::Brak);
    EXPECT_EQ(u.SkanowanieCzas(), 2000);
    EXPECT_TRUE(W<QRadioButton>("RBSkanowanieBrak")->isChecked());
}

// ------------------------------------------------------------ the file, end to end

class Pamiec : public ::testing::Test {
protected:
    // A fresh temporary folder for each test; File is the per-user settings file under its home.
    fs::path dir;
    fs::path File() const { return dir / "home" / "drobinekplus" / "drobinekplus.conf"; }
    // Collects the messages the file code writes; most tests expect it to stay empty.
    std::ostringstream log;

    // One run of the program: settings record, main window and settings dialog, whose first
    // callback asks the window for the next question. Members are built in declaration order, so
    // pamiec is connected after the other three exist and is destroyed first.
    struct Program {
        TUstawienia s;
        test::RecordingPlayer player;
        test::SeededRandom random{3};
        TFOperacje w{s, player, random, QSize(1366, 768)};
        TFParametry p{s, &w, [this] { w.BDalejClick(); }, [] { return true; }};
        Subscription pamiec;
        Program(const MiejscaPliku& m, std::ostream& log, bool shout = true) {
            w.SetDialogs(&p, nullptr);
            // PodlaczPamiec runs before show, and the test of kept settings expects the first
            // question to use what was kept. shout is passed on as a callback returning it; with
            // false, the system file's Okrzyk ends up as Oklaski.
            pamiec = PodlaczPamiec(s, w, p, m, log, [shout] { return shout; });
            w.show();
        }
    };

    // mkdtemp replaces the XXXXXX in the string's own buffer and creates the folder; a null result
    // fails the setup.
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "drobinek-pamiec-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t;
    }
    void TearDown() override { fs::remove_all(dir); }
    // The home and system places are folders inside the temporary one, so nothing outside it is
    // read or written; the second place is passed as null.
    MiejscaPliku Places() const {
        return Miejsca((dir / "home").c_str(), nullptr, (dir / "etc").c_str());
    }
    // The dialog is shown first, and OK is clicked through its BOK button, as a user would.
    void Ok(Program& prog) {
        prog.p.show();
        QTest::mouseClick(prog.p.findChild<QWidget*>("BOK"), Qt::LeftButton);
    }
};

// The rung the child reaches is written as soon as the game moves it (no dialog is
// opened during play), and the next start begins on it.
TEST_F(Pamiec, theRungReachedIsKeptAtOnceAndTheNextStartBeginsOnIt) {
    // The file turns on keeping and the automatic level. Four right answers, each followed by
    // Next, take the rung from 1 to 3 without the dialog ever being shown. The file already holds
    // Szczebel=3 when the block ends, and the next run starts at rung 3 with that rung's key
    // count.
    fs::create_directories(File().parent_path());
    std::ofstream(File()) << "[Ustawienia]\nZapamietaj=true\nPoziomAutomatyczny=true\n";
    {
        Program prog(Places(), log);
        ASSERT_TRUE(prog.s.PoziomAutomatyczny());
        prog.w.BDalejClick();  // the first question on the ladder: rung 1, the quick start
        ASSERT_EQ(prog.s.Szczebel(), 1);
        for (int i = 0; i < 4; ++i) {
            prog.w.game().PressKey(test::RightPosition(prog.w.game().question()));
            prog.w.game().Next();
        }
        ASSERT_EQ(prog.s.Szczebel(), 3);
        EXPECT_FALSE(prog.p.isVisible());
    }
    EXPECT_THAT(test::Read(File()), HasSubstr("Szczebel=3"));
    Program next(Places(), log);
    EXPECT_EQ(next.s.Szczebel(), 3);
    EXPECT_EQ(next.w.game().question().LiczbaKlawiszy, SzczebelNr(3).klawisze);
    EXPECT_TRUE(log.str().empty()) << log.str();
}

// Dzieci is written with Zapamietaj off, while the colour chosen in the same run is not; the next
// run gets Dzieci back and the colour at Black.
TEST_F(Pamiec, severalChildrenIsKeptWithoutKeepingTheSettingsAndNothingElseIs) {
    {
        Program prog(Places(), log);
        prog.p.show();
        QTest::mouseClick(prog.p.findChild<QWidget*>("CBDzieci"), Qt::LeftButton);
        prog.s.SetKolor(Kolor::Red);
        Ok(prog);
    }
    EXPECT_THAT(test::Read(File()), HasSubstr("\nDzieci=true\n"));
    EXPECT_THAT(test::Read(File()), Not(HasSubstr("Kolor")));
    Program next(Places(), log);
    EXPECT_TRUE(next.s.Dzieci());
    EXPECT_EQ(next.s.Kolor(), Kolor::Black);
    EXPECT_EQ(log.str(), "");
}

// The automatic level at rung 5 with Zapamietaj off writes no file.
TEST_F(Pamiec, withoutKeepingTheSettingsTheRungIsNeverWritten) {
    Program prog(Places(), log);
    prog.s.SetPoziomAutomatyczny(true);
    prog.s.SetSzczebel(5);
    prog.w.BDalejClick();
    EXPECT_FALSE(fs::exists(File()));
}

// OK, and a close from the title bar, with keeping off create not even the home folder.
TEST_F(Pamiec, withTheOptionOffNothingIsWritten) {
    Program prog(Places(), log);
    prog.p.show();
    prog.s.SetKolor(Kolor::Red);
    Ok(prog);
    prog.p.show();
    prog.p.close();
    EXPECT_FALSE(fs::exists(dir / "home"));
    EXPECT_EQ(log.str(), "");
}

// With Zapamietaj ticked, BMinus taking the default 4 keys to 3 and the square shape chosen, OK
// writes the file, and the next run starts with these values. Unticking removes the file at once,
// and closing the dialog writes nothing again.
TEST_F(Pamiec, keptSettingsComeBackAtTheNextStartBeforeTheFirstQuestion) {
    {
        Program prog(Places(), log);
        prog.p.show();
        QTest::mouseClick(prog.p.findChild<QWidget*>("CBZapamietaj"), Qt::LeftButton);
        QTest::mouseClick(prog.p.findChild<QWidget*>("BMinus"), Qt::LeftButton);  // 3 keys
        prog.s.SetKsztalt(Ksztalt::Square);
        Ok(prog);
        ASSERT_TRUE(fs::exists(File()));
    }
    Program next(Places(), log);
    EXPECT_EQ(next.s.Poziom(), 3);
    EXPECT_EQ(next.s.Ksztalt(), Ksztalt::Square);
    EXPECT_TRUE(next.s.Zapamietaj());
    EXPECT_EQ(next.w.keys().size(), 3u) << "the first question already has the kept number of keys";
    next.p.show();
    QTest::mouseClick(next.p.findChild<QWidget*>("CBZapamietaj"), Qt::LeftButton);
    EXPECT_FALSE(fs::exists(File())) << "switched off: the file goes at once";
    next.p.close();
    EXPECT_FALSE(fs::exists(File())) << "and nothing is written again";
    EXPECT_EQ(log.str(), "");
}

// Only the system file exists. With the shout callback false, Okrzyk comes back as Oklaski. Poziom
// is expected as 2, matching NPLiczba, with two keys, and the log names both keys. Nothing is
// created under home.
TEST_F(Pamiec, theSystemFileGivesStartValuesAndAMissingShoutBecomesTheApplause) {
    fs::create_directories(dir / "etc" / "drobinekplus");
    std::ofstream(dir / "etc" / "drobinekplus" / "drobinekplus.conf")
        << "[Ustawienia]\nNagroda=Okrzyk\nPoziom=6\nNPLiczba=2\nNoRepeat=true\nPolicz=true\n";
    Program prog(Places(), log, false);
    EXPECT_EQ(prog.s.Nagroda(), Nagroda::Oklaski);
    EXPECT_EQ(prog.s.Poziom(), 2);
    EXPECT_TRUE(prog.s.Policz());
    EXPECT_EQ(prog.w.keys().size(), 2u);
    EXPECT_THAT(log.str(), HasSubstr("Nagroda"));
    EXPECT_THAT(log.str(), HasSubstr("Poziom"));
    EXPECT_FALSE(fs::exists(dir / "home")) << "reading writes nothing";
}

// ------------------------------------------------------------ the command line

struct Args {
    // One command line: the arguments after the program name, the expected return (none when the
    // program goes on), and text each stream must contain; an empty text means the stream stays
    // empty.
    const char* name;
    std::vector<const char*> argv;
    std::optional<int> code;
    const char* out;
    const char* err;
};

class CommandLine : public ::testing::TestWithParam<Args> {};

TEST_P(CommandLine, printsAndExitsOrLetsTheProgramGoOn) {
    const Args& a = GetParam();
    // argv[0] is the program's name, as on a real start.
    std::vector<const char*> argv{"drobinekplus"};
    argv.insert(argv.end(), a.argv.begin(), a.argv.end());
    std::ostringstream out, err;
    EXPECT_EQ(LiniaKomend(static_cast<int>(argv.size()), argv.data(), out, err), a.code);
    EXPECT_THAT(out.str(), HasSubstr(a.out));
    EXPECT_THAT(err.str(), HasSubstr(a.err));
    // HasSubstr with an empty text always matches, so an empty expectation is checked here as a
    // wholly empty stream.
    if (!*a.out) {
        EXPECT_EQ(out.str(), "");
    }
    if (!*a.err) {
        EXPECT_EQ(err.str(), "");
    }
    const std::string e = err.str();
    // Code 2 must come with exactly two newline characters on the error stream.
    if (a.code == 2) {
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 2) << "one error line and a hint";
    }
}

// --help wins even after an unknown option. Everything after a lone -- is an argument, so --help
// or a Qt option there gives code 2; before it, Qt's own options let the program go on. An escape
// byte in an unknown option is echoed as ?, and a long option is shortened with .... --lang takes
// pl, uk or en as a separate value or after =, and a missing value is an error.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLine,
    ::testing::Values(
        Args{"none", {}, std::nullopt, "", ""},
        Args{"help", {"--help"}, 0, "drobinekplus.conf", ""},
        Args{"short_help", {"-h"}, 0, "/etc/xdg/drobinekplus", ""},
        Args{"version", {"--version"}, 0, "DrobinekPlus " DROBINEK_VERSION "\n", ""},
        Args{"help_wins_over_unknown", {"--nie-ma", "--help"}, 0, "Użycie", ""},
        Args{"unknown", {"--glosno"}, 2, "", "nieznana opcja „--glosno”"},
        Args{"argument", {"plik.txt"}, 2, "", "--help"},
        Args{"qt_options_pass", {"-platform", "offscreen", "--style=fusion", "-reverse"}, std::nullopt, "", ""},
        Args{"control_characters_not_echoed", {"--\x1b[2J"}, 2, "", "--?[2J"},
        Args{"echo_cut_on_a_letter", {"--" "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa" "żż"}, 2, "",
             "aaaaaaa...”"},
        Args{"help_says_what_each_key_means", {"--help"}, 0, "\n  NoRepeat=true|false – wszystkie klawisze", ""},
        Args{"help_names_the_lock", {"--help"}, 0, "\n  Blokada=true|false – menu i odnośnik pomocy", ""},
        Args{"help_names_the_group_line", {"-h"}, 0, "Pierwszy wiersz ustawień to [Ustawienia]", ""},
        Args{"double_dash_alone_ends_the_options", {"--"}, std::nullopt, "", ""},
        Args{"after_double_dash_help_is_an_argument", {"--", "--help"}, 2, "", "nieoczekiwany argument „--help”"},
        Args{"after_double_dash_a_qt_option_is_an_argument", {"--", "-reverse"}, 2, "", "nieoczekiwany argument"},
        Args{"language", {"--lang", "uk"}, std::nullopt, "", ""},
        Args{"language_with_equals", {"--lang=EN", "-style", "fusion"}, std::nullopt, "", ""},
        Args{"language_unknown", {"--lang", "de"}, 2, "", "nieznany język „de” (dozwolone: pl, uk, en)"},
        Args{"language_missing", {"--lang"}, 2, "", "opcja „--lang” wymaga kodu języka"},
        Args{"language_value_after_double_dash", {"--lang", "--", "uk"}, 2, "", "wymaga kodu języka"},
        Args{"help_names_the_language_option", {"--lang=en", "--help"}, 0, "\n      --lang KOD język okien", ""},
        Args{"help_names_the_voice_language", {"-h"}, 0, "\n  JezykGlosu=pl|uk|en – ", ""}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace drobinek
