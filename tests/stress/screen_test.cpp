// Screens far from the design size, on a real X server: a small 640 x 480 and a
// 4K 3840 x 2160.  The window still follows the scaling rule (the lengths written
// out in support/screens.h), the dialogs keep their design size, and the exercise works.
#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "stress/stress.h"
#include "support/fakes.h"
#include "support/screens.h"
#include "support/window.h"
#include "ui/u_operacje.h"
#include "ui/u_oprogramie.h"
#include "ui/u_parametry.h"

namespace drobinek {
namespace {

TEST(SkrajnyEkran, windowFollowsTheScalingAndTheExerciseWorks) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const test::ScreenLayout* e = test::ScreenLayoutFor(screen.width(), screen.height());
    ASSERT_NE(e, nullptr) << "run on one of the screens of the table";
    TUstawienia s;
    test::RecordingPlayer player;
    test::SeededRandom random(11);
    TFOperacje w(s, player, random);
    TFParametry p(s, &w, [&w] { w.BDalejClick(); }, [] { return true; });
    TFOprogramie o(&w);
    w.SetDialogs(&p, &o);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.skala().X, e->X);
    EXPECT_EQ(w.skala().Y, e->Y);

    s.BPlusClick();
    s.BPlusClick();
    w.BDalejClick();
    test::ExpectLayout(w, *e);
    const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    EXPECT_TRUE(test::SaveShot(w, QStringLiteral("stress-%1.png").arg(size)));

    // A few questions answered through the window system: shapes, digits, faces.
    for (int q = 0; q < 4; ++q) {
        ASSERT_EQ(stress::CheckQuestion(w), "");
        TMojPanel* right = test::RightKey(w);
        ASSERT_NE(right, nullptr);
        QWidget* target = right;
        QPoint at = test::Face(*right);
        if (q % 2 == 1) {
            target = right->Cyfra;
            at = right->Cyfra->rect().center();
        }
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, target->mapTo(&w, at));
        ASSERT_TRUE(w.bDalej()->isEnabled()) << "question " << q;
        EXPECT_EQ(stress::CheckQuestion(w), "");
        if (q == 0) {
            EXPECT_TRUE(test::SaveShot(w, QStringLiteral("stress-%1-answered.png").arg(size)));
        }
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, w.bDalej()->geometry().center() + w.klient()->pos());
        ASSERT_FALSE(w.bDalej()->isEnabled()) << "question " << q;
    }
    EXPECT_EQ(w.game().AwardsPlayed(), 4);

    // The dialogs keep their design size where it fits the screen; on a smaller one they
    // stay inside it, their controls at design size in a scroll area.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const auto fits = [&area](QDialog& d, QSize design) {
        EXPECT_TRUE(area.contains(d.frameGeometry())) << d.objectName().toStdString();
        if (design.width() <= area.width() && design.height() <= area.height()) {
            EXPECT_EQ(d.size(), design);
        } else {
            const auto* inner = d.findChild<QWidget*>(QStringLiteral("zawartosc"));
            ASSERT_NE(inner, nullptr);
            EXPECT_EQ(inner->size(), design);
        }
    };
    bool seen = false;
    QTimer::singleShot(0, &p, [&] {
        fits(p, QSize(690, 655));
        seen = true;
        QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
    });
    QTimer::singleShot(10000, &p, [&p] { p.close(); });
    w.MenuItem1Click();
    EXPECT_TRUE(seen);
    seen = false;
    QTimer::singleShot(0, &o, [&] {
        fits(o, QSize(671, 357));
        seen = true;
        o.close();
    });
    w.MenuItem3Click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(stress::CheckQuestion(w), "");
    EXPECT_FALSE(w.bDalej()->isEnabled()) << "OK started a new question";
}

}  // namespace
}  // namespace drobinek
