#include "jedna_kopia.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include "settings/absolute_path.h"

namespace drobinek {

namespace {

constexpr char kPowitanie[] = "drobinekplus 1\n";
constexpr char kToken[] = "XDG_ACTIVATION_TOKEN=";
constexpr char kOdpowiedz[] = "ok\n";
constexpr std::size_t kNajdluzszyToken = 256;

bool Znak(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

// A token as compositors write them (letters, digits and a few marks); anything else
// is dropped, as is a message that is not ours.
QString TokenZWiadomosci(const std::string& m) {
    if (m.rfind(kPowitanie, 0) != 0) return {};
    const std::size_t at = m.find(kToken);
    if (at == std::string::npos) return {};
    const std::size_t from = at + std::strlen(kToken);
    const std::size_t end = m.find('\n', from);
    const std::string token = m.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (token.empty() || token.size() > kNajdluzszyToken) return {};
    for (char c : token)
        if (!Znak(c) && c != ':' && c != '/' && c != '+' && c != '=') return {};
    return QString::fromLatin1(token.data(), static_cast<qsizetype>(token.size()));
}

bool Adres(const std::string& path, sockaddr_un& a) {
    a = {};
    a.sun_family = AF_UNIX;
    if (path.size() >= sizeof(a.sun_path)) return false;
    std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The user id of the process at the other end of a Unix socket; none when unknown.
std::optional<uid_t> PeerUser(int fd) {
    ucred c{};
    socklen_t n = sizeof c;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &c, &n) != 0 || n != sizeof c) return std::nullopt;
    return c.uid;
}

bool Ours(int fd) { return PeerUser(fd) == ::geteuid(); }

enum class Reply { Answered, None, Stranger };  // the socket is another user's: Stranger

// Tells the running instance to come forward.  It may still be starting (it holds the
// lock but does not listen yet), so this tries for a little while; one that is ending
// listens no more and does not answer.  A socket served by another user is told nothing.
Reply Powiadom(const std::string& path) {
    sockaddr_un a;
    if (!Adres(path, a)) return Reply::None;
    std::string m = kPowitanie;
    if (const char* token = std::getenv("XDG_ACTIVATION_TOKEN"); token && *token)
        m += std::string(kToken) + token + "\n";
    for (int attempt = 0; attempt < 40; ++attempt) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return Reply::None;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) {
            if (!Ours(fd)) {
                ::close(fd);
                return Reply::Stranger;
            }
            bool answered = false;
            if (::send(fd, m.data(), m.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(m.size())) {
                ::shutdown(fd, SHUT_WR);
                const timeval wait{2, 0};
                ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
                char reply[sizeof kOdpowiedz] = {};
                answered = ::recv(fd, reply, sizeof reply - 1, MSG_WAITALL) == static_cast<ssize_t>(sizeof reply - 1) &&
                           std::strcmp(reply, kOdpowiedz) == 0;
            }
            ::close(fd);
            return answered ? Reply::Answered : Reply::None;
        }
        ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return Reply::None;
}

// Only a folder that no one else can write to holds the guard's files: a real directory
// (not a link) owned by this user with mode 0700, as the session's runtime folder is.
// In a shared one another user could hold the lock or answer in the program's place.
bool PrivateFolder(const std::string& folder) {
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 07777) == 0700;
}

}  // namespace

std::optional<SciezkiKopii> Sciezki(const char* runtimeDir, const char* display, const char* waylandDisplay) {
    if (!runtimeDir || !IsAbsolutePosixPath(runtimeDir)) return std::nullopt;
    std::string key;
    const auto add = [&key](char kind, const char* name) {
        if (!name || !*name) return;
        key += kind;
        for (const char* c = name; *c; ++c) key += Znak(*c) ? *c : '_';
    };
    add('x', display);
    add('w', waylandDisplay);
    if (key.empty()) key = "-";
    std::string base = runtimeDir;
    if (base.size() > 1 && base.back() == '/') base.pop_back();
    base += "/drobinekplus-";
    if (base.size() + key.size() + 5 >= sizeof(sockaddr_un::sun_path)) {
        std::uint64_t h = 14695981039346656037ull;  // FNV-1a of the key
        for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
        key = hex;
        if (base.size() + key.size() + 5 >= sizeof(sockaddr_un::sun_path)) return std::nullopt;
    }
    return SciezkiKopii{base + key + ".lock", base + key + ".sock"};
}

JednaKopia::JednaKopia()
    : JednaKopia(Sciezki(std::getenv("XDG_RUNTIME_DIR"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"))) {}

JednaKopia::JednaKopia(const std::optional<SciezkiKopii>& sciezki) {
    if (!sciezki) return;
    const std::size_t slash = sciezki->lock.rfind('/');
    if (slash == std::string::npos || !PrivateFolder(sciezki->lock.substr(0, slash ? slash : 1))) return;
    lockFd_ = ::open(sciezki->lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0) return;
    struct stat st {};
    if (::fstat(lockFd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(lockFd_);
        lockFd_ = -1;
        return;
    }
    for (int attempt = 0; ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0; ++attempt) {
        // Held by another instance: it answers and comes forward.  One that does not
        // answer is ending (its lock goes in a moment: this start takes over) or hangs
        // (this start gives up after two seconds more, as a second one).  One that is
        // another user's is not ours to call: this start runs without the guard.
        const bool held = errno == EWOULDBLOCK;
        const Reply reply = held && attempt == 0 ? Powiadom(sciezki->socket) : Reply::None;
        if (!held || reply != Reply::None || attempt == 40) {
            ::close(lockFd_);
            lockFd_ = -1;
            if (held && reply != Reply::Stranger) stan_ = Stan::Druga;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The lock is ours: a socket left behind by an instance that crashed is stale.
    sockaddr_un a;
    socketFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socketFd_ >= 0 && Adres(sciezki->socket, a)) {
        ::unlink(sciezki->socket.c_str());
        if (::bind(socketFd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 && ::listen(socketFd_, 8) == 0) {
            socketPath_ = sciezki->socket;
            stan_ = Stan::Pierwsza;
            return;
        }
    }
    // Could not listen: run without the guard rather than keep later starts waiting.
    if (socketFd_ >= 0) ::close(socketFd_);
    socketFd_ = -1;
    ::close(lockFd_);
    lockFd_ = -1;
}

// A later start being read: its socket, what it has sent so far, and the objects that
// wake the event loop for it (its socket readable, its deadline passed).
struct JednaKopia::Client {
    int fd = -1;
    std::string message;
    std::unique_ptr<QSocketNotifier> readable;
    std::unique_ptr<QTimer> deadline;
};

JednaKopia::~JednaKopia() {
    for (auto& [id, client] : clients_) ::close(client->fd);
    clients_.clear();
    if (socketFd_ >= 0) {
        ::close(socketFd_);
        ::unlink(socketPath_.c_str());  // before the lock goes: the next first instance binds anew
    }
    if (lockFd_ >= 0) ::close(lockFd_);
}

void JednaKopia::Sluchaj(QObject* context, std::function<void(const QString& token)> naPrzod,
                         std::chrono::milliseconds deadline) {
    if (stan_ != Stan::Pierwsza || notifier_) return;
    naPrzod_ = std::move(naPrzod);
    deadline_ = deadline;
    notifier_ = new QSocketNotifier(socketFd_, QSocketNotifier::Read, context);
    QObject::connect(notifier_, &QSocketNotifier::activated, context, [this] { Accept(); });
}

void JednaKopia::Accept() {
    while (clients_.size() < kMostClients) {
        const int fd = ::accept4(socketFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;  // EAGAIN: all taken
        if (!Ours(fd)) {  // another user's process: closed unanswered
            ::close(fd);
            continue;
        }
        const std::uint64_t id = nextClient_++;
        auto client = std::make_unique<Client>();
        client->fd = fd;
        // Each object wakes only this client, and goes with it.
        client->readable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(client->readable.get(), &QSocketNotifier::activated, client->readable.get(),
                         [this, id] { Read(id); });
        client->deadline = std::make_unique<QTimer>();
        client->deadline->setSingleShot(true);
        QObject::connect(client->deadline.get(), &QTimer::timeout, client->deadline.get(),
                         [this, id] { Finish(id, false); });
        client->deadline->start(deadline_);
        clients_.emplace(id, std::move(client));
        Read(id);  // what has come already
    }
    // Full: the listening socket waits until a client is done.
    notifier_->setEnabled(false);
}

void JednaKopia::Read(std::uint64_t id) {
    const auto it = clients_.find(id);
    if (it == clients_.end()) return;
    Client& c = *it->second;
    char buf[512];
    for (;;) {
        const ssize_t n = ::recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            c.message.append(buf, static_cast<std::size_t>(n));
            if (c.message.size() > kLongestMessage) return Finish(id, false);
            continue;
        }
        if (n == 0) return Finish(id, true);  // the later start ended its side: all is here
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return;  // the rest comes later
        return Finish(id, false);
    }
}

void JednaKopia::Finish(std::uint64_t id, bool whole) {
    auto node = clients_.extract(id);
    if (node.empty()) return;
    Client& c = *node.mapped();
    const bool ours = whole && c.message.rfind(kPowitanie, 0) == 0;
    if (ours) ::send(c.fd, kOdpowiedz, std::strlen(kOdpowiedz), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(c.fd);
    // This may run inside one of the two objects' own signals: they go later.
    c.readable->setEnabled(false);
    QObject::disconnect(c.readable.get(), nullptr, nullptr, nullptr);
    QObject::disconnect(c.deadline.get(), nullptr, nullptr, nullptr);
    c.deadline->stop();
    c.readable.release()->deleteLater();
    c.deadline.release()->deleteLater();
    if (notifier_) notifier_->setEnabled(true);
    if (ours && naPrzod_) naPrzod_(TokenZWiadomosci(c.message));
}


}  // namespace drobinek
