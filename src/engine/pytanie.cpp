/*
 * Builds a question. BDalejClick clears the model, makes Poziom keys through WlasnyCreate (shapes
 * by Kreuj_9_Shapow, a value by SetValue, shown slots by ShowKeyValue), then takes one key's value
 * as the target. Each random choice comes from the given Random, used as a draw from 0 to n - 1.
 */
#include "pytanie.h"

#include <cassert>

namespace drobinek {

ShapeType ShapeKind(const TUstawienia& s, Random& random) {
    switch (s.Ksztalt()) {
        case Ksztalt::Circle: return ShapeType::Circle;
        case Ksztalt::Square: return ShapeType::Square;
        case Ksztalt::Diamond: return ShapeType::Diamond;
        case Ksztalt::Triangle: return ShapeType::Triangle;
        case Ksztalt::RandomShape: break;
    }
    // With RandomShape each call draws anew, so the slots of one key may differ in kind.
    return kShapeKinds[static_cast<std::size_t>(random(static_cast<int>(kShapeKinds.size())))];
}

TColor ShapeColour(const TUstawienia& s, Random& random) {
    switch (s.Kolor()) {
        case Kolor::Black: return clBlack;
        case Kolor::Green: return clGreen;
        case Kolor::Red: return clRed;
        case Kolor::RandomColor: break;
    }
    static constexpr TColor colours[] = {clBlack, clGreen, clRed};
    return colours[random(3)];
}

void Kreuj_9_Shapow(Klawisz& k, const TUstawienia& s, Random& random) {
    k.ulozenie = s.Ulozenie();
    for (Slot& slot : k.Shapy) {
        // Slot{} clears visibility and outline before kind and fill are set.
        slot = Slot{};
        slot.kind = ShapeKind(s, random);
        slot.fill = ShapeColour(s, random);
    }
}

void SetValue(Klawisz& k, const TUstawienia& s, Random& random, std::bitset<7>& uzyteCyfry) {
    const int m = s.NPLiczba();
    const bool z = s.Zero();
    // With Zero the value runs 0..m, otherwise 1..m: m 6 gives 0..6 or 1..6.
    auto draw = [&] { return z ? random(m + 1) : random(m) + 1; };
    int v = draw();
    if (s.NoRepeat()) {
        // Poziom <= NPLiczba while NoRepeat is on, so a free value always exists.
        // Should the pool ever be used up all the same, the value just drawn is kept
        // (it repeats) instead of drawing for ever.
        int free = 0;
        // Counts the values of the range not yet used in this question.
        for (int x = z ? 0 : 1; x <= m; ++x) free += uzyteCyfry.test(static_cast<std::size_t>(x)) ? 0 : 1;
        if (free > 0) {
            while (uzyteCyfry.test(static_cast<std::size_t>(v))) v = draw();
        }
        // The bitset holds values 0..6, so m above 6 would leave it.
        uzyteCyfry.set(static_cast<std::size_t>(v));
    }
    k.Wartosc = v;
    // ShowKeyValue draws the slot kinds again, so Kreuj_9_Shapow's kinds are replaced while its
    // fills stay.
    ShowKeyValue(k, s, random);
}

namespace {
// Shown slots per value in the domino patterns, as a bit per slot (bit d - 1 for slot d).
constexpr unsigned kDomino[7] = {
    0,                                               // 0: none
    1u << 4,                                         // 1: 5
    (1u << 4) | (1u << 5),                           // 2: 5 6
    (1u << 0) | (1u << 4) | (1u << 8),               // 3: 1 5 9
    (1u << 1) | (1u << 2) | (1u << 7) | (1u << 8),   // 4: 2 3 8 9
    (1u << 0) | (1u << 2) | (1u << 4) | (1u << 6) | (1u << 8),              // 5: 1 3 5 7 9
    (1u << 0) | (1u << 1) | (1u << 2) | (1u << 6) | (1u << 7) | (1u << 8),  // 6: 1 2 3 7 8 9
};
}  // namespace

void ShowKeyValue(Klawisz& k, const TUstawienia& s, Random& random) {
    const int v = k.Wartosc;
    assert(v >= 0 && v <= 6);
    k.cyfra.text = std::to_string(v);
    for (Slot& slot : k.Shapy) slot.kind = ShapeKind(s, random);
    unsigned shown = 0;
    switch (s.Ulozenie()) {
        // Linia shows the first v slots: v 3 gives bits 0b111, slots 1 2 3.
        case Ulozenie::Linia: shown = (1u << v) - 1; break;
        case Ulozenie::Domino: shown = kDomino[v]; break;
        case Ulozenie::Losowo: {
            int drawn = 0;
            while (drawn < v) {
                // Cells already shown are drawn again; v is at most 6 of 9 cells, so free ones
                // remain.
                const unsigned cell = 1u << random(9);  // Random(9) + 1 is slot cell + 1
                if (!(shown & cell)) {
                    shown |= cell;
                    ++drawn;
                }
            }
            break;
        }
    }
    for (int d = 0; d < 9; ++d) k.Shapy[d].visible = (shown >> d) & 1u;
}

Klawisz WlasnyCreate(int p, const TUstawienia& s, Random& random, std::bitset<7>& uzyteCyfry) {
    assert(p >= 1 && p <= 6);
    Klawisz k;
    k.position = p;
    k.cyfra.visible = s.ShowCyfry();
    Kreuj_9_Shapow(k, s, random);
    SetValue(k, s, random, uzyteCyfry);
    return k;
}

void BDalejClick(Pytanie& q, const TUstawienia& s, Random& random) {
    // Clearing the used values limits NoRepeat to one question.
    q.UzyteCyfry.reset();
    q.Klawisze.clear();  // FreeKeys
    q.LiczbaKlawiszy = 0;
    const int n = s.Poziom();
    assert(n >= 1 && n <= 6);
    q.Klawisze.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) q.Klawisze.push_back(WlasnyCreate(i, s, random, q.UzyteCyfry));
    q.LiczbaKlawiszy = n;
    // Cleared so that the new question can award once again.
    q.NagrodaDana = false;
    // The target is drawn by position; with repeated values several keys may hold it, and Judge
    // accepts any key of that value.
    const int t = random(q.LiczbaKlawiszy) + 1;
    q.Liczba = std::to_string(q.Klawisze[static_cast<std::size_t>(t - 1)].GetValue());
}

}  // namespace drobinek
