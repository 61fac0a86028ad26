// The settings file through the Windows API: UTF-8 paths with Polish letters, a folder or
// a hostile file in the file's place, a save that replaces the file whole, removal.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "settings/windows_places.h"
#include "settings/plik_ustawien.h"

namespace drobinek {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::IsEmpty;

// Turns a path into its UTF-8 bytes held in a std::string, the form that SaveText, CzytajPlik and
// Usun take. For example, "Ł" becomes the two bytes C5 81, as checked further down.
std::string Utf8(const fs::path& p) {
    const std::u8string s = p.u8string();
    return {reinterpret_cast<const char*>(s.data()), s.size()};
}

// A fresh folder whose name has Polish letters; removed afterwards.
class WindowsSettingsFile : public testing::Test {
protected:
    // The process id is added to the folder name so that runs at the same time do not share a
    // folder. Anything left by an earlier run is removed first.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              fs::path(u8"drobinek-Łucja-" + std::u8string(reinterpret_cast<const char8_t*>(
                                                  std::to_string(::GetCurrentProcessId()).c_str())));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The file sits in a subfolder that does not exist at first, so a save has to create it.
    fs::path File() const { return dir / u8"zażółć" / "drobinekplus.conf"; }
    // Binary mode stops Windows from turning '\n' into "\r\n". Sizes and contents then reach the
    // disk exactly as given, which the size and NUL cases depend on.
    void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    fs::path dir;
    // Collects every message the code under test logs. Tests either search it for a phrase or
    // require it to be empty.
    std::ostringstream log;
};

TEST_F(WindowsSettingsFile, savesIntoNewFoldersAndReadsBackTheSameText) {
    RekordUstawien r;
    r.pola.Poziom = 4;
    r.pola.Nagroda = Nagroda::Oklaski;
    ASSERT_TRUE(SaveText(Tekst(r), Utf8(File()), log)) << log.str();
    const auto text = CzytajPlik(Utf8(File()), log);
    ASSERT_TRUE(text) << log.str();
    EXPECT_EQ(*text, Tekst(r));
    EXPECT_THAT(log.str(), IsEmpty());
}

// After the save, exactly one regular file in the folder means the temporary file used for the
// replacement is gone.
TEST_F(WindowsSettingsFile, aSaveReplacesTheOldFileAndLeavesNoTemporaryFile) {
    Write(File(), "[Ustawienia]\nPoziom=2\n");
    RekordUstawien r;
    r.pola.Poziom = 5;
    ASSERT_TRUE(SaveText(Tekst(r), Utf8(File()), log)) << log.str();
    EXPECT_EQ(CzytajPlik(Utf8(File()), log), Tekst(r));
    int files = 0;
    for (const auto& e : fs::directory_iterator(File().parent_path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

// A save killed before its move leaves "<name>.<process>-<count>.tmp"; the next save
// removes such files, and nothing else.
TEST_F(WindowsSettingsFile, theNextSaveRemovesTemporaryFilesLeftBehindAndNothingElse) {
    // Only names of the form "drobinekplus.conf.<digits>-<digits>.tmp" may go, here 4242-1 and
    // 7-19. Names with a non-digit part (42-x), with no dash (42), with a negative number (-1),
    // with another suffix (.bak), or with another base name (other.conf) must stay.
    const fs::path d = File().parent_path();
    for (const char* n : {"drobinekplus.conf.4242-1.tmp", "drobinekplus.conf.7-19.tmp", "drobinekplus.conf.bak",
                          "drobinekplus.conf.42-x.tmp", "drobinekplus.conf.42.tmp", "drobinekplus.conf.-1.tmp",
                          "other.conf.4242-1.tmp"})
        Write(d / n, "[Ustawienia]\n");
    // A folder with a matching name must also stay, since only files are cleaned up.
    fs::create_directories(d / "drobinekplus.conf.5-5.tmp");
    ASSERT_TRUE(SaveText(Tekst(RekordUstawien{}), Utf8(File()), log)) << log.str();
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(d)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"drobinekplus.conf", "drobinekplus.conf.-1.tmp",
                                              "drobinekplus.conf.42-x.tmp", "drobinekplus.conf.42.tmp",
                                              "drobinekplus.conf.5-5.tmp", "drobinekplus.conf.bak",
                                              "other.conf.4242-1.tmp"}));
}

// The save fails and says so in the log, and the folder standing where the file belongs is left
// untouched.
TEST_F(WindowsSettingsFile, aSaveIntoAFolderInTheFilesPlaceFailsAndSaysSo) {
    fs::create_directories(File());
    EXPECT_FALSE(SaveText(Tekst(RekordUstawien{}), Utf8(File()), log));
    EXPECT_THAT(log.str(), HasSubstr("nie zapisano ustawień"));
    EXPECT_TRUE(fs::is_directory(File()));
}

// A relative name and an empty name are both refused. The log line names APPDATA, the variable the
// user's place comes from.
TEST_F(WindowsSettingsFile, aSaveWithoutAnAbsolutePathNamesAppData) {
    EXPECT_FALSE(SaveText(Tekst(RekordUstawien{}), "drobinekplus.conf", log));
    EXPECT_FALSE(SaveText(Tekst(RekordUstawien{}), "", log));
    EXPECT_THAT(log.str(), HasSubstr("(APPDATA)"));
}

// One read case: what to write, whether the read should succeed, and what the log should say.
struct ReadCase {
    const char* what;
    std::string content;     // written to the file; "<dir>" puts a folder there
    bool read;               // the content comes back
    const char* logged;      // a part of the log line, or "" for none
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

class WindowsSettingsRead : public WindowsSettingsFile, public testing::WithParamInterface<ReadCase> {};

TEST_P(WindowsSettingsRead, readsOnlyARegularTextFileOfAtMost64KiB) {
    const ReadCase& c = GetParam();
    if (c.content == "<dir>")
        fs::create_directories(File());
    else
        Write(File(), c.content);
    const auto text = CzytajPlik(Utf8(File()), log);
    EXPECT_EQ(text.has_value(), c.read);
    if (c.read) {
        EXPECT_EQ(*text, c.content);
    }
    // An empty "logged" means the read must log nothing at all.
    if (*c.logged)
        EXPECT_THAT(log.str(), HasSubstr(c.logged));
    else
        EXPECT_THAT(log.str(), IsEmpty());
}

// A file of exactly kNajwiekszyPlik bytes is read, and one byte more is refused. The NUL case
// passes a length of 10 (8 characters, the NUL and '\n') because the const char* constructor would
// stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Files, WindowsSettingsRead,
    testing::Values(ReadCase{"a small file", "[Ustawienia]\r\nPoziom=3\r\n", true, ""},
                    ReadCase{"exactly the largest size", std::string(kNajwiekszyPlik, 'x'), true, ""},
                    ReadCase{"one byte too large", std::string(kNajwiekszyPlik + 1, 'x'), false, "plik za duży"},
                    ReadCase{"a NUL byte", std::string("Poziom=3\0\n", 10), false, "plik binarny"},
                    ReadCase{"a folder", "<dir>", false, "to nie jest zwykły plik"}));

// A school's file saved by Notepad as "Unicode" (UTF-16 LE, byte-order mark, CRLF) in
// the system place, read under the user's: honoured key by key.
TEST_F(WindowsSettingsFile, aUtf16SchoolFileIsHonoured) {
    // The file is built as UTF-16 LE: the byte-order mark FF FE, then each code unit low byte
    // first. For example, 'K' (0x004B) becomes 4B 00.
    const std::u16string text = u"; Ustawienia szkoły\r\n[Ustawienia]\r\nKsztalt=Romby\r\nZero=true\r\n";
    std::string bytes = "\xFF\xFE";
    for (char16_t u : text) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    // The school file is given as the system place, and the user's file does not exist, so every
    // value read must come from the school file.
    const fs::path school = dir / u"Dane programów" / "drobinekplus.conf";
    Write(school, bytes);
    const RekordUstawien r = CzytajRekord(MiejscaPliku{Utf8(File()), {Utf8(school)}}, RekordUstawien{}, log);
    // "Romby" in the file must come back as Ksztalt::Diamond.
    EXPECT_EQ(r.pola.Ksztalt, Ksztalt::Diamond);
    EXPECT_TRUE(r.pola.Zero);
    EXPECT_THAT(log.str(), IsEmpty());
}

// Both a missing file and a missing chain of folders give no content, and neither is logged.
TEST_F(WindowsSettingsFile, aMissingFileOrFolderIsSkippedSilently) {
    EXPECT_FALSE(CzytajPlik(Utf8(File()), log));
    EXPECT_FALSE(CzytajPlik(Utf8(dir / "brak" / "brak" / "x.conf"), log));
    EXPECT_THAT(log.str(), IsEmpty());
}

// Removing a file that is not there counts as success.
TEST_F(WindowsSettingsFile, removesTheFileButNeverAFolder) {
    EXPECT_TRUE(Usun(Utf8(File()), log));  // nothing there
    Write(File(), "x");
    EXPECT_TRUE(Usun(Utf8(File()), log));
    EXPECT_FALSE(fs::exists(File()));
    fs::create_directories(File());
    EXPECT_FALSE(Usun(Utf8(File()), log));
    EXPECT_THAT(log.str(), HasSubstr("w miejscu pliku jest katalog"));
    EXPECT_TRUE(fs::is_directory(File()));
}

// The places come from the wide environment, so a profile folder with Polish letters
// reaches the file whole.
TEST_F(WindowsSettingsFile, placesComeFromAppDataAndProgramDataInUtf8) {
    // The variables are set through the wide API, so "Ł" reaches MiejscaZeSrodowiska as a wide
    // character and must come out as the UTF-8 bytes C5 81.
    ASSERT_EQ(::_wputenv_s(L"APPDATA", L"C:\\Users\\Łucja\\AppData\\Roaming"), 0);
    ASSERT_EQ(::_wputenv_s(L"PROGRAMDATA", L"C:\\ProgramData"), 0);
    const MiejscaPliku m = MiejscaZeSrodowiska();
    EXPECT_EQ(m.uzytkownika, "C:\\Users\\\xC5\x81ucja\\AppData\\Roaming\\drobinekplus\\drobinekplus.conf");
    // PROGRAMDATA gives exactly one system place, in a drobinekplus subfolder just like the user's
    // place.
    EXPECT_THAT(m.systemowe, testing::ElementsAre("C:\\ProgramData\\drobinekplus\\drobinekplus.conf"));
}

}  // namespace
}  // namespace drobinek
