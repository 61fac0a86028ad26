// What Orca says, heard through speech-dispatcher (tests/support/with-orca), while the
// windows are played with real key presses (xdotool) on an X screen under a window
// manager.  Each step waits until the expected utterances were said to their end, in
// order, as a listener waits before the next key.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <array>
#include <cctype>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/scripted_random.h"
#include "support/atspi_tree.h"
#include "support/listener.h"
#include "support/speech_log.h"
#include "ui/adult_gate.h"
#include "ui/focus_ring.h"
#include "ui/pulpit.h"
#include "ui/u_operacje.h"
#include "ui/u_oprogramie.h"
#include "ui/u_parametry.h"

using namespace drobinek;

namespace {

// The first question's draws with the start values: four keys' values (all differ),
// then the target's key (the first key, 1).
const std::initializer_list<int> kFirstQuestion{0, 1, 2, 3, 0};

class Orca : public ::testing::Test {
protected:
    test::SpeechLog log;
    test::Listener listener{log};
    TUstawienia s;
    test::RecordingPlayer player;
    test::ScriptedRandom random{kFirstQuestion};
    QDialog parametry;
    TFOprogramie oprogramie;
    // Not closed at the end: closing the main window ends the program's event loop,
    // and with it every later dialog's.
    std::unique_ptr<TFOperacje> w;

    void SetUp() override {
        ASSERT_TRUE(log.Available()) << "run under tests/support/with-orca";
        // Qt's own words in Polish, as the program has them: the role names a reader says.
        static const bool polish = WczytajTlumaczenieQt(*QCoreApplication::instance());
        ASSERT_TRUE(polish);
        parametry.setWindowTitle(QStringLiteral("Ustawienia"));
        parametry.setObjectName(QStringLiteral("FParametry"));
    }
    // Settings made after the defaults, as the program loads the kept ones.
    std::function<void()> onStart;

    // The main window shown and active, and its start heard: the number, then the
    // first key with the focus.  settings: the settings dialog (a stand-in when null).
    void Start(QDialog* settings = nullptr) {
        w = std::make_unique<TFOperacje>(s, player, random);
        w->SetDialogs(settings ? settings : &parametry, &oprogramie);
        if (onStart) w->SetOnStart(onStart);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return w->isActiveWindow(); }, 10000));
        ASSERT_TRUE(listener.Play({{{}, {"liczba 1.", "klawisz 1 z 4 przycisk."}}}));
    }
};

// A question as drawn: the four keys' numbers of shapes (all differ, 1..6) and the
// position of the key whose number is asked.
struct Question {
    std::array<int, 4> values;
    int target;
    std::vector<int> Draws() const {
        std::vector<int> d;
        for (int v : values) d.push_back(v - 1);
        d.push_back(target - 1);
        return d;
    }
    std::string Number() const { return std::to_string(values[static_cast<std::size_t>(target - 1)]); }
};

std::string KeyLine(int position) { return "klawisz " + std::to_string(position) + " z 4 przycisk."; }

}  // namespace

// Ten questions played from the keyboard: each new number is heard with the first key,
// the way to the right key key by key, and each right answer once, with the next
// button that takes the focus.
TEST_F(Orca, tenQuestionsAreHeardByTheirNumberAndEachRightAnswerOnce) {
    const std::vector<Question> game{
        {{1, 2, 3, 4}, 1}, {{4, 3, 2, 1}, 1}, {{2, 5, 1, 6}, 3}, {{6, 1, 4, 3}, 2}, {{3, 6, 5, 2}, 1},
        {{5, 4, 6, 1}, 4}, {{1, 3, 2, 5}, 1}, {{2, 1, 6, 4}, 2}, {{6, 5, 3, 4}, 1}, {{4, 2, 1, 3}, 1},
    };
    ASSERT_EQ(game.front().Draws(), std::vector<int>(kFirstQuestion));
    ASSERT_NO_FATAL_FAILURE(Start());
    for (std::size_t i = 0; i < game.size(); ++i) {
        const Question& q = game[i];
        SCOPED_TRACE("question " + std::to_string(i + 1) + ": liczba " + q.Number());
        std::vector<test::Listener::Step> steps;
        for (int p = 2; p <= q.target; ++p) steps.push_back({{"Tab"}, {KeyLine(p)}});
        const std::string right = "liczba " + q.Number() + ", dobrze.";
        std::size_t from = 0;
        steps.push_back({{"space"}, {"Dalej przycisk.", right}, [&] {
                             from = listener.LastMark();
                             EXPECT_EQ(w->game().PickedKey(), q.target);
                         }});
        if (i + 1 < game.size()) {
            random.Queue(game[i + 1].Draws());
            steps.push_back({{"space"}, {KeyLine(1), "liczba " + game[i + 1].Number() + "."}});
        } else {
            steps.push_back({{"Tab"}, {"Powtórz liczbę przycisk."}});
        }
        ASSERT_TRUE(listener.Play(steps)) << log.Show(0);
        EXPECT_EQ(log.Times(from, right), 1) << "the right answer told once:\n" << log.Show(from);
    }
}

// Nothing a tool reads in the tree tells a key's number of shapes: a key has no
// object inside it (no shape, no hidden digit), and its name, description and text
// say only its place.
TEST_F(Orca, theTreeGivesNoKeysCountAway) {
    onStart = [this] { s.SetShowCyfry(false); };
    ASSERT_NO_FATAL_FAILURE(Start());
    // A right pick too: the keys' names change, and greyed keys keep their digits.
    ASSERT_TRUE(listener.Play({{{"space"}, {"Dalej przycisk.", "liczba 1, dobrze."}}}));
    std::string error;
    const std::vector<test::AccessibleNode> tree = test::WalkTree(QStringLiteral(DROBINEK_ATSPI_WALK), &error);
    ASSERT_FALSE(tree.empty()) << error;
    const std::vector<int> counts{1, 2, 3, 4};
    int keys = 0;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const test::AccessibleNode& n = tree[i];
        EXPECT_FALSE(n.name.size() == 1 && std::isdigit(static_cast<unsigned char>(n.name[0])))
            << "a digit alone read: " << n.role << " " << n.name;
        if (n.name.rfind("klawisz ", 0) != 0) continue;
        ++keys;
        const int position = n.name[8] - '0';
        ASSERT_GE(position, 1);
        ASSERT_LE(position, 4);
        const std::string count = std::to_string(counts[static_cast<std::size_t>(position - 1)]);
        const std::string place = "klawisz " + std::to_string(position) + " z 4";
        EXPECT_TRUE(n.name == place || n.name == place + ", wybrany" || n.name == place + ", wyszarzony") << n.name;
        EXPECT_EQ(n.description.find(count), std::string::npos) << n.name << ": " << n.description;
        EXPECT_EQ(n.text.find(count), std::string::npos) << n.name << ": " << n.text;
        if (i + 1 < tree.size()) {
            EXPECT_LE(tree[i + 1].depth, n.depth)
                << n.name << " has an object inside: " << tree[i + 1].role << " " << tree[i + 1].name;
        }
    }
    EXPECT_EQ(keys, 4);
}

// Switch scanning: each step's control is said once, as the scan reaches it.
TEST_F(Orca, theScanSaysEachControlOnceAStep) {
    onStart = [this] {
        s.SetSkanowanie(Skanowanie::Jeden);
        s.SetSkanowanieCzas(2500);
    };
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::size_t from = log.Count();
    ASSERT_TRUE(listener.Play({{{}, {KeyLine(2), KeyLine(3), KeyLine(4), KeyLine(1), KeyLine(2)}}}));
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(log.Times(from, KeyLine(p)), p == 2 ? 2 : 1) << log.Show(from);
    }
    s.SetSkanowanie(Skanowanie::Brak);
}

TEST_F(Orca, theMenuIsSpokenItemByItemAndTheFocusAgainWhenLeft) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(listener.Play({
        {{"F10"}, {"Ustawienia."}},
        {{"Right"}, {"o programie."}},
        {{"Right"}, {"Ustawienia."}},
        {{"Left"}, {"o programie."}},
        {{"Escape"}, {"klawisz 1 z 4 przycisk."}},
    }));
    EXPECT_EQ(w->menuKeys()->Current(), nullptr);
}

// The lock's sum 14 + 17 (the draws 3 and 6 of 0..8): the box and its question, then
// each wrong answer told; the right one opens the item.
TEST_F(Orca, theLockSpeaksItsQuestionAndEveryWrongAnswer) {
    s.SetBlokada(true);
    random.Queue({3, 6});
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::string wrong = "powiadomienie To nie jest dobra odpowiedź. Spróbuj jeszcze raz.";
    const auto box = [] { return dynamic_cast<AdultQuestion*>(QApplication::activeModalWidget()); };
    std::size_t firstWrong = 0;
    EXPECT_TRUE(listener.Play({
        {{"F10"}, {"Ustawienia."}},
        {{"Return"}, {"Pytanie dla dorosłego okno dialogowe Tę część programu otwiera dorosły.", "Ile to jest 14 + 17? napis."}},
        {{"3", "0", "Return"}, {wrong}, [&] { firstWrong = listener.LastMark(); }},
        {{"2", "9", "Return"},
         {wrong},
         [&] {
             ASSERT_NE(box(), nullptr);
             EXPECT_EQ(box()->WrongAnswers(), 2);
             EXPECT_EQ(box()->Field()->accessibleDescription(),
                       QStringLiteral("To nie jest dobra odpowiedź. Spróbuj jeszcze raz. Ile to jest 14 + 17?"));
         }},
        {{"3", "1", "Return"}, {"Ustawienia okno dialogowe."}, [&] {
             EXPECT_TRUE(parametry.isVisible()) << "the right sum opens the item";
             parametry.reject();
         }},
    }));
    EXPECT_EQ(log.Times(firstWrong, wrong), 2) << "each wrong answer told once:\n" << log.Show(firstWrong);
}

// The settings dialog from the menu: each press of a plus or minus button says the
// button again with the value it leaves.
TEST_F(Orca, thePlusAndMinusButtonsSayTheirNewValue) {
    TFParametry settings(s, nullptr, [] {}, [] { return true; });
    settings.SetShowMessage([](QWidget*, const QString& text) { ADD_FAILURE() << text.toStdString(); });
    ASSERT_NO_FATAL_FAILURE(Start(&settings));
    EXPECT_TRUE(listener.Play({
        {{"F10"}, {"Ustawienia."}},
        {{"Return"}, {"OK przycisk."}},
        {{"Tab", "Tab"}, {"Liczba klawiszy: 4, zmniejsz przycisk."}},
        {{"space"}, {"Liczba klawiszy: 3, zmniejsz przycisk."}, [&] { EXPECT_EQ(s.Poziom(), 3); }},
        {{"space"}, {"Liczba klawiszy: 2, zmniejsz przycisk."}},
        {{"Tab"}, {"Liczba klawiszy: 2, zwiększ przycisk."}},
        {{"space"}, {"Liczba klawiszy: 3, zwiększ przycisk."}, [&] {
             EXPECT_EQ(s.Poziom(), 3);
             settings.close();
         }},
    }));
}
