// The program on a machine that lacks things: no sound card, no shout file (or a
// broken one), no xdg-open.  The window keeps working in every case.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "sound/glos.h"
#include "sound/sdl_player.h"
#include "stress/stress.h"
#include "support/fakes.h"
#include "support/window.h"
#include "ui/u_operacje.h"
#include "ui/u_oprogramie.h"

namespace drobinek {
namespace {

// Sets an environment variable for the life of the object, then puts back the old value.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~EnvVar() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

using test::ClickFace;
using test::RightKey;

// ---------------------------------------------------------------- no sound card

struct Karta {
    const char* name;
    const char* driver;  // SDL_AUDIODRIVER
    bool device;         // whether the player gets a device
    friend void PrintTo(const Karta& k, std::ostream* os) { *os << k.name; }
};

class BezKarty : public ::testing::TestWithParam<Karta> {};

// Opened as the program does it: after the window is shown.  The word is asked for
// by the timer, the applause by a right pick, question after question.
TEST_P(BezKarty, windowWorksAndApplauseDoesNotCrash) {
    const Karta& c = GetParam();
    EnvVar driver("SDL_AUDIODRIVER", c.driver);
    SdlPlayer player;
    TUstawienia s;
    test::SeededRandom random(3);
    TFOperacje w(s, player, random, QSize(1366, 768));  // the first question prepares the player
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.game().voice().WordDue(); }, 10000));  // the word is due now
    EXPECT_EQ(player.HasDevice(), c.device);

    for (int q = 0; q < 5; ++q) {
        TMojPanel* right = RightKey(w);
        ASSERT_NE(right, nullptr);
        ClickFace(right);
        EXPECT_TRUE(w.bDalej()->isEnabled());
        EXPECT_EQ(w.game().AwardsPlayed(), q + 1);
        if (c.device) {
            EXPECT_TRUE(player.IsPlaying()) << "the applause plays";
        }
        w.BGrajClick();
        QTest::mouseClick(w.bDalej(), Qt::LeftButton);
        EXPECT_FALSE(w.bDalej()->isEnabled());
        EXPECT_EQ(stress::CheckQuestion(w), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, BezKarty,
                         ::testing::Values(Karta{"dummyDevice", "dummy", true},
                                           Karta{"noDriverAtAll", "nonexistent", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- the shout file

struct Okrzyk {
    const char* name;
    const char* content;  // written to the file; null: no file at all
    bool directory;       // the path is a folder
    friend void PrintTo(const Okrzyk& o, std::ostream* os) { *os << o.name; }
};

class BrakOkrzyku : public ::testing::TestWithParam<Okrzyk> {};

// A shout that cannot be played: the sound playing stops, nothing else happens,
// and the next reward plays as usual.
TEST_P(BrakOkrzyku, silenceInsteadOfTheShoutAndTheWindowGoesOn) {
    const Okrzyk& c = GetParam();
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string path = dir.filePath(QStringLiteral("complete.oga")).toStdString();
    if (c.directory) {
        path = dir.path().toStdString();
    } else if (c.content) {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
    }
    EXPECT_EQ(ShoutAvailable(path), c.content != nullptr && !c.directory);

    SdlPlayer player;
    player.Prepare();
    ASSERT_TRUE(player.WaitUntilPrepared(std::chrono::seconds(10)));
    TUstawienia s;
    s.SetNagroda(Nagroda::Okrzyk);
    test::SeededRandom random(5);
    TFOperacje w(s, player, random, QSize(1366, 768));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    player.PlayClip("s_3");
    ASSERT_TRUE(player.IsPlaying());
    PlayAward(player, Nagroda::Okrzyk, path);
    EXPECT_FALSE(player.IsPlaying()) << "the word stops, and nothing takes its place";
    PlayAward(player, Nagroda::Okrzyk, path);  // again, with nothing cached
    EXPECT_FALSE(player.IsPlaying());

    // The window's own shout (the build's path) and the applause still play.
    ClickFace(RightKey(w));
    EXPECT_EQ(w.game().AwardsPlayed(), 1);
    EXPECT_EQ(player.IsPlaying(), ShoutAvailable());
    s.SetNagroda(Nagroda::Oklaski);
    QTest::mouseClick(w.bDalej(), Qt::LeftButton);
    ClickFace(RightKey(w));
    EXPECT_EQ(w.game().AwardsPlayed(), 2);
    EXPECT_TRUE(player.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Files, BrakOkrzyku,
                         ::testing::Values(Okrzyk{"missing", nullptr, false},
                                           Okrzyk{"folderInItsPlace", nullptr, true},
                                           Okrzyk{"emptyFile", "", false},
                                           Okrzyk{"notASound", "OggS but not really a sound file", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- no xdg-open

// Through the menu, as a user opens it: the link and the logo report the missing
// browser through the box's error function, the box stays usable and closes with
// OK, and the main window goes on.
TEST(BezPrzegladarki, linkShowsTheErrorAndTheBoxStaysUsable) {
    EnvVar path("PATH", "");
    TUstawienia s;
    test::RecordingPlayer player;
    test::SeededRandom random(9);
    TFOperacje w(s, player, random, QSize(1366, 768));
    TFOprogramie box(&w);
    QStringList errors;
    box.SetShowError([&errors](QWidget*, const QString& text) { errors << text; });
    w.SetDialogs(nullptr, &box);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    bool wasOpen = false;
    QTimer::singleShot(0, &box, [&] {
        wasOpen = box.isVisible();
        QTest::mouseClick(box.findChild<QLabel*>(QStringLiteral("LWebLink")), Qt::LeftButton);
        QTest::mouseClick(box.findChild<QLabel*>(QStringLiteral("Image1")), Qt::LeftButton);
        EXPECT_TRUE(box.isVisible());
        QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    });
    // Should the box not close, the test must not hang in its loop.
    QTimer::singleShot(10000, &box, [&box] { box.reject(); });
    w.MenuItem3Click();  // returns when the box closes

    EXPECT_TRUE(wasOpen);
    EXPECT_FALSE(box.isVisible());
    ASSERT_EQ(errors.size(), 2);
    for (const QString& e : errors) EXPECT_TRUE(e.contains(box.WebAddress())) << e.toStdString();

    ClickFace(RightKey(w));
    EXPECT_TRUE(w.bDalej()->isEnabled());
}

}  // namespace
}  // namespace drobinek
