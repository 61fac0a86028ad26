// The main window on a real X screen: it measures the screen and must land where
// the scaling puts it.  Run once per screen size on its own Xvfb.
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/fake_clock.h"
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

// Counting aloud on the real screen: the counted shape grows by a third around its
// centre, measured in the screen's pixels against a shape of the same key that is not
// lit, and its ring touches no other shape of the key.
namespace {

bool Dark(QRgb p) { return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100; }
bool Orange(QRgb p) { return qRed(p) > 200 && qGreen(p) > 90 && qGreen(p) < 190 && qBlue(p) < 90; }

// The bounding box of the pixels of `shot` inside `area` that `is` picks.
template <typename F>
QRect Extent(const QImage& shot, const QRect& area, F is) {
    QRect box;
    const QRect a = area & shot.rect();
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            if (is(shot.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

QRect OnScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

class Lit : public ::testing::TestWithParam<Ulozenie> {
protected:
    TUstawienia s;
    test::EndingPlayer player;
    test::SeededRandom random{3};
    test::FakeClock clock;
    TFOperacje w{s, player, random, std::nullopt, clock.Factory()};
};

}  // namespace

TEST_P(Lit, theCountedShapeGrowsByAThirdInScreenPixels) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    s.SetPolicz(true);
    s.SetUlozenie(GetParam());
    for (int i = 0; i < 1000 && w.LLiczba().toInt() < 2; ++i) w.BDalejClick();
    ASSERT_GE(w.LLiczba().toInt(), 2) << "a key with a shape beside the counted one";
    clock.Advance(300);
    player.FinishSound();  // the word
    TMojPanel* key = test::RightKey(w);
    test::ClickFace(key);
    ASSERT_TRUE(player.FinishSound()) << "the applause";
    const std::vector<int> order = test::ReadingOrder(key);
    const TMojShape* lit = key->Shapy[static_cast<std::size_t>(order[0])];
    const TMojShape* plain = key->Shapy[static_cast<std::size_t>(order[1])];
    ASSERT_TRUE(lit->IsLit());
    ASSERT_FALSE(plain->IsLit());

    // Circles, drawn at the largest size that fits their place.
    const LitPlace place = lit->Place();
    const int side = std::min(place.shape.Width, place.shape.Height);
    QImage shot;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        shot = w.screen()->grabWindow(0).toImage();
        const QRect g = Extent(shot, OnScreen(lit), Dark);
        return std::abs(g.width() - side) <= 1 && std::abs(g.height() - side) <= 1 &&
               !Extent(shot, OnScreen(lit), Orange).isEmpty();
    }, 5000)) << "the lit shape, " << side << " pixels, in or with orange (ring " << place.ring
              << ") is on the screen";
    const QString size = QString("%1x%2").arg(w.screen()->size().width()).arg(w.screen()->size().height());
    EXPECT_TRUE(test::SaveShot(w, QString("operacje-%1-lit-%2.png").arg(size).arg(int(GetParam()))));

    const QRect grown = Extent(shot, OnScreen(lit), Dark);
    const QRect before = Extent(shot, OnScreen(plain), Dark);
    ASSERT_FALSE(before.isEmpty());
    const QRect slot = QRect(lit->SlotRect().Left, lit->SlotRect().Top, lit->SlotRect().Width,
                             lit->SlotRect().Height).translated(key->mapToGlobal(QPoint(0, 0)));
    EXPECT_LE(std::abs(grown.center().x() - slot.center().x()), 1) << "around its centre";
    EXPECT_LE(std::abs(grown.center().y() - slot.center().y()), 1);
    if (GetParam() != Ulozenie::Losowo) {  // random cells may stand too close for a third
        EXPECT_NEAR(grown.width(), before.width() * 4.0 / 3.0, 2.0);
        EXPECT_NEAR(grown.height(), before.height() * 4.0 / 3.0, 2.0);
        EXPECT_GT(place.ring, 0);
    } else {
        EXPECT_GE(grown.width(), before.width());
    }
    // The ring and the grown shape stay inside the key and off the key's other shapes.
    EXPECT_TRUE(OnScreen(key).contains(OnScreen(lit)));
    for (int d : order)
        if (d != order[0]) {
            const QRect other = OnScreen(key->Shapy[static_cast<std::size_t>(d)]);
            EXPECT_FALSE(OnScreen(lit).intersects(other)) << "slot " << d;
            EXPECT_TRUE(Extent(shot, other, Orange).isEmpty()) << "slot " << d;
        }
}

INSTANTIATE_TEST_SUITE_P(Arrangements, Lit, ::testing::Values(Ulozenie::Linia, Ulozenie::Domino, Ulozenie::Losowo));
