// The settings file: the whole settings record as a small INI file, kept between runs
// when the user asks for it ("Zapamiętaj ustawienia").
//
//   $XDG_CONFIG_HOME/drobinekplus/drobinekplus.conf   the user's file (default ~/.config/...)
//   $XDG_CONFIG_DIRS/drobinekplus/drobinekplus.conf   start values for every user
//                                                     (default /etc/xdg/...)
//
// The file is UTF-8, or UTF-16 with a byte-order mark (see FileText).
// Group [Ustawienia] (any case, blanks inside the brackets allowed, a UTF-8 byte-order
// mark before it too); every key is optional, the keys and their values are listed in
// keys.h.  Keys and values are matched without regard to case; lines starting with ';'
// or '#' are comments; a later line wins over an earlier one.  A file with lines but
// no [Ustawienia] group is reported in one line.
//
// The user's file holds only what the user changed: the keys whose value differs from
// what the system files give, so that a later change of a system file still reaches
// every key the user left alone.
//
// A file is untrusted input.  Whatever it holds, reading gives a record that obeys the
// record's rules: a missing, unreadable or unusable file (not a regular file, larger
// than kNajwiekszyPlik, holding a NUL byte) is skipped whole, a wrong line or value is
// skipped alone, and each skip or repair is one line in the log naming the file and
// the key.  Nothing here throws or shows anything.  Plain C++ and POSIX: no Qt.
#pragma once

#include <cstddef>
#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ustawienia.h"

namespace drobinek {

inline constexpr std::size_t kNajwiekszyPlik = 64 * 1024;  // bytes; a larger file is skipped

// The files, as the XDG base directory rules place them.
struct MiejscaPliku {
    // Written {user's, system files} as before the shared file came; the shared file
    // is set by name where it is needed.
    MiejscaPliku(std::string user = {}, std::vector<std::string> system = {}, std::string shared = {})
        : uzytkownika(std::move(user)), systemowe(std::move(system)), wspolny(std::move(shared)) {}
    // The user's file; empty when neither XDG_CONFIG_HOME nor HOME gives an absolute path.
    std::string uzytkownika;
    // The system-wide files, the most important first.
    std::vector<std::string> systemowe;
    // Where `uzytkownika` is a child's own file: the shared user's file, which alone (over
    // the system files) holds the computer's keys (kKluczeKomputera).  Empty otherwise.
    std::string wspolny;
};

// The computer's keys: decisions about this computer, not about a child.  They are read
// from the shared files only (a child's file naming them changes nothing) and written to
// the shared user's file, whoever plays.
inline constexpr std::array<std::string_view, 1> kKluczeKomputera{"Dzieci"};

// From the values of XDG_CONFIG_HOME, HOME and XDG_CONFIG_DIRS (null: not set).  Only
// absolute directories count, as the XDG rules say.
MiejscaPliku Miejsca(const char* xdgConfigHome, const char* home, const char* xdgConfigDirs);
// The same, from this process's environment: the one place that chooses the files for
// the running program (another system supplies its own).
MiejscaPliku MiejscaZeSrodowiska();

// Reads `tekst` (the content of the file `plik`, named in the log) over `r`: each good
// line sets its field, each wrong one is logged and leaves the field as it was.
void CzytajTekst(std::string_view tekst, const std::string& plik, RekordUstawien& r, std::ostream& log);

// A file's bytes as UTF-8 text: UTF-8 as they are; UTF-16 with its byte-order mark
// (little endian as Notepad's "Unicode" and Windows PowerShell 5.1 write it, or big
// endian) converted.  The file itself stays as it is until the program saves it.
std::string FileText(std::string bytes);

// The content of the file at `plik` (as FileText gives it), or nullopt (logged, unless the file is simply
// not there) when it cannot be used.
std::optional<std::string> CzytajPlik(const std::string& plik, std::ostream& log);

// The record the files give: `start`, then the system files from the least important
// to the most important, then the user's file, each over the one before; with a shared
// file given (`wspolny`), the computer's keys are those the shared files give over
// `start`.  The files actually read are added to `przeczytane` when given.
RekordUstawien CzytajRekord(const MiejscaPliku& miejsca, const RekordUstawien& start, std::ostream& log,
                            std::vector<std::string>* przeczytane = nullptr);

// Loads the files into `u` through its whole-record entry, logging each repair with
// the files it came from.
void Wczytaj(TUstawienia& u, const MiejscaPliku& miejsca, std::ostream& log);

// The file's text for a record: every key, in the record's order (the program keeps only
// the changes, ChangedText; a file of every key is what an adult may write by hand).
std::string Tekst(const RekordUstawien& r);
// The file's text with only the keys whose value in `r` differs from `base`'s (the
// record the system files give): read over `base`, it gives `r` again.
std::string ChangedText(const RekordUstawien& r, const RekordUstawien& base);

// The record the system files give over the start values, read without a word in the
// log (the start-up has reported them already).
RekordUstawien SystemRecord(const MiejscaPliku& miejsca);

// How a save or a removal ended: `reason` says in Polish why it failed ("brak miejsca
// na dysku"); empty when it succeeded.
struct SaveResult {
    bool saved = false;
    std::string reason;
    explicit operator bool() const { return saved; }
};

// The system calls a save makes, replaceable so that a test can watch their order or
// make one fail.  Each returns what the system call does and sets errno the same way.
struct FileCalls {
    std::function<int(char* pattern)> makeTemporary;                     // mkstemp
    std::function<long(int fd, const char* data, std::size_t size)> write;
    std::function<int(int fd)> sync;                                      // fsync
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* folder)> openFolder;                   // open(O_DIRECTORY)
    FileCalls();  // the real calls
};

// Writes `text` to `plik` as a whole: a temporary file beside it, flushed to the disk,
// renamed over it, and the folder flushed, so the file is either the old one or the
// new one, lasting.  Creates the folders it needs, and first removes the temporary
// files an earlier save left behind (killed before its rename).  Logs a failure.
SaveResult SaveText(std::string_view text, const std::string& plik, std::ostream& log,
                    const FileCalls& calls = FileCalls());

// Keeps the user's settings: writes to the user's file the keys in which `r` differs
// from the system files.  With a shared file given, the computer's keys go there
// instead (KeepComputer), and never into the user's (a child's) file.
SaveResult Keep(const RekordUstawien& r, const MiejscaPliku& miejsca, std::ostream& log);

// Writes the computer's keys of `r` into the shared user's file (`wspolny`, or the
// user's file when none is given), leaving its other keys as they are; writes nothing
// when the file already gives those values.
SaveResult KeepComputer(const RekordUstawien& r, const MiejscaPliku& miejsca, std::ostream& log);

// The adults' standing decisions: kept in the user's file whether or not keeping the
// settings is on.  (Dzieci is one of the computer's keys too: see kKluczeKomputera.)
inline constexpr std::array<std::string_view, 3> kStaleKlucze{"Blokada", "Wyniki", "Dzieci"};

// The user switched keeping off: with a system file that switches it on, the user's
// file becomes `Zapamietaj=false` alone, so that the choice sticks; otherwise the
// user's file is removed.  The shared file of a child's places is left as it is.
SaveResult Forget(const MiejscaPliku& miejsca, std::ostream& log);

// Keeping is off: the user's file holds only the standing decisions (kStaleKlucze) of
// `r` that differ from the system files, and `Zapamietaj=false` where a system file
// switches keeping on; a file with nothing to hold is removed (none is made).  With a
// shared file given, the computer's keys go there (KeepComputer).
SaveResult KeepStanding(const RekordUstawien& r, const MiejscaPliku& miejsca, std::ostream& log);

// Removes the file `plik` (a regular file or a link; never a folder).  True when no
// file is left there; false (logged) otherwise.
bool Usun(const std::string& plik, std::ostream& log);
// The same; `powod` (when given) gets the reason of a failure in Polish.
bool Usun(const std::string& plik, std::ostream& log, std::string* powod);

}  // namespace drobinek
