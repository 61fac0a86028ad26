// The results file without a window: lines written and read back, hostile and huge
// files, rotation by whole lines, the recorder on a clock the test steps, a program
// killed in the middle of a game, and the summary the window shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "results/recorder.h"
#include "results/wyniki.h"
#include "support/fake_clock.h"
#include "support/text_file.h"

using namespace drobinek;
namespace fs = std::filesystem;

namespace {

using drobinek::test::Lines;
using drobinek::test::Read;

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// 2026-12-16 10:00:00 UTC; the tests run with TZ=UTC.
constexpr std::int64_t kStartMs = 1797415200000;
constexpr CivilTime kToday{2026, 12, 16, 10, 0, 0};

class Folder : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "drobinek-wyniki-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path File() const { return dir / "drobinekplus" / "wyniki.csv"; }
};

// ------------------------------------------------------------ one line

TEST(Line, isReadBackAsTheSameQuestion) {
    const QuestionResult q{{2026, 2, 28, 23, 59, 7}, 4, {3, 4, 1, 6}, {{3, 1520}, {4, 2210}, {4, 2900}}};
    EXPECT_EQ(Line(q), "2026-02-28 23:59:07,4,3 4 1 6,3@1520 4@2210 4@2900,0,,,,,");
    EXPECT_EQ(ParseLine(Line(q)), q);
    const QuestionResult none{{2026, 12, 16, 0, 0, 0}, 0, {0}, {}};
    EXPECT_EQ(Line(none), "2026-12-16 00:00:00,0,0,,,,,,,");  // not answered: no flag either
    EXPECT_EQ(ParseLine(Line(none)), none);
}

// The settings a question was asked under are read back; each kind of arrangement.
TEST(Line, keepsTheSettingsItWasAskedUnder) {
    for (const auto& [u, text] : {std::pair{Ulozenie::Linia, "Linia"}, std::pair{Ulozenie::Domino, "Domino"},
                                  std::pair{Ulozenie::Losowo, "Losowo"}}) {
        KopiaUstawien k;
        k.Poziom = 3;
        k.NPLiczba = 5;
        k.ShowCyfry = false;
        k.Ulozenie = u;
        QuestionResult q{{2026, 12, 16, 9, 0, 0}, 2, {2, 5, 1}, {{2, 800}}};
        q.SetWarunki(k);
        EXPECT_EQ(Line(q), std::string("2026-12-16 09:00:00,2,2 5 1,2@800,1,3,5,0,") + text + ",");
        EXPECT_EQ(ParseLine(Line(q)), q);
    }
}

// The automatic level's rung is written with the option on, and an empty column with it
// off (the rung the settings still hold was not used then).
struct RungWritten {
    bool on;
    int rung;
    const char* column;
};
void PrintTo(const RungWritten& c, std::ostream* os) { *os << (c.on ? "on_" : "off_") << c.rung; }
class Rung : public ::testing::TestWithParam<RungWritten> {};

TEST_P(Rung, isWrittenOnlyWhileTheAutomaticLevelIsOnAndReadBack) {
    const RungWritten& c = GetParam();
    TUstawienia u;
    u.SetSzczebel(c.rung);
    u.SetPoziomAutomatyczny(c.on);
    QuestionResult q{{2026, 12, 16, 9, 0, 0}, 2, {2, 5, 1}, {{2, 800}}};
    q.SetWarunki(u.Rekord().pola);
    const std::string line = Line(q);
    EXPECT_EQ(line.substr(line.rfind(',') + 1), c.column);
    EXPECT_EQ(ParseLine(line), q);
    EXPECT_EQ(ParseLine(line)->szczebel, c.on ? std::optional<int>(c.rung) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Results, Rung,
                         ::testing::Values(RungWritten{false, 7, ""}, RungWritten{true, 1, "1"},
                                           RungWritten{true, 7, "7"}, RungWritten{true, kLiczbaSzczebli, "14"}),
                         [](const auto& c) { return (c.param.on ? "on_" : "off_") + std::to_string(c.param.rung); });

// A rung that is no rung is read as unknown: the question still counts, and nothing is
// broken; a line grown past the longest line is broken as every such line is.
struct HostileRung {
    const char* name;
    std::string column;
    int questions;
    int broken;
};
void PrintTo(const HostileRung& c, std::ostream* os) { *os << c.name; }
class RungRead : public ::testing::TestWithParam<HostileRung> {};

TEST_P(RungRead, anythingButARungIsUnknownAndTheQuestionStillCounts) {
    const HostileRung& c = GetParam();
    const std::string line = "2026-12-16 09:00:00,2,2 5,2@800,1,2,6,1,Linia," + c.column;
    if (c.questions == 1) {
        const auto q = ParseLine(line);
        ASSERT_TRUE(q.has_value());
        EXPECT_EQ(q->szczebel, std::nullopt);
        EXPECT_EQ(q->klawiszy, 2);
    }
    const Podsumowanie p = SummariseText(std::string(kNaglowekWynikow) + "\n" + line + "\n", Okres::Dzis, kToday);
    EXPECT_EQ(p.questions, c.questions);
    EXPECT_EQ(p.asked[2], c.questions);
    EXPECT_EQ(p.broken, c.broken);
    for (const Dzien& d : p.days) EXPECT_EQ(d.szczebel, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Results, RungRead,
    ::testing::Values(HostileRung{"zero", "0", 1, 0}, HostileRung{"fifteen", "15", 1, 0},
                      HostileRung{"minus_one", "-1", 1, 0}, HostileRung{"text", "wysoko", 1, 0},
                      HostileRung{"fraction", "3.5", 1, 0}, HostileRung{"blank_before", " 3", 1, 0},
                      HostileRung{"twenty_digits", "99999999999999999999", 1, 0},
                      HostileRung{"nine_hundred_digits", std::string(900, '7'), 1, 0},
                      HostileRung{"ten_thousand_digits", std::string(10000, '7'), 0, 1}),
    [](const auto& c) { return std::string(c.param.name); });

// The header names the five first columns and then each settings' column, in order.
TEST(Line, theHeaderNamesEveryColumn) {
    std::string header(kNaglowekPodstawowy);
    for (const KolumnaWyniku& k : kKolumnyWarunkow) header += "," + std::string(k.name);
    EXPECT_EQ(header, kNaglowekWynikow);
}

// Lines of older files, and lines that end after any of the settings' columns, are read;
// their unknown settings stay unknown.  A question without a pick is not answered,
// whether its flag is 0 (older files) or empty.
struct OldLine {
    const char* name;
    std::string line;
    bool answered;
    std::optional<int> klawiszy;
    std::optional<Ulozenie> ulozenie;
    std::optional<int> szczebel = {};
};
void PrintTo(const OldLine& c, std::ostream* os) { *os << c.name; }
class ReadBack : public ::testing::TestWithParam<OldLine> {};

TEST_P(ReadBack, olderAndShorterLinesAreRead) {
    const OldLine& c = GetParam();
    const auto q = ParseLine(c.line);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->Answered(), c.answered);
    EXPECT_EQ(q->klawiszy, c.klawiszy);
    EXPECT_EQ(q->ulozenie, c.ulozenie);
    EXPECT_EQ(q->szczebel, c.szczebel);
}

INSTANTIATE_TEST_SUITE_P(
    Results, ReadBack,
    ::testing::Values(OldLine{"five_columns", "2026-12-16 09:00:00,2,2 5,2@800,1", true, {}, {}},
                      OldLine{"five_columns_unanswered", "2026-12-16 09:00:00,2,2 5,,0", false, {}, {}},
                      OldLine{"six_columns", "2026-12-16 09:00:00,2,2 5,2@800,1,2", true, 2, {}},
                      OldLine{"every_column", "2026-12-16 09:00:00,2,2 5,,,2,6,1,Domino", false, 2, Ulozenie::Domino},
                      OldLine{"unknown_settings", "2026-12-16 09:00:00,2,2 5,5@80,0,,,,", true, {}, {}},
                      OldLine{"with_the_rung", "2026-12-16 09:00:00,2,2 5,5@80,0,3,4,1,Linia,4", true, 3,
                              Ulozenie::Linia, 4},
                      OldLine{"without_a_rung", "2026-12-16 09:00:00,2,2 5,5@80,0,4,6,1,Linia,", true, 4,
                              Ulozenie::Linia}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Summary, anOlderFileWithItsHeaderIsRead) {
    const std::string text = std::string(kNaglowekPodstawowy) + "\n2026-12-16 09:00:00,2,2 5,2@800,1\n" +
                             std::string(kNaglowekWynikow) + "\n2026-12-16 09:01:00,2,2 5,5@800 2@900,0,2,6,1,Linia\n";
    const Podsumowanie p = SummariseText(text, Okres::Wszystko, kToday);
    EXPECT_EQ(p.questions, 2);
    EXPECT_EQ(p.broken, 0);
    EXPECT_EQ(p.Percent(2), 50);
}

TEST(Line, theLocalTimeFollowsTheTimeZone) {
    EXPECT_EQ(LocalTime(kStartMs), (CivilTime{2026, 12, 16, 10, 0, 0}));
    EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(DaysFromCivil(2024, 3, 1) - DaysFromCivil(2024, 2, 28), 2);  // a leap year
}

struct Hostile {
    const char* name;
    std::string line;
};
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

class BrokenLine : public ::testing::TestWithParam<Hostile> {};

TEST_P(BrokenLine, isSkippedAndCountedNeverRead) {
    const std::string good = "2026-12-16 09:00:00,2,2 5,2@800,1";
    const std::string text = good + "\n" + GetParam().line + "\n" + good + "\n";
    const Podsumowanie p = SummariseText(text, Okres::Wszystko, kToday);
    EXPECT_EQ(p.questions, 2);
    EXPECT_EQ(p.asked[2], 2);
    EXPECT_EQ(p.broken, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Results, BrokenLine,
    ::testing::Values(
        Hostile{"byte_order_mark", "\xEF\xBB\xBF" "2026-12-16 09:00:00,2,2 5,2@800,1"},
        Hostile{"nul_byte", "2026-12-16 09:00:00,2,2 5,2@8" + std::string(1, '\0') + "00,1"},
        Hostile{"control_characters", "2026-12-16 09:00:00,2,2\x1b[31m 5,2@800,1"},
        Hostile{"a_field_too_few", "2026-12-16 09:00:00,2,2 5,1"},
        Hostile{"a_field_too_many", "2026-12-16 09:00:00,2,2 5,2@800,1,4,6,1,Linia,3,x"},
        Hostile{"keys_setting_7", "2026-12-16 09:00:00,2,2 5,2@800,1,7,6,1,Linia"},
        Hostile{"keys_setting_0", "2026-12-16 09:00:00,2,2 5,2@800,1,0,6,1,Linia"},
        Hostile{"digits_setting_2", "2026-12-16 09:00:00,2,2 5,2@800,1,4,6,2,Linia"},
        Hostile{"arrangement_unknown", "2026-12-16 09:00:00,2,2 5,2@800,1,4,6,1,linia"},
        Hostile{"unanswered_marked_right", "2026-12-16 09:00:00,2,2 5,,1"},
        Hostile{"answered_without_flag", "2026-12-16 09:00:00,2,2 5,2@800,"},
        Hostile{"quoted_fields", "\"2026-12-16 09:00:00\",2,\"2 5\",2@800,1"},
        Hostile{"february_30th", "2026-02-30 09:00:00,2,2 5,2@800,1"},
        Hostile{"hour_24", "2026-12-16 24:00:00,2,2 5,2@800,1"},
        Hostile{"number_7", "2026-12-16 09:00:00,7,7 5,7@800,1"},
        Hostile{"target_on_no_key", "2026-12-16 09:00:00,3,2 5,2@800,0"},
        Hostile{"seven_keys", "2026-12-16 09:00:00,2,2 5 1 1 1 1 1,2@800,1"},
        Hostile{"picked_a_number_on_no_key", "2026-12-16 09:00:00,2,2 5,4@800,0"},
        Hostile{"picks_out_of_order", "2026-12-16 09:00:00,2,2 5,5@900 2@800,0"},
        Hostile{"negative_time", "2026-12-16 09:00:00,2,2 5,2@-800,1"},
        Hostile{"time_of_ten_digits", "2026-12-16 09:00:00,2,2 5,2@1234567890,1"},
        Hostile{"first_flag_disagrees", "2026-12-16 09:00:00,2,2 5,5@800 2@900,1"},
        Hostile{"two_blanks", "2026-12-16 09:00:00,2,2  5,2@800,1"},
        Hostile{"overlong_line", "2026-12-16 09:00:00,2,2 5,2@800" + std::string(2000, ' ') + ",1"},
        Hostile{"binary", std::string("\xff\xfe\x00\x01\x80", 5)},
        Hostile{"an_older_header", "czas;liczba;klawisze"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Summary, windowsLineEndsAndBlankLinesReadAsTheirLines) {
    const std::string text = std::string(kNaglowekWynikow) + "\r\n2026-12-16 09:00:00,2,2 5,2@800,1\r\n\r\n";
    const Podsumowanie p = SummariseText(text, Okres::Wszystko, kToday);
    EXPECT_EQ(p.questions, 1);
    EXPECT_EQ(p.broken, 0);
}

// ------------------------------------------------------------ the summary

// A share of first picks right is shown as the nearest whole per cent, halves up.
struct Share {
    int right, asked, percent;
};
void PrintTo(const Share& c, std::ostream* os) { *os << c.right << " of " << c.asked; }
class PercentRounding : public ::testing::TestWithParam<Share> {};

TEST_P(PercentRounding, isTheNearestWholePerCentWithHalvesUp) {
    Podsumowanie p;
    p.asked[3] = GetParam().asked;
    p.firstRight[3] = GetParam().right;
    EXPECT_EQ(p.Percent(3), GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(Shares, PercentRounding,
                         ::testing::Values(Share{2, 3, 67}, Share{1, 8, 13}, Share{5, 6, 83}, Share{1, 201, 0},
                                           Share{3, 3, 100}),
                         [](const auto& c) { return std::to_string(c.param.right) + "_of_" + std::to_string(c.param.asked); });

TEST(Summary, countsAsksRightFirstPicksMediansAndConfusionsOfThePeriod) {
    const std::string text = std::string(kNaglowekWynikow) + "\n"
        "2026-12-16 09:00:00,4,4 5 1,4@1000,1\n"          // today
        "2026-12-16 09:01:00,4,4 5 1,5@700 4@3000,0\n"    // today: 4 taken for 5
        "2026-12-16 09:02:00,4,4 5 1,5@500 1@900 4@2000,0\n"
        "2026-12-16 09:03:00,5,4 5 1,,0\n"                // no answer: apart, not wrong
        "2026-12-10 09:00:00,4,4 5,4@9000,1\n"            // 6 days ago
        "2026-12-09 09:00:00,6,6 5,5@100 6@400,0\n";      // 7 days ago
    const Podsumowanie today = SummariseText(text, Okres::Dzis, kToday);
    EXPECT_EQ(today.questions, 4);
    EXPECT_EQ(today.asked[4], 3);
    EXPECT_EQ(today.firstRight[4], 1);
    EXPECT_EQ(today.Percent(4), 33);
    EXPECT_EQ(today.medianMs[4], 2000);  // of 1000, 2000, 3000
    EXPECT_EQ(today.asked[5], 0);
    EXPECT_EQ(today.unanswered[5], 1);
    EXPECT_EQ(today.unansweredAll, 1);
    EXPECT_EQ(today.Percent(5), -1);  // not answered is no wrong answer
    EXPECT_EQ(today.medianMs[5], -1);
    EXPECT_EQ(today.Percent(6), -1);   // never asked
    EXPECT_EQ(today.confusion[4][5], 2);
    EXPECT_EQ(today.confusion[4][1], 1);
    EXPECT_EQ(today.confusion[4][4], 0);

    ASSERT_EQ(today.days.size(), 1u);
    EXPECT_EQ(today.days[0], (Dzien{{2026, 12, 16, 0, 0, 0}, 3, 1, 1}));

    const Podsumowanie week = SummariseText(text, Okres::Tydzien, kToday);
    EXPECT_EQ(week.questions, 5);
    ASSERT_EQ(week.days.size(), 2u);  // oldest first, only days with questions
    EXPECT_EQ(week.days[0], (Dzien{{2026, 12, 10, 0, 0, 0}, 1, 1, 0}));
    EXPECT_EQ(week.days[0].Percent(), 100);
    EXPECT_EQ(week.days[1].Percent(), 33);
    EXPECT_EQ(week.medianMs[4], 2500);  // of 1000, 2000, 3000, 9000
    const Podsumowanie all = SummariseText(text, Okres::Wszystko, kToday);
    EXPECT_EQ(all.questions, 6);
    EXPECT_EQ(all.confusion[6][5], 1);
}

// Each day holds the highest rung a question of it was asked at (answered or not); a
// day asked only at the adult's own settings holds none.
TEST(Summary, eachDayHoldsTheHighestRungItsQuestionsWereAskedAt) {
    const std::string text = std::string(kNaglowekWynikow) + "\n"
        "2026-12-14 09:00:00,2,2 3,2@800,1,2,3,1,Domino,1\n"
        "2026-12-14 09:01:00,2,2 3 1,2@800,1,3,3,1,Domino,2\n"
        "2026-12-14 09:02:00,2,2 3,2@800,1,2,3,1,Domino,1\n"     // down again: the day keeps 2
        "2026-12-15 09:00:00,2,2 5,2@800,1,2,6,1,Linia,\n"       // the adult's settings
        "2026-12-15 09:01:00,2,2 5,2@800,1\n"                    // an older line
        "2026-12-16 09:00:00,4,4 5 1 3,4@800,1,4,5,1,Linia,7\n"
        "2026-12-16 09:01:00,4,4 5 1 3 2,,,5,5,0,Linia,9\n"       // not answered: reached still
        "2026-12-16 09:02:00,4,4 5 1 3,5@600 4@800,0,4,5,0,Linia,8\n";
    const Podsumowanie p = SummariseText(text, Okres::Tydzien, kToday);
    ASSERT_EQ(p.days.size(), 3u);
    EXPECT_EQ(p.days[0].szczebel, 2);
    EXPECT_EQ(p.days[1].szczebel, std::nullopt);
    EXPECT_EQ(p.days[2].szczebel, 9);
    EXPECT_EQ(p.days[2].answered, 2);
    EXPECT_EQ(p.days[2].unanswered, 1);
}

TEST(Summary, exportIsForASpreadsheetSetUpForPolish) {
    const PlikWynikow f = ParseResults(
        "2026-12-16 09:00:00,4,4 5,5@700 4@3050,0,2,6,1,Linia,3\n"
        "2026-12-16 09:00:09,4,4 5,4@1000,1\n"
        "2026-12-16 09:00:19,5,4 5,,,2,6,0,Domino,\n"
        "2026-12-01 09:00:19,5,4 5,5@100,1\n");  // outside the period
    const Podsumowanie p = Summarise(f, Okres::Tydzien, kToday);
    const std::string text = ExportText(p, {{"=Ola; \"mała\"", &f.questions}}, Okres::Tydzien, kToday);
    EXPECT_THAT(text, ::testing::StartsWith("\xEF\xBB\xBFliczba;pytania z odpowiedzią;bez odpowiedzi;"));
    // The median of 1,0 s and 3,05 s, in seconds with a decimal comma.
    EXPECT_THAT(text, ::testing::HasSubstr("\r\n4;2;0;50;2,0;0;0;0;0;0;1;0\r\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("\r\n5;0;1;;;0;0;0;0;0;0;0\r\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("\r\n0;0;0;;;0;0;0;0;0;0;0\r\n"));
    // Each question: the name quoted and kept from being a formula, the time as a date.
    EXPECT_THAT(text, ::testing::HasSubstr(
                          "\r\n\"'=Ola; \"\"mała\"\"\";2026-12-16;09:00:00;4;4 5;5@700 4@3050;pomyłka;3,1;2;6;1;Linia;3\r\n"));
    // The automatic level's rung last, empty for a question asked at the adult's settings.
    EXPECT_THAT(text, ::testing::HasSubstr(";czas do dobrej odpowiedzi (s);klawiszy;najwieksza;cyfry;ulozenie;szczebel\r\n"));
    EXPECT_THAT(text, ::testing::HasSubstr(";2026-12-16;09:00:19;5;4 5;;bez odpowiedzi;;2;6;0;Domino;\r\n"));
    EXPECT_THAT(text, ::testing::HasSubstr(";2026-12-16;09:00:09;4;4 5;4@1000;dobrze od razu;1,0;;;;;\r\n"));
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("2026-12-01")));
}

// ------------------------------------------------------------ the file

TEST_F(Folder, aMissingFileIsNoResults) {
    const Podsumowanie p = Summarise(File().string(), Okres::Wszystko, kToday);
    EXPECT_EQ(p.questions, 0);
    EXPECT_EQ(p.broken, 0);
}

TEST_F(Folder, theFirstLineMakesTheFolderAndTheHeader) {
    ASSERT_TRUE(AppendResult(File().string(), "2026-12-16 09:00:00,2,2 5,2@800,1"));
    EXPECT_EQ(Read(File()), std::string(kNaglowekWynikow) + "\n2026-12-16 09:00:00,2,2 5,2@800,1\n");
}

TEST_F(Folder, aLineAfterAnUnendedLastLineStaysWhole) {
    Write(File(), "garbage without its line end");
    ASSERT_TRUE(AppendResult(File().string(), "2026-12-16 09:00:00,2,2 5,2@800,1"));
    EXPECT_EQ(Lines(File()).back(), "2026-12-16 09:00:00,2,2 5,2@800,1");
    EXPECT_EQ(Summarise(File().string(), Okres::Wszystko, kToday).questions, 1);
}

TEST_F(Folder, aFolderInPlaceOfTheFileIsAFailureNotACrash) {
    fs::create_directories(File());
    EXPECT_FALSE(AppendResult(File().string(), "2026-12-16 09:00:00,2,2 5,2@800,1"));
    EXPECT_EQ(Summarise(File().string(), Okres::Wszystko, kToday).questions, 0);
    EXPECT_FALSE(ClearResults(File().string()));
}

TEST_F(Folder, rotationKeepsTheLastQuestionsAsWholeLines) {
    const std::size_t keep = 10;
    auto line = [](int i) {
        return "2026-12-16 09:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00,1,1 2,1@" +
               std::to_string(100 + i) + ",1";
    };
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(AppendResult(File().string(), line(i), keep));
        const auto lines = Lines(File());
        ASSERT_EQ(lines.front(), kNaglowekWynikow);
        ASSERT_LE(lines.size(), 1 + keep + keep / 10 + 1);
        ASSERT_EQ(lines.back(), line(i));
        // Whatever was cut, the last `keep` are all there, in order and whole.
        const std::size_t have = std::min<std::size_t>(keep, static_cast<std::size_t>(i + 1));
        for (std::size_t k = 0; k < have; ++k)
            ASSERT_EQ(lines[lines.size() - 1 - k], line(i - static_cast<int>(k)));
    }
    EXPECT_EQ(Summarise(File().string(), Okres::Wszystko, kToday).broken, 0);
}

TEST_F(Folder, aHugeFileIsReadByItsEndAndCutToWholeLinesAtTheNextLine) {
    // 20 MB: a long run of garbage with no line end, then good questions.
    {
        fs::create_directories(File().parent_path());
        std::ofstream out(File(), std::ios::binary);
        out << kNaglowekWynikow << '\n';
        const std::string junk(1 << 20, 'x');
        for (int i = 0; i < 20; ++i) out << junk;
        out << '\n';
        for (int i = 0; i < 100; ++i) out << "2026-12-16 09:00:00,3,3 1,3@500,1\n";
    }
    const Podsumowanie p = Summarise(File().string(), Okres::Wszystko, kToday);
    EXPECT_TRUE(p.truncated);
    EXPECT_EQ(p.questions, 100);
    EXPECT_LE(p.broken, 1);  // the piece of the long line that was read, if any

    ASSERT_TRUE(AppendResult(File().string(), "2026-12-16 09:30:00,3,3 1,3@600,1"));
    EXPECT_LT(fs::file_size(File()), kNajwiecejBajtow);
    const Podsumowanie after = Summarise(File().string(), Okres::Wszystko, kToday);
    EXPECT_EQ(after.questions, 101);
    EXPECT_EQ(after.broken, 0);
    EXPECT_FALSE(after.truncated);
}

TEST_F(Folder, clearingRemovesTheFile) {
    ASSERT_TRUE(AppendResult(File().string(), "2026-12-16 09:00:00,2,2 5,2@800,1"));
    EXPECT_TRUE(ClearResults(File().string()));
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_TRUE(ClearResults(File().string()));  // nothing there: nothing left
}

TEST(Path, followsTheDataFolderRules) {
    EXPECT_EQ(ResultsPath("/d", "/h"), "/d/drobinekplus/wyniki.csv");
    EXPECT_EQ(ResultsPath(nullptr, "/h"), "/h/.local/share/drobinekplus/wyniki.csv");
    EXPECT_EQ(ResultsPath("relative", "/h"), "/h/.local/share/drobinekplus/wyniki.csv");
    EXPECT_EQ(ResultsPath("", "relative"), "");
}

// %APPDATA% counts only as an absolute path, as the settings file's places do.
TEST(Path, onWindowsIsUnderAnAbsoluteAppData) {
    EXPECT_EQ(WindowsResultsPath("C:\\Users\\\xC5\x81ucja\\AppData\\Roaming"),
              "C:\\Users\\\xC5\x81ucja\\AppData\\Roaming\\drobinekplus\\wyniki.csv");
    EXPECT_EQ(WindowsResultsPath("\\\\serwer\\profile\\"), "\\\\serwer\\profile\\drobinekplus\\wyniki.csv");
    for (const char* wrong : {"AppData\\Roaming", "C:AppData", "\\AppData", ".", ""})
        EXPECT_EQ(WindowsResultsPath(wrong), "") << wrong;
    EXPECT_EQ(WindowsResultsPath(nullptr), "");
}

// ------------------------------------------------------------ the recorder

class Recording : public Folder {
protected:
    TUstawienia s;
    test::FakeClock clock;
    std::unique_ptr<Recorder> r;
    void SetUp() override {
        Folder::SetUp();
        r = std::make_unique<Recorder>(s, [this] { return kStartMs + clock.Now(); },
                                       [this] { return File().string(); });
    }
};

TEST_F(Recording, offRecordsNothingAndMakesNoFile) {
    r->QuestionStarted(2, {2, 5});
    r->Picked(2);
    r->QuestionEnded();
    EXPECT_FALSE(fs::exists(File().parent_path()));
}

TEST_F(Recording, eachQuestionIsOneLineWrittenWhenItEnds) {
    s.SetWyniki(true);
    r->QuestionStarted(3, {1, 3, 6});
    clock.Advance(1200);
    r->Picked(6);
    clock.Advance(800);
    r->Picked(3);
    EXPECT_FALSE(fs::exists(File()));  // not yet ended
    clock.Advance(1000);
    r->QuestionStarted(0, {0, 2});  // ends the one before
    r->QuestionEnded();
    r->QuestionEnded();  // a second end writes nothing
    EXPECT_EQ(Lines(File()), (std::vector<std::string>{std::string(kNaglowekWynikow),
                                                       "2026-12-16 10:00:00,3,1 3 6,6@1200 3@2000,0,4,6,1,Linia,",
                                                       "2026-12-16 10:00:03,0,0 2,,,4,6,1,Linia,"}));
}

TEST_F(Recording, aQuestionCountsOnlyWhenRecordingWasOnAtItsStartAndEnd) {
    r->QuestionStarted(3, {3});  // started while off
    s.SetWyniki(true);
    r->QuestionStarted(2, {2});  // on from here
    s.SetWyniki(false);
    r->QuestionStarted(1, {1});  // switched off before it ended
    r->QuestionEnded();
    EXPECT_FALSE(fs::exists(File()));
}

// ------------------------------------------------------------ the limits at their real values

// The longest question the writer writes: six keys, `picks` picks, each at the longest time.
QuestionResult Longest(std::size_t picks, int second = 0) {
    QuestionResult q{{2026, 12, 16, 6 + second / 3600, second / 60 % 60, second % 60}, 6, {1, 2, 3, 4, 5, 6}, {}};
    for (std::size_t i = 0; i < picks; ++i) q.picks.push_back({static_cast<int>(i % 6) + 1, 999999999});
    return q;
}

// 64 picks are written and read back; from the 65th on, picks are not written, so the
// line stays one the reader reads.
class PickLimit : public Recording, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(PickLimit, theRecorderWritesOnlyWhatTheReaderReadsBack) {
    const std::size_t picks = GetParam();
    s.SetWyniki(true);
    r->QuestionStarted(6, {1, 2, 3, 4, 5, 6});
    clock.Advance(1'000'000'000);  // past the longest time: the longest line
    for (std::size_t i = 0; i < picks; ++i) r->Picked(static_cast<int>(i % 6) + 1);
    r->QuestionEnded();
    const auto lines = Lines(File());
    ASSERT_EQ(lines.size(), 2u);
    const auto q = ParseLine(lines[1]);
    ASSERT_TRUE(q.has_value()) << "a line of " << lines[1].size() << " bytes read as broken: " << lines[1];
    EXPECT_EQ(q->picks.size(), std::min<std::size_t>(picks, 64));
    EXPECT_EQ(q->picks, Longest(std::min<std::size_t>(picks, 64)).picks);
    EXPECT_EQ(Summarise(File().string(), Okres::Wszystko, kToday).broken, 0);
}

INSTANTIATE_TEST_SUITE_P(Results, PickLimit, ::testing::Values(63, 64, 65, 200),
                         [](const auto& c) { return std::to_string(c.param) + "_picks"; });

// The reader takes 64 picks and no more.
TEST(Line, sixtyFourPicksAreReadAndSixtyFiveAreBroken) {
    EXPECT_EQ(ParseLine(Line(Longest(64))), Longest(64));
    EXPECT_EQ(ParseLine(Line(Longest(65))), std::nullopt);
}

// The longest line written is well below 1,024 bytes; the reader counts a line of
// 1,024 bytes as one broken line and one of 1,025 too; the cut keeps neither, only
// the well-formed questions.
TEST_F(Folder, theCutKeepsOnlyWellFormedLines) {
    const std::string good = Line(Longest(64));
    ASSERT_LE(good.size(), 1024u);
    // One field too many (the rung's column alone would read a run of digits as unknown).
    const std::string of1024 = good + "," + std::string(1024 - good.size() - 1, '9');
    const std::string of1025 = of1024 + "9";
    Write(File(), std::string(kNaglowekWynikow) + "\n" + good + "\n" + of1024 + "\n" + of1025 + "\n" + good + "\n");
    const Podsumowanie before = Summarise(File().string(), Okres::Wszystko, kToday);
    EXPECT_EQ(before.questions, 2);
    EXPECT_EQ(before.broken, 2);
    ASSERT_TRUE(KeepLast(File().string(), kNajwiecejPytan));
    EXPECT_EQ(Lines(File()), (std::vector<std::string>{std::string(kNaglowekWynikow), good, good}));
    EXPECT_EQ(Summarise(File().string(), Okres::Wszystko, kToday).broken, 0);
}

// A file of n - 1 questions gets its n-th: up to 11,000 all stay, at 11,001 the file is
// cut to the last 10,000; every line kept is read back, none broken.  With every line
// at its longest, the byte limit keeps 10,000 of them too.
struct KeptCase {
    std::size_t questions;  // after the append
    bool longest;           // every line at its longest, else a short one
    std::size_t kept;
};
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.questions << (c.longest ? " longest" : " short"); }

class KeptQuestions : public Folder, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptQuestions, theLastOnesStayWholeAndReadable) {
    const KeptCase c = GetParam();
    const auto line = [&](std::size_t i) {
        const int second = static_cast<int>(i);
        return c.longest ? Line(Longest(64, second))
                         : Line(QuestionResult{{2026, 12, 16, 6 + second / 3600, second / 60 % 60, second % 60}, 2,
                                               {2, 5}, {{5, 700}, {2, 1500}}});
    };
    {
        fs::create_directories(File().parent_path());
        std::ofstream out(File(), std::ios::binary);
        out << kNaglowekWynikow << '\n';
        for (std::size_t i = 0; i + 1 < c.questions; ++i) out << line(i) << '\n';
    }
    ASSERT_TRUE(AppendResult(File().string(), line(c.questions - 1)));
    const auto lines = Lines(File());
    ASSERT_EQ(lines.size(), c.kept + 1);
    EXPECT_EQ(lines.front(), kNaglowekWynikow);
    EXPECT_EQ(lines[1], line(c.questions - c.kept));
    EXPECT_EQ(lines.back(), line(c.questions - 1));
    const Podsumowanie p = Summarise(File().string(), Okres::Wszystko, kToday);
    EXPECT_EQ(p.questions, static_cast<int>(c.kept));
    EXPECT_EQ(p.broken, 0);
    EXPECT_FALSE(p.truncated);
}

INSTANTIATE_TEST_SUITE_P(Results, KeptQuestions,
                         ::testing::Values(KeptCase{10000, false, 10000}, KeptCase{10001, false, 10001},
                                           KeptCase{11000, false, 11000}, KeptCase{11001, false, 10000},
                                           KeptCase{10000, true, 10000}, KeptCase{11001, true, 10000}),
                         [](const auto& c) {
                             return std::to_string(c.param.questions) + (c.param.longest ? "_longest" : "_short");
                         });

// ------------------------------------------------------------ a hostile place for the file

// Whatever stands where the file or its folder should be, the line is not written, the
// reason is given in Polish, and nothing crashes.
struct HostilePlace {
    const char* name;
    void (*plant)(const fs::path& file);
    const char* reason;  // a piece of the reason given
};
void PrintTo(const HostilePlace& h, std::ostream* os) { *os << h.name; }
class UnwritablePlace : public Folder, public ::testing::WithParamInterface<HostilePlace> {};

TEST_P(UnwritablePlace, theLineIsNotWrittenAndTheReasonIsGiven) {
    GetParam().plant(File());
    WriteFailure why;
    EXPECT_FALSE(AppendResult(File().string(), "2026-12-16 09:00:00,2,2 5,2@800,1", kNajwiecejPytan, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_THAT(why.Polish(), ::testing::HasSubstr(GetParam().reason));
    EXPECT_EQ(Summarise(File().string(), Okres::Wszystko, kToday).questions, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Results, UnwritablePlace,
    ::testing::Values(
        HostilePlace{"a_folder_at_the_file", [](const fs::path& f) { fs::create_directories(f); }, "katalog"},
        HostilePlace{"a_fifo_at_the_file",
                     [](const fs::path& f) {
                         fs::create_directories(f.parent_path());
                         ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
                     },
                     ""},
        HostilePlace{"a_file_at_the_folder", [](const fs::path& f) { Write(f.parent_path().parent_path() / "drobinekplus", "x"); },
                     "nie można utworzyć katalogu /"},
        HostilePlace{"a_folder_at_the_lock",
                     [](const fs::path& f) { fs::create_directories(fs::path(f.string() + ".lock")); },
                     "zablokować"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Append, noFolderForTheResultsIsAReasonToo) {
    WriteFailure why;
    EXPECT_FALSE(AppendResult("", "2026-12-16 09:00:00,2,2 5,2@800,1", kNajwiecejPytan, &why));
    EXPECT_THAT(why.Polish(), ::testing::HasSubstr("HOME"));
}

// A disk that fills up in the middle of a line: the part written is cut away again, so
// the file holds whole lines only, and the next line (once there is room) is whole too.
struct FullDisk {
    const char* name;
    std::size_t bytesBeforeFull;  // of the append's text
    long lastWrite;               // what the failing write returns: -1 (ENOSPC) or 0
};
void PrintTo(const FullDisk& c, std::ostream* os) { *os << c.name; }
class DiskFull : public Folder, public ::testing::WithParamInterface<FullDisk> {};

TEST_P(DiskFull, aHalfWrittenLineIsCutBackAndTheNextIsWhole) {
    const FullDisk c = GetParam();
    const std::string first = "2026-12-16 09:00:00,2,2 5,2@800,1,4,6,1,Linia";
    ASSERT_TRUE(AppendResult(File().string(), first));
    const std::string before = Read(File());
    AppendCalls full;
    std::size_t room = c.bytesBeforeFull;
    full.write = [&](int fd, const char* data, std::size_t size) -> long {
        if (room == 0) {
            errno = ENOSPC;
            return c.lastWrite;
        }
        const std::size_t n = std::min(size, std::min<std::size_t>(room, 7));  // a few bytes at a time
        room -= n;
        return ::write(fd, data, n);
    };
    WriteFailure why;
    EXPECT_FALSE(AppendResult(File().string(), "2026-12-16 09:01:00,5,2 5,5@900,1,4,6,1,Linia", kNajwiecejPytan, &why,
                              full));
    EXPECT_EQ(why.Polish(), "brak miejsca na dysku");
    EXPECT_EQ(Read(File()), before);
    ASSERT_TRUE(AppendResult(File().string(), "2026-12-16 09:02:00,5,2 5,5@900,1,4,6,1,Linia"));
    const Podsumowanie p = Summarise(File().string(), Okres::Wszystko, kToday);
    EXPECT_EQ(p.questions, 2);
    EXPECT_EQ(p.broken, 0);
}

INSTANTIATE_TEST_SUITE_P(Results, DiskFull,
                         ::testing::Values(FullDisk{"at_once", 0, -1}, FullDisk{"mid_line", 20, -1},
                                           FullDisk{"before_the_line_end", 45, -1},
                                           FullDisk{"mid_line_by_a_short_write", 20, 0}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Folder, aFullDiskOnTheFirstLineLeavesNoHalfHeader) {
    AppendCalls full;
    full.write = [](int fd, const char* data, std::size_t) -> long {
        if (::write(fd, data, 10) < 0) return -1;  // part of the header reaches the disk
        errno = ENOSPC;
        return -1;
    };
    EXPECT_FALSE(AppendResult(File().string(), "2026-12-16 09:01:00,5,2 5,5@900,1", kNajwiecejPytan, nullptr, full));
    ASSERT_TRUE(AppendResult(File().string(), "2026-12-16 09:02:00,5,2 5,5@900,1"));
    EXPECT_EQ(Lines(File()), (std::vector<std::string>{std::string(kNaglowekWynikow), "2026-12-16 09:02:00,5,2 5,5@900,1"}));
}

// The recorder counts what it could not write and keeps the reason for the adult.
TEST_F(Folder, theRecorderCountsFailuresAndKeepsTheReason) {
    TUstawienia s;
    s.SetWyniki(true);
    fs::create_directories(File());  // a folder where the file should be
    Recorder r(s, [] { return kStartMs; }, [this] { return File().string(); });
    EXPECT_EQ(r.Failures(), 0);
    for (int i = 0; i < 3; ++i) r.QuestionStarted(2, {2, 5});
    r.QuestionEnded();
    EXPECT_EQ(r.Failures(), 3);
    EXPECT_EQ(r.LastFailure().Polish(), "w miejscu pliku jest katalog");
    EXPECT_EQ(r.LastPath(), File().string());
}

// One 50 MB line with no line end between good questions: the rotation keeps every good
// question, those before it too.
TEST_F(Folder, aHugeBrokenLineBetweenGoodOnesLosesNoGoodLine) {
    auto line = [](int i) { return "2026-12-16 09:0" + std::to_string(i) + ":00,3,3 1,3@500,1,2,6,1,Linia"; };
    {
        fs::create_directories(File().parent_path());
        std::ofstream out(File(), std::ios::binary);
        out << kNaglowekWynikow << '\n';
        for (int i = 0; i < 5; ++i) out << line(i) << '\n';
        const std::string junk(1 << 20, 'x');
        for (int i = 0; i < 50; ++i) out << junk;
        out << '\n';
        for (int i = 5; i < 9; ++i) out << line(i) << '\n';
    }
    ASSERT_TRUE(AppendResult(File().string(), line(9)));
    std::vector<std::string> expected{std::string(kNaglowekWynikow)};
    for (int i = 0; i < 10; ++i) expected.push_back(line(i));
    EXPECT_EQ(Lines(File()), expected);
}

// The rotation writes through a new file of a unique name: links planted at the old
// fixed name and at names of that pattern are never followed nor removed, and a file
// left by a rotation that was killed goes.
TEST_F(Folder, theRotationFollowsNoLinkAtATemporaryName) {
    const fs::path victim = dir / "victim";
    Write(victim, "keep me\n");
    Write(File(), std::string(kNaglowekWynikow) + "\n2026-12-16 09:00:00,2,2 5,2@800,1\nbroken\n");
    std::vector<fs::path> links{fs::path(File().string() + ".tmp")};
    const std::string chars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int i = 0; i < 200; ++i) {
        std::string n = File().string() + ".";
        for (int k = 0; k < 6; ++k) n += chars[static_cast<std::size_t>((i * 7 + k * 13 + i * k) % 62)];
        links.emplace_back(n);
    }
    for (const fs::path& l : links)
        if (!fs::exists(fs::symlink_status(l))) fs::create_symlink(victim, l);
    const fs::path leftover = File().string() + ".Zz9Zz9";
    Write(leftover, "a killed rotation's file");
    ASSERT_TRUE(KeepLast(File().string(), 10));
    EXPECT_EQ(Read(victim), "keep me\n");
    for (const fs::path& l : links) EXPECT_TRUE(fs::is_symlink(l)) << l;
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(Lines(File()), (std::vector<std::string>{std::string(kNaglowekWynikow), "2026-12-16 09:00:00,2,2 5,2@800,1"}));
}

// Two running copies append to one file and both rotate it often: each copy's lines in
// the file are the last ones it wrote, none missing between them, none broken.
TEST_F(Folder, twoWritersRotatingAtOnceLoseNothing) {
    constexpr int kLines = 400;
    constexpr std::size_t kKeep = 60;
    auto line = [](int writer, int i) {
        return "2026-12-16 0" + std::to_string(writer + 1) + ":" + std::string(i / 60 < 10 ? "0" : "") +
               std::to_string(i / 60) + ":" + std::string(i % 60 < 10 ? "0" : "") + std::to_string(i % 60) +
               ",1,1 2,1@" + std::to_string(100 + i) + ",1,2,6,1,Linia";
    };
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t children[2];
    for (int w = 0; w < 2; ++w) {
        children[w] = ::fork();
        ASSERT_GE(children[w], 0);
        if (children[w] == 0) {
            ::close(go[1]);
            char c;
            if (::read(go[0], &c, 1) < 0) ::_exit(2);  // both start when the pipe closes
            for (int i = 0; i < kLines; ++i)
                if (!AppendResult(File().string(), line(w, i), kKeep)) ::_exit(1);
            ::_exit(0);
        }
    }
    ::close(go[0]);
    ::close(go[1]);
    for (pid_t c : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(c, &status, 0), c);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto lines = Lines(File());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), kNaglowekWynikow);
    EXPECT_GE(lines.size() - 1, kKeep);
    EXPECT_LE(lines.size() - 1, kKeep + kKeep / 10 + 1);
    // A copy that finished first may have had all its lines rotated away; the last line
    // of the other is the file's last.
    EXPECT_TRUE(lines.back() == line(0, kLines - 1) || lines.back() == line(1, kLines - 1)) << lines.back();
    for (int w = 0; w < 2; ++w) {
        std::vector<std::string> mine;
        for (const std::string& l : lines)
            if (l.starts_with("2026-12-16 0" + std::to_string(w + 1))) mine.push_back(l);
        for (std::size_t k = 0; k < mine.size(); ++k)
            EXPECT_EQ(mine[mine.size() - 1 - k], line(w, kLines - 1 - static_cast<int>(k))) << "writer " << w;
    }
    EXPECT_EQ(Summarise(File().string(), Okres::Wszystko, kToday).broken, 0);
}

// The window's reading: every file read once gives the questions and what was skipped.
TEST_F(Folder, readingTheFileOnceGivesEveryPeriod) {
    Write(File(), std::string(kNaglowekWynikow) + "\n2026-12-16 09:00:00,2,2 5,2@800,1\n2026-12-01 09:00:00,2,2 5,,\nbad\n");
    const PlikWynikow f = ReadResults(File().string());
    ASSERT_EQ(f.questions.size(), 2u);
    EXPECT_EQ(f.broken, 1);
    EXPECT_EQ(Summarise(f, Okres::Dzis, kToday).questions, 1);
    EXPECT_EQ(Summarise(f, Okres::Wszystko, kToday).unansweredAll, 1);
}

// ------------------------------------------------------------ killed mid-game

TEST_F(Recording, aKilledProgramLosesAtMostTheQuestionUnderWay) {
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(done[0]);
        s.SetWyniki(true);
        Recorder rec(s, SystemClock(), [this] { return File().string(); });
        for (int i = 0;; ++i) {
            rec.QuestionStarted(i % 7, {i % 7, (i + 1) % 7});
            rec.Picked((i + 1) % 7);
            rec.Picked(i % 7);
            rec.QuestionEnded();
            const char one = 1;
            if (::write(done[1], &one, 1) != 1) ::_exit(1);  // one question ended and written
        }
    }
    ::close(done[1]);
    long ended = 0;
    char buf[256];
    while (ended < 200) {
        const ssize_t n = ::read(done[0], buf, sizeof buf);
        ASSERT_GT(n, 0);
        ended += n;
    }
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    for (ssize_t n; (n = ::read(done[0], buf, sizeof buf)) > 0;) ended += n;  // reported before the kill
    ::close(done[0]);

    const Podsumowanie p = Summarise(File().string(), Okres::Wszystko, LocalTime(SystemClock()()));
    EXPECT_EQ(p.broken, 0);
    EXPECT_GE(p.questions, ended);      // nothing that ended is lost
    EXPECT_LE(p.questions, ended + 1);  // the one under way, written but not yet reported
}

}  // namespace
