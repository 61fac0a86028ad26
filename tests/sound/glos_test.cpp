// Which clip speaks a number, what the reward plays, and the shout-file test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "sound/clips.h"
#include "sound/glos.h"
#include "support/fakes.h"

namespace drobinek {

// Lets gtest print a Pronounce as its number in failure messages; it sits in namespace drobinek so
// argument-dependent lookup finds it for the enum.
void PrintTo(Pronounce p, std::ostream* os) { *os << "Pronounce " << static_cast<int>(p); }

namespace {

using test::RecordingPlayer;

// --- WordClipName ----------------------------------------------------------------

struct ZeroCase {
    Pronounce pronounce;
    const char* clip;
};
// Prints the expected clip name, so a failing case shows which zero word it was about.
void PrintTo(const ZeroCase& c, std::ostream* os) { *os << c.clip; }

class WordClipNameForZero : public testing::TestWithParam<ZeroCase> {};

// For the text "0" the Pronounce setting picks the clip. ClipData must return bytes for that name,
// so every name the rule gives has an embedded clip behind it.
TEST_P(WordClipNameForZero, followsPronounceAndNamesAnEmbeddedClip) {
    const std::string name = WordClipName("0", GetParam().pronounce);
    EXPECT_EQ(name, GetParam().clip);
    EXPECT_FALSE(ClipData(name).empty()) << name;
}

// The test name is the clip string, e.g. "s_nic". Each of the four names is distinct and uses only
// letters, digits and underscores, as gtest needs.
INSTANTIATE_TEST_SUITE_P(AllPronounce, WordClipNameForZero,
                         testing::Values(ZeroCase{Pronounce::Zero, "s_0"}, ZeroCase{Pronounce::Nic, "s_nic"},
                                         ZeroCase{Pronounce::Puste, "s_puste"},
                                         ZeroCase{Pronounce::NieMa, "s_niema"}),
                         [](const testing::TestParamInfo<ZeroCase>& c) { return std::string(c.param.clip); });

// Every target from 1 to 6 is paired with every Pronounce value, so Pronounce must change nothing
// outside the text "0".
class WordClipNameForOneToSix : public testing::TestWithParam<std::tuple<int, Pronounce>> {};

TEST_P(WordClipNameForOneToSix, ignoresPronounceAndNamesAnEmbeddedClip) {
    // Keyed by the text, not the number, since WordClipName takes text. .at throws on a missing
    // key, which gtest reports as a failure.
    static const std::map<std::string, std::string> expected = {
        {"1", "s_1"}, {"2", "s_2"}, {"3", "s_3"}, {"4", "s_4"}, {"5", "s_5"}, {"6", "s_6"}};
    const auto [target, pronounce] = GetParam();
    const std::string text = std::to_string(target);
    const std::string name = WordClipName(text, pronounce);
    EXPECT_EQ(name, expected.at(text));
    EXPECT_FALSE(ClipData(name).empty()) << name;
}

// Range(1, 7) is half-open, so it gives 1 to 6. Combined with four Pronounce values this makes 24
// cases.
INSTANTIATE_TEST_SUITE_P(Targets, WordClipNameForOneToSix,
                         testing::Combine(testing::Range(1, 7),
                                          testing::Values(Pronounce::Zero, Pronounce::Nic, Pronounce::Puste,
                                                          Pronounce::NieMa)),
                         [](const testing::TestParamInfo<std::tuple<int, Pronounce>>& c) {
                             // Pronounce has no printable name here, so the case name uses its
                             // number, e.g. "target3_pronounce1".
                             return "target" + std::to_string(std::get<0>(c.param)) + "_pronounce" +
                                    std::to_string(static_cast<int>(std::get<1>(c.param)));
                         });

// Each language has its own word for every target and for each choice of the word for
// 0: the Polish names stay as they were, Ukrainian ones start "uk_", English ones "en_".
struct LanguageCase {
    Jezyk jezyk;
    const char* text;
    Pronounce pronounce;
    const char* clip;
};
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.clip; }

class WordClipNameInLanguage : public testing::TestWithParam<LanguageCase> {};

// Checks two overloads. One takes the language and Pronounce directly; the other reads both from a
// settings object. They must agree on the same name.
TEST_P(WordClipNameInLanguage, namesThatLanguagesEmbeddedClip) {
    const LanguageCase& c = GetParam();
    const std::string name = WordClipName(c.text, c.pronounce, c.jezyk);
    EXPECT_EQ(name, c.clip);
    EXPECT_FALSE(ClipData(name).empty()) << name;

    TUstawienia u;  // the same, read from the settings
    // Both settings are set before the call; the language alone would leave Pronounce at whatever
    // the settings object starts with.
    u.SetJezykGlosu(c.jezyk);
    u.SetPronounce(c.pronounce);
    EXPECT_EQ(WordClipName(c.text, u), c.clip);
}

// Only two Polish cases are here, because the unprefixed names are covered above. For Ukrainian
// and English, each target 1 to 6 and all four zero words appear once.
INSTANTIATE_TEST_SUITE_P(
    Languages, WordClipNameInLanguage,
    testing::Values(LanguageCase{Jezyk::Pl, "3", Pronounce::Nic, "s_3"},
                    LanguageCase{Jezyk::Pl, "0", Pronounce::NieMa, "s_niema"},
                    LanguageCase{Jezyk::Uk, "1", Pronounce::Zero, "uk_1"},
                    LanguageCase{Jezyk::Uk, "2", Pronounce::Zero, "uk_2"},
                    LanguageCase{Jezyk::Uk, "3", Pronounce::Puste, "uk_3"},
                    LanguageCase{Jezyk::Uk, "4", Pronounce::Zero, "uk_4"},
                    LanguageCase{Jezyk::Uk, "5", Pronounce::Zero, "uk_5"},
                    LanguageCase{Jezyk::Uk, "6", Pronounce::NieMa, "uk_6"},
                    LanguageCase{Jezyk::Uk, "0", Pronounce::Zero, "uk_0"},
                    LanguageCase{Jezyk::Uk, "0", Pronounce::Nic, "uk_nic"},
                    LanguageCase{Jezyk::Uk, "0", Pronounce::Puste, "uk_puste"},
                    LanguageCase{Jezyk::Uk, "0", Pronounce::NieMa, "uk_niema"},
                    LanguageCase{Jezyk::En, "1", Pronounce::Zero, "en_1"},
                    LanguageCase{Jezyk::En, "2", Pronounce::Zero, "en_2"},
                    LanguageCase{Jezyk::En, "3", Pronounce::Zero, "en_3"},
                    LanguageCase{Jezyk::En, "4", Pronounce::Nic, "en_4"},
                    LanguageCase{Jezyk::En, "5", Pronounce::Zero, "en_5"},
                    LanguageCase{Jezyk::En, "6", Pronounce::Zero, "en_6"},
                    LanguageCase{Jezyk::En, "0", Pronounce::Zero, "en_0"},
                    LanguageCase{Jezyk::En, "0", Pronounce::Nic, "en_nic"},
                    LanguageCase{Jezyk::En, "0", Pronounce::Puste, "en_puste"},
                    LanguageCase{Jezyk::En, "0", Pronounce::NieMa, "en_niema"}),
    [](const testing::TestParamInfo<LanguageCase>& c) { return std::string(c.param.clip); });

// The rule compares text, not numbers: "00" is not zero.
TEST(WordClipName, comparesTextNotNumber) { EXPECT_EQ(WordClipName("00", Pronounce::Nic), "s_00"); }

// --- PlayAward -------------------------------------------------------------------

struct AwardCase {
    // The award whose sound is checked.
    Nagroda award;
    // The exact, ordered calls the recording player must see: "clip:" plus a clip name, or "file:"
    // plus a path. An empty list means nothing was played.
    std::vector<std::string> calls;
};
void PrintTo(const AwardCase& c, std::ostream* os) { *os << "Nagroda " << static_cast<int>(c.award); }

class PlayAwardFor : public testing::TestWithParam<AwardCase> {};

// The shout path is given explicitly, so the expected "file:" entry does not depend on the
// configured path. Comparing the whole vector also catches a sound played twice.
TEST_P(PlayAwardFor, playsTheRewardSoundOnce) {
    RecordingPlayer player;
    PlayAward(player, GetParam().award, "/some/shout.oga");
    EXPECT_EQ(player.played, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(AllNagroda, PlayAwardFor,
                         testing::Values(AwardCase{Nagroda::Oklaski, {"clip:oklaski"}},
                                         AwardCase{Nagroda::Okrzyk, {"file:/some/shout.oga"}},
                                         AwardCase{Nagroda::NoAward, {}}),
                         [](const testing::TestParamInfo<AwardCase>& c) {
                             // NoAward breaks out to the return after the switch, so every path
                             // through the lambda yields a unique name.
                             switch (c.param.award) {
                                 case Nagroda::Okrzyk: return "Okrzyk";
                                 case Nagroda::Oklaski: return "Oklaski";
                                 case Nagroda::NoAward: break;
                             }
                             return "NoAward";
                         });

// Without a path argument, the shout comes from ShoutPath(). Applause must also name a clip that
// exists, not just any name.
TEST(PlayAward, shoutDefaultsToTheConfiguredPathAndApplauseIsEmbedded) {
    RecordingPlayer player;
    PlayAward(player, Nagroda::Okrzyk);
    EXPECT_EQ(player.played, std::vector<std::string>{"file:" + ShoutPath()});
    EXPECT_FALSE(ClipData("oklaski").empty());
}

// --- ShoutAvailable --------------------------------------------------------------

class ShoutAvailableTest : public testing::Test {
protected:
    // The directory name joins the process id and the test name. Concurrent runs and the three
    // tests below each get their own directory.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("drobinek-shout-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    // Removes the directory with whatever a test created in it, including the directory that
    // stands in for a file.
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

// A file opened and closed at once has zero bytes. It still counts, so only the file's presence
// and kind matter, not its content.
TEST_F(ShoutAvailableTest, trueForAFileEvenAnEmptyOne) {
    const auto file = dir_ / "tada.wav";
    std::ofstream(file).close();
    EXPECT_TRUE(ShoutAvailable(file.string()));
}

TEST_F(ShoutAvailableTest, falseForAMissingPath) {
    EXPECT_FALSE(ShoutAvailable((dir_ / "tada.wav").string()));
    // A path under a directory that does not exist is false, as is the empty path.
    EXPECT_FALSE(ShoutAvailable((dir_ / "no" / "tada.wav").string()));
    EXPECT_FALSE(ShoutAvailable(""));
}

TEST_F(ShoutAvailableTest, falseForADirectory) {
    // A directory named like a sound file is still not a shout file. The test directory itself is
    // rejected too.
    std::filesystem::create_directory(dir_ / "tada.wav");
    EXPECT_FALSE(ShoutAvailable((dir_ / "tada.wav").string()));
    EXPECT_FALSE(ShoutAvailable(dir_.string()));
}

}  // namespace
}  // namespace drobinek
