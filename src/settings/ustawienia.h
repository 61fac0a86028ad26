// The one settings record of the exercise, its edit rules, their messages and the
// snapshot the settings dialog restores from.  Plain data: no window is known here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text.h"

namespace drobinek {

enum class Ulozenie { Linia, Domino, Losowo };
enum class Ksztalt { Circle, Square, Diamond, Triangle, RandomShape };
enum class Kolor { Black, Green, Red, RandomColor };
enum class Nagroda { Okrzyk, Oklaski, NoAward };
enum class Pronounce { Zero, Nic, Puste, NieMa };
// Switch scanning: off, one switch (the highlight steps by itself), two switches (one
// steps, the other picks).
enum class Skanowanie { Brak, Jeden, Dwa };
// A language the program speaks or shows: Polish, Ukrainian, English.
enum class Jezyk { Pl, Uk, En };
// The windows' language: the system's (Polish, Ukrainian or English; any other gives
// Polish), or one chosen.
enum class JezykInterfejsu { Auto, Pl, Uk, En };

// Names a field in a change notification.  Pronounce never appears there.
enum class Pole {
    Poziom, NPLiczba, NoRepeat, ShowCyfry, WCC, Ulozenie, Ksztalt, Kolor, Nagroda, Glos, Zero,
    Policz, Przypominaj, Zapamietaj, Blokada, Skanowanie, SkanowanieCzas, Wyniki,
    PoziomAutomatyczny, Szczebel, SzczebelNajnizszy, SzczebelNajwyzszy, JezykGlosu, Dzieci
};
// Every field a notification can name, in the order they are copied and restored (the
// rung and its limits last).
inline constexpr std::array<Pole, 24> kPola{
    Pole::Poziom, Pole::NPLiczba, Pole::NoRepeat, Pole::ShowCyfry, Pole::WCC,    Pole::Ulozenie,    Pole::Ksztalt,
    Pole::Kolor,  Pole::Nagroda,  Pole::Glos,     Pole::Zero,      Pole::Policz, Pole::Przypominaj, Pole::Zapamietaj,
    Pole::Blokada, Pole::Skanowanie, Pole::SkanowanieCzas, Pole::Wyniki, Pole::PoziomAutomatyczny, Pole::JezykGlosu,
    Pole::Dzieci, Pole::SzczebelNajnizszy, Pole::SzczebelNajwyzszy, Pole::Szczebel};

// The rungs of the ladder the automatic level climbs (game/drabina.h), 1..kLiczbaSzczebli.
inline constexpr int kLiczbaSzczebli = 14;

class TUstawienia;

// A listener's hold on the change notification: the listener is called until the
// handle is reset or destroyed.  Either side may go first: a handle that outlives its
// record does nothing.  Move-only.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Ends the subscription; the listener is not called again, not even later in a
    // notification under way.
    void Reset();
    bool Active() const;

private:
    friend class TUstawienia;
    struct Listeners;
    Subscription(std::weak_ptr<Listeners> listeners, std::uint64_t id) : listeners_(std::move(listeners)), id_(id) {}
    std::weak_ptr<Listeners> listeners_;
    std::uint64_t id_ = 0;
};

// Texts of refused edits (UTF-8; "\r\n" is a real CR LF); the windows show them
// translated from the context "TUstawienia".
inline constexpr std::string_view M1 = DoTlumaczenia(
    "TUstawienia",
    "Dalsze zwiększanie niemożliwe - zbyt mała 'Największa pokazywana liczba'!\r\n"
    "(wyłącz warunek 'Wszystkie cyfry mają być różne') ");
inline constexpr std::string_view M2 = DoTlumaczenia(
    "TUstawienia",
    "Dalsze zmniejszanie niemożliwe - zbyt duża liczba klawiszy!\r\n"
    "(wyłącz warunek 'Wszystkie cyfry mają być różne') ");
inline constexpr std::string_view M3 = DoTlumaczenia(
    "TUstawienia", "Niemożliwa do spełnienia kombinacja warunków na liczbę klawiszy i największą pokazywaną liczbę");

enum class Wynik { Changed, Unchanged, Refused };

// Result of an edit operation: `message` is non-empty exactly when `wynik` is Refused.
struct EditResult {
    Wynik wynik = Wynik::Unchanged;
    std::string_view message;
    bool operator==(const EditResult&) const = default;
};

// Every field but Pronounce, in the order they are copied and restored.
// The range of a scanning step, in milliseconds.
inline constexpr int kShortestScanStep = 1000;
inline constexpr int kLongestScanStep = 5000;
inline constexpr int kScanStepIncrement = 500;

struct KopiaUstawien {
    int Poziom = 4;
    int NPLiczba = 6;
    bool NoRepeat = true;
    bool ShowCyfry = true;
    bool WCC = true;
    drobinek::Ulozenie Ulozenie = drobinek::Ulozenie::Linia;
    drobinek::Ksztalt Ksztalt = drobinek::Ksztalt::Circle;
    drobinek::Kolor Kolor = drobinek::Kolor::Black;
    drobinek::Nagroda Nagroda = drobinek::Nagroda::Oklaski;
    bool Glos = true;
    bool Zero = false;
    // The extras, each off at the start.  Policz: after a right pick the voice counts
    // the shapes of the key.  Przypominaj: an unanswered number is spoken again.
    // Zapamietaj: the settings are kept in a file between runs.  Blokada: the menu
    // and the about box's link ask an adult's answer first.
    bool Policz = false;
    bool Przypominaj = false;
    bool Zapamietaj = false;
    bool Blokada = false;
    // Switch scanning, off at the start; SkanowanieCzas: how long the highlight stays on
    // a control, in milliseconds, kShortestScanStep..kLongestScanStep in steps of kScanStepIncrement.
    drobinek::Skanowanie Skanowanie = drobinek::Skanowanie::Brak;
    int SkanowanieCzas = 2000;
    // Wyniki: each question is recorded in the results file (results/wyniki.h).
    bool Wyniki = false;
    // PoziomAutomatyczny: the game moves the child up and down the ladder of levels
    // (game/drabina.h), setting the keys, the largest number, 0, the arrangement and the
    // digit hints of the rung it stands on.  Szczebel: that rung; the adult keeps it
    // within SzczebelNajnizszy..SzczebelNajwyzszy.  All three are 1..kLiczbaSzczebli,
    // lowest <= Szczebel <= highest.
    bool PoziomAutomatyczny = false;
    int Szczebel = 1;
    int SzczebelNajnizszy = 1;
    int SzczebelNajwyzszy = kLiczbaSzczebli;
    // The language of the number words (and of the count); Polish at the start.
    drobinek::Jezyk JezykGlosu = drobinek::Jezyk::Pl;
    // The windows' language, read when the program starts (a change shows at the next
    // start); the system's at the start.
    drobinek::JezykInterfejsu JezykInterfejsu = drobinek::JezykInterfejsu::Auto;
    // Dzieci: several children share this computer ("Kto gra?", each child's own files).
    // The computer's decision, not a child's: it lives in the shared files only (see
    // kKluczeKomputera in plik_ustawien.h).  Off at the start.
    bool Dzieci = false;
    bool operator==(const KopiaUstawien&) const = default;
};

// A whole record: every field, the word for 0 too.
struct RekordUstawien {
    KopiaUstawien pola;
    drobinek::Pronounce Pronounce = drobinek::Pronounce::Zero;
    bool operator==(const RekordUstawien&) const = default;
};

// One repair made to a whole record before it was applied: the field (its name in the
// settings file) and what was done, in Polish.
struct Naprawa {
    std::string pole;
    std::string opis;
    bool operator==(const Naprawa&) const = default;
};

class TUstawienia {
public:
    using Listener = std::function<void(Pole)>;

    TUstawienia();
    ~TUstawienia();
    TUstawienia(const TUstawienia&) = delete;
    TUstawienia& operator=(const TUstawienia&) = delete;

    // Readers: the current value, always.
    int Poziom() const { return v_.Poziom; }       // 1..6
    int NPLiczba() const { return v_.NPLiczba; }   // 1..6
    bool NoRepeat() const { return v_.NoRepeat; }
    bool ShowCyfry() const { return v_.ShowCyfry; }
    bool WCC() const { return v_.WCC; }
    drobinek::Ulozenie Ulozenie() const { return v_.Ulozenie; }
    drobinek::Ksztalt Ksztalt() const { return v_.Ksztalt; }
    drobinek::Kolor Kolor() const { return v_.Kolor; }
    drobinek::Nagroda Nagroda() const { return v_.Nagroda; }
    bool Glos() const { return v_.Glos; }
    bool Zero() const { return v_.Zero; }
    drobinek::Pronounce Pronounce() const { return pronounce_; }
    bool Policz() const { return v_.Policz; }
    bool Przypominaj() const { return v_.Przypominaj; }
    bool Zapamietaj() const { return v_.Zapamietaj; }
    bool Blokada() const { return v_.Blokada; }
    drobinek::Skanowanie Skanowanie() const { return v_.Skanowanie; }
    int SkanowanieCzas() const { return v_.SkanowanieCzas; }  // ms
    bool Wyniki() const { return v_.Wyniki; }
    bool PoziomAutomatyczny() const { return v_.PoziomAutomatyczny; }
    int Szczebel() const { return v_.Szczebel; }            // 1..kLiczbaSzczebli
    int SzczebelNajnizszy() const { return v_.SzczebelNajnizszy; }
    int SzczebelNajwyzszy() const { return v_.SzczebelNajwyzszy; }
    drobinek::Jezyk JezykGlosu() const { return v_.JezykGlosu; }
    drobinek::JezykInterfejsu JezykInterfejsu() const { return v_.JezykInterfejsu; }
    bool Dzieci() const { return v_.Dzieci; }

    // Plain edits.  Each raises the change notification when, and only when, the value
    // changes; SetPronounce never does.  Switching NoRepeat on is meant to pass
    // NoRepeatGuard first (the dialog does that); the record itself does not refuse.
    void SetNoRepeat(bool on) { Write(v_.NoRepeat, on, Pole::NoRepeat); }
    void SetShowCyfry(bool on) { Write(v_.ShowCyfry, on, Pole::ShowCyfry); }
    void SetWCC(bool on) { Write(v_.WCC, on, Pole::WCC); }
    void SetUlozenie(drobinek::Ulozenie u) { Write(v_.Ulozenie, u, Pole::Ulozenie); }
    void SetKsztalt(drobinek::Ksztalt k) { Write(v_.Ksztalt, k, Pole::Ksztalt); }
    void SetKolor(drobinek::Kolor k) { Write(v_.Kolor, k, Pole::Kolor); }
    void SetNagroda(drobinek::Nagroda n) { Write(v_.Nagroda, n, Pole::Nagroda); }
    void SetGlos(bool on) { Write(v_.Glos, on, Pole::Glos); }
    void SetZero(bool on) { Write(v_.Zero, on, Pole::Zero); }
    void SetPronounce(drobinek::Pronounce p) { pronounce_ = p; }
    void SetPolicz(bool on) { Write(v_.Policz, on, Pole::Policz); }
    void SetPrzypominaj(bool on) { Write(v_.Przypominaj, on, Pole::Przypominaj); }
    void SetZapamietaj(bool on) { Write(v_.Zapamietaj, on, Pole::Zapamietaj); }
    void SetBlokada(bool on) { Write(v_.Blokada, on, Pole::Blokada); }
    void SetSkanowanie(drobinek::Skanowanie s) { Write(v_.Skanowanie, s, Pole::Skanowanie); }
    // Meant to be one of the step times (kShortestScanStep..kLongestScanStep, by kScanStepIncrement);
    // whoever waits on it keeps it within that range.
    void SetSkanowanieCzas(int ms) { Write(v_.SkanowanieCzas, ms, Pole::SkanowanieCzas); }
    void SetWyniki(bool on) { Write(v_.Wyniki, on, Pole::Wyniki); }
    void SetPoziomAutomatyczny(bool on) { Write(v_.PoziomAutomatyczny, on, Pole::PoziomAutomatyczny); }
    // The rung, brought within the adult's limits.
    void SetSzczebel(int n);
    // The adult's limits, each brought within 1..kLiczbaSzczebli.  The other limit
    // follows when it would cross this one, and the rung when it stands outside them.
    void SetSzczebelNajnizszy(int n);
    void SetSzczebelNajwyzszy(int n);
    void SetJezykGlosu(drobinek::Jezyk j) { Write(v_.JezykGlosu, j, Pole::JezykGlosu); }
    // The windows' language raises no notification: it is read when the program starts.
    void SetJezykInterfejsu(drobinek::JezykInterfejsu j) { v_.JezykInterfejsu = j; }
    void SetDzieci(bool on) { Write(v_.Dzieci, on, Pole::Dzieci); }

    // The rules guarding the two numbers.
    EditResult BPlusClick();     // Poziom + 1, or M1
    EditResult BMinusClick();    // Poziom - 1
    EditResult BPlus1Click();    // NPLiczba + 1
    EditResult BMinus1Click();   // NPLiczba - 1, or M2
    bool CanAddKey(int k) const;         // may Poziom go from k to k + 1
    bool CanLowerLargest(int m) const;   // may NPLiczba go from m to m - 1
    // Asked before NoRepeat is switched on: Refused with M3 when NoRepeat is off and
    // NPLiczba < Poziom; Unchanged (allowed) otherwise.  Changes nothing either way.
    EditResult NoRepeatGuard() const;

    // Defaults: every field but Glos, Pronounce, Zapamietaj, Blokada, Wyniki, the
    // automatic level's four (an adult's choice, and the child's place on the ladder),
    // the two languages and Dzieci.  Passes no guard.
    void BDomyslneClick();

    // The whole record at once.  Applies `r` after repairing what breaks the rules:
    // a number outside 1..6 is brought to the nearest end, a choice outside its values
    // takes its start value, and with NoRepeat on Poziom is lowered to NPLiczba (fewer
    // keys; the largest number and the no-repeat rule stay as asked), the highest rung
    // is raised to the lowest and the rung brought within them.  Returns the
    // repairs made, none for a record that obeys the rules.  Every changed field
    // raises the change notification, as any edit does.
    std::vector<Naprawa> Zastosuj(RekordUstawien r);
    RekordUstawien Rekord() const { return {v_, pronounce_}; }

    void TakeSnapshot() { kopia_ = v_; }
    void RestoreSnapshot() { Apply(kopia_); }
    const KopiaUstawien& Kopia() const { return kopia_; }

    // The listener is called after each change of a field other than Pronounce, for as
    // long as the returned handle lives.
    [[nodiscard]] Subscription Subscribe(Listener l);

private:
    template <typename T>
    void Write(T& field, T value, Pole pole) {
        if (field == value) return;
        field = value;
        Notify(pole);
    }
    void Notify(Pole pole);
    void SetPoziom(int p) { Write(v_.Poziom, p, Pole::Poziom); }
    void SetNPLiczba(int m) { Write(v_.NPLiczba, m, Pole::NPLiczba); }
    void Apply(const KopiaUstawien& k);  // writes the fields in their order

    KopiaUstawien v_;            // start values
    drobinek::Pronounce pronounce_ = drobinek::Pronounce::Zero;
    KopiaUstawien kopia_;
    std::shared_ptr<Subscription::Listeners> listeners_;
};

}  // namespace drobinek
