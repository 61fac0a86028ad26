// The results file: one line per question, kept for the adult who sets the exercise up
// ("Zapisuj wyniki").  Plain C++: no Qt.
//
//   $XDG_DATA_HOME/drobinekplus/wyniki.csv   (default ~/.local/share/drobinekplus/wyniki.csv)
//
// A CSV file any spreadsheet reads: comma-separated, a header line, no quoting (no field
// holds a comma), one question a line:
//
//   czas,liczba,klawisze,wybory,pierwszy_dobry,klawiszy,najwieksza,cyfry,ulozenie,szczebel
//   2026-12-16 10:15:03,4,3 4 1 6,3@1520 4@2210,0,4,6,1,Linia,
//   2026-12-16 10:15:40,2,2 4 1,,,3,4,1,Linia,4
//
//   czas            local time the question was shown, YYYY-MM-DD HH:MM:SS
//   liczba          the number asked, 0..6
//   klawisze        the number on each key, top key first, separated by blanks
//   wybory          each pick in order: the picked key's number @ milliseconds since the
//                   number was shown (its word follows 300 ms later); empty: no pick
//   pierwszy_dobry  1 when the first pick was right, 0 when it was wrong, empty when
//                   nothing was picked (the question was not answered)
//   then the settings the question was asked under, one column each (kKolumnyWarunkow):
//   klawiszy        the number of keys (Poziom), 1..6
//   najwieksza      the largest number shown (NPLiczba), 1..6
//   cyfry           1 when each key showed its digit (ShowCyfry), else 0
//   ulozenie        how the shapes stood on a key: Linia, Domino or Losowo
//   szczebel        the rung of the automatic level it was asked at, 1..kLiczbaSzczebli
//                   (PoziomAutomatyczny on); empty when the adult's own settings were used
//
// Older files hold only the first five columns (and wrote 0 for a question without a
// pick): such lines are still read, their settings unknown.  A line may end after any
// of the settings' columns, so a column added at the end later leaves every line
// written before it readable.  A rung out of 1..kLiczbaSzczebli (or not a number) is
// read as unknown: the question itself still counts.
//
// Lines are appended whole under a lock shared by every running copy (a lock file
// beside the results file, `wyniki.csv.lock`); an append that fails half-way is cut back
// to the last whole line.  The file keeps the last kNajwiecejPytan questions: past a
// tenth more it is rewritten with its last kNajwiecejPytan well-formed lines (whatever
// broken lines lie between them) through a temporary file of a unique name renamed
// over it.
//
// Read back, the file is untrusted input: a line that is not a well-formed question is
// skipped and counted, a file of any size is read with bounded memory (only its last
// kNajwiecejBajtow bytes), nothing throws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ustawienia.h"

namespace drobinek {

// The file's limits: the writer (Recorder, Line, AppendResult) and the reader (ParseLine,
// KeepLast, Summarise) take them from here, and nothing the writer writes breaks them
// (wyniki.cpp checks that at compile time).
inline constexpr std::size_t kNajwiecejWyborow = 64;   // picks of a question; later ones are not written
inline constexpr long kNajdluzszyCzas = 999999999;     // ms of a pick (nine digits); a later one is written as this
inline constexpr std::size_t kNajdluzszaLinia = 1024;  // bytes; a longer line is broken
inline constexpr std::size_t kNajwiecejPytan = 10000;  // questions kept
inline constexpr std::uintmax_t kNajwiecejBajtow = 8u * 1024 * 1024;  // bytes read of the file's end
// The first five columns, every file's (an older file's whole header).
inline constexpr std::string_view kNaglowekPodstawowy = "czas,liczba,klawisze,wybory,pierwszy_dobry";
// The header this program writes: the five columns and the settings' columns.
inline constexpr std::string_view kNaglowekWynikow =
    "czas,liczba,klawisze,wybory,pierwszy_dobry,klawiszy,najwieksza,cyfry,ulozenie,szczebel";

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
    // The settings it was asked under; nullopt: not known (a line of an older file).
    std::optional<int> klawiszy = {};       // Poziom, 1..6
    std::optional<int> najwieksza = {};     // NPLiczba, 1..6
    std::optional<bool> cyfry = {};         // ShowCyfry
    std::optional<drobinek::Ulozenie> ulozenie = {};
    // The rung of the automatic level (1..kLiczbaSzczebli); nullopt: PoziomAutomatyczny
    // was off, or not known.
    std::optional<int> szczebel = {};
    bool Answered() const { return !picks.empty(); }
    bool FirstRight() const { return !picks.empty() && picks.front().value == target; }
    // The settings' columns from a record.
    void SetWarunki(const KopiaUstawien& u);
    bool operator==(const QuestionResult&) const = default;
};

// The columns after the first five, in their order: each has its name in the header, its
// text in a line (empty for an unknown value) and its reading back (false: not a value
// of that column, which makes the line broken; an empty text gives an unknown value;
// `szczebel` reads anything that is no rung as unknown).  A new column is one more row
// here and one more field above.
struct KolumnaWyniku {
    std::string_view name;
    std::string (*write)(const QuestionResult& q);
    bool (*read)(std::string_view text, QuestionResult& q);
};
extern const std::array<KolumnaWyniku, 5> kKolumnyWarunkow;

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

// The system calls an append makes, replaceable so that a test can make one fail part
// of the way (a full disk).  Each returns what the system call does.
struct AppendCalls {
    std::function<long(int fd, const char* data, std::size_t size)> write;
    AppendCalls();  // the real calls
};

// Why a line could not be written, kept in its parts so that the windows can say it in
// their language (Powod, ui/tlumaczenia.h).  `own`: a text of ours, marked for
// translation under "ResultsError", or empty; `system`: a system's reason
// (PolishSystemError, under "SystemError"), or empty; `path`: a folder, or empty.  A
// "%1" in `own` stands for `path` when there is one, else for `system`.  Nothing at all:
// no failure.
struct WriteFailure {
    std::string_view own = {};  // a string literal
    std::string system = {};
    std::string path = {};
    bool empty() const { return own.empty() && system.empty(); }
    // The reason in Polish, "nie można zablokować pliku: brak uprawnień do zapisu".
    std::string Polish() const;
    bool operator==(const WriteFailure&) const = default;
};

// Appends `line` (and a line end) to the file at `path` under the lock of that file:
// the folders and the header are made when missing; past kNajwiecejPytan plus a tenth
// the file is rewritten with its last kNajwiecejPytan well-formed lines.  An append that
// fails part of the way is cut back to where it began.  False when the line could not
// be written; then `why` (when given) gets the reason.
bool AppendResult(const std::string& path, std::string_view line, std::size_t keep = kNajwiecejPytan,
                  WriteFailure* why = nullptr, const AppendCalls& calls = AppendCalls());

// Rewrites the file with the header and its last `keep` well-formed lines (broken lines
// of any length between them dropped), through a temporary file of a unique name beside
// it renamed over it, under the file's lock.  The file is read as a stream: memory stays
// bounded by the lines kept.  False when it could not (the file then stays as it was).
bool KeepLast(const std::string& path, std::size_t keep);

// Removes the file; true when none is left.
bool ClearResults(const std::string& path);

// Which questions a summary counts.
enum class Okres { Dzis, Tydzien, Wszystko };  // today, the last 7 days (today too), all

// One day's questions.
struct Dzien {
    CivilTime date;        // its hour, minute and second 0
    int answered = 0;      // questions with a pick
    int firstRight = 0;    // of those, first pick right
    int unanswered = 0;    // questions left without a pick
    // The highest rung of the automatic level a question of the day was asked at;
    // nullopt: none was asked at an automatic level.
    std::optional<int> szczebel = {};
    // Percentage of first picks right, 0..100; -1 when none was answered.
    int Percent() const;
    bool operator==(const Dzien&) const = default;
};

// What the results window shows.
struct Podsumowanie {
    std::array<int, 7> asked{};        // per number: questions answered (a pick made)
    std::array<int, 7> firstRight{};   // of those, first pick right
    std::array<int, 7> unanswered{};   // per number: questions left without any pick
    std::array<long, 7> medianMs{};    // median time to the right pick; -1: none
    // confusion[asked][picked]: wrong picks of `picked` when `asked` was asked.
    std::array<std::array<int, 7>, 7> confusion{};
    int questions = 0;  // questions counted, answered or not
    int unansweredAll = 0;  // of those, left without any pick
    std::vector<Dzien> days;  // the days of the period with questions, oldest first
    int broken = 0;     // lines skipped as broken (the header not counted)
    bool truncated = false;  // the file was longer than kNajwiecejBajtow: its start not read
    // Percentage of first picks right for a number, 0..100; -1 when none was asked.
    int Percent(int n) const;
};

// A results file read once: its well-formed questions in file order, and what was skipped.
struct PlikWynikow {
    std::vector<QuestionResult> questions;
    int broken = 0;           // lines skipped as broken (the header not counted)
    bool truncated = false;   // longer than kNajwiecejBajtow: its start not read
};
// Reads the file at `path` (missing or unreadable: no questions).
PlikWynikow ReadResults(const std::string& path);
// The same over text already read.
PlikWynikow ParseResults(std::string_view text);

// Sums the questions of `file` of the period that ends on the day `today`.
Podsumowanie Summarise(const PlikWynikow& file, Okres okres, CivilTime today);
// The same, reading the file at `path` (missing: all zero).
Podsumowanie Summarise(const std::string& path, Okres okres, CivilTime today);
// The same over lines already read.
Podsumowanie SummariseText(std::string_view text, Okres okres, CivilTime today);
// True when `q` belongs to the period that ends on the day `today`.
bool InPeriod(const QuestionResult& q, Okres okres, CivilTime today);

// One child's questions for the export: the name (empty: no name) and the questions.
struct WynikiDziecka {
    std::string name;  // UTF-8
    const std::vector<QuestionResult>* questions = nullptr;
};

// The export for a spreadsheet set up for Polish: UTF-8 with a byte-order mark, `;`
// between fields, fields with `;`, `"` or a line end quoted.  First one row per number
// (pytania, bez odpowiedzi, dobrze od razu in %, the median time to the right pick in
// seconds with a decimal comma, the wrong picks of each number), then an empty row, then
// one row per question of the period: the child, the date as every spreadsheet reads a
// date (YYYY-MM-DD), the time of day (HH:MM:SS), the number, the keys, the picks, the
// answer, the seconds to the right pick and the settings.
std::string ExportText(const Podsumowanie& p, const std::vector<WynikiDziecka>& children, Okres okres,
                       CivilTime today);

}  // namespace drobinek
