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
#include <cerrno>
#include <cstring>
#include <future>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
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

// A later start written by hand, in this thread: a Unix socket connected to the first
// instance's, on which the test writes when it likes.
class Client {
public:
    explicit Client(const std::string& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
        connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    }
    ~Client() {
        if (fd_ >= 0) ::close(fd_);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool Connected() const { return connected_; }
    bool Send(std::string_view bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    void EndWriting() { ::shutdown(fd_, SHUT_WR); }
    // What the instance answered once it closed the connection; none while it is open.
    std::optional<std::string> Answer() {
        char buf[64];
        while (!closed_) {
            const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
            if (n > 0)
                got_.append(buf, static_cast<std::size_t>(n));
            else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return std::nullopt;
            else if (n < 0 && errno == EINTR)
                continue;
            else
                closed_ = true;  // its end, or a reset for what it left unread
        }
        return got_;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
    bool closed_ = false;
    std::string got_;
};

const std::string kGreeting = "drobinekplus 1\n";

TEST_F(JednaKopiaTest, aSlowLaterStartIsReadAsItComesWithoutHoldingTheEventLoop) {
    JednaKopia first(Pliki());
    ASSERT_EQ(first.stan(), JednaKopia::Stan::Pierwsza);
    QObject context;
    QStringList calls;
    first.Sluchaj(&context, [&calls](const QString& token) { calls << token; }, std::chrono::seconds(60));
    Client c(Pliki().socket);
    ASSERT_TRUE(c.Connected());
    // One byte per turn of the event loop: each turn comes back at once, and the
    // instance waits for the rest instead of giving up on a part.
    for (const char b : kGreeting + "XDG_ACTIVATION_TOKEN=tok-1\n") {
        ASSERT_TRUE(c.Send(std::string_view(&b, 1)));
        QCoreApplication::processEvents();
        ASSERT_EQ(c.Answer(), std::nullopt) << "closed before the message was whole";
    }
    EXPECT_EQ(first.clients(), 1u);
    c.EndWriting();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.Answer().has_value(); }, 10000));
    EXPECT_EQ(c.Answer(), "ok\n");
    EXPECT_EQ(calls, QStringList{QStringLiteral("tok-1")});
    EXPECT_EQ(first.clients(), 0u);
}

struct Unanswered {
    const char* name;
    std::string message;
    bool endWriting;  // false: the client keeps its side open
};

class JednaKopiaUnanswered : public JednaKopiaTest, public ::testing::WithParamInterface<Unanswered> {};

TEST_P(JednaKopiaUnanswered, isClosedWithoutAnAnswerOrACallAndTheNextIsServed) {
    JednaKopia first(Pliki());
    ASSERT_EQ(first.stan(), JednaKopia::Stan::Pierwsza);
    QObject context;
    QStringList calls;
    first.Sluchaj(&context, [&calls](const QString& token) { calls << token; }, std::chrono::milliseconds(200));
    Client c(Pliki().socket);
    ASSERT_TRUE(c.Connected());
    ASSERT_TRUE(c.Send(GetParam().message));
    if (GetParam().endWriting) c.EndWriting();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.Answer().has_value(); }, 10000)) << "still open";
    EXPECT_EQ(c.Answer(), "");
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(first.clients(), 0u);
    EXPECT_EQ(Start(), JednaKopia::Stan::Druga);
    EXPECT_EQ(calls.size(), 1) << "a proper start after it is answered";
}

INSTANTIATE_TEST_SUITE_P(
    Clients, JednaKopiaUnanswered,
    ::testing::Values(Unanswered{"notOurs", "hello\n", true},
                      Unanswered{"tooLong", kGreeting + std::string(JednaKopia::kLongestMessage, 'a'), false},
                      Unanswered{"neverEnds", kGreeting, false}),
    [](const auto& row) { return std::string(row.param.name); });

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
