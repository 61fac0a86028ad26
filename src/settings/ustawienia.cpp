#include "ustawienia.h"

#include <cassert>
#include <initializer_list>
#include <type_traits>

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
    d.Glos = v_.Glos; // ... but the voice keeps its value, and so does the choice
    d.Zapamietaj = v_.Zapamietaj;  // to keep the settings
    Apply(d);
}

namespace {

template <typename E>
bool Znana(E e, std::initializer_list<E> wartosci) {
    for (E w : wartosci)
        if (w == e) return true;
    return false;
}

}  // namespace

std::vector<Naprawa> TUstawienia::Zastosuj(RekordUstawien r) {
    std::vector<Naprawa> naprawy;
    KopiaUstawien& p = r.pola;
    const KopiaUstawien start;
    const auto liczba = [&](int& v, const char* nazwa) {
        if (v >= 1 && v <= 6) return;
        const int nowa = v < 1 ? 1 : 6;
        naprawy.push_back({nazwa, std::to_string(v) + " poza zakresem 1..6, przyjęto " + std::to_string(nowa)});
        v = nowa;
    };
    liczba(p.Poziom, "Poziom");
    liczba(p.NPLiczba, "NPLiczba");
    const auto wybor = [&](auto& v, auto start_, std::initializer_list<std::decay_t<decltype(v)>> wartosci,
                           const char* nazwa) {
        if (Znana(v, wartosci)) return;
        naprawy.push_back({nazwa, "nieznana wartość, przyjęto wartość początkową"});
        v = start_;
    };
    using U = drobinek::Ulozenie;
    using K = drobinek::Ksztalt;
    using C = drobinek::Kolor;
    using N = drobinek::Nagroda;
    using P = drobinek::Pronounce;
    wybor(p.Ulozenie, start.Ulozenie, {U::Linia, U::Domino, U::Losowo}, "Ulozenie");
    wybor(p.Ksztalt, start.Ksztalt, {K::Circle, K::Square, K::Diamond, K::Triangle, K::RandomShape}, "Ksztalt");
    wybor(p.Kolor, start.Kolor, {C::Black, C::Green, C::Red, C::RandomColor}, "Kolor");
    wybor(p.Nagroda, start.Nagroda, {N::Okrzyk, N::Oklaski, N::NoAward}, "Nagroda");
    wybor(r.Pronounce, P::Zero, {P::Zero, P::Nic, P::Puste, P::NieMa}, "Pronounce");
    if (p.NoRepeat && p.Poziom > p.NPLiczba) {
        naprawy.push_back({"Poziom", std::to_string(p.Poziom) + " większy niż NPLiczba=" + std::to_string(p.NPLiczba) +
                                         " przy NoRepeat=true, przyjęto " + std::to_string(p.NPLiczba)});
        p.Poziom = p.NPLiczba;
    }
    Apply(p);
    pronounce_ = r.Pronounce;
    return naprawy;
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
    SetPolicz(k.Policz);
    SetPrzypominaj(k.Przypominaj);
    SetZapamietaj(k.Zapamietaj);
    assert(v_.Poziom >= 1 && v_.Poziom <= 6 && v_.NPLiczba >= 1 && v_.NPLiczba <= 6);
}

}  // namespace drobinek
