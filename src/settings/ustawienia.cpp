#include "ustawienia.h"

#include <cassert>

namespace drobinek {

bool TUstawienia::CanAddKey(int k) const { return !v_.NoRepeat || k + 1 <= v_.NPLiczba; }

bool TUstawienia::CanLowerLargest(int m) const { return !v_.NoRepeat || m - 1 >= v_.Poziom; }

EditResult TUstawienia::BPlusClick() {
    const int k = v_.Poziom;
    if (k >= 6) return {};
    if (!CanAddKey(k)) return {Wynik::Refused, M1};
    SetPoziom(k + 1);
    return {Wynik::Changed, {}};
}

EditResult TUstawienia::BMinusClick() {
    const int k = v_.Poziom;
    if (k <= 1) return {};
    SetPoziom(k - 1);
    return {Wynik::Changed, {}};
}

EditResult TUstawienia::BPlus1Click() {
    const int m = v_.NPLiczba;
    if (m >= 6) return {};
    SetNPLiczba(m + 1);
    return {Wynik::Changed, {}};
}

EditResult TUstawienia::BMinus1Click() {
    const int m = v_.NPLiczba;
    if (m <= 1) return {};  // the floor is tested before the no-repeat rule
    if (!CanLowerLargest(m)) return {Wynik::Refused, M2};
    SetNPLiczba(m - 1);
    return {Wynik::Changed, {}};
}

EditResult TUstawienia::NoRepeatGuard() const {
    if (!v_.NoRepeat && v_.NPLiczba < v_.Poziom) return {Wynik::Refused, M3};
    return {};
}

void TUstawienia::BDomyslneClick() {
    KopiaUstawien d;  // the defaults are the start values ...
    d.Glos = v_.Glos; // ... but the voice keeps its value
    Apply(d);
}

void TUstawienia::Apply(const KopiaUstawien& k) {
    SetPoziom(k.Poziom);
    SetNPLiczba(k.NPLiczba);
    SetNoRepeat(k.NoRepeat);
    SetShowCyfry(k.ShowCyfry);
    SetWCC(k.WCC);
    SetUlozenie(k.Ulozenie);
    SetKsztalt(k.Ksztalt);
    SetKolor(k.Kolor);
    SetNagroda(k.Nagroda);
    SetGlos(k.Glos);
    SetZero(k.Zero);
    assert(v_.Poziom >= 1 && v_.Poziom <= 6 && v_.NPLiczba >= 1 && v_.NPLiczba <= 6);
}

}  // namespace drobinek
