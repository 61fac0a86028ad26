/*
 * Reads the command line before anything else and ties loading and saving of the settings to the
 * main window and the settings dialog. LiniaKomend makes two passes over the arguments. The first
 * looks only for help or version before any "--". The second lets the toolkit's own options (and
 * their values) through and stops at the first other argument with exit code 2. PodlaczPamiec
 * loads the settings in the window's start callback and gives the dialog one callback that keeps
 * the settings and one that forgets them; both report a failed save through the dialog. The
 * callbacks hold `u`, `log` and `dialog` by reference, so these must outlive the window and the
 * dialog.
 */
#include "start.h"

#include <array>
#include <string>
#include <string_view>

#include "settings/text.h"
#include "start/pomoc.h"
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

// Exact, case-sensitive linear search: "Style" is not "style".
template <std::size_t N>
bool Jest(const std::array<std::string_view, N>& lista, std::string_view s) {
    for (std::string_view x : lista)
        if (x == s) return true;
    return false;
}

}  // namespace

std::optional<int> LiniaKomend(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // Everything after "--" is an argument, never an option.
    int koniec = argc;
    for (int i = 1; i < argc; ++i)
        if (argv[i] && std::string_view(argv[i]) == "--") {
            koniec = i;
            break;
        }
    // Only arguments before "--" can ask for help: "prog -- --help" ends with "nieoczekiwany
    // argument" and exit code 2.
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
        // After "--", and for any argument without a dash, the name is emptied, so neither list
        // can match and the argument is rejected.
        if (i > koniec) nazwa = {};
        else if (nazwa.starts_with("--")) nazwa.remove_prefix(2);
        else if (nazwa.starts_with("-")) nazwa.remove_prefix(1);
        else nazwa = {};
        // "-style=fusion" gives nazwa "style=fusion" and przed "style"; without '=', substr(0,
        // npos) keeps the whole name.
        const std::size_t rowna = nazwa.find('=');
        const std::string_view przed = nazwa.substr(0, rowna);
        if (!przed.empty() && Jest(kQtZWartoscia, przed)) {
            // "-style fusion" skips "fusion". When the option is the last argument, i reaches argc
            // and the loop ends without an error.
            if (rowna == std::string_view::npos) ++i;  // the value is the next argument
            continue;
        }
        // A value-less option given a value, such as "-sync=1", is rejected; so is a lone "-",
        // whose name is empty.
        if (!nazwa.empty() && rowna == std::string_view::npos && Jest(kQtBezWartosci, nazwa)) continue;
        // A lone "-" still counts as an option here and is reported as an unknown option.
        const bool opcja = i < koniec && a.starts_with("-");
        err << "drobinekplus: " << (opcja ? "nieznana opcja" : "nieoczekiwany argument") << " „"
            << Printable(a, 60) << "”\n"
            << "Spróbuj „drobinekplus --help”, aby zobaczyć dostępne opcje.\n";
        return 2;
    }
    return std::nullopt;
}

void PodlaczPamiec(TUstawienia& u, TFOperacje& okno, TFParametry& dialog, const MiejscaPliku& miejsca,
                   std::ostream& log, std::function<bool()> shoutAvailable) {
    // miejsca is copied into the callback; u and log are held by reference, and the check for the
    // shout file is moved in.
    okno.SetOnStart([&u, miejsca, &log, shout = std::move(shoutAvailable)] {
        Wczytaj(u, miejsca, log);
        // The reward changes only when a shout was loaded and a non-empty check reports the file
        // missing; an empty check leaves the shout as it is.
        if (u.Nagroda() == Nagroda::Okrzyk && shout && !shout()) {
            u.SetNagroda(Nagroda::Oklaski);
            log << "drobinekplus: ustawienia: Nagroda: brak pliku okrzyku, przyjęto Oklaski\n";
        }
    });
    // A failure is told to the adult who pressed OK (or unticked the box), once.
    const auto pokaz = [&dialog](const SaveResult& r) {
        if (!r) dialog.ReportSaveFailure(QString::fromUtf8("Nie udało się zapisać ustawień: ") + QString::fromStdString(r.reason));
    };
    // The first callback keeps the current record, the second forgets the kept settings; each
    // reports only a failure.
    dialog.SetPamiec([&u, miejsca, &log, pokaz] { pokaz(Keep(u.Rekord(), miejsca, log)); },
                     [miejsca, &log, pokaz] { pokaz(Forget(miejsca, log)); });
}

}  // namespace drobinek
