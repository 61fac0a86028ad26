// The settings keys: each field of the record with its name in the settings file, its
// values and what it means.  The one list the file reader, the file writer, `--help`
// and the whole-record repair all use.  Plain C++: no Qt.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ustawienia.h"

namespace drobinek {

enum class KeyKind { Number, Flag, Choice };

// A choice's value and its name in the file.
struct ValueName {
    std::string_view name;
    int value;
};

struct SettingKey {
    std::string_view name;     // as the file writes it ("Poziom")
    KeyKind kind;
    std::string_view meaning;  // one line in Polish, for --help
    int least, most;           // Number: the range; Flag: 0..1; Choice: unused
    std::span<const ValueName> values;  // Choice: every value
    int (*get)(const RekordUstawien&);  // the field as a number (an enum's value)
    void (*set)(RekordUstawien&, int);
};

// Every key, in the order the file is written and the repairs are made.
extern const std::array<SettingKey, 26> kSettingKeys;

// The key named `name`, matched without regard to ASCII case; null when there is none.
const SettingKey* FindKey(std::string_view name);

// True when `v` is one of the key's values.
bool Allowed(const SettingKey& key, int v);

// What a value text gives for a key.
struct ParsedValue {
    enum class Status { Ok, OutOfRange, Unknown } status = Status::Unknown;
    int value = 0;  // Ok: the value
};
// Reads a value's text (already trimmed; matched without regard to ASCII case).  A
// whole number outside a Number key's range is OutOfRange.
ParsedValue ParseValue(const SettingKey& key, std::string_view text);

// The value as the file writes it ("3", "true", "Domino").  Precondition: Allowed.
std::string ValueText(const SettingKey& key, int v);

// The values a key takes, as the help and the messages show them: "1..6",
// "true|false", "Linia|Domino|Losowo".
std::string ValuesText(const SettingKey& key);

}  // namespace drobinek
