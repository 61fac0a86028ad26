// The shout on a real (Wine) Windows: a new prefix has no c:\windows\media\tada.wav, so
// the shout is unavailable; once the file is there it is found, and a Windows whose
// system folder is elsewhere finds it under %SystemRoot%.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sound/glos.h"

namespace drobinek {
namespace {

namespace fs = std::filesystem;

constexpr char kFixed[] = R"(c:\windows\media\tada.wav)";

bool Exists(const std::string& p) { return ShoutAvailable(p); }

void WriteWav(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    // 44-byte header of a PCM WAV with 4 bytes of silence.
    const unsigned char wav[] = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                 1,   0,   1,   0,   0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0,
                                 'd', 'a', 't', 'a', 4, 0, 0, 0, 0, 0, 0, 0};
    out.write(reinterpret_cast<const char*>(wav), sizeof wav);
}

// One test, in order: the prefix's system folder is shared by every test of the run.
TEST(ShoutOnWindows, isAvailableOnlyWhenTadaExists) {
    const fs::path fixed(kFixed);
    std::error_code ec;
    fs::remove(fixed, ec);

    EXPECT_FALSE(ShoutAvailable(kFixed));
    EXPECT_EQ(WindowsShoutPath(kFixed, std::getenv("SystemRoot"), Exists), kFixed);

    WriteWav(fixed);
    EXPECT_TRUE(ShoutAvailable(kFixed));
    EXPECT_EQ(WindowsShoutPath(kFixed, std::getenv("SystemRoot"), Exists), kFixed);
    fs::remove(fixed, ec);
    EXPECT_FALSE(ShoutAvailable(kFixed));
}

TEST(ShoutOnWindows, isFoundUnderSystemRootWhenWindowsIsElsewhere) {
    const fs::path root = fs::temp_directory_path() / "drobinek-systemroot";
    fs::remove_all(root);
    WriteWav(root / "Media" / "tada.wav");
    const std::string rootText = root.string();
    const std::string found = WindowsShoutPath(R"(q:\windows\media\tada.wav)", rootText.c_str(), Exists);
    EXPECT_EQ(found, rootText + R"(\Media\tada.wav)");
    EXPECT_TRUE(ShoutAvailable(found));
    // A folder named tada.wav is no shout.
    fs::remove_all(root / "Media");
    fs::create_directories(root / "Media" / "tada.wav");
    EXPECT_EQ(WindowsShoutPath(R"(q:\windows\media\tada.wav)", rootText.c_str(), Exists), R"(q:\windows\media\tada.wav)");
    fs::remove_all(root);
}

}  // namespace
}  // namespace drobinek
