#include "ustawienia.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "keys.h"

namespace drobinek {

struct Subscription::Listeners {
    struct Entry {
        std::uint64_t id;
        TUstawienia::Listener listener;
    };
    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
    int notifying = 0;  // depth of notifications under way: entries are only cleared then
};

Subscription::Subscription(Subscription&& other) noexcept
    : listeners_(std::move(other.listeners_)), id_(std::exchange(other.id_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        listeners_ = std::move(other.listeners_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Subscription::Reset() {
    if (const auto l = listeners_.lock()) {
        auto& e = l->entries;
        const auto it = std::find_if(e.begin(), e.end(), [this](const Listeners::Entry& x) { return x.id == id_; });
        if (it != e.end()) {
            if (l->notifying > 0)
                it->listener = nullptr;  // removed once the notification is over
            else
                e.erase(it);
        }
    }
    listeners_.reset();
    id_ = 0;
}

bool Subscription::Active() const {
    const auto l = listeners_.lock();
    return l && std::any_of(l->entries.begin(), l->entries.end(),
                            [this](const Listeners::Entry& x) { return x.id == id_ && x.listener; });
}

TUstawienia::TUstawienia() : listeners_(std::make_shared<Subscription::Listeners>()) {}

TUstawienia::~TUstawienia() = default;

Subscription TUstawienia::Subscribe(Listener l) {
    const std::uint64_t id = listeners_->nextId++;
    listeners_->entries.push_back({id, std::move(l)});
    return Subscription(listeners_, id);
}

void TUstawienia::Notify(Pole pole) {
    // The list stays alive and in place through the calls: a listener may subscribe
    // or unsubscribe (itself or another) while it runs.
    const auto keep = listeners_;
    auto& e = keep->entries;
    ++keep->notifying;
    const std::size_t n = e.size();  // listeners added now hear the next change
    for (std::size_t i = 0; i < n && i < e.size(); ++i)
        if (e[i].listener) {
            const TUstawienia::Listener call = e[i].listener;  // the entry may move
            call(pole);
        }
    if (--keep->notifying == 0)
        std::erase_if(e, [](const Subscription::Listeners::Entry& x) { return !x.listener; });
}

void TUstawienia::SetSzczebel(int n) {
    Write(v_.Szczebel, std::clamp(n, v_.SzczebelNajnizszy, v_.SzczebelNajwyzszy), Pole::Szczebel);
}

void TUstawienia::SetSzczebelNajnizszy(int n) {
    n = std::clamp(n, 1, kLiczbaSzczebli);
    Write(v_.SzczebelNajnizszy, n, Pole::SzczebelNajnizszy);
    if (v_.SzczebelNajwyzszy < n) Write(v_.SzczebelNajwyzszy, n, Pole::SzczebelNajwyzszy);
    SetSzczebel(v_.Szczebel);
}

void TUstawienia::SetSzczebelNajwyzszy(int n) {
    n = std::clamp(n, 1, kLiczbaSzczebli);
    Write(v_.SzczebelNajwyzszy, n, Pole::SzczebelNajwyzszy);
    if (v_.SzczebelNajnizszy > n) Write(v_.SzczebelNajnizszy, n, Pole::SzczebelNajnizszy);
    SetSzczebel(v_.Szczebel);
}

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
    d.Blokada = v_.Blokada;        // a lock is undone only by its own box
    d.Wyniki = v_.Wyniki;          // an adult's choice, like keeping the settings
    d.PoziomAutomatyczny = v_.PoziomAutomatyczny;  // so is the ladder, and the child's
    d.Szczebel = v_.Szczebel;                      // place on it is no setting at all
    d.SzczebelNajnizszy = v_.SzczebelNajnizszy;
    d.SzczebelNajwyzszy = v_.SzczebelNajwyzszy;
    d.JezykGlosu = v_.JezykGlosu;  // the child's language is no difficulty
    d.JezykInterfejsu = v_.JezykInterfejsu;
    d.Dzieci = v_.Dzieci;  // the computer's choice, like the lock
    Apply(d);
}

std::vector<Naprawa> TUstawienia::Zastosuj(RekordUstawien r) {
    std::vector<Naprawa> naprawy;
    KopiaUstawien& p = r.pola;
    const RekordUstawien start;
    for (const SettingKey& k : kSettingKeys) {
        const int v = k.get(r);
        if (Allowed(k, v)) continue;
        if (k.kind == KeyKind::Choice) {
            naprawy.push_back({std::string(k.name), "nieznana wartość, przyjęto wartość początkową"});
            k.set(r, k.get(start));
        } else {  // a number outside its range goes to the nearest end
            const int nowa = v < k.least ? k.least : k.most;
            naprawy.push_back({std::string(k.name), std::to_string(v) + " poza zakresem " + ValuesText(k) +
                                                        ", przyjęto " + std::to_string(nowa)});
            k.set(r, nowa);
        }
    }
    if (p.NoRepeat && p.Poziom > p.NPLiczba) {
        naprawy.push_back({"Poziom", std::to_string(p.Poziom) + " większy niż NPLiczba=" + std::to_string(p.NPLiczba) +
                                         " przy NoRepeat=true, przyjęto " + std::to_string(p.NPLiczba)});
        p.Poziom = p.NPLiczba;
    }
    if (p.SzczebelNajwyzszy < p.SzczebelNajnizszy) {
        naprawy.push_back({"SzczebelNajwyzszy", std::to_string(p.SzczebelNajwyzszy) + " mniejszy niż SzczebelNajnizszy=" +
                                                    std::to_string(p.SzczebelNajnizszy) + ", przyjęto " +
                                                    std::to_string(p.SzczebelNajnizszy)});
        p.SzczebelNajwyzszy = p.SzczebelNajnizszy;
    }
    if (const int n = std::clamp(p.Szczebel, p.SzczebelNajnizszy, p.SzczebelNajwyzszy); n != p.Szczebel) {
        naprawy.push_back({"Szczebel", std::to_string(p.Szczebel) + " poza zakresem " +
                                           std::to_string(p.SzczebelNajnizszy) + ".." +
                                           std::to_string(p.SzczebelNajwyzszy) + ", przyjęto " + std::to_string(n)});
        p.Szczebel = n;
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
    SetBlokada(k.Blokada);
    SetSkanowanie(k.Skanowanie);
    SetSkanowanieCzas(k.SkanowanieCzas);
    SetWyniki(k.Wyniki);
    SetPoziomAutomatyczny(k.PoziomAutomatyczny);
    SetJezykGlosu(k.JezykGlosu);
    SetJezykInterfejsu(k.JezykInterfejsu);
    SetDzieci(k.Dzieci);
    // The rung last: whoever keeps it in a file as it moves (the start-up) finds every
    // other field applied already, and never writes half the record.  A whole record
    // keeps the rung within its limits: written as it is.
    assert(k.SzczebelNajnizszy >= 1 && k.SzczebelNajnizszy <= k.Szczebel && k.Szczebel <= k.SzczebelNajwyzszy &&
           k.SzczebelNajwyzszy <= kLiczbaSzczebli);
    Write(v_.SzczebelNajnizszy, k.SzczebelNajnizszy, Pole::SzczebelNajnizszy);
    Write(v_.SzczebelNajwyzszy, k.SzczebelNajwyzszy, Pole::SzczebelNajwyzszy);
    Write(v_.Szczebel, k.Szczebel, Pole::Szczebel);
    assert(v_.Poziom >= 1 && v_.Poziom <= 6 && v_.NPLiczba >= 1 && v_.NPLiczba <= 6);
}

}  // namespace drobinek
