// The embedded clips: present, found without regard to case, and in the exact layout
// the program promises: RIFF WAVE, PCM, 2 channels, 44100 Hz, 16-bit; a word has an
// 18-byte fmt chunk and a fact chunk, the applause a 16-byte fmt chunk; nothing else.
// The words of the three voice languages start at once, fade in and are equally loud.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "sound/clips.h"
#include "support/loudness.h"
#include "support/wav.h"

namespace drobinek {
namespace {

using test::Le16;
using test::Le32;

const char* const kWords[] = {"S_0", "S_1", "S_2", "S_3", "S_4", "S_5", "S_6", "S_NIC", "S_NIEMA", "S_PUSTE"};

// Every word clip: the Polish ones and their Ukrainian and English counterparts.
std::vector<std::string> AllWords() {
    std::vector<std::string> words;
    for (const char* prefix : {"S_", "UK_", "EN_"})
        for (const char* w : {"0", "1", "2", "3", "4", "5", "6", "NIC", "NIEMA", "PUSTE"})
            words.push_back(std::string(prefix) + w);
    return words;
}

std::vector<std::string> AllClips() {
    std::vector<std::string> clips = AllWords();
    clips.push_back("OKLASKI");
    return clips;
}

std::string Named(const testing::TestParamInfo<std::string>& c) { return c.param; }

TEST(Clips, areExactlyTheNamedOnes) { EXPECT_THAT(ClipNames(), testing::UnorderedElementsAreArray(AllClips())); }

class ClipLayout : public testing::TestWithParam<std::string> {};

TEST_P(ClipLayout, isPcmStereo44100With16BitSamplesAndNoOtherChunks) {
    const std::string name = GetParam();
    const bool word = name != "OKLASKI";
    const auto f = ClipData(name);
    ASSERT_GE(f.size(), 44u);
    EXPECT_EQ(Le32(f, 4), f.size() - 8) << "RIFF size";

    const auto chunks = test::Chunks(f);
    ASSERT_TRUE(chunks.has_value());
    std::vector<std::string> ids;
    for (const auto& c : *chunks) ids.push_back(c.id);
    if (word) {
        ASSERT_EQ(ids, (std::vector<std::string>{"fmt ", "fact", "data"}));
    } else {
        ASSERT_EQ(ids, (std::vector<std::string>{"fmt ", "data"}));
    }

    const auto& fmt = (*chunks)[0];
    ASSERT_EQ(fmt.size, word ? 18u : 16u);
    EXPECT_EQ(Le16(f, fmt.offset + 0), 1) << "format tag";
    EXPECT_EQ(Le16(f, fmt.offset + 2), 2) << "channels";
    EXPECT_EQ(Le32(f, fmt.offset + 4), 44100u) << "frames per second";
    EXPECT_EQ(Le32(f, fmt.offset + 8), 176400u) << "bytes per second";
    EXPECT_EQ(Le16(f, fmt.offset + 12), 4) << "block alignment";
    EXPECT_EQ(Le16(f, fmt.offset + 14), 16) << "bits per sample";
    if (word) {
        EXPECT_EQ(Le16(f, fmt.offset + 16), 0) << "cbSize";
    }

    const auto& data = chunks->back();
    EXPECT_EQ(data.offset + data.size, f.size()) << "no trailing bytes";
    EXPECT_EQ(data.size % 4, 0u);
    EXPECT_GT(data.size, 44100u * 4 / 2) << "at least half a second";
    if (word) {
        const auto& fact = (*chunks)[1];
        ASSERT_EQ(fact.size, 4u);
        EXPECT_EQ(Le32(f, fact.offset), data.size / 4) << "fact holds the number of frames";
    }
}

INSTANTIATE_TEST_SUITE_P(AllClips, ClipLayout, testing::ValuesIn(AllClips()), Named);

TEST(Clips, areFoundWithoutRegardToCase) {
    const auto stored = ClipData("S_NIEMA");
    ASSERT_FALSE(stored.empty());
    for (const char* asked : {"s_niema", "S_NieMa"}) {
        const auto found = ClipData(asked);
        EXPECT_EQ(found.data(), stored.data()) << asked;
        EXPECT_EQ(found.size(), stored.size()) << asked;
    }
}

TEST(Clips, unknownNamesFindNothing) {
    for (const char* asked : {"", "s_7", "s_3.wav", "S_3 ", "../clips/S_3", "/clips/S_3", "oklaski2"})
        EXPECT_TRUE(ClipData(asked).empty()) << '"' << asked << '"';
}

// Left channel of the clip as numbers.
std::vector<int> Left(const std::string& name) {
    const auto s = test::Samples(ClipData(name));
    std::vector<int> left;
    for (std::size_t i = 0; i + 3 < s.size(); i += 4) left.push_back(static_cast<std::int16_t>(Le16(s, i)));
    return left;
}

class Word : public testing::TestWithParam<std::string> {};

// A word is heard the moment it is played: no silence before it.
TEST_P(Word, startsAtOnce) {
    const auto left = Left(GetParam());
    const auto first = std::find_if(left.begin(), left.end(), [](int v) { return std::abs(v) > 300; });
    ASSERT_NE(first, left.end());
    EXPECT_LT(first - left.begin(), 441) << "more than 10 ms before the word";
}

// A word rises from silence over its first milliseconds: its first sample is below
// -60 dBFS and its first millisecond stays far below the sound that follows, so no
// word starts with a click.
TEST_P(Word, fadesIn) {
    const auto left = Left(GetParam());
    ASSERT_GT(left.size(), 441u);
    const auto peak = [&](std::size_t from, std::size_t to) {
        int m = 0;
        for (std::size_t i = from; i < to; ++i) m = std::max(m, std::abs(left[i]));
        return m;
    };
    EXPECT_LE(std::abs(left[0]), 32) << "the first sample is a step";
    EXPECT_LT(peak(0, 44) * 4, peak(220, 441)) << "the first millisecond is not faded in";
}

double Loudness(const std::string& name) { return test::IntegratedLoudness(test::Samples(ClipData(name)), 2); }

// Every word, in every language, is as loud as the Polish words are on average, within
// one loudness unit, and peaks at -1 dBFS at most: a child who switches languages
// hears no jump.
TEST_P(Word, isAsLoudAsThePolishWords) {
    double polish = 0;
    for (const char* w : kWords) polish += Loudness(w) / std::size(kWords);
    EXPECT_NEAR(Loudness(GetParam()), polish, 1.0) << "LUFS";
    const auto left = Left(GetParam());
    const int peak = std::abs(*std::max_element(left.begin(), left.end(), [](int a, int b) {
        return std::abs(a) < std::abs(b);
    }));
    EXPECT_LT(peak, std::pow(10.0, -0.95 / 20) * 32768) << "peaks above -1 dBFS";
}

INSTANTIATE_TEST_SUITE_P(AllWords, Word, testing::ValuesIn(AllWords()), Named);

// Every word is equally loud (RMS over the clip, within 1.5 dB of each other).
TEST(Clips, wordsAreEquallyLoud) {
    std::vector<double> db;
    for (const char* name : kWords) {
        const auto left = Left(name);
        double sum = 0;
        for (int v : left) sum += double(v) * v;
        db.push_back(10 * std::log10(sum / left.size() / (32768.0 * 32768.0)));
    }
    const auto [lo, hi] = std::minmax_element(db.begin(), db.end());
    EXPECT_LT(*hi - *lo, 1.5) << "quietest " << *lo << " dB, loudest " << *hi << " dB";
    EXPECT_GT(*lo, -30.0) << "too quiet";
}

// Level in dB of the left channel over [from, from + frames).
double Level(const std::vector<int>& left, std::size_t from, std::size_t frames) {
    double sum = 0;
    for (std::size_t i = from; i < from + frames; ++i) sum += double(left[i]) * left[i];
    return 10 * std::log10(sum / frames / (32768.0 * 32768.0) + 1e-12);
}

// The applause is claps, not hiss: in 5 ms windows its level jumps up and down by far
// more than a steady noise's would; and it rises at the start and falls at the end.
TEST(Clips, applauseIsClapsThatRiseAndFall) {
    const auto left = Left("OKLASKI");
    const std::size_t n = left.size();
    EXPECT_NEAR(n / 44100.0, 1.5, 0.1) << "seconds";

    std::vector<double> windows;
    for (std::size_t i = n / 10; i + 220 < n * 3 / 4; i += 220) windows.push_back(Level(left, i, 220));
    std::sort(windows.begin(), windows.end());
    const double spread = windows[windows.size() * 9 / 10] - windows[windows.size() / 10];
    EXPECT_GT(spread, 10.0) << "dB between loud and quiet 5 ms windows";

    const double middle = Level(left, n / 4, n / 2);
    EXPECT_LT(Level(left, 0, 2205), middle - 6) << "first 50 ms";
    EXPECT_LT(Level(left, n - 4410, 4410), middle - 10) << "last 100 ms";
}

}  // namespace
}  // namespace drobinek
