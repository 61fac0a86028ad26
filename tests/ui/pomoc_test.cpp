// The --help text on each system and the manual page: both from the one table of keys
// and options, each naming its own system's places of the files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "settings/keys.h"
#include "start/pomoc.h"

namespace drobinek {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// One row of the parameterized suite: a label, the system whose help text is built, the paths that
// text must contain and the paths it must not contain.
struct Places {
    const char* name;
    System system;
    std::vector<const char*> named;
    std::vector<const char*> notNamed;
};
// Lets gtest print a row by its name in failure messages instead of dumping the struct's bytes.
void PrintTo(const Places& p, std::ostream* o) { *o << p.name; }

class HelpPlaces : public ::testing::TestWithParam<Places> {};

TEST_P(HelpPlaces, nameTheFilesOfTheirOwnSystemOnly) {
    // The help text is built once per row. Each named path must appear in it, and each notNamed
    // one must be absent. For example, the Linux row rejects any backslash, so no Windows-style
    // path can leak into it.
    const std::string help = Pomoc(GetParam().system);
    for (const char* p : GetParam().named) EXPECT_THAT(help, HasSubstr(p));
    for (const char* p : GetParam().notNamed) EXPECT_THAT(help, Not(HasSubstr(p)));
}

// The name generator takes row.param.name, so the two cases are reported as .../linux and
// .../windows.
INSTANTIATE_TEST_SUITE_P(
    Systems, HelpPlaces,
    ::testing::Values(
        Places{"linux",
               System::Linux,
               {"$XDG_CONFIG_HOME/drobinekplus/drobinekplus.conf", "/etc/xdg/drobinekplus/drobinekplus.conf",
                "$XDG_CONFIG_DIRS", "$XDG_DATA_HOME/drobinekplus/wyniki.csv",
                "$XDG_CONFIG_HOME/drobinekplus/dzieci.conf", "$XDG_CONFIG_HOME/drobinekplus/dzieci/<id>.conf",
                "$XDG_DATA_HOME/drobinekplus/dzieci/<id>/wyniki.csv"},
               {"%APPDATA%", "%PROGRAMDATA%", "%LOCALAPPDATA%", "\\"}},
        Places{"windows",
               System::Windows,
               {"%APPDATA%\\drobinekplus\\drobinekplus.conf", "%PROGRAMDATA%\\drobinekplus\\drobinekplus.conf",
                "%APPDATA%\\drobinekplus\\wyniki.csv", "%LOCALAPPDATA%\\drobinekplus\\drobinekplus.log",
                "%APPDATA%\\drobinekplus\\dzieci.conf", "%APPDATA%\\drobinekplus\\dzieci\\<id>.conf",
                "%APPDATA%\\drobinekplus\\dzieci\\<id>\\wyniki.csv"},
               {"XDG", "/etc/", "~/"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Help, listsEveryOptionAndEveryKeyWithItsValuesAndMeaningOnBothSystems) {
    for (System s : {System::Linux, System::Windows}) {
        const std::string help = Pomoc(s);
        for (const Option& o : kOptions) EXPECT_THAT(help, HasSubstr(std::string(o.name)));
        // Each key must stand on a line of its own: two spaces, then name=values, an en dash, and
        // the meaning, up to the newline. A key left out of the text, or merged into another line,
        // fails.
        for (const SettingKey& k : kSettingKeys)
            EXPECT_THAT(help, HasSubstr("\n  " + std::string(k.name) + "=" + ValuesText(k) + " – " +
                                        std::string(k.meaning) + "\n"));
        EXPECT_THAT(help, HasSubstr("UTF-16"));
    }
}

TEST(ManualPage, holdsTheSameOptionsAndKeysAsTheHelpInGroff) {
    const std::string page = ManualPage("1.2.3", "/usr/share/doc/drobinekplus/pomoc.html");
    // The version string passed in must reach the fourth field of the .TH header.
    EXPECT_THAT(page, ::testing::StartsWith(".TH DROBINEKPLUS 1 \"\" \"DrobinekPlus 1.2.3\""));
    EXPECT_THAT(page, HasSubstr("\n.SH NAZWA\ndrobinekplus \\- "));
    // Hyphens in options are written as \- so that groff prints them as minus signs and not as
    // typographic hyphens.
    EXPECT_THAT(page, HasSubstr(".B \\-h, \\-\\-help\n"));
    EXPECT_THAT(page, HasSubstr(".B \\-\\-version\n"));
    for (const SettingKey& k : kSettingKeys)
        EXPECT_THAT(page, HasSubstr(".BI " + std::string(k.name) + "= " + ValuesText(k) + "\n"));
    EXPECT_THAT(page, HasSubstr("$XDG_CONFIG_HOME/drobinekplus/drobinekplus.conf"));
    EXPECT_THAT(page, HasSubstr(".I $XDG_CONFIG_HOME/drobinekplus/dzieci/<id>.conf\n"));
    EXPECT_THAT(page, HasSubstr(".I $XDG_DATA_HOME/drobinekplus/dzieci/<id>/wyniki.csv\n"));
    EXPECT_THAT(page, HasSubstr("/usr/share/doc/drobinekplus/pomoc.html"));
    // Only the Linux places appear in the manual page.
    EXPECT_THAT(page, Not(HasSubstr("%APPDATA%")));
    // No line a reader of the source would take for a request it is not.
    std::size_t at = 0;
    // Steps past each newline and stops when that newline is the last character. The check then
    // falls on the first character of every following line, which must not be an apostrophe.
    while ((at = page.find('\n', at)) != std::string::npos && ++at < page.size())
        EXPECT_NE(page[at], '\'') << page.substr(at, 40);
}

}  // namespace
}  // namespace drobinek
