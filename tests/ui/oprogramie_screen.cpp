// The about box as a real window on an Xvfb screen:  test_oprogramie_screen WxH [shot.png]
// It keeps its design size whatever the screen; a screenshot goes to $DROBINEK_ARTIFACTS.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "support/window.h"
#include "ui/u_oprogramie.h"

namespace {

QString g_screen;  // "WxH" the screen is expected to have
QString g_shot;    // extra screenshot name, besides oprogramie-WxH.png

TEST(OprogramieScreenTest, keepsDesignSizeOnThisScreen) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()), g_screen);

    drobinek::TFOprogramie box;
    box.SetTitleLine(QStringLiteral("DrobinekPlus ") + QStringLiteral(DROBINEK_VERSION));
    box.setWindowIcon(drobinek::TFOprogramie::Logo());
    box.move(213, 213);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

    EXPECT_EQ(box.size(), QSize(671, 357));
    EXPECT_EQ(box.findChild<QWidget*>(QStringLiteral("Memo1"))->geometry(), QRect(24, 8, 616, 216));
    EXPECT_EQ(box.findChild<QWidget*>(QStringLiteral("Button1"))->geometry(), QRect(277, 318, 111, 28));
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("Image1"))->geometry(), QRect(308, 239, 49, 40));
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("LWebLink"))->geometry(), QRect(275, 282, 115, 23));

    const QPixmap shot = box.grab();
    EXPECT_EQ(shot.deviceIndependentSize().toSize(), QSize(671, 357));
    EXPECT_TRUE(drobinek::test::SaveShot(box, QStringLiteral("oprogramie-%1.png").arg(g_screen)));
    if (!g_shot.isEmpty()) {
        EXPECT_TRUE(drobinek::test::SaveShot(box, g_shot));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The fresh screen has no session bus; not looking for one also spares libdbus's
    // one-time allocation that the leak checker reports.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        fprintf(stderr, "usage: %s WxH [screenshot.png]\n", argv[0]);
        return 2;
    }
    g_screen = QString::fromLocal8Bit(argv[1]);
    if (argc > 2) g_shot = QString::fromLocal8Bit(argv[2]);
    return RUN_ALL_TESTS();
}
