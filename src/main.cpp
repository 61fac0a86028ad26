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
#include "sound/sdl_player.h"
#include "start/start.h"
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

}  // namespace

int main(int argc, char** argv) {
    if (const auto exitCode = drobinek::LiniaKomend(argc, argv, std::cout, std::cerr)) return *exitCode;
    // The menu stays in the window: its blank middle item and the window's height
    // belong to the design.  (Asking the desktop for a global menu bar also costs a
    // session-bus round trip at start-up.)
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    using namespace drobinek;

    // The audio device is opened and the clips decoded once the window has been
    // painted (some 20 ms of work); the first word is due 300 ms after the first
    // question starts, and the first sound would open the player itself anyway.
    SdlPlayer player(SdlPlayer::Opening::OnFirstUse);
    ClockRandom random;
    TUstawienia Ustawienia;

    TFOperacje FOperacje(Ustawienia, player, random);
    TFParametry FParametry(Ustawienia, &FOperacje, [&FOperacje] { FOperacje.BDalejClick(); },
                           [] { return ShoutAvailable(); });
    TFOprogramie FOprogramie(&FOperacje);
    FOperacje.SetDialogs(&FParametry, &FOprogramie);
    PodlaczPamiec(Ustawienia, FOperacje, FParametry, MiejscaZeSrodowiska(), std::cerr,
                  [] { return ShoutAvailable(); });

    AfterFirstPaint openSound(FOperacje.klient(), [&player] { player.Open(); });
    FOperacje.show();
    return app.exec();
}
