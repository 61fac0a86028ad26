// Playing from the keyboard, offscreen: the press keys on every control, the focus
// after a pick and after "next", the ring only while the keyboard is in use, the
// menu from F10 or Alt, and the names assistive technology reads.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/window.h"
#include "ui/accessibility.h"
#include "ui/focus_ring.h"
#include "ui/u_operacje.h"

using namespace drobinek;

namespace {

// One row of the press-key table: the name gtest appends to each test, the key sent, and the
// modifiers sent with it.
struct PressKey {
    const char* name;
    Qt::Key key;
    // Keypad Enter arrives in Qt as Key_Enter with KeypadModifier, so the row sends both to match
    // the event a real numeric keypad produces.
    Qt::KeyboardModifiers modifiers;
};

// Every TEST_P of PressKeys runs once per row here, so each expectation must hold for Space,
// Return and keypad Enter alike.
const PressKey kPressKeys[] = {
    {"Space", Qt::Key_Space, Qt::NoModifier},
    {"Enter", Qt::Key_Return, Qt::NoModifier},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier},
};

// Fixture giving each test a freshly shown 1366x768 TFOperacje. w is declared last, so it is built
// after s, player and random and destroyed before them.
class Okno : public ::testing::Test {
protected:
    TUstawienia s;
    test::RecordingPlayer player;
    test::SeededRandom random{11};
    std::unique_ptr<TFOperacje> w;

    // The wait for an active window matters: every press goes to QApplication::focusWidget(),
    // which has nothing to return until the window is active, so Press would fail at once.
    void SetUp() override {
        w = std::make_unique<TFOperacje>(s, player, random, QSize(1366, 768));
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    // The widget that currently holds keyboard focus, so presses follow the focus the way a real
    // keyboard's do.
    static QWidget* Focus() { return QApplication::focusWidget(); }
    // A failed ASSERT in this void helper ends only the helper, not the test; the checks after a
    // call still run and report their own failures.
    static void Press(const PressKey& k) {
        ASSERT_NE(Focus(), nullptr);
        QTest::keyClick(Focus(), k.key, k.modifiers);
    }
    // True as soon as any key is found checked; a window with no keys gives false.
    static bool AnyChecked(const TFOperacje& win) {
        for (TMojPanel* k : win.keys())
            if (k->isChecked()) return true;
        return false;
    }
};

// The fixture combined with a PressKey parameter, so these tests share Okno's setup.
class PressKeys : public Okno, public ::testing::WithParamInterface<PressKey> {};

}  // namespace

// Covers a whole question by keyboard: focus starts on the first key, a right pick sends it to
// bDalej, and a second press of the same key builds a new question whose first key takes the
// focus.
TEST_P(PressKeys, rightKeyThenNextAnswerAWholeQuestion) {
    const PressKey k = GetParam();
    ASSERT_EQ(Focus(), w->keys().front()) << "a question starts on its first key";
    TMojPanel* right = test::RightKey(*w);
    right->setFocus();
    // The right key is pressed, yet it must end unchecked, bDalej must become enabled and focus
    // must move to bDalej.
    Press(k);
    EXPECT_FALSE(AnyChecked(*w)) << "the pick leaves the key unpressed";
    EXPECT_TRUE(w->bDalej()->isEnabled());
    EXPECT_EQ(Focus(), w->bDalej()) << "a right pick moves on to the next button";

    // The key count is kept so the new question can be checked to have as many keys as the old
    // one.
    const int before = w->game().question().LiczbaKlawiszy;
    // A QPointer nulls itself when its widget is deleted, so isNull below shows the old keys were
    // destroyed and rebuilt rather than relabelled.
    const QPointer<QWidget> oldFirst = w->keys().front();
    // Focus is now on bDalej, so this second press answers "next".
    Press(k);
    ASSERT_FALSE(w->keys().empty());
    EXPECT_TRUE(oldFirst.isNull()) << "a new question was built";
    EXPECT_EQ(w->game().question().LiczbaKlawiszy, before);
    EXPECT_EQ(Focus(), w->keys().front()) << "and the focus is back on its first key";
    EXPECT_FALSE(w->bDalej()->isEnabled());
}

// A wrong pick must change nothing visible: no key checked, bDalej still disabled, focus unmoved
// and every key still enabled.
TEST_P(PressKeys, wrongPickLeavesNoKeyPressed) {
    TMojPanel* wrong = test::WrongKey(*w);
    ASSERT_NE(wrong, nullptr);
    wrong->setFocus();
    Press(GetParam());
    EXPECT_FALSE(wrong->isChecked());
    EXPECT_FALSE(AnyChecked(*w));
    EXPECT_FALSE(w->bDalej()->isEnabled());
    EXPECT_EQ(Focus(), wrong) << "a wrong pick keeps the focus where it is";
    for (TMojPanel* k : w->keys()) EXPECT_TRUE(k->isEnabled());
}

// The played list is cleared first so the count reflects only this press; exactly one playback
// must follow, and bGraj must then be hidden.
TEST_P(PressKeys, replayButtonSaysTheNumberAgain) {
    w->bGraj()->setFocus();
    player.played.clear();
    Press(GetParam());
    EXPECT_EQ(player.played.size(), 1u);
    EXPECT_FALSE(w->bGraj()->isVisible());
}

// Each instance is named after its row, for example
// PressKeys.rightKeyThenNextAnswerAWholeQuestion/Space.
INSTANTIATE_TEST_SUITE_P(Keys, PressKeys, ::testing::ValuesIn(kPressKeys),
                         [](const auto& p) { return std::string(p.param.name); });

// Drives the key the way a screen reader does: every action the accessible interface offers is run
// on a wrong key.
TEST_F(Okno, pressActionOfAssistiveTechnologyLeavesNoKeyPressed) {
    TMojPanel* wrong = test::WrongKey(*w);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(wrong);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->actionInterface(), nullptr);
    QSignalSpy picks(wrong, &QAbstractButton::toggled);
    for (const QString& action : a->actionInterface()->actionNames()) {
        a->actionInterface()->doAction(action);
    }
    ASSERT_GT(picks.count(), 0) << "the key offers an action that picks it";
    // Every action must both press and release, so toggled fires in pairs; one action gives 2
    // signals and two give 4. An odd count means a key was left checked.
    EXPECT_EQ(picks.count() % 2, 0) << "each action presses and releases";
    EXPECT_FALSE(wrong->isChecked());
    // The accessible state is checked as well as the widget, since assistive tools read only the
    // state.
    EXPECT_FALSE(a->state().checked);
    EXPECT_EQ(a->role(), QAccessible::Button);
}

// A held Space is one press followed by autorepeat events; the applause clip must play only once.
TEST_F(Okno, heldKeyPicksOnce) {
    // The reward is set to applause so a right pick leaves a countable "clip:oklaski" entry in the
    // player's list.
    s.SetNagroda(Nagroda::Oklaski);
    w->BDalejClick();
    TMojPanel* right = test::RightKey(*w);
    right->setFocus();
    player.played.clear();
    // The first, real press is sent straight to the right key.
    QTest::sendKeyEvent(QTest::KeyAction::Press, right, Qt::Key_Space, ' ', Qt::NoModifier);
    for (int i = 0; i < 3; ++i) {
        // The last QKeyEvent argument, true, marks the event as an autorepeat. Each repeat goes to
        // whatever holds the focus now, because the first press may already have moved it to
        // bDalej.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(Focus(), &repeat);
    }
    const auto awards = std::count(player.played.begin(), player.played.end(), "clip:oklaski");
    EXPECT_EQ(awards, 1);
    EXPECT_FALSE(AnyChecked(*w));
}

// Records the focus before each Tab, giving keys.size()+1 entries. With 4 keys, entries 0 to 3
// must be the keys in order and entry 4 must be bGraj, since the disabled bDalej is skipped.
TEST_F(Okno, tabGoesDownTheKeysThenToTheButtons) {
    std::vector<QWidget*> seen;
    for (std::size_t i = 0; i < w->keys().size() + 1; ++i) {
        seen.push_back(Focus());
        QTest::keyClick(Focus(), Qt::Key_Tab);
    }
    const auto keys = w->keys();
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(seen[i], keys[i]) << "key " << i + 1;
    EXPECT_EQ(seen.back(), w->bGraj()) << "the disabled next button is passed over";
    // Down must also move the focus, so the arrows take part in the same chain.
    QTest::keyClick(Focus(), Qt::Key_Down);
    EXPECT_NE(Focus(), w->bGraj()) << "arrows move too";
}

// The focus ring appears only after keyboard use: not at start, not after a mouse click on a key,
// yes after Tab, and it hides again on a mouse press.
TEST_F(Okno, ringOnlyWhileTheKeyboardIsInUse) {
    FocusRing* ring = w->focusRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->Shown()) << "the mouse alone shows no ring";
    test::ClickFace(test::WrongKey(*w));
    EXPECT_FALSE(ring->Shown());
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_TRUE(ring->Shown());
    // The ring's target is in the ring's own coordinates, so its corner is mapped into w and
    // compared with the focused widget's corner mapped the same way.
    const QRect around = ring->Target();
    EXPECT_EQ(around.size(), Focus()->size());
    EXPECT_EQ(ring->mapTo(w.get(), around.topLeft()), Focus()->mapTo(w.get(), QPoint(0, 0)));
    // At this window size the ring is 4 pixels wide.
    EXPECT_EQ(ring->Width(), 4);
    QTest::mouseClick(w->keys().front(), Qt::LeftButton, {}, test::Face(*w->keys().front()));
    EXPECT_FALSE(ring->Shown()) << "a mouse press hides it again";
}

// One menu scenario: the keys sent in order and the single item expected to fire.
struct MenuCase {
    const char* name;
    std::vector<Qt::Key> keys;
    int item;  // 1 or 3: the item triggered; 0: none
};

class MenuKeysTest : public Okno, public ::testing::WithParamInterface<MenuCase> {};

// Spies on items 1 and 3. After the keys, each item must fire exactly once if expected and never
// otherwise, the menu must be closed, and focus must be back on the first key.
TEST_P(MenuKeysTest, chooseFromTheMenu) {
    QSignalSpy item1(w->menuItem1(), &QAction::triggered);
    QSignalSpy item3(w->menuItem3(), &QAction::triggered);
    for (Qt::Key k : GetParam().keys) QTest::keyClick(Focus(), k);
    // Pending events are processed so that any triggering queued by the last key is counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(item1.count(), GetParam().item == 1 ? 1 : 0);
    EXPECT_EQ(item3.count(), GetParam().item == 3 ? 1 : 0);
    EXPECT_EQ(w->menuKeys()->Current(), nullptr) << "the menu is closed afterwards";
    // On failure the message names the focused widget's class and accessible name, or "none".
    EXPECT_EQ(Focus(), w->keys().front()) << "the keys keep the focus, not " << (Focus() ? Focus()->metaObject()->className() : "none") << " " << (Focus() ? Focus()->accessibleName().toStdString() : "");
}

// The menu opens on item 1. Right goes to item 3 past the blank item 2, Left from item 1 wraps to
// item 3, Enter and Space trigger the item, and Escape or a second F10 or Alt closes the menu with
// nothing fired.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeysTest,
    ::testing::Values(MenuCase{"F10Enter", {Qt::Key_F10, Qt::Key_Return}, 1},
                      MenuCase{"F10RightSkipsTheBlankItem", {Qt::Key_F10, Qt::Key_Right, Qt::Key_Return}, 3},
                      MenuCase{"F10LeftWraps", {Qt::Key_F10, Qt::Key_Left, Qt::Key_Space}, 3},
                      MenuCase{"F10Escape", {Qt::Key_F10, Qt::Key_Escape}, 0},
                      MenuCase{"F10F10", {Qt::Key_F10, Qt::Key_F10}, 0},
                      MenuCase{"AltDown", {Qt::Key_Alt, Qt::Key_Down}, 1},
                      MenuCase{"AltAlt", {Qt::Key_Alt, Qt::Key_Alt}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// F10 opens the menu with item 1 current and visible. A mouse click on a key closes it, Alt
// reopens it on item 1, and any unrelated key such as A closes it again.
TEST_F(Okno, menuOpensHighlightedAndAMousePressClosesIt) {
    QTest::keyClick(Focus(), Qt::Key_F10);
    EXPECT_EQ(w->menuKeys()->Current(), w->menuItem1());
    EXPECT_TRUE(w->menuKeys()->isVisible());
    QTest::mouseClick(w->keys().front(), Qt::LeftButton, {}, test::Face(*w->keys().front()));
    EXPECT_EQ(w->menuKeys()->Current(), nullptr);
    QTest::keyClick(Focus(), Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(w->menuKeys()->Current(), w->menuItem1());
    QTest::keyClick(Focus(), Qt::Key_A);
    EXPECT_EQ(w->menuKeys()->Current(), nullptr) << "any other key leaves the menu";
}

// Accessible names give position and state but never the key's value. For example, the third of
// four keys is "klawisz 3 z 4", and the window's description and klient's name both read "liczba "
// plus the question's number.
TEST_F(Okno, namesTellPositionAndStateNeverTheValue) {
    const auto keys = w->keys();
    const int n = static_cast<int>(keys.size());
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(keys[static_cast<std::size_t>(i)]->accessibleName(), QString("klawisz %1 z %2").arg(i + 1).arg(n));
    const QString number = QString::fromStdString(w->game().question().Liczba);
    EXPECT_EQ(w->accessibleDescription(), "liczba " + number);
    EXPECT_EQ(w->klient()->accessibleName(), "liczba " + number);
    EXPECT_EQ(w->bDalej()->accessibleName(), "Dalej");
    EXPECT_EQ(w->bGraj()->accessibleName(), "Powtórz liczbę");

    TMojPanel* right = test::RightKey(*w);
    right->setFocus();
    // After a right pick the description gains ", dobrze", the picked key gains ", wybrany",
    // disabled keys gain ", wyszarzony", and every other key keeps its plain name.
    QTest::keyClick(right, Qt::Key_Space);
    EXPECT_EQ(w->accessibleDescription(), "liczba " + number + ", dobrze");
    for (int i = 0; i < n; ++i) {
        TMojPanel* k = keys[static_cast<std::size_t>(i)];
        const QString base = QString("klawisz %1 z %2").arg(i + 1).arg(n);
        if (k == right) EXPECT_EQ(k->accessibleName(), base + ", wybrany");
        else if (!k->isEnabled()) EXPECT_EQ(k->accessibleName(), base + ", wyszarzony");
        else EXPECT_EQ(k->accessibleName(), base) << "a key of the same value stays as it was";
    }
}

// RingWidth maps a screen scale to pixels: 4 at 1.5, 6 at the larger scale given, and never below
// 4 on smaller scales such as 0.5.
TEST(RingWidth, fourPixelsAtTheDesignScreenGrowingWithIt) {
    EXPECT_EQ(RingWidth(1.5), 4);
    EXPECT_EQ(RingWidth(2.108345534407028), 6);
    EXPECT_EQ(RingWidth(0.5), 4) << "never thinner on a small screen";
}
