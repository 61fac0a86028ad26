// The lock against little fingers, through the main window's menu on the offscreen
// platform: off by default; with it on, the adults' box asks a sum drawn through the
// window's random source, and only the right answer opens the item.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/adult_answers.h"
#include "support/fakes.h"
#include "support/scripted_random.h"
#include "ui/u_operacje.h"
#include "ui/u_oprogramie.h"

namespace drobinek {
namespace {

// The first question's draws with the start values: four keys' values (all differ),
// then the target's key.
const std::initializer_list<int> kFirstQuestion{0, 1, 2, 3, 0};

class Menu : public ::testing::Test {
protected:
    TUstawienia s;
    test::RecordingPlayer player;
    test::ScriptedRandom random{kFirstQuestion};
    TFOperacje w{s, player, random, QSize(1366, 768)};
    QDialog parametry{&w};
    TFOprogramie oprogramie{&w};

    void SetUp() override {
        parametry.setObjectName(QStringLiteral("FParametry"));
        oprogramie.setObjectName(QStringLiteral("FOprogramie"));
        w.SetDialogs(&parametry, &oprogramie);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_EQ(random.Left(), 0u);
        random.ClearBounds();
    }
};

TEST_F(Menu, isOffByDefaultAndEveryItemOpensAtOnce) {
    EXPECT_FALSE(s.Blokada());
    test::AdultAnswers answers({});
    w.menuItem1()->trigger();
    w.menuItem3()->trigger();
    EXPECT_EQ(answers.boxes, 0);
    EXPECT_EQ(answers.opened, (QStringList{"FParametry", "FOprogramie"}));
    EXPECT_TRUE(random.Bounds().empty()) << "nothing is drawn for a lock that is off";
}

struct Answering {
    const char* name;
    QStringList typed;
    bool opens;
};

void PrintTo(const Answering& a, std::ostream* os) { *os << a.name; }

class Answers : public Menu, public ::testing::WithParamInterface<Answering> {};

// 14 + 17: the draws 3 and 6 of 0..8.
TEST_P(Answers, openTheItemOnlyForTheRightSum) {
    s.SetBlokada(true);
    random.Queue({3, 6});
    test::AdultAnswers answers(GetParam().typed);
    w.menuItem1()->trigger();
    EXPECT_EQ(random.Bounds(), (std::vector<int>{9, 9})) << "two numbers from 11 to 19";
    EXPECT_EQ(answers.sums, QStringList{QStringLiteral("Ile to jest 14 + 17?")});
    EXPECT_EQ(answers.boxes, 1);
    EXPECT_EQ(answers.leftOpen, 0) << "the box closed by itself";
    EXPECT_EQ(answers.opened, GetParam().opens ? QStringList{"FParametry"} : QStringList{})
        << "no message box in front of the child either";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Answers,
    ::testing::Values(Answering{"right", {"31"}, true}, Answering{"wrong_then_right", {"30", "31"}, true},
                      Answering{"two_wrong_then_right", {"13", "1417", "31"}, true},
                      Answering{"an_empty_answer_is_no_try", {"", "", "", "31"}, true},
                      Answering{"three_wrong_close_it", {"30", "32", "0"}, false},
                      Answering{"letters_are_not_typed_nor_a_try", {"trzydziesci", "30", "29", "31"}, true},
                      Answering{"escape_closes_it", {"Escape"}, false},
                      Answering{"escape_after_a_wrong_answer", {"30", "Escape"}, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Menu, eachOpeningAsksANewSumAndTheAboutBoxToo) {
    s.SetBlokada(true);
    random.Queue({0, 0, 8, 8});
    test::AdultAnswers answers({"22", "38"});
    w.menuItem1()->trigger();
    w.menuItem3()->trigger();
    EXPECT_EQ(answers.sums, (QStringList{"Ile to jest 11 + 11?", "Ile to jest 19 + 19?"}));
    EXPECT_EQ(answers.opened, (QStringList{"FParametry", "FOprogramie"}));
}

// The results item, shown while results are recorded, passes the same gate.
TEST_F(Menu, theResultsItemAsksFirstToo) {
    s.SetBlokada(true);
    s.SetWyniki(true);
    QDialog wyniki{&w};
    wyniki.setObjectName(QStringLiteral("FWyniki"));
    w.SetResultsWindowFactory([&](QWidget*, const std::string&) { return &wyniki; });
    random.Queue({0, 0, 2, 2});
    {
        test::AdultAnswers answers({"21", "23", "0"});
        w.menuWyniki()->trigger();
        EXPECT_EQ(answers.sums, QStringList{"Ile to jest 11 + 11?"});
        EXPECT_TRUE(answers.opened.isEmpty()) << "three wrong answers open nothing";
    }
    test::AdultAnswers answers({"26"});
    w.menuWyniki()->trigger();
    EXPECT_EQ(answers.sums, QStringList{"Ile to jest 13 + 13?"});
    EXPECT_EQ(answers.opened, QStringList{"FWyniki"});
}

TEST_F(Menu, opensFromTheKeyboardThroughTheMenuKeys) {
    s.SetBlokada(true);
    random.Queue({1, 2});
    test::AdultAnswers answers({"25"});
    QTest::keyClick(&w, Qt::Key_F10);
    QTest::keyClick(&w, Qt::Key_Return);  // "Ustawienia", the first item
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.opened.isEmpty(); }, 5000));
    EXPECT_EQ(answers.sums, QStringList{"Ile to jest 12 + 13?"});
    EXPECT_EQ(answers.opened, QStringList{"FParametry"});
}

// Its title is not cut in the title bar: the box is as wide as the title in the system's
// bold face with room beside it for the icon and the close button.
TEST(AdultQuestionBox, isWideEnoughForItsWholeTitle) {
    TUstawienia s;
    s.SetBlokada(true);
    test::ScriptedRandom random{3, 6};  // 14 + 17
    AdultLock lock(s, random);
    ASSERT_TRUE(lock.Ask());
    AdultQuestion box(lock, nullptr);
    box.show();
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GE(box.width(), QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 80);
    EXPECT_GE(box.width(), TitleWidth(box));
}

// What a screen reader hears names the box and the field, never the sum's result.
TEST(AdultQuestionBox, isNamedWithoutGivingTheAnswerAway) {
    TUstawienia s;
    s.SetBlokada(true);
    test::ScriptedRandom random{3, 6};  // 14 + 17
    AdultLock lock(s, random);
    ASSERT_TRUE(lock.Ask());
    AdultQuestion box(lock, nullptr);
    box.show();
    EXPECT_FALSE(box.accessibleName().isEmpty());
    EXPECT_EQ(box.Field()->accessibleName(), QStringLiteral("Odpowiedź"));
    EXPECT_EQ(box.focusWidget(), box.Field()) << "the answer is typed at once";
    const QStringList said{box.windowTitle(), box.accessibleName(), box.Field()->accessibleName(),
                           box.Field()->accessibleDescription()};
    for (const QLabel* l : box.findChildren<QLabel*>()) {
        EXPECT_FALSE(l->text().contains(QStringLiteral("31"))) << l->text().toStdString();
    }
    for (const QString& t : said) EXPECT_FALSE(t.contains(QStringLiteral("31"))) << t.toStdString();
    box.Field()->setText(QStringLiteral("30"));
    box.Check();
    EXPECT_EQ(box.WrongAnswers(), 1);
    EXPECT_TRUE(box.Field()->text().isEmpty());
    EXPECT_TRUE(box.Note()->isVisible()) << "a wrong answer is told in the box, not in a message box";
    EXPECT_TRUE(box.isVisible());
}

}  // namespace
}  // namespace drobinek
