// Keyboard play on a real X screen under openbox: real key presses from xdotool answer
// whole questions, and the ring is measured in the screen's own pixels.
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/window.h"
#include "ui/focus_ring.h"
#include "ui/u_operacje.h"

using namespace drobinek;

namespace {

// WCAG's relative luminance and contrast ratio.
double Luminance(QColor c) {
    // Values at or below 0.03928 are scaled straight down, and brighter ones go through the power
    // curve, so white (1,1,1) gives luminance 1 and black gives 0.
    const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double Contrast(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Taking max over min makes the order of the colours irrelevant, and the +0.05 keeps black
    // from dividing by zero: white against black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class Ekran : public ::testing::Test {
protected:
    TUstawienia s;
    test::RecordingPlayer player;
    test::SeededRandom random{5};
    TFOperacje w{s, player, random};

    void SetUp() override {
        w.show();
        // Each test starts only once the window is exposed and active, so xdotool's keys reach it
        // and the screen grabs show it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The window manager gives the focus to the new window.
        ASSERT_TRUE(QTest::qWaitFor([this] { return w.isActiveWindow(); }, 5000));
    }

    // Real key presses through the X server, as a keyboard or a switch box sends them.
    static void Xdotool(const QStringList& keys) {
        QProcess p;
        // The 30 ms delay between keys gives the window time to handle each press before the next
        // one arrives.
        p.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                                       QStringLiteral("30")} + keys);
        ASSERT_TRUE(p.waitForFinished(10000));
        // A missing xdotool or a failed key send stops the test, with xdotool's own error text in
        // the message.
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    // The screen's pixels of the whole window.
    QImage Shot() const {
        // Window id 0 asks for the whole screen, so pixels are addressed in the global coordinates
        // that OnScreen returns.
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    }
    QPoint OnScreen(const QWidget* x, QPoint p) const { return x->mapToGlobal(p); }
};

}  // namespace

// Each activation key answers one full question, and each new question starts with the focus back
// on the first key.
TEST_F(Ekran, questionsAnsweredWithRealKeysOnly) {
    const char* press[] = {"space", "Return", "KP_Enter"};
    for (const char* key : press) {
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == w.keys().front(); }, 5000));
        const auto keys = w.keys();
        TMojPanel* right = test::RightKey(w);
        TMojPanel* wrong = test::WrongKey(w);
        // at gives a key's index among the keys; for a key at index 2, the moves are Down, Down
        // from the first key.
        const auto at = [&](TMojPanel* k) { return static_cast<int>(std::find(keys.begin(), keys.end(), k) - keys.begin()); };
        QStringList moves;
        if (wrong) {
            // A wrong pick first: it must leave the key unpressed.
            for (int i = 0; i < at(wrong); ++i) moves << "Down";
            moves << key;
            Xdotool(moves);
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == wrong; }, 5000));
            // A zero wait lets the events already queued be handled before the key's state is
            // read.
            QTest::qWait(0);
            EXPECT_FALSE(wrong->isChecked());
            EXPECT_FALSE(w.bDalej()->isEnabled());
            moves.clear();
            // The Ups bring the focus back to the first key, so the Downs for the right key count
            // from index 0 again.
            for (int i = 0; i < at(wrong); ++i) moves << "Up";
        }
        for (int i = 0; i < at(right); ++i) moves << "Down";
        moves << key;
        Xdotool(moves);
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == w.bDalej(); }, 5000))
            << key << ": " << moves.join(' ').toStdString() << "; focus on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->accessibleName().toStdString() : "none");
        // Even a right pick leaves every key unchecked; only the focus moves on to the next
        // button.
        for (TMojPanel* k : w.keys()) EXPECT_FALSE(k->isChecked());
        ASSERT_TRUE(w.focusRing()->Shown());
        // The QPointer turns null once the old first key is deleted, which marks the new question.
        const QPointer<QWidget> old = keys.front();
        Xdotool({key});
        ASSERT_TRUE(QTest::qWaitFor([&] { return old.isNull() && !w.keys().empty(); }, 5000))
            << "the next button started a new question";
    }
}

TEST_F(Ekran, ringIsThickAndStandsOutOnlyWhenTheKeyboardIsUsed) {
    TMojPanel* first = w.keys().front();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == first; }, 5000));
    // The mouse alone: no ring.  (A click beside the keys picks nothing.)
    QWidget* klient = w.klient();
    // The click lands 4 px in from the client's bottom-right corner, away from the keys.
    QTest::mouseClick(klient, Qt::LeftButton, {}, QPoint(klient->width() - 4, klient->height() - 4));
    QTest::qWait(0);
    QImage shot = Shot();
    const QPoint left = OnScreen(first, QPoint(0, first->height() / 2));
    // The window colour is taken 3 px beyond where the ring would end, so a ring cannot cover that
    // pixel.
    const QColor window = shot.pixelColor(left + QPoint(-RingWidth(w.skala().X) - 3, 0));
    for (int d = 1; d <= 4; ++d)
        EXPECT_EQ(shot.pixelColor(left - QPoint(d, 0)), window) << "no ring with the mouse, " << d << " px left";

    // Tab and shift+Tab leave the focus on the same key, but now it got there by keyboard.
    Xdotool({"Tab", "shift+Tab"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == first && w.focusRing()->Shown(); }, 5000));
    // The screen is grabbed again and again because the ring may reach the screen after the focus
    // change does.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        shot = Shot();
        return shot.pixelColor(left - QPoint(1, 0)) != window;
    }, 5000));
    // The ring pixels are counted outward from the key's edge, with a cap of 20 so a wrong colour
    // cannot run on.
    int width = 0;
    while (width < 20 && shot.pixelColor(left - QPoint(width + 1, 0)) == RingColour()) ++width;
    const int expected = RingWidth(w.skala().X);
    EXPECT_GE(width, 4);
    EXPECT_EQ(width, expected);
    // Above the key too, and at the same width.
    const QPoint top = OnScreen(first, QPoint(first->width() / 2, 0));
    int height = 0;
    while (height < 20 && shot.pixelColor(top - QPoint(0, height + 1)) == RingColour()) ++height;
    EXPECT_EQ(height, expected);
    const QColor ring = shot.pixelColor(left - QPoint(1, 0));
    // The key's colour is sampled 3 px inside its left edge.
    const QColor key = shot.pixelColor(left + QPoint(3, 0));
    EXPECT_GE(Contrast(ring, window), 3.0) << "against the window";
    EXPECT_GE(Contrast(ring, key), 3.0) << "against the key";
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_TRUE(test::SaveShot(w, QString("keyboard-ring-%1x%2.png").arg(screen.width()).arg(screen.height())));
}
