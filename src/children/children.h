// The children who play on this computer ("Dzieci"), each with a first name, a picture
// to find themselves by, and files of their own.  Opt-in: with no child the program
// keeps one shared settings record and one results file, as always.  Plain C++: no Qt.
//
// Where everything lives (Linux; on Windows the same names under %APPDATA%\drobinekplus):
//
//   $XDG_CONFIG_HOME/drobinekplus/dzieci.conf               the list: names and pictures
//   $XDG_CONFIG_HOME/drobinekplus/dzieci/<id>.conf          a child's settings
//   $XDG_DATA_HOME/drobinekplus/dzieci/<id>/wyniki.csv      a child's results
//
// The <id> is made here (16 hexadecimal digits), never from a typed name, and an id
// read back from the list is taken only in exactly that form: no path is ever built
// from what a person typed or a file holds.  The list is a small INI file in the
// settings file's style, one group a child, in the order they were added:
//
//   [3f2a9c0e1b7d4a55]
//   Imie=Ala
//   Obrazek=kot
//
// Read back, the list is untrusted input: an unusable file (not a regular file, larger
// than kNajwiekszyPlik, holding a NUL byte) gives no children; a group with a wrong id,
// name or picture, a second group of the same id, and every child past kMostChildren
// are skipped, each with one line in the log (at most 20 lines a file).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace drobinek {

// The pictures a child is found by: simple, bright and clearly different (ui/pictures.h
// draws them).
enum class Picture {
    Kot, Pies, Ryba, Ptak, Biedronka, Motyl, Jablko, Gruszka,
    Banan, Truskawka, Wisnie, Samochod, Lodka, Samolot, Rakieta, Slonce
};
inline constexpr std::array<Picture, 16> kPictures{
    Picture::Kot,   Picture::Pies,      Picture::Ryba,   Picture::Ptak,     Picture::Biedronka, Picture::Motyl,
    Picture::Jablko, Picture::Gruszka,  Picture::Banan,  Picture::Truskawka, Picture::Wisnie,   Picture::Samochod,
    Picture::Lodka, Picture::Samolot,   Picture::Rakieta, Picture::Slonce};

// The picture's key in the list file ("kot", "jablko": ASCII).
std::string_view PictureKey(Picture p);
// The picture's name for people and screen readers ("kot", "jabłko"), in Polish; the
// windows show it translated (context "Children").
std::string_view PictureName(Picture p);
// A key read back (any case of its ASCII letters); nullopt for anything else.
std::optional<Picture> PictureFromKey(std::string_view key);

inline constexpr std::size_t kLongestName = 30;   // characters of a first name
inline constexpr std::size_t kMostChildren = 30;  // children in the list
inline constexpr std::size_t kIdLength = 16;      // hexadecimal digits of an id

struct Child {
    std::string id;    // kIdLength digits 0-9a-f, made by the program
    std::string name;  // a name CheckName accepts, as it gave it back
    Picture picture = Picture::Kot;
    bool operator==(const Child&) const = default;
};

// Whether `id` has exactly the form the program makes.
bool IsChildId(std::string_view id);

// Why a typed name is refused.
enum class NameProblem {
    None,
    Empty,         // nothing but blanks
    TooLong,       // more than kLongestName characters
    BadCharacter,  // a character a first name does not hold (controls, marks, symbols, emoji, '/')
    Taken          // another child has that name (letters compared without regard to case)
};

// A typed name made ready to keep: blanks at its ends removed and blanks inside it
// shortened to one; `problem` says why it cannot be kept.  A name holds letters
// (Latin with every diacritic, so every Polish letter, and Cyrillic), at least one,
// and digits, blanks, '.', '-', the apostrophe and U+2019; the text must be valid
// UTF-8 in composed form (NFC; the window composes what is typed).
struct CheckedName {
    std::string name;
    NameProblem problem = NameProblem::None;
};
// `others`: the children the name must differ from; `self`: the id of the child being
// renamed (its own name is not a clash), empty for a new child.
CheckedName CheckName(std::string_view typed, const std::vector<Child>& others = {}, std::string_view self = {});
// What to tell the adult, in Polish (the windows translate it, context "Children");
// empty for None.
std::string_view NameProblemText(NameProblem p);

// The places of the children's files, from the places of the shared ones.
struct ChildrenPlaces {
    std::string list;            // the list file; empty: no folder to keep it in
    std::string settingsFolder;  // holds <id>.conf; empty with `list`
    std::string resultsFolder;   // holds <id>/wyniki.csv; empty: results have no place
    char separator = '/';        // '\\' on Windows
};
// From the shared settings file (…/drobinekplus/drobinekplus.conf) and the shared
// results file (…/drobinekplus/wyniki.csv): the same folders, as the header says.
// Either may be empty (no such place); the separator is the one the paths use.
ChildrenPlaces PlacesOf(std::string_view sharedSettings, std::string_view sharedResults);
// A child's settings file and results file; empty when the folder has no place.
std::string SettingsFile(const ChildrenPlaces& places, const Child& c);
std::string ResultsFile(const ChildrenPlaces& places, const Child& c);
// A child's results folder (<id> under resultsFolder), which holds only its own files.
std::string ResultsFolder(const ChildrenPlaces& places, const Child& c);

// How an edit of the list ended.  `problem`: a refused name; `failure`: a file that
// could not be written or removed, in Polish ("brak miejsca na dysku"), also when there
// are already kMostChildren children.  The list in memory is as before unless ok().
struct ChildrenOutcome {
    NameProblem problem = NameProblem::None;
    std::string failure;
    std::string id;  // Add: the new child's id
    bool ok() const { return problem == NameProblem::None && failure.empty(); }
};

// A source of new ids: 64 random bits a call.
using IdSource = std::function<std::uint64_t()>;
// The system's: std::random_device mixed with the clock.
IdSource SystemIdSource();

// The list with its files.  Each edit writes the list file at once, whole (through a
// temporary file renamed over it), and leaves the list in memory as it was when the
// file could not be written.
class Children {
public:
    Children(ChildrenPlaces places, std::ostream& log, IdSource ids = SystemIdSource());

    // Reads the list file (a missing file: no children), replacing the list in memory.
    void Load();
    const std::vector<Child>& List() const { return list_; }
    bool Empty() const { return list_.empty(); }
    // The child of that id; null when none.
    const Child* Find(std::string_view id) const;
    const ChildrenPlaces& Places() const { return places_; }

    // A new child at the end of the list, with a new id none of the list has and no file
    // is left under (a file of a child removed before keeps it out).
    ChildrenOutcome Add(std::string_view typedName, Picture picture);
    // A new name and picture for the child of that id (a missing id: a failure).
    ChildrenOutcome Change(std::string_view id, std::string_view typedName, Picture picture);
    // Removes the child's settings file (with the temporary files a save left), its
    // results folder with everything in it, then its line in the list.  When a file
    // cannot be removed the child stays, so that the adult can try again.
    ChildrenOutcome Remove(std::string_view id);

    // The first picture no child has, in the order of kPictures (the first one when
    // every picture is taken).
    Picture FreePicture() const;

    // The list file's text for a list (what Load reads back).
    static std::string Text(const std::vector<Child>& list);

private:
    ChildrenOutcome Save(std::vector<Child> list);
    std::string NewId() const;

    ChildrenPlaces places_;
    std::ostream& log_;
    IdSource ids_;
    std::vector<Child> list_;
};

// Reads a list file's text (`file` names it in the log) into children, skipping and
// logging what is wrong.
std::vector<Child> ReadChildren(std::string_view text, const std::string& file, std::ostream& log);

}  // namespace drobinek
