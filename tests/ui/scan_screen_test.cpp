// Switch scanning on a real X screen under openbox: a child with one switch (Space
// alone, sent through the X server as a switch box sends it) or two switches (Space and
// Enter) answers ten questions in a row without the mouse.  The scan's steps run on a
// fake clock, so each step's length is checked to the millisecond.
#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/fake_clock.h"
#include "support/fakes.h"
#include "support/window.h"
#include "ui/focus_ring.h"
#include "ui/u_operacje.h"
#include "ui/u_parametry.h"

using namespace drobinek;

namespace {

// Counts the mouse button events any widget receives.
class MouseWatch final : public QObject {
public:
    MouseWatch() { qApp->installEventFilter(this); }
    int buttons = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (o->isWidgetType() && (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
                                  t == QEvent::MouseButtonDblClick))
            ++buttons;
        return false;
    }
};

constexpr int kStep = 1000;

class Skan : public ::testing::Test {
protected:
    TUstawienia s;
    test::EndingPlayer player;
    test::SeededRandom random{3};
    test::FakeClock clock;
    TFOperacje w{s, player, random, std::nullopt, clock.Factory()};
    MouseWatch mouse;

    void SetUp() override {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(QTest::qWaitFor([this] { return w.isActiveWindow(); }, 5000));
        s.SetSkanowanieCzas(kStep);
    }

    static QWidget* Focus() { return QApplication::focusWidget(); }
    static std::string Name(const QWidget* x) { return x ? x->accessibleName().toStdString() : "none"; }

    // Real key presses through the X server.
    static void Xdotool(const QStringList& keys) {
        QProcess p;
        p.start(QStringLiteral("xdotool"),
                QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + keys);
        ASSERT_TRUE(p.waitForFinished(10000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    // One step of the one-switch scan: the highlight stays a whole step, then moves.
    void WholeStep() {
        QWidget* before = Focus();
        clock.Advance(kStep - 1);
        ASSERT_EQ(Focus(), before) << "a step lasts the whole step time";
        clock.Advance(1);
        ASSERT_NE(Focus(), before) << "the highlight moves after the step time";
    }
    void EndSounds() {
        while (player.FinishSound()) {
        }
    }
    // The keys that can still be picked: the steps from the first one to the next button.
    int EnabledKeys() const {
        int n = 0;
        for (const TMojPanel* k : w.keys()) n += k->isEnabled();
        return n;
    }
    QWidget* FirstEnabledKey() const {
        for (TMojPanel* k : w.keys())
            if (k->isEnabled()) return k;
        return nullptr;
    }
    void ExpectRingOn(const QWidget* control) {
        ASSERT_TRUE(w.focusRing()->Shown()) << "the scan shows the ring with no key pressed";
        EXPECT_EQ(w.focusRing()->Target().size(), control->size());
    }
    void AwaitFirstKey() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !w.keys().empty() && Focus() == w.keys().front(); }, 5000))
            << "focus on " << Name(Focus());
        EXPECT_EQ(w.game().scanner().Highlighted(), 0);
    }
    // Picks the next button with `key`: a new question follows.
    void PickNext(const char* key) {
        ASSERT_EQ(Focus(), w.bDalej());
        ExpectRingOn(w.bDalej());
        const QPointer<QWidget> old = w.keys().front();
        Xdotool({key});
        ASSERT_TRUE(QTest::qWaitFor([&] { return old.isNull() && !w.keys().empty(); }, 5000)) << "a new question";
    }
};

}  // namespace

TEST_F(Skan, oneSwitchAnswersTenQuestionsInARowWithSpaceAloneAndNoMouse) {
    s.SetSkanowanie(Skanowanie::Jeden);
    for (int q = 0; q < 10; ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1));
        AwaitFirstKey();
        ExpectRingOn(w.keys().front());
        TMojPanel* right = test::RightKey(w);
        ASSERT_NE(right, nullptr);
        while (Focus() != right) ASSERT_NO_FATAL_FAILURE(WholeStep());
        ExpectRingOn(right);
        Xdotool({"space"});
        ASSERT_TRUE(QTest::qWaitFor([this] { return w.bDalej()->isEnabled(); }, 5000)) << "the right key was picked";
        for (const TMojPanel* k : w.keys()) EXPECT_FALSE(k->isChecked());
        // From the first key again (greyed keys passed over), held there while the
        // applause plays.
        QWidget* first = FirstEnabledKey();
        EXPECT_EQ(Focus(), first);
        EXPECT_TRUE(w.game().scanner().Waiting());
        clock.Advance(10 * kStep);
        EXPECT_EQ(Focus(), first) << "no step during the reward";
        EndSounds();
        for (int i = 0; i < EnabledKeys(); ++i) ASSERT_NO_FATAL_FAILURE(WholeStep());
        ASSERT_NO_FATAL_FAILURE(PickNext("space"));
    }
    EXPECT_EQ(mouse.buttons, 0) << "no mouse button was used";
}

TEST_F(Skan, twoSwitchesAnswerTenQuestionsInARowSpaceStepsEnterPicks) {
    s.SetSkanowanie(Skanowanie::Dwa);
    const char* picks[] = {"Return", "KP_Enter"};
    for (int q = 0; q < 10; ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1));
        AwaitFirstKey();
        clock.Advance(10 * kStep);
        EXPECT_EQ(Focus(), w.keys().front()) << "no step by itself";
        TMojPanel* right = test::RightKey(w);
        const auto keys = w.keys();
        const auto at = std::find(keys.begin(), keys.end(), right) - keys.begin();
        if (at > 0) Xdotool(QStringList(static_cast<int>(at), QStringLiteral("space")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Focus() == right; }, 5000)) << "focus on " << Name(Focus());
        for (const TMojPanel* k : keys) EXPECT_FALSE(k->isChecked()) << "Space presses no key";
        Xdotool({picks[q % 2]});
        ASSERT_TRUE(QTest::qWaitFor([this] { return w.bDalej()->isEnabled(); }, 5000)) << "the right key was picked";
        EndSounds();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !w.game().scanner().Waiting(); }, 5000));
        Xdotool(QStringList(EnabledKeys(), QStringLiteral("space")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Focus() == w.bDalej(); }, 5000)) << "focus on " << Name(Focus());
        ASSERT_NO_FATAL_FAILURE(PickNext(picks[q % 2]));
    }
    EXPECT_EQ(mouse.buttons, 0) << "no mouse button was used";
}

TEST_F(Skan, theScanWaitsWhileTheSettingsDialogOpenedFromTheKeyboardIsOpen) {
    TFParametry parametry(s, &w, [this] { w.BDalejClick(); }, [] { return true; });
    w.SetDialogs(&parametry, nullptr);
    s.SetSkanowanie(Skanowanie::Jeden);
    AwaitFirstKey();
    ASSERT_NO_FATAL_FAILURE(WholeStep());
    QWidget* held = Focus();
    // Checked from inside the dialog's own event loop, then the dialog is closed.
    bool seen = false;
    QTimer inside;
    inside.setInterval(20);
    QObject::connect(&inside, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != &parametry) return;
        inside.stop();
        seen = true;
        EXPECT_TRUE(w.game().scanner().Waiting());
        clock.Advance(30 * kStep);
        EXPECT_EQ(w.game().scanner().Highlighted(), 1) << "no step while the dialog is open";
        parametry.reject();
    });
    inside.start();
    Xdotool({"F10", "Return"});  // the menu's first item: the settings
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen && !QApplication::activeModalWidget(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isActiveWindow() && Focus() == held; }, 5000))
        << "focus on " << Name(Focus());
    EXPECT_FALSE(w.game().scanner().Waiting());
    ASSERT_NO_FATAL_FAILURE(WholeStep()) << "a whole step after the dialog closed";
}
