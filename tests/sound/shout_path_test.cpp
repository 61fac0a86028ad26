// Where the Windows program finds its shout: the fixed path on C:, else under %SystemRoot%.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sound/glos.h"

namespace drobinek {
namespace {

constexpr char kFixed[] = R"(c:\windows\media\tada.wav)";

// Each case gives the SystemRoot value (null for unset), the set of paths that exist on the
// pretend disk, and the path that must come back.
struct ShoutCase {
    const char* what;
    const char* systemRoot;
    std::set<std::string> files;
    std::string want;
};
void PrintTo(const ShoutCase& c, std::ostream* os) { *os << c.what; }

class WindowsShout : public testing::TestWithParam<ShoutCase> {};

TEST_P(WindowsShout, isTheFixedPathFirstThenTheSystemFolders) {
    const auto& c = GetParam();
    // The existence check answers true only for paths in the case's set, so no real disk is
    // touched; the comparison is by exact string, letter case included.
    EXPECT_EQ(WindowsShoutPath(kFixed, c.systemRoot, [&c](const std::string& p) { return c.files.count(p) > 0; }),
              c.want);
}

// The fixed path wins whenever it exists; otherwise SystemRoot plus \Media\tada.wav is tried, a
// trailing separator not doubled; with no file found, SystemRoot null, or SystemRoot relative, the
// fixed path is returned.
INSTANTIATE_TEST_SUITE_P(
    Places, WindowsShout,
    testing::Values(
        ShoutCase{"Windows on C:", R"(C:\Windows)", {kFixed, R"(C:\Windows\Media\tada.wav)"}, kFixed},
        ShoutCase{"Windows on D:", R"(D:\Windows)", {R"(D:\Windows\Media\tada.wav)"}, R"(D:\Windows\Media\tada.wav)"},
        ShoutCase{"a trailing separator", R"(D:\WINNT\)", {R"(D:\WINNT\Media\tada.wav)"}, R"(D:\WINNT\Media\tada.wav)"},
        ShoutCase{"no tada anywhere keeps the fixed path", R"(D:\Windows)", {}, kFixed},
        ShoutCase{"SystemRoot unset", nullptr, {R"(\Media\tada.wav)"}, kFixed},
        ShoutCase{"a relative SystemRoot is not used", "Windows", {R"(Windows\Media\tada.wav)"}, kFixed}));

}  // namespace
}  // namespace drobinek
