// The results file on Windows: a UTF-8 path with Polish letters, the place under
// %APPDATA%, lines appended and read back, rotation by whole lines.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "results/wyniki.h"

namespace drobinek {
namespace {

namespace fs = std::filesystem;

class WindowsResultsFile : public testing::Test {
protected:
    void SetUp() override {
        // The folder name mixes a Polish letter with the process id, so the path is not plain
        // ASCII and parallel runs of the test do not share a folder.
        dir = fs::temp_directory_path() /
              fs::path(u8"drobinek-wyniki-Łucja-" + std::u8string(reinterpret_cast<const char8_t*>(
                                                         std::to_string(::GetCurrentProcessId()).c_str())));
        // Clears anything left from an earlier run that had the same process id.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(WindowsResultsFile, isUnderAppDataAndHoldsWholeLinesReadBack) {
    // Points APPDATA for this process at a subfolder whose name has Polish letters; _wputenv_s
    // returns 0 on success.
    ASSERT_EQ(_wputenv_s(L"APPDATA", (dir / u8"zażółć").wstring().c_str()), 0);
    const std::string path = ResultsPathFromEnvironment();
    // The returned std::string holds UTF-8 bytes, so it is copied byte by byte into a u8string
    // before it is compared as a path.
    EXPECT_EQ(fs::path(std::u8string(path.begin(), path.end())), dir / u8"zażółć" / "drobinekplus" / "wyniki.csv");
    // Seconds are padded to two digits: i = 5 gives 09:00:05.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(AppendResult(path, "2026-12-16 09:00:" + std::string(i < 10 ? "0" : "") + std::to_string(i) +
                                           ",2,2 5,5@400 2@" + std::to_string(900 + i) + ",0",
                                 10));
    std::string text;
    {
        // Binary mode reads the bytes exactly, with no CRLF translation.
        std::ifstream in(fs::path(std::u8string(path.begin(), path.end())), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // rfind from position 0 checks that the file starts with the header line.
    EXPECT_EQ(text.rfind(std::string(kNaglowekWynikow) + "\n", 0), 0u);
    // The last appended line must still be in the file after rotation.
    EXPECT_NE(text.find("2026-12-16 09:00:29,2,2 5,5@400 2@929,0\n"), std::string::npos);
    const Podsumowanie p = Summarise(path, Okres::Wszystko, CivilTime{2026, 12, 16, 12, 0, 0});
    EXPECT_GE(p.questions, 10);
    EXPECT_LE(p.questions, 12);
    EXPECT_EQ(p.broken, 0);
    // Every counted row lands in cell [2][5].
    EXPECT_EQ(p.confusion[2][5], p.questions);
    EXPECT_TRUE(ClearResults(path));
    EXPECT_FALSE(fs::exists(fs::path(std::u8string(path.begin(), path.end()))));
}

}  // namespace
}  // namespace drobinek
