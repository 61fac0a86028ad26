// One instance of the program per desktop session and display: a second start asks the
// running one to come to the front and ends at once, before it opens a window or a sound.
//
// The instance is keyed on the session's runtime folder (XDG_RUNTIME_DIR, private to
// the user) and on the display (DISPLAY and WAYLAND_DISPLAY): two programs on different
// displays, or with different runtime folders, do not see each other.  The running
// instance holds a lock on <runtime>/drobinekplus-<display>.lock for its whole life and
// listens on the socket <runtime>/drobinekplus-<display>.sock beside it; it answers each
// later start.  A start that gets no answer while the lock is held takes the lock over
// when it comes free (the running one was just ending).  Without a runtime folder there
// is no guard and every start opens its window; so too when the folder is not this
// user's own with mode 0700 (a shared one, where another user could hold the lock or
// answer), or when the process at the other end of the socket is another user's (each
// end checks the other's user id).
#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QSocketNotifier;
class QTimer;
class QWidget;

namespace drobinek {

struct SciezkiKopii {
    std::string lock;
    std::string socket;
    bool operator==(const SciezkiKopii&) const = default;
};

// The two files of the instance for these values of XDG_RUNTIME_DIR, DISPLAY and
// WAYLAND_DISPLAY (null or empty when unset).  None without an absolute runtime folder,
// or when the socket's path cannot be made short enough for a Unix socket.  The display
// names keep their letters, digits, '.', '-' and '_'; anything else becomes '_'; names
// too long for a socket path are replaced by a hash of them.
std::optional<SciezkiKopii> Sciezki(const char* runtimeDir, const char* display, const char* waylandDisplay);

class JednaKopia final {
public:
    enum class Stan {
        Pierwsza,   // the first instance: it runs and listens for later starts
        Druga,      // another instance runs and has been asked to come forward
        BezStrazy,  // no private runtime folder (or it failed): run without a guard
    };

    // Looks for a running instance with these files; the second start's message carries
    // its Wayland activation token (XDG_ACTIVATION_TOKEN), if it was given one.
    explicit JednaKopia(const std::optional<SciezkiKopii>& sciezki);
    // The same with the files of this process's session and display.
    JednaKopia();
    ~JednaKopia();
    JednaKopia(const JednaKopia&) = delete;
    JednaKopia& operator=(const JednaKopia&) = delete;

    Stan stan() const { return stan_; }

    // The first instance: from the event loop, calls naPrzod with the activation token
    // (empty if none) each time a later start asks.  Nothing happens in the other states.
    // The GUI thread never waits for a later start: each one's message is read as it
    // comes, it must be whole within `deadline` and at most kLongestMessage bytes long,
    // else it is closed unanswered.
    void Sluchaj(QObject* context, std::function<void(const QString& token)> naPrzod,
                 std::chrono::milliseconds deadline = std::chrono::milliseconds(2000));

#ifdef _WIN32
    // The first instance: from the event loop, calls `close` when the installer or the
    // uninstaller asks the running program to close (it sets the session's named event
    // "Local\DrobinekPlus.Zamknij").  Nothing happens in the other states.
    void OnCloseRequest(QObject* context, std::function<void()> close);
#endif

    static constexpr std::size_t kLongestMessage = 1024;
    // Later starts read at the same time at most; more wait in the socket's queue.
    static constexpr std::size_t kMostClients = 16;
    // Later starts being read now.
    std::size_t clients() const { return clients_.size(); }

private:
    struct Client;
    void Accept();
    void Read(std::uint64_t id);
    void Finish(std::uint64_t id, bool whole);
#ifdef _WIN32
    void Odbierz();  // a later start set the event
#endif

    Stan stan_ = Stan::BezStrazy;
    int lockFd_ = -1;
    int socketFd_ = -1;
    std::string socketPath_;
    QSocketNotifier* notifier_ = nullptr;  // owned by the context given to Sluchaj
    std::function<void(const QString&)> naPrzod_;
    std::chrono::milliseconds deadline_{2000};
    std::map<std::uint64_t, std::unique_ptr<Client>> clients_;
    std::uint64_t nextClient_ = 0;
#ifdef _WIN32
    // Windows (jedna_kopia_win.cpp): the session's named mutex, held while the first
    // instance runs, and the named event a later start sets to call it forward.
    void* mutex_ = nullptr;
    void* event_ = nullptr;
    void* closeEvent_ = nullptr;  // "Local\DrobinekPlus.Zamknij", set by the installer
#endif
};

// Brings the main window (or the dialog open over it) to the front: un-minimises,
// raises and activates it.  The environment is left alone (the player's threads read
// it): this Qt has no public call that takes the later start's Wayland activation
// token, so `token` is not used, and Qt's own activation request goes to the compositor.
void NaPrzod(QWidget& main, const QString& token);

#ifdef _WIN32
// Closes the program as a user would: every dialog open over the main window by its
// title bar (the settings dialog keeps its edits then), then the main window (its
// question is recorded), which ends the program.
void CloseGracefully(QWidget& main);
#endif

}  // namespace drobinek
