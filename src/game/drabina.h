// The ladder of levels the automatic level climbs, from the easiest question to the
// hardest: fewer keys to more, a smaller largest number to a larger (then 0 too), the
// domino patterns before the line and the line before random places, digit hints
// before none.  Each rung is a whole set of those values; the other settings (shapes,
// colours, reward, voice) stay the adult's.  Plain C++.
#pragma once

#include <array>
#include <string>

#include "settings/ustawienia.h"

namespace drobinek {

struct Szczebel {
    int klawisze;       // Poziom, 2..6
    int najwieksza;     // NPLiczba, klawisze..6: the values all differ with NoRepeat on too
    bool zero;          // 0 may be asked
    Ulozenie ulozenie;
    bool cyfry;         // ShowCyfry
};

// Rung n at kDrabina[n - 1], 1 <= n <= kLiczbaSzczebli.
inline constexpr std::array<Szczebel, kLiczbaSzczebli> kDrabina{{
    {2, 3, false, Ulozenie::Domino, true},   //  1
    {3, 3, false, Ulozenie::Domino, true},   //  2
    {3, 4, false, Ulozenie::Domino, true},   //  3
    {3, 4, false, Ulozenie::Linia, true},    //  4
    {4, 4, false, Ulozenie::Linia, true},    //  5
    {4, 5, false, Ulozenie::Domino, true},   //  6
    {4, 5, false, Ulozenie::Linia, true},    //  7
    {4, 5, false, Ulozenie::Linia, false},   //  8
    {5, 5, false, Ulozenie::Linia, false},   //  9
    {5, 6, false, Ulozenie::Domino, false},  // 10
    {5, 6, false, Ulozenie::Linia, false},   // 11
    {6, 6, false, Ulozenie::Linia, false},   // 12
    {6, 6, false, Ulozenie::Losowo, false},  // 13
    {6, 6, true, Ulozenie::Losowo, false},   // 14
}};

// Every rung has values enough for its keys, so NoRepeat never refuses it.
static_assert([] {
    for (const Szczebel& s : kDrabina)
        if (s.klawisze < 2 || s.klawisze > 6 || s.najwieksza < s.klawisze || s.najwieksza > 6) return false;
    return true;
}());

// The fields a rung sets (UstawSzczebel writes these and no other): while the automatic
// level is on they are the ladder's, not the adult's, and the settings dialog greys them.
inline constexpr std::array<Pole, 5> kPolaSzczebla{Pole::Poziom, Pole::NPLiczba, Pole::Zero, Pole::Ulozenie,
                                                   Pole::ShowCyfry};

// Whether a rung sets field `p`.
constexpr bool UstawiaSzczebel(Pole p) {
    for (Pole q : kPolaSzczebla)
        if (q == p) return true;
    return false;
}

// Rung n; n is brought within 1..kLiczbaSzczebli.
const Szczebel& SzczebelNr(int n);

// The rung in plain Polish: "2 klawisze, liczby do 3, kropki jak na kostce, z cyframi".
std::string Opis(const Szczebel& s);

// Writes rung n's values into the settings: the keys, the largest number, 0, the
// arrangement and the digit hints; nothing else.  A value already there raises nothing.
void UstawSzczebel(TUstawienia& settings, int n);

}  // namespace drobinek
