// Start-up: the main window, then the settings dialog with the settings record, then
// the about box; then the event loop.
#include <QApplication>

#include "engine/random.h"
#include "settings/ustawienia.h"
#include "sound/glos.h"
#include "ui/u_operacje.h"
#include "ui/u_oprogramie.h"
#include "ui/u_parametry.h"

namespace {
class NoSound final : public drobinek::SoundPlayer {
    void PlayClip(std::string_view) override {}
    void PlayFile(const std::string&) override {}
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace drobinek;

    NoSound player;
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
