// The settings dialog on a real X screen: placement, every text whole, and screenshots
// for the eye.  Run as `test_parametry_screen WxH [shots]`: the screen's size, and with
// `shots` the pictures go to $DROBINEK_ARTIFACTS (parametry.png, parametry_zero.png and
// parametry_komunikat.png).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "support/window.h"
#include "ui/parametry_checks.h"
#include "ui/u_parametry.h"

namespace drobinek {
namespace {

QSize g_screen;
bool g_shots = false;

void Save(QWidget& w, const char* file) {
    QApplication::processEvents();
    EXPECT_EQ(w.grab().size(), w.size());
    if (g_shots) {
        EXPECT_TRUE(test::SaveShot(w, QString::fromLatin1(file))) << file;
    }
}

TEST(ParametryScreen, showsTheDialogBesideTheMainWindow) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), g_screen);
    TUstawienia u;
    u.BDomyslneClick();
    QWidget main;
    main.setWindowTitle(QStringLiteral("Drobinek"));
    main.setGeometry(100, 60, 900, 640);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    int dalej = 0;
    TFParametry dialog(u, &main, [&dalej] { ++dalej; }, [] { return false; });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The window system may move it once more after showing it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.pos() == main.pos() + QPoint(8, 33); }, 5000));
    EXPECT_EQ(dialog.pos(), main.pos() + QPoint(8, 33));
    EXPECT_EQ(dialog.size(), QSize(690, 655));
    // Every text whole, as this screen draws it and fully hinted.
    for (const QFont::HintingPreference h : {QFont::PreferFullHinting, QFont::PreferDefaultHinting}) {
        test::UseHinting(dialog, h);
        const QStringList clipped = test::ClippedTexts(dialog);
        EXPECT_TRUE(clipped.isEmpty()) << "hinting " << h << ":\n" << clipped.join('\n').toStdString();
    }
    Save(dialog, "parametry.png");

    // The word choice enabled, the other choices moved, for a second look.
    u.SetZero(true);
    u.SetKolor(Kolor::Green);
    u.SetNagroda(Nagroda::NoAward);
    Save(dialog, "parametry_zero.png");

    // A refusal in the real box (its CR LF shown as one line break).
    u.BDomyslneClick();
    for (int i = 0; i < 2; ++i) u.BMinus1Click();
    bool seen = false;
    QTimer::singleShot(300, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        Save(*box, "parametry_komunikat.png");
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BPlus")), Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("EPoziom"))->text(), "4");

    // The no-repeat guard with the real box: one box, then the focus on the defaults
    // button and the box still unchecked, also after the window is active again.
    u.SetNoRepeat(false);
    for (int i = 0; i < 2; ++i) u.BPlusClick();  // Poziom 5, NPLiczba 4
    int boxes = 0;
    QObject context;
    std::function<void()> closeBoxes = [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        }
        QTimer::singleShot(100, &context, closeBoxes);
    };
    QTimer::singleShot(100, &context, closeBoxes);
    // Without a window manager the dialog need not be active again after the box;
    // a click into it must run the guard all the same.
    qInfo() << "dialog active before the click:" << dialog.isActiveWindow();
    auto* noRepeat = dialog.findChild<QAbstractButton*>(QStringLiteral("CBNoRepeat"));
    QTest::mouseClick(noRepeat, Qt::LeftButton, Qt::NoModifier, QPoint(8, noRepeat->height() / 2));
    // The box came and went, and the window is active again with its focus.
    auto* defaults = dialog.findChild<QWidget*>(QStringLiteral("BDomyslne"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return boxes >= 1 && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) &&
                   dialog.focusWidget() == defaults;
        },
        10000));
    QCoreApplication::processEvents();  // what the click still had queued
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(noRepeat->isChecked());
    EXPECT_FALSE(u.NoRepeat());
    EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QWidget*>(QStringLiteral("BDomyslne")));

    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
    EXPECT_EQ(dalej, 1);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace drobinek

int main(int argc, char** argv) {
    // The fresh screen has no session bus; not looking for one also spares libdbus's
    // one-time allocation that the leak checker reports.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const QStringList size = argc > 1 ? QString::fromLocal8Bit(argv[1]).split('x') : QStringList();
    if (size.size() != 2) {
        fprintf(stderr, "usage: %s WxH [shots]\n", argv[0]);
        return 2;
    }
    drobinek::g_screen = QSize(size[0].toInt(), size[1].toInt());
    drobinek::g_shots = argc > 2 && QByteArray(argv[2]) == "shots";
    return RUN_ALL_TESTS();
}
