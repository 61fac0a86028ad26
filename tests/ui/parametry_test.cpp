// The settings dialog on the offscreen platform, driven through its real widgets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/drabina.h"
#include "support/settings_steps.h"
#include "ui/parametry_checks.h"
#include "ui/focus_ring.h"
#include "ui/u_parametry.h"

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
    EXPECT_EQ(dialog->size(), QSize(690, 703));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_TRUE(dialog->isModal());
    const Qt::WindowFlags f = dialog->windowFlags();
    EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
}

// A right click on a number field opens no edit menu: a random click must not leave a
// menu open over the dialog.
TEST_F(Parametry, numberFieldsOpenNoMenuOnARightClick) {
    Open();
    const QList<QAbstractSpinBox*> fields = dialog->findChildren<QAbstractSpinBox*>();
    ASSERT_FALSE(fields.isEmpty());
    for (const QAbstractSpinBox* f : fields)
        EXPECT_EQ(f->contextMenuPolicy(), Qt::NoContextMenu) << f->objectName().toStdString();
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

// ------------------------------------------------------------ the automatic level

// What the ladder's rung sets: greyed while "Poziom automatyczny" is checked.  The two
// number fields are greyed always (they only show the numbers).
const std::vector<const char*> kLadderSets{
    "Label1", "Label2", "Label3", "BMinus", "BPlus", "BMinus1", "BPlus1",  // the two numbers
    "CBShowCyfry", "RGUlozenie", "RBLinia", "RBDomino", "RBLosowo", "CBZero"};
const std::vector<const char*> kNumbers{"EPoziom", "ENPLiczba"};
// The ladder's limits: enabled only while it is checked.
const std::vector<const char*> kLimits{"GroupBox6", "LSzczebelNajnizszy", "ESzczebelNajnizszy", "LSzczebelNajwyzszy",
                                       "ESzczebelNajwyzszy"};
// The adult's own choices, enabled whatever the level does.
const std::vector<const char*> kAdults{
    "CBNoRepeat", "CBGlos", "CBWCC", "GroupBox1", "RBCircle", "RBTriangle", "GroupBox2", "RBBlack", "RBRed",
    "GroupBox3", "RBOkrzyk", "RBOklaski", "GroupBox4", "GroupBox5", "CBPoziomAutomatyczny", "CBPolicz",
    "CBZapamietaj", "CBWyniki", "CBDzieci", "RBSkanowanieJeden", "ESkanowanieCzas", "EJezykGlosu", "BOK", "BDomyslne"};

const QString kSetByTheLevel = QString::fromUtf8("Ustawia poziom automatyczny");
const QString kOnlyWithTheLevel = QString::fromUtf8("Działa tylko z poziomem automatycznym");

class ParametryLevel : public Parametry {
protected:
    // What a screen reader gives as the control's description.
    QString Description(const char* name) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(W(name));
        return a ? a->text(QAccessible::Description) : QStringLiteral("<no interface>");
    }
    // Every control of the three kinds in the state the level asks, each greyed one with
    // its reason in its tooltip and its description (neither holding a number, so no
    // answer), every enabled one with neither.
    void ExpectLevel(bool automatic) {
        const auto expect = [&](const char* name, bool enabled, const QString& why) {
            EXPECT_EQ(Enabled(name), enabled) << name;
            EXPECT_EQ(W(name)->toolTip(), why) << name;
            EXPECT_EQ(Description(name), why) << name;
            EXPECT_FALSE(Description(name).contains(QRegularExpression(QStringLiteral("\\d")))) << name;
        };
        for (const char* name : kLadderSets) expect(name, !automatic, automatic ? kSetByTheLevel : QString());
        for (const char* name : kNumbers) expect(name, false, automatic ? kSetByTheLevel : QString());
        for (const char* name : kLimits) expect(name, automatic, automatic ? QString() : kOnlyWithTheLevel);
        for (const char* name : kAdults) expect(name, true, QString());
        EXPECT_EQ(Checked("CBPoziomAutomatyczny"), automatic);
        EXPECT_EQ(u.PoziomAutomatyczny(), automatic);
    }
};

// The greyed controls follow the check box at the opening, at once when it is checked
// or unchecked (by the mouse, by the keyboard, or in the record from elsewhere), and
// after the defaults (which leave the level alone) and the cancel (which restores it).
struct LevelCase {
    const char* name;
    bool atOpening;     // "Poziom automatyczny" checked when the dialog opens
    const char* steps;  // c: a click on the box, k: Space on it, r: the record switched
                        // elsewhere, D: "Wartości domyśne", A: "Anuluj zmiany"
    bool want;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class ParametryLevelCases : public ParametryLevel, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ParametryLevelCases, greysWhatTheLadderSetsAndEnablesItsLimitsExactlyWhileChecked) {
    const LevelCase& c = GetParam();
    u.SetPoziomAutomatyczny(c.atOpening);
    Open();
    for (const char step : std::string_view(c.steps)) {
        switch (step) {
            case 'c': Click("CBPoziomAutomatyczny"); break;
            case 'k':
                W("CBPoziomAutomatyczny")->setFocus(Qt::TabFocusReason);
                QTest::keyClick(W("CBPoziomAutomatyczny"), Qt::Key_Space);
                break;
            case 'r': u.SetPoziomAutomatyczny(!u.PoziomAutomatyczny()); break;
            case 'D': Click("BDomyslne"); break;
            case 'A': Click("BAnuluj"); break;
            default: FAIL() << "unknown step " << step;
        }
    }
    ExpectLevel(c.want);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParametryLevelCases,
    ::testing::Values(LevelCase{"offAtTheOpening", false, "", false}, LevelCase{"onAtTheOpening", true, "", true},
                      LevelCase{"checkedByAClick", false, "c", true}, LevelCase{"checkedBySpace", false, "k", true},
                      LevelCase{"uncheckedByAClick", true, "c", false}, LevelCase{"uncheckedBySpace", true, "k", false},
                      LevelCase{"switchedInTheRecord", false, "r", true},
                      LevelCase{"checkedAndUnchecked", false, "cc", false},
                      LevelCase{"checkedThenCancelled", false, "cA", false},
                      LevelCase{"uncheckedThenCancelled", true, "cA", true},
                      LevelCase{"defaultsWithTheLevelOn", true, "D", true},
                      LevelCase{"defaultsWithTheLevelOff", false, "D", false},
                      LevelCase{"checkedDefaultsThenCancelled", false, "cDA", false}),
    [](const auto& p) { return std::string(p.param.name); });

// Greying changes no value: the adult's own settings stay in the record and on screen,
// and are there, enabled, when the level is switched off again.
TEST_F(ParametryLevel, greyingKeepsTheAdultsOwnValues) {
    ASSERT_TRUE(test::Ustaw(u, 5, 5, true, true));
    u.SetShowCyfry(false);
    u.SetUlozenie(Ulozenie::Losowo);
    const RekordUstawien adults = u.Rekord();
    Open();
    const auto expectShown = [&] {
        EXPECT_EQ(Text("EPoziom"), "5");
        EXPECT_EQ(Text("ENPLiczba"), "5");
        EXPECT_TRUE(Checked("CBZero"));
        EXPECT_FALSE(Checked("CBShowCyfry"));
        EXPECT_TRUE(Checked("RBLosowo"));
        EXPECT_TRUE(Checked("CBNoRepeat"));
    };
    Click("CBPoziomAutomatyczny");
    ExpectLevel(true);
    RekordUstawien on = adults;
    on.pola.PoziomAutomatyczny = true;
    EXPECT_EQ(u.Rekord(), on);
    expectShown();
    Click("CBPoziomAutomatyczny");
    ExpectLevel(false);
    EXPECT_EQ(u.Rekord(), adults);
    expectShown();
}

// The rung's values the game writes (at OK, before the next question) show in the greyed
// controls, which stay greyed; the word for 0 still follows the voice and 0.
TEST_F(ParametryLevel, theRungsValuesShowInTheGreyedControls) {
    u.SetPoziomAutomatyczny(true);
    Open();
    UstawSzczebel(u, kLiczbaSzczebli);  // 6 keys, 0 to 6, random places, no digits
    EXPECT_EQ(Text("EPoziom"), "6");
    EXPECT_EQ(Text("ENPLiczba"), "6");
    EXPECT_TRUE(Checked("CBZero"));
    EXPECT_TRUE(Checked("RBLosowo"));
    EXPECT_FALSE(Checked("CBShowCyfry"));
    EXPECT_TRUE(Enabled("RGPronounce")) << "voice on and 0 asked: the word for 0 may be chosen";
    UstawSzczebel(u, 1);  // 2 keys up to 3, domino, digits
    EXPECT_EQ(Text("EPoziom"), "2");
    EXPECT_TRUE(Checked("RBDomino"));
    EXPECT_FALSE(Checked("CBZero"));
    EXPECT_FALSE(Enabled("RGPronounce"));
    ExpectLevel(true);
}

// The word for 0 keeps its own rule with the level on or off: enabled exactly while the
// voice and 0 are both on, at the opening and as either changes; a switch of the level
// changes neither.
class ParametryPronounceLevel : public ParametryLevel,
                                public ::testing::WithParamInterface<std::tuple<bool, bool, bool>> {};

TEST_P(ParametryPronounceLevel, wordChoiceFollowsVoiceAndZeroWhateverTheLevel) {
    const auto [glos, zero, automatic] = GetParam();
    u.SetGlos(glos);
    u.SetZero(zero);
    u.SetPoziomAutomatyczny(automatic);
    Open();
    EXPECT_EQ(Enabled("RGPronounce"), glos && zero);
    EXPECT_EQ(Enabled("RBNic"), glos && zero);
    EXPECT_EQ(Enabled("CBZero"), !automatic);
    Click("CBGlos");
    EXPECT_EQ(Enabled("RGPronounce"), !glos && zero);
    Click("CBPoziomAutomatyczny");
    EXPECT_EQ(Enabled("RGPronounce"), !glos && zero);
    EXPECT_EQ(Enabled("CBZero"), automatic);
    u.SetZero(!zero);  // as a rung would, or the adult
    EXPECT_EQ(Enabled("RGPronounce"), !glos && !zero);
    ExpectLevel(!automatic);
}

INSTANTIATE_TEST_SUITE_P(VoiceZeroLevel, ParametryPronounceLevel,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool(), ::testing::Bool()),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param) ? "glos" : "cisza") +
                                    (std::get<1>(p.param) ? "Zero" : "BezZera") +
                                    (std::get<2>(p.param) ? "Automatyczny" : "Reczny");
                         });

// A greyed control still shows its tooltip when the mouse rests on it, saying why it is greyed.
struct TipCase {
    const char* control;
    bool automatic;
    const QString* why;
};
void PrintTo(const TipCase& c, std::ostream* os) { *os << c.control; }

class ParametryTip : public ParametryLevel, public ::testing::WithParamInterface<TipCase> {};

TEST_P(ParametryTip, aGreyedControlShowsWhyInItsTooltip) {
    const TipCase& c = GetParam();
    u.SetPoziomAutomatyczny(c.automatic);
    Open();
    QWidget* w = W(c.control);
    ASSERT_FALSE(w->isEnabled());
    QHelpEvent help(QEvent::ToolTip, w->rect().center(), w->mapToGlobal(w->rect().center()));
    QApplication::sendEvent(w, &help);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
    EXPECT_EQ(QToolTip::text(), *c.why);
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(Greyed, ParametryTip,
                         ::testing::Values(TipCase{"BPlus", true, &kSetByTheLevel},
                                           TipCase{"CBZero", true, &kSetByTheLevel},
                                           TipCase{"ESzczebelNajnizszy", false, &kOnlyWithTheLevel}),
                         [](const auto& p) { return std::string(p.param.control); });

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
                W("BPlus1")->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                break;
            case Wejscie::Backtab:
                W("CBGlos")->setFocus(Qt::OtherFocusReason);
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

// The shout chosen without the mouse needs its file as much: Space on it, the up arrow
// from applause, and a screen reader's action run the same check as the mouse, each time
// it is chosen (a file that went away after an earlier choice too).
enum class Way { Space, ArrowUp, Accessible };

class ParametryShoutKeys : public Parametry, public ::testing::WithParamInterface<Way> {
protected:
    void Choose() {
        switch (GetParam()) {
            case Way::Space:
                W("RBOkrzyk")->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(W("RBOkrzyk"), Qt::Key_Space);
                break;
            case Way::ArrowUp:
                ASSERT_TRUE(Checked("RBOklaski"));
                W("RBOklaski")->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(W("RBOklaski"), Qt::Key_Up);
                break;
            case Way::Accessible: {
                QAccessibleInterface* a = QAccessible::queryAccessibleInterface(W("RBOkrzyk"));
                ASSERT_NE(a, nullptr);
                ASSERT_NE(a->actionInterface(), nullptr);
                const QStringList actions = a->actionInterface()->actionNames();
                ASSERT_FALSE(actions.isEmpty());
                a->actionInterface()->doAction(actions.front());
                break;
            }
        }
    }
};

TEST_P(ParametryShoutKeys, missingFileShowsTheErrorAndFallsBackToApplause) {
    shout = false;
    Open();
    Choose();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], TFParametry::BrakPlikuText());
    EXPECT_EQ(u.Nagroda(), Nagroda::Oklaski);
    EXPECT_TRUE(Checked("RBOklaski"));
    EXPECT_FALSE(Checked("RBOkrzyk"));
    EXPECT_TRUE(Enabled("BAnuluj"));
}

TEST_P(ParametryShoutKeys, presentFileKeepsTheShoutAndAFileGoneSinceIsCheckedAgain) {
    Open();
    Choose();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(u.Nagroda(), Nagroda::Okrzyk);
    shout = false;  // the file goes away
    Click("RBOklaski");
    Choose();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(u.Nagroda(), Nagroda::Oklaski);
}

INSTANTIATE_TEST_SUITE_P(WithoutTheMouse, ParametryShoutKeys,
                         ::testing::Values(Way::Space, Way::ArrowUp, Way::Accessible), [](const auto& p) {
                             switch (p.param) {
                                 case Way::Space: return std::string("space");
                                 case Way::ArrowUp: return std::string("arrowUp");
                                 case Way::Accessible: return std::string("accessible");
                             }
                             return std::string();
                         });

// The dialog putting the record's shout back (cancel) is no choice: no message.
TEST_F(Parametry, cancelBackToTheShoutShowsNoMessage) {
    u.SetNagroda(Nagroda::Okrzyk);
    Open();
    shout = false;
    Click("RBOklaski");
    Click("BAnuluj");
    EXPECT_EQ(u.Nagroda(), Nagroda::Okrzyk);
    EXPECT_TRUE(Checked("RBOkrzyk"));
    EXPECT_TRUE(errors.isEmpty());
}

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
    // High enough on the 768 pixels for the whole dialog below the main window's top.
    main.move(100, 20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.pos() == QPoint(100, 20); }, 5000));
    Open();
    EXPECT_EQ(dialog->pos(), main.pos() + QPoint(8, 33));
    dialog->close();
    main.move(300, 25);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.pos() == QPoint(300, 25); }, 5000));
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

// Every control where the design puts it, in its parent's coordinates, with its font:
// the dialog built from its table looks as it did when each control was placed by hand.
// Only "Dodatki" and "Zapamiętaj ustawienia" are 3 pixels wider than they were (150
// and 140), so that the fully hinted text clears the box's border; "Dodatki" also
// begins 8 pixels higher, right under the colours, and reaches down beside the warnings
// note, to hold "Kilkoro dzieci".
TEST_F(Parametry, everyControlKeepsItsDesignPlaceAndFont) {
    struct Place {
        const char* name;
        const char* parent;
        QRect geometry;
        int pixels;
        bool bold;
    };
    const Place places[] = {
        {"Label1", "FParametry", {4, 17, 193, 20}, 17, true},
        {"Label2", "FParametry", {203, 19, 94, 17}, 12, false},
        {"Label3", "FParametry", {357, 17, 304, 20}, 17, true},
        {"BMinus", "FParametry", {42, 47, 22, 20}, 15, true},
        {"EPoziom", "FParametry", {66, 41, 24, 28}, 16, true},
        {"BPlus", "FParametry", {93, 47, 22, 20}, 11, true},
        {"BMinus1", "FParametry", {415, 47, 22, 20}, 15, true},
        {"ENPLiczba", "FParametry", {441, 41, 24, 28}, 16, true},
        {"BPlus1", "FParametry", {468, 47, 22, 20}, 11, true},
        {"CBNoRepeat", "FParametry", {24, 85, 220, 21}, 12, false},
        {"CBGlos", "FParametry", {320, 85, 89, 21}, 12, true},
        {"CBShowCyfry", "FParametry", {25, 114, 224, 21}, 12, false},
        {"CBWCC", "FParametry", {320, 114, 182, 21}, 12, true},
        {"RGUlozenie", "FParametry", {24, 158, 192, 140}, 12, false},
        {"RBLinia", "FParametry", {44, 190, 50, 21}, 12, false},
        {"RBDomino", "FParametry", {43, 224, 72, 21}, 12, false},
        {"RBLosowo", "FParametry", {45, 259, 71, 21}, 12, false},
        {"GroupBox1", "FParametry", {232, 158, 157, 180}, 12, false},
        {"Shape1", "GroupBox1", {6, 30, 17, 15}, 12, false},
        {"Shape2", "GroupBox1", {6, 61, 17, 15}, 12, false},
        {"Shape3", "GroupBox1", {6, 90, 17, 15}, 12, false},
        {"Shape4", "GroupBox1", {8, 119, 17, 15}, 12, false},
        {"RBCircle", "GroupBox1", {35, 31, 58, 21}, 12, false},
        {"RBSquare", "GroupBox1", {35, 60, 82, 21}, 12, false},
        {"RBDiamond", "GroupBox1", {35, 89, 69, 21}, 12, false},
        {"RBTriangle", "GroupBox1", {35, 117, 76, 21}, 12, false},
        {"RBRandomShape", "GroupBox1", {35, 144, 70, 21}, 12, false},
        {"GroupBox2", "FParametry", {401, 158, 142, 156}, 12, false},
        {"RBBlack", "GroupBox2", {16, 28, 72, 21}, 12, true},
        {"RBGreen", "GroupBox2", {16, 57, 87, 21}, 12, false},
        {"RBRed", "GroupBox2", {16, 86, 85, 21}, 12, false},
        {"RBRandomColor", "GroupBox2", {17, 115, 71, 21}, 12, false},
        {"GroupBox6", "FParametry", {551, 158, 136, 96}, 12, false},
        {"LSzczebelNajnizszy", "GroupBox6", {8, 29, 70, 17}, 12, false},
        {"ESzczebelNajnizszy", "GroupBox6", {80, 25, 50, 24}, 12, false},
        {"LSzczebelNajwyzszy", "GroupBox6", {8, 61, 70, 17}, 12, false},
        {"ESzczebelNajwyzszy", "GroupBox6", {80, 57, 50, 24}, 12, false},
        {"GroupBox3", "FParametry", {24, 361, 169, 133}, 12, false},
        {"RBOkrzyk", "GroupBox3", {11, 34, 125, 21}, 12, false},
        {"RBOklaski", "GroupBox3", {11, 61, 63, 21}, 12, false},
        {"RBNoAward", "GroupBox3", {11, 88, 101, 21}, 12, false},
        {"GroupBox4", "FParametry", {227, 361, 297, 216}, 12, true},
        {"CBZero", "GroupBox4", {18, 27, 235, 21}, 12, true},
        {"RGPronounce", "GroupBox4", {18, 60, 209, 144}, 12, false},
        {"RBZero", "RGPronounce", {8, 26, 193, 28}, 12, true},
        {"RBNic", "RGPronounce", {8, 54, 193, 28}, 12, true},
        {"RBPuste", "RGPronounce", {8, 82, 193, 28}, 12, true},
        {"RBNieMa", "RGPronounce", {8, 110, 193, 26}, 12, true},
        {"GroupBox5", "FParametry", {534, 314, 153, 383}, 12, false},
        {"CBPoziomAutomatyczny", "GroupBox5", {8, 27, 140, 21}, 12, false},
        {"CBPolicz", "GroupBox5", {8, 52, 140, 21}, 12, false},
        {"CBPrzypominaj", "GroupBox5", {8, 77, 140, 21}, 12, false},
        {"CBZapamietaj", "GroupBox5", {8, 102, 143, 21}, 12, false},
        {"LZawsze", "GroupBox5", {8, 125, 140, 15}, 11, false},
        {"CBWyniki", "GroupBox5", {8, 144, 140, 21}, 12, false},
        {"CBBlokada", "GroupBox5", {8, 169, 140, 21}, 12, false},
        {"CBDzieci", "GroupBox5", {8, 194, 140, 21}, 12, false},
        {"LSkanowanie", "GroupBox5", {8, 219, 140, 17}, 12, false},
        {"RBSkanowanieBrak", "GroupBox5", {8, 236, 140, 21}, 12, false},
        {"RBSkanowanieJeden", "GroupBox5", {8, 257, 140, 21}, 12, false},
        {"RBSkanowanieDwa", "GroupBox5", {8, 278, 140, 21}, 12, false},
        {"LSkanowanieCzas", "GroupBox5", {8, 303, 72, 21}, 12, false},
        {"ESkanowanieCzas", "GroupBox5", {80, 301, 64, 24}, 12, false},
        {"LJezykGlosu", "GroupBox5", {8, 330, 140, 17}, 12, false},
        {"EJezykGlosu", "GroupBox5", {8, 352, 140, 24}, 12, false},
        {"BOK", "FParametry", {25, 504, 137, 131}, 11, true},
        {"BDomyslne", "FParametry", {207, 607, 111, 28}, 11, false},
        {"BAnuluj", "FParametry", {367, 607, 111, 28}, 11, true},
    };
    Open();
    QStringList seen;
    for (const Place& p : places) {
        const QWidget* w = W(p.name);
        ASSERT_NE(w, nullptr) << p.name;
        seen << p.name;
        EXPECT_EQ(w->parentWidget()->objectName(), p.parent) << p.name;
        EXPECT_EQ(w->geometry(), p.geometry) << p.name;
        EXPECT_EQ(w->font().pixelSize(), p.pixels) << p.name;
        EXPECT_EQ(w->font().bold(), p.bold) << p.name;
    }
    for (const QWidget* w : dialog->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_") || IsFocusRing(w)) continue;
        EXPECT_TRUE(seen.contains(w->objectName()))
            << "a control with no written place: " << w->objectName().toStdString();
    }
}

// Tab walks the controls as the screen shows them (row by row, left to right, a box's
// controls together, a group of choices one stop at its checked choice) from the first
// control round to it again, and Shift+Tab walks the same way back.  The order comes
// from the controls' places on screen, not from the dialog's table.  With the automatic
// level off its limits are greyed and passed by; with it on, what the ladder sets is.
struct TabCase {
    const char* name;
    bool automatic;
    int stops;
    const char* first;
    std::vector<const char*> passedBy;  // greyed: no stop
};
void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

class ParametryTab : public Parametry, public ::testing::WithParamInterface<TabCase> {};

TEST_P(ParametryTab, tabFollowsTheScreenRowByRowAndShiftTabWalksBack) {
    const TabCase& c = GetParam();
    Open();
    u.SetPoziomAutomatyczny(c.automatic);
    // Every other control enabled, and every group of choices at a choice other than its first.
    u.SetZero(true);
    u.SetUlozenie(Ulozenie::Domino);
    u.SetKsztalt(Ksztalt::Triangle);
    u.SetKolor(Kolor::Red);
    u.SetNagroda(Nagroda::NoAward);
    u.SetSkanowanie(Skanowanie::Jeden);
    Click("RBPuste");
    ASSERT_TRUE(Enabled("BAnuluj"));
    ASSERT_TRUE(Enabled("RGPronounce"));

    const std::vector<QWidget*> stops = test::ScreenOrder(*dialog);
    QStringList want;
    for (QWidget* w : stops) want << w->objectName();
    ASSERT_EQ(want.size(), c.stops) << want.join(' ').toStdString();
    for (const char* name : c.passedBy) EXPECT_FALSE(want.contains(name)) << name;
    EXPECT_EQ(want.front(), c.first) << "the first control on screen";
    EXPECT_EQ(want.back(), "BAnuluj") << "the last control on screen";

    // One key press, then the focus where it settles (a group hands it to its checked choice).
    const auto press = [&](Qt::Key key, const QString& expected) {
        QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        (void)QTest::qWaitFor([&] { return FocusName() == expected; }, 1000);
        QCoreApplication::processEvents();
        return FocusName();
    };
    stops.front()->setFocus(Qt::OtherFocusReason);
    QStringList forward{FocusName()};
    for (qsizetype i = 1; i <= want.size(); ++i) forward << press(Qt::Key_Tab, want[i % want.size()]);
    EXPECT_EQ(forward, want + QStringList{want.front()});

    QStringList back{FocusName()};
    for (qsizetype i = want.size() - 1; i >= 0; --i) back << press(Qt::Key_Backtab, want[i]);
    QStringList wantBack{want.front()};
    for (qsizetype i = want.size() - 1; i >= 0; --i) wantBack << want[i];
    EXPECT_EQ(back, wantBack);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(u.Ksztalt(), Ksztalt::Triangle) << "walking chose nothing";
    EXPECT_EQ(u.Pronounce(), Pronounce::Puste);
    EXPECT_EQ(u.Ulozenie(), Ulozenie::Domino);
}

INSTANTIATE_TEST_SUITE_P(
    AutomaticLevel, ParametryTab,
    ::testing::Values(TabCase{"off", false, 27, "BMinus", {"ESzczebelNajnizszy", "ESzczebelNajwyzszy"}},
                      TabCase{"on", true, 22, "CBNoRepeat",
                              {"BMinus", "BPlus", "BMinus1", "BPlus1", "CBShowCyfry", "RBLinia", "RBDomino",
                               "RBLosowo", "CBZero"}}),
    [](const auto& p) { return std::string(p.param.name); });

// The screen's order itself, spelled out once: a box's controls stay together (the
// automatic level's limits, greyed while it is off, are no stops then).
TEST_F(Parametry, screenOrderKeepsEachBoxTogether) {
    Open();
    QStringList got;
    for (QWidget* w : test::ScreenOrder(*dialog)) got << w->objectName();
    const QStringList want{"BMinus",      "BPlus",        "BMinus1",    "BPlus1",
                           "CBNoRepeat",  "CBGlos",       "CBShowCyfry", "CBWCC",
                           "RBLinia",     "RBCircle",     "RBBlack",
                           "RBOklaski", "CBZero", "CBPoziomAutomatyczny",
                           "CBPolicz",    "CBPrzypominaj", "CBZapamietaj", "CBWyniki",
                           "CBBlokada",   "CBDzieci",    "RBSkanowanieBrak", "ESkanowanieCzas", "EJezykGlosu",
                           "BOK",         "BDomyslne"};
    EXPECT_EQ(got, want);
}

TEST_F(Parametry, theFirstOpeningStandsOnOk) {
    Open();
    EXPECT_EQ(dialog->focusWidget(), W("BOK"));
}

// Every text is shown whole: no caption wider than its control, none under a box's
// border, with the fonts as this machine draws them and fully hinted (as Windows and
// many desktops draw them, a few pixels wider).
class ParametryHinting : public Parametry, public ::testing::WithParamInterface<QFont::HintingPreference> {};

TEST_P(ParametryHinting, noTextIsClipped) {
    test::UseHinting(*dialog, GetParam());
    Open();
    ASSERT_EQ(W("CBZapamietaj")->font().hintingPreference(), GetParam());
    const QStringList clipped = test::ClippedTexts(*dialog);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fonts, ParametryHinting,
                         ::testing::Values(QFont::PreferDefaultHinting, QFont::PreferFullHinting),
                         [](const auto& p) {
                             return std::string(p.param == QFont::PreferFullHinting ? "full" : "asDrawn");
                         });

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
