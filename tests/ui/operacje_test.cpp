// The main window and its keys, offscreen: picks, judging on screen, the next
// question, the number's word and the replay button.
#include <QTimer>
#include <QAction>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sound/glos.h"
#include "support/fake_clock.h"
#include "support/fakes.h"
#include "support/window.h"
#include "ui/u_operacje.h"
#include "ui/u_oprogramie.h"

#include <QDialog>
#include <QPlainTextEdit>

using namespace drobinek;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each test gets a fresh window built at a fixed 1366x768 size, with a player that records what it
// is asked to play, a random source seeded with 7 so the questions repeat from run to run, and a
// fake clock whose factory feeds the window's timers, so time moves only when a test advances it.
class Okno : public ::testing::Test {
protected:
    TUstawienia s;
    test::RecordingPlayer player;
    test::SeededRandom random{7};
    test::FakeClock clock;
    // Declared after the fields it is built from, so it is destroyed first, while the settings,
    // player, random source and clock it was given still exist.
    std::unique_ptr<TFOperacje> w;

    void SetUp() override {
        // The explicit size fixes the window's layout, where the screen test lets the window
        // measure the real screen; show() runs the first-show work that the next test checks.
        w = std::make_unique<TFOperacje>(s, player, random, QSize(1366, 768), clock.Factory());
        w->show();
    }

    int Target() const { return test::Target(*w); }
    TMojPanel* RightKey() const { return test::RightKey(*w); }
    // RightKey is the key whose value is the current target; WrongKey is another key and can be
    // null, which PickContract asserts against before using it.
    TMojPanel* WrongKey() const { return test::WrongKey(*w); }
    // A click on the key's face, where no digit or shape lies.
    static void Click(TMojPanel* k) {
        // Guards that the point really is bare face: a press on a shape or the digit gives its
        // picks at other moments (see PickCase), so a stray child here would change what the test
        // measures.
        EXPECT_EQ(k->childAt(test::Face(*k)), nullptr);
        test::ClickFace(k);
    }
    // Counts only applause clips in the recorded list, so a shout reward, which plays a file, is
    // not counted here.
    int Awards() const {
        return static_cast<int>(std::count(player.played.begin(), player.played.end(), "clip:oklaski"));
    }
};

}  // namespace

TEST_F(Okno, firstShowAppliesDefaultsAndStartsAQuestion) {
    EXPECT_EQ(w->windowTitle(), "DrobinekPlus");
    ASSERT_EQ(w->keys().size(), 4u);
    EXPECT_EQ(w->game().question().LiczbaKlawiszy, 4);
    EXPECT_FALSE(w->bDalej()->isEnabled());
    EXPECT_TRUE(w->bGraj()->isVisible());
    // The number is painted, never a label of its own.
    EXPECT_TRUE(w->klient()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).isEmpty());
    // The number's word is due at once but is spoken only 300 ms later (see
    // theWordComes300msAfterTheQuestionOnce).
    EXPECT_TRUE(w->game().voice().WordDue());
    EXPECT_NE(RightKey(), nullptr) << "the target is the value of a key on screen";
    for (TMojPanel* k : w->keys()) {
        EXPECT_FALSE(k->isChecked());
        EXPECT_TRUE(k->isEnabled());
        EXPECT_EQ(k->Cyfra->text(), QString::number(k->GetValue()));
        EXPECT_TRUE(k->Cyfra->isVisible());
        int shown = 0;
        for (TMojShape* sh : k->Shapy) shown += sh->isVisible() ? 1 : 0;
        // A key shows exactly as many shapes as its value, so a key worth 0 shows none, and the
        // rest of its slots stay hidden.
        EXPECT_EQ(shown, k->GetValue());
    }
}

TEST_F(Okno, designOfButtonsAndMenu) {
    EXPECT_EQ(w->bDalej()->text(), "--------->");
    EXPECT_TRUE(w->bDalej()->font().bold());
    EXPECT_EQ(w->bDalej()->palette().color(QPalette::Active, QPalette::ButtonText), QColor(0, 0x80, 0));
    EXPECT_TRUE(w->bGraj()->text().isEmpty());
    EXPECT_EQ(w->bGraj()->toolTip(), "odegraj raz jeszcze");
    EXPECT_EQ(w->menuItem1()->text(), "Ustawienia");
    // The middle menu item is 73 blanks and disabled, so it can never be chosen.
    EXPECT_EQ(w->menuItem2()->text(), QString(73, QLatin1Char(' ')));
    EXPECT_FALSE(w->menuItem2()->isEnabled());
    EXPECT_EQ(w->menuItem3()->text(), "o programie");
}

// Where the press lands, which button, where the release lands; picks after the
// press and after the release; whether the key ends pressed.
enum class Gdzie { Face, Shape, Digit };
struct PickCase {
    const char* name;
    Gdzie gdzie;
    Qt::MouseButton button;
    bool releaseInside;
    // Counts of toggled signals: a pick checks and then unchecks the key, so one face click
    // released inside shows as 2 at release, while a shape or the digit gives 1 at the press and 1
    // at the release.
    int picksAtPress;
    int picksAtRelease;
};

// Lets gtest print a case by its name instead of dumping the raw struct.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class PickContract : public Okno, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickContract, givesPicksAtTheRightMoments) {
    const PickCase c = GetParam();
    // A wrong key keeps the other keys enabled and the next button off, so nothing after the first
    // pick changes the key under test.
    TMojPanel* k = WrongKey();  // judging stays out of the way
    ASSERT_NE(k, nullptr);
    QWidget* target = k;
    QPoint at = test::Face(*k);
    if (c.gdzie == Gdzie::Shape) {
        target = k->Shapy[0];
        ASSERT_TRUE(target->isVisible());
        at = target->rect().center();
    } else if (c.gdzie == Gdzie::Digit) {
        target = k->Cyfra;
        at = target->rect().center();
    }
    // Checks that the point hits the intended child, or no child for the face, so each row really
    // tests what its name says.
    ASSERT_EQ(k->childAt(target->mapTo(k, at)), c.gdzie == Gdzie::Face ? nullptr : target);
    QSignalSpy picks(k, &QAbstractButton::toggled);
    QTest::mousePress(target, c.button, {}, at);
    EXPECT_EQ(picks.count(), c.picksAtPress);
    // (-400, -400) lies outside every key, which makes the release an outside one.
    QTest::mouseRelease(target, c.button, {}, c.releaseInside ? at : QPoint(-400, -400));
    EXPECT_EQ(picks.count(), c.picksAtPress + c.picksAtRelease);
    // Whatever the row, the key never stays checked after the release.
    EXPECT_FALSE(k->isChecked());
}

// Read a row as press place, button, release inside or not, then picks at the press and at the
// release; for example, a right-button press on a shape still gives 1 + 1 picks, while on the face
// it gives 0 + 0.
INSTANTIATE_TEST_SUITE_P(
    Table, PickContract,
    ::testing::Values(PickCase{"faceReleasedInside", Gdzie::Face, Qt::LeftButton, true, 0, 2},
                      PickCase{"faceReleasedOutside", Gdzie::Face, Qt::LeftButton, false, 0, 0},
                      PickCase{"shapeReleasedInside", Gdzie::Shape, Qt::LeftButton, true, 1, 1},
                      PickCase{"shapeReleasedOutside", Gdzie::Shape, Qt::LeftButton, false, 1, 1},
                      PickCase{"digitReleasedInside", Gdzie::Digit, Qt::LeftButton, true, 1, 1},
                      PickCase{"digitReleasedOutside", Gdzie::Digit, Qt::LeftButton, false, 1, 1},
                      PickCase{"shapeSecondaryButton", Gdzie::Shape, Qt::RightButton, true, 1, 1},
                      PickCase{"digitSecondaryButton", Gdzie::Digit, Qt::RightButton, true, 1, 1},
                      PickCase{"faceSecondaryButton", Gdzie::Face, Qt::RightButton, true, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Okno, spaceBarPicksLikeAClickAndLeavesTheKeyUnpressed) {
    TMojPanel* k = WrongKey();
    k->setFocus();
    QSignalSpy picks(k, &QAbstractButton::toggled);
    QTest::keyClick(k, Qt::Key_Space);
    // One space press picks the way a face click does: two toggles, checked then unchecked.
    EXPECT_EQ(picks.count(), 2);
    EXPECT_FALSE(k->isChecked());
    QTest::keyClick(k, Qt::Key_Space);
    // A second press adds two more toggles, 4 in all, so the key does not get stuck.
    EXPECT_EQ(picks.count(), 4);
    EXPECT_FALSE(k->isChecked());
}

TEST_F(Okno, hiddenDigitMakesItsPlaceFace) {
    s.SetShowCyfry(false);
    w->BDalejClick();
    TMojPanel* k = WrongKey();
    EXPECT_FALSE(k->Cyfra->isVisible());
    const QPoint digitPlace = k->Cyfra->geometry().center();
    // The hidden digit keeps its geometry but no longer counts as a child at its centre, so that
    // spot takes the face path: 0 picks at the press and 2 at the release.
    EXPECT_EQ(k->childAt(digitPlace), nullptr);
    QSignalSpy picks(k, &QAbstractButton::toggled);
    QTest::mousePress(k, Qt::LeftButton, {}, digitPlace);
    EXPECT_EQ(picks.count(), 0);
    QTest::mouseRelease(k, Qt::LeftButton, {}, digitPlace);
    EXPECT_EQ(picks.count(), 2);
}

TEST_F(Okno, wrongPickChangesNothing) {
    TMojPanel* k = WrongKey();
    // A face click, then a shape click below, both on a wrong key; neither may grey, enlarge,
    // award or enable anything.
    Click(k);
    QTest::mouseClick(k->Shapy[0], Qt::LeftButton);
    for (TMojPanel* other : w->keys()) {
        EXPECT_TRUE(other->isEnabled());
        EXPECT_EQ(other->Shapy[0]->GetSlot().fill, clBlack);
        EXPECT_FALSE(other->Cyfra->font().bold());
    }
    EXPECT_FALSE(w->bDalej()->isEnabled());
    EXPECT_EQ(Awards(), 0);
    EXPECT_FALSE(w->game().question().NagrodaDana);
}

TEST_F(Okno, rightPickGreysTheOthersShowsBigDigitAndEnablesNext) {
    TMojPanel* right = RightKey();
    // Judging happens on the press of a shape: the key is checked and the next button is on before
    // the release, with exactly one applause already played.
    QTest::mousePress(right->Shapy[0], Qt::LeftButton);  // held down: judged already
    EXPECT_TRUE(right->isChecked());
    EXPECT_TRUE(w->bDalej()->isEnabled());
    EXPECT_EQ(Awards(), 1);
    QTest::mouseRelease(right->Shapy[0], Qt::LeftButton);
    for (TMojPanel* k : w->keys()) {
        if (k == right) continue;
        EXPECT_FALSE(k->isEnabled());
        EXPECT_FALSE(k->Cyfra->isEnabled());
        for (TMojShape* sh : k->Shapy) {
            EXPECT_EQ(sh->GetSlot().fill, clSilver);
            EXPECT_EQ(sh->GetSlot().outline, clSilver);
        }
        int shown = 0;
        for (TMojShape* sh : k->Shapy) shown += sh->isVisible() ? 1 : 0;
        // Greying recolours every slot but must not show the slots that were hidden because they
        // are beyond the key's value.
        EXPECT_EQ(shown, k->GetValue()) << "greying keeps the hidden slots hidden";
    }
    EXPECT_TRUE(right->isEnabled());
    // The right key's digit moves to (6, 8) and becomes 24 pt, bold and red.
    EXPECT_EQ(right->Cyfra->pos(), QPoint(6, 8));
    EXPECT_EQ(right->Cyfra->font().pointSize(), 24);
    EXPECT_TRUE(right->Cyfra->font().bold());
    EXPECT_EQ(right->Cyfra->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
    // And it is drawn red: some pixel of the digit is pure-ish red.
    const QImage drawn = right->Cyfra->grab().toImage();
    bool red = false;
    for (int y = 0; y < drawn.height() && !red; ++y)
        for (int x = 0; x < drawn.width() && !red; ++x) {
            const QColor c = drawn.pixelColor(x, y);
            red = c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    EXPECT_TRUE(red) << "the big digit is painted red";
    // Only the other keys are greyed: the right key's own shapes stay black.
    EXPECT_EQ(right->Shapy[0]->GetSlot().fill, clBlack);
}

TEST_F(Okno, bigDigitShowsEvenWithoutHintsAndNotAtAllWithoutWCC) {
    s.SetShowCyfry(false);
    w->BDalejClick();
    Click(RightKey());
    // With digits hidden the right digit is still shown big after a right answer.
    EXPECT_TRUE(RightKey()->Cyfra->isVisible());
    EXPECT_EQ(RightKey()->Cyfra->font().pointSize(), 24);

    s.SetShowCyfry(true);
    s.SetWCC(false);
    w->BDalejClick();
    TMojPanel* right = RightKey();
    const QPoint before = right->Cyfra->pos();
    Click(right);
    EXPECT_TRUE(w->bDalej()->isEnabled());
    // With WCC off the digit keeps its place and its 12 pt size, yet the next button is still
    // enabled.
    EXPECT_EQ(right->Cyfra->pos(), before);
    EXPECT_EQ(right->Cyfra->font().pointSize(), 12);
}

TEST_F(Okno, oneRewardPerQuestionWhateverThePicks) {
    TMojPanel* right = RightKey();
    // Six picks in all on the right key, through the face, a shape and the digit with the right
    // button, still earn one reward for the question.
    Click(right);                                          // two picks
    QTest::mouseClick(right->Shapy[0], Qt::LeftButton);    // two more
    QTest::mouseClick(right->Cyfra, Qt::RightButton);      // two more
    EXPECT_EQ(Awards(), 1);
    EXPECT_EQ(w->game().AwardsPlayed(), 1);
    // The next question allows one more reward, so the count reaches 2.
    w->BDalejClick();
    Click(RightKey());
    EXPECT_EQ(Awards(), 2);
}

TEST_F(Okno, noAwardThenApplauseWithoutNewQuestionRewardsOnce) {
    s.SetNagroda(Nagroda::NoAward);
    TMojPanel* right = RightKey();
    Click(right);
    // NoAward plays nothing and leaves NagrodaDana false, so the question still has its reward to
    // give.
    EXPECT_EQ(Awards(), 0);
    EXPECT_FALSE(w->game().question().NagrodaDana);
    s.SetNagroda(Nagroda::Oklaski);
    // After switching to applause, the next right pick plays it once; the further pick adds
    // nothing because the reward is now given.
    Click(right);
    Click(right);
    EXPECT_EQ(Awards(), 1);
}

TEST_F(Okno, shoutRewardPlaysTheShoutFile) {
    s.SetNagroda(Nagroda::Okrzyk);
    Click(RightKey());
    // The shout is played as a file by its path, not as a named clip.
    EXPECT_THAT(player.played, Contains("file:" + ShoutPath()));
}

TEST_F(Okno, greyedKeysTakeNoInput) {
    Click(RightKey());
    TMojPanel* grey = WrongKey();
    ASSERT_FALSE(grey->isEnabled());
    QSignalSpy picks(grey, &QAbstractButton::toggled);
    QTest::mouseClick(grey, Qt::LeftButton, {}, test::Face(*grey));
    QTest::mouseClick(grey->Shapy[0], Qt::LeftButton);
    QTest::mouseClick(grey->Cyfra, Qt::LeftButton);
    grey->setFocus();
    QTest::keyClick(grey, Qt::Key_Space);
    // The greyed key ignores the face, a shape, the digit and the space bar: no toggles at all.
    EXPECT_EQ(picks.count(), 0);
    EXPECT_FALSE(grey->isChecked());
}

TEST_F(Okno, nextQuestionReplacesAllKeys) {
    // Two plus clicks take the key count from 4 to 6 for the next question; the four minus clicks
    // below take it to 2.
    s.BPlusClick();
    s.BPlusClick();
    w->BDalejClick();
    ASSERT_EQ(w->keys().size(), 6u);
    const std::vector<TMojPanel*> before = w->keys();
    // QPointer becomes null when its key is deleted, which is how the test sees that the old keys
    // were freed.
    std::vector<QPointer<TMojPanel>> old(before.begin(), before.end());
    for (int i = 0; i < 4; ++i) s.BMinusClick();
    w->BDalejClick();
    EXPECT_EQ(w->keys().size(), 2u);
    EXPECT_EQ(w->game().question().LiczbaKlawiszy, 2);
    for (const auto& k : old) EXPECT_TRUE(k.isNull()) << "the old keys are freed";
    int onScreen = 0;
    // Counting the client's children as well makes sure that no old key is left hanging in the
    // client area.
    for (QObject* c : w->klient()->children()) onScreen += dynamic_cast<TMojPanel*>(c) ? 1 : 0;
    EXPECT_EQ(onScreen, 2);
}

TEST_F(Okno, nextButtonStartsANewQuestionAndIsDisabledAgain) {
    Click(RightKey());
    ASSERT_TRUE(w->bDalej()->isEnabled());
    // The replay button is hidden here by hand, so its return can only come from the new question.
    w->bGraj()->hide();
    QTest::mouseClick(w->bDalej(), Qt::LeftButton);
    EXPECT_FALSE(w->bDalej()->isEnabled());
    EXPECT_TRUE(w->bGraj()->isVisible());
    for (TMojPanel* k : w->keys()) EXPECT_TRUE(k->isEnabled());
}

TEST_F(Okno, theWordComes300msAfterTheQuestionOnce) {
    const std::string word = "clip:s_" + w->LLiczba().toStdString();
    // At 299 ms nothing has played; the extra 1 ms makes exactly 300 and brings the word
    // "clip:s_<number>".
    clock.Advance(299);
    EXPECT_THAT(player.played, IsEmpty());
    clock.Advance(1);
    EXPECT_THAT(player.played, ElementsAre(word));
    EXPECT_FALSE(w->game().voice().WordDue());
    // A further minute adds nothing: the word plays once per question.
    clock.Advance(60000);
    EXPECT_THAT(player.played, ElementsAre(word));
}

// What the speak timer and then the replay button say: voice on or off, the target 0
// or not, and the word chosen for 0.
struct SpeakCase {
    const char* name;
    bool glos;
    bool zeroTarget;
    Pronounce pronounce;
    const char* zeroClip;  // the word for 0 (unused for another target)
};
void PrintTo(const SpeakCase& c, std::ostream* os) { *os << c.name; }

class Speak : public Okno, public ::testing::WithParamInterface<SpeakCase> {};

TEST_P(Speak, timerSpeaksTheTargetOnceWhenTheVoiceIsOnAndReplayAlways) {
    const SpeakCase& c = GetParam();
    // Letting the first question's word play out keeps it out of the recorded list before the
    // settings change.
    clock.Advance(300);  // the first question's word is over
    s.SetGlos(c.glos);
    s.SetZero(true);
    s.SetPronounce(c.pronounce);
    w->BDalejClick();
    // Draws up to 200 new questions until the target is 0 or non-zero, as the row asks; the assert
    // right after fails if none turned up.
    for (int i = 0; i < 200 && (Target() == 0) != c.zeroTarget; ++i) w->BDalejClick();
    ASSERT_EQ(Target() == 0, c.zeroTarget);
    player.played.clear();
    // For a zero target the spoken clip depends on the Pronounce row, otherwise it is s_ followed
    // by the target.
    const std::string word = c.zeroTarget ? std::string("clip:") + c.zeroClip : "clip:s_" + std::to_string(Target());

    clock.Advance(300);
    // 300 ms after the last question the word is no longer due; the extra second below shows that
    // the timer does not speak again.
    ASSERT_FALSE(w->game().voice().WordDue());
    clock.Advance(1000);
    if (c.glos) {
        EXPECT_THAT(player.played, ElementsAre(word)) << "the timer speaks once";
    } else {
        EXPECT_THAT(player.played, IsEmpty()) << "the voice is off";
    }

    player.played.clear();
    QTest::mouseClick(w->bGraj(), Qt::LeftButton);
    // The replay button speaks even with the voice off, then hides itself until the next question
    // shows it again.
    EXPECT_THAT(player.played, ElementsAre(word)) << "the replay speaks whether the voice is on or not";
    EXPECT_FALSE(w->bGraj()->isVisible());
    w->BDalejClick();
    EXPECT_TRUE(w->bGraj()->isVisible());
}

// The Zero, Nic, Puste and NieMa rows give s_0, s_nic, s_puste and s_niema for a target of 0; with
// the voice off the timer is silent and only the replay speaks.
INSTANTIATE_TEST_SUITE_P(
    Table, Speak,
    ::testing::Values(SpeakCase{"VoiceOnNotZero", true, false, Pronounce::Nic, ""},
                      SpeakCase{"VoiceOnZeroAsZero", true, true, Pronounce::Zero, "s_0"},
                      SpeakCase{"VoiceOnZeroAsNic", true, true, Pronounce::Nic, "s_nic"},
                      SpeakCase{"VoiceOnZeroAsPuste", true, true, Pronounce::Puste, "s_puste"},
                      SpeakCase{"VoiceOnZeroAsNieMa", true, true, Pronounce::NieMa, "s_niema"},
                      SpeakCase{"VoiceOffNotZero", false, false, Pronounce::Zero, ""},
                      SpeakCase{"VoiceOffZeroAsNic", false, true, Pronounce::Nic, "s_nic"}),
    [](const ::testing::TestParamInfo<SpeakCase>& i) { return std::string(i.param.name); });

// A question started within the 300 ms wait does not restart it: with questions at 0 and 150 ms
// the word comes at 300, and it names the target standing then.
TEST_F(Okno, aSecondQuestionWithinTheWaitKeepsTheFirstMoment) {
    clock.Advance(300);
    player.played.clear();
    w->BDalejClick();
    clock.Advance(150);
    w->BDalejClick();  // a second question while the word is due
    clock.Advance(149);
    EXPECT_THAT(player.played, IsEmpty());
    clock.Advance(1);  // 300 ms after the first, not the second
    EXPECT_FALSE(w->game().voice().WordDue());
    clock.Advance(1000);
    // It fired once, and spoke the target standing at that moment.
    EXPECT_THAT(player.played, ElementsAre("clip:s_" + w->LLiczba().toStdString()));
}

TEST(OknoMenu, firstShowWritesTheTitleLineAndTheMenuPlacesTheDialogs) {
    TUstawienia s;
    test::RecordingPlayer player;
    test::SeededRandom random;
    TFOperacje w(s, player, random, QSize(1366, 768));
    QDialog parametry(&w);
    TFOprogramie oprogramie(&w);
    w.SetDialogs(&parametry, &oprogramie);
    w.show();
    // For a 1366x768 size, the first show puts the main window at (244, 0).
    ASSERT_EQ(w.pos(), QPoint(244, 0));
    const auto* memo = oprogramie.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("DrobinekPlus " DROBINEK_VERSION));
    EXPECT_FALSE(oprogramie.windowIcon().isNull());

    QPoint shownAt;
    // A zero timer runs inside the dialog's own event loop once the menu opens it: it records the
    // state, then closes the dialog so trigger() can return.
    QTimer::singleShot(0, &oprogramie, [&] {
        shownAt = oprogramie.pos();
        oprogramie.close();
    });
    w.menuItem3()->trigger();
    // Worked example: main window at (244, 0), so the box goes to 244 - 50 = 194 and 0 + 23 = 23.
    EXPECT_EQ(shownAt, QPoint(194, 23)) << "top + 23, left - 50 of the main window";

    bool opened = false;
    QTimer::singleShot(0, &parametry, [&] {
        opened = parametry.isVisible() && parametry.isModal();
        parametry.close();
    });
    w.menuItem1()->trigger();
    EXPECT_TRUE(opened) << "Ustawienia opens the settings dialog modally";
}
