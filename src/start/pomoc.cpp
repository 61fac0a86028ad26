#include "pomoc.h"

#include <algorithm>

#include "settings/keys.h"

namespace drobinek {

const std::array<Option, 3> kOptions{{
    {"-h, --help", "pokazuje tę pomoc i kończy"},
    {"--version", "pokazuje wersję programu i kończy"},
    {"--", "kończy opcje"},
}};

namespace {

// The files' places on each system, as the help and the manual page name them.
struct Places {
    std::string_view uzytkownika, uzytkownikaDomyslnie, systemowy, systemowyDodatkowo, wyniki, wynikiDomyslnie,
        dziennik;
};

constexpr Places kLinux{"$XDG_CONFIG_HOME/drobinekplus/drobinekplus.conf",
                         "~/.config/drobinekplus/drobinekplus.conf",
                         "/etc/xdg/drobinekplus/drobinekplus.conf",
                         "(lub w katalogach z $XDG_CONFIG_DIRS)",
                         "$XDG_DATA_HOME/drobinekplus/wyniki.csv",
                         "~/.local/share/drobinekplus/wyniki.csv",
                         {}};
constexpr Places kWindows{"%APPDATA%\\drobinekplus\\drobinekplus.conf", {},
                           "%PROGRAMDATA%\\drobinekplus\\drobinekplus.conf", {},
                           "%APPDATA%\\drobinekplus\\wyniki.csv", {},
                           "%LOCALAPPDATA%\\drobinekplus\\drobinekplus.log"};

constexpr std::string_view kOpis = "DrobinekPlus: ćwiczenie pojęcia liczby (od 0 do 6) dla małych dzieci.";
constexpr std::string_view kFormat =
    "Pierwszy wiersz ustawień to [Ustawienia]; każdy klucz można pominąć,\n"
    "wielkość liter nie ma znaczenia, wiersz zaczęty od ; lub # to komentarz.\n"
    "Plik może być zapisany w UTF-8 albo w UTF-16 ze znacznikiem kolejności bajtów\n"
    "(jak „Unicode” Notatnika); program zapisuje go zawsze w UTF-8.";

// Text for groff: backslashes and hyphens as groff writes them, and a line that
// would begin with a control character kept as text.
std::string Roff(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

std::string Pomoc(System system) {
    const Places& m = system == System::Windows ? kWindows : kLinux;
    std::string t = "Użycie: drobinekplus [OPCJA]\n" + std::string(kOpis) + "\n\n";
    for (const Option& o : kOptions) {
        std::string linia = (o.name.starts_with("--") ? "      " : "  ") + std::string(o.name);
        linia.resize(std::max<std::size_t>(linia.size() + 2, 17), ' ');
        t += linia + std::string(o.meaning) + "\n";
    }
    t += "\nOpcje biblioteki Qt (np. -platform, -style) program przekazuje do niej.\n\n"
         "Plik ustawień: gdy w oknie ustawień zaznaczono „Zapamiętaj ustawienia”,\n"
         "program zapisuje ustawienia w pliku\n"
         "  " + std::string(m.uzytkownika) + "\n";
    if (!m.uzytkownikaDomyslnie.empty()) t += "  (domyślnie " + std::string(m.uzytkownikaDomyslnie) + ")\n";
    t += "i wczytuje je przy następnym uruchomieniu. Plik\n"
         "  " + std::string(m.systemowy) + "\n";
    if (!m.systemowyDodatkowo.empty()) t += std::string(m.systemowyDodatkowo) + " ";
    t += "podaje wartości początkowe dla wszystkich;\n"
         "plik użytkownika ma pierwszeństwo i zawiera tylko to, co użytkownik zmienił.\n" +
         std::string(kFormat) + "\nKlucze:\n";
    for (const SettingKey& k : kSettingKeys)
        t += "  " + std::string(k.name) + "=" + ValuesText(k) + " – " + std::string(k.meaning) + "\n";
    t += "\nWyniki (gdy zaznaczono „Zapisuj wyniki”): " + std::string(m.wyniki) + "\n";
    if (!m.wynikiDomyslnie.empty()) t += "  (domyślnie " + std::string(m.wynikiDomyslnie) + ")\n";
    if (!m.dziennik.empty())
        t += "Uwagi programu (np. pominięte wiersze pliku ustawień): " + std::string(m.dziennik) + "\n";
    return t;
}

std::string ManualPage(std::string_view version, std::string_view helpPage) {
    const Places& m = kLinux;
    std::string t = ".TH DROBINEKPLUS 1 \"\" \"DrobinekPlus " + Roff(version) + "\" \"Polecenia użytkownika\"\n";
    t += ".SH NAZWA\ndrobinekplus \\- ćwiczenie pojęcia liczby (od 0 do 6) dla małych dzieci\n";
    t += ".SH SKŁADNIA\n.B drobinekplus\n.RI [ OPCJA ]\n";
    t += ".SH OPIS\n"
         "Dziecko widzi kolumnę dużych klawiszy z kształtami i dużą liczbę, którą wypowiada polski\n"
         "głos, i naciska klawisz z tyloma kształtami. Rodzice i nauczyciele wybierają w oknie\n"
         "ustawień liczbę klawiszy, największą liczbę, podpowiedzi, kształty, kolory, nagrodę i głos.\n"
         "Program działa raz w sesji: ponowne uruchomienie przywołuje działające okno.\n";
    t += ".SH OPCJE\n";
    for (const Option& o : kOptions) t += ".TP\n.B " + Roff(o.name) + "\n" + Roff(o.meaning) + "\n";
    t += ".PP\nOpcje biblioteki Qt (np.\n.BR \\-platform ,\n.BR \\-style )\nprogram przekazuje do niej.\n";
    t += ".SH PLIKI\n.TP\n.I " + Roff(m.uzytkownika) + "\nPlik ustawień użytkownika (domyślnie\n.IR " +
         Roff(m.uzytkownikaDomyslnie) +
         "),\nzapisywany, gdy w oknie ustawień zaznaczono „Zapamiętaj ustawienia”; zawiera tylko to,\n"
         "co użytkownik zmienił.\n.TP\n.I " + Roff(m.systemowy) +
         "\nWartości początkowe dla wszystkich użytkowników " + Roff(m.systemowyDodatkowo) +
         ".\n.TP\n.I " + Roff(m.wyniki) + "\nWyniki pytań (domyślnie\n.IR " + Roff(m.wynikiDomyslnie) +
         "),\ngdy zaznaczono „Zapisuj wyniki”.\n";
    t += ".SH \"PLIK USTAWIEŃ\"\n";
    std::string_view format = kFormat;
    while (!format.empty()) {
        const std::size_t nl = format.find('\n');
        t += Roff(format.substr(0, nl)) + "\n";
        format.remove_prefix(nl == std::string_view::npos ? format.size() : nl + 1);
    }
    t += "Klucze:\n";
    for (const SettingKey& k : kSettingKeys)
        t += ".TP\n.BI " + Roff(k.name) + "= " + Roff(ValuesText(k)) + "\n" + Roff(k.meaning) + "\n";
    t += ".SH \"ZOBACZ TAKŻE\"\nPomoc dla rodziców i nauczycieli:\n.IR " + Roff(helpPage) + " .\n";
    return t;
}

}  // namespace drobinek
