// The log of warnings: lines with their time, rotation within its bound, hostile text,
// the stream, and the Windows place from LOCALAPPDATA.  Plain C++: also run under Wine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "log/warnings.h"

namespace drobinek {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Converts a path to its UTF-8 bytes in a plain std::string, because u8string yields char8_t; this
// lets the Polish folder names reach LogFile as UTF-8.
std::string Utf8(const fs::path& p) {
    const std::u8string s = p.u8string();
    return {reinterpret_cast<const char*>(s.data()), s.size()};
}

// Reads in binary mode so that "\r\n" endings survive for Lines to check; a missing file reads as
// an empty string.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

#ifdef _WIN32
const std::string kEnd = "\r\n";
#else
const std::string kEnd = "\n";
#endif

// Cuts off one line and its kEnd at a time; whatever remains must be empty. For example, "a\nb\n"
// gives {"a","b"}, while "a\nb" gives {"a"} and a failure because the last line lacks its ending.
std::vector<std::string> Lines(const fs::path& p) {
    std::vector<std::string> out;
    std::string t = Read(p);
    for (std::size_t at; (at = t.find(kEnd)) != std::string::npos; t.erase(0, at + kEnd.size()))
        out.push_back(t.substr(0, at));
    EXPECT_EQ(t, "") << "every line ends";
    return out;
}

// A fresh folder with Polish letters in its name (a Windows profile may have them).
class LogFolder : public ::testing::Test {
protected:
    // The random number keeps runs apart, and remove_all clears any leftover folder of the same
    // name. The Łódź subfolder in File() is not created here, so the first test shows that LogFile
    // makes it.
    void SetUp() override {
        std::random_device r;
        dir = fs::temp_directory_path() / fs::path(u8"drobinek-dziennik-żółw-" + std::u8string(
                                                        reinterpret_cast<const char8_t*>(std::to_string(r()).c_str())));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path File() const { return dir / u8"Łódź" / "drobinekplus.log"; }
    fs::path Older() const { return dir / u8"Łódź" / "drobinekplus.log.1"; }
    // A fixed time makes each line's prefix known exactly.
    static std::string Clock() { return "2026-12-16 10:00:00"; }
    fs::path dir;
};

TEST_F(LogFolder, eachLineBeginsWithItsTimeAndTheFolderIsMade) {
    LogFile log(Utf8(File()), kLogLimit, Clock);
    log.Write("drobinekplus: pierwsza uwaga");
    log.Write("drobinekplus: druga uwaga");
    EXPECT_THAT(Lines(File()), ElementsAre("2026-12-16 10:00:00 drobinekplus: pierwsza uwaga",
                                           "2026-12-16 10:00:00 drobinekplus: druga uwaga"));
    EXPECT_EQ(log.written(), 2);
}

TEST_F(LogFolder, aFullFileBecomesTheOlderOneAndBothStayWithinTheirBound) {
    constexpr std::size_t kLimit = 200;
    LogFile log(Utf8(File()), kLimit, Clock);
    for (int i = 0; i < 100; ++i) log.Write("uwaga " + std::to_string(i));
    EXPECT_LE(fs::file_size(File()), kLimit);
    EXPECT_LE(fs::file_size(Older()), kLimit);
    const std::vector<std::string> now = Lines(File()), older = Lines(Older());
    ASSERT_FALSE(now.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(now.back(), "2026-12-16 10:00:00 uwaga 99") << "the newest is kept";
    // When now holds uwaga k through 99, k is 100 - now.size(), so the older file ends at k - 1.
    // For example, five newer lines (95 to 99) mean the older file ends with "uwaga 94".
    EXPECT_THAT(older.back(), HasSubstr("uwaga " + std::to_string(99 - static_cast<int>(now.size()))))
        << "the older file ends where the newer begins";
    EXPECT_EQ(std::distance(fs::directory_iterator(File().parent_path()), fs::directory_iterator()), 2)
        << "no third file";
    EXPECT_EQ(log.written(), 100);
}

// Control characters are expected to become '?', text after a newline to be dropped, and overlong
// text to be cut.
TEST_F(LogFolder, aHostileLineIsShownSafelyAndCut) {
    LogFile log(Utf8(File()), kLogLimit, Clock);
    log.Write("zła\x1b[2J wartość\x07");
    log.Write("pierwsza\nudawana druga");
    log.Write(std::string(3 * kLogLine, 'x'));
    const std::vector<std::string> lines = Lines(File());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "2026-12-16 10:00:00 zła?[2J wartość?");
    EXPECT_EQ(lines[1], "2026-12-16 10:00:00 pierwsza");
    // The cut line is the time prefix, then kLogLine characters, then 3 more.
    EXPECT_EQ(lines[2].size(), std::string("2026-12-16 10:00:00 ").size() + kLogLine + 3);
}

TEST_F(LogFolder, aStreamHandsOnEachWholeLineAndTheLastAtItsEnd) {
    LogFile log(Utf8(File()), kLogLimit, Clock);
    {
        LogStream s(log);
        s << "drobinekplus: " << Utf8(File()) << ": poza zakresem\n" << "Kolor=" << 7;
        // While the stream lives, only the line ended by "\n" is written; "Kolor=7" goes out when
        // s is destroyed at the brace.
        EXPECT_EQ(log.written(), 1);
    }
    EXPECT_THAT(Lines(File()), ElementsAre("2026-12-16 10:00:00 drobinekplus: " + Utf8(File()) + ": poza zakresem",
                                           "2026-12-16 10:00:00 Kolor=7"));
}

TEST_F(LogFolder, aFileThatCannotBeWrittenIsSilent) {
    // With a folder in the file's place every write fails, so the count stays 0 and the folder is
    // left as it was.
    fs::create_directories(File());  // a folder in the file's place
    LogFile log(Utf8(File()), kLogLimit, Clock);
    log.Write("uwaga");
    EXPECT_EQ(log.written(), 0);
    EXPECT_TRUE(fs::is_directory(File()));
}

// The warnings target is process-wide. Setting "" sends warnings back to stderr and resets the
// count to 0, so this test leaves the state as it found it.
TEST_F(LogFolder, theProcessWarningsGoToTheFileOnceAskedAndBackToStderr) {
    WarningsToFile(Utf8(File()));
    EXPECT_EQ(WarningsFile(), Utf8(File()));
    Warnings() << "drobinekplus: jedna\n";
    Warnings() << "drobinekplus: druga\n";
    EXPECT_EQ(WarningsWritten(), 2);
    WarningsToFile("");
    EXPECT_EQ(WarningsFile(), "");
    EXPECT_EQ(WarningsWritten(), 0);
    const std::vector<std::string> lines = Lines(File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[1], HasSubstr(" drobinekplus: druga"));
}

struct Place {
    const char* name;
    const char* localAppData;
    std::string want;
};
// This makes gtest print a row by its name rather than its bytes.
void PrintTo(const Place& p, std::ostream* o) { *o << p.name; }

class LogPlace : public ::testing::TestWithParam<Place> {};

TEST_P(LogPlace, isAbsoluteOrNone) { EXPECT_EQ(LogPath(GetParam().localAppData), GetParam().want); }

// Paths with a drive, with a trailing separator, or on a share get the app folder and file
// appended, without a doubled separator. Relative, drive-relative, empty and null values give "".
// The lambda turns each row's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Values, LogPlace,
    ::testing::Values(
        Place{"profile", "C:\\Users\\\xC5\x81ucja\\AppData\\Local",
              "C:\\Users\\\xC5\x81ucja\\AppData\\Local\\drobinekplus\\drobinekplus.log"},
        Place{"trailing_separator", "D:\\Dane\\", "D:\\Dane\\drobinekplus\\drobinekplus.log"},
        Place{"share", "\\\\serwer\\profile", "\\\\serwer\\profile\\drobinekplus\\drobinekplus.log"},
        Place{"relative", "AppData\\Local", ""}, Place{"drive_relative", "C:AppData", ""},
        Place{"empty", "", ""}, Place{"unset", nullptr, ""}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace drobinek
