// The settings dialog and the about box from the keyboard and for assistive
// technology: the plus and minus names, Tab into a group of choices, the help link.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "support/fake_browser.h"
#include "ui/u_oprogramie.h"
#include "ui/u_parametry.h"

using namespace drobinek;

namespace {

// Each test gets a settings record at its defaults and the settings dialog as a child of a shown
// plain widget. Its callbacks do nothing (the second one answers true) and its messages are
// swallowed. The dialog is activated and awaited, so key clicks reach its focus widget.
class Parametry : public ::testing::Test {
protected:
    TUstawienia u;
    QWidget main;
    std::unique_ptr<TFParametry> dialog;

    void SetUp() override {
        u.BDomyslneClick();
        main.show();
        dialog = std::make_unique<TFParametry>(u, &main, [] {}, [] { return true; });
        dialog->SetShowMessage([](QWidget*, const QString&) {});
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    // Looks a child up by object name; a missing one records a nonfatal failure with the name and
    // comes back null.
    template <typename T = QWidget>
    T* W(const char* name) const {
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Empty when no widget has the focus, so the waits below keep polling instead of dereferencing
    // null.
    static QString FocusName() {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
};

// One plus or minus button by object name, with its accessible name before and after a single
// press.
struct StepCase {
    const char* button;
    const char* before;
    const char* after;  // the name once the button was pressed
};

class StepNames : public Parametry, public ::testing::WithParamInterface<StepCase> {};

}  // namespace

// Space on the focused button presses it once: for BPlus the name goes from 4 to 5 keys, while
// BPlus1, already at the limit of 6, keeps its name.
TEST_P(StepNames, plusAndMinusNameTheirFieldAndItsValue) {
    const StepCase c = GetParam();
    auto* b = W<QAbstractButton>(c.button);
    EXPECT_EQ(b->accessibleName().toStdString(), c.before);
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Space);
    EXPECT_EQ(b->accessibleName().toStdString(), c.after);
    EXPECT_EQ(b->text().size(), 1) << "the caption stays as it is";
}

// The defaults: 4 keys, numbers up to 6 (at 6 the plus refuses and nothing changes).
INSTANTIATE_TEST_SUITE_P(
    Dialog, StepNames,
    ::testing::Values(StepCase{"BPlus", "Liczba klawiszy: 4, zwiększ", "Liczba klawiszy: 5, zwiększ"},
                      StepCase{"BMinus", "Liczba klawiszy: 4, zmniejsz", "Liczba klawiszy: 3, zmniejsz"},
                      StepCase{"BMinus1", "Największa pokazywana liczba: 6, zmniejsz",
                               "Największa pokazywana liczba: 5, zmniejsz"},
                      StepCase{"BPlus1", "Największa pokazywana liczba: 6, zwiększ",
                               "Największa pokazywana liczba: 6, zwiększ"}),
    [](const auto& p) { return std::string(p.param.button); });

// The record's choices are set first and the focus is put on CBWCC as if by Tab, so each Tab after
// it lands on the checked item of the next group, ending on RBOklaski.
TEST_F(Parametry, tabEntersEachGroupOfChoicesAtItsCheckedItem) {
    u.SetUlozenie(Ulozenie::Domino);
    u.SetKsztalt(Ksztalt::Triangle);
    u.SetKolor(Kolor::Red);
    W("CBWCC")->setFocus(Qt::TabFocusReason);
    // The automatic level's limits, between the colours and the rewards, are greyed while
    // it is off: Tab passes them by.
    const char* forward[] = {"RBDomino", "RBTriangle", "RBRed", "RBOklaski"};
    for (const char* name : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return FocusName() == name; }, 2000))
            << "Tab: expected " << name << ", at " << FocusName().toStdString();
    }
    const char* back[] = {"RBRed", "RBTriangle", "RBDomino", "CBWCC"};
    for (const char* name : back) {
        // Shift+Tab arrives as Key_Backtab with the Shift modifier; the focus move may come later,
        // hence the wait of up to two seconds.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return FocusName() == name; }, 2000))
            << "Shift+Tab: expected " << name << ", at " << FocusName().toStdString();
    }
    EXPECT_EQ(u.Ulozenie(), Ulozenie::Domino) << "moving the focus chose nothing";
    EXPECT_EQ(u.Ksztalt(), Ksztalt::Triangle);
    EXPECT_EQ(u.Kolor(), Kolor::Red);
}

// The fake browser records each launch, and any error shown fails the test. From the box's first
// focus one Tab reaches the link, whose accessible name is only the host. Return then launches the
// address once, as the sole argument.
TEST(Oprogramie, helpLinkTakesTheFocusAfterOkAndEnterOpensIt) {
    test::FakeBrowser browser;
    ASSERT_TRUE(browser.Valid());
    TFOprogramie box;
    box.SetShowError([](QWidget*, const QString& t) { ADD_FAILURE() << t.toStdString(); });
    box.SetWebAddress("https://example.org/pomoc");
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    auto* link = box.findChild<QLabel*>("LWebLink");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->accessibleName(), "example.org");
    EXPECT_FALSE(link->accessibleName().trimmed().isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), link);
    QTest::keyClick(link, Qt::Key_Return);
    EXPECT_TRUE(box.isVisible()) << "Enter on the link does not close the box";
    EXPECT_EQ(browser.WaitForCalls(1), QList<QStringList>{QStringList{"https://example.org/pomoc"}});
}
