// The program's windows on a real screen: under a window manager (openbox), at scaled
// sizes (QT_SCALE_FACTOR), on Wayland.  Run by the CTest entries of this folder, each
// on its own display; DROBINEK_WM=1 says a window manager frames the windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/random.h"
#include "settings/ustawienia.h"
#include "sound/sound_player.h"
#include "support/fakes.h"
#include "support/ring_check.h"
#include "ui/pulpit.h"
#include "ui/u_operacje.h"
#include "ui/u_oprogramie.h"
#include "ui/u_parametry.h"

void PrintTo(const QPoint& p, std::ostream* o) { *o << '(' << p.x() << ", " << p.y() << ')'; }
void PrintTo(const QRect& r, std::ostream* o) { *o << r.width() << 'x' << r.height() << '@' << r.x() << ',' << r.y(); }

namespace drobinek {
namespace {

bool ZMenedzerem() { return qgetenv("DROBINEK_WM") == "1"; }

// The frame as the window system has it now (QWidget::frameGeometry may lag behind it
// after a window is shown again).
QRect Ramka(const QWidget& w) { return w.windowHandle() ? w.windowHandle()->frameGeometry() : w.frameGeometry(); }

QString Artifact(const QString& file) {
    const QByteArray dir = qgetenv("DROBINEK_ARTIFACTS");
    return QDir(dir.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(dir)).filePath(file);
}

// Waits until the window is exposed and its frame has stood still for a while (a window
// manager frames and places a window some time after it is mapped).
void CzekajNaRamke(QWidget& w) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QElapsedTimer t;
    t.start();
    QRect last;
    int still = 0;
    while (t.elapsed() < 5000 && still < 10) {
        QTest::qWait(20);
        const QRect f = Ramka(w);
        const bool framed = !ZMenedzerem() || f != w.geometry();
        still = (framed && f == last) ? still + 1 : 0;
        last = f;
    }
    ASSERT_GE(still, 10) << "the frame did not settle: " << qPrintable(w.objectName());
}

// Opens a dialog from the main window's menu (modal, as a user would) and runs `check`
// while it is on the screen; `check` closes it.
void Otworz(QAction* menu, QDialog& dialog, const std::function<void()>& check) {
    bool ran = false;
    QTimer::singleShot(0, &dialog, [&] {
        CzekajNaRamke(dialog);
        check();
        ran = true;
        if (dialog.isVisible()) dialog.close();
    });
    menu->trigger();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(dialog.isVisible());
}

class Pulpit : public ::testing::Test {
protected:
    void SetUp() override {
        parametry.SetShowMessage([](QWidget*, const QString&) {});
        main.SetDialogs(&parametry, &oprogramie);
        main.show();
        CzekajNaRamke(main);
    }

    QRect Obszar() const { return main.screen()->availableGeometry(); }

    TUstawienia u;
    test::SilentPlayer player;
    ClockRandom random;
    TFOperacje main{u, player, random};
    TFParametry parametry{u, &main, [this] { main.BDalejClick(); }, [] { return true; }};
    TFOprogramie oprogramie{&main};
};

// The main window on the primary screen's free area: top at its top, centred across it.
TEST_F(Pulpit, mainWindowStandsAtTheTopOfTheFreeAreaCentred) {
    const QRect a = Obszar();
    // The case may name the free area it sets up ("left,top,width,height").
    if (const QByteArray want = qgetenv("DROBINEK_AREA"); !want.isEmpty()) {
        const QList<QByteArray> n = want.split(',');
        ASSERT_EQ(n.size(), 4);
        EXPECT_EQ(a, QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()));
    }
    EXPECT_EQ(main.screen(), QGuiApplication::primaryScreen());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(main.geometry()));
    EXPECT_EQ(main.frameGeometry().top(), a.top());
    EXPECT_EQ(main.x(), a.left() + (a.width() - main.width()) / 2);
    main.grab().save(Artifact(QStringLiteral("pulpit-%1.png").arg(QString::fromLocal8Bit(qgetenv("DROBINEK_CASE")))));
}

// Each dialog's frame at its offset from the main window's frame, on the first opening
// and on a later one after the main window moved.  (Where a dialog does not fit the
// screen, the next test applies instead.)
TEST_F(Pulpit, dialogFramesStandAtTheirOffsetsOnEveryOpening) {
    struct Case {
        QAction* menu;
        QDialog& dialog;
        QPoint offset;
    };
    for (int opening = 1; opening <= 2; ++opening) {
        for (const Case& c : {Case{main.menuItem1(), parametry, {8, 33}}, Case{main.menuItem3(), oprogramie, {-50, 23}}}) {
            const QRect f = main.frameGeometry(), g = main.geometry();
            const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
            const QRect want(main.frameGeometry().topLeft() + c.offset, c.dialog.size().grownBy(m));
            if (!Obszar().contains(want)) GTEST_SKIP() << "the dialogs do not fit on this screen";
            Otworz(c.menu, c.dialog, [&] {
                EXPECT_EQ(Ramka(c.dialog).topLeft(), Ramka(main).topLeft() + c.offset)
                    << qPrintable(c.dialog.objectName()) << ", opening " << opening;
                if (ZMenedzerem()) {
                    EXPECT_NE(Ramka(c.dialog), c.dialog.geometry()) << "framed";
                }
            });
        }
        main.move(main.pos() + QPoint(37, 0));
        CzekajNaRamke(main);
    }
}

// Both dialogs inside the free area whatever the scale; OK reached from the keyboard,
// in view, and clicked.
TEST_F(Pulpit, dialogsStayInsideTheScreenAndOkIsReachedAndClicked) {
    struct Case {
        QAction* menu;
        QDialog& dialog;
        const char* ok;
    };
    for (const Case& c : {Case{main.menuItem1(), parametry, "BOK"}, Case{main.menuItem3(), oprogramie, "Button1"}}) {
        int questions = 0;
        Otworz(c.menu, c.dialog, [&] {
            // Transient for the main window: where the compositor places windows (Wayland)
            // it opens the dialog over the main window.
            ASSERT_NE(c.dialog.windowHandle(), nullptr);
            EXPECT_EQ(c.dialog.windowHandle()->transientParent(), main.windowHandle());
            const QRect a = Obszar();
            const QRect f = Ramka(c.dialog);
            if (QGuiApplication::platformName() == QLatin1String("wayland")) {
                // The compositor places the windows and tells nobody where: the size must fit.
                EXPECT_TRUE(f.width() <= a.width() && f.height() <= a.height())
                    << qPrintable(c.dialog.windowTitle()) << ' ' << testing::PrintToString(f);
            } else {
                EXPECT_TRUE(a.contains(f)) << qPrintable(c.dialog.windowTitle()) << ' ' << testing::PrintToString(f)
                                           << " in " << testing::PrintToString(a);
            }
            c.dialog.grab().save(Artifact(QStringLiteral("%1-%2.png")
                                              .arg(QLatin1String(c.ok == std::string_view("BOK") ? "ustawienia" : "oprogramie"),
                                                   QString::fromLocal8Bit(qgetenv("DROBINEK_CASE")))));
            auto* ok = c.dialog.findChild<QPushButton*>(QString::fromLatin1(c.ok));
            ASSERT_NE(ok, nullptr);
            // Tab through the dialog until OK has the focus again (it has it on opening,
            // with the view at the top); reached by the keyboard, it is then in view, and
            // so is each control on the way, inside the whole focus ring.
            for (int i = 0; i < 60 && (i == 0 || c.dialog.focusWidget() != ok); ++i) {
                QWidget* focus = c.dialog.focusWidget();
                if (!c.dialog.isActiveWindow()) {
                    // A headless compositor gives the keyboard to no window, and Qt's
                    // Wayland plugin, with no keyboard, crashes on a key release in a
                    // line edit (the step time's box): the press alone moves the focus.
                    QTest::keyPress(focus ? focus : &c.dialog, Qt::Key_Tab);
                    continue;
                }
                QTest::keyClick(focus ? focus : &c.dialog, Qt::Key_Tab);
                QWidget* now = c.dialog.focusWidget();
                ASSERT_NE(now, nullptr);
                // The scroll that brings it into view may take a turn of the event loop.
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] {
                        const int w = RingWidth(1.5);
                        const QRect r(now->mapTo(&c.dialog, QPoint(0, 0)), now->size());
                        return !now->visibleRegion().isEmpty() && c.dialog.rect().contains(r.adjusted(-w, -w, w, w));
                    },
                    5000))
                    << now->objectName().toStdString() << " in view with its ring";
                test::ExpectRingAroundFocus(c.dialog);
            }
            ASSERT_EQ(c.dialog.focusWidget(), ok);
            // The scroll that brings it into view may take a turn of the event loop.
            const auto inView = [&] {
                return c.dialog.rect().contains(QRect(ok->mapTo(&c.dialog, QPoint(0, 0)), ok->size())) &&
                       !ok->visibleRegion().isEmpty();
            };
            EXPECT_TRUE(QTest::qWaitFor(inView, 5000)) << "OK is in view";
            QObject::connect(ok, &QPushButton::clicked, &c.dialog, [&questions] { ++questions; });
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_FALSE(c.dialog.isVisible()) << "OK closed it";
        });
        EXPECT_EQ(questions, 1);
    }
}

// The settings dialog opens with its first row in view, whether or not it scrolls, with
// OK holding the focus, so that Enter still means OK.
TEST_F(Pulpit, settingsOpenAtTheTopWithOkTheDefault) {
    int questions = 0;
    Otworz(main.menuItem1(), parametry, [&] {
        EXPECT_TRUE(Obszar().contains(Ramka(parametry))) << testing::PrintToString(Ramka(parametry)) << " in "
                                                         << testing::PrintToString(Obszar());
        for (const char* name : {"Label1", "Label3", "BMinus", "BPlus1"}) {
            auto* w = parametry.findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(w, nullptr) << name;
            const QRect seen(w->mapTo(&parametry, QPoint(0, 0)), w->size());
            EXPECT_TRUE(parametry.rect().contains(seen)) << name << " in view: " << testing::PrintToString(seen);
            EXPECT_EQ(w->visibleRegion().boundingRect(), w->rect()) << name << " whole";
        }
        auto* ok = parametry.findChild<QPushButton*>(QStringLiteral("BOK"));
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return parametry.focusWidget() == ok; }, 5000));
        QObject::connect(ok, &QPushButton::clicked, &parametry, [&questions] { ++questions; });
        QTest::keyClick(ok, Qt::Key_Return);
        EXPECT_FALSE(parametry.isVisible()) << "Enter pressed OK";
    });
    EXPECT_EQ(questions, 1);
}

// The replay button's speaker is drawn at the screen's own pixels, not stretched from a
// smaller picture.
TEST_F(Pulpit, theSpeakerIconIsDrawnAtTheScreensResolution) {
    auto* graj = main.findChild<QPushButton*>(QStringLiteral("BGraj"));
    ASSERT_NE(graj, nullptr);
    const qreal dpr = graj->devicePixelRatioF();
    const QPixmap pm = graj->icon().pixmap(graj->iconSize(), dpr);
    EXPECT_GE(pm.width(), qRound(graj->iconSize().width() * dpr)) << "scale " << dpr;
    EXPECT_GE(pm.height(), qRound(graj->iconSize().height() * dpr));
    // Something is drawn: the speaker's body in the middle left is not transparent.
    const QImage im = pm.toImage();
    EXPECT_GT(qAlpha(im.pixel(im.width() * 3 / 10, im.height() / 2)), 200);
}

// Closing the main window ends the program's event loop with 0 (on every platform,
// Wayland included).
TEST_F(Pulpit, closingTheMainWindowEndsWithZero) {
    EXPECT_FALSE(main.keys().empty()) << "a question is shown";
    QTimer::singleShot(100, &main, [this] { main.close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(main.isVisible());
}

}  // namespace
}  // namespace drobinek

int main(int argc, char** argv) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QGuiApplication::setDesktopFileName(QString::fromLatin1(drobinek::kAppId));
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
