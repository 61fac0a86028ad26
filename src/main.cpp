// Start-up: the main window, then the settings dialog with the settings record, then
// the about box; then the event loop.
#include <QApplication>
#include <QTimer>

#include "engine/random.h"
#include "settings/ustawienia.h"
#include "sound/glos.h"
#include "sound/sdl_player.h"
#include "ui/u_operacje.h"
#include "ui/u_oprogramie.h"
#include "ui/u_parametry.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace drobinek;

    // The audio device is opened once the window is up, not before its first paint.
    SdlPlayer player(SdlPlayer::Opening::OnFirstUse);
    ClockRandom random;
    TUstawienia Ustawienia;

    TFOperacje FOperacje(Ustawienia, player, random);
    TFParametry FParametry(Ustawienia, &FOperacje, [&FOperacje] { FOperacje.BDalejClick(); },
                           [] { return ShoutAvailable(); });
    TFOprogramie FOprogramie(&FOperacje);
    FOperacje.SetDialogs(&FParametry, &FOprogramie);

    FOperacje.show();
    QTimer::singleShot(0, &FOperacje, [&player] { player.Open(); });
    return app.exec();
}
