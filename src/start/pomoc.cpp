/*
 * Builds the `--help` text and the groff manual page from one table of options, one table of file
 * places per system and the settings keys of kSettingKeys. Pomoc picks the Windows or Linux places
 * and passes each Polish text through the optional translator `przeklad`, keeping it as it is when
 * that is empty. ManualPage always uses the Linux places, stays in Polish and escapes every piece
 * with Roff before it goes between the man macros. Texts such as kFormat feed both outputs, so a
 * change to them shows in both.
 */
#include "pomoc.h"

#include <algorithm>

#include "settings/keys.h"
#include "settings/text.h"

namespace drobinek {

// Each meaning is wrapped in DoTlumaczenia under the context "Pomoc"; Pomoc translates it when it
// writes it, while ManualPage writes it as it stands.
const std::array<Option, 4> kOptions{{
    {"-h, --help", DoTlumaczenia("Pomoc", "pokazuje tę pomoc i kończy")},
    {"--version", DoTlumaczenia("Pomoc", "pokazuje wersję programu i kończy")},
    {"--lang KOD", DoTlumaczenia("Pomoc", "język okien: pl, uk lub en (zamiast języka systemu)")},
    {"--", DoTlumaczenia("Pomoc", "kończy opcje")},
}};

namespace {

// The files' places on each system, as the help and the manual page name them.
struct Places {
    // An empty field means the system has no such place: Pomoc then leaves out the line that would
    // name it (uzytkownikaDomyslnie, systemowyDodatkowo, wynikiDomyslnie, dziennik).
    std::string_view uzytkownika, uzytkownikaDomyslnie, systemowy, systemowyDodatkowo, wyniki, wynikiDomyslnie,
        dziennik;
    // The children's files: the list, each child's settings and results.
    std::string_view dzieci, dzieckaUstawienia, dzieckaWyniki;
};

// ManualPage reads only this table and prints the default and extra places without checking them,
// so they must stay filled here; dziennik is empty, so the Linux help names no log.
constexpr Places kLinux{"$XDG_CONFIG_HOME/drobinekplus/drobinekplus.conf",
                         "~/.config/drobinekplus/drobinekplus.conf",
                         "/etc/xdg/drobinekplus/drobinekplus.conf",
                         DoTlumaczenia("Pomoc", "(lub w katalogach z $XDG_CONFIG_DIRS)"),
                         "$XDG_DATA_HOME/drobinekplus/wyniki.csv",
                         "~/.local/share/drobinekplus/wyniki.csv",
                         {},
                         "$XDG_CONFIG_HOME/drobinekplus/dzieci.conf",
                         "$XDG_CONFIG_HOME/drobinekplus/dzieci/<id>.conf",
                         "$XDG_DATA_HOME/drobinekplus/dzieci/<id>/wyniki.csv"};
// With no default or extra places, the Windows help drops those lines.
constexpr Places kWindows{"%APPDATA%\\drobinekplus\\drobinekplus.conf", {},
                           "%PROGRAMDATA%\\drobinekplus\\drobinekplus.conf", {},
                           "%APPDATA%\\drobinekplus\\wyniki.csv", {},
                           "%LOCALAPPDATA%\\drobinekplus\\drobinekplus.log",
                           "%APPDATA%\\drobinekplus\\dzieci.conf",
                           "%APPDATA%\\drobinekplus\\dzieci\\<id>.conf",
                           "%APPDATA%\\drobinekplus\\dzieci\\<id>\\wyniki.csv"};

// The text ends in a colon and a line end, and Pomoc puts the three children's places after it on
// indented lines.
constexpr std::string_view kDzieci = DoTlumaczenia("Pomoc",
    "Kilkoro dzieci (gdy zaznaczono „Kilkoro dzieci”, Dzieci=true; tylko we wspólnym\n"
    "pliku ustawień): lista dzieci, ustawienia i wyniki każdego dziecka (<id> nadaje program):\n");

// There is no line end after the last line: Pomoc adds one, and ManualPage splits the text at each
// '\n'.
constexpr std::string_view kFormat = DoTlumaczenia("Pomoc",
    "Pierwszy wiersz ustawień to [Ustawienia]; każdy klucz można pominąć,\n"
    "wielkość liter nie ma znaczenia, wiersz zaczęty od ; lub # to komentarz.\n"
    "Plik może być zapisany w UTF-8 albo w UTF-16 ze znacznikiem kolejności bajtów\n"
    "(jak „Unicode” Notatnika); program zapisuje go zawsze w UTF-8.");

// `text` with its %1 replaced by `value`.
std::string Wstaw(std::string text, std::string_view value) {
    // Only the first %1 is replaced, and a text without one comes back unchanged; "  (domyślnie
    // %1)\n" with "~/.config/x" gives "  (domyślnie ~/.config/x)\n".
    if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

// Text for groff: backslashes and hyphens as groff writes them, and a line that
// would begin with a control character kept as text.
std::string Roff(std::string_view s) {
    std::string out;
    for (char c : s) {
        // "--lang" becomes "\-\-lang", and a backslash becomes "\e".
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // Only the first character of the whole string is checked; "\&" placed before a leading '.' or
    // '\'' keeps groff from reading the line as a request.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

std::string Pomoc(System system, const Przeklad& przeklad) {
    // An empty translator leaves the Polish text as it is.
    const auto T = [&](std::string_view context, std::string_view text) {
        return przeklad ? przeklad(context, text) : std::string(text);
    };
    const Places& m = system == System::Windows ? kWindows : kLinux;
    std::string t = T("Pomoc", DoTlumaczenia("Pomoc", "Użycie: drobinekplus [OPCJA]\n"
                                                      "DrobinekPlus: ćwiczenie pojęcia liczby (od 0 do 6) dla małych dzieci.\n")) +
                    "\n";
    for (const Option& o : kOptions) {
        // Long-only options get six spaces, so that they start in the same column as "--help" in "
        // -h, --help".
        std::string linia = (o.name.starts_with("--") ? "      " : "  ") + std::string(o.name);
        // Pads each name to column 17, with at least one space: "  -h, --help" (12 characters)
        // gets 5 spaces and "      --lang KOD" (16) gets 1; a name of 17 characters or more gets a
        // single space.
        linia.resize(std::max<std::size_t>(linia.size() + 1, 17), ' ');
        t += linia + T("Pomoc", o.meaning) + "\n";
    }
    t += "\n" + T("Pomoc", DoTlumaczenia("Pomoc", "Opcje biblioteki Qt (np. -platform, -style) program przekazuje do niej.\n")) +
         "\n" +
         T("Pomoc", DoTlumaczenia("Pomoc", "Plik ustawień: gdy w oknie ustawień zaznaczono „Zapamiętaj ustawienia”,\n"
                                           "program zapisuje ustawienia w pliku\n")) +
         "  " + std::string(m.uzytkownika) + "\n";
    if (!m.uzytkownikaDomyslnie.empty())
        t += Wstaw(T("Pomoc", DoTlumaczenia("Pomoc", "  (domyślnie %1)\n")), m.uzytkownikaDomyslnie);
    t += T("Pomoc", DoTlumaczenia("Pomoc", "i wczytuje je przy następnym uruchomieniu. Plik\n")) + "  " +
         std::string(m.systemowy) + "\n";
    // The extra note goes in front of the description on the same line, separated by a space.
    if (!m.systemowyDodatkowo.empty()) t += T("Pomoc", m.systemowyDodatkowo) + " ";
    t += T("Pomoc", DoTlumaczenia("Pomoc", "podaje wartości początkowe dla wszystkich;\n"
                                           "plik użytkownika ma pierwszeństwo i zawiera tylko to, co użytkownik zmienił.\n")) +
         T("Pomoc", kFormat) + "\n" + T("Pomoc", DoTlumaczenia("Pomoc", "Klucze:\n"));
    // Each key is written as "  Name=values – meaning"; only the meaning is translated.
    for (const SettingKey& k : kSettingKeys)
        t += "  " + std::string(k.name) + "=" + ValuesText(k) + " – " + T("SettingKey", k.meaning) + "\n";
    t += "\n" + Wstaw(T("Pomoc", DoTlumaczenia("Pomoc", "Wyniki (gdy zaznaczono „Zapisuj wyniki”): %1\n")), m.wyniki);
    if (!m.wynikiDomyslnie.empty())
        t += Wstaw(T("Pomoc", DoTlumaczenia("Pomoc", "  (domyślnie %1)\n")), m.wynikiDomyslnie);
    t += T("Pomoc", kDzieci) + "  " + std::string(m.dzieci) + "\n  " + std::string(m.dzieckaUstawienia) + "\n  " +
         std::string(m.dzieckaWyniki) + "\n";
    if (!m.dziennik.empty())
        t += Wstaw(T("Pomoc", DoTlumaczenia("Pomoc", "Uwagi programu (np. pominięte wiersze pliku ustawień): %1\n")),
                   m.dziennik);
    return t;
}

std::string ManualPage(std::string_view version, std::string_view helpPage) {
    const Places& m = kLinux;
    // The date field of .TH is left empty ("").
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
    // The system file's extra note goes straight after "dla wszystkich użytkowników" without the
    // empty check that Pomoc makes.
    t += ".SH PLIKI\n.TP\n.I " + Roff(m.uzytkownika) + "\nPlik ustawień użytkownika (domyślnie\n.IR " +
         Roff(m.uzytkownikaDomyslnie) +
         "),\nzapisywany, gdy w oknie ustawień zaznaczono „Zapamiętaj ustawienia”; zawiera tylko to,\n"
         "co użytkownik zmienił.\n.TP\n.I " + Roff(m.systemowy) +
         "\nWartości początkowe dla wszystkich użytkowników " + Roff(m.systemowyDodatkowo) +
         ".\n.TP\n.I " + Roff(m.wyniki) + "\nWyniki pytań (domyślnie\n.IR " + Roff(m.wynikiDomyslnie) +
         "),\ngdy zaznaczono „Zapisuj wyniki”.\n";
    t += ".TP\n.I " + Roff(m.dzieci) +
         "\nLista dzieci i ich obrazków, gdy zaznaczono „Kilkoro dzieci” (klucz Dzieci we wspólnym pliku\n"
         "ustawień).\n.TP\n.I " + Roff(m.dzieckaUstawienia) + "\nUstawienia jednego dziecka (<id> nadaje program).\n.TP\n.I " +
         Roff(m.dzieckaWyniki) + "\nWyniki jednego dziecka.\n";
    t += ".SH \"PLIK USTAWIEŃ\"\n";
    std::string_view format = kFormat;
    // The format text is escaped line by line, so each line gets Roff's check for a leading
    // control character.
    while (!format.empty()) {
        const std::size_t nl = format.find('\n');
        t += Roff(format.substr(0, nl)) + "\n";
        // When there is no '\n' left, the whole rest goes and the loop ends; a trailing line end
        // leaves nothing and adds no empty line.
        format.remove_prefix(nl == std::string_view::npos ? format.size() : nl + 1);
    }
    t += "Klucze:\n";
    for (const SettingKey& k : kSettingKeys)
        t += ".TP\n.BI " + Roff(k.name) + "= " + Roff(ValuesText(k)) + "\n" + Roff(k.meaning) + "\n";
    // The help page's path is escaped like the rest, so hyphens in it print as hyphens.
    t += ".SH \"ZOBACZ TAKŻE\"\nPomoc dla rodziców i nauczycieli:\n.IR " + Roff(helpPage) + " .\n";
    return t;
}

}  // namespace drobinek
