// Small text rules the whole program shares: ASCII case folding, text that is safe to
// show in a log or a terminal, Polish number agreement and the common system errors in
// Polish.  Plain C++: no Qt.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drobinek {

enum class LetterCase { Lower, Upper };

// `s` with its ASCII letters in the given case; every other byte (UTF-8 letters too)
// as it was.  Keys, values and names are matched this way, so a Polish letter never
// depends on the locale.
std::string FoldCase(std::string_view s, LetterCase to = LetterCase::Lower);
// True when `a` and `b` differ at most in the case of their ASCII letters.
bool EqualFolded(std::string_view a, std::string_view b);

// Text as a log or a terminal may show it: the valid UTF-8 characters of `s` with every
// control character (C0, DEL, C1, the bidirectional marks and overrides) and every byte
// that starts no valid character replaced by '?'.  At most `maxBytes` bytes of `s` are
// taken, cut on a character boundary, and "..." marks the cut.
std::string Printable(std::string_view s, std::size_t maxBytes);

// The Polish form that agrees with the number n: `one` for 1, `few` for 2..4, 22..24,
// 32..34, ... (but not 12..14), `many` for the rest (0, 5..21, 25..31, ...).
std::string_view PolishPlural(long long n, std::string_view one, std::string_view few, std::string_view many);

enum class ByteOrder { LittleEndian, BigEndian };

// UTF-16 text (`bytes`, two bytes a unit in the given order, no byte-order mark) as
// UTF-8.  A surrogate without its pair becomes U+FFFD; an odd last byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, ByteOrder order);

// A system error number (errno) as a short Polish phrase ("brak miejsca na dysku"); an
// uncommon one as "błąd systemu nr N".
std::string PolishSystemError(int error);

}  // namespace drobinek
