// The main window with the real SDL player, heard through SDL's disk driver: the
// target's word is spoken about 300 ms after the question starts, and a right pick
// cuts it off with the applause.
#include <QDeadlineTimer>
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
#include "support/wav.h"
#include "support/fakes.h"
#include "support/window.h"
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
        // The device is running: output grows in real time.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Size(capture) > 0; }, 10000));
        w.show();  // the first question starts here
        atQuestion = Size(capture);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.game().voice().WordDue(); }, 10000));
        const std::string word = WordClipName(w.LLiczba().toStdString(), s.Pronounce());
        const auto clip = test::Samples(ClipData(word));
        Bytes out;
        EXPECT_TRUE(QTest::qWaitFor([&] { return Find(out = Read(capture), clip).has_value(); }, 10000));
        const auto at = Find(out, clip);
        ASSERT_TRUE(at.has_value()) << word << " was not heard whole";
        const double delay = (static_cast<double>(*at) - static_cast<double>(*atQuestion)) / kBytesPerSecond;
        std::cout << "word " << word << " began " << delay * 1000 << " ms of output after the question\n";
        // The timer's 300 ms, plus the output latency.  The disk device's output is the
        // clock here, and on a starved machine its thread writes late, so fewer bytes lie
        // between the question and the word than the 300 ms of real time: the lower bound
        // only tells a word held back by the timer from one spoken at once.  (The 300 ms
        // itself is exact on the fake clock, in the controller's tests.)
        EXPECT_GT(delay, 0.15) << "spoken before the speak timer";
        EXPECT_LT(delay, 0.6);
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.game().voice().WordDue(); }, 10000));
    const std::string word = WordClipName(w.LLiczba().toStdString(), s.Pronounce());
    const auto applause = test::Samples(ClipData("oklaski"));
    const auto wordSamples = test::Samples(ClipData(word));
    // The word is playing: its beginning is in the output.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find(Read(capture), wordSamples.first(4096)).has_value(); }, 10000));
    test::ClickFace(test::RightKey(w));
    Bytes out;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Find(out = Read(capture), applause).has_value(); }, 10000));
    const auto wordAt = Find(out, wordSamples.first(4096));
    ASSERT_TRUE(wordAt.has_value()) << "the word began";
    EXPECT_FALSE(Find(out, wordSamples).has_value()) << "the word was not cut off";
    const auto applauseAt = Find(out, applause);
    ASSERT_TRUE(applauseAt.has_value()) << "the applause is heard whole";
    EXPECT_GT(*applauseAt, *wordAt);
}

// Counting aloud, heard: the applause whole, then s_1 ... s_n whole and in order, each
// following the one before as soon as it has ended, and each shape lit (an orange ring on the
// screen) while its word plays.
namespace {

// The first place of `part` in `all` at or after `from`.
std::optional<std::size_t> FindFrom(const Bytes& all, std::span<const unsigned char> part, std::size_t from) {
    if (from > all.size()) return std::nullopt;
    const auto it = std::search(all.begin() + static_cast<std::ptrdiff_t>(from), all.end(),
                                std::boyer_moore_horspool_searcher(part.begin(), part.end()));
    if (it == all.end()) return std::nullopt;
    return static_cast<std::size_t>(it - all.begin());
}

using test::ReadingOrder;

int LitShape(const TMojPanel* k) {
    for (int d = 0; d < 9; ++d)
        if (k->Shapy[static_cast<std::size_t>(d)]->IsLit()) return d;
    return -1;
}

// Pixels of the ring's colour where the shape stands (its slot, or lit its ring).
int RingPixels(const QImage& key, const TMojShape* shape) {
    const QRect r = shape->geometry() & QRect(QPoint(0, 0), key.size());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += QColor(key.pixel(x, y)) == TMojShape::RingColour();
    return n;
}

struct Counted {
    std::unique_ptr<TUstawienia> s = std::make_unique<TUstawienia>();
    test::SeededRandom random{11};
    SdlPlayer player;
    std::unique_ptr<TFOperacje> w;
    TMojPanel* key = nullptr;

    // A question with at least three shapes on the right key, picked once its word is over.
    Counted() {
        w = std::make_unique<TFOperacje>(*s, player, random, QSize(1366, 768));
        w->show();
        s->SetPolicz(true);
        s->SetUlozenie(Ulozenie::Domino);
        do w->BDalejClick();
        while (w->LLiczba().toInt() < 3);
        // The word has been spoken.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !w->game().voice().WordDue() && !player.IsPlaying(); }, 10000));
        for (TMojPanel* k : w->keys())
            if (k->GetValue() == w->LLiczba().toInt()) key = k;
        QTest::mouseClick(key, Qt::LeftButton, {}, QPoint(key->width() - 4, key->height() - 4));
    }
};

}  // namespace

TEST_F(GlosOkna, countingFollowsTheApplauseWordByWordWithEachShapeLit) {
    Counted c;
    ASSERT_TRUE(c.player.HasDevice());
    const std::vector<int> order = ReadingOrder(c.key);
    std::vector<int> litSeen;
    const QDeadlineTimer deadline(20000);
    while (c.w->game().voice().Counting() && !deadline.hasExpired()) {
        const int lit = LitShape(c.key);
        if (lit >= 0 && (litSeen.empty() || litSeen.back() != lit)) {
            litSeen.push_back(lit);
            const QImage img = c.key->grab().toImage();
            EXPECT_GT(RingPixels(img, c.key->Shapy[static_cast<std::size_t>(lit)]), 20) << "slot " << lit;
            for (int d : order) {
                if (d != lit) {
                    EXPECT_EQ(RingPixels(img, c.key->Shapy[static_cast<std::size_t>(d)]), 0) << "slot " << d;
                }
            }
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ASSERT_FALSE(c.w->game().voice().Counting()) << "still counting after 20 s";
    EXPECT_EQ(litSeen, order) << "each shape lit once, in reading order";
    EXPECT_EQ(LitShape(c.key), -1);
    // The count ends with the last word's end: all of it reaches the output.  (It is
    // looked for after the applause: the question's own word may be the same number.)
    const auto last = test::Samples(ClipData("s_" + std::to_string(order.size())));
    const auto applause = test::Samples(ClipData("oklaski"));
    Bytes out;
    std::optional<std::size_t> at;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            out = Read(capture);
            at = Find(out, applause);
            return at && FindFrom(out, last, *at).has_value();
        },
        10000));
    ASSERT_TRUE(at.has_value()) << "the applause is heard whole";
    std::size_t end = *at + applause.size();
    for (std::size_t i = 1; i <= order.size(); ++i) {
        const auto word = test::Samples(ClipData("s_" + std::to_string(i)));
        const auto wordAt = FindFrom(out, word, end);
        ASSERT_TRUE(wordAt.has_value()) << "s_" << i << " is heard whole after what came before";
        const double gap = static_cast<double>(*wordAt - end) / kBytesPerSecond;
        std::cout << "gap before s_" << i << ": " << gap * 1000 << " ms\n";
        // The next word follows this one's end report, not a timer: on an idle machine a
        // few milliseconds (printed above); the bound only allows for a loaded machine,
        // where the window's thread may wait a few hundred milliseconds for a core.
        EXPECT_LE(gap, 2.0) << "s_" << i;
        end = *wordAt + word.size();
    }
}

TEST_F(GlosOkna, theNextButtonCutsTheCount) {
    Counted c;
    const std::vector<int> order = ReadingOrder(c.key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return LitShape(c.key) == order[1]; }, 10000));
    const auto s2 = test::Samples(ClipData("s_2"));
    const auto applause = test::Samples(ClipData("oklaski"));
    // s_2 is playing: its beginning is in the output after the applause.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const Bytes now = Read(capture);
            const auto a = Find(now, applause);
            return a && FindFrom(now, s2.first(4096), *a).has_value();
        },
        10000));
    c.s->SetGlos(false);  // the next question stays silent, so that only the count is heard
    QTest::mouseClick(c.w->bDalej(), Qt::LeftButton);
    EXPECT_FALSE(c.w->game().voice().Counting());
    const std::uintmax_t atCut = Size(capture);
    // 1.5 s more of output: room for the rest of s_2 and for s_3.
    const auto more = static_cast<std::uintmax_t>(1.5 * kBytesPerSecond);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Size(capture) >= atCut + more; }, 10000));
    const Bytes out = Read(capture);
    const auto applauseAt = Find(out, applause);
    ASSERT_TRUE(applauseAt.has_value());
    const auto s2At = FindFrom(out, s2.first(4096), *applauseAt);
    ASSERT_TRUE(s2At.has_value()) << "s_2 began";
    EXPECT_FALSE(FindFrom(out, s2, *applauseAt).has_value()) << "s_2 was cut off";
    EXPECT_FALSE(FindFrom(out, test::Samples(ClipData("s_3")).first(4096), *applauseAt).has_value())
        << "the count went no further";
    // Silence from a little after the click (the device's buffers) to the end.
    const std::size_t quiet = static_cast<std::size_t>(atCut) + static_cast<std::size_t>(0.1 * kBytesPerSecond);
    ASSERT_LT(quiet, out.size());
    EXPECT_TRUE(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(quiet), out.end(),
                            [](unsigned char b) { return b == 0; }))
        << "the word stops at once";
}
