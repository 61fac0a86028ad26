// Qt's own texts in Polish, and the one-instance guard within one process.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <ostream>
#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/un.h>
#include <unistd.h>

#include "ui/jedna_kopia.h"
#include "ui/pulpit.h"
#include "ui/u_oprogramie.h"

namespace drobinek {
namespace {

QStringList Teksty(QMenu& menu) {
    QStringList out;
    for (const QAction* a : menu.actions())
        if (!a->isSeparator()) out << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    return out;
}

TEST(TlumaczenieQt, theAboutTextsContextMenuSpeaksPolish) {
    TFOprogramie box;
    auto* memo = box.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    ASSERT_NE(memo, nullptr);
    const std::unique_ptr<QMenu> before(memo->createStandardContextMenu());
    ASSERT_TRUE(Teksty(*before).contains(QStringLiteral("Copy")));

    ASSERT_TRUE(WczytajTlumaczenieQt(*qApp));
    const std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
    const QStringList t = Teksty(*menu);
    EXPECT_TRUE(t.contains(QStringLiteral("Skopiuj"))) << t.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Zaznacz wszystko"))) << t.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Copy")));
}

struct Klucz {
    const char* what;
    friend void PrintTo(const Klucz& c, std::ostream* o) { *o << c.what; }
    const char* runtime;
    const char* display;
    const char* wayland;
    std::optional<SciezkiKopii> want;
};

class SciezkiTest : public ::testing::TestWithParam<Klucz> {};

TEST_P(SciezkiTest, keyedOnTheRuntimeFolderAndTheDisplay) {
    const Klucz& c = GetParam();
    EXPECT_EQ(Sciezki(c.runtime, c.display, c.wayland), c.want) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SciezkiTest,
    ::testing::Values(
        Klucz{"X display", "/run/user/1000", ":0", nullptr,
              SciezkiKopii{"/run/user/1000/drobinekplus-x_0.lock", "/run/user/1000/drobinekplus-x_0.sock"}},
        Klucz{"another X display: another instance", "/run/user/1000", ":1", "",
              SciezkiKopii{"/run/user/1000/drobinekplus-x_1.lock", "/run/user/1000/drobinekplus-x_1.sock"}},
        Klucz{"Wayland with Xwayland, trailing slash", "/run/user/1000/", ":0", "wayland-0",
              SciezkiKopii{"/run/user/1000/drobinekplus-x_0wwayland-0.lock",
                           "/run/user/1000/drobinekplus-x_0wwayland-0.sock"}},
        Klucz{"a display path: no '/' gets into the name", "/tmp/r", nullptr, "/tmp/../w 0",
              SciezkiKopii{"/tmp/r/drobinekplus-w_tmp_.._w_0.lock", "/tmp/r/drobinekplus-w_tmp_.._w_0.sock"}},
        Klucz{"no display at all", "/tmp/r", nullptr, nullptr,
              SciezkiKopii{"/tmp/r/drobinekplus--.lock", "/tmp/r/drobinekplus--.sock"}},
        Klucz{"no runtime folder: no guard", nullptr, ":0", nullptr, std::nullopt},
        Klucz{"a relative runtime folder: no guard", "run/user", ":0", nullptr, std::nullopt},
        Klucz{"a runtime folder too long for a socket", "/tmp/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
              ":0", nullptr, std::nullopt}));

TEST(SciezkiKopiiTest, aLongDisplayNameIsHashedAndFitsASocket) {
    const std::string longName(300, 'w');
    const auto a = Sciezki("/run/user/1000", nullptr, longName.c_str());
    const auto b = Sciezki("/run/user/1000", nullptr, (longName + "x").c_str());
    ASSERT_TRUE(a && b);
    EXPECT_LT(a->socket.size(), sizeof(sockaddr_un::sun_path));
    EXPECT_NE(a->socket, b->socket);
    EXPECT_EQ(a, Sciezki("/run/user/1000", nullptr, longName.c_str()));
}

class JednaKopiaTest : public ::testing::Test {
protected:
    SciezkiKopii Pliki() const {
        return *Sciezki(dir.path().toLocal8Bit().constData(), ":7", nullptr);
    }
    // A later start, in a thread of its own, while this one runs its event loop as the
    // program does.
    JednaKopia::Stan Start() const {
        auto later = std::async(std::launch::async, [f = Pliki()] { return JednaKopia(f).stan(); });
        while (later.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents();
        return later.get();
    }
    QTemporaryDir dir;
};

TEST_F(JednaKopiaTest, aSecondStartCallsTheFirstForwardWithItsToken) {
    JednaKopia first(Pliki());
    ASSERT_EQ(first.stan(), JednaKopia::Stan::Pierwsza);
    QObject context;
    QStringList calls;
    first.Sluchaj(&context, [&calls](const QString& token) { calls << token; });

    qputenv("XDG_ACTIVATION_TOKEN", "kwin-12_ab.3");
    EXPECT_EQ(Start(), JednaKopia::Stan::Druga);
    qputenv("XDG_ACTIVATION_TOKEN", "x; rm -rf ~");  // not a token: dropped
    EXPECT_EQ(Start(), JednaKopia::Stan::Druga);
    qunsetenv("XDG_ACTIVATION_TOKEN");
    EXPECT_EQ(Start(), JednaKopia::Stan::Druga);
    ASSERT_EQ(calls.size(), 3) << "each was answered after the call";
    EXPECT_EQ(calls, QStringList({QStringLiteral("kwin-12_ab.3"), QString(), QString()}));
}

// The running instance is ending: it holds the lock a moment longer but answers no
// more.  The start waits for the lock and runs as the first.
TEST_F(JednaKopiaTest, aStartWithoutAnswerTakesTheLockOverWhenItComesFree) {
    const int ending = ::open(Pliki().lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(ending, 0);
    ASSERT_EQ(::flock(ending, LOCK_EX | LOCK_NB), 0);
    auto later = std::async(std::launch::async, [f = Pliki()] { return JednaKopia(f).stan(); });
    EXPECT_EQ(later.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout) << "it waits";
    ::close(ending);
    EXPECT_EQ(later.get(), JednaKopia::Stan::Pierwsza);
}

TEST_F(JednaKopiaTest, theNextStartAfterTheFirstEndedIsFirstAgain) {
    { JednaKopia first(Pliki()); ASSERT_EQ(first.stan(), JednaKopia::Stan::Pierwsza); }
    JednaKopia again(Pliki());
    EXPECT_EQ(again.stan(), JednaKopia::Stan::Pierwsza);
    // Other displays and runtime folders do not see it (the tests run in parallel so).
    EXPECT_EQ(JednaKopia(Sciezki(dir.path().toLocal8Bit().constData(), ":8", nullptr)).stan(),
              JednaKopia::Stan::Pierwsza);
    EXPECT_EQ(JednaKopia(std::nullopt).stan(), JednaKopia::Stan::BezStrazy);
}

}  // namespace
}  // namespace drobinek
