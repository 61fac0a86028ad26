/*
 * Implements the text helpers declared in text.h. Printable walks its input one UTF-8 character at
 * a time: Character checks and decodes each character, and Control decides which code points
 * become '?'. Utf16ToUtf8 joins surrogate pairs and writes each code point as UTF-8 itself.
 * FoldCase and EqualFolded change only ASCII letters, and PolishPlural and PolishSystemError pick
 * fixed Polish texts. No state is kept between calls.
 */
#include "text.h"

#include <cerrno>

namespace drobinek {

namespace {

// The length of the valid UTF-8 character at the start of `s` and its code point, or 0
// when `s` starts with no valid character (a stray byte, an overlong form, a surrogate,
// a value beyond U+10FFFF, a character cut short).
std::size_t Character(std::string_view s, char32_t& cp) {
    // Bytes are read as unsigned, so tests against 0x80 and above work where char is signed; `s`
    // must not be empty, since b(0) is read unchecked.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    std::size_t n = 0;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    // The range starts at 0xC2 because 0xC0 and 0xC1 can only begin overlong two-byte forms; 0xF4
    // is the last lead byte whose characters can stay at or below U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A character cut off by the end of `s` fails here, before any byte past the end is read.
    if (s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    // Overlong three- and four-byte forms show only once decoded: E0 80 80 gives 0, below 0x800,
    // and ED A0 80 gives 0xD800, a surrogate.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

bool Control(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || cp == 0x200E || cp == 0x200F ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

std::string Utf16ToUtf8(std::string_view bytes, ByteOrder order) {
    const auto unit = [&](std::size_t i) {
        // In little-endian order the high byte is the second of the pair: bytes 41 00 give unit
        // 0x0041.
        const auto hi = static_cast<unsigned char>(bytes[order == ByteOrder::BigEndian ? i : i + 1]);
        const auto lo = static_cast<unsigned char>(bytes[order == ByteOrder::BigEndian ? i + 1 : i]);
        return static_cast<char32_t>(hi << 8 | lo);
    };
    const auto put = [](std::string& out, char32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | cp >> 6);
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | cp >> 12);
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | cp >> 18);
            out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    };
    std::string out;
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    for (std::size_t u = 0; u < units; ++u) {
        const char32_t c = unit(2 * u);
        // A high surrogate is paired only with a low one that follows it: D83D DE00 gives 0x10000
        // + 0xF400 + 0x200 = 0x1F600. A high surrogate as the last unit falls through to U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && u + 1 < units) {
            const char32_t low = unit(2 * (u + 1));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                put(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                ++u;
                continue;
            }
        }
        put(out, c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
    }
    return out;
}

std::string FoldCase(std::string_view s, LetterCase to) {
    std::string out(s);
    const char from = to == LetterCase::Lower ? 'A' : 'a';
    const char base = to == LetterCase::Lower ? 'a' : 'A';
    for (char& c : out)
        if (c >= from && c <= from + 25) c = static_cast<char>(c - from + base);
    return out;
}

// Comparing sizes first avoids making two folded copies when the lengths differ.
bool EqualFolded(std::string_view a, std::string_view b) { return a.size() == b.size() && FoldCase(a) == FoldCase(b); }

std::string Printable(std::string_view s, std::size_t maxBytes) {
    std::string out;
    std::size_t at = 0;
    while (at < s.size()) {
        char32_t cp = 0;
        const std::size_t n = Character(s.substr(at), cp);
        // An invalid byte uses up exactly one byte and is shown as '?', so the loop always moves
        // forward.
        const std::size_t len = n ? n : 1;
        // A character that would cross maxBytes is dropped whole: with maxBytes 3 and "aął", 'a'
        // and 'ą' fill 3 bytes, 'ł' would end at byte 5, and the result is "aą...".
        if (at + len > maxBytes) break;
        if (n && !Control(cp))
            out.append(s.substr(at, n));
        else
            out += '?';
        at += len;
    }
    if (at < s.size()) out += "...";
    return out;
}

std::string_view PolishPlural(long long n, std::string_view one, std::string_view few, std::string_view many) {
    if (n == 1) return one;
    // Using the magnitude makes negative numbers agree like positive ones: 22 has m10 2 and m100
    // 22, giving few, while 12 has m100 12, giving many.
    const long long m10 = (n < 0 ? -n : n) % 10, m100 = (n < 0 ? -n : n) % 100;
    if (m10 >= 2 && m10 <= 4 && !(m100 >= 12 && m100 <= 14)) return few;
    return many;
}

std::string PolishSystemError(int error) {
    switch (error) {
        case ENOSPC: return "brak miejsca na dysku";
#ifdef EDQUOT
        case EDQUOT: return "przekroczony przydział miejsca na dysku";
#endif
        case EACCES:
        case EPERM: return "brak uprawnień do zapisu";
        case EROFS: return "system plików tylko do odczytu";
        case EISDIR: return "w miejscu pliku jest katalog";
        case ENOTDIR:
        case EEXIST: return "w miejscu katalogu jest plik";
        case ENOENT: return "brak katalogu";
        case ENAMETOOLONG: return "zbyt długa ścieżka";
#ifdef ELOOP
        case ELOOP: return "zapętlone dowiązania w ścieżce";
#endif
        case EIO: return "błąd wejścia-wyjścia dysku";
        case EMFILE:
        case ENFILE: return "za dużo otwartych plików";
        case ENOMEM: return "brak pamięci";
        default: return "błąd systemu nr " + std::to_string(error);
    }
}

}  // namespace drobinek
