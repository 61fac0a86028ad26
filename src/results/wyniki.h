// The results file: one line per question, kept for the adult who sets the exercise up
// ("Zapisuj wyniki").  Plain C++: no Qt.
//
//   $XDG_DATA_HOME/drobinekplus/wyniki.csv   (default ~/.local/share/drobinekplus/wyniki.csv)
//
// A CSV file any spreadsheet reads: comma-separated, a header line, no quoting (no field
// holds a comma), one question a line:
//
//   czas,liczba,klawisze,wybory,pierwszy_dobry
//   2026-12-16 10:15:03,4,3 4 1 6,3@1520 4@2210,0
//
//   czas            local time the question was shown, YYYY-MM-DD HH:MM:SS
//   liczba          the number asked, 0..6
//   klawisze        the number on each key, top key first, separated by blanks
//   wybory          each pick in order: the picked key's number @ milliseconds since the
//                   number was shown (its word follows 300 ms later); empty: no pick
//   pierwszy_dobry  1 when the first pick was right, else 0
//
// Lines are appended whole and flushed one by one, so a program killed in the middle
// loses at most the question under way.  The file keeps the last kNajwiecejPytan
// questions: past a tenth more it is cut to them, by whole lines, the header kept.
//
// Read back, the file is untrusted input: a line that is not a well-formed question is
// skipped and counted, a file of any size is read with bounded memory (only its last
// kNajwiecejBajtow bytes), nothing throws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drobinek {

// The file's limits: the writer (Recorder, Line, AppendResult) and the reader (ParseLine,
// KeepLast, Summarise) take them from here, and nothing the writer writes breaks them
// (wyniki.cpp checks that at compile time).
inline constexpr std::size_t kNajwiecejWyborow = 64;   // picks of a question; later ones are not written
inline constexpr long kNajdluzszyCzas = 999999999;     // ms of a pick (nine digits); a later one is written as this
inline constexpr std::size_t kNajdluzszaLinia = 1024;  // bytes; a longer line is broken
inline constexpr std::size_t kNajwiecejPytan = 10000;  // questions kept
inline constexpr std::uintmax_t kNajwiecejBajtow = 8u * 1024 * 1024;  // bytes read of the file's end
inline constexpr std::string_view kNaglowekWynikow = "czas,liczba,klawisze,wybory,pierwszy_dobry";

// Local civil time, to the second.
struct CivilTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const CivilTime&) const = default;
};

// Days since 1970-01-01 of a civil date (any date of the proleptic Gregorian calendar).
std::int64_t DaysFromCivil(int year, int month, int day);
// The local time of `msSinceEpoch` on this system (its time zone, TZ included).
CivilTime LocalTime(std::int64_t msSinceEpoch);

struct Pick {
    int value = 0;   // the picked key's number, 0..6
    long ms = 0;     // since the number was shown, 0..kNajdluzszyCzas
    bool operator==(const Pick&) const = default;
};

struct QuestionResult {
    CivilTime when;
    int target = 0;             // 0..6
    std::vector<int> keys;      // 1..6 numbers, each 0..6
    std::vector<Pick> picks;    // at most kNajwiecejWyborow, each ms at most kNajdluzszyCzas
    bool FirstRight() const { return !picks.empty() && picks.front().value == target; }
    bool operator==(const QuestionResult&) const = default;
};

// The line of a question, without its line end.
std::string Line(const QuestionResult& q);
// A line read back; nullopt for anything that is not exactly a well-formed question
// (the header included).
std::optional<QuestionResult> ParseLine(std::string_view line);

// The path from the values of XDG_DATA_HOME and HOME (null: not set); empty when
// neither gives an absolute folder.
std::string ResultsPath(const char* xdgDataHome, const char* home);
// On Windows: %APPDATA%\drobinekplus\wyniki.csv for this value of APPDATA (UTF-8; null:
// not set); empty unless it is an absolute path.
std::string WindowsResultsPath(const char* appData);
// The same from this process's environment (ResultsPath, or WindowsResultsPath on Windows).
std::string ResultsPathFromEnvironment();

// Appends `line` (and a line end) to the file at `path`: the folders and the header are
// made when missing; past kNajwiecejPytan plus a tenth the file is cut to its last
// kNajwiecejPytan lines.  False when the file could not be written.
bool AppendResult(const std::string& path, std::string_view line,
                  std::size_t keep = kNajwiecejPytan);

// Cuts the file to its header and its last `keep` lines, by whole lines, through a
// temporary file renamed over it.  False when it could not.
bool KeepLast(const std::string& path, std::size_t keep);

// Removes the file; true when none is left.
bool ClearResults(const std::string& path);

// Which questions a summary counts.
enum class Okres { Dzis, Tydzien, Wszystko };  // today, the last 7 days (today too), all

// What the results window shows.
struct Podsumowanie {
    std::array<int, 7> asked{};        // per number asked
    std::array<int, 7> firstRight{};   // of those, first pick right
    std::array<long, 7> medianMs{};    // median time to the right pick; -1: none
    // confusion[asked][picked]: wrong picks of `picked` when `asked` was asked.
    std::array<std::array<int, 7>, 7> confusion{};
    int questions = 0;  // questions counted
    int broken = 0;     // lines skipped as broken (the header not counted)
    bool truncated = false;  // the file was longer than kNajwiecejBajtow: its start not read
    // Percentage of first picks right for a number, 0..100; -1 when none was asked.
    int Percent(int n) const;
};

// Reads the file at `path` (missing: all zero) and sums the questions of the period
// that ends on the day `today`.
Podsumowanie Summarise(const std::string& path, Okres okres, CivilTime today);
// The same over lines already read (for tests and the summary's own use).
Podsumowanie SummariseText(std::string_view text, Okres okres, CivilTime today);

// The summary as a CSV of its own, for the adult to keep: one row per number
// (liczba,pytania,dobrze_od_razu_proc,mediana_ms,pomylone_z_0..pomylone_z_6).
std::string ExportText(const Podsumowanie& p);

}  // namespace drobinek
