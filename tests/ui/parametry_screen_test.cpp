// The settings dialog on a real X screen: placement, every text whole, and screenshots
// for the eye.  Run as `test_parametry_screen WxH [shots]`: the screen's size, and with
// `shots` the pictures go to $DROBINEK_ARTIFACTS (parametry.png, parametry_zero.png,
// parametry_komunikat.png and parametry_automatyczny.png).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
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
    main.setGeometry(100, 20, 900, 640);  // high enough for the whole dialog below it on 768 pixels
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    int dalej = 0;
    TFParametry dialog(u, &main, [&dalej] { ++dalej; }, [] { return false; });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The window system may move it once more after showing it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.pos() == main.pos() + QPoint(8, 33); }, 5000));
    EXPECT_EQ(dialog.pos(), main.pos() + QPoint(8, 33));
    EXPECT_EQ(dialog.size(), QSize(690, 703));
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

// The darkest grey of a control's picture (0 black .. 255 white): its caption's ink.
int Darkest(QWidget& w) {
    const QImage img = w.grab().toImage();
    int darkest = 255;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) darkest = std::min(darkest, qGray(img.pixel(x, y)));
    return darkest;
}

// With the automatic level on, what it sets is drawn greyed on the real screen, every
// text still whole, and the mouse resting on a greyed control brings its tooltip.
TEST(ParametryScreen, theAutomaticLevelGreysWhatItSetsAndSaysWhyUnderTheMouse) {
    TUstawienia u;
    u.BDomyslneClick();
    QWidget main;
    main.setWindowTitle(QStringLiteral("Drobinek"));
    main.setGeometry(100, 20, 900, 640);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    TFParametry dialog(u, &main, [] {}, [] { return true; });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const auto find = [&](const char* name) { return dialog.findChild<QWidget*>(QString::fromLatin1(name)); };
    QWidget* caption = find("Label1");
    QWidget* plus = find("BPlus");
    ASSERT_TRUE(caption && plus);
    const int adults = Darkest(*caption);

    u.SetPoziomAutomatyczny(true);
    for (const char* name : {"Label1", "BPlus", "BMinus1", "CBShowCyfry", "RGUlozenie", "RBDomino", "CBZero"})
        EXPECT_FALSE(find(name)->isEnabled()) << name;
    EXPECT_TRUE(find("ESzczebelNajwyzszy")->isEnabled());
    EXPECT_GT(Darkest(*caption), adults + 40) << "the greyed caption is drawn lighter";
    u.SetPoziomAutomatyczny(false);
    EXPECT_TRUE(plus->isEnabled());
    EXPECT_FALSE(find("ESzczebelNajwyzszy")->isEnabled());
    EXPECT_EQ(Darkest(*caption), adults) << "drawn as before once the level is off";
    u.SetPoziomAutomatyczny(true);
    for (const QFont::HintingPreference h : {QFont::PreferFullHinting, QFont::PreferDefaultHinting}) {
        test::UseHinting(dialog, h);
        const QStringList clipped = test::ClippedTexts(dialog);
        EXPECT_TRUE(clipped.isEmpty()) << "hinting " << h << ":\n" << clipped.join('\n').toStdString();
    }
    Save(dialog, "parametry_automatyczny.png");

    // The pointer comes to rest on the greyed plus button.
    QCursor::setPos(dialog.mapToGlobal(QPoint(5, dialog.height() - 5)));
    QCursor::setPos(plus->mapToGlobal(plus->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 10000)) << "no tooltip over the greyed button";
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Ustawia poziom automatyczny"));
    QToolTip::hideText();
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
