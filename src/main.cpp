// Start-up: the main window, then the settings dialog with the settings record, then
// the about box; then the event loop.
#include <QApplication>

#include "engine/random.h"
#include "settings/ustawienia.h"
#include "sound/glos.h"
#include "sound/sdl_player.h"
#include "ui/u_operacje.h"
#include "ui/u_oprogramie.h"
#include "ui/u_parametry.h"

int main(int argc, char** argv) {
    // The menu stays in the window: its blank middle item and the window's height
    // belong to the design.  (Asking the desktop for a global menu bar also costs a
    // session-bus round trip at start-up.)
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    using namespace drobinek;
    // Before QApplication: the player names its stream through the environment, which
    // must be done before any other thread runs.  It opens the audio device in the
    // background when the first question starts, and closes it when sound is idle.
    SdlPlayer player;
    QApplication app(argc, argv);
    ClockRandom random;
    TUstawienia Ustawienia;

    TFOperacje FOperacje(Ustawienia, player, random);
    TFParametry FParametry(Ustawienia, &FOperacje, [&FOperacje] { FOperacje.BDalejClick(); },
                           [] { return ShoutAvailable(); });
    TFOprogramie FOprogramie(&FOperacje);
    FOperacje.SetDialogs(&FParametry, &FOprogramie);
    FOperacje.show();
    return app.exec();
}
