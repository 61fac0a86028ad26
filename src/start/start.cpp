#include "start.h"

#include <array>
#include <string>
#include <string_view>

#include "settings/keys.h"
#include "settings/text.h"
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
    std::string t =
        "Użycie: drobinekplus [OPCJA]\n"
        "DrobinekPlus: ćwiczenie pojęcia liczby (od 0 do 6) dla małych dzieci.\n"
        "\n"
        "  -h, --help     pokazuje tę pomoc i kończy\n"
        "      --version  pokazuje wersję programu i kończy\n"
        "      --         kończy opcje\n"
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
        "plik użytkownika ma pierwszeństwo i zawiera tylko to, co użytkownik zmienił.\n"
        "Pierwszy wiersz ustawień to [Ustawienia]; każdy klucz można pominąć,\n"
        "wielkość liter nie ma znaczenia, wiersz zaczęty od ; lub # to komentarz:\n";
    for (const SettingKey& k : kSettingKeys)
        t += "  " + std::string(k.name) + "=" + ValuesText(k) + " – " + std::string(k.meaning) + "\n";
    t +=
        "\n"
        "Dzieci: gdy w oknie „Dzieci” dodano dzieci, lista (imiona i obrazki) leży w\n"
        "  $XDG_CONFIG_HOME/drobinekplus/dzieci.conf,\n"
        "ustawienia każdego dziecka w $XDG_CONFIG_HOME/drobinekplus/dzieci/NUMER.conf,\n"
        "a jego wyniki w $XDG_DATA_HOME/drobinekplus/dzieci/NUMER/wyniki.csv (NUMER nadaje\n"
        "program). Dane zostają na tym komputerze; usunięcie dziecka usuwa jego pliki.\n";
    return t;
}

std::optional<int> LiniaKomend(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // Everything after "--" is an argument, never an option.
    int koniec = argc;
    for (int i = 1; i < argc; ++i)
        if (argv[i] && std::string_view(argv[i]) == "--") {
            koniec = i;
            break;
        }
    for (int i = 1; i < koniec; ++i) {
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
        if (i == koniec) continue;
        std::string_view a = argv[i] ? argv[i] : "";
        std::string_view nazwa = a;
        if (i > koniec) nazwa = {};
        else if (nazwa.starts_with("--")) nazwa.remove_prefix(2);
        else if (nazwa.starts_with("-")) nazwa.remove_prefix(1);
        else nazwa = {};
        const std::size_t rowna = nazwa.find('=');
        const std::string_view przed = nazwa.substr(0, rowna);
        if (!przed.empty() && Jest(kQtZWartoscia, przed)) {
            if (rowna == std::string_view::npos) ++i;  // the value is the next argument
            continue;
        }
        if (!nazwa.empty() && rowna == std::string_view::npos && Jest(kQtBezWartosci, nazwa)) continue;
        const bool opcja = i < koniec && a.starts_with("-");
        err << "drobinekplus: " << (opcja ? "nieznana opcja" : "nieoczekiwany argument") << " „"
            << Printable(a, 60) << "”\n"
            << "Spróbuj „drobinekplus --help”, aby zobaczyć dostępne opcje.\n";
        return 2;
    }
    return std::nullopt;
}

void WczytajUstawienia(TUstawienia& u, const MiejscaPliku& miejsca, std::ostream& log,
                       const std::function<bool()>& shoutAvailable) {
    Wczytaj(u, miejsca, log);
    if (u.Nagroda() == Nagroda::Okrzyk && shoutAvailable && !shoutAvailable()) {
        u.SetNagroda(Nagroda::Oklaski);
        log << "drobinekplus: ustawienia: Nagroda: brak pliku okrzyku, przyjęto Oklaski\n";
    }
}

void PodlaczPamiec(TUstawienia& u, TFOperacje& okno, TFParametry& dialog, const MiejscaPliku& miejsca,
                   std::ostream& log, std::function<bool()> shoutAvailable) {
    PodlaczPamiec(u, okno, dialog, [miejsca] { return miejsca; }, log, std::move(shoutAvailable));
}

void PodlaczPamiec(TUstawienia& u, TFOperacje& okno, TFParametry& dialog, std::function<MiejscaPliku()> miejsca,
                   std::ostream& log, std::function<bool()> shoutAvailable) {
    okno.SetOnStart([&u, miejsca, &log, shout = std::move(shoutAvailable)] { WczytajUstawienia(u, miejsca(), log, shout); });
    // A failure is told to the adult who pressed OK (or unticked the box), once.
    const auto pokaz = [&dialog](const SaveResult& r) {
        if (!r) dialog.ReportSaveFailure(QString::fromUtf8("Nie udało się zapisać ustawień: ") + QString::fromStdString(r.reason));
    };
    dialog.SetPamiec([&u, miejsca, &log, pokaz] { pokaz(Keep(u.Rekord(), miejsca(), log)); },
                     [miejsca, &log, pokaz] { pokaz(Forget(miejsca(), log)); });
}

}  // namespace drobinek
