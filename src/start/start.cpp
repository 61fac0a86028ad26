#include "start.h"

#include <array>
#include <string>
#include <string_view>

#include <QCoreApplication>

#include "settings/text.h"
#include "start/pomoc.h"
#include "ui/tlumaczenia.h"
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

namespace {

// The value of --lang at argv[i] ("--lang=uk", or "--lang" with the value next):
// nullopt when argv[i] is not --lang; `next` tells whether the value was the next argument.
std::optional<std::string_view> LangValue(int argc, const char* const* argv, int i, bool& next) {
    const std::string_view a = argv[i] ? argv[i] : "";
    next = false;
    if (a.starts_with("--lang=")) return a.substr(7);
    if (a != "--lang") return std::nullopt;
    next = true;
    return i + 1 < argc && argv[i + 1] ? std::string_view(argv[i + 1]) : std::string_view();
}

}  // namespace

std::string PomocWJezyku(const Tlumaczenia* tl) {
    if (!tl || tl->jezyk() == Jezyk::Pl) return Pomoc();
    return Pomoc(kThisSystem, [tl](std::string_view context, std::string_view text) {
        return tl->translate(std::string(context).c_str(), std::string(text).c_str()).toStdString();
    });
}

std::optional<Jezyk> JezykZLinii(int argc, const char* const* argv) {
    std::optional<Jezyk> j;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && std::string_view(argv[i]) == "--") break;
        bool next = false;
        if (const auto v = LangValue(argc, argv, i, next)) {
            if (const auto named = JezykZKodu(*v)) j = named;
            if (next) ++i;
        }
    }
    return j;
}

std::optional<int> LiniaKomend(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                               const Tlumaczenia* tl) {
    static const Tlumaczenia polish(Jezyk::Pl, QString());
    const Tlumaczenia& t = tl ? *tl : polish;
    const auto hint = [&] {
        err << t.translate("LiniaKomend", "Spróbuj „drobinekplus --help”, aby zobaczyć dostępne opcje.")
                   .toStdString()
            << "\n";
    };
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
            out << PomocWJezyku(&t);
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
        bool next = false;
        if (const auto v = i < koniec ? LangValue(argc, argv, i, next) : std::nullopt) {
            if (next && i + 1 >= koniec) {
                err << "drobinekplus: "
                    << t.translate("LiniaKomend", "opcja „--lang” wymaga kodu języka: pl, uk lub en").toStdString()
                    << "\n";
                hint();
                return 2;
            }
            if (!JezykZKodu(*v)) {
                err << "drobinekplus: "
                    << t.translate("LiniaKomend", "nieznany język „%1” (dozwolone: pl, uk, en)")
                           .arg(QString::fromStdString(Printable(*v, 60)))
                           .toStdString()
                    << "\n";
                hint();
                return 2;
            }
            if (next) ++i;
            continue;
        }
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
        const QString shown = QString::fromStdString(Printable(a, 60));
        err << "drobinekplus: "
            << (opcja ? t.translate("LiniaKomend", "nieznana opcja „%1”")
                      : t.translate("LiniaKomend", "nieoczekiwany argument „%1”"))
                   .arg(shown)
                   .toStdString()
            << "\n";
        hint();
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

Subscription PodlaczPamiec(TUstawienia& u, TFOperacje& okno, TFParametry& dialog, const MiejscaPliku& miejsca,
                           std::ostream& log, std::function<bool()> shoutAvailable) {
    return PodlaczPamiec(u, okno, dialog, [miejsca] { return miejsca; }, log, std::move(shoutAvailable));
}

Subscription PodlaczPamiec(TUstawienia& u, TFOperacje& okno, TFParametry& dialog,
                           std::function<MiejscaPliku()> miejsca, std::ostream& log,
                           std::function<bool()> shoutAvailable) {
    okno.SetOnStart([&u, miejsca, &log, shout = std::move(shoutAvailable)] { WczytajUstawienia(u, miejsca(), log, shout); });
    // A failure is told to the adult who pressed OK (or unticked the box), once.
    const auto pokaz = [&dialog](const SaveResult& r) {
        if (!r)
            dialog.ReportSaveFailure(
                QCoreApplication::translate("Start", "Nie udało się zapisać ustawień: %1").arg(Powod(r.reason)));
    };
    // Results that could not be written are told to the adult who opens the settings.
    dialog.SetResultsProblem([&okno] { return okno.ResultsProblemToTell(); });
    dialog.SetPamiec([&u, miejsca, &log, pokaz] { pokaz(Keep(u.Rekord(), miejsca(), log)); },
                     [&u, miejsca, &log, pokaz] { pokaz(KeepStanding(u.Rekord(), miejsca(), log)); });
    // The child's rung, moved by the game between two questions.  A move the dialog
    // makes (its limits) is kept with the dialog's own save when it closes.
    return u.Subscribe([&u, &dialog, miejsca, &log](Pole p) {
        if (p != Pole::Szczebel || !u.Zapamietaj() || !u.PoziomAutomatyczny() || dialog.isVisible()) return;
        if (const SaveResult r = Keep(u.Rekord(), miejsca(), log); !r)
            log << "drobinekplus: nie udało się zapisać poziomu: " << r.reason << '\n';
    });
}

}  // namespace drobinek
