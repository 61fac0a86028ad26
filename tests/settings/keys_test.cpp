// The settings keys' one table and the shared text rules: what the reader accepts, what
// the writer writes, and text that is safe to show.
#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "settings/keys.h"
#include "settings/text.h"

namespace drobinek {
namespace {

// What the writer writes for any allowed value, the reader reads back; the names are
// unique whatever their case.
TEST(SettingKeys, everyAllowedValueIsWrittenAndReadBack) {
    // Names are stored folded, so two keys that differ only in letter case would collide here and
    // fail the insert check.
    std::set<std::string> names;
    for (const SettingKey& k : kSettingKeys) {
        EXPECT_TRUE(names.insert(FoldCase(k.name)).second) << k.name;
        // Looking up the upper-case fold must return this very table entry, which shows that
        // FindKey matches a name whatever its case.
        EXPECT_EQ(FindKey(FoldCase(k.name, LetterCase::Upper)), &k);
        EXPECT_FALSE(k.meaning.empty()) << k.name;
        const RekordUstawien start;
        // A default-built RekordUstawien holds the start values, and k.get reads this key's one
        // out of it.
        EXPECT_TRUE(Allowed(k, k.get(start))) << "the start value is allowed: " << k.name;
        std::vector<int> values;  // around every range, and every named value
        // The integers -2..8 straddle small ranges such as 1..6 on both ends. Values that Allowed
        // rejects are skipped below, so only permitted values are round-tripped.
        for (int v = -2; v <= 8; ++v) values.push_back(v);
        for (const ValueName& n : k.values) values.push_back(n.value);
        for (int v : values) {
            if (!Allowed(k, v)) continue;
            // Writer then reader: for SkanowanieCzas, 2500 has to come back from its text form,
            // which the table below shows as "2.5".
            const ParsedValue p = ParseValue(k, ValueText(k, v));
            EXPECT_EQ(p.status, ParsedValue::Status::Ok) << k.name << '=' << v;
            EXPECT_EQ(p.value, v) << k.name;
            RekordUstawien r;
            // Setting on a fresh record and reading back checks that set and get touch the same
            // field.
            k.set(r, v);
            EXPECT_EQ(k.get(r), v) << k.name;
        }
    }
    // An unknown name and the empty name both find nothing.
    EXPECT_EQ(FindKey("Szybkosc"), nullptr);
    EXPECT_EQ(FindKey(""), nullptr);
}

// One row: the key as written in a file, the value text, the expected status, and the number,
// which is compared only when the status is Ok.
struct Value {
    const char* key;
    const char* text;
    ParsedValue::Status status;
    int value;
};

void PrintTo(const Value& c, std::ostream* os) { *os << c.key << '=' << c.text; }

class Values : public ::testing::TestWithParam<Value> {};

TEST_P(Values, areReadOrRefusedWithTheirReason) {
    const Value& c = GetParam();
    // ASSERT ends the row when the key is not found, so a misspelt key in the table fails instead
    // of being dereferenced as null.
    const SettingKey* k = FindKey(c.key);
    ASSERT_NE(k, nullptr);
    const ParsedValue p = ParseValue(*k, c.text);
    EXPECT_EQ(p.status, c.status);
    if (c.status == ParsedValue::Status::Ok) {
        EXPECT_EQ(p.value, c.value);
    }
}

using S = ParsedValue::Status;
// Non-numeric text such as "+1", "3a", "" or a word is Unknown, while a number outside the range,
// even one too long for any integer, is OutOfRange. Booleans accept only the words true and false,
// in any case, so "1" is Unknown. SkanowanieCzas accepts only the listed half-steps with a dot, as
// milliseconds (2.5 gives 2500), so "5.5", "2,5" and "2500" are Unknown.
INSTANTIATE_TEST_SUITE_P(
    Table, Values,
    ::testing::Values(Value{"Poziom", "6", S::Ok, 6}, Value{"poziom", "1", S::Ok, 1}, Value{"Poziom", "+1", S::Unknown, 0},
                      Value{"Poziom", "0", S::OutOfRange, 0}, Value{"NPLiczba", "7", S::OutOfRange, 0},
                      Value{"NPLiczba", "-3", S::OutOfRange, 0},
                      Value{"Poziom", "99999999999999999999", S::OutOfRange, 0}, Value{"Poziom", "3a", S::Unknown, 0},
                      Value{"Poziom", "", S::Unknown, 0}, Value{"Poziom", "trzy", S::Unknown, 0},
                      Value{"Glos", "TRUE", S::Ok, 1}, Value{"Glos", "False", S::Ok, 0},
                      Value{"Glos", "1", S::Unknown, 0}, Value{"Ulozenie", "dOMINO", S::Ok, 1},
                      Value{"Kolor", "Żółty", S::Unknown, 0}, Value{"Pronounce", "NieMa", S::Ok, 3},
                      Value{"BLOKADA", "true", S::Ok, 1}, Value{"Blokada", "False", S::Ok, 0},
                      Value{"Blokada", "tak", S::Unknown, 0}, Value{"Blokada", "1", S::Unknown, 0},
                      Value{"Skanowanie", "DWA", S::Ok, 2}, Value{"Skanowanie", "2", S::Unknown, 0},
                      Value{"SkanowanieCzas", "2.5", S::Ok, 2500}, Value{"SkanowanieCzas", "5.0", S::Ok, 5000},
                      Value{"SkanowanieCzas", "2,5", S::Unknown, 0},
                      Value{"JezykGlosu", "uk", S::Ok, 1}, Value{"jezykglosu", "EN", S::Ok, 2},
                      Value{"JezykGlosu", "ua", S::Unknown, 0}, Value{"JezykGlosu", "auto", S::Unknown, 0},
                      Value{"JezykInterfejsu", "auto", S::Ok, 0}, Value{"JezykInterfejsu", "Uk", S::Ok, 2},
                      Value{"JezykInterfejsu", "de", S::Unknown, 0}, Value{"SkanowanieCzas", "5.5", S::Unknown, 0},
                      Value{"SkanowanieCzas", "2500", S::Unknown, 0}));

// A range key is shown as "low..high" and a key with named values as those names joined by '|', in
// table order.
TEST(SettingKeys, theValuesAreNamedForTheHelpAndTheMessages) {
    EXPECT_EQ(ValuesText(*FindKey("Poziom")), "1..6");
    EXPECT_EQ(ValuesText(*FindKey("Zero")), "true|false");
    EXPECT_EQ(ValuesText(*FindKey("Nagroda")), "Okrzyk|Oklaski|BezNagrody");
    EXPECT_EQ(ValuesText(*FindKey("Skanowanie")), "brak|jeden|dwa");
    EXPECT_EQ(ValuesText(*FindKey("SkanowanieCzas")), "1.0|1.5|2.0|2.5|3.0|3.5|4.0|4.5|5.0");
}

// One row: a label, the input, the byte budget passed to Printable, and the exact expected output.
struct Shown {
    const char* name;
    std::string in;
    std::size_t maxBytes;
    std::string out;
};

void PrintTo(const Shown& c, std::ostream* os) { *os << c.name; }

class PrintableText : public ::testing::TestWithParam<Shown> {};

// Traced from the rows: "ą" takes two bytes, so a budget of 5 fits two letters of "ąąą" and the
// cut adds "..." beyond the budget. A budget of 4 fits "ąą" whole with no marker. A budget of 1
// fits no letter and leaves only "...".
TEST_P(PrintableText, keepsWholeCharactersAndHidesControls) { EXPECT_EQ(Printable(GetParam().in, GetParam().maxBytes), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(
    Table, PrintableText,
    ::testing::Values(Shown{"plain", "Poziom=3", 40, "Poziom=3"},
                      Shown{"polish_letters", "Zażółć gęślą", 40, "Zażółć gęślą"},
                      Shown{"c0_and_del", "a\x1b[2J\x07\x7f" "b", 40, "a?[2J??b"},
                      Shown{"c1_csi", "a\xC2\x9B" "31m", 40, "a?31m"},
                      Shown{"bidi_override", "a\xE2\x80\xAE" "b", 40, "a?b"},
                      Shown{"stray_and_overlong_bytes", "a\xFF\xC0\xAF" "b", 40, "a???b"},
                      Shown{"surrogate", "\xED\xA0\x80", 40, "???"},
                      Shown{"cut_short_at_the_end", "ą\xC4", 40, "ą?"},
                      Shown{"cut_on_a_letter", "ąąą", 5, "ąą..."},
                      Shown{"cut_exactly_at_the_end", "ąą", 4, "ąą"},
                      Shown{"cut_before_the_first_letter", "ą", 1, "..."},
                      Shown{"four_byte_letter_kept", "\xF0\x9F\x90\xB1", 40, "\xF0\x9F\x90\xB1"}),
    [](const auto& row) { return std::string(row.param.name); });

// Only ASCII letters change case. Polish letters keep theirs both ways, so "Ó" and "ó" do not
// compare equal.
TEST(Text, caseFoldingTouchesAsciiLettersOnly) {
    EXPECT_EQ(FoldCase("ŻÓŁW Abc-9"), "ŻÓŁw abc-9");
    EXPECT_EQ(FoldCase("żółw abc", LetterCase::Upper), "żółW ABC");
    EXPECT_TRUE(EqualFolded("NoRepeat", "norepeat"));
    EXPECT_FALSE(EqualFolded("Ó", "ó"));
}

// PolishPlural picks the first form for 1 and the second for numbers ending in 2..4, except those
// ending in 12..14. Every other number takes the third form, including 0, 21, 25, 111 and 1000,
// while 22, 102 and 1004 take the second.
TEST(Text, polishNumberAgreement) {
    const auto f = [](long long n) { return std::string(PolishPlural(n, "błąd", "błędy", "błędów")); };
    for (long long n : {1}) EXPECT_EQ(f(n), "błąd") << n;
    for (long long n : {2, 3, 4, 22, 23, 34, 102, 1004}) EXPECT_EQ(f(n), "błędy") << n;
    for (long long n : {0, 5, 11, 12, 13, 14, 15, 21, 25, 111, 112, 1000}) EXPECT_EQ(f(n), "błędów") << n;
}

// Four errno codes have fixed texts; any other code falls back to a text that carries its number,
// as 12345 shows.
TEST(Text, commonSystemErrorsInPolish) {
    EXPECT_EQ(PolishSystemError(ENOSPC), "brak miejsca na dysku");
    EXPECT_EQ(PolishSystemError(EROFS), "system plików tylko do odczytu");
    EXPECT_EQ(PolishSystemError(EACCES), "brak uprawnień do zapisu");
    EXPECT_EQ(PolishSystemError(EISDIR), "w miejscu pliku jest katalog");
    EXPECT_EQ(PolishSystemError(12345), "błąd systemu nr 12345");
}

}  // namespace
}  // namespace drobinek
