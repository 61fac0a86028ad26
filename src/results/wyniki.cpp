#include "wyniki.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "settings/absolute_path.h"
#include "wyniki_system.h"

namespace drobinek {

namespace fs = std::filesystem;

namespace {

fs::path PathOf(const std::string& utf8) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A whole number of at most `maxDigits` digits, nothing else.
std::optional<long> Number(std::string_view t, std::size_t maxDigits) {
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
    if (*y < 1970 || *mo < 1 || *mo > 12 || *d < 1 || *d > DaysInMonth(static_cast<int>(*y), static_cast<int>(*mo)) ||
        *h > 23 || *mi > 59 || *s > 59)
        return std::nullopt;
    return CivilTime{static_cast<int>(*y), static_cast<int>(*mo), static_cast<int>(*d),
                     static_cast<int>(*h),  static_cast<int>(*mi), static_cast<int>(*s)};
}

constexpr std::size_t Digits(long v) { return v < 10 ? 1 : 1 + Digits(v / 10); }
// The most digits of a pick's time.
constexpr std::size_t kCyfryCzasu = Digits(kNajdluzszyCzas);

// The longest line Line() writes: the time, the number, six keys, every pick ("6@" and
// the longest time, a blank between picks), and the flag.
constexpr std::size_t kNajdluzszaZapisana =
    19 + 1 + 1 + 1 + (6 * 2 - 1) + 1 + kNajwiecejWyborow * (2 + kCyfryCzasu + 1) - 1 + 2;
static_assert(kNajdluzszaZapisana <= kNajdluzszaLinia, "a line the writer writes would be read as broken");
static_assert(kNajwiecejPytan * (kNajdluzszaZapisana + 1) <= kNajwiecejBajtow,
              "the questions kept would not all be read back");

// The last `limit` bytes of the file (from the first line start among them when the
// file is longer); nullopt when it cannot be read.
std::optional<std::string> Tail(const std::string& path, std::uintmax_t limit, bool* truncated) {
    std::error_code ec;
    const fs::path p = PathOf(path);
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
        text.erase(0, nl == std::string::npos ? text.size() : nl + 1);
    }
    return text;
}

// Calls `f` with each line of `text` (line ends and a carriage return before them taken off).
template <typename F>
void EachLine(std::string_view text, F f) {
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f(line);
    }
}

bool IsHeader(std::string_view line) { return line == kNaglowekWynikow; }

}  // namespace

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
    const std::tm tm = wyniki_system::LocalTm(static_cast<std::time_t>(msSinceEpoch / 1000));
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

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
    out += q.FirstRight() ? ",1" : ",0";
    return out;
}

std::optional<QuestionResult> ParseLine(std::string_view line) {
    if (line.size() > kNajdluzszaLinia) return std::nullopt;
    const std::vector<std::string_view> f = Split(line, ',');
    if (f.size() != 5) return std::nullopt;
    QuestionResult q;
    const auto when = ParseTime(f[0]);
    const auto target = Digit06(f[1]);
    if (!when || !target) return std::nullopt;
    q.when = *when;
    q.target = *target;
    for (std::string_view k : Split(f[2], ' ')) {
        const auto v = Digit06(k);
        if (!v || q.keys.size() == 6) return std::nullopt;
        q.keys.push_back(*v);
    }
    if (std::find(q.keys.begin(), q.keys.end(), q.target) == q.keys.end()) return std::nullopt;
    if (!f[3].empty()) {
        for (std::string_view w : Split(f[3], ' ')) {
            const std::size_t at = w.find('@');
            if (at == std::string_view::npos || q.picks.size() == kNajwiecejWyborow) return std::nullopt;
            const auto v = Digit06(w.substr(0, at));
            const auto ms = Number(w.substr(at + 1), kCyfryCzasu);
            if (!v || !ms || *ms > kNajdluzszyCzas || std::find(q.keys.begin(), q.keys.end(), *v) == q.keys.end())
                return std::nullopt;
            if (!q.picks.empty() && *ms < q.picks.back().ms) return std::nullopt;  // picks come in order
            q.picks.push_back({*v, *ms});
        }
    }
    if (f[4] != (q.FirstRight() ? "1" : "0")) return std::nullopt;
    return q;
}

std::string ResultsPath(const char* xdgDataHome, const char* home) {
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

bool AppendResult(const std::string& path, std::string_view line, std::size_t keep) {
    if (path.empty() || line.find('\n') != std::string_view::npos) return false;
    const fs::path p = PathOf(path);
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    const bool exists = fs::exists(p, ec);
    if (exists && !fs::is_regular_file(p, ec)) return false;
    const std::uintmax_t size = exists ? fs::file_size(p, ec) : 0;
    if (ec) return false;
    // A file that does not end its last line (written by someone else) gets a line end
    // first, so that this line stays whole.
    bool endLine = false;
    if (size > 0) {
        std::ifstream in(p, std::ios::binary);
        in.seekg(-1, std::ios::end);
        endLine = in.get() != '\n';
    }
    std::string text;
    if (size == 0) text = std::string(kNaglowekWynikow) + '\n';
    if (endLine) text += '\n';
    text.append(line);
    text += '\n';
    {
        std::ofstream out(p, std::ios::binary | std::ios::app);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();  // one write: the line reaches the system whole
        if (!out) return false;
    }
    // Rotation: by bytes for an outsized file, else by lines past a tenth more than kept.
    const std::uintmax_t now = size + text.size();
    if (now > kNajwiecejBajtow) return KeepLast(path, keep);
    if (now < keep * 16) return true;  // cannot hold that many lines yet (each is longer)
    std::size_t lines = 0;
    {
        // Closed before a rotation: Windows renames nothing over an open file.
        std::ifstream in(p, std::ios::binary);
        char buf[65536];
        while (in.read(buf, sizeof buf) || in.gcount() > 0)
            lines += static_cast<std::size_t>(std::count(buf, buf + in.gcount(), '\n'));
    }
    if (lines > keep + keep / 10 + 1) return KeepLast(path, keep);
    return true;
}

bool KeepLast(const std::string& path, std::size_t keep) {
    const auto text = Tail(path, kNajwiecejBajtow, nullptr);
    if (!text) return false;
    std::vector<std::string_view> lines;
    EachLine(*text, [&](std::string_view l) {
        if (!IsHeader(l) && !l.empty() && l.size() <= kNajdluzszaLinia) lines.push_back(l);
    });
    const std::size_t from = lines.size() > keep ? lines.size() - keep : 0;
    std::string out = std::string(kNaglowekWynikow) + '\n';
    for (std::size_t i = from; i < lines.size(); ++i) out.append(lines[i]).push_back('\n');
    const fs::path p = PathOf(path);
    fs::path tmp = p;
    tmp += ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o.write(out.data(), static_cast<std::streamsize>(out.size()));
        o.flush();
        if (!o) {
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    if (wyniki_system::RenameOver(tmp, p)) return true;
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return false;
}

bool ClearResults(const std::string& path) {
    std::error_code ec;
    const fs::path p = PathOf(path);
    if (fs::is_directory(p, ec)) return false;
    fs::remove(p, ec);
    return !ec && !fs::exists(fs::symlink_status(p, ec));
}

int Podsumowanie::Percent(int n) const {
    const auto i = static_cast<std::size_t>(n);
    if (asked[i] == 0) return -1;
    return static_cast<int>((firstRight[i] * 200L + asked[i]) / (2L * asked[i]));  // rounded
}

Podsumowanie SummariseText(std::string_view text, Okres okres, CivilTime today) {
    Podsumowanie p;
    p.medianMs.fill(-1);
    const std::int64_t day = DaysFromCivil(today.year, today.month, today.day);
    std::array<std::vector<long>, 7> times;
    EachLine(text, [&](std::string_view l) {
        if (l.empty() || IsHeader(l)) return;
        const auto q = ParseLine(l);
        if (!q) {
            ++p.broken;
            return;
        }
        const std::int64_t d = DaysFromCivil(q->when.year, q->when.month, q->when.day);
        if (okres == Okres::Dzis && d != day) return;
        if (okres == Okres::Tydzien && (d > day || d < day - 6)) return;
        const auto t = static_cast<std::size_t>(q->target);
        ++p.questions;
        ++p.asked[t];
        if (q->FirstRight()) ++p.firstRight[t];
        bool right = false;
        for (const Pick& k : q->picks) {
            if (k.value != q->target) {
                ++p.confusion[t][static_cast<std::size_t>(k.value)];
            } else if (!right) {
                right = true;
                times[t].push_back(k.ms);
            }
        }
    });
    for (std::size_t n = 0; n < 7; ++n) {
        std::vector<long>& v = times[n];
        if (v.empty()) continue;
        std::sort(v.begin(), v.end());
        const std::size_t m = v.size() / 2;
        p.medianMs[n] = v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
    }
    return p;
}

Podsumowanie Summarise(const std::string& path, Okres okres, CivilTime today) {
    bool truncated = false;
    const auto text = Tail(path, kNajwiecejBajtow, &truncated);
    if (!text) {
        Podsumowanie p;
        p.medianMs.fill(-1);
        return p;
    }
    Podsumowanie p = SummariseText(*text, okres, today);
    p.truncated = truncated;
    return p;
}

std::string ExportText(const Podsumowanie& p) {
    std::string out = "liczba,pytania,dobrze_od_razu_proc,mediana_ms";
    for (int n = 0; n < 7; ++n) out += ",pomylone_z_" + std::to_string(n);
    out += '\n';
    for (int n = 0; n < 7; ++n) {
        const auto i = static_cast<std::size_t>(n);
        out += std::to_string(n) + ',' + std::to_string(p.asked[i]) + ',';
        if (p.Percent(n) >= 0) out += std::to_string(p.Percent(n));
        out += ',';
        if (p.medianMs[i] >= 0) out += std::to_string(p.medianMs[i]);
        for (std::size_t k = 0; k < 7; ++k) out += ',' + std::to_string(p.confusion[i][k]);
        out += '\n';
    }
    return out;
}

}  // namespace drobinek
