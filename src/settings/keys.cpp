/*
 * Describes every key the settings file can hold in one table, kSettingKeys, and works on settings
 * through it. Each row ties a key's name to its kind, its bounds or its list of named values, and
 * a getter and setter that carry the value between the record and an int. FindKey finds a row by
 * name, and ParseValue turns text into an int while telling text that is no value apart from a
 * number out of range. Allowed, ValueText and ValuesText check a value, write it and describe what
 * is accepted.
 */
#include "keys.h"

#include <cassert>
#include <charconv>
#include <type_traits>

#include "text.h"

namespace drobinek {

namespace {

// Each choice key's values, as the settings file spells them, with the enum value each stands for.
// ParseValue, Allowed and ValueText all search these lists, so a value missing here can be neither
// read nor written.
constexpr std::array<ValueName, 3> kUlozenie{
    {{"Linia", static_cast<int>(Ulozenie::Linia)}, {"Domino", static_cast<int>(Ulozenie::Domino)},
     {"Losowo", static_cast<int>(Ulozenie::Losowo)}}};
constexpr std::array<ValueName, 5> kKsztalt{
    {{"Kolka", static_cast<int>(Ksztalt::Circle)}, {"Kwadraty", static_cast<int>(Ksztalt::Square)},
     {"Romby", static_cast<int>(Ksztalt::Diamond)}, {"Trojkaty", static_cast<int>(Ksztalt::Triangle)},
     {"Losowe", static_cast<int>(Ksztalt::RandomShape)}}};
constexpr std::array<ValueName, 4> kKolor{
    {{"Czarny", static_cast<int>(Kolor::Black)}, {"Zielony", static_cast<int>(Kolor::Green)},
     {"Czerwony", static_cast<int>(Kolor::Red)}, {"Losowy", static_cast<int>(Kolor::RandomColor)}}};
constexpr std::array<ValueName, 3> kNagroda{
    {{"Okrzyk", static_cast<int>(Nagroda::Okrzyk)}, {"Oklaski", static_cast<int>(Nagroda::Oklaski)},
     {"BezNagrody", static_cast<int>(Nagroda::NoAward)}}};
constexpr std::array<ValueName, 4> kPronounce{
    {{"zero", static_cast<int>(Pronounce::Zero)}, {"nic", static_cast<int>(Pronounce::Nic)},
     {"puste", static_cast<int>(Pronounce::Puste)}, {"niema", static_cast<int>(Pronounce::NieMa)}}};
constexpr std::array<ValueName, 3> kSkanowanie{
    {{"brak", static_cast<int>(Skanowanie::Brak)}, {"jeden", static_cast<int>(Skanowanie::Jeden)},
     {"dwa", static_cast<int>(Skanowanie::Dwa)}}};
constexpr std::array<ValueName, 3> kJezykGlosu{
    {{"pl", static_cast<int>(Jezyk::Pl)}, {"uk", static_cast<int>(Jezyk::Uk)}, {"en", static_cast<int>(Jezyk::En)}}};
constexpr std::array<ValueName, 4> kJezykInterfejsu{
    {{"auto", static_cast<int>(JezykInterfejsu::Auto)}, {"pl", static_cast<int>(JezykInterfejsu::Pl)},
     {"uk", static_cast<int>(JezykInterfejsu::Uk)}, {"en", static_cast<int>(JezykInterfejsu::En)}}};
// The step times, in seconds as the file writes them, held in milliseconds.
constexpr std::array<ValueName, 9> kSkanowanieCzas{{{"1.0", 1000}, {"1.5", 1500}, {"2.0", 2000},
                                                    {"2.5", 2500}, {"3.0", 3000}, {"3.5", 3500},
                                                    {"4.0", 4000}, {"4.5", 4500}, {"5.0", 5000}}};
// Ties the list to the scan step limits: the first and last rows are the shortest and longest
// step, and the first two (1000 and 1500) differ by kScanStepIncrement.
static_assert(kSkanowanieCzas.front().value == kShortestScanStep && kSkanowanieCzas.back().value == kLongestScanStep &&
              kSkanowanieCzas[1].value - kSkanowanieCzas[0].value == kScanStepIncrement);

// A field of the record as an int, both ways.
template <auto M>
int Get(const RekordUstawien& r) {
    // M points to a member of the record's pola. The field, whether int, bool or enum, is read as
    // its int value.
    return static_cast<int>(r.pola.*M);
}
template <auto M>
void Set(RekordUstawien& r, int v) {
    // The int goes back through the field's own type, so a bool field takes any nonzero as true
    // and an enum field takes v as it is; v is not checked here.
    r.pola.*M = static_cast<std::remove_reference_t<decltype(r.pola.*M)>>(v);
}
// Pronounce sits on the record itself, not in pola, so it needs its own pair in place of Get and
// Set.
int GetPronounce(const RekordUstawien& r) { return static_cast<int>(r.Pronounce); }
void SetPronounce(RekordUstawien& r, int v) { r.Pronounce = static_cast<Pronounce>(v); }

}  // namespace

// Each row holds the name, the kind, the description (through DoTlumaczenia under "SettingKey"),
// least and most (used by Number and Flag, 0 for Choice), the value list (Choice only), and the
// getter and setter.
const std::array<SettingKey, 26> kSettingKeys{{
    {"Poziom", KeyKind::Number, DoTlumaczenia("SettingKey", "poziom trudności: liczba klawiszy"), 1, 6, {},
     Get<&KopiaUstawien::Poziom>, Set<&KopiaUstawien::Poziom>},
    {"NPLiczba", KeyKind::Number, DoTlumaczenia("SettingKey", "największa liczba pokazywana na klawiszu"), 1, 6, {},
     Get<&KopiaUstawien::NPLiczba>, Set<&KopiaUstawien::NPLiczba>},
    {"NoRepeat", KeyKind::Flag, DoTlumaczenia("SettingKey", "wszystkie klawisze pokazują różne liczby"), 0, 1, {},
     Get<&KopiaUstawien::NoRepeat>, Set<&KopiaUstawien::NoRepeat>},
    {"ShowCyfry", KeyKind::Flag, DoTlumaczenia("SettingKey", "podpowiedź: cyfra na każdym klawiszu"), 0, 1, {},
     Get<&KopiaUstawien::ShowCyfry>, Set<&KopiaUstawien::ShowCyfry>},
    {"WCC", KeyKind::Flag,
     DoTlumaczenia("SettingKey", "po dobrej odpowiedzi cyfra klawisza staje się wielka i czerwona"), 0, 1, {},
     Get<&KopiaUstawien::WCC>, Set<&KopiaUstawien::WCC>},
    {"Ulozenie", KeyKind::Choice, DoTlumaczenia("SettingKey", "sposób ułożenia kształtów na klawiszu"), 0, 0, kUlozenie,
     Get<&KopiaUstawien::Ulozenie>, Set<&KopiaUstawien::Ulozenie>},
    {"Ksztalt", KeyKind::Choice, DoTlumaczenia("SettingKey", "kształty na klawiszach"), 0, 0, kKsztalt,
     Get<&KopiaUstawien::Ksztalt>, Set<&KopiaUstawien::Ksztalt>},
    {"Kolor", KeyKind::Choice, DoTlumaczenia("SettingKey", "kolor kształtów"), 0, 0, kKolor,
     Get<&KopiaUstawien::Kolor>, Set<&KopiaUstawien::Kolor>},
    {"Nagroda", KeyKind::Choice, DoTlumaczenia("SettingKey", "nagroda za dobrą odpowiedź"), 0, 0, kNagroda,
     Get<&KopiaUstawien::Nagroda>, Set<&KopiaUstawien::Nagroda>},
    {"Glos", KeyKind::Flag, DoTlumaczenia("SettingKey", "liczba jest wypowiadana głosem"), 0, 1, {},
     Get<&KopiaUstawien::Glos>, Set<&KopiaUstawien::Glos>},
    {"Zero", KeyKind::Flag, DoTlumaczenia("SettingKey", "pytania mogą zawierać liczbę 0"), 0, 1, {},
     Get<&KopiaUstawien::Zero>, Set<&KopiaUstawien::Zero>},
    {"Pronounce", KeyKind::Choice, DoTlumaczenia("SettingKey", "słowo wypowiadane dla liczby 0"), 0, 0, kPronounce,
     GetPronounce, SetPronounce},
    {"Policz", KeyKind::Flag,
     DoTlumaczenia("SettingKey", "po dobrej odpowiedzi głos liczy kształty klawisza"), 0, 1, {},
     Get<&KopiaUstawien::Policz>, Set<&KopiaUstawien::Policz>},
    {"Przypominaj", KeyKind::Flag,
     DoTlumaczenia("SettingKey", "liczba bez odpowiedzi jest wypowiadana ponownie"), 0, 1, {},
     Get<&KopiaUstawien::Przypominaj>, Set<&KopiaUstawien::Przypominaj>},
    {"Zapamietaj", KeyKind::Flag,
     DoTlumaczenia("SettingKey", "ustawienia są zapamiętywane w pliku użytkownika"), 0, 1, {},
     Get<&KopiaUstawien::Zapamietaj>, Set<&KopiaUstawien::Zapamietaj>},
    {"Blokada", KeyKind::Flag,
     DoTlumaczenia("SettingKey", "menu i odnośnik pomocy najpierw proszą o odpowiedź dorosłego"), 0, 1, {},
     Get<&KopiaUstawien::Blokada>, Set<&KopiaUstawien::Blokada>},
    {"Skanowanie", KeyKind::Choice,
     DoTlumaczenia("SettingKey", "skanowanie przełącznikami: brak, jeden (krok sam), dwa (krok i wybór)"),
     0, 0, kSkanowanie,
     Get<&KopiaUstawien::Skanowanie>, Set<&KopiaUstawien::Skanowanie>},
    {"SkanowanieCzas", KeyKind::Choice,
     DoTlumaczenia("SettingKey", "czas jednego kroku skanowania w sekundach"), 0, 0, kSkanowanieCzas,
     Get<&KopiaUstawien::SkanowanieCzas>, Set<&KopiaUstawien::SkanowanieCzas>},
    {"Wyniki", KeyKind::Flag,
     DoTlumaczenia("SettingKey", "wynik każdego pytania jest zapisywany w pliku wyniki.csv"), 0, 1, {},
     Get<&KopiaUstawien::Wyniki>, Set<&KopiaUstawien::Wyniki>},
    {"Dzieci", KeyKind::Flag,
     DoTlumaczenia("SettingKey",
                   "kilkoro dzieci: „Kto gra?” na początku, ustawienia i wyniki każdego dziecka osobno "
                   "(tylko we wspólnym pliku)"),
     0, 1, {},
     Get<&KopiaUstawien::Dzieci>, Set<&KopiaUstawien::Dzieci>},
    {"PoziomAutomatyczny", KeyKind::Flag,
     DoTlumaczenia("SettingKey", "poziom sam rośnie i maleje z odpowiedziami dziecka"), 0, 1, {},
     Get<&KopiaUstawien::PoziomAutomatyczny>, Set<&KopiaUstawien::PoziomAutomatyczny>},
    {"Szczebel", KeyKind::Number, DoTlumaczenia("SettingKey", "obecny poziom automatyczny (1 najłatwiejszy)"), 1, kLiczbaSzczebli, {},
     Get<&KopiaUstawien::Szczebel>, Set<&KopiaUstawien::Szczebel>},
    {"SzczebelNajnizszy", KeyKind::Number, DoTlumaczenia("SettingKey", "najniższy poziom automatyczny"), 1, kLiczbaSzczebli, {},
     Get<&KopiaUstawien::SzczebelNajnizszy>, Set<&KopiaUstawien::SzczebelNajnizszy>},
    {"SzczebelNajwyzszy", KeyKind::Number, DoTlumaczenia("SettingKey", "najwyższy poziom automatyczny"), 1, kLiczbaSzczebli, {},
     Get<&KopiaUstawien::SzczebelNajwyzszy>, Set<&KopiaUstawien::SzczebelNajwyzszy>},
    {"JezykGlosu", KeyKind::Choice,
     DoTlumaczenia("SettingKey", "język, w którym głos mówi liczby: polski, ukraiński, angielski"), 0, 0,
     kJezykGlosu,
     Get<&KopiaUstawien::JezykGlosu>, Set<&KopiaUstawien::JezykGlosu>},
    {"JezykInterfejsu", KeyKind::Choice,
     DoTlumaczenia("SettingKey",
                   "język okien (od następnego uruchomienia): auto (języka systemu), polski, ukraiński, angielski"),
     0, 0, kJezykInterfejsu,
     Get<&KopiaUstawien::JezykInterfejsu>, Set<&KopiaUstawien::JezykInterfejsu>},
}};

// Walks the rows in table order and returns the first whose name matches by EqualFolded; a name no
// row has gives nullptr.
const SettingKey* FindKey(std::string_view name) {
    for (const SettingKey& k : kSettingKeys)
        if (EqualFolded(k.name, name)) return &k;
    return nullptr;
}

bool Allowed(const SettingKey& key, int v) {
    // Number and Flag keys test the range: Poziom accepts 1..6 and a flag 0..1. A Choice key
    // accepts only values in its list, so SkanowanieCzas takes 2500 but not 2200, though both lie
    // between 1000 and 5000.
    if (key.kind != KeyKind::Choice) return v >= key.least && v <= key.most;
    for (const ValueName& n : key.values)
        if (n.value == v) return true;
    return false;
}

ParsedValue ParseValue(const SettingKey& key, std::string_view text) {
    using S = ParsedValue::Status;
    switch (key.kind) {
        case KeyKind::Number: {
            // from_chars takes an optional minus and then digits only; a plus sign or a blank
            // leaves end short of the text's end.
            const std::string_view digits = text;  // a whole number: digits, a minus before them
            int v = 0;
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
            // Empty text, or text with trailing characters such as "3x", gives a default
            // ParsedValue: not a number at all.
            if (digits.empty() || end != digits.data() + digits.size()) return {};
            // A number too long for an int and a number outside least..most both give OutOfRange,
            // for example Poziom "7" or "99999999999". Because || stops at the first true, Allowed
            // runs only on a value that fitted.
            if (ec == std::errc::result_out_of_range || !Allowed(key, v)) return {S::OutOfRange, 0};
            if (ec != std::errc()) return {};
            return {S::Ok, v};
        }
        case KeyKind::Flag:
            // Only the words true and false, compared by EqualFolded, are flags; "1" or "yes" is
            // no value.
            if (EqualFolded(text, "true")) return {S::Ok, 1};
            if (EqualFolded(text, "false")) return {S::Ok, 0};
            return {};
        case KeyKind::Choice:
            // A choice is read by its name, never by its number: for SkanowanieCzas, "2.5" gives
            // 2500, while "2500" gives no value.
            for (const ValueName& n : key.values)
                if (EqualFolded(n.name, text)) return {S::Ok, n.value};
            return {};
    }
    return {};
}

std::string ValueText(const SettingKey& key, int v) {
    // v must already be Allowed for the key. For a Choice, the first row holding v gives its name,
    // so Ulozenie's Domino value writes "Domino".
    assert(Allowed(key, v));
    switch (key.kind) {
        case KeyKind::Number: return std::to_string(v);
        case KeyKind::Flag: return v ? "true" : "false";
        case KeyKind::Choice:
            for (const ValueName& n : key.values)
                if (n.value == v) return std::string(n.name);
    }
    return {};
}

// Describes what the key accepts: "1..6" for Poziom, "true|false" for a flag, and
// "Linia|Domino|Losowo" for Ulozenie, with the names joined in table order.
std::string ValuesText(const SettingKey& key) {
    switch (key.kind) {
        case KeyKind::Number: return std::to_string(key.least) + ".." + std::to_string(key.most);
        case KeyKind::Flag: return "true|false";
        case KeyKind::Choice: {
            std::string t;
            // The bar goes before every name but the first, so none leads or trails.
            for (const ValueName& n : key.values) t += (t.empty() ? "" : "|") + std::string(n.name);
            return t;
        }
    }
    return {};
}

}  // namespace drobinek
