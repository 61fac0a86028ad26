// What Orca says, heard through speech-dispatcher (tests/support/with-orca), while the
// windows are played with real key presses (xdotool) on an X screen under a window
// manager.  Each step waits until the expected utterances were said to their end, in
// order, as a listener waits before the next key.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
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
    // The main window shown and active, and its start heard: the number, then the
    // first key with the focus.  settings: the settings dialog (a stand-in when null).
    void Start(QDialog* settings = nullptr) {
        w = std::make_unique<TFOperacje>(s, player, random);
        w->SetDialogs(settings ? settings : &parametry, &oprogramie);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return w->isActiveWindow(); }, 10000));
        ASSERT_TRUE(listener.Play({{{}, {"liczba 1.", "klawisz 1 z 4 przycisk."}}}));
    }
};

}  // namespace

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
