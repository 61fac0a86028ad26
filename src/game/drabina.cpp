/*
 * Looks up rungs of kDrabina, describes one in Polish, and writes a rung's values into the
 * settings through a copy of their record.
 */
#include "drabina.h"

#include <algorithm>
#include <cassert>

#include "settings/text.h"

namespace drobinek {

const Szczebel& SzczebelNr(int n) {
    // Out-of-range numbers clamp: 0 gives rung 1, and anything past kLiczbaSzczebli gives the last
    // rung.
    return kDrabina[static_cast<std::size_t>(std::clamp(n, 1, kLiczbaSzczebli) - 1)];
}

std::string Opis(const Szczebel& s) {
    std::string t = std::to_string(s.klawisze) + " " + std::string(PolishPlural(s.klawisze, "klawisz", "klawisze", "klawiszy"));
    t += s.zero ? ", liczby od 0 do " : ", liczby do ";
    t += std::to_string(s.najwieksza);
    switch (s.ulozenie) {
        case Ulozenie::Domino: t += ", kropki jak na kostce"; break;
        case Ulozenie::Linia: t += ", kształty w rzędzie"; break;
        case Ulozenie::Losowo: t += ", kształty w losowych miejscach"; break;
    }
    t += s.cyfry ? ", z cyframi" : ", bez cyfr";
    return t;
}

void UstawSzczebel(TUstawienia& settings, int n) {
    const Szczebel& s = SzczebelNr(n);
    RekordUstawien r = settings.Rekord();
    r.pola.Poziom = s.klawisze;
    r.pola.NPLiczba = s.najwieksza;
    r.pola.Zero = s.zero;
    r.pola.Ulozenie = s.ulozenie;
    r.pola.ShowCyfry = s.cyfry;
    // Zastosuj returns what it had to repair; a rung's values are expected to need nothing, which
    // the debug assert checks.
    [[maybe_unused]] const auto naprawy = settings.Zastosuj(r);
    assert(naprawy.empty());
}

}  // namespace drobinek
