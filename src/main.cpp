// Start-up: the main window, then the settings dialog with the settings record, then
// the about box; then the event loop.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <functional>
#include <iostream>

#include "engine/random.h"
#include "settings/ustawienia.h"
#include "sound/glos.h"
#ifdef _WIN32
#include "sound/winmm_player.h"
#else
#include "sound/pulse_player.h"
#include "sound/sdl_player.h"
#endif
#include "start/start.h"
#include "ui/focus_ring.h"
#include "ui/jedna_kopia.h"
#include "ui/pulpit.h"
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

}  // namespace

int main(int argc, char** argv) {
    if (const auto exitCode = drobinek::LiniaKomend(argc, argv, std::cout, std::cerr)) return *exitCode;
    using namespace drobinek;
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
    WczytajTlumaczenieQt(app);  // Qt's own texts ("Skopiuj", ...) in Polish, as the rest
    RingInMessageBoxes();       // the focus ring of the windows in the toolkit's boxes too
    ClockRandom random;
    TUstawienia Ustawienia;

    TFOperacje FOperacje(Ustawienia, player, random);
    TFParametry FParametry(Ustawienia, &FOperacje, [&FOperacje] { FOperacje.BDalejClick(); },
                           [] { return ShoutAvailable(); });
    TFOprogramie FOprogramie(&FOperacje);
    FOperacje.SetDialogs(&FParametry, &FOprogramie);
    PodlaczPamiec(Ustawienia, FOperacje, FParametry, MiejscaZeSrodowiska(), std::cerr,
                  [] { return ShoutAvailable(); });

    AfterFirstPaint prepareSound(FOperacje.klient(), [&player] { player.Painted(); });
    kopia.Sluchaj(&FOperacje, [&FOperacje](const QString& token) { NaPrzod(FOperacje, token); });
    FOperacje.show();
    return app.exec();
}
