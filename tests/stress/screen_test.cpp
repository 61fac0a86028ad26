// Screens far from the design size, on a real X server: a small 640 x 480 and a
// 4K 3840 x 2160.  The window still follows the scaling rule (every length worked
// out with Scaled from the screen's own factors), the dialogs keep their design
// size, and the exercise works.
#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "engine/skala.h"
#include "stress/stress.h"
#include "ui/fakes.h"
#include "ui/u_operacje.h"
#include "ui/u_oprogramie.h"
#include "ui/u_parametry.h"

namespace drobinek {
namespace {

void SaveShot(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("DROBINEK_ARTIFACTS", QDir::tempPath());
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + "/" + name)) << name.toStdString();
}

TMojPanel* RightKey(const TFOperacje& w) {
    for (TMojPanel* k : w.keys())
        if (k->GetValue() == w.lLiczba()->text().toInt()) return k;
    return nullptr;
}

TEST(SkrajnyEkran, windowFollowsTheScalingAndTheExerciseWorks) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const Skala k = ObliczSkale(screen.width(), screen.height());
    TUstawienia s;
    test::RecordingPlayer player;
    test::SeededRandom random(11);
    TFOperacje w(s, player, random);
    TFParametry p(s, &w, [&w] { w.BDalejClick(); }, [] { return true; });
    TFOprogramie o(&w);
    w.SetDialogs(&p, &o);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.skala().X, k.X);
    EXPECT_EQ(w.skala().Y, k.Y);

    const int width = Scaled(585, k.X);
    const int height = Scaled(605, k.Y);
    EXPECT_EQ(w.size(), QSize(width, height));
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint((screen.width() - width) / 2, 0));
    EXPECT_EQ(w.bDalej()->geometry(),
              QRect(Scaled(385, k.X), Scaled(388, k.Y), Scaled(129, k.X), Scaled(41, k.Y)));
    EXPECT_EQ(w.bGraj()->geometry(), QRect(Scaled(564, k.X), Scaled(176, k.Y), Scaled(17, k.X), Scaled(18, k.Y)));
    EXPECT_EQ(w.NumberPlace(), QPoint(Scaled(425, k.X), Scaled(123, k.Y, 20)));
    EXPECT_EQ(w.NumberFont().pointSize(), Scaled(60, k.Y));

    s.BPlusClick();
    s.BPlusClick();
    w.BDalejClick();
    ASSERT_EQ(w.keys().size(), 6u);
    for (TMojPanel* key : w.keys()) {
        const int pos = key->Position();
        EXPECT_EQ(key->geometry(), QRect(45, Scaled(95 * pos - 75, k.Y), Scaled(225, k.X), Scaled(65, k.X)))
            << "key " << pos;
        EXPECT_EQ(key->Cyfra->pos(), QPoint(10, Scaled(19, k.Y)));
    }
    const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    SaveShot(w, QStringLiteral("stress-%1.png").arg(size));

    // A few questions answered through the window system: shapes, digits, faces.
    for (int q = 0; q < 4; ++q) {
        ASSERT_EQ(stress::CheckQuestion(w), "");
        TMojPanel* right = RightKey(w);
        ASSERT_NE(right, nullptr);
        QWidget* target = right;
        QPoint at(right->width() - 3, right->height() - 3);
        if (q % 2 == 1) {
            target = right->Cyfra;
            at = right->Cyfra->rect().center();
        }
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, target->mapTo(&w, at));
        ASSERT_TRUE(w.bDalej()->isEnabled()) << "question " << q;
        EXPECT_EQ(stress::CheckQuestion(w), "");
        if (q == 0) SaveShot(w, QStringLiteral("stress-%1-answered.png").arg(size));
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, w.bDalej()->geometry().center() + w.klient()->pos());
        ASSERT_FALSE(w.bDalej()->isEnabled()) << "question " << q;
    }
    EXPECT_EQ(w.awardsPlayed(), 4);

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
