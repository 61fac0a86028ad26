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
#include <functional>
#include <future>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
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

// ------------------------------------------------------------ a folder others share

// The runtime folder must be this user's own, mode 0700, and no link: in any other the
// start runs without the guard (and leaves no file there).
struct Folder {
    const char* name;
    mode_t mode;  // 0: a link to a private folder
    JednaKopia::Stan want;
};
void PrintTo(const Folder& f, std::ostream* o) { *o << f.name; }

class RuntimeFolder : public ::testing::TestWithParam<Folder> {};

TEST_P(RuntimeFolder, onlyAPrivateOneHoldsTheGuard) {
    QTemporaryDir dir;
    std::string runtime = dir.path().toStdString() + "/run";
    ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
    if (GetParam().mode == 0) {
        ASSERT_EQ(::symlink(runtime.c_str(), (runtime + "-link").c_str()), 0);
        runtime += "-link";
    } else {
        ASSERT_EQ(::chmod(runtime.c_str(), GetParam().mode), 0);
    }
    const auto files = Sciezki(runtime.c_str(), ":7", nullptr);
    ASSERT_TRUE(files);
    EXPECT_EQ(JednaKopia(files).stan(), GetParam().want);
    EXPECT_EQ(::access(files->lock.c_str(), F_OK) == 0, GetParam().want == JednaKopia::Stan::Pierwsza);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RuntimeFolder,
    ::testing::Values(Folder{"private", 0700, JednaKopia::Stan::Pierwsza},
                      Folder{"shared_with_everyone", 01777, JednaKopia::Stan::BezStrazy},
                      Folder{"writable_by_the_group", 0770, JednaKopia::Stan::BezStrazy},
                      Folder{"readable_by_others", 0755, JednaKopia::Stan::BezStrazy},
                      Folder{"searchable_by_others", 0711, JednaKopia::Stan::BezStrazy},
                      Folder{"a_link_to_a_private_one", 0, JednaKopia::Stan::BezStrazy}),
    [](const auto& row) { return std::string(row.param.name); });

// Another user, acted by a forked child of this test (which then needs root): `nobody`.
constexpr uid_t kOther = 65534;

// A child process that runs `body` and ends; killed and reaped when the test ends.
// The child only makes system calls (the test process has threads).
class Child {
public:
    explicit Child(const std::function<void()>& body) {
        pid_ = ::fork();
        if (pid_ == 0) {
            body();
            ::_exit(0);
        }
    }
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    bool Started() const { return pid_ > 0; }
    bool Ended() {
        if (pid_ <= 0) return true;
        if (::waitpid(pid_, nullptr, WNOHANG) != pid_) return false;
        pid_ = -1;
        return true;
    }

private:
    pid_t pid_ = -1;
};

bool BecomeOther() {
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kOther, kOther, kOther) == 0 &&
           ::setresuid(kOther, kOther, kOther) == 0;
}

// What the other user's process wrote to the test: one pipe, read when the test likes.
class Report {
public:
    Report() { ok_ = ::pipe2(fd_, O_CLOEXEC) == 0 && ::fcntl(fd_[0], F_SETFL, O_NONBLOCK) == 0; }
    ~Report() {
        for (int f : fd_) ::close(f);
    }
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    bool ok() const { return ok_; }
    int writeEnd() const { return fd_[1]; }
    // Everything written so far.
    const std::string& Read() {
        char buf[256];
        for (ssize_t n; (n = ::read(fd_[0], buf, sizeof buf)) > 0;) got_.append(buf, static_cast<std::size_t>(n));
        return got_;
    }
    bool Has(std::string_view part) { return Read().find(part) != std::string::npos; }

private:
    int fd_[2] = {-1, -1};
    bool ok_ = false;
    std::string got_;
};

// The squatter: holds the lock (mode 0666) and serves the socket (0777) of the
// instance's files, writing "ready" to `report` and then "connected" and every byte it
// is sent.  With `bindFirst` it makes both files as root and becomes the other user
// only to listen (a private folder lets no one else in, yet the socket is then served
// by the other user).
void Squat(const SciezkiKopii& files, int report, bool bindFirst) {
    const auto say = [report](const char* t) { (void)!::write(report, t, std::strlen(t)); };
    if (!bindFirst && !BecomeOther()) return say("no user");
    ::umask(0);
    const int lock = ::open(files.lock.c_str(), O_RDWR | O_CREAT, 0666);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) return say("no lock");
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path, files.socket.c_str(), files.socket.size() + 1);
    ::unlink(files.socket.c_str());
    if (s < 0 || ::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return say("no socket");
    ::chmod(files.socket.c_str(), 0777);
    if (bindFirst && !BecomeOther()) return say("no user");
    if (::listen(s, 8) != 0) return say("no listen");
    say("ready;");
    for (;;) {
        const int c = ::accept(s, nullptr, nullptr);
        if (c < 0) continue;
        say("connected;");
        const char answer[] = "ok\n";
        (void)!::send(c, answer, sizeof answer - 1, MSG_NOSIGNAL);
        char buf[256];
        for (ssize_t n; (n = ::read(c, buf, sizeof buf)) > 0;) (void)!::write(report, buf, static_cast<std::size_t>(n));
        say("end;");
        ::close(c);
    }
}

// Connects to `path`, sends `text` and closes (as root).
bool Probe(const std::string& path, std::string_view text) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
    const bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 &&
                      ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return sent;
}

struct Squatting {
    const char* name;
    mode_t folderMode;
    bool bindFirst;
    bool connects;  // the start connects (and then sees another user) before it goes on
};
void PrintTo(const Squatting& c, std::ostream* o) { *o << c.name; }

class SquatterTest : public ::testing::TestWithParam<Squatting> {};

// As in a shared runtime folder (1777) a squatter of another user held the lock and
// answered: the start ran as a second one, ended with no window, and sent the squatter
// its greeting and activation token.
TEST_P(SquatterTest, neitherStopsTheProgramNorReadsItsGreeting) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting another user needs root";
    const Squatting& c = GetParam();
    QTemporaryDir dir;
    const std::string runtime = dir.path().toStdString() + "/run";
    ASSERT_EQ(::mkdir(runtime.c_str(), c.folderMode), 0);
    ASSERT_EQ(::chmod(runtime.c_str(), c.folderMode), 0);
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    const SciezkiKopii files = *Sciezki(runtime.c_str(), ":7", nullptr);
    Report report;
    ASSERT_TRUE(report.ok());
    Child squatter([&] { Squat(files, report.writeEnd(), c.bindFirst); });
    ASSERT_TRUE(squatter.Started());
    ASSERT_TRUE(QTest::qWaitFor([&] { return report.Has(";"); }, 10000));
    ASSERT_EQ(report.Read(), "ready;");

    qputenv("XDG_ACTIVATION_TOKEN", "secret-token-1");
    const JednaKopia start(files);
    qunsetenv("XDG_ACTIVATION_TOKEN");
    EXPECT_EQ(start.stan(), JednaKopia::Stan::BezStrazy) << "the program runs, without the guard";
    // A probe after the start: the squatter takes connections in turn, so once the
    // probe's is read, whatever the start sent has been read before it.
    ASSERT_TRUE(Probe(files.socket, "probe;"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return report.Has("probe;end;"); }, 10000));
    EXPECT_EQ(report.Read(), c.connects ? "ready;connected;end;connected;probe;end;" : "ready;connected;probe;end;");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SquatterTest,
    ::testing::Values(Squatting{"in_a_shared_runtime_folder", 01777, false, false},
                      Squatting{"serving_the_socket_of_a_private_folder", 0700, true, true}),
    [](const auto& row) { return std::string(row.param.name); });

// The running instance answers only its own user: another user's process that reaches
// its socket (here: one allowed past the folder's mode) gets no answer and calls
// nothing forward, and the user's own next start is still served.
TEST_F(JednaKopiaTest, anotherUsersStartIsClosedUnanswered) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting another user needs root";
    JednaKopia first(Pliki());
    ASSERT_EQ(first.stan(), JednaKopia::Stan::Pierwsza);
    QObject context;
    QStringList calls;
    first.Sluchaj(&context, [&calls](const QString& token) { calls << token; });
    Report report;
    ASSERT_TRUE(report.ok());
    const std::string socketPath = Pliki().socket;
    Child other([&] {
        const auto say = [&](const char* t) { (void)!::write(report.writeEnd(), t, std::strlen(t)); };
        // The other user, keeping only the right to pass the folder's mode.
        __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct d[2] = {};
        d[0].effective = d[0].permitted = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        if (::prctl(PR_SET_KEEPCAPS, 1) != 0 || !BecomeOther() || ::syscall(SYS_capset, &h, d) != 0)
            return say("no user;");
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path, socketPath.c_str(), socketPath.size() + 1);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return say("no connect;");
        const char greeting[] = "drobinekplus 1\nXDG_ACTIVATION_TOKEN=other-1\n";
        (void)!::send(fd, greeting, sizeof greeting - 1, MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_WR);
        say("sent;");
        char buf[64];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) (void)!::write(report.writeEnd(), buf, static_cast<std::size_t>(n));
        say("closed;");
    });
    ASSERT_TRUE(other.Started());
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.Ended(); }, 10000));
    EXPECT_EQ(report.Read(), "sent;closed;") << "no answer";
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(Start(), JednaKopia::Stan::Druga);
    EXPECT_EQ(calls.size(), 1);
}

}  // namespace
}  // namespace drobinek
