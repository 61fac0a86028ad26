// Start-up: the main window, then the settings dialog with the settings record, then
// the about box; then the event loop.
#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QTimer>
#include <functional>
#include <iostream>
#include <sstream>

#include "engine/random.h"
#include "log/warnings.h"
#include "settings/plik_ustawien.h"
#include "settings/ustawienia.h"
#include "sound/glos.h"
#ifdef _WIN32
#include "sound/winmm_player.h"
#else
#include "sound/pulse_player.h"
#include "sound/sdl_player.h"
#endif
#include "results/wyniki.h"
#include "start/children_session.h"
#include "start/start.h"
#include "ui/appearance.h"
#include "ui/focus_ring.h"
#include "ui/jedna_kopia.h"
#include "ui/pulpit.h"
#include "ui/tlumaczenia.h"
#include "ui/u_operacje.h"
#include "ui/u_oprogramie.h"
#include "ui/u_parametry.h"

namespace {

// Runs `then` once from the event loop, right after the first paint of `widget`, so
// that slow work waits until the window is on the screen.
class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget* widget, std::function<void()> then) : then_(std::move(then)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, then_);
        }
        return false;
    }

private:
    std::function<void()> then_;
};

// The window's player until its first paint: loading SDL and connecting to the sound
// server would compete with the start-up, so the first question's Prepare waits for the
// paint (the word is due 300 ms after the question; a sound asked for earlier opens the
// device itself).
class PlayerAfterPaint final : public drobinek::SoundPlayer {
public:
    explicit PlayerAfterPaint(drobinek::SoundPlayer& player) : player_(player) {}
    void PlayClip(std::string_view name) override { player_.PlayClip(name); }
    void PlayFile(const std::string& path) override { player_.PlayFile(path); }
    bool IsPlaying() const override { return player_.IsPlaying(); }
    void SetOnEnded(std::function<void()> onEnded) override { player_.SetOnEnded(std::move(onEnded)); }
    void Prepare() override {
        if (painted_)
            player_.Prepare();
        else
            pending_ = true;
    }
    void Painted() {
        painted_ = true;
        if (pending_) player_.Prepare();
    }

private:
    drobinek::SoundPlayer& player_;
    bool painted_ = false;
    bool pending_ = false;
};

// The windows' language: --lang, else the settings files' key, else the system's.
drobinek::Jezyk ChosenLanguage(int argc, char** argv) {
    using namespace drobinek;
    const auto zLinii = JezykZLinii(argc, argv);
    if (zLinii) return *zLinii;
    // Read quietly: the start-up reads the files again, and reports them, when the
    // window first shows.
    std::ostringstream quiet;
    const RekordUstawien r = CzytajRekord(MiejscaZeSrodowiska(), RekordUstawien{}, quiet);
    return JezykOkien(std::nullopt, r.pola.JezykInterfejsu, QLocale::system().uiLanguages());
}

}  // namespace

int main(int argc, char** argv) {
    using namespace drobinek;
    Tlumaczenia tlumaczenia(ChosenLanguage(argc, argv), FolderTlumaczen(FolderProgramu()));
#ifdef _WIN32
    // No console of its own: the command line's text goes where someone reads it, and
    // the warnings into a small log file the settings dialog points the adults to.
    {
        std::ostringstream out, err;
        if (const auto exitCode = LiniaKomend(argc, argv, out, err, &tlumaczenia)) {
            TellUser(out.str(), err.str());
            return *exitCode;
        }
    }
    WarningsToFile(LogPathFromEnvironment());
#else
    if (const auto exitCode = LiniaKomend(argc, argv, std::cout, std::cerr, &tlumaczenia)) return *exitCode;
#endif
    // One instance per session and display: a second start (a double click too many)
    // brings the running window forward and ends here, with no window and no sound.
    JednaKopia kopia;
    if (kopia.stan() == JednaKopia::Stan::Druga) return 0;

    // The desktop entry's id: the Wayland app id, so docks show the window with its
    // icon.  (On X11 the window class stays the program's name, as in StartupWMClass.)
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kAppId));
    // The menu stays in the window: its blank middle item and the window's height
    // belong to the design.  (Asking the desktop for a global menu bar also costs a
    // session-bus round trip at start-up.)
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    // Before QApplication: the SDL player (for machines with no sound server) names its
    // stream through the environment, which must be done before any other thread runs.
    // The player connects to the sound server when a question starts, and corks its
    // stream when sound is idle.
#ifndef _WIN32
    PulsePlayer soundPlayer(PulsePlayer::Options{}, std::make_unique<SdlPlayer>());
    PlayerAfterPaint player(soundPlayer);
#endif
    QApplication app(argc, argv);
#ifdef _WIN32
    // Windows plays through PlaySound; its end reports need the event loop's timers.
    WinmmPlayer winmmPlayer;
    PlayerAfterPaint player(winmmPlayer);
#endif
#ifdef _WIN32
    UseFontsThatExist(app);  // no serif face for a missing system font
#endif
    tlumaczenia.Zainstaluj(app);  // ours and Qt's own ("Skopiuj", ...) in the windows' language
    RingInMessageBoxes();       // the focus ring of the windows in the toolkit's boxes too
    ClockRandom random;
    TUstawienia Ustawienia;

    TFOperacje FOperacje(Ustawienia, player, random);
    TFParametry FParametry(Ustawienia, &FOperacje, [&FOperacje] { FOperacje.BDalejClick(); },
                           [] { return ShoutAvailable(); });
    TFOprogramie FOprogramie(&FOperacje);
    FOperacje.SetDialogs(&FParametry, &FOprogramie);
    // The children, when an adult has added them: "Kto gra?" first, then each child's own files.
    ChildrenSession children(Ustawienia, FOperacje, FParametry, MiejscaZeSrodowiska(), ResultsPathFromEnvironment(),
                             Warnings(), [] { return ShoutAvailable(); });

    AfterFirstPaint prepareSound(FOperacje.klient(), [&player] { player.Painted(); });
    // A later start brings forward what is on the screen: "Kto gra?" while it waits for a pick.
    kopia.Sluchaj(&FOperacje, [&FOperacje, &children](const QString& token) {
        QWidget* picker = children.picker();
        NaPrzod(picker && picker->isVisible() && !FOperacje.isVisible() ? *picker : static_cast<QWidget&>(FOperacje),
                token);
    });
#ifdef _WIN32
    // The installer and the uninstaller ask a running program to close before they
    // replace or remove its files.
    kopia.OnCloseRequest(&FOperacje, [&FOperacje] { CloseGracefully(FOperacje); });
#endif
    children.Start();
    return app.exec();
}
