// The main window with the real SDL player, heard through SDL's disk driver: the
// target's word is spoken about 300 ms after the question starts, and a right pick
// cuts it off with the applause.
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <unistd.h>

#include "sound/clips.h"
#include "sound/glos.h"
#include "sound/sdl_player.h"
#include "sound/wav.h"
#include "ui/fakes.h"
#include "ui/u_operacje.h"

using namespace drobinek;
namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace {

constexpr double kBytesPerSecond = 44100 * 4;

Bytes Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::size_t> Find(const Bytes& all, std::span<const unsigned char> part) {
    const auto it = std::search(all.begin(), all.end(), std::boyer_moore_horspool_searcher(part.begin(), part.end()));
    if (it == all.end()) return std::nullopt;
    return static_cast<std::size_t>(it - all.begin());
}

std::uintmax_t Size(const fs::path& p) {
    std::error_code ec;
    const auto n = fs::file_size(p, ec);
    return ec ? 0 : n;
}

class GlosOkna : public ::testing::Test {
protected:
    fs::path capture = fs::temp_directory_path() / ("drobinek-glos-" + std::to_string(::getpid()) + ".raw");
    void SetUp() override {
        fs::remove(capture);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    }
    void TearDown() override { fs::remove(capture); }
};

}  // namespace

TEST_F(GlosOkna, theTargetIsSpokenAboutThreeHundredMillisecondsAfterTheQuestionStarts) {
    TUstawienia s;
    test::SeededRandom random(3);
    std::optional<std::uintmax_t> atQuestion;
    {
        SdlPlayer player;
        player.Prepare();
        ASSERT_TRUE(player.WaitUntilPrepared(std::chrono::seconds(10)));
        TFOperacje w(s, player, random, QSize(1366, 768));
        QTest::qWait(100);  // the device is running: output grows in real time
        w.show();           // the first question starts here
        atQuestion = Size(capture);
        QTRY_VERIFY(!w.timerPowiedz()->isActive());
        const std::string word = WordClipName(w.lLiczba()->text().toStdString(), s.Pronounce());
        QTest::qWait(1600);  // the longest word and a little more
        const Bytes out = Read(capture);
        const auto clip = test::Samples(ClipData(word));
        const auto at = Find(out, clip);
        ASSERT_TRUE(at.has_value()) << word << " was not heard whole";
        const double delay = (static_cast<double>(*at) - static_cast<double>(*atQuestion)) / kBytesPerSecond;
        std::cout << "word " << word << " began " << delay * 1000 << " ms of output after the question\n";
        EXPECT_GT(delay, 0.15) << "spoken before the speak timer";
        EXPECT_LT(delay, 1.0);
        EXPECT_TRUE(std::all_of(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(*at),
                                [](unsigned char c) { return c == 0; }))
            << "nothing is heard before the word";
    }
}

TEST_F(GlosOkna, aRightPickCutsTheWordWithTheApplause) {
    TUstawienia s;
    test::SeededRandom random(5);
    SdlPlayer player;
    TFOperacje w(s, player, random, QSize(1366, 768));
    w.show();
    QTRY_VERIFY(!w.timerPowiedz()->isActive());
    const std::string word = WordClipName(w.lLiczba()->text().toStdString(), s.Pronounce());
    QTest::qWait(150);  // the word is playing
    for (TMojPanel* k : w.keys())
        if (k->GetValue() == w.lLiczba()->text().toInt()) {
            QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(k->width() - 4, k->height() - 4));
            break;
        }
    QTest::qWait(1800);
    const Bytes out = Read(capture);
    const auto applause = test::Samples(ClipData("oklaski"));
    const auto wordSamples = test::Samples(ClipData(word));
    const auto wordAt = Find(out, wordSamples.first(4096));
    ASSERT_TRUE(wordAt.has_value()) << "the word began";
    EXPECT_FALSE(Find(out, wordSamples).has_value()) << "the word was not cut off";
    const auto applauseAt = Find(out, applause);
    ASSERT_TRUE(applauseAt.has_value()) << "the applause is heard whole";
    EXPECT_GT(*applauseAt, *wordAt);
}
