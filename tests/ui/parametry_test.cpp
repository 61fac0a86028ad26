// The settings dialog on the offscreen platform, driven through its real widgets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string_view>

#include "ui/u_parametry.h"
#include "support/settings_steps.h"

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace drobinek {
namespace {

class Parametry : public ::testing::Test {
protected:
    void SetUp() override {
        u.BDomyslneClick();  // as the main window does at its first show
        main.setGeometry(120, 70, 500, 400);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        dialog = std::make_unique<TFParametry>(
            u, &main,
            [this] {
                ++dalej;
                visibleAtDalej = dialog->isVisible();
            },
            [this] { return shout; });
        dialog->SetShowMessage([this](QWidget* parent, const QString& t) {
            EXPECT_EQ(parent, dialog.get());
            messages << t;
        });
        dialog->SetShowError([this](QWidget*, const QString& t) { errors << t; });
    }

    void Open() {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        ASSERT_EQ(QApplication::activeWindow(), dialog.get());
    }

    template <typename T = QWidget>
    T* W(const char* name) {
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString Text(const char* edit) { return W<QLineEdit>(edit)->text(); }
    bool Checked(const char* name) { return W<QAbstractButton>(name)->isChecked(); }
    bool Enabled(const char* name) { return W(name)->isEnabled(); }
    QString FocusName() {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }

    // Clicks a button where a user would: near its left edge for check boxes and
    // radio buttons (on the indicator), in the middle for push buttons.
    void Click(const char* name, Qt::MouseButton b = Qt::LeftButton) {
        QWidget* w = W(name);
        const QPoint at = qobject_cast<QPushButton*>(w) ? w->rect().center() : QPoint(8, w->height() / 2);
        QTest::mouseClick(w, b, Qt::NoModifier, at);
    }

    TUstawienia u;
    QWidget main;  // stands in for the main window
    std::unique_ptr<TFParametry> dialog;
    int dalej = 0;
    bool visibleAtDalej = false;
    bool shout = true;
    QStringList messages;
    QStringList errors;
};

const QString kM1 = QString::fromUtf8(M1.data(), M1.size());
const QString kM2 = QString::fromUtf8(M2.data(), M2.size());
const QString kM3 = QString::fromUtf8(M3.data(), M3.size());

TEST_F(Parametry, isAFixedModalToolWindowWithItsCaption) {
    Open();
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("  Drobinek - ustawienia programu"));
    EXPECT_EQ(dialog->size(), QSize(690, 655));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_TRUE(dialog->isModal());
    const Qt::WindowFlags f = dialog->windowFlags();
    EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
}

TEST_F(Parametry, firstOpeningShowsTheDefaultsWithTheWordChoiceDisabled) {
    Open();
    EXPECT_EQ(Text("EPoziom"), "4");
    EXPECT_EQ(Text("ENPLiczba"), "6");
    EXPECT_FALSE(Enabled("EPoziom"));
    EXPECT_FALSE(Enabled("ENPLiczba"));
    for (const char* on : {"CBNoRepeat", "CBShowCyfry", "CBWCC", "CBGlos", "RBLinia", "RBCircle", "RBBlack",
                           "RBOklaski", "RBZero"})
        EXPECT_TRUE(Checked(on)) << on;
    for (const char* off : {"CBZero", "RBDomino", "RBSquare", "RBGreen", "RBOkrzyk", "RBNic"})
        EXPECT_FALSE(Checked(off)) << off;
    EXPECT_FALSE(Enabled("RGPronounce"));
    EXPECT_FALSE(Enabled("RBNieMa"));
    EXPECT_FALSE(Enabled("BAnuluj"));
    EXPECT_EQ(W("CBWCC")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(Parametry, plusThenCancelShowsFiveThenFourAndStaysOpen) {
    Open();
    Click("BPlus");
    EXPECT_EQ(Text("EPoziom"), "5");
    EXPECT_EQ(u.Poziom(), 5);
    EXPECT_TRUE(Enabled("BAnuluj"));
    Click("BAnuluj");
    EXPECT_EQ(Text("EPoziom"), "4");
    EXPECT_EQ(u.Poziom(), 4);
    EXPECT_FALSE(Enabled("BAnuluj"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dalej, 0);
    EXPECT_TRUE(messages.isEmpty());
}

// The plus and minus buttons: a refusal shows its text and changes nothing; the ends
// of the range change nothing and show nothing.
struct PlusMinusCase {
    const char* name;
    int poziom, npLiczba;  // reached with NoRepeat off, then NoRepeat as given
    bool noRepeat;
    const char* button;
    int wantPoziom, wantNPLiczba;
    const QString* message;  // nullptr: no message
};

class ParametryPlusMinus : public Parametry, public ::testing::WithParamInterface<PlusMinusCase> {};

TEST_P(ParametryPlusMinus, appliesTheRuleAndShowsItsRefusal) {
    const PlusMinusCase& c = GetParam();
    ASSERT_TRUE(test::Ustaw(u, c.poziom, c.npLiczba, c.noRepeat));
    Open();
    Click(c.button);
    EXPECT_EQ(Text("EPoziom"), QString::number(c.wantPoziom));
    EXPECT_EQ(Text("ENPLiczba"), QString::number(c.wantNPLiczba));
    EXPECT_EQ(u.Poziom(), c.wantPoziom);
    EXPECT_EQ(u.NPLiczba(), c.wantNPLiczba);
    const bool changed = c.wantPoziom != c.poziom || c.wantNPLiczba != c.npLiczba;
    EXPECT_EQ(Enabled("BAnuluj"), changed);
    if (c.message) {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], *c.message);
    } else {
        EXPECT_TRUE(messages.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ParametryPlusMinus,
    ::testing::Values(PlusMinusCase{"plusRefusedM1", 4, 4, true, "BPlus", 4, 4, &kM1},
                      PlusMinusCase{"minus1RefusedM2", 4, 4, true, "BMinus1", 4, 4, &kM2},
                      PlusMinusCase{"minusLowersKeys", 4, 4, true, "BMinus", 3, 4, nullptr},
                      PlusMinusCase{"plus1RaisesLargest", 4, 4, true, "BPlus1", 4, 5, nullptr},
                      PlusMinusCase{"plusAtSixSilent", 6, 6, true, "BPlus", 6, 6, nullptr},
                      PlusMinusCase{"minusAtOneSilent", 1, 6, true, "BMinus", 1, 6, nullptr},
                      PlusMinusCase{"plus1AtSixSilent", 4, 6, true, "BPlus1", 4, 6, nullptr},
                      PlusMinusCase{"minus1AtOneSilent", 1, 1, true, "BMinus1", 1, 1, nullptr},
                      PlusMinusCase{"plusFreeWithoutNoRepeat", 5, 1, false, "BPlus", 6, 1, nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

// RGPronounce is enabled exactly while CBGlos and CBZero are both checked; each click
// of either box recomputes it at once.
struct PronounceCase {
    bool glos, zero;
};

class ParametryPronounce : public Parametry, public ::testing::WithParamInterface<PronounceCase> {};

TEST_P(ParametryPronounce, wordChoiceFollowsVoiceAndZero) {
    const PronounceCase& c = GetParam();
    Open();
    if (!c.glos) Click("CBGlos");
    if (c.zero) Click("CBZero");
    EXPECT_EQ(u.Glos(), c.glos);
    EXPECT_EQ(u.Zero(), c.zero);
    const bool want = c.glos && c.zero;
    EXPECT_EQ(Enabled("RGPronounce"), want);
    EXPECT_EQ(Enabled("RBPuste"), want);
    // Flipping either box turns it the other way when it was on.
    if (want) {
        Click("CBGlos");
        EXPECT_FALSE(Enabled("RGPronounce"));
        Click("CBGlos");
        EXPECT_TRUE(Enabled("RGPronounce"));
        Click("CBZero");
        EXPECT_FALSE(Enabled("RGPronounce"));
    }
}

INSTANTIATE_TEST_SUITE_P(AllPairs, ParametryPronounce,
                         ::testing::Values(PronounceCase{true, true}, PronounceCase{true, false},
                                           PronounceCase{false, true}, PronounceCase{false, false}),
                         [](const auto& p) {
                             return std::string(p.param.glos ? "glos" : "cisza") +
                                    (p.param.zero ? "Zero" : "BezZera");
                         });

TEST_F(Parametry, recordChangesShowAtOnceWithoutEchoingBack) {
    Open();
    int notifications = 0;
    const Subscription counting = u.Subscribe([&](Pole) { ++notifications; });
    u.SetZero(true);  // written elsewhere: the dialog follows
    EXPECT_EQ(notifications, 1);
    EXPECT_TRUE(Checked("CBZero"));
    EXPECT_TRUE(Enabled("RGPronounce"));
    EXPECT_TRUE(Enabled("BAnuluj"));
    u.SetKolor(Kolor::Red);
    EXPECT_EQ(notifications, 2);
    EXPECT_TRUE(Checked("RBRed"));
    EXPECT_FALSE(Checked("RBBlack"));
    Click("RBDiamond");  // one user action: one write
    EXPECT_EQ(notifications, 3);
    EXPECT_EQ(u.Ksztalt(), Ksztalt::Diamond);
}

TEST_F(Parametry, defaultsButtonShowsEveryDefaultButKeepsVoiceAndWord) {
    Open();
    Click("CBGlos");
    Click("CBGlos");  // voice back on, so the word can be chosen
    Click("CBZero");
    Click("RBNieMa");
    Click("CBGlos");  // voice off
    Click("CBNoRepeat");
    Click("BPlus");
    Click("BPlus");
    Click("BMinus1");
    Click("CBShowCyfry");
    Click("CBWCC");
    Click("RBLosowo");
    Click("RBRandomShape");
    Click("RBRandomColor");
    Click("RBNoAward");
    ASSERT_EQ(u.Poziom(), 6);
    ASSERT_EQ(u.NPLiczba(), 5);
    ASSERT_EQ(u.Nagroda(), Nagroda::NoAward);

    Click("BDomyslne");
    EXPECT_EQ(Text("EPoziom"), "4");
    EXPECT_EQ(Text("ENPLiczba"), "6");
    for (const char* on : {"CBNoRepeat", "CBShowCyfry", "CBWCC", "RBLinia", "RBCircle", "RBBlack", "RBOklaski",
                           "RBNieMa"})
        EXPECT_TRUE(Checked(on)) << on;
    EXPECT_FALSE(Checked("CBZero"));
    EXPECT_FALSE(Checked("CBGlos"));
    EXPECT_FALSE(u.Glos());
    EXPECT_EQ(u.Pronounce(), Pronounce::NieMa);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Parametry, changingOnlyTheWordLeavesCancelDisabledAndCancelKeepsIt) {
    u.SetZero(true);  // before the opening: part of the snapshot
    Open();
    ASSERT_TRUE(Enabled("RGPronounce"));
    Click("RBPuste");
    EXPECT_EQ(u.Pronounce(), Pronounce::Puste);
    EXPECT_TRUE(Checked("RBPuste"));
    EXPECT_FALSE(Enabled("BAnuluj"));
    Click("CBShowCyfry");
    ASSERT_TRUE(Enabled("BAnuluj"));
    Click("BAnuluj");
    EXPECT_TRUE(u.ShowCyfry());
    EXPECT_TRUE(Checked("CBShowCyfry"));
    EXPECT_EQ(u.Pronounce(), Pronounce::Puste);
    EXPECT_TRUE(Checked("RBPuste"));
}

TEST_F(Parametry, cancelRestoresEveryFieldOfTheOpeningAndTheControlsFollow) {
    Open();
    Click("CBNoRepeat");
    Click("BPlus");
    Click("BPlus");
    Click("BMinus1");
    Click("BMinus1");
    Click("CBWCC");
    Click("RBDomino");
    Click("RBTriangle");
    Click("RBGreen");
    Click("RBNoAward");
    Click("CBZero");
    Click("CBGlos");
    Click("BAnuluj");
    EXPECT_EQ(Text("EPoziom"), "4");
    EXPECT_EQ(Text("ENPLiczba"), "6");
    for (const char* on : {"CBNoRepeat", "CBWCC", "RBLinia", "RBCircle", "RBBlack", "RBOklaski", "CBGlos"})
        EXPECT_TRUE(Checked(on)) << on;
    EXPECT_FALSE(Checked("CBZero"));
    EXPECT_FALSE(Enabled("RGPronounce"));
    EXPECT_FALSE(Enabled("BAnuluj"));
    // The record is back at the opening's state (the defaults, voice on).
    EXPECT_EQ(u.Poziom(), 4);
    EXPECT_EQ(u.NPLiczba(), 6);
    EXPECT_TRUE(u.NoRepeat());
    EXPECT_TRUE(u.WCC());
    EXPECT_EQ(u.Ulozenie(), Ulozenie::Linia);
    EXPECT_EQ(u.Ksztalt(), Ksztalt::Circle);
    EXPECT_EQ(u.Kolor(), Kolor::Black);
    EXPECT_EQ(u.Nagroda(), Nagroda::Oklaski);
    EXPECT_TRUE(u.Glos());
    EXPECT_FALSE(u.Zero());
}

// The no-repeat guard runs whenever the focus enters the unchecked box.
enum class Wejscie { Mouse, MouseIntoInactiveWindow, Tab, Backtab };

class ParametryGuard : public Parametry, public ::testing::WithParamInterface<Wejscie> {
protected:
    void Enter() {
        switch (GetParam()) {
            case Wejscie::Mouse: Click("CBNoRepeat"); break;
            case Wejscie::MouseIntoInactiveWindow: {
                // Another window of the desktop is active: the click moves the focus
                // without a focus event.
                QWidget other;
                other.setGeometry(900, 600, 100, 100);
                other.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
                other.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
                ASSERT_FALSE(dialog->isActiveWindow());
                Click("CBNoRepeat");
                break;
            }
            case Wejscie::Tab:
                W("BMinus")->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                break;
            case Wejscie::Backtab:
                W("CBShowCyfry")->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                break;
        }
    }
    // NoRepeat off, then Poziom p and NPLiczba m.
    void Prepare(int p, int m) {
        ASSERT_TRUE(test::Ustaw(u, p, m, false));
        Open();
    }
};

TEST_P(ParametryGuard, refusesWithM3AndMovesFocusToDefaults) {
    Prepare(5, 3);
    Enter();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], kM3);
    EXPECT_EQ(dialog->focusWidget(), W("BDomyslne"));
    EXPECT_FALSE(Checked("CBNoRepeat"));
    EXPECT_FALSE(u.NoRepeat());
    EXPECT_FALSE(Enabled("BAnuluj"));
    // Every entry asks again.
    Enter();
    EXPECT_EQ(messages.size(), 2);
    EXPECT_FALSE(Checked("CBNoRepeat"));
}

TEST_P(ParametryGuard, allowsEqualNumbers) {
    Prepare(3, 3);
    Enter();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(dialog->focusWidget(), W("CBNoRepeat"));
    // A click checks the box at once; the keyboard needs the space bar.
    if (GetParam() == Wejscie::Tab || GetParam() == Wejscie::Backtab) QTest::keyClick(W("CBNoRepeat"), Qt::Key_Space);
    EXPECT_TRUE(Checked("CBNoRepeat"));
    EXPECT_TRUE(u.NoRepeat());
}

INSTANTIATE_TEST_SUITE_P(ByMouseAndKeyboard, ParametryGuard,
                         ::testing::Values(Wejscie::Mouse, Wejscie::MouseIntoInactiveWindow, Wejscie::Tab,
                                           Wejscie::Backtab),
                         [](const auto& p) {
                             switch (p.param) {
                                 case Wejscie::Mouse: return std::string("mouse");
                                 case Wejscie::MouseIntoInactiveWindow: return std::string("mouseInactive");
                                 case Wejscie::Tab: return std::string("tab");
                                 case Wejscie::Backtab: return std::string("backtab");
                             }
                             return std::string();
                         });

TEST_F(Parametry, guardLetsTheNextClickThroughOnceTheNumbersAllowIt) {
    u.SetNoRepeat(false);
    u.BPlusClick();  // Poziom 5, NPLiczba 6
    for (int i = 0; i < 3; ++i) u.BMinus1Click();  // NPLiczba 3
    Open();
    Click("CBNoRepeat");
    ASSERT_EQ(messages.size(), 1);
    Click("BMinus");
    Click("BMinus");  // Poziom 3
    Click("CBNoRepeat");
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(Checked("CBNoRepeat"));
    EXPECT_TRUE(u.NoRepeat());
}

TEST_F(Parametry, uncheckingNoRepeatIsNeverGuarded) {
    Open();
    Click("CBNoRepeat");
    EXPECT_FALSE(Checked("CBNoRepeat"));
    EXPECT_FALSE(u.NoRepeat());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(Enabled("BAnuluj"));
}

// The shout choice: with the sound file missing, any mouse button released over the
// checked choice shows the error and falls back to applause.
struct ShoutCase {
    const char* name;
    bool available;
    Qt::MouseButton button;
    bool preChecked;  // RBOkrzyk checked before the click
    bool wantError;
    Nagroda want;
    bool wantCancel;  // BAnuluj enabled: some change event came
};

class ParametryShout : public Parametry, public ::testing::WithParamInterface<ShoutCase> {};

TEST_P(ParametryShout, fallsBackToApplauseWhenTheFileIsMissing) {
    const ShoutCase& c = GetParam();
    shout = c.available;
    if (c.preChecked) u.SetNagroda(Nagroda::Okrzyk);
    Open();
    Click("RBOkrzyk", c.button);
    if (c.wantError) {
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors[0], QString::fromUtf8("Nie mogę znaleźć odpowiednigo pliku na tym komputerze!"));
    } else {
        EXPECT_TRUE(errors.isEmpty());
    }
    EXPECT_EQ(u.Nagroda(), c.want);
    EXPECT_EQ(Checked("RBOkrzyk"), c.want == Nagroda::Okrzyk);
    EXPECT_EQ(Checked("RBOklaski"), c.want == Nagroda::Oklaski);
    EXPECT_EQ(Enabled("BAnuluj"), c.wantCancel);
    EXPECT_TRUE(messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParametryShout,
    ::testing::Values(
        // Okrzyk, then back to Oklaski: the two change events enable cancel.
        ShoutCase{"missing", false, Qt::LeftButton, false, true, Nagroda::Oklaski, true},
        ShoutCase{"present", true, Qt::LeftButton, false, false, Nagroda::Okrzyk, true},
        // A right click does not check the choice: nothing to test, nothing changes.
        ShoutCase{"missingRightButtonUnchecked", false, Qt::RightButton, false, false, Nagroda::Oklaski, false},
        // Any button released over the checked choice runs the test.
        ShoutCase{"missingRightButtonChecked", false, Qt::RightButton, true, true, Nagroda::Oklaski, true},
        ShoutCase{"presentRightButtonChecked", true, Qt::RightButton, true, false, Nagroda::Okrzyk, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Parametry, okStartsOneNewQuestionThenCloses) {
    Open();
    Click("BOK");
    EXPECT_EQ(dalej, 1);
    EXPECT_TRUE(visibleAtDalej);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(Parametry, okAfterAnEditKeepsTheEdit) {
    Open();
    Click("RBSquare");
    Click("BOK");
    EXPECT_EQ(dalej, 1);
    EXPECT_EQ(u.Ksztalt(), Ksztalt::Square);
}

TEST_F(Parametry, titleBarCloseKeepsEditsAndStartsNothing) {
    Open();
    Click("CBWCC");
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dalej, 0);
    EXPECT_FALSE(u.WCC());
    // The next opening takes a new snapshot: its cancel keeps the earlier edit.
    Open();
    EXPECT_FALSE(Enabled("BAnuluj"));
    EXPECT_FALSE(Checked("CBWCC"));
    Click("RBRed");
    Click("BAnuluj");
    EXPECT_FALSE(u.WCC());
    EXPECT_EQ(u.Kolor(), Kolor::Black);
}

// The sample shapes beside the shape choices are drawn by the keys' own painter: the
// circle is a circle (as wide as high) and every sample is black on the dialog.
TEST_F(Parametry, sampleShapesAreTheKeysShapes) {
    Open();
    for (const char* name : {"Shape1", "Shape2", "Shape3", "Shape4"}) {
        QWidget* sample = W(name);
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->size(), QSize(17, 15)) << name;
        const QImage img = sample->grab().toImage();
        QRect dark;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 64) dark |= QRect(x, y, 1, 1);
        ASSERT_FALSE(dark.isEmpty()) << name << " paints nothing";
        const bool square = std::string_view(name) == "Shape1" || std::string_view(name) == "Shape2";
        if (square) {
            EXPECT_EQ(dark.width(), dark.height()) << name << " is drawn centred at its largest square";
        } else {
            EXPECT_GT(dark.width(), dark.height()) << name << " fills its 17 x 15 place";
        }
    }
}

TEST_F(Parametry, escapeDoesNotClose) {
    Open();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(Parametry, standsBelowAndRightOfTheMainWindowOnEveryOpening) {
    Open();
    EXPECT_EQ(dialog->pos(), main.pos() + QPoint(8, 33));
    dialog->close();
    main.move(300, 50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.pos() == QPoint(300, 50); }, 5000));
    Open();
    EXPECT_EQ(dialog->pos(), main.pos() + QPoint(8, 33));
    EXPECT_EQ(dialog->x(), main.x() + 8);
    EXPECT_EQ(dialog->y(), main.y() + 33);
    // Lower, the dialog would stick out at the bottom of the 768 pixels: it moves up just
    // enough, and keeps its offset across.
    dialog->close();
    main.move(300, 200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.pos() == QPoint(300, 200); }, 5000));
    Open();
    EXPECT_EQ(dialog->x(), main.x() + 8);
    EXPECT_EQ(dialog->frameGeometry().bottom(), dialog->screen()->availableGeometry().bottom());
}

// The tab key walks the window's controls by their tab positions; it enters each box
// of choices once, at the box's first choice in tab order (the toolkit's way), and
// passes the disabled controls by.
TEST_F(Parametry, tabWalksTheControlsInTheirOrder) {
    Open();
    W("BOK")->setFocus(Qt::OtherFocusReason);
    const QStringList want{"BOK",      "BPlus",   "BMinus",    "CBNoRepeat", "CBShowCyfry", "RBLinia",
                           "RBSquare", "RBGreen", "BDomyslne", "BPlus1",     "BMinus1",     "CBWCC",
                           "RBOklaski", "CBGlos", "CBZero",    "CBPolicz",   "CBPrzypominaj",
                           "CBZapamietaj", "CBWyniki", "CBBlokada", "RBSkanowanieBrak", "ESkanowanieCzas", "BOK"};
    QStringList got{FocusName()};
    for (int i = 1; i < want.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        got << FocusName();
    }
    EXPECT_EQ(got, want);
}

// Every caption fits its control in the chosen font, and no control is hidden under a
// box's caption.
TEST_F(Parametry, everyCaptionFitsItsControl) {
    Open();
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        const QFontMetrics fm(w->font());
        const QString name = w->objectName();
        if (auto* b = qobject_cast<QCheckBox*>(w); b || qobject_cast<QRadioButton*>(w)) {
            auto* ab = static_cast<QAbstractButton*>(w);
            QStyleOptionButton opt;
            opt.initFrom(ab);
            opt.text = ab->text();
            const QRect r = w->style()->subElementRect(
                b ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, w);
            EXPECT_LE(fm.horizontalAdvance(ab->text()), r.width()) << name.toStdString();
            EXPECT_LE(fm.height(), w->height()) << name.toStdString();
        } else if (auto* p = qobject_cast<QPushButton*>(w)) {
            EXPECT_LE(fm.horizontalAdvance(p->text()) + 4, w->width()) << name.toStdString();
            EXPECT_LE(fm.height(), w->height()) << name.toStdString();
        } else if (auto* l = qobject_cast<QLabel*>(w); l && l->parent() == dialog.get()) {
            EXPECT_LE(fm.horizontalAdvance(l->text()), w->width()) << name.toStdString();
            EXPECT_LE(fm.height(), w->height()) << name.toStdString();
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = g->title();
            opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect label =
                g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
            EXPECT_LE(fm.horizontalAdvance(g->title()), label.width()) << name.toStdString();
            EXPECT_LE(label.right(), g->width()) << name.toStdString();
            for (QWidget* child : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                EXPECT_GE(child->y(), label.bottom()) << child->objectName().toStdString();
        }
    }
}

// The real message boxes: a timer finds the modal box, reads it and presses its OK.
struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

// Closes every box that comes up while `seen` lives (the timers die with it).
class BoxCloser : public QObject {
public:
    QList<SeenBox> seen;
    BoxCloser() { Arm(); }

private:
    void Arm() {
        QTimer::singleShot(50, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen.push_back({box->windowTitle(), box->text(), box->icon(),
                                static_cast<int>(box->buttons().size())});
                if (QAbstractButton* ok = box->button(QMessageBox::Ok)) QTest::mouseClick(ok, Qt::LeftButton);
            }
            Arm();
        });
    }
};

TEST_F(Parametry, realMessageBoxShowsTheRefusalAndClosesWithOk) {
    dialog->SetShowMessage(&TFParametry::DefaultShowMessage);
    u.BMinus1Click();
    u.BMinus1Click();  // NPLiczba 4 = Poziom: one key more is refused
    Open();
    BoxCloser closer;
    const QList<SeenBox>& seen = closer.seen;
    Click("BPlus");
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].title, "Drobinek - Komunikat");
    EXPECT_EQ(seen[0].text, kM1);
    EXPECT_EQ(seen[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen[0].buttons, 1);
    EXPECT_EQ(Text("EPoziom"), "4");
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(Parametry, realMessageBoxOfTheGuardComesOnceAndLeavesTheBoxUnchecked) {
    dialog->SetShowMessage(&TFParametry::DefaultShowMessage);
    u.SetNoRepeat(false);
    u.BPlusClick();
    for (int i = 0; i < 3; ++i) u.BMinus1Click();  // Poziom 5, NPLiczba 3
    Open();
    BoxCloser closer;
    const QList<SeenBox>& seen = closer.seen;
    Click("CBNoRepeat");  // the box runs and is closed inside the click
    QCoreApplication::processEvents();  // a second box would come from what the click queued
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].text, kM3);
    EXPECT_EQ(QApplication::activeModalWidget(), dialog.get());
    EXPECT_FALSE(Checked("CBNoRepeat"));
    EXPECT_FALSE(u.NoRepeat());
    EXPECT_EQ(dialog->focusWidget(), W("BDomyslne"));
}

TEST_F(Parametry, realErrorBoxForTheMissingShout) {
    dialog->SetShowError(&ShowErrorBox);
    shout = false;
    Open();
    BoxCloser closer;
    const QList<SeenBox>& seen = closer.seen;
    Click("RBOkrzyk");
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].text, TFParametry::BrakPlikuText());
    EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(seen[0].buttons, 1);
    EXPECT_EQ(u.Nagroda(), Nagroda::Oklaski);
}

}  // namespace
}  // namespace drobinek
