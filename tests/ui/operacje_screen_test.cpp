// The main window on a real X screen: it measures the screen and must land where
// the scaling puts it.  Run once per screen size on its own Xvfb.
#include <QDir>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/fakes.h"
#include "ui/u_operacje.h"

using namespace drobinek;

namespace {

struct Expected {
    QSize screen;
    QRect window;              // outer position and size (no window manager on Xvfb)
    int keyWidth, keyHeight;
    std::array<int, 6> keyTops;
    int digitTop;
    QRect bDalej, bGraj;
    QPoint number;
    int numberPoints;
};

const Expected kTable[] = {
    {{1366, 768}, {244, 0, 877, 695}, 337, 97, {22, 132, 241, 350, 459, 569}, 21,
     {577, 446, 193, 47}, {846, 202, 25, 20}, {637, 161}, 68},
    {{1920, 1080}, {343, 0, 1233, 978}, 474, 137, {32, 185, 339, 493, 646, 800}, 30,
     {811, 627, 271, 66}, {1189, 284, 35, 29}, {896, 218}, 97},
    // Wider than twice the height: the keys overlap, as the scaling says.
    {{2560, 1080}, {(2560 - 1644) / 2, 0, 1644, 978}, 632, 182, {32, 185, 339, 493, 646, 800}, 30,
     {1082, 627, 362, 66}, {1585, 284, 47, 29}, {1194, 218}, 97},
};

const Expected* ForThisScreen() {
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    for (const Expected& e : kTable)
        if (e.screen == size) return &e;
    return nullptr;
}

void SaveShot(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("DROBINEK_ARTIFACTS", QDir::tempPath());
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + "/" + name)) << "screenshot " << name.toStdString();
}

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
    const Expected* e = ForThisScreen();
    ASSERT_NE(e, nullptr) << "run on one of the screens of the table";

    EXPECT_EQ(w.frameGeometry().topLeft(), e->window.topLeft());
    EXPECT_EQ(w.size(), e->window.size()) << "the height includes the menu bar";

    s.BPlusClick();
    s.BPlusClick();
    w.BDalejClick();
    ASSERT_EQ(w.keys().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const TMojPanel* k = w.keys()[i];
        EXPECT_EQ(k->geometry(), QRect(45, e->keyTops[i], e->keyWidth, e->keyHeight)) << "key " << i + 1;
        EXPECT_EQ(k->Cyfra->pos(), QPoint(10, e->digitTop));
        EXPECT_EQ(k->parentWidget(), w.klient());
    }
    EXPECT_EQ(w.bDalej()->geometry(), e->bDalej);
    EXPECT_EQ(w.bGraj()->geometry(), e->bGraj);
    EXPECT_EQ(w.NumberPlace(), e->number);
    EXPECT_EQ(w.NumberFont().pointSize(), e->numberPoints);

    const QString size = QString("%1x%2").arg(e->screen.width()).arg(e->screen.height());
    SaveShot(w, "operacje-" + size + ".png");
    // And once answered: the others grey, the big red digit, "next" enabled.
    for (TMojPanel* k : w.keys())
        if (k->GetValue() == w.lLiczba()->text().toInt()) {
            QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(k->width() - 4, k->height() - 4));
            break;
        }
    EXPECT_TRUE(w.bDalej()->isEnabled());
    QTest::qWait(50);
    SaveShot(w, "operacje-" + size + "-answered.png");
}

TEST_F(Ekran, closingTheWindowEndsTheLoopWithCodeZero) {
    QTimer::singleShot(100, &w, [this] { w.close(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(w.keys().empty()) << "closing frees the keys";
}
