/*
 * Keeps the list of children (each a hex id, a checked name and a picture) in one text file, and
 * derives each child's settings file and results folder from it. CheckName cleans a typed name and
 * refuses it for blanks, length, characters or a case-folded clash; ReadChildren applies the same
 * check when reading, so a group the form would refuse is skipped. Add, Change and Remove edit a
 * copy of list_, and Save writes the whole copy, replacing list_ only once the write succeeds.
 * Load should come before any change, because Save writes the whole list and would otherwise
 * replace the file's children. NewId draws ids from the IdSource until one matches no child and no
 * file left on disk.
 */
#include "children.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

#include "settings/plik_ustawien.h"
#include "settings/text.h"

namespace drobinek {

namespace {

// One row of the picture table: the enum value, the ASCII key written after Obrazek= in the file,
// and the translatable name shown to the user.
struct PictureNames {
    Picture picture;
    std::string_view key;
    std::string_view name;
};
constexpr std::array<PictureNames, kPictures.size()> kPictureNames{{
    {Picture::Kot, "kot", DoTlumaczenia("Children", "kot")},
    {Picture::Pies, "pies", DoTlumaczenia("Children", "pies")},
    {Picture::Ryba, "ryba", DoTlumaczenia("Children", "ryba")},
    {Picture::Ptak, "ptak", DoTlumaczenia("Children", "ptak")},
    {Picture::Biedronka, "biedronka", DoTlumaczenia("Children", "biedronka")},
    {Picture::Motyl, "motyl", DoTlumaczenia("Children", "motyl")},
    {Picture::Jablko, "jablko", DoTlumaczenia("Children", "jabłko")},
    {Picture::Gruszka, "gruszka", DoTlumaczenia("Children", "gruszka")},
    {Picture::Banan, "banan", DoTlumaczenia("Children", "banan")},
    {Picture::Truskawka, "truskawka", DoTlumaczenia("Children", "truskawka")},
    {Picture::Wisnie, "wisnie", DoTlumaczenia("Children", "wiśnie")},
    {Picture::Samochod, "samochod", DoTlumaczenia("Children", "samochód")},
    {Picture::Lodka, "lodka", DoTlumaczenia("Children", "łódka")},
    {Picture::Samolot, "samolot", DoTlumaczenia("Children", "samolot")},
    {Picture::Rakieta, "rakieta", DoTlumaczenia("Children", "rakieta")},
    {Picture::Slonce, "slonce", DoTlumaczenia("Children", "słońce")},
}};

// Caps the log lines one ReadChildren call writes, so a badly broken file cannot flood the log;
// later skips are silent.
constexpr int kMostLogLines = 20;

// Linear search over the table. A picture missing from it falls back to the first row, so
// PictureKey and PictureName never return an empty view.
const PictureNames& NamesOf(Picture p) {
    for (const PictureNames& n : kPictureNames)
        if (n.picture == p) return n;
    return kPictureNames[0];
}

// Letters a name may contain: ASCII, the Latin blocks without 0xD7 and 0xF7, Latin Extended
// Additional, and Cyrillic without 0x482–0x489. A name needs at least one of them.
bool Letter(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;  // Latin-1 letters, Latin Extended-A and -B
    if (c >= 0x1E00 && c <= 0x1EFF) return true;                 // Latin Extended Additional
    if (c >= 0x400 && c <= 0x481) return true;                   // Cyrillic letters
    if (c >= 0x48A && c <= 0x4FF) return true;
    return false;
}

// Space and no-break space; CheckName turns each run of them into one space.
bool Blank(char32_t c) { return c == ' ' || c == 0xA0; }

// Dot, hyphen, apostrophe and U+2019, the typographic apostrophe.
bool Punctuation(char32_t c) { return c == '.' || c == '-' || c == '\'' || c == 0x2019; }

// The lower-case form of a letter that has one in the ranges Letter accepts.
char32_t Lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    // 0xC0–0xDE map 32 up (0xC9 → 0xE9), except 0xD7, which is not a letter.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    // In these ranges upper case is even and lower case is the next odd number: 0x104 | 1 = 0x105,
    // and a lower-case letter stays as it is.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
    // Here upper case is odd: 0x141 → 0x142, while 0x142 is already even and stays.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    if (c == 0x178) return 0xFF;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    // 0x400–0x40F have their lower forms 80 higher: 0x401 → 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x4FF)) return c | 1;
    if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c + 1 : c;
    if (c >= 0x1E00 && c <= 0x1EFF) return c | 1;
    return c;
}

// Encodes each code point in 1 to 4 bytes. Example: 0x142 → 0xC0|(0x142>>6) = 0xC5, then 0x80|0x02
// = 0x82.
void AppendUtf8(std::u32string_view in, std::string& out) {
    for (char32_t c : in) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

// The code points of valid UTF-8 text; nullopt for anything else.
std::optional<std::u32string> Decode(std::string_view s) {
    // DecodeUtf8 gives the byte count it used, or 0 on a bad sequence. One bad sequence rejects
    // the whole string.
    std::u32string out;
    while (!s.empty()) {
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(s, c);
        if (n == 0) return std::nullopt;
        out += c;
        s.remove_prefix(n);
    }
    return out;
}

// The form used to compare names without case. Text that is not valid UTF-8 folds to an empty
// string.
std::u32string Folded(std::string_view name) {
    std::u32string f = Decode(name).value_or(std::u32string());
    for (char32_t& c : f) c = Lower(c);
    return f;
}

// Strips spaces, tabs and CR at both ends; the CR covers files with CRLF line ends.
std::string Trimmed(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

std::string Folder(std::string_view file, char& separator) {
    const auto at = file.find_last_of("/\\");
    if (at == std::string_view::npos) return {};
    separator = file[at];
    return std::string(file.substr(0, at));
}

// Goes through u8string so the bytes are read as UTF-8 whatever the locale is.
std::filesystem::path FsPath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// Uses symlink_status so a dangling link still counts as something there. An empty path or an
// error counts as nothing.
bool AnythingAt(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    const auto st = std::filesystem::symlink_status(FsPath(path), ec);
    return !ec && st.type() != std::filesystem::file_type::not_found;
}

// Writes kIdLength digits from the right, four bits each, padded with zeros: 255 ends in "ff" with
// zeros before it. Bits beyond kIdLength digits are dropped.
std::string Hex(std::uint64_t v) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s(kIdLength, '0');
    for (std::size_t i = kIdLength; i-- > 0; v >>= 4) s[i] = kDigits[v & 0xF];
    return s;
}

}  // namespace

std::string_view PictureKey(Picture p) { return NamesOf(p).key; }
std::string_view PictureName(Picture p) { return NamesOf(p).name; }

// Compares with EqualFolded, so "Kot" in a file still finds Picture::Kot.
std::optional<Picture> PictureFromKey(std::string_view key) {
    for (const PictureNames& n : kPictureNames)
        if (EqualFolded(n.key, key)) return n.picture;
    return std::nullopt;
}

// Exactly kIdLength lower-case hex digits. Ids become file names, so nothing else is let through.
bool IsChildId(std::string_view id) {
    return id.size() == kIdLength &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Example: "  Ola   Nowak " becomes "Ola Nowak". Length is counted in code points, not bytes. self
// names the child being renamed, so that child's own name is not reported as Taken.
CheckedName CheckName(std::string_view typed, const std::vector<Child>& others, std::string_view self) {
    CheckedName out;
    const auto text = Decode(typed);
    if (!text) {
        out.problem = NameProblem::BadCharacter;
        return out;
    }
    std::u32string name;
    bool letter = false, bad = false;
    for (char32_t c : *text) {
        if (Blank(c)) {
            // Leading blanks are dropped because name is still empty, and a run of blanks adds
            // only one space.
            if (!name.empty() && name.back() != ' ') name += U' ';
            continue;
        }
        if (Letter(c)) letter = true;
        else if (!(c >= '0' && c <= '9') && !Punctuation(c)) bad = true;
        name += c;
    }
    // At most one trailing space can remain, because runs were collapsed.
    if (!name.empty() && name.back() == ' ') name.pop_back();
    // The first refusal an adult can act on: nothing typed, then too long, then the character.
    if (name.empty()) out.problem = NameProblem::Empty;
    else if (name.size() > kLongestName) out.problem = NameProblem::TooLong;
    else if (bad || !letter) out.problem = NameProblem::BadCharacter;
    if (out.problem != NameProblem::None) return out;
    // The stored name is re-encoded from the cleaned code points, not copied from the typed text.
    AppendUtf8(name, out.name);
    const std::u32string folded = Folded(out.name);
    for (const Child& c : others)
        if (c.id != self && Folded(c.name) == folded) {
            out.problem = NameProblem::Taken;
            // A Taken result carries no name, just like the other refusals.
            out.name.clear();
            return out;
        }
    return out;
}

std::string_view NameProblemText(NameProblem p) {
    switch (p) {
        case NameProblem::None: return {};
        case NameProblem::Empty: return DoTlumaczenia("Children", "Wpisz imię dziecka.");
        case NameProblem::TooLong:
            // The message spells out the limit, so changing kLongestName breaks the build until
            // the text is changed too.
            static_assert(kLongestName == 30, "the text names the number");
            return DoTlumaczenia("Children", "Imię może mieć najwyżej 30 znaków.");
        case NameProblem::BadCharacter:
            return DoTlumaczenia("Children", "Imię może zawierać tylko litery, cyfry, spacje, kropkę, łącznik i apostrof.");
        case NameProblem::Taken: return DoTlumaczenia("Children", "Jest już dziecko o tym imieniu.");
    }
    return {};
}

// The list file and the settings folder go beside the shared settings file, and the results folder
// beside the shared results file. Example: "c/s.conf" gives "c/dzieci.conf" and "c/dzieci". The
// separator is taken from the settings path, or from the results path when the settings path has
// none.
ChildrenPlaces PlacesOf(std::string_view sharedSettings, std::string_view sharedResults) {
    ChildrenPlaces p;
    char sep = '/';
    const std::string config = Folder(sharedSettings, sep);
    if (!config.empty()) {
        p.separator = sep;
        p.list = config + sep + "dzieci.conf";
        p.settingsFolder = config + sep + "dzieci";
    }
    char rsep = p.separator;
    const std::string data = Folder(sharedResults, rsep);
    if (!data.empty()) p.resultsFolder = data + rsep + "dzieci";
    if (config.empty()) p.separator = rsep;
    return p;
}

// Empty when there is no folder or the id is not valid, so a bad id never turns into a path.
std::string SettingsFile(const ChildrenPlaces& places, const Child& c) {
    if (places.settingsFolder.empty() || !IsChildId(c.id)) return {};
    return places.settingsFolder + places.separator + c.id + ".conf";
}

std::string ResultsFolder(const ChildrenPlaces& places, const Child& c) {
    if (places.resultsFolder.empty() || !IsChildId(c.id)) return {};
    return places.resultsFolder + places.separator + c.id;
}

std::string ResultsFile(const ChildrenPlaces& places, const Child& c) {
    const std::string folder = ResultsFolder(places, c);
    return folder.empty() ? folder : folder + places.separator + "wyniki.csv";
}

// Seeded from two random_device draws and the clock. The state is shared, so copies of the
// returned function continue one sequence.
IdSource SystemIdSource() {
    auto state = std::make_shared<std::uint64_t>(0);
    std::random_device rd;
    *state = (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^
             static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return [state] {
        // splitmix64
        std::uint64_t z = (*state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    };
}

Children::Children(ChildrenPlaces places, std::ostream& log, IdSource ids)
    : places_(std::move(places)), log_(log), ids_(std::move(ids)) {}

// Clears first, so a missing list path or an unreadable file leaves an empty list.
void Children::Load() {
    list_.clear();
    if (places_.list.empty()) return;
    if (const auto text = CzytajPlik(places_.list, log_)) list_ = ReadChildren(*text, places_.list, log_);
}

const Child* Children::Find(std::string_view id) const {
    for (const Child& c : list_)
        if (c.id == id) return &c;
    return nullptr;
}

// Up to 100 draws. Files already on disk under an id also reject it, so a new child never takes
// over files left by an earlier one. Empty means every draw failed.
std::string Children::NewId() const {
    for (int attempt = 0; attempt < 100; ++attempt) {
        Child c{Hex(ids_()), {}, Picture::Kot};
        if (Find(c.id) || AnythingAt(SettingsFile(places_, c)) || AnythingAt(ResultsFolder(places_, c))) continue;
        return c.id;
    }
    return {};
}

// Checks run in this order: the name, a place to save, the 30-child limit, then a free id.
ChildrenOutcome Children::Add(std::string_view typedName, Picture picture) {
    ChildrenOutcome out;
    const CheckedName n = CheckName(typedName, list_);
    if (n.problem != NameProblem::None) {
        out.problem = n.problem;
        return out;
    }
    if (places_.list.empty()) {
        out.failure = DoTlumaczenia("Children", "brak katalogu na ustawienia");
        return out;
    }
    if (list_.size() >= kMostChildren) {
        static_assert(kMostChildren == 30, "the text below names the number");
        out.failure = DoTlumaczenia("Children", "można dodać najwyżej 30 dzieci");
        return out;
    }
    const std::string id = NewId();
    if (id.empty()) {
        out.failure = DoTlumaczenia("Children", "nie udało się nadać nowego numeru");
        return out;
    }
    // The change is made on a copy, so a failed Save leaves list_ as it was.
    std::vector<Child> list = list_;
    list.push_back({id, n.name, picture});
    out = Save(std::move(list));
    if (out.ok()) out.id = id;
    return out;
}

ChildrenOutcome Children::Change(std::string_view id, std::string_view typedName, Picture picture) {
    ChildrenOutcome out;
    const CheckedName n = CheckName(typedName, list_, id);
    if (n.problem != NameProblem::None) {
        out.problem = n.problem;
        return out;
    }
    std::vector<Child> list = list_;
    const auto it = std::find_if(list.begin(), list.end(), [&](const Child& c) { return c.id == id; });
    if (it == list.end()) {
        out.failure = DoTlumaczenia("Children", "nie ma takiego dziecka");
        return out;
    }
    it->name = n.name;
    it->picture = picture;
    return Save(std::move(list));
}

// Deletes the settings file, then its leftovers, then the results folder, and only then saves the
// list. If any step fails the child stays listed, so Remove can be called again.
ChildrenOutcome Children::Remove(std::string_view id) {
    ChildrenOutcome out;
    const Child* c = Find(id);
    if (!c) {
        out.failure = DoTlumaczenia("Children", "nie ma takiego dziecka");
        return out;
    }
    // The settings file, then what its saves may have left beside it ("<id>.conf.XXXXXX").
    const std::string settings = SettingsFile(places_, *c);
    std::string reason;
    if (!Usun(settings, log_, &reason)) {
        out.failure = reason;
        return out;
    }
    std::error_code ec;
    if (!places_.settingsFolder.empty()) {
        const std::string prefix = c->id + ".conf.";
        std::vector<std::string> leftovers;
        std::filesystem::directory_iterator it(FsPath(places_.settingsFolder), ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            const std::u8string name = it->path().filename().u8string();
            // A leftover is "<id>.conf." plus exactly six characters. Names are collected first
            // and removed after the loop, so the folder is not changed while it is being listed.
            if (name.size() == prefix.size() + 6 && std::equal(prefix.begin(), prefix.end(), name.begin()))
                leftovers.emplace_back(name.begin(), name.end());
        }
        for (const std::string& name : leftovers)
            if (!Usun(places_.settingsFolder + places_.separator + name, log_, &reason)) {
                out.failure = reason;
                return out;
            }
    }
    // The results folder is the child's alone: everything in it goes (a link in its
    // place is removed, never followed).
    const std::string results = ResultsFolder(places_, *c);
    if (!results.empty()) {
        std::filesystem::remove_all(FsPath(results), ec);
        // Also checks afterwards that nothing remains at the path, even when remove_all reported
        // no error.
        if (ec || AnythingAt(results)) {
            out.failure = ec ? PolishSystemError(ec.value()) : std::string(DoTlumaczenia("Children", "nie usunięto wyników"));
            log_ << "drobinekplus: " << results << ": nie usunięto: " << out.failure << '\n';
            return out;
        }
    }
    std::vector<Child> list = list_;
    std::erase_if(list, [&](const Child& x) { return x.id == id; });
    return Save(std::move(list));
}

// The first picture in kPictures that no child has; when every picture is used, the first one.
Picture Children::FreePicture() const {
    for (Picture p : kPictures)
        if (std::none_of(list_.begin(), list_.end(), [p](const Child& c) { return c.picture == p; })) return p;
    return kPictures[0];
}

// Writes one group per child, for example "[<id>]", "Imie=Ola", "Obrazek=kot", in the format
// ReadChildren reads.
std::string Children::Text(const std::vector<Child>& list) {
    std::string t = "; Dzieci w programie DrobinekPlus: imię i obrazek każdego\n";
    for (const Child& c : list)
        t += "\n[" + c.id + "]\nImie=" + c.name + "\nObrazek=" + std::string(PictureKey(c.picture)) + "\n";
    return t;
}

ChildrenOutcome Children::Save(std::vector<Child> list) {
    ChildrenOutcome out;
    const SaveResult r = SaveText(Text(list), places_.list, log_);
    if (!r) {
        // Uses SaveText's own reason when it gives one, otherwise a general message.
        out.failure = r.reason.empty() ? std::string(DoTlumaczenia("Children", "nie udało się zapisać listy dzieci")) : r.reason;
        return out;
    }
    list_ = std::move(list);
    return out;
}

// Reads the INI-like list. Comment and blank lines are skipped, line numbers count every line, and
// a UTF-8 BOM is removed first.
std::vector<Child> ReadChildren(std::string_view text, const std::string& file, std::ostream& log) {
    std::vector<Child> out;
    int logged = 0;
    const auto skip = [&](const std::string& what) {
        if (logged++ < kMostLogLines) log << "drobinekplus: " << Printable(file, 200) << ": " << what << '\n';
    };
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    struct Group {
        std::string id;
        std::optional<std::string> name;
        std::optional<Picture> picture;
        int line = 0;
    };
    std::optional<Group> g;
    // Tests a finished group in order: the id, a repeated id, the 30-child limit, the name, then
    // the picture. The name is checked against the children already accepted, so a later group
    // with an existing name is skipped as a bad name.
    const auto finish = [&] {
        if (!g) return;
        const std::string where = "wiersz " + std::to_string(g->line) + ": ";
        if (!IsChildId(g->id)) return skip(where + "zły numer dziecka „" + Printable(g->id, 40) + "”, pominięto");
        if (std::any_of(out.begin(), out.end(), [&](const Child& c) { return c.id == g->id; }))
            return skip(where + "powtórzony numer dziecka, pominięto");
        if (out.size() >= kMostChildren) return skip(where + "za dużo dzieci, pominięto");
        if (!g->name) return skip(where + "brak imienia, pominięto");
        const CheckedName n = CheckName(*g->name, out);
        if (n.problem != NameProblem::None) return skip(where + "złe imię, pominięto");
        if (!g->picture) return skip(where + "brak lub zły obrazek, pominięto");
        out.push_back({g->id, n.name, *g->picture});
    };

    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        // A section header; the id between the brackets is trimmed, and the group remembers the
        // line it started on.
        if (line.front() == '[' && line.back() == ']') {
            finish();
            g = Group{Trimmed(std::string_view(line).substr(1, line.size() - 2)), {}, {}, number};
            continue;
        }
        const auto eq = line.find('=');
        // A key line before any header, or a line without '=', is logged and skipped.
        if (!g || eq == std::string::npos) {
            skip("wiersz " + std::to_string(number) + ": niezrozumiały, pominięto");
            continue;
        }
        const std::string key = Trimmed(std::string_view(line).substr(0, eq));
        const std::string value = Trimmed(std::string_view(line).substr(eq + 1));
        // A repeated key overwrites the earlier value. An unknown Obrazek value makes picture
        // empty, and finish then skips the group.
        if (EqualFolded(key, "Imie")) g->name = value;
        else if (EqualFolded(key, "Obrazek")) g->picture = PictureFromKey(value);
        else skip("wiersz " + std::to_string(number) + ": nieznany klucz, pominięto");
    }
    // The last group has no header after it, so it is finished here.
    finish();
    return out;
}

}  // namespace drobinek
