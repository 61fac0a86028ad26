// The settings file: the whole settings record as a small INI file, kept between runs
// when the user asks for it ("Zapamiętaj ustawienia").
//
//   $XDG_CONFIG_HOME/drobinekplus/drobinekplus.conf   the user's file (default ~/.config/...)
//   $XDG_CONFIG_DIRS/drobinekplus/drobinekplus.conf   start values for every user
//                                                     (default /etc/xdg/...)
//
// Group [Ustawienia]; every key is optional:
//   Poziom=1..6  NPLiczba=1..6
//   NoRepeat ShowCyfry WCC Glos Zero Policz Przypominaj Zapamietaj = true|false
//   Ulozenie=Linia|Domino|Losowo   Ksztalt=Kolka|Kwadraty|Romby|Trojkaty|Losowe
//   Kolor=Czarny|Zielony|Czerwony|Losowy   Nagroda=Okrzyk|Oklaski|BezNagrody
//   Pronounce=zero|nic|puste|niema
// Keys and values are matched without regard to case; lines starting with ';' or '#'
// are comments; a later line wins over an earlier one.
//
// A file is untrusted input.  Whatever it holds, reading gives a record that obeys the
// record's rules: a missing, unreadable or unusable file (not a regular file, larger
// than kNajwiekszyPlik, holding a NUL byte) is skipped whole, a wrong line or value is
// skipped alone, and each skip or repair is one line in the log naming the file and
// the key.  Nothing here throws or shows anything.  Plain C++ and POSIX: no Qt.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ustawienia.h"

namespace drobinek {

inline constexpr std::size_t kNajwiekszyPlik = 64 * 1024;  // bytes; a larger file is skipped

// The files, as the XDG base directory rules place them.
struct MiejscaPliku {
    // The user's file; empty when neither XDG_CONFIG_HOME nor HOME gives an absolute path.
    std::string uzytkownika;
    // The system-wide files, the most important first.
    std::vector<std::string> systemowe;
};

// From the values of XDG_CONFIG_HOME, HOME and XDG_CONFIG_DIRS (null: not set).  Only
// absolute directories count, as the XDG rules say.
MiejscaPliku Miejsca(const char* xdgConfigHome, const char* home, const char* xdgConfigDirs);
// The same, from this process's environment.
MiejscaPliku MiejscaZeSrodowiska();

// Reads `tekst` (the content of the file `plik`, named in the log) over `r`: each good
// line sets its field, each wrong one is logged and leaves the field as it was.
void CzytajTekst(std::string_view tekst, const std::string& plik, RekordUstawien& r, std::ostream& log);

// The content of the file at `plik`, or nullopt (logged, unless the file is simply
// not there) when it cannot be used.
std::optional<std::string> CzytajPlik(const std::string& plik, std::ostream& log);

// The record the files give: `start`, then the system files from the least important
// to the most important, then the user's file, each over the one before.  The files
// actually read are added to `przeczytane` when given.
RekordUstawien CzytajRekord(const MiejscaPliku& miejsca, const RekordUstawien& start, std::ostream& log,
                            std::vector<std::string>* przeczytane = nullptr);

// Loads the files into `u` through its whole-record entry, logging each repair with
// the files it came from.
void Wczytaj(TUstawienia& u, const MiejscaPliku& miejsca, std::ostream& log);

// The file's text for a record: every key, in the record's order.
std::string Tekst(const RekordUstawien& r);

// Writes the record to `plik` as a whole: a temporary file beside it, flushed to the
// disk, then renamed over it, so the file is either the old one or the new one.
// Creates the folders it needs.  False (logged) when that cannot be done.
bool Zapisz(const RekordUstawien& r, const std::string& plik, std::ostream& log);

// Removes the file `plik` (a regular file or a link; never a folder).  True when no
// file is left there; false (logged) otherwise.
bool Usun(const std::string& plik, std::ostream& log);

}  // namespace drobinek
