// The results file without a window: lines written and read back, hostile and huge
// files, rotation by whole lines, the recorder on a clock the test steps, a program
// killed in the middle of a game, and the summary the window shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
    EXPECT_EQ(Line(q), "2026-02-28 23:59:07,4,3 4 1 6,3@1520 4@2210 4@2900,0");
    EXPECT_EQ(ParseLine(Line(q)), q);
    const QuestionResult none{{2026, 12, 16, 0, 0, 0}, 0, {0}, {}};
    EXPECT_EQ(Line(none), "2026-12-16 00:00:00,0,0,,0");
    EXPECT_EQ(ParseLine(Line(none)), none);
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
        Hostile{"a_field_too_many", "2026-12-16 09:00:00,2,2 5,2@800,1,x"},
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
        "2026-12-16 09:03:00,5,4 5 1,,0\n"                // no answer
        "2026-12-10 09:00:00,4,4 5,4@9000,1\n"            // 6 days ago
        "2026-12-09 09:00:00,6,6 5,5@100 6@400,0\n";      // 7 days ago
    const Podsumowanie today = SummariseText(text, Okres::Dzis, kToday);
    EXPECT_EQ(today.questions, 4);
    EXPECT_EQ(today.asked[4], 3);
    EXPECT_EQ(today.firstRight[4], 1);
    EXPECT_EQ(today.Percent(4), 33);
    EXPECT_EQ(today.medianMs[4], 2000);  // of 1000, 2000, 3000
    EXPECT_EQ(today.asked[5], 1);
    EXPECT_EQ(today.Percent(5), 0);
    EXPECT_EQ(today.medianMs[5], -1);  // never answered
    EXPECT_EQ(today.Percent(6), -1);   // never asked
    EXPECT_EQ(today.confusion[4][5], 2);
    EXPECT_EQ(today.confusion[4][1], 1);
    EXPECT_EQ(today.confusion[4][4], 0);

    const Podsumowanie week = SummariseText(text, Okres::Tydzien, kToday);
    EXPECT_EQ(week.questions, 5);
    EXPECT_EQ(week.medianMs[4], 2500);  // of 1000, 2000, 3000, 9000
    const Podsumowanie all = SummariseText(text, Okres::Wszystko, kToday);
    EXPECT_EQ(all.questions, 6);
    EXPECT_EQ(all.confusion[6][5], 1);
}

TEST(Summary, exportHasOneRowPerNumber) {
    const Podsumowanie p = SummariseText("2026-12-16 09:00:00,4,4 5,5@700 4@3000,0\n2026-12-16 09:00:09,4,4 5,4@1000,1\n",
                                         Okres::Wszystko, kToday);
    const std::string text = ExportText(p);
    EXPECT_THAT(text, ::testing::StartsWith("liczba,pytania,dobrze_od_razu_proc,mediana_ms,pomylone_z_0,"));
    EXPECT_THAT(text, ::testing::HasSubstr("\n0,0,,,0,0,0,0,0,0,0\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("\n4,2,50,2000,0,0,0,0,0,1,0\n"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);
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
                                                       "2026-12-16 10:00:00,3,1 3 6,6@1200 3@2000,0",
                                                       "2026-12-16 10:00:03,0,0 2,,0"}));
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

// The longest line written is well below 1,024 bytes; the cut keeps a line of exactly
// 1,024 bytes (it counts as one broken line) and drops one of 1,025.
TEST_F(Folder, theCutKeepsLinesOfUpTo1024Bytes) {
    const std::string good = Line(Longest(64));
    ASSERT_LE(good.size(), 1024u);
    const std::string of1024 = good + std::string(1024 - good.size(), '9');
    const std::string of1025 = of1024 + "9";
    Write(File(), std::string(kNaglowekWynikow) + "\n" + good + "\n" + of1024 + "\n" + of1025 + "\n" + good + "\n");
    const Podsumowanie before = Summarise(File().string(), Okres::Wszystko, kToday);
    EXPECT_EQ(before.questions, 2);
    EXPECT_EQ(before.broken, 2);
    ASSERT_TRUE(KeepLast(File().string(), kNajwiecejPytan));
    EXPECT_EQ(Lines(File()), (std::vector<std::string>{std::string(kNaglowekWynikow), good, of1024, good}));
    EXPECT_EQ(Summarise(File().string(), Okres::Wszystko, kToday).broken, 1);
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
