/*
 * Reads, writes, rotates and summarises the results file, in which each question is one
 * comma-separated line. Line() writes a question, and ParseLine() reads one back strictly,
 * rejecting anything Line() could not have written. AppendResult adds a line under a lock file and
 * cuts off a half-written line. When the file grows too large, KeepLastLocked rewrites the kept
 * lines into a temporary file and renames it over the original. ReadResults parses only the file's
 * tail, Summarise counts the questions per number and per day, and ExportText renders both as
 * semicolon-separated spreadsheet text.
 */
#include "wyniki.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <deque>
#include <map>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "settings/absolute_path.h"
#include "settings/text.h"
#include "wyniki_system.h"

namespace drobinek {

namespace fs = std::filesystem;

namespace {

fs::path PathOf(const std::string& utf8) {
    // The bytes are passed as a char8_t string, so the path is taken as UTF-8 rather than in the
    // system's local code page.
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A whole number of at most `maxDigits` digits, nothing else.
std::optional<long> Number(std::string_view t, std::size_t maxDigits) {
    // Signs, blanks and empty text are refused, and the digit limit keeps the value within a long,
    // so the from_chars result needs no check: "007" with maxDigits 3 gives 7, while "-7" and "7 "
    // give nothing.
    if (t.empty() || t.size() > maxDigits || !std::all_of(t.begin(), t.end(), IsDigit)) return std::nullopt;
    long v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

// One number 0..6 written as a single digit.
std::optional<int> Digit06(std::string_view t) {
    if (t.size() != 1 || t[0] < '0' || t[0] > '6') return std::nullopt;
    return t[0] - '0';
}

// The result always has at least one piece: "" gives one empty piece, and "a,,b" gives "a", "",
// "b". A trailing separator adds an empty last piece.
std::vector<std::string_view> Split(std::string_view t, char sep) {
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t at = t.find(sep);
        out.push_back(t.substr(0, at));
        if (at == std::string_view::npos) return out;
        t.remove_prefix(at + 1);
    }
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A year divisible by 100 is not a leap year unless it is also divisible by 400. `month` must
    // be 1..12, which ParseTime checks before calling.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

std::optional<CivilTime> ParseTime(std::string_view t) {
    // YYYY-MM-DD HH:MM:SS
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return std::nullopt;
    const auto y = Number(t.substr(0, 4), 4), mo = Number(t.substr(5, 2), 2), d = Number(t.substr(8, 2), 2),
               h = Number(t.substr(11, 2), 2), mi = Number(t.substr(14, 2), 2), s = Number(t.substr(17, 2), 2);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    // Each part has already been checked to be plain digits. The day is checked against its own
    // month, so a 30th of February is refused.
    if (*y < 1970 || *mo < 1 || *mo > 12 || *d < 1 || *d > DaysInMonth(static_cast<int>(*y), static_cast<int>(*mo)) ||
        *h > 23 || *mi > 59 || *s > 59)
        return std::nullopt;
    return CivilTime{static_cast<int>(*y), static_cast<int>(*mo), static_cast<int>(*d),
                     static_cast<int>(*h),  static_cast<int>(*mi), static_cast<int>(*s)};
}

// The count of decimal digits, by recursion: Digits(999) is 3 and Digits(1000) is 4.
constexpr std::size_t Digits(long v) { return v < 10 ? 1 : 1 + Digits(v / 10); }
// The most digits of a pick's time.
constexpr std::size_t kCyfryCzasu = Digits(kNajdluzszyCzas);

// The longest line Line() writes: the time, the number, six keys, every pick ("6@" and
// the longest time, a blank between picks), and the flag.
// The settings' columns (",6,6,1,Domino,14": 16 bytes) are given 24, room for a column
// added later.
constexpr std::size_t kNajdluzszaZapisana =
    19 + 1 + 1 + 1 + (6 * 2 - 1) + 1 + kNajwiecejWyborow * (2 + kCyfryCzasu + 1) - 1 + 2 + 24;
// Together these make every line Line() can write pass ParseLine's length check. They also make
// the newest kNajwiecejPytan lines fit in the tail that ReadResults reads.
static_assert(kNajdluzszaZapisana <= kNajdluzszaLinia, "a line the writer writes would be read as broken");
static_assert(kNajwiecejPytan * (kNajdluzszaZapisana + 1) <= kNajwiecejBajtow,
              "the questions kept would not all be read back");

// The last `limit` bytes of the file (from the first line start among them when the
// file is longer); nullopt when it cannot be read.
std::optional<std::string> Tail(const std::string& path, std::uintmax_t limit, bool* truncated) {
    std::error_code ec;
    const fs::path p = PathOf(path);
    // A directory or a missing path is unreadable here, not an empty file.
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(p, ec);
    if (ec) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    const std::uintmax_t from = size > limit ? size - limit : 0;
    if (truncated) *truncated = from > 0;
    std::string text(static_cast<std::size_t>(size - from), '\0');
    in.seekg(static_cast<std::streamoff>(from));
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    if (from > 0) {
        // The part before the first line end is a piece of a line: not ours to read.
        const std::size_t nl = text.find('\n');
        // A tail that holds no line end at all is dropped completely, leaving empty text.
        text.erase(0, nl == std::string::npos ? text.size() : nl + 1);
    }
    return text;
}

// Calls `f` with each line of `text` (line ends and a carriage return before them taken off).
template <typename F>
void EachLine(std::string_view text, F f) {
    // Empty text calls `f` zero times. "a\n" calls it once, and "a\nb" calls it twice, since a
    // last line without an end still counts.
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f(line);
    }
}

// This program's header, or an older one: its first columns.
bool IsHeader(std::string_view line) {
    // The line must be a prefix of the current header, at least as long as the basic header, and
    // it must stop at a column boundary. With a header "a,b,c" and a basic header "a,b", the lines
    // "a,b" and "a,b,c" pass, but "a,b," and "a,b,x" fail.
    if (!kNaglowekWynikow.starts_with(line) || line.size() < kNaglowekPodstawowy.size()) return false;
    return line.size() == kNaglowekWynikow.size() || kNaglowekWynikow[line.size()] == ',';
}

// A number 1..6 in a settings' column.
bool ReadKeyCount(std::string_view t, std::optional<int>& out) {
    // An empty column (written when the value is unknown) leaves `out` unset and is accepted. "0"
    // is refused.
    if (t.empty()) return true;
    const auto v = Digit06(t);
    if (!v || *v < 1) return false;
    out = *v;
    return true;
}

// A rung 1..kLiczbaSzczebli; anything else is no rung, read as unknown: the rung only
// draws the adult's line of the level, and the question counts without it.
void ReadRung(std::string_view t, std::optional<int>& out) {
    const auto v = Number(t, 2);
    // Reset first, so text that is no rung leaves the field unknown instead of keeping an earlier
    // value.
    out.reset();
    if (v && *v >= 1 && *v <= kLiczbaSzczebli) out = static_cast<int>(*v);
}

std::string Optional(const std::optional<int>& v) { return v ? std::to_string(*v) : std::string(); }

// The writer indexes this table by the Ulozenie value, and the reader casts an index back to it.
// Its order is therefore the enum's order.
constexpr std::array<std::string_view, 3> kUlozenia{"Linia", "Domino", "Losowo"};

}  // namespace

// The settings columns that follow the five fixed ones, in file order. ParseLine hands field i to
// entry i-5, so a line with fewer columns still reads, and a new column belongs at the end. Each
// `read` returns false to reject the whole line, and each `write` gives empty text for an unknown
// value.
const std::array<KolumnaWyniku, 5> kKolumnyWarunkow{{
    {"klawiszy", [](const QuestionResult& q) { return Optional(q.klawiszy); },
     [](std::string_view t, QuestionResult& q) { return ReadKeyCount(t, q.klawiszy); }},
    {"najwieksza", [](const QuestionResult& q) { return Optional(q.najwieksza); },
     [](std::string_view t, QuestionResult& q) { return ReadKeyCount(t, q.najwieksza); }},
    {"cyfry", [](const QuestionResult& q) { return q.cyfry ? std::string(*q.cyfry ? "1" : "0") : std::string(); },
     [](std::string_view t, QuestionResult& q) {
         if (t.empty()) return true;
         // Only "0" and "1" are valid. Anything else rejects the line.
         if (t != "0" && t != "1") return false;
         q.cyfry = t == "1";
         return true;
     }},
    {"ulozenie",
     [](const QuestionResult& q) {
         return q.ulozenie ? std::string(kUlozenia[static_cast<std::size_t>(*q.ulozenie)]) : std::string();
     },
     [](std::string_view t, QuestionResult& q) {
         if (t.empty()) return true;
         const auto it = std::find(kUlozenia.begin(), kUlozenia.end(), t);
         if (it == kUlozenia.end()) return false;
         // The position in kUlozenia becomes the enum value again.
         q.ulozenie = static_cast<Ulozenie>(it - kUlozenia.begin());
         return true;
     }},
    {"szczebel", [](const QuestionResult& q) { return Optional(q.szczebel); },
     [](std::string_view t, QuestionResult& q) {
         // Never rejects the line: a bad rung is just left unknown.
         ReadRung(t, q.szczebel);
         return true;
     }},
}};

void QuestionResult::SetWarunki(const KopiaUstawien& u) {
    klawiszy = u.Poziom;
    najwieksza = u.NPLiczba;
    cyfry = u.ShowCyfry;
    ulozenie = u.Ulozenie;
    // A rung is recorded only while the level changes automatically. Otherwise the column stays
    // empty.
    szczebel = u.PoziomAutomatyczny ? std::optional<int>(u.Szczebel) : std::nullopt;
}

std::int64_t DaysFromCivil(int y, int m, int d) {
    // Howard Hinnant's days_from_civil.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CivilTime LocalTime(std::int64_t msSinceEpoch) {
    // Milliseconds are cut to whole seconds before the conversion to local time.
    const std::tm tm = wyniki_system::LocalTm(static_cast<std::time_t>(msSinceEpoch / 1000));
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// For target 3, keys 1 3 5, and a pick of 5 at 800 ms followed by 3 at 1500 ms, the text after the
// time is ",3,1 3 5,5@800 3@1500,0", followed by the settings columns. A question without picks
// has an empty picks field and an empty flag.
std::string Line(const QuestionResult& q) {
    char when[32];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", q.when.year, q.when.month, q.when.day,
                  q.when.hour, q.when.minute, q.when.second);
    std::string out = when;
    out += ',' + std::to_string(q.target) + ',';
    for (std::size_t i = 0; i < q.keys.size(); ++i) out += (i ? " " : "") + std::to_string(q.keys[i]);
    out += ',';
    for (std::size_t i = 0; i < q.picks.size(); ++i)
        out += (i ? " " : "") + std::to_string(q.picks[i].value) + '@' + std::to_string(q.picks[i].ms);
    // An empty flag means no pick, "1" means the first pick was right, and "0" means it was wrong.
    out += !q.Answered() ? "," : q.FirstRight() ? ",1" : ",0";
    for (const KolumnaWyniku& k : kKolumnyWarunkow) out += ',' + k.write(q);
    return out;
}

std::optional<QuestionResult> ParseLine(std::string_view line) {
    // The length is checked before splitting, so a long line costs no work.
    if (line.size() > kNajdluzszaLinia) return std::nullopt;
    const std::vector<std::string_view> f = Split(line, ',');
    // The five fixed fields must be present, plus anywhere from none to all of the settings
    // columns.
    if (f.size() < 5 || f.size() > 5 + kKolumnyWarunkow.size()) return std::nullopt;
    QuestionResult q;
    const auto when = ParseTime(f[0]);
    const auto target = Digit06(f[1]);
    if (!when || !target) return std::nullopt;
    q.when = *when;
    q.target = *target;
    // An empty keys field splits into one empty piece, which Digit06 refuses. A line therefore
    // needs 1 to 6 keys, each 0..6.
    for (std::string_view k : Split(f[2], ' ')) {
        const auto v = Digit06(k);
        if (!v || q.keys.size() == 6) return std::nullopt;
        q.keys.push_back(*v);
    }
    // The target must be one of the shown keys.
    if (std::find(q.keys.begin(), q.keys.end(), q.target) == q.keys.end()) return std::nullopt;
    if (!f[3].empty()) {
        for (std::string_view w : Split(f[3], ' ')) {
            const std::size_t at = w.find('@');
            // Each pick is "value@ms": the value must be one of the keys, the time must be at most
            // kNajdluzszyCzas, and there may be no more than kNajwiecejWyborow picks.
            if (at == std::string_view::npos || q.picks.size() == kNajwiecejWyborow) return std::nullopt;
            const auto v = Digit06(w.substr(0, at));
            const auto ms = Number(w.substr(at + 1), kCyfryCzasu);
            if (!v || !ms || *ms > kNajdluzszyCzas || std::find(q.keys.begin(), q.keys.end(), *v) == q.keys.end())
                return std::nullopt;
            if (!q.picks.empty() && *ms < q.picks.back().ms) return std::nullopt;  // picks come in order
            q.picks.push_back({*v, *ms});
        }
    }
    // Older files wrote 0 for a question without a pick.
    if (q.Answered() ? f[4] != (q.FirstRight() ? "1" : "0") : !(f[4].empty() || f[4] == "0")) return std::nullopt;
    // Any settings column that was given is read into `q`. Columns left out stay unknown.
    for (std::size_t i = 5; i < f.size(); ++i)
        if (!kKolumnyWarunkow[i - 5].read(f[i], q)) return std::nullopt;
    return q;
}

std::string ResultsPath(const char* xdgDataHome, const char* home) {
    // XDG_DATA_HOME comes first, then HOME. A relative or missing value is skipped, and if neither
    // is usable the result is empty, which AppendResult reports as having no folder.
    if (xdgDataHome && IsAbsolutePosixPath(xdgDataHome)) return std::string(xdgDataHome) + "/drobinekplus/wyniki.csv";
    if (home && IsAbsolutePosixPath(home)) return std::string(home) + "/.local/share/drobinekplus/wyniki.csv";
    return {};
}

std::string WindowsResultsPath(const char* appData) {
    if (!appData || !IsAbsoluteWindowsPath(appData)) return {};
    std::string folder = appData;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder + "\\drobinekplus\\wyniki.csv";
}

AppendCalls::AppendCalls() : write(wyniki_system::Write) {}

namespace {

fs::path LockPath(const fs::path& p) {
    fs::path l = p;
    l += ".lock";
    return l;
}

// The temporary files an earlier rotation of `p` left behind (killed before its rename):
// "<name>.XXXXXX", regular files only.  Called under the lock, so none is in use.
void RemoveLeftovers(const fs::path& p) {
    const std::string prefix = p.filename().string() + ".";
    std::error_code ec;
    fs::directory_iterator it(p.parent_path(), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.size() != prefix.size() + 6 || !n.starts_with(prefix)) continue;
        const std::string_view tail = std::string_view(n).substr(prefix.size());
        if (!std::all_of(tail.begin(), tail.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            }))
            continue;
        std::error_code e2;
        if (fs::is_regular_file(fs::symlink_status(it->path(), e2))) fs::remove(it->path(), e2);
    }
}

// Calls `f` with each line of the file at `p` read as a stream; a line longer than
// kNajdluzszaLinia is passed as empty-handed `broken` (its bytes never held).  False
// when the file cannot be read.
template <typename F>
bool StreamLines(const fs::path& p, F f) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::string line;
    bool tooLong = false;
    char buf[65536];
    const auto end = [&] {
        if (tooLong) f(std::string_view(), true);
        else {
            std::string_view l = line;
            if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
            f(l, false);
        }
        line.clear();
        tooLong = false;
    };
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        std::string_view chunk(buf, static_cast<std::size_t>(in.gcount()));
        while (!chunk.empty()) {
            const std::size_t nl = chunk.find('\n');
            const std::string_view piece = chunk.substr(0, nl);
            if (!tooLong) {
                // The limit has one byte to spare, so a line of the longest length that ends in
                // "\r\n" still fits. Once a line is too long, the rest of it is skipped up to its
                // line end.
                if (line.size() + piece.size() > kNajdluzszaLinia + 1) {
                    tooLong = true;
                    line.clear();
                } else {
                    line.append(piece);
                }
            }
            if (nl == std::string_view::npos) break;
            end();
            chunk.remove_prefix(nl + 1);
        }
    }
    // A last line without a line end is still reported. An empty remainder is not.
    if (!line.empty() || tooLong) end();
    return !in.bad();
}

// KeepLast with the lock already held.
bool KeepLastLocked(const fs::path& p, std::size_t keep) {
    std::deque<std::string> kept;
    const bool read = StreamLines(p, [&](std::string_view l, bool broken) {
        // Empty lines, headers and lines ParseLine rejects are dropped. The deque keeps only the
        // newest `keep` good lines, in file order.
        if (broken || l.empty() || IsHeader(l) || !ParseLine(l)) return;
        kept.emplace_back(l);
        if (kept.size() > keep) kept.pop_front();
    });
    // If the file could not be read, it is left as it is.
    if (!read) return false;
    RemoveLeftovers(p);
    fs::path tmp;
    const int fd = wyniki_system::MakeTemporary(p, &tmp);
    if (fd < 0) return false;
    std::string out = std::string(kNaglowekWynikow) + '\n';
    for (const std::string& l : kept) out.append(l).push_back('\n');
    std::size_t done = 0;
    bool ok = true;
    // A short write goes on from where it stopped, and a zero or failing write ends the loop.
    while (ok && done < out.size()) {
        const long n = wyniki_system::Write(fd, out.data() + done, out.size() - done);
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    ok = ok && wyniki_system::Sync(fd);  // on the disk before its name replaces the file
    wyniki_system::Close(fd);
    // On any failure the temporary file is removed and the original stays untouched.
    if (ok && wyniki_system::RenameOver(tmp, p)) return true;
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return false;
}

}  // namespace

std::string WriteFailure::Polish() const {
    // Uses the own text with "%1" replaced by the path, or by the system's reason when there is no
    // path. Without an own text, the system's reason is given as it is.
    if (own.empty()) return system;
    std::string s(own);
    if (const std::size_t at = s.find("%1"); at != std::string::npos) s.replace(at, 2, path.empty() ? system : path);
    return s;
}

bool AppendResult(const std::string& path, std::string_view line, std::size_t keep, WriteFailure* why,
                  const AppendCalls& calls) {
    const auto fail = [why](WriteFailure reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (path.empty()) return fail({.own = DoTlumaczenia("ResultsError", "nie ustalono katalogu na wyniki (brak zmiennej HOME)")});
    // A line end inside the line would turn it into two lines in the file.
    if (line.find('\n') != std::string_view::npos) return fail({.own = DoTlumaczenia("ResultsError", "wiersz z końcem wiersza")});
    const fs::path p = PathOf(path);
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    if (ec)
        return fail({.own = DoTlumaczenia("ResultsError", "nie można utworzyć katalogu %1"), .path = p.parent_path().string()});
    // Appends, KeepLast and rotation all take this lock file beside the results file. The size and
    // last byte are read while it is held.
    const auto lock = wyniki_system::LockExclusive(LockPath(p));
    if (!lock) return fail({.own = DoTlumaczenia("ResultsError", "nie można zablokować pliku: %1"),
                                .system = wyniki_system::LastError()});
    WriteFailure reason;
    const int fd = wyniki_system::OpenAppend(p, &reason);
    if (fd < 0) return fail(reason);
    // This size is where the append begins, and it is what a failed write truncates back to.
    const long long size = wyniki_system::Size(fd);
    if (size < 0) {
        wyniki_system::Close(fd);
        return fail({.system = wyniki_system::LastError()});
    }
    // A file that does not end its last line (cut short by someone else) gets a line
    // end first, so that this line stays whole.
    bool endLine = false;
    if (size > 0) {
        std::ifstream in(p, std::ios::binary);
        in.seekg(-1, std::ios::end);
        endLine = in.get() != '\n';
    }
    std::string text;
    // Only an empty file gets the header.
    if (size == 0) text = std::string(kNaglowekWynikow) + '\n';
    if (endLine) text += '\n';
    text.append(line);
    text += '\n';
    std::size_t done = 0;
    while (done < text.size()) {
        errno = 0;
        const long n = calls.write(fd, text.data() + done, text.size() - done);
        // A write interrupted by a signal is tried again. A zero write, or a failure that sets no
        // errno, is reported as a full disk.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            reason = {.system = n < 0 && errno ? wyniki_system::LastError() : PolishSystemError(ENOSPC)};
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (done < text.size()) {
        // Part of a line is no line: back to where this append began.
        wyniki_system::Truncate(fd, size);
        wyniki_system::Close(fd);
        return fail(reason);
    }
    wyniki_system::Close(fd);  // closed before a rotation: Windows renames nothing over an open file
    // Rotation: an outsized file at once, else past a tenth more lines than kept.
    const std::uintmax_t now = static_cast<std::uintmax_t>(size) + text.size();
    if (now > kNajwiecejBajtow) {
        KeepLastLocked(p, keep);  // the line is written either way
        return true;
    }
    // The check assumes each line is longer than 16 bytes. With keep 1000, any file under 16000
    // bytes is never counted.
    if (now < keep * 16) return true;  // cannot hold that many lines yet (each is longer)
    std::size_t lines = 0;
    {
        std::ifstream in(p, std::ios::binary);
        char buf[65536];
        while (in.read(buf, sizeof buf) || in.gcount() > 0)
            lines += static_cast<std::size_t>(std::count(buf, buf + in.gcount(), '\n'));
    }
    // The header counts too. With keep 100, the file is rotated once it holds more than 111 line
    // ends, bringing it back to the header and the newest 100 lines.
    if (lines > keep + keep / 10 + 1) KeepLastLocked(p, keep);
    return true;
}

bool KeepLast(const std::string& path, std::size_t keep) {
    const fs::path p = PathOf(path);
    std::error_code ec;
    // A missing file returns false, and no lock file is made for it.
    if (!fs::is_regular_file(p, ec)) return false;
    const auto lock = wyniki_system::LockExclusive(LockPath(p));
    return lock && KeepLastLocked(p, keep);
}

bool ClearResults(const std::string& path) {
    std::error_code ec;
    const fs::path p = PathOf(path);
    // A directory at the path is refused. A missing file succeeds, since nothing is left at the
    // path.
    if (fs::is_directory(p, ec)) return false;
    fs::remove(p, ec);
    return !ec && !fs::exists(fs::symlink_status(p, ec));
}

int Podsumowanie::Percent(int n) const {
    const auto i = static_cast<std::size_t>(n);
    if (asked[i] == 0) return -1;
    // Rounds half up, or -1 when nothing was asked: 2 right out of 3 gives (400 + 3) / 6 = 67.
    return static_cast<int>((firstRight[i] * 200L + asked[i]) / (2L * asked[i]));  // rounded
}

int Dzien::Percent() const {
    if (answered == 0) return -1;
    return static_cast<int>((firstRight * 200L + answered) / (2L * answered));
}

PlikWynikow ParseResults(std::string_view text) {
    PlikWynikow f;
    EachLine(text, [&](std::string_view l) {
        // Blank and header lines are skipped. Every other line that fails ParseLine is counted as
        // broken.
        if (l.empty() || IsHeader(l)) return;
        if (auto q = ParseLine(l)) f.questions.push_back(std::move(*q));
        else ++f.broken;
    });
    return f;
}

PlikWynikow ReadResults(const std::string& path) {
    bool truncated = false;
    const auto text = Tail(path, kNajwiecejBajtow, &truncated);
    // An unreadable or missing file gives an empty result, with nothing counted as broken.
    if (!text) return {};
    PlikWynikow f = ParseResults(*text);
    f.truncated = truncated;
    return f;
}

bool InPeriod(const QuestionResult& q, Okres okres, CivilTime today) {
    const std::int64_t day = DaysFromCivil(today.year, today.month, today.day);
    const std::int64_t d = DaysFromCivil(q.when.year, q.when.month, q.when.day);
    if (okres == Okres::Dzis) return d == day;
    // Today and the six days before it make seven days. Later dates are excluded, and any other
    // period takes every question.
    if (okres == Okres::Tydzien) return d <= day && d >= day - 6;
    return true;
}

Podsumowanie Summarise(const PlikWynikow& file, Okres okres, CivilTime today) {
    Podsumowanie p;
    // -1 means the number has no right answer with a time.
    p.medianMs.fill(-1);
    p.broken = file.broken;
    p.truncated = file.truncated;
    std::array<std::vector<long>, 7> times;
    std::map<std::int64_t, Dzien> days;
    for (const QuestionResult& q : file.questions) {
        if (!InPeriod(q, okres, today)) continue;
        const auto t = static_cast<std::size_t>(q.target);
        Dzien& day = days[DaysFromCivil(q.when.year, q.when.month, q.when.day)];
        day.date = CivilTime{q.when.year, q.when.month, q.when.day, 0, 0, 0};
        ++p.questions;
        // The rung counts whether or not the question was answered: the child stood there.
        if (q.szczebel) day.szczebel = std::max(day.szczebel.value_or(0), *q.szczebel);
        if (!q.Answered()) {
            ++p.unanswered[t];
            ++p.unansweredAll;
            ++day.unanswered;
            continue;
        }
        ++p.asked[t];
        ++day.answered;
        if (q.FirstRight()) {
            ++p.firstRight[t];
            ++day.firstRight;
        }
        bool right = false;
        // Every wrong pick counts as a confusion with its value, but only the first right pick
        // gives a time.
        for (const Pick& k : q.picks) {
            if (k.value != q.target) {
                ++p.confusion[t][static_cast<std::size_t>(k.value)];
            } else if (!right) {
                right = true;
                times[t].push_back(k.ms);
            }
        }
    }
    for (const auto& [d, day] : days) p.days.push_back(day);
    for (std::size_t n = 0; n < 7; ++n) {
        std::vector<long>& v = times[n];
        if (v.empty()) continue;
        std::sort(v.begin(), v.end());
        const std::size_t m = v.size() / 2;
        // An even count averages the two middle times with integer division: 800 and 1500 give
        // 1150.
        p.medianMs[n] = v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
    }
    return p;
}

Podsumowanie SummariseText(std::string_view text, Okres okres, CivilTime today) {
    return Summarise(ParseResults(text), okres, today);
}

Podsumowanie Summarise(const std::string& path, Okres okres, CivilTime today) {
    return Summarise(ReadResults(path), okres, today);
}

namespace {

// A field for a spreadsheet: quoted when it holds a separator, a quote or a line end;
// a text a spreadsheet would take for a formula gets a quote mark first.
std::string Field(std::string_view t) {
    std::string v(t);
    // Examples: "-5" becomes "'-5", and a"b becomes "a""b" inside quotes.
    if (!v.empty() && (v[0] == '=' || v[0] == '+' || v[0] == '-' || v[0] == '@')) v.insert(v.begin(), '\'');
    if (v.find_first_of(";\"\r\n") == std::string::npos) return v;
    std::string out = "\"";
    for (char c : v) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// Seconds with a decimal comma, to a tenth ("1,5").
std::string Seconds(long ms) {
    // Rounds to the nearest tenth, half up: 1449 ms gives "1,4" and 1450 ms gives "1,5".
    const long tenths = (ms + 50) / 100;
    return std::to_string(tenths / 10) + ',' + std::to_string(tenths % 10);
}

std::string Join(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? ";" : "") + fields[i];
    // Semicolons separate the fields, and each row ends with CR LF.
    return out + "\r\n";
}

}  // namespace

std::string ExportText(const Podsumowanie& p, const std::vector<WynikiDziecka>& children, Okres okres,
                       CivilTime today) {
    std::string out = "\xEF\xBB\xBF";  // UTF-8, said to the spreadsheet
    std::vector<std::string> head{"liczba", "pytania z odpowiedzią", "bez odpowiedzi", "dobrze od razu (%)",
                                  "mediana czasu do dobrej odpowiedzi (s)"};
    for (int n = 0; n < 7; ++n) head.push_back("pomylona z " + std::to_string(n));
    out += Join(head);
    // One row for each number 0..6, with empty cells where the percentage or median is -1.
    for (int n = 0; n < 7; ++n) {
        const auto i = static_cast<std::size_t>(n);
        std::vector<std::string> row{std::to_string(n), std::to_string(p.asked[i]), std::to_string(p.unanswered[i]),
                                     p.Percent(n) >= 0 ? std::to_string(p.Percent(n)) : std::string(),
                                     p.medianMs[i] >= 0 ? Seconds(p.medianMs[i]) : std::string()};
        for (std::size_t k = 0; k < 7; ++k) row.push_back(std::to_string(p.confusion[i][k]));
        out += Join(row);
    }
    // A blank line separates the summary table from the question table.
    out += "\r\n";
    std::vector<std::string> qhead{"dziecko", "data", "godzina", "liczba", "klawisze", "wybory", "odpowiedź",
                                   "czas do dobrej odpowiedzi (s)"};
    for (const KolumnaWyniku& k : kKolumnyWarunkow) qhead.emplace_back(k.name);
    out += Join(qhead);
    for (const WynikiDziecka& child : children) {
        // A child without questions is skipped.
        if (!child.questions) continue;
        for (const QuestionResult& q : *child.questions) {
            if (!InPeriod(q, okres, today)) continue;
            const std::string line = Line(q);
            // The fields are taken from Line's own text, so date, time, keys and picks read as
            // they do in the file. f[0] is "YYYY-MM-DD hh:mm:ss", split at the blank.
            const std::vector<std::string_view> f = Split(line, ',');
            std::string answer = !q.Answered() ? "bez odpowiedzi" : q.FirstRight() ? "dobrze od razu" : "pomyłka";
            std::string toRight;
            // The time of the first right pick is used, and the cell stays empty when the target
            // was never picked.
            for (const Pick& k : q.picks)
                if (k.value == q.target) {
                    toRight = Seconds(k.ms);
                    break;
                }
            // The date alone in ISO form: every spreadsheet reads it as a date, whatever
            // its language and number detection.
            std::vector<std::string> row{Field(child.name), std::string(f[0].substr(0, 10)), std::string(f[0].substr(11)),
                                         std::string(f[1]), std::string(f[2]), std::string(f[3]), answer, toRight};
            // Settings columns go through Field, like the child's name.
            for (const KolumnaWyniku& k : kKolumnyWarunkow) row.push_back(Field(k.write(q)));
            out += Join(row);
        }
    }
    return out;
}

}  // namespace drobinek
