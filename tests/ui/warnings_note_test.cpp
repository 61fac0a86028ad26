// The settings dialog's note that points the adults to the log of warnings: hidden
// while this run wrote none; then one line with the count and a link that opens the
// file, reached by Tab and Enter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "log/warnings.h"
#include "settings/ustawienia.h"
#include "ui/focus_ring.h"
#include "ui/u_parametry.h"
#include "ui/warnings_note.h"

namespace drobinek {
namespace {

using ::testing::HasSubstr;

// Each test gets its own temporary folder for the log. TearDown calls WarningsToFile again so that
// no later test keeps writing into this folder after it is removed.
class Note : public ::testing::Test {
protected:
    void TearDown() override { WarningsToFile(""); }
    QTemporaryDir dir;
    QString LogFile() const { return dir.filePath(QStringLiteral("drobinekplus.log")); }
};

// Two states must both give a null label: before any log file is set, and after a file is set but
// nothing has been written to it.
TEST_F(Note, isHiddenWhileNoWarningWasWritten) {
    QWidget dialog;
    EXPECT_EQ(ShowWarningsNote(dialog, QRect(4, 637, 682, 17)), nullptr) << "warnings on stderr: no file";
    WarningsToFile(LogFile().toStdString());
    EXPECT_EQ(ShowWarningsNote(dialog, QRect(4, 637, 682, 17)), nullptr) << "a file, but nothing in it";
}

// One row of the count test: how many warning lines to write, and a piece of text the note must
// contain for that count.
struct Count {
    int lines;
    const char* says;
};
// Prints only the line count, so gtest shows a failing row by its count rather than by the bytes
// of the struct.
void PrintTo(const Count& c, std::ostream* o) { *o << c.lines; }

class NoteCount : public Note, public ::testing::WithParamInterface<Count> {};

TEST_P(NoteCount, namesTheCountAndTheFileAndItsLinkOpensIt) {
    WarningsToFile(LogFile().toStdString());
    // Each warning ends in '\n', so the loop writes exactly GetParam().lines lines.
    for (int i = 0; i < GetParam().lines; ++i) Warnings() << "drobinekplus: uwaga " << i << '\n';
    QWidget dialog;
    // A focusable control is created before the note. Tab from it must land on the note, which
    // proves the note is in the dialog's tab chain.
    auto* first = new QLabel(&dialog);  // a control before it in the tab order
    first->setFocusPolicy(Qt::StrongFocus);
    QStringList opened;
    // The callback receives the path the link would open. Here it only records the path, so no
    // real file viewer starts.
    QLabel* note = ShowWarningsNote(dialog, QRect(4, 637, 682, 17), [&](const QString& p) { opened << p; });
    ASSERT_NE(note, nullptr);
    dialog.resize(690, 655);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(note->isVisible());
    // The note keeps exactly the rectangle it was given; the dialog is resized to hold it.
    EXPECT_EQ(note->geometry(), QRect(4, 637, 682, 17));
    EXPECT_THAT(note->text().toStdString(), HasSubstr(GetParam().says));
    EXPECT_THAT(note->text().toStdString(), HasSubstr(">drobinekplus.log</a>"));
    // The link text shows only the file name, while the accessible name carries the full path.
    EXPECT_THAT(note->accessibleName().toStdString(), HasSubstr(LogFile().toStdString()));
    EXPECT_LE(note->sizeHint().width(), 682) << "the line fits the dialog";

    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(note->hasFocus());
    // Return opens the file once. Space, checked next, opens it a second time, so both keys
    // activate the link.
    QTest::keyClick(note, Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{LogFile()});
    QTest::keyClick(note, Qt::Key_Space);
    EXPECT_EQ(opened.size(), 2);
    // A second call on the same dialog returns the label it already made, not a new one.
    EXPECT_EQ(ShowWarningsNote(dialog, QRect(4, 637, 682, 17)), note) << "made once";
}

// The counts 1, 3 and 12 cover the three Polish plural forms: uwagę, uwagi and uwag. Each row is
// named by its count, for example "3_lines".
INSTANTIATE_TEST_SUITE_P(Counts, NoteCount,
                         ::testing::Values(Count{1, "Program zapisał 1 uwagę dla dorosłych w pliku"},
                                           Count{3, "Program zapisał 3 uwagi dla dorosłych"},
                                           Count{12, "Program zapisał 12 uwag dla dorosłych"}),
                         [](const auto& row) { return std::to_string(row.param.lines) + "_lines"; });

// The settings dialog shows the note at its foot each time it opens, once there is
// something to read.
TEST_F(Note, theSettingsDialogShowsItAtItsFoot) {
    TUstawienia u;
    TFParametry dialog(u, nullptr, [] {}, [] { return true; });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // With no log file yet, the dialog has no child named LUwagi at all.
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("LUwagi")), nullptr);
    // Hiding and showing again matters because the dialog decides on the note each time it opens.
    // Writing the warning while the dialog is open would not show the note.
    dialog.hide();
    WarningsToFile(LogFile().toStdString());
    Warnings() << "drobinekplus: wyniki.csv: nie zapisano wyniku pytania\n";
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("LUwagi"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    // The note's top-left corner is mapped into dialog coordinates, so it can be compared with
    // dialog.rect().
    const QRect inDialog(note->mapTo(&dialog, QPoint(0, 0)), note->size());
    EXPECT_TRUE(dialog.rect().contains(inDialog)) << "inside the dialog";
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        // Only siblings are compared, because geometry() is relative to the parent. Widgets that
        // IsFocusRing picks out are left out of the overlap check.
        if (w != note && w->isVisible() && !IsFocusRing(w) && w->parentWidget() == note->parentWidget()) {
            EXPECT_FALSE(w->geometry().intersects(note->geometry())) << w->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace drobinek
