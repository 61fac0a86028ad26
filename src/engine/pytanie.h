// A question: the keys with their values and faces, and the target number.
// Everything here is plain data built in the exact order of the random draws, with no
// pixels: where a key and its shapes stand on a screen is the layout's (uklad.h); the
// key widgets only show it.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "random.h"
#include "settings/ustawienia.h"

namespace drobinek {

// Colours as 0xBBGGRR.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clSilver = 0xC0C0C0;

enum class ShapeType { Circle, Square, Diamond, Triangle };
// Every kind of shape, in the order of the random draw and of the settings dialog's
// sample shapes.
inline constexpr std::array<ShapeType, 4> kShapeKinds{ShapeType::Circle, ShapeType::Square, ShapeType::Diamond,
                                                      ShapeType::Triangle};

// One of the nine shape slots of a key.  Where it stands follows from its number and
// the key's arrangement (uklad.h).
struct Slot {
    ShapeType kind = ShapeType::Circle;
    TColor fill = clBlack;
    TColor outline = clBlack;
    bool visible = true;
    bool operator==(const Slot&) const = default;
};

// The key's digit label.
struct Cyfra {
    std::string text;
    bool visible = true;
    bool enabled = true;
    bool big = false;  // the big red digit: red, bold, 24 pt, at the key's top left
    bool operator==(const Cyfra&) const = default;
};

struct Klawisz {
    int position = 1;   // 1 is the top key
    // The arrangement the slots were made for: it places them (a later change of the
    // setting moves nothing until the next question).
    Ulozenie ulozenie = Ulozenie::Linia;
    int Wartosc = 0;    // 0..6
    bool enabled = true;
    Cyfra cyfra;
    std::array<Slot, 9> Shapy{};  // slot d is Shapy[d - 1]

    int GetValue() const { return Wartosc; }
    bool operator==(const Klawisz&) const = default;
};

struct Pytanie {
    std::vector<Klawisz> Klawisze;  // key i is Klawisze[i - 1]
    int LiczbaKlawiszy = 0;
    std::string Liczba;             // the target's one-character text, "0".."6"
    std::bitset<7> UzyteCyfry;      // values given so far while NoRepeat is on
    bool NagrodaDana = false;

    int Target() const { return Liczba.empty() ? -1 : Liczba[0] - '0'; }
    bool operator==(const Pytanie&) const = default;
};

// The rules of one key's face, each reading the settings at the moment of use.
ShapeType ShapeKind(const TUstawienia& s, Random& random);
TColor ShapeColour(const TUstawienia& s, Random& random);

// Creates the nine slots for the arrangement in use, drawing kind then colour per slot.
void Kreuj_9_Shapow(Klawisz& k, const TUstawienia& s, Random& random);
// Draws the key's value under NPLiczba, Zero and NoRepeat, stores it, then shows the face.
void SetValue(Klawisz& k, const TUstawienia& s, Random& random, std::bitset<7>& uzyteCyfry);
// Digit text, the kinds chosen again, and exactly Wartosc slots visible.
void ShowKeyValue(Klawisz& k, const TUstawienia& s, Random& random);

// Builds the key at position p (1..6) completely: digit, slots, value, face.
Klawisz WlasnyCreate(int p, const TUstawienia& s, Random& random, std::bitset<7>& uzyteCyfry);

// The engine steps of the next question: empty UzyteCyfry, free the old keys,
// build Poziom new ones, clear NagrodaDana, draw the target key.
void BDalejClick(Pytanie& q, const TUstawienia& s, Random& random);

}  // namespace drobinek
