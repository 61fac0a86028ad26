// The one absolute-path rule of each system, which every place built from the
// environment goes through (settings files, results file, the shout, the runtime folder).
#include <gtest/gtest.h>

#include <string>

#include "settings/absolute_path.h"

namespace drobinek {
namespace {

// One row of the table: a path and the answer each of the two rules must give for it. `what` is
// also the generated test name, so it must be unique and made only of letters, digits and
// underscores.
struct PathCase {
    const char* what;
    std::string path;
    bool windows;  // absolute on Windows
    bool posix;    // absolute on Linux
};
// gtest calls this to show a parameter, so only the label is printed, not a path full of
// backslashes and non-ASCII bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.what; }

class AbsolutePath : public testing::TestWithParam<PathCase> {};

// Both rules are checked on every row, so each row fixes both systems' answers at once. For
// example, "//serwer/profile" is absolute under both, while "\\serwer\profile" is absolute only
// under Windows.
TEST_P(AbsolutePath, followsEachSystemsRule) {
    EXPECT_EQ(IsAbsoluteWindowsPath(GetParam().path), GetParam().windows);
    EXPECT_EQ(IsAbsolutePosixPath(GetParam().path), GetParam().posix);
}

// Rows such as "1:\Windows" and "Ł:\dane" pin down that only an ASCII letter counts as a drive.
// "C:dane" and "C:" show that a drive needs a following separator. "\\" alone and "\\\serwer" show
// that a share needs a name right after exactly two backslashes.
INSTANTIATE_TEST_SUITE_P(
    Paths, AbsolutePath,
    testing::Values(PathCase{"driveWithBackslash", R"(C:\Windows)", true, false},
                    PathCase{"lowerDriveWithSlash", "d:/dane", true, false},
                    PathCase{"driveRootAlone", R"(E:\)", true, false},
                    PathCase{"digitInPlaceOfADriveLetter", R"(1:\Windows)", false, false},
                    PathCase{"polishLetterInPlaceOfADriveLetter", "Ł:\\dane", false, false},
                    PathCase{"driveRelative", "C:dane", false, false},
                    PathCase{"driveAlone", "C:", false, false},
                    PathCase{"share", R"(\\serwer\profile)", true, false},
                    PathCase{"shareWithSlashes", "//serwer/profile", true, true},
                    PathCase{"deviceNamespace", R"(\\?\C:\Windows)", true, false},
                    PathCase{"threeBackslashes", R"(\\\serwer)", false, false},
                    PathCase{"twoBackslashesAlone", R"(\\)", false, false},
                    PathCase{"mixedSeparatorsAreNoShare", R"(\/serwer)", false, false},
                    PathCase{"rootOfTheCurrentDrive", R"(\Users\Ala)", false, false},
                    PathCase{"posixRoot", "/", false, true},
                    PathCase{"posixHome", "/home/ala", false, true},
                    PathCase{"relative", "dane/drobinekplus", false, false},
                    PathCase{"dotRelative", "./dane", false, false},
                    PathCase{"tildeIsNoRoot", "~/dane", false, false},
                    PathCase{"empty", "", false, false}),
    [](const testing::TestParamInfo<PathCase>& c) { return std::string(c.param.what); });

}  // namespace
}  // namespace drobinek
