// One instance per Windows session.  The first instance owns the named mutex
// "Local\DrobinekPlus.Kopia" (the Local\ namespace is the user's session) and waits on the
// auto-reset event "Local\DrobinekPlus.NaPrzod"; a later start finds the mutex owned, lets
// any process take the foreground (the first one may then activate its window), sets the
// event and ends.  A mutex left by an instance that ended without releasing it is taken
// over (WAIT_ABANDONED).  When the objects cannot be made, every start opens its window.
// The first instance also waits on the manual-reset event "Local\DrobinekPlus.Zamknij",
// which the installer and the uninstaller set to have it close before they touch its files.
#include <windows.h>

#include <QApplication>
#include <QWidget>
#include <QWinEventNotifier>

#include "jedna_kopia.h"

namespace drobinek {

namespace {

constexpr wchar_t kMutex[] = L"Local\\DrobinekPlus.Kopia";
constexpr wchar_t kEvent[] = L"Local\\DrobinekPlus.NaPrzod";
constexpr wchar_t kCloseEvent[] = L"Local\\DrobinekPlus.Zamknij";

}  // namespace

std::optional<SciezkiKopii> Sciezki(const char*, const char*, const char*) { return std::nullopt; }

JednaKopia::JednaKopia(const std::optional<SciezkiKopii>&) : JednaKopia() {}

JednaKopia::JednaKopia() {
    HANDLE mutex = ::CreateMutexW(nullptr, TRUE, kMutex);
    if (!mutex) return;  // no guard
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        const DWORD w = ::WaitForSingleObject(mutex, 0);
        if (w != WAIT_OBJECT_0 && w != WAIT_ABANDONED) {
            // Another instance runs: call it forward.  It may still be making its event.
            ::CloseHandle(mutex);
            for (int attempt = 0; attempt < 40; ++attempt) {
                if (HANDLE e = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, kEvent)) {
                    ::AllowSetForegroundWindow(ASFW_ANY);
                    ::SetEvent(e);
                    ::CloseHandle(e);
                    break;
                }
                ::Sleep(50);
            }
            stan_ = Stan::Druga;
            return;
        }
    }
    HANDLE event = ::CreateEventW(nullptr, FALSE, FALSE, kEvent);
    if (!event) {
        ::ReleaseMutex(mutex);
        ::CloseHandle(mutex);
        return;
    }
    mutex_ = mutex;
    event_ = event;
    // Manual reset: once asked, the program closes, whenever its event loop gets there.
    closeEvent_ = ::CreateEventW(nullptr, TRUE, FALSE, kCloseEvent);
    stan_ = Stan::Pierwsza;
}

JednaKopia::~JednaKopia() {
    if (closeEvent_) ::CloseHandle(static_cast<HANDLE>(closeEvent_));
    if (event_) ::CloseHandle(static_cast<HANDLE>(event_));
    if (mutex_) {
        ::ReleaseMutex(static_cast<HANDLE>(mutex_));
        ::CloseHandle(static_cast<HANDLE>(mutex_));
    }
}

// A later start sends no message here (it sets the event), so there is no client to read.
struct JednaKopia::Client {};

void JednaKopia::Sluchaj(QObject* context, std::function<void(const QString& token)> naPrzod,
                         std::chrono::milliseconds) {
    if (stan_ != Stan::Pierwsza || !event_) return;
    naPrzod_ = std::move(naPrzod);
    auto* notifier = new QWinEventNotifier(static_cast<HANDLE>(event_), context);  // owned by context
    QObject::connect(notifier, &QWinEventNotifier::activated, context, [this] { Odbierz(); });
}

void JednaKopia::Odbierz() {
    if (naPrzod_) naPrzod_(QString());
}

void JednaKopia::OnCloseRequest(QObject* context, std::function<void()> close) {
    if (stan_ != Stan::Pierwsza || !closeEvent_) return;
    auto* notifier = new QWinEventNotifier(static_cast<HANDLE>(closeEvent_), context);  // owned by context
    QObject::connect(notifier, &QWinEventNotifier::activated, context, [notifier, close = std::move(close)] {
        notifier->setEnabled(false);  // once
        if (close) close();
    });
}

void CloseGracefully(QWidget& main) {
    for (int i = 0; i < 16; ++i) {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == &main || !dialog->close()) break;
    }
    main.close();
}


}  // namespace drobinek
