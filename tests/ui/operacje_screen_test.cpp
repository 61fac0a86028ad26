// The main window on a real X screen: it measures the screen and must land where
// the scaling puts it.  Run once per screen size on its own Xvfb.
#include <QDir>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/screens.h"
#include "support/window.h"
#include "ui/u_operacje.h"

using namespace drobinek;

namespace {

// The window as the program makes it, shown on the real screen.
class Ekran : public ::testing::Test {
protected:
    TUstawienia s;
    test::RecordingPlayer player;
    test::SeededRandom random;
    TFOperacje w{s, player, random};

    void SetUp() override {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
};

}  // namespace

TEST_F(Ekran, windowKeysButtonsAndNumberFollowTheScreen) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const test::ScreenLayout* e = test::ScreenLayoutFor(screen.width(), screen.height());
    ASSERT_NE(e, nullptr) << "run on one of the screens of the table";

    s.BPlusClick();
    s.BPlusClick();
    w.BDalejClick();
    test::ExpectLayout(w, *e);

    const QString size = QString("%1x%2").arg(screen.width()).arg(screen.height());
    EXPECT_TRUE(test::SaveShot(w, "operacje-" + size + ".png"));
    // And once answered: the others grey, the big red digit, "next" enabled.
    test::ClickFace(test::RightKey(w));
    EXPECT_TRUE(w.bDalej()->isEnabled());
    QCoreApplication::processEvents();  // the greyed keys' updates (grab paints the rest itself)
    EXPECT_TRUE(test::SaveShot(w, "operacje-" + size + "-answered.png"));
}

TEST_F(Ekran, closingTheWindowEndsTheLoopWithCodeZero) {
    QTimer::singleShot(100, &w, [this] { w.close(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(w.keys().empty()) << "closing frees the keys";
}
