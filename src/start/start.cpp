#include "start.h"

#include <array>
#include <string>
#include <string_view>

#include "ui/u_operacje.h"
#include "ui/u_parametry.h"

namespace drobinek {

namespace {

// The toolkit's options: those that take a value (as the next argument or after '=')
// and those that do not.  Either may begin with one dash or two.
constexpr std::array<std::string_view, 15> kQtZWartoscia = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry", "qwindowicon",
    "icon", "qwindowtitle", "title", "session", "display", "name", "style", "stylesheet"};
constexpr std::array<std::string_view, 6> kQtBezWartosci = {"reverse", "widgetcount", "nograb", "dograb", "sync",
                                                            "testability"};

template <std::size_t N>
bool Jest(const std::array<std::string_view, N>& lista, std::string_view s) {
    for (std::string_view x : lista)
        if (x == s) return true;
    return false;
}

}  // namespace

std::string Pomoc() {
    return "Użycie: drobinekplus [OPCJA]\n"
           "DrobinekPlus: ćwiczenie pojęcia liczby (od 0 do 6) dla małych dzieci.\n"
           "\n"
           "  -h, --help     pokazuje tę pomoc i kończy\n"
           "      --version  pokazuje wersję programu i kończy\n"
           "\n"
           "Opcje biblioteki Qt (np. -platform, -style) program przekazuje do niej.\n"
           "\n"
           "Plik ustawień: gdy w oknie ustawień zaznaczono „Zapamiętaj ustawienia”,\n"
           "program zapisuje ustawienia w pliku\n"
           "  $XDG_CONFIG_HOME/drobinekplus/drobinekplus.conf\n"
           "  (domyślnie ~/.config/drobinekplus/drobinekplus.conf)\n"
           "i wczytuje je przy następnym uruchomieniu. Plik\n"
           "  /etc/xdg/drobinekplus/drobinekplus.conf\n"
           "(lub w katalogach z $XDG_CONFIG_DIRS) podaje wartości początkowe dla wszystkich;\n"
           "plik użytkownika ma pierwszeństwo. Format (grupa [Ustawienia], każdy klucz\n"
           "można pominąć):\n"
           "  Poziom=1..6  NPLiczba=1..6\n"
           "  NoRepeat, ShowCyfry, WCC, Glos, Zero, Policz, Przypominaj, Zapamietaj = true|false\n"
           "  Ulozenie=Linia|Domino|Losowo\n"
           "  Ksztalt=Kolka|Kwadraty|Romby|Trojkaty|Losowe\n"
           "  Kolor=Czarny|Zielony|Czerwony|Losowy\n"
           "  Nagroda=Okrzyk|Oklaski|BezNagrody\n"
           "  Pronounce=zero|nic|puste|niema\n";
}

std::optional<int> LiniaKomend(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i] ? argv[i] : "";
        if (a == "--help" || a == "-h") {
            out << Pomoc();
            return 0;
        }
        if (a == "--version") {
            out << "DrobinekPlus " DROBINEK_VERSION "\n";
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i] ? argv[i] : "";
        std::string_view nazwa = a;
        if (nazwa.starts_with("--")) nazwa.remove_prefix(2);
        else if (nazwa.starts_with("-")) nazwa.remove_prefix(1);
        else nazwa = {};
        const std::size_t rowna = nazwa.find('=');
        const std::string_view przed = nazwa.substr(0, rowna);
        if (!przed.empty() && Jest(kQtZWartoscia, przed)) {
            if (rowna == std::string_view::npos) ++i;  // the value is the next argument
            continue;
        }
        if (!nazwa.empty() && rowna == std::string_view::npos && Jest(kQtBezWartosci, nazwa)) continue;
        std::string pokaz;
        for (char c : a.substr(0, 60)) pokaz += (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) ? c : '?';
        err << "drobinekplus: " << (a.starts_with("-") ? "nieznana opcja" : "nieoczekiwany argument") << " „"
            << pokaz << "”\n"
            << "Spróbuj „drobinekplus --help”, aby zobaczyć dostępne opcje.\n";
        return 2;
    }
    return std::nullopt;
}

void PodlaczPamiec(TUstawienia& u, TFOperacje& okno, TFParametry& dialog, const MiejscaPliku& miejsca,
                   std::ostream& log, std::function<bool()> shoutAvailable) {
    okno.SetOnStart([&u, miejsca, &log, shout = std::move(shoutAvailable)] {
        Wczytaj(u, miejsca, log);
        if (u.Nagroda() == Nagroda::Okrzyk && shout && !shout()) {
            u.SetNagroda(Nagroda::Oklaski);
            log << "drobinekplus: ustawienia: Nagroda: brak pliku okrzyku, przyjęto Oklaski\n";
        }
    });
    const std::string plik = miejsca.uzytkownika;
    dialog.SetPamiec([&u, plik, &log] { Zapisz(u.Rekord(), plik, log); }, [plik, &log] { Usun(plik, log); });
}

}  // namespace drobinek
