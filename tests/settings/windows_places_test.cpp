// Where the settings files live on Windows, from %APPDATA% and %PROGRAMDATA%.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/windows_places.h"

namespace drobinek {
namespace {

// One environment: the raw %APPDATA% and %PROGRAMDATA% values (nullptr when unset), the expected
// user file ("" when none) and the expected system files (empty when none).
struct PlaceCase {
    const char* what;
    const char* appData;
    const char* programData;
    std::string user;
    std::vector<std::string> system;
};
// Makes failures show the row's description.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

class WindowsPlacesOf : public testing::TestWithParam<PlaceCase> {};

TEST_P(WindowsPlacesOf, comeFromAbsoluteAppDataAndProgramData) {
    // WindowsPlaces gets the variable values directly, so each row tests only the checking and
    // joining.
    const MiejscaPliku m = WindowsPlaces(GetParam().appData, GetParam().programData);
    EXPECT_EQ(m.uzytkownika, GetParam().user);
    EXPECT_EQ(m.systemowe, GetParam().system);
}

// A usable base gets a backslash, then a fixed folder and file name. A trailing separator of
// either kind is replaced, never doubled, and forward slashes inside the base stay. Relative,
// drive-relative and driveless rooted bases, a bare double backslash, and empty or unset values
// all give no file.
INSTANTIATE_TEST_SUITE_P(
    Environment, WindowsPlacesOf,
    testing::Values(
        PlaceCase{"both set", R"(C:\Users\Ala\AppData\Roaming)", R"(C:\ProgramData)",
                  R"(C:\Users\Ala\AppData\Roaming\drobinekplus\drobinekplus.conf)",
                  {R"(C:\ProgramData\drobinekplus\drobinekplus.conf)"}},
        PlaceCase{"Polish letters and a trailing separator stay as given", "D:\\Użytkownicy\\Łucja\\", "e:/dane/",
                  "D:\\Użytkownicy\\Łucja\\drobinekplus\\drobinekplus.conf",
                  {"e:/dane\\drobinekplus\\drobinekplus.conf"}},
        PlaceCase{"a network share", R"(\\serwer\profile\ala)", nullptr,
                  R"(\\serwer\profile\ala\drobinekplus\drobinekplus.conf)", {}},
        PlaceCase{"unset", nullptr, nullptr, "", {}},
        PlaceCase{"empty", "", "", "", {}},
        PlaceCase{"relative or drive-relative paths give no file", R"(AppData\Roaming)", "C:ProgramData", "", {}},
        PlaceCase{"a rooted path without a drive gives no file", R"(\Users\Ala)", R"(\\)", "", {}}));

}  // namespace
}  // namespace drobinek
