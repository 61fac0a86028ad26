// The about box: parameters for the browser, starting it without a shell, its errors,
// cursors, the text and the layout.
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "support/adult_answers.h"
#include "support/fake_browser.h"
#include "support/scripted_random.h"
#include "ui/u_oprogramie.h"

using drobinek::TFOprogramie;

namespace {

// Looks a control up by object name; a missing one records a failure naming it and returns null.
QLabel* Label(TFOprogramie& box, const char* name) {
    auto* label = box.findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(label, nullptr) << name;
    return label;
}

// Each line of Memo1 is one block of its document, so index selects a line counted from 0; Memo1
// must exist.
QString MemoLine(TFOprogramie& box, int index) {
    auto* memo = box.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    return memo->document()->findBlockByNumber(index).text();
}

// Names each case after its name field, so names must be valid gtest test names.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& p) {
    return p.param.name;
}

std::string ControlName(const ::testing::TestParamInfo<const char*>& p) { return p.param; }

// ---- parameters for the browser -------------------------------------------------------

struct ParamsCase {
    const char* name;
    QString templ;
    QString address;
    QString params;     // BuildParams
    QStringList args;   // BuildArguments
    // Makes gtest print a failing case by its name.
    friend void PrintTo(const ParamsCase& c, std::ostream* os) { *os << c.name; }
};

class OprogramieParamsTest : public ::testing::TestWithParam<ParamsCase> {};

// The template is checked both as one string of parameters and as the list of arguments passed to
// the process.
TEST_P(OprogramieParamsTest, putsTheAddressIntoTheTemplate) {
    const ParamsCase& c = GetParam();
    EXPECT_EQ(TFOprogramie::BuildParams(c.templ, c.address), c.params);
    EXPECT_EQ(TFOprogramie::BuildArguments(c.templ, c.address), c.args);
}

const QString kAddr = QStringLiteral("https://example.org/a");
// Blanks, a semicolon, a dollar and both kinds of quote, all of which must stay inside one
// argument.
const QString kOdd = QStringLiteral("file:///tmp/a b;touch /tmp/x$$ 'q\"");

// For example "%s %s" fills only the first placeholder, giving kAddr + " %s"; a template with no
// "%s" is appended right after the address, so "-x" glues on while " --flag" becomes its own
// argument, and "%S" is not a placeholder.
INSTANTIATE_TEST_SUITE_P(
    Templates, OprogramieParamsTest,
    ::testing::Values(
        ParamsCase{"placeholderOnly", "%s", kAddr, kAddr, {kAddr}},
        ParamsCase{"onlyFirstOfTwoReplaced", "%s %s", kAddr, kAddr + " %s", {kAddr, "%s"}},
        ParamsCase{"optionBefore", "--new-window %s", kAddr, "--new-window " + kAddr,
                   {"--new-window", kAddr}},
        ParamsCase{"touchingTextStaysWithAddress", "--url=%s end", kAddr, "--url=" + kAddr + " end",
                   {"--url=" + kAddr, "end"}},
        ParamsCase{"noPlaceholderAddressFirst", "-x", kAddr, kAddr + "-x", {kAddr + "-x"}},
        ParamsCase{"noPlaceholderBlankAfterAddress", " --flag", kAddr, kAddr + " --flag",
                   {kAddr, "--flag"}},
        ParamsCase{"emptyTemplate", "", kAddr, kAddr, {kAddr}},
        ParamsCase{"placeholderIsCaseSensitive", "%S", kAddr, kAddr + "%S", {kAddr + "%S"}},
        ParamsCase{"addressWithBlanksAndShellCharsKeptWhole", "%s", kOdd, kOdd, {kOdd}}),
    CaseName<ParamsCase>);

struct CaptionCase {
    const char* name;
    QString address;
    QString caption;
    friend void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }
};

class OprogramieCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

// A web address gives its host without the port; the local file page in the table gives "pomoc".
TEST_P(OprogramieCaptionTest, showsHostOrPomoc) {
    EXPECT_EQ(TFOprogramie::LinkCaption(GetParam().address), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OprogramieCaptionTest,
    ::testing::Values(
        CaptionCase{"web", "https://drobinek.example.org/pomoc.html", "drobinek.example.org"},
        CaptionCase{"webWithPort", "http://example.com:8080/", "example.com"},
        CaptionCase{"localPage", "file:///usr/local/share/doc/drobinekplus/pomoc.html", "pomoc"}),
    CaseName<CaptionCase>);

// ---- starting the browser -------------------------------------------------------------

// A fake xdg-open first on PATH (tests/support/fake_browser.h), recording once a test
// asks it to.
class OprogramieStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(browser_.Valid());
        // Errors are collected into errors_ instead of being shown, so no test waits on a modal
        // box.
        box_.SetShowError([this](QWidget*, const QString& text) { errors_ << text; });
    }

    void WriteRecordingScript() { ASSERT_TRUE(browser_.Record()); }
    // Returns the recorded calls, one argument list each; with 0 it is used to check that nothing
    // ran.
    QList<QStringList> WaitForCalls(int count) { return browser_.WaitForCalls(count); }

    drobinek::test::FakeBrowser browser_{false};
    TFOprogramie box_;
    QStringList errors_;
};

class OprogramieClickTest : public OprogramieStartTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OprogramieClickTest, clickStartsBrowserOnceWithAddressAsOneArgument) {
    WriteRecordingScript();
    box_.SetWebAddress(kAddr);
    // A left click on either the logo or the link must start the browser once, with the whole
    // address as a single argument.
    QTest::mouseClick(Label(box_, GetParam()), Qt::LeftButton);
    const auto calls = WaitForCalls(1);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0], QStringList{kAddr});
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(' ').toStdString();
}

TEST_P(OprogramieClickTest, rightClickStartsNothing) {
    WriteRecordingScript();
    QTest::mouseClick(Label(box_, GetParam()), Qt::RightButton);
    // No address is set, and the right button is not meant to start anything anyway.
    EXPECT_TRUE(WaitForCalls(0).isEmpty());
}

// With the lock on, the help link asks the adults' box first: three wrong answers start
// nothing and say nothing, the right one starts the browser.
TEST_P(OprogramieClickTest, withTheLockOnlyTheRightAnswerStartsTheBrowser) {
    WriteRecordingScript();
    box_.SetWebAddress(kAddr);
    drobinek::TUstawienia settings;
    settings.SetBlokada(true);
    drobinek::test::ScriptedRandom random{0, 1, 2, 3};  // 11 + 12, then 13 + 14
    drobinek::AdultLock lock(settings, random);
    drobinek::AdultGate gate(lock);
    box_.SetGate(&gate);
    {
        // Three wrong answers are given within one adults' box, and no message box follows.
        drobinek::test::AdultAnswers wrong({"1", "2", "3"});
        QTest::mouseClick(Label(box_, GetParam()), Qt::LeftButton);
        EXPECT_EQ(wrong.boxes, 1);
        EXPECT_TRUE(wrong.opened.isEmpty()) << "no message box";
    }
    // The wrong answers started no browser.
    EXPECT_TRUE(WaitForCalls(0).isEmpty());
    // 27 is the sum 13 + 14 asked the second time, so this click passes the gate.
    drobinek::test::AdultAnswers right({"27"});
    QTest::mouseClick(Label(box_, GetParam()), Qt::LeftButton);
    const auto calls = WaitForCalls(1);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0], QStringList{kAddr});
    // Only the second question's sum is recorded by this answers object, the first having gone to
    // the wrong-answers object above.
    EXPECT_EQ(right.sums, QStringList{QStringLiteral("Ile to jest 13 + 14?")});
    EXPECT_TRUE(errors_.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(LogoAndLink, OprogramieClickTest, ::testing::Values("Image1", "LWebLink"),
                         ControlName);

TEST_F(OprogramieStartTest, addressWithShellCharactersReachesBrowserUnchangedAndRunsNothingElse) {
    WriteRecordingScript();
    const QString d = browser_.Dir();
    // Each shell trick (semicolon, backticks, $(...), &, | and >) would create a pwned* file in
    // the browser's folder if a shell read the address.
    const QString address = "file:///tmp/a b;touch " + d + "/pwned$$ `touch " + d + "/pwned2` $(touch " +
                            d + "/pwned3) & touch " + d + "/pwned4 | 'q\" > " + d + "/pwned5";
    box_.SetWebAddress(address);
    QTest::mouseClick(Label(box_, "Image1"), Qt::LeftButton);
    const auto calls = WaitForCalls(1);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0], QStringList{address});
    // An empty listing shows that none of those commands ran, and the call shows the address
    // arrived whole.
    EXPECT_EQ(QDir(d).entryList({QStringLiteral("pwned*")}, QDir::Files), QStringList{});
}

TEST_F(OprogramieStartTest, writesOneTraceLineWithPathAndTemplate) {
    WriteRecordingScript();
    // Static because qInstallMessageHandler takes a plain function pointer, so the lambda cannot
    // capture.
    static QStringList traces;
    traces.clear();
    const QtMessageHandler old = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtDebugMsg) traces << text;
        });
    box_.Image1Click();
    // The old handler comes back before the wait, so later messages are not captured.
    qInstallMessageHandler(old);
    WaitForCalls(1);
    // One trace line gives the script's full path and the template; the default template is "%s".
    EXPECT_EQ(traces, QStringList{"Path=" + browser_.Dir() + "/xdg-open Params=%s"});
}

// A browser that cannot be started: a modal error, and the box carries on.
struct FailureCase {
    const char* name;
    QByteArray script;     // empty: no xdg-open at all
    bool onlyOurPath;      // PATH holds nothing but the temporary folder
    QString mustContain;   // besides the address
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class OprogramieFailureTest : public OprogramieStartTest,
                           public ::testing::WithParamInterface<FailureCase> {};

TEST_P(OprogramieFailureTest, showsErrorAndBoxStaysUsable) {
    const FailureCase& c = GetParam();
    if (!c.script.isEmpty()) {
        // An empty script writes nothing, leaving no xdg-open in the folder.
        ASSERT_TRUE(browser_.Write(c.script));
    }
    if (c.onlyOurPath) browser_.OnlyOnPath();
    box_.SetWebAddress(kAddr);
    box_.show();

    QTest::mouseClick(Label(box_, "LWebLink"), Qt::LeftButton);
    ASSERT_EQ(errors_.size(), 1);
    EXPECT_TRUE(errors_[0].contains(kAddr)) << errors_[0].toStdString();
    // $DIR in the expected text stands for the fake browser's folder.
    const QString expected = QString(c.mustContain).replace("$DIR", browser_.Dir());
    EXPECT_TRUE(errors_[0].contains(expected)) << errors_[0].toStdString();

    // Still open and answering: a second try reports again, OK closes.
    EXPECT_TRUE(box_.isVisible());
    // A second try through the other control reports again instead of hanging.
    QTest::mouseClick(Label(box_, "Image1"), Qt::LeftButton);
    EXPECT_EQ(errors_.size(), 2);
    QTest::mouseClick(box_.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    EXPECT_FALSE(box_.isVisible());
}

// With PATH holding only an empty folder the error names xdg-open; a script whose interpreter does
// not exist gives an error with the script's full path and the address.
INSTANTIATE_TEST_SUITE_P(
    Browsers, OprogramieFailureTest,
    ::testing::Values(
        FailureCase{"noXdgOpen", {}, true, "xdg-open"},
        FailureCase{"xdgOpenCannotRun", "#!/nonexistent/interpreter\n", false,
                    "$DIR/xdg-open " + kAddr}),
    CaseName<FailureCase>);

// ---- cursors ---------------------------------------------------------------------------

class OprogramieCursorTest : public ::testing::TestWithParam<const char*> {};

TEST_P(OprogramieCursorTest, handOnEnterDefaultOnLeaveOnlyForThatControl) {
    TFOprogramie box;
    const bool image = QLatin1String(GetParam()) == QLatin1String("Image1");
    QLabel* control = Label(box, image ? "Image1" : "LWebLink");
    QLabel* other = Label(box, image ? "LWebLink" : "Image1");

    // Positions (5, 5) fall inside the control; only the event type matters.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(control, &enter);
    EXPECT_TRUE(control->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(control->cursor().shape(), Qt::PointingHandCursor);
    // Entering one control leaves the other's cursor unset.
    EXPECT_FALSE(other->testAttribute(Qt::WA_SetCursor));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(control, &leave);
    // Leaving unsets the cursor instead of setting an arrow, so the control falls back to the
    // default cursor.
    EXPECT_FALSE(control->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(control->cursor().shape(), Qt::ArrowCursor);
}

INSTANTIATE_TEST_SUITE_P(LogoAndLink, OprogramieCursorTest, ::testing::Values("Image1", "LWebLink"),
                         ControlName);

// ---- text, layout, logo ----------------------------------------------------------------

TEST(OprogramieTextTest, titleLineReplacesLineZeroAndDescriptionFollows) {
    TFOprogramie box;
    auto* memo = box.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    const int lines = memo->document()->blockCount();
    // The text has 12 lines, the first two empty until a title line is written.
    EXPECT_EQ(lines, 12);

    EXPECT_EQ(MemoLine(box, 0), QString());
    EXPECT_EQ(MemoLine(box, 1), QString());
    EXPECT_EQ(MemoLine(box, 2), QStringLiteral("Pomoc w kształtowaniu pojęcia liczby."));
    EXPECT_EQ(MemoLine(box, 3), QString());
    const QString text = memo->toPlainText();
    for (const char* part : {"od 0 do 6", "rodzicem lub nauczycielem", "espeak-ng", "GPL-3.0-or-later"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;

    box.SetTitleLine(QStringLiteral("DrobinekPlus 0.9"));
    box.SetTitleLine(QStringLiteral("DrobinekPlus ") + QStringLiteral(DROBINEK_VERSION));
    EXPECT_EQ(MemoLine(box, 0), QStringLiteral("DrobinekPlus ") + QStringLiteral(DROBINEK_VERSION));
    EXPECT_EQ(MemoLine(box, 2), QStringLiteral("Pomoc w kształtowaniu pojęcia liczby."));
    EXPECT_EQ(memo->document()->blockCount(), lines);
}

TEST(OprogramieLayoutTest, windowAndControlsKeepTheirDesignValues) {
    TFOprogramie box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("  O programie..."));
    // Equal minimum and maximum fix the box at 671x357.
    EXPECT_EQ(box.minimumSize(), QSize(671, 357));
    EXPECT_EQ(box.maximumSize(), QSize(671, 357));

    const std::pair<const char*, QRect> controls[] = {
        {"Button1", QRect(277, 318, 111, 28)},
        {"Memo1", QRect(24, 8, 616, 216)},
        {"Image1", QRect(308, 239, 49, 40)},
        {"LWebLink", QRect(275, 282, 115, 23)},
    };
    for (const auto& [name, rect] : controls) {
        auto* w = box.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->geometry(), rect) << name;
    }
    auto* ok = box.findChild<QPushButton*>(QStringLiteral("Button1"));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->font().bold());
    EXPECT_EQ(ok->font().pixelSize(), 11);

    QLabel* link = Label(box, "LWebLink");
    EXPECT_EQ(link->text(), TFOprogramie::LinkCaption(box.WebAddress()));
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->font().pixelSize(), 19);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(Label(box, "Image1")->toolTip(), box.WebAddress());
    EXPECT_FALSE(box.WebAddress().isEmpty());
    // The address is never empty and at most 255 characters.
    EXPECT_LE(box.WebAddress().size(), 255);

    // Setting an address updates both the link's caption and the logo's tooltip.
    box.SetWebAddress(QStringLiteral("https://drobinek.example.org/"));
    EXPECT_EQ(link->text(), QStringLiteral("drobinek.example.org"));
    EXPECT_EQ(Label(box, "Image1")->toolTip(), QStringLiteral("https://drobinek.example.org/"));
}

TEST(OprogramieLayoutTest, okEndsTheModalShowing) {
    TFOprogramie box;
    // A zero timer fires inside exec()'s loop and presses OK there.
    QTimer::singleShot(0, &box, [&box] {
        QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    });
    box.exec();  // returns only when OK closed the box
    EXPECT_FALSE(box.isVisible());
}

// Escape is no way out: during a modal showing it leaves the box open, and the box's
// own close button (the title bar) still ends the showing.
TEST(OprogramieLayoutTest, escapeDoesNotEndTheShowingTheCloseButtonDoes) {
    TFOprogramie box;
    bool openAfterEscape = false;
    // Escape goes both to the box and to the focused OK button; close() then stands for the title
    // bar's close button.
    QTimer::singleShot(0, &box, [&] {
        QTest::keyClick(&box, Qt::Key_Escape);
        QTest::keyClick(box.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::Key_Escape);
        openAfterEscape = box.isVisible();
        box.close();
    });
    // If the close did not end the showing, done(2) would end it after 5 s with result 2.
    QTimer::singleShot(5000, &box, [&box] { box.done(2); });  // a safety net, not the expected way out
    const int result = box.exec();
    EXPECT_TRUE(openAfterEscape);
    // close() ends a dialog as rejected, so Rejected and not 2 shows that the close, not the
    // timer, ended exec().
    EXPECT_EQ(result, QDialog::Rejected) << "ended by the safety net, not by the close button";
    EXPECT_FALSE(box.isVisible());
}

TEST(OprogramieLogoTest, logoIs150SquareIn256ColoursAndShownInImage1) {
    const QIcon logo = TFOprogramie::Logo();
    ASSERT_FALSE(logo.isNull());
    const QImage picture(QStringLiteral(":/drobinek/logo/logo.png"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(150, 150));
    // An 8-bit indexed picture with at most 256 colours and an alpha channel.
    EXPECT_EQ(picture.format(), QImage::Format_Indexed8);
    EXPECT_LE(picture.colorCount(), 256);
    EXPECT_TRUE(picture.hasAlphaChannel());

    TFOprogramie box;
    QLabel* image = Label(box, "Image1");
    const QPixmap shown = image->pixmap();
    ASSERT_FALSE(shown.isNull());
    // Proportional and stretched to the height of the 49 x 40 control.
    EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(40, 40));
    EXPECT_EQ(image->alignment(), Qt::AlignCenter);
}

}  // namespace
