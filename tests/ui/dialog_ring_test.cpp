// The dialogs show the main window's focus ring around every control while the
// keyboard is in use, and hide it at a mouse press (offscreen, in the dialogs' pixels).
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "support/ring_check.h"
#include "support/scripted_random.h"
#include "ui/adult_gate.h"
#include "ui/u_oprogramie.h"
#include "ui/u_parametry.h"

using namespace drobinek;

namespace {

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    int controls;  // how many take the focus by Tab
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class DialogRing : public ::testing::TestWithParam<DialogCase> {};

}  // namespace

TEST_P(DialogRing, surroundsEveryControlTheKeyboardReaches) {
    const std::unique_ptr<QDialog> dialog = GetParam().make();
    const auto seen = test::ExpectRingOnEveryControl(*dialog);
    EXPECT_EQ(static_cast<int>(seen.size()), GetParam().controls);
}

TEST_P(DialogRing, showsOnlyWhileTheKeyboardIsInUse) {
    const std::unique_ptr<QDialog> dialog = GetParam().make();
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    auto* ring = static_cast<FocusRing*>(dialog->findChild<QWidget*>(QStringLiteral("FocusRing")));
    ASSERT_NE(ring, nullptr);
    QTest::mouseClick(dialog.get(), Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_FALSE(ring->Shown()) << "a mouse press hides it";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(ring->Shown());
    EXPECT_FALSE(ring->Target().isEmpty());
    // A dialog opened from the keyboard shows the ring at once.
    const std::unique_ptr<QDialog> next = GetParam().make();
    auto* nextRing = static_cast<FocusRing*>(next->findChild<QWidget*>(QStringLiteral("FocusRing")));
    ASSERT_NE(nextRing, nullptr);
    EXPECT_TRUE(nextRing->Shown());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogRing,
    ::testing::Values(
        // OK, the help link, the text.
        DialogCase{"about_box", [] { return std::make_unique<TFOprogramie>(); }, 3},
        // The answer's field, OK, "Anuluj".
        DialogCase{"lock",
                   [] {
                       // The lock outlives every box it asks through (14 + 17 each time).
                       static TUstawienia u;
                       static test::ScriptedRandom random;
                       static AdultLock lock(u, random);
                       u.SetBlokada(true);
                       random.Queue({3, 6});
                       EXPECT_TRUE(lock.Ask());
                       return std::make_unique<AdultQuestion>(lock, nullptr);
                   },
                   3},
        // The settings dialog at its defaults: 29 stops, less "Anuluj zmiany", the word
        // for 0 and the automatic level's two limits, disabled (a group of choices is one
        // stop).
        DialogCase{"settings",
                   [] {
                       static TUstawienia u;
                       u.BDomyslneClick();
                       auto d = std::make_unique<TFParametry>(u, nullptr, [] {}, [] { return true; });
                       d->SetShowMessage([](QWidget*, const QString& m) { ADD_FAILURE() << m.toStdString(); });
                       return d;
                   },
                   25},
        // With the automatic level on: its limits instead of the seven stops it sets (the
        // two plus and two minus buttons, the digit hints, the arrangement, 0).
        DialogCase{"settings_automatic_level",
                   [] {
                       static TUstawienia u;
                       u.BDomyslneClick();
                       u.SetPoziomAutomatyczny(true);
                       auto d = std::make_unique<TFParametry>(u, nullptr, [] {}, [] { return true; });
                       d->SetShowMessage([](QWidget*, const QString& m) { ADD_FAILURE() << m.toStdString(); });
                       return d;
                   },
                   20},
        // A box of the toolkit, as the program shows its errors and questions: Yes, No.
        DialogCase{"message_box",
                   [] {
                       RingInMessageBoxes();
                       auto box = std::make_unique<QMessageBox>(QMessageBox::Question, QStringLiteral("Wyniki"),
                                                                QStringLiteral("Usunąć wszystkie zapisane wyniki?"),
                                                                QMessageBox::Yes | QMessageBox::No);
                       box->show();  // the ring comes with the first show
                       return box;
                   },
                   2}),
    [](const auto& p) { return std::string(p.param.name); });

// After a wrong answer the box grows by its notice; the ring is still around the field.
TEST(LockRing, followsTheFieldAfterAWrongAnswer) {
    TUstawienia u;
    u.SetBlokada(true);
    test::ScriptedRandom random{3, 6};  // 14 + 17
    AdultLock lock(u, random);
    ASSERT_TRUE(lock.Ask());
    AdultQuestion box(lock, nullptr);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QTest::keyClicks(box.Field(), QStringLiteral("30"));
    QTest::keyClick(box.Field(), Qt::Key_Return);
    ASSERT_EQ(box.WrongAnswers(), 1);
    ASSERT_EQ(QApplication::focusWidget(), box.Field());
    test::ExpectRingAroundFocus(box);
}
