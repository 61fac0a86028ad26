// The children through the real windows: "Kto gra?" picked by mouse, keyboard and one
// switch; the window "Dzieci" adding, renaming and removing; each child's games in its
// own file and the guest's nowhere; each child's own settings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QButtonGroup>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "children/children.h"
#include "game/drabina.h"
#include "results/wyniki.h"
#include "settings/plik_ustawien.h"
#include "start/children_session.h"
#include "support/fake_clock.h"
#include "support/fakes.h"
#include "support/window.h"
#include "ui/adult_gate.h"
#include "ui/kto_gra.h"
#include "ui/pictures.h"
#include "ui/u_dzieci.h"
#include "ui/u_operacje.h"
#include "ui/u_parametry.h"

namespace drobinek {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Reads a file as raw bytes; a file that cannot be opened gives an empty string.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The questions in a results file, by their numbers.
std::vector<int> Targets(const fs::path& p) {
    // Lines that ParseLine does not accept add nothing, so only question lines count, in file
    // order. A missing file gives an empty list.
    std::vector<int> out;
    std::istringstream in(Read(p));
    for (std::string line; std::getline(in, line);)
        if (const auto q = ParseLine(line)) out.push_back(q->target);
    return out;
}

class ChildrenWindows : public ::testing::Test {
protected:
    fs::path dir;
    std::ostringstream log;
    // The windows take their timers from this fake clock, so scanning and other timed steps move
    // only when a case calls Advance.
    test::FakeClock clock;

    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place and creates the folder. The string's own
        // buffer is writable through data(), and a null return fails the case at once.
        std::string t = (fs::temp_directory_path() / "drobinek-dzieci-okna-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The settings places built from the case's "home" and "etc" folders. `uzytkownika` is the
    // shared user's settings file, which On() writes.
    MiejscaPliku Places() const { return Miejsca((dir / "home").c_str(), nullptr, (dir / "etc").c_str()); }
    // The shared results file under "data". It is kept apart from the settings tree, as the
    // children's places expect.
    std::string SharedResults() const { return (dir / "data" / "drobinekplus" / "wyniki.csv").string(); }
    // Derived like PlacesOf in the list tests: the list and each child's settings sit beside the
    // shared user's file, and each child's results sit beside the shared results.
    ChildrenPlaces Kids() const { return PlacesOf(Places().uzytkownika, SharedResults()); }
    // The option "Kilkoro dzieci" on, in the shared user's file (with `more` keys).
    void On(const std::string& more = {}) {
        // ofstream does not create folders, so the folder is made first. Each call overwrites any
        // earlier file.
        fs::create_directories(dir / "home" / "drobinekplus");
        std::ofstream(dir / "home" / "drobinekplus" / "drobinekplus.conf") << "[Ustawienia]\nDzieci=true\n" << more;
    }
    // A school's file: every child starts from it.
    void School(const std::string& text) {
        // The school's file lives under "etc" and gives every child its start values.
        fs::create_directories(dir / "etc" / "drobinekplus");
        std::ofstream(dir / "etc" / "drobinekplus" / "drobinekplus.conf") << "[Ustawienia]\n" << text;
    }
    // Uses a separate Children object that loads the current list from disk, so successive calls
    // append. It returns the new id, drawn from the default id source rather than a counter.
    std::string AddChild(const std::string& name, Picture p) {
        Children k(Kids(), log);
        k.Load();
        return k.Add(name, p).id;
    }

    // The program as main() puts it together, on the case's own folders.
    struct Program {
        // The members are built in the order they are declared. `w` must exist before `p`, which
        // refers to it, and `session` comes last because it is given all of them.
        TUstawienia s;
        test::SilentPlayer player;
        test::SeededRandom random{7};
        TFOperacje w;
        // The first callback lets the settings dialog press the main window's "Dalej" through `w`.
        // The lambda captures the Program itself.
        TFParametry p{s, &w, [this] { w.BDalejClick(); }, [] { return true; }};
        ChildrenSession session;
        Program(ChildrenWindows& t)
            : w(s, player, random, QSize(1366, 768), t.clock.Factory()),
              session(s, w, p, t.Places(), t.SharedResults(), t.log, [] { return true; }, t.clock.Factory()) {
            // Gives the main window its settings dialog, after both exist.
            w.SetDialogs(&p, nullptr);
        }
        // Closing the window ends the game. The "ended by closing" questions in the cases below
        // are recorded at this point.
        ~Program() { w.close(); }
        // Answers the question on screen right and moves to the next one; the number asked.
        int Answer() {
            // Reads the number asked before clicking, because Next replaces the question.
            const int target = test::Target(w);
            test::ClickFace(test::RightKey(w));
            w.game().Next();
            return target;
        }
        // "Zmień dziecko", picking the choice `i` of "Kto gra?".
        void ChangeTo(int i) {
            // ChangeChild runs "Kto gra?" and returns only after a pick. The click is therefore
            // queued with a zero-delay timer before the call, and it runs inside the picker's
            // event loop.
            QTimer::singleShot(0, &w, [this, i] { QTest::mouseClick(session.picker()->Buttons()[static_cast<std::size_t>(i)], Qt::LeftButton); });
            session.ChangeChild();
        }
    };
};

// With the option on but no child, nothing is asked at start. The shared settings and results are
// used, results are recorded, and the dialog title carries no child's name.
TEST_F(ChildrenWindows, WithNoChildTheWindowShowsAtOnceWithTheSharedFiles) {
    On();
    Program prog(*this);
    prog.session.Start();
    EXPECT_TRUE(prog.w.isVisible());
    EXPECT_EQ(prog.session.picker(), nullptr);
    EXPECT_TRUE(prog.session.childrenItem()->isVisible());
    EXPECT_FALSE(prog.session.changeItem()->isVisible());
    EXPECT_EQ(prog.w.ResultsPath(), SharedResults());
    EXPECT_EQ(prog.session.SettingsPlaces().uzytkownika, Places().uzytkownika);
    EXPECT_TRUE(prog.w.game().Recording());
    EXPECT_EQ(prog.p.windowTitle(), "  Drobinek - ustawienia programu");
    // "o programie" still fits the bar beside "Dzieci".
    QCoreApplication::processEvents();
    const QRect about = prog.w.menuBar()->actionGeometry(prog.w.menuItem3());
    EXPECT_FALSE(about.isEmpty());
    EXPECT_TRUE(prog.w.menuBar()->rect().contains(about)) << about.x() << "+" << about.width();
}

// ---- the pictures

QImage Drawn(std::optional<Picture> p, int side) {
    // A white square with one picture drawn on it; with no picture, the guest is drawn.
    QImage img(side, side, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    if (p)
        PaintPicture(painter, *p, QRectF(0, 0, side, side));
    else
        PaintGuest(painter, QRectF(0, 0, side, side));
    return img;
}

// The share of pixels that differ clearly between two pictures of the same size.
double Difference(const QImage& a, const QImage& b) {
    // Counts pixels whose red, green and blue differences add up to more than 96. For example,
    // white against pure red gives 0 + 255 + 255 = 510. The count is divided by the size of `a`,
    // so both images must be the same size.
    long differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor ca = a.pixelColor(x, y), cb = b.pixelColor(x, y);
            if (std::abs(ca.red() - cb.red()) + std::abs(ca.green() - cb.green()) + std::abs(ca.blue() - cb.blue()) > 96)
                ++differ;
        }
    return static_cast<double>(differ) / (a.width() * a.height());
}

// Every picture and the guest must cover more than 10% of a 64-pixel square, and any two must
// differ on more than 15% of their pixels. The sheet places drawing i in column i % 8 and row i /
// 8 of 100-pixel cells; for example, i = 9 lands at (100, 100). It has room for 24 drawings.
TEST(ChildrenPictures, EachPictureIsDrawnAndClearlyDiffersFromEveryOther) {
    std::vector<std::optional<Picture>> all(kPictures.begin(), kPictures.end());
    all.push_back(std::nullopt);  // the guest
    std::vector<QImage> drawn;
    QImage sheet(8 * 100, 3 * 100, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < all.size(); ++i) {
        drawn.push_back(Drawn(all[i], 64));
        // Colour covers a good part of the square: a picture, not a speck.
        QImage blank(64, 64, QImage::Format_ARGB32);
        blank.fill(Qt::white);
        EXPECT_GT(Difference(drawn.back(), blank), 0.1) << i;
        if (all[i])
            PaintPicture(painter, *all[i], QRectF(100.0 * static_cast<double>(i % 8), 100.0 * static_cast<double>(i / 8), 96, 96));
        else
            PaintGuest(painter, QRectF(100.0 * static_cast<double>(i % 8), 100.0 * static_cast<double>(i / 8), 96, 96));
    }
    // Ends the painter so the sheet is complete before it is copied into the screenshot.
    painter.end();
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_GT(Difference(drawn[i], drawn[j]), 0.15) << i << " and " << j;
    // Sharp at any size: drawn large, the edge of a shape is still a step of a pixel or two.
    const QImage big = Drawn(Picture::Jablko, 1024);
    // Along row 600 of a 1024-pixel apple, a pixel that is neither white, nor the colour at the
    // centre x = 512, nor darker than lightness 60 counts as a blurred edge. Fewer than 12 such
    // pixels are allowed across the row.
    int blurred = 0;
    for (int x = 0; x < 1024; ++x) {
        const QColor c = big.pixelColor(x, 600);
        if (c != QColor(Qt::white) && c != big.pixelColor(512, 600) && c.lightness() > 60) ++blurred;
    }
    EXPECT_LT(blurred, 12);
    // The sheet is shown in a label so the shared screenshot helper, which takes a widget, can
    // save it.
    QImage shot = sheet;
    QLabel view;
    view.setPixmap(QPixmap::fromImage(shot));
    view.resize(shot.size());
    EXPECT_TRUE(test::SaveShot(view, QStringLiteral("obrazki.png")));
}

// ---- "Kto gra?" on its own

class Picker : public ::testing::Test {
protected:
    TUstawienia s;
    test::FakeClock clock;
    // Three children; with the guest, the picker shows four buttons, the guest last.
    std::vector<Child> kids{{"00000000000000a1", "Zosia", Picture::Biedronka}, {"00000000000000a2", "Łukasz", Picture::Rakieta},
                            {"00000000000000a3", "Ola", Picture::Jablko}};
    std::vector<std::string> picked;
    std::unique_ptr<KtoGra> Make() {
        // The pick callback only records the id, so each case can check exactly what was picked
        // and how many times.
        auto k = std::make_unique<KtoGra>(s, kids, [this](const std::string& id) { picked.push_back(id); }, nullptr,
                                          clock.Factory());
        k->show();
        // Waits until the window is on screen, because clicks and keyboard focus need an exposed
        // window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(k.get()));
        return k;
    }
};

// Screen readers get each child's name as the button's accessible name. The guest button has the
// text "Gość" and no picture. Every button has the same size and is at least 64 pixels wide.
TEST_F(Picker, ShowsEachChildsNameToScreenReadersAndTheGuestLast) {
    auto k = Make();
    ASSERT_EQ(k->Buttons().size(), 4u);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(k->Buttons()[i]);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromStdString(kids[i].name));
        EXPECT_EQ(k->Buttons()[i]->picture(), kids[i].picture);
    }
    EXPECT_EQ(k->Buttons()[3]->text(), "Gość");
    EXPECT_EQ(k->Buttons()[3]->picture(), std::nullopt);
    EXPECT_EQ(k->windowTitle(), "Kto gra?");
    // Large: every picture at least 48 pixels, the same for all.
    for (const ChildButton* b : k->Buttons()) EXPECT_EQ(b->size(), k->Buttons()[0]->size());
    EXPECT_GE(k->Buttons()[0]->width(), 64);
    EXPECT_TRUE(test::SaveShot(*k, QStringLiteral("kto-gra.png")));
}

TEST_F(Picker, EveryChildOfAFullListFitsTheScreen) {
    // Fills the list to the limit. The ids count from 1 in the program's form ("%016zx" for a
    // size_t), and the pictures cycle through kPictures.
    kids.clear();
    for (std::size_t i = 0; i < kMostChildren; ++i) {
        char id[17];
        std::snprintf(id, sizeof id, "%016zx", i + 1);
        kids.push_back({id, "Dziecko " + std::to_string(i), kPictures[i % kPictures.size()]});
    }
    auto k = Make();
    // The window's frame must fit the screen's available area, and every button must lie inside
    // the window. Each name is shown whole, matching the button's text.
    const QRect area = k->screen()->availableGeometry();
    EXPECT_LE(k->frameGeometry().width(), area.width());
    EXPECT_LE(k->frameGeometry().height(), area.height());
    for (const ChildButton* b : k->Buttons()) {
        EXPECT_TRUE(k->rect().contains(b->geometry())) << b->text().toStdString();
        EXPECT_EQ(b->ShownName(), b->text());  // the whole name, in a smaller font where needed
    }
    EXPECT_TRUE(test::SaveShot(*k, QStringLiteral("kto-gra-30.png")));
}

// One click picks that child once and hides the picker.
TEST_F(Picker, AClickPicksThatChild) {
    auto k = Make();
    QTest::mouseClick(k->Buttons()[1], Qt::LeftButton);
    EXPECT_EQ(picked, std::vector<std::string>{"00000000000000a2"});
    EXPECT_FALSE(k->isVisible());
}

// The guest is reported as an empty id rather than any child's.
TEST_F(Picker, TheGuestIsPickedAsAnEmptyId) {
    auto k = Make();
    QTest::mouseClick(k->Buttons()[3], Qt::LeftButton);
    EXPECT_EQ(picked, std::vector<std::string>{""});
}

struct KeyCase {
    const char* what;
    std::vector<Qt::Key> keys;
    std::string picked;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

// Combines the Picker fixture with a parameter, so each key case gets a fresh picker.
class PickerKeys : public Picker, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PickerKeys, TheKeyboardMovesAndPicks) {
    auto k = Make();
    k->activateWindow();
    // Waits up to two seconds for the first button to take focus. Each key then goes to whatever
    // widget has focus at that moment, so movement between buttons is followed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return k->Buttons()[0]->hasFocus(); }, 2000));
    for (Qt::Key key : GetParam().keys) QTest::keyClick(QApplication::focusWidget(), key);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], GetParam().picked);
}

// Return, Enter and Space pick. Right, Left and Tab move, and End jumps to the guest. Left on the
// first button stays there, and Escape at the start neither picks nor closes the picker.
INSTANTIATE_TEST_SUITE_P(
    Children, PickerKeys,
    ::testing::Values(KeyCase{"Enter on the first", {Qt::Key_Return}, "00000000000000a1"},
                      KeyCase{"right, Space", {Qt::Key_Right, Qt::Key_Space}, "00000000000000a2"},
                      KeyCase{"Tab twice, Enter", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Enter}, "00000000000000a3"},
                      KeyCase{"End: the guest", {Qt::Key_End, Qt::Key_Return}, ""},
                      KeyCase{"left stops at the first", {Qt::Key_Left, Qt::Key_Left, Qt::Key_Return}, "00000000000000a1"},
                      KeyCase{"Escape at the start picks nothing", {Qt::Key_Escape, Qt::Key_Right, Qt::Key_Return},
                              "00000000000000a2"}),
    [](const auto& p) { return "case" + std::to_string(p.index); });

// With one-switch scanning and a 1000 ms step, the highlight starts on the first button. Two steps
// of the fake clock reach index 2, and Space then picks that child. The pick is awaited for up to
// two seconds.
TEST_F(Picker, OneSwitchPicksTheHighlightedChild) {
    s.SetSkanowanie(Skanowanie::Jeden);
    s.SetSkanowanieCzas(1000);
    auto k = Make();
    EXPECT_EQ(k->scanner().Highlighted(), 0);
    EXPECT_TRUE(k->Buttons()[0]->Highlighted());
    clock.Advance(1000);
    clock.Advance(1000);
    ASSERT_EQ(k->scanner().Highlighted(), 2);
    EXPECT_TRUE(k->Buttons()[2]->Highlighted());
    EXPECT_FALSE(k->Buttons()[0]->Highlighted());
    QTest::keyPress(k.get(), Qt::Key_Space);
    QTest::keyRelease(k.get(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picked.empty(); }, 2000));
    EXPECT_EQ(picked, std::vector<std::string>{"00000000000000a3"});
    // Round and round: past the guest back to the first.
    auto again = Make();
    // With four buttons, four steps of 1000 ms go 0 → 1 → 2 → 3 → 0: the highlight wraps past the
    // guest.
    clock.Advance(4000);
    EXPECT_EQ(again->scanner().Highlighted(), 0);
}

// ---- each child its own

TEST_F(ChildrenWindows, WithChildrenTheProgramStartsWithKtoGraAndThePickedChildPlays) {
    On();
    const std::string ala = AddChild("Ala", Picture::Kot);
    AddChild("Ola", Picture::Pies);
    Program prog(*this);
    prog.session.Start();
    ASSERT_NE(prog.session.picker(), nullptr);
    EXPECT_TRUE(prog.session.picker()->isVisible());
    EXPECT_FALSE(prog.w.isVisible());
    EXPECT_TRUE(prog.session.changeItem()->isVisible());
    QTest::mouseClick(prog.session.picker()->Buttons()[0], Qt::LeftButton);
    EXPECT_TRUE(prog.w.isVisible());
    EXPECT_EQ(prog.session.PlayingId(), ala);
    EXPECT_EQ(prog.p.windowTitle(), "  Drobinek - ustawienia programu – Ala");
    EXPECT_EQ(prog.w.ResultsPath(), ResultsFile(Kids(), Child{ala, "Ala", Picture::Kot}));
}

TEST_F(ChildrenWindows, TwoChildrensGamesGiveTwoFilesWithExactlyTheirQuestions) {
    On();
    // The school switches recording on, so both children's games are written.
    School("Wyniki=true\n");
    const std::string ala = AddChild("Ala", Picture::Kot);
    const std::string ola = AddChild("Ola", Picture::Pies);
    std::vector<int> alas, olas;
    {
        Program prog(*this);
        prog.session.Start();
        QTest::mouseClick(prog.session.picker()->Buttons()[0], Qt::LeftButton);
        ASSERT_TRUE(prog.s.Wyniki());
        for (int i = 0; i < 3; ++i) alas.push_back(prog.Answer());
        // When the child changes, the question then on screen is recorded in Ala's file as
        // unanswered. The expected list for Ala is therefore three answers plus this one.
        alas.push_back(test::Target(prog.w));  // on screen when the child changes: Ala's, unanswered
        prog.ChangeTo(1);
        ASSERT_EQ(prog.session.PlayingId(), ola);
        for (int i = 0; i < 2; ++i) olas.push_back(prog.Answer());
        olas.push_back(test::Target(prog.w));  // ended by closing
    }
    EXPECT_EQ(Targets(ResultsFile(Kids(), Child{ala, "Ala", Picture::Kot})), alas);
    EXPECT_EQ(Targets(ResultsFile(Kids(), Child{ola, "Ola", Picture::Pies})), olas);
    // With a child picked, nothing is ever written to the shared results file.
    EXPECT_FALSE(fs::exists(SharedResults()));
}

TEST_F(ChildrenWindows, AGuestPlaysWithTheSharedSettingsAndRecordsNothing) {
    School("Wyniki=true\n");
    // The guest plays with the shared user's settings. Policz=true here is just an extra key
    // written into the shared file.
    On("Policz=true\n");
    AddChild("Ala", Picture::Kot);
    {
        Program prog(*this);
        prog.session.Start();
        // One child plus the guest, so the guest's button is at index 1.
        QTest::mouseClick(prog.session.picker()->Buttons()[1], Qt::LeftButton);  // "Gość"
        EXPECT_TRUE(prog.session.Guest());
        EXPECT_TRUE(prog.s.Wyniki());  // the settings say so, yet nothing is written
        EXPECT_FALSE(prog.w.game().Recording());
        EXPECT_EQ(prog.p.windowTitle(), "  Drobinek - ustawienia programu – Gość");
        for (int i = 0; i < 3; ++i) prog.Answer();
    }
    // No results anywhere: neither the shared file nor any folder under the children's data
    // folder.
    EXPECT_FALSE(fs::exists(SharedResults()));
    EXPECT_FALSE(fs::exists(dir / "data" / "drobinekplus" / "dzieci"));
}

TEST_F(ChildrenWindows, EachChildKeepsItsOwnSettingsOverTheSchoolsStartValues) {
    // The school may switch the option on, and no shared user's file is written (On() is not
    // called). The last check shows that this file is still absent after saving.
    School("Glos=false\nDzieci=true\n");  // a school may switch the children on too
    const std::string ala = AddChild("Ala", Picture::Kot);
    const std::string ola = AddChild("Ola", Picture::Pies);
    const Child ca{ala, "Ala", Picture::Kot};
    // The folder must exist before ofstream can create Ala's own settings file in it.
    fs::create_directories(Kids().settingsFolder);
    std::ofstream(SettingsFile(Kids(), ca)) << "[Ustawienia]\nGlos=true\n";
    Program prog(*this);
    prog.session.Start();
    QTest::mouseClick(prog.session.picker()->Buttons()[0], Qt::LeftButton);
    EXPECT_TRUE(prog.s.Glos());  // Ala's own file
    prog.ChangeTo(1);
    EXPECT_EQ(prog.session.PlayingId(), ola);
    EXPECT_FALSE(prog.s.Glos());  // Ola has none: the school's value
    // Ola's change is kept in Ola's file only.
    prog.s.SetGlos(true);
    // Keep saves the current settings to the places the session gives for the playing child. Ola's
    // file then holds her change but no "Dzieci" key, since that key belongs to the shared file.
    ASSERT_TRUE(Keep(prog.s.Rekord(), prog.session.SettingsPlaces(), log));
    EXPECT_THAT(Read(SettingsFile(Kids(), Child{ola, "Ola", Picture::Pies})), HasSubstr("Glos=true"));
    EXPECT_THAT(Read(SettingsFile(Kids(), Child{ola, "Ola", Picture::Pies})), Not(HasSubstr("Dzieci")));
    EXPECT_FALSE(fs::exists(Places().uzytkownika));
}

// ---- the window "Dzieci"

TEST_F(ChildrenWindows, TheWindowAddsRenamesAndRemovesWithItsFiles) {
    On();
    School("Wyniki=true\n");
    Program prog(*this);
    std::vector<QString> asked, told;
    bool answer = false;
    // Replaces the question and notice dialogs. The question records its text and returns
    // `answer`; the notice records its text, so failures can be counted.
    prog.session.SetDialogHooks([&](const QString& q) { asked.push_back(q); return answer; },
                                [&](const QString& t) { told.push_back(t); });
    prog.session.Start();
    // OpenChildren runs the window modally, so the steps are queued to run inside its event loop.
    QTimer::singleShot(0, &prog.w, [&] {
        TFDzieci* d = prog.session.childrenWindow();
        // A hostile name is refused with its reason under the field, and nothing is kept.
        d->nameField()->setText(QStringLiteral("../../etc"));
        QTest::mouseClick(d->addButton(), Qt::LeftButton);
        EXPECT_FALSE(d->note()->text().isEmpty());
        EXPECT_EQ(d->list()->count(), 0);
        // CheckName alone refuses a decomposed accent, yet this path accepts one and keeps the
        // composed "Zósia" shown two lines down.
        d->nameField()->setText(QStringLiteral("Zo\u0301sia"));  // typed decomposed: kept composed
        d->ChoosePicture(Picture::Motyl);
        QTest::mouseClick(d->addButton(), Qt::LeftButton);
        ASSERT_EQ(d->list()->count(), 1);
        EXPECT_EQ(d->list()->item(0)->text(), QStringLiteral("Zósia"));
        d->list()->setCurrentRow(0);
        d->nameField()->setText(QStringLiteral("Zosia"));
        QTest::mouseClick(d->changeButton(), Qt::LeftButton);
        EXPECT_EQ(d->list()->item(0)->text(), QStringLiteral("Zosia"));
        d->accept();
    });
    // Returns after the queued steps accept the window; by then the list holds the single renamed
    // child.
    prog.session.OpenChildren();
    ASSERT_EQ(prog.session.children().List().size(), 1u);
    const Child zosia = prog.session.children().List()[0];
    EXPECT_EQ(zosia.name, "Zosia");
    EXPECT_EQ(zosia.picture, Picture::Motyl);
    EXPECT_TRUE(prog.session.changeItem()->isVisible());

    // Zosia plays once: her files exist.
    prog.ChangeTo(0);
    prog.Answer();
    prog.Answer();
    ASSERT_TRUE(fs::exists(ResultsFile(Kids(), zosia)));
    // Saving her settings creates her settings file, so removal below has both kinds of file to
    // delete.
    ASSERT_TRUE(Keep(prog.s.Rekord(), prog.session.SettingsPlaces(), log));
    ASSERT_TRUE(fs::exists(SettingsFile(Kids(), zosia)));

    // Removing asks first, saying that her settings and results go; "no" keeps all.
    const auto remove = [&] {
        QTimer::singleShot(0, &prog.w, [&] {
            TFDzieci* d = prog.session.childrenWindow();
            d->list()->setCurrentRow(0);
            QTest::mouseClick(d->removeButton(), Qt::LeftButton);
            d->accept();
        });
        prog.session.OpenChildren();
    };
    // With `answer` false, the question is asked once and must name the child and both kinds of
    // file. Nothing is removed.
    remove();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_THAT(asked[0].toStdString(), HasSubstr("Zosia"));
    EXPECT_THAT(asked[0].toStdString(), HasSubstr("ustawienia"));
    EXPECT_THAT(asked[0].toStdString(), HasSubstr("wyniki"));
    EXPECT_EQ(prog.session.children().List().size(), 1u);
    EXPECT_TRUE(fs::exists(ResultsFile(Kids(), zosia)));

    answer = true;
    remove();
    EXPECT_TRUE(prog.session.children().Empty());
    EXPECT_FALSE(fs::exists(SettingsFile(Kids(), zosia)));
    EXPECT_FALSE(fs::exists(ResultsFolder(Kids(), zosia)));
    // No notice was shown, so removal hit no failure.
    EXPECT_TRUE(told.empty());
    // The child who played is gone: the shared files again, as with no child at all.
    EXPECT_EQ(prog.session.PlayingId(), "");
    EXPECT_FALSE(prog.session.Guest());
    EXPECT_TRUE(prog.w.game().Recording());
    EXPECT_EQ(prog.w.ResultsPath(), SharedResults());
    EXPECT_FALSE(prog.session.changeItem()->isVisible());
}

// While the lock is on, both menu items must first ask the adult. Rejecting that question must
// leave no children window, the same picker, and the same child playing.
TEST_F(ChildrenWindows, BothMenuItemsAskTheAdultFirstWhileTheLockIsOn) {
    On();
    AddChild("Ala", Picture::Kot);
    Program prog(*this);
    prog.session.Start();
    QTest::mouseClick(prog.session.picker()->Buttons()[0], Qt::LeftButton);
    prog.s.SetBlokada(true);
    // QPointer turns null if the picker is destroyed, so a replaced or deleted picker shows up as
    // a mismatch.
    const QPointer<KtoGra> before = prog.session.picker();
    for (QAction* item : {prog.session.childrenItem(), prog.session.changeItem()}) {
        bool asked = false;
        QTimer::singleShot(0, &prog.w, [&asked] {
            // Runs once the triggered item has opened its modal question. Any other active modal
            // widget leaves `asked` false.
            auto* question = dynamic_cast<AdultQuestion*>(QApplication::activeModalWidget());
            asked = question != nullptr;
            if (question) question->reject();
        });
        item->trigger();
        EXPECT_TRUE(asked) << item->text().toStdString();
    }
    // Neither opened behind the adult's back.
    EXPECT_EQ(prog.session.childrenWindow(), nullptr);
    EXPECT_EQ(prog.session.picker(), before);
    EXPECT_EQ(prog.session.PlayingId(), prog.session.children().List()[0].id);
}

// ---- the option "Kilkoro dzieci"

// The menu bar's visible items, the blank one's width in blanks too.
QStringList Shown(QMenuBar* bar) {
    // Collects the texts of the visible actions only, since the children's items are hidden rather
    // than removed when the option is off.
    QStringList t;
    for (QAction* a : bar->actions())
        if (a->isVisible()) t << a->text();
    return t;
}

// Off, the program is the plain exercise whatever children's files lie about: no item
// of its own, no "Kto gra?", the shared settings and results.  A child's own file
// switching it on changes nothing.
struct Off {
    const char* name;
    const char* school;  // the school's file, after [Ustawienia]
    const char* shared;  // the shared user's file; null: none
};
void PrintTo(const Off& c, std::ostream* os) { *os << c.name; }
class ChildrenOff : public ChildrenWindows, public ::testing::WithParamInterface<Off> {};

TEST_P(ChildrenOff, TheProgramIsThePlainExerciseEvenWithAChildrensList) {
    // The school always switches recording on, so the case also checks where the results go.
    School(std::string("Wyniki=true\n") + GetParam().school);
    if (GetParam().shared) {
        fs::create_directories(dir / "home" / "drobinekplus");
        std::ofstream(Places().uzytkownika) << "[Ustawienia]\n" << GetParam().shared;
    }
    const Child ala{AddChild("Ala", Picture::Kot), "Ala", Picture::Kot};
    fs::create_directories(Kids().settingsFolder);
    // Ala's own file switches the option on; it must not count.
    std::ofstream(SettingsFile(Kids(), ala)) << "[Ustawienia]\nDzieci=true\n";
    std::vector<int> asked;
    {
        Program prog(*this);
        prog.session.Start();
        EXPECT_TRUE(prog.w.isVisible());
        EXPECT_EQ(prog.session.picker(), nullptr);
        EXPECT_FALSE(prog.s.Dzieci());
        EXPECT_FALSE(prog.session.childrenItem()->isVisible());
        EXPECT_FALSE(prog.session.changeItem()->isVisible());
        // A bare main window with its own player and seed, built to compare menu bars with.
        // Recording is switched on as in the school's file.
        TUstawienia plainSettings;
        test::SilentPlayer plainPlayer;
        test::SeededRandom plainRandom{7};
        TFOperacje plain(plainSettings, plainPlayer, plainRandom, QSize(1366, 768), clock.Factory());
        plainSettings.SetWyniki(true);
        EXPECT_EQ(Shown(prog.w.menuBar()), Shown(plain.menuBar())) << "the plain program's menu";
        EXPECT_EQ(prog.session.SettingsPlaces().uzytkownika, Places().uzytkownika);
        EXPECT_EQ(prog.w.ResultsPath(), SharedResults());
        EXPECT_EQ(prog.p.windowTitle(), "  Drobinek - ustawienia programu");
        asked.push_back(prog.Answer());
        asked.push_back(test::Target(prog.w));
    }
    // Both questions, the answered one and the one ended by closing, land in the shared file, and
    // Ala's results folder is never created.
    EXPECT_EQ(Targets(SharedResults()), asked);
    EXPECT_FALSE(fs::exists(ResultsFolder(Kids(), ala)));
}

// The shared user's file decides over the school's ("Dzieci=false" beats "Dzieci=true"). A value
// other than a flag, such as "tak", leaves the option off.
INSTANTIATE_TEST_SUITE_P(Children, ChildrenOff,
                         ::testing::Values(Off{"no_key", "", nullptr},
                                           Off{"the_shared_file_off_over_the_schools_on", "Dzieci=true\n", "Dzieci=false\n"},
                                           Off{"a_value_that_is_no_flag", "", "Dzieci=tak\n"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ChildrenWindows, SwitchedOnInTheDialogTheItemsComeAtOnceAndKtoGraAtTheNextStart) {
    AddChild("Ala", Picture::Kot);
    {
        Program prog(*this);
        prog.session.Start();
        ASSERT_FALSE(prog.session.childrenItem()->isVisible());
        // The settings dialog runs modally inside MenuItem1Click, so ticking "CBDzieci" and
        // pressing "BOK" are queued first.
        QTimer::singleShot(0, &prog.w, [&prog] {
            QTest::mouseClick(prog.p.findChild<QWidget*>("CBDzieci"), Qt::LeftButton);
            QTest::mouseClick(prog.p.findChild<QWidget*>("BOK"), Qt::LeftButton);
        });
        prog.w.MenuItem1Click();
        EXPECT_TRUE(prog.s.Dzieci());
        EXPECT_TRUE(prog.session.childrenItem()->isVisible());
        EXPECT_TRUE(prog.session.changeItem()->isVisible());
        EXPECT_EQ(prog.session.picker(), nullptr) << "no \"Kto gra?\" until the next start";
        EXPECT_EQ(prog.session.PlayingId(), "");
        EXPECT_EQ(prog.w.ResultsPath(), SharedResults());
    }
    // Closing the program wrote the option into the shared user's file. The next start reads it
    // and shows the picker before the main window.
    EXPECT_THAT(Read(Places().uzytkownika), HasSubstr("\nDzieci=true\n"));
    Program next(*this);
    next.session.Start();
    ASSERT_NE(next.session.picker(), nullptr);
    EXPECT_TRUE(next.session.picker()->isVisible());
    EXPECT_FALSE(next.w.isVisible());
}

// Switched off while a child plays, by OK (which ends the question on screen) or by the
// title bar (the question on screen goes on): the items go at once, the question the
// child saw is the child's, the next ones are the shared files'; every file stays.
struct OffWay {
    const char* name;
    bool ok;
};
void PrintTo(const OffWay& c, std::ostream* os) { *os << c.name; }
class SwitchedOff : public ChildrenWindows, public ::testing::WithParamInterface<OffWay> {};

TEST_P(SwitchedOff, WhileAChildPlaysTheNextQuestionIsTheSharedFilesAndNoFileGoes) {
    On();
    School("Wyniki=true\nGlos=false\n");
    const Child ala{AddChild("Ala", Picture::Kot), "Ala", Picture::Kot};
    fs::create_directories(Kids().settingsFolder);
    // Ala's own file turns sound on over the school's Glos=false. The later check that the shared
    // settings give Glos false shows they are used after switching off.
    std::ofstream(SettingsFile(Kids(), ala)) << "[Ustawienia]\nGlos=true\nZapamietaj=true\n";
    std::vector<int> hers, shared;
    {
        Program prog(*this);
        prog.session.Start();
        QTest::mouseClick(prog.session.picker()->Buttons()[0], Qt::LeftButton);
        ASSERT_EQ(prog.session.PlayingId(), ala.id);
        ASSERT_TRUE(prog.s.Glos());
        hers.push_back(prog.Answer());
        const int onScreen = test::Target(prog.w);
        QTimer::singleShot(0, &prog.w, [&prog] {
            QTest::mouseClick(prog.p.findChild<QWidget*>("CBDzieci"), Qt::LeftButton);
            // GetParam is a static member, so the lambda can call it without capturing the
            // fixture.
            if (GetParam().ok)
                QTest::mouseClick(prog.p.findChild<QWidget*>("BOK"), Qt::LeftButton);
            else
                prog.p.close();
        });
        prog.w.MenuItem1Click();
        EXPECT_FALSE(prog.session.childrenItem()->isVisible());
        EXPECT_FALSE(prog.session.changeItem()->isVisible());
        if (GetParam().ok) {
            // OK ends the question that was on screen, and it is recorded in Ala's file
            // unanswered.
            hers.push_back(onScreen);  // ended by OK, unanswered
        } else {
            // Closing by the title bar leaves the same question on screen; its answer still counts
            // as hers.
            ASSERT_EQ(test::Target(prog.w), onScreen);
            hers.push_back(prog.Answer());
        }
        EXPECT_EQ(prog.session.PlayingId(), "");
        EXPECT_EQ(prog.p.windowTitle(), "  Drobinek - ustawienia programu");
        EXPECT_FALSE(prog.s.Glos()) << "the shared settings: the school's";
        EXPECT_EQ(prog.w.ResultsPath(), SharedResults());
        shared.push_back(prog.Answer());
        shared.push_back(test::Target(prog.w));  // ended by closing
    }
    EXPECT_EQ(Targets(ResultsFile(Kids(), ala)), hers);
    EXPECT_EQ(Targets(SharedResults()), shared);
    EXPECT_THAT(Read(SettingsFile(Kids(), ala)), HasSubstr("Glos=true"));
    EXPECT_THAT(Read(SettingsFile(Kids(), ala)), Not(HasSubstr("Dzieci")));
    // Switching off rewrites the shared file without "Dzieci=true". The list file stays, so
    // nothing of the children is lost.
    EXPECT_THAT(Read(Places().uzytkownika), Not(HasSubstr("Dzieci=true")));
    EXPECT_TRUE(fs::exists(Kids().list));
    Program next(*this);
    next.session.Start();
    EXPECT_EQ(next.session.picker(), nullptr);
    EXPECT_TRUE(next.w.isVisible());
    EXPECT_EQ(next.w.ResultsPath(), SharedResults());
}

INSTANTIATE_TEST_SUITE_P(Children, SwitchedOff, ::testing::Values(OffWay{"by_ok", true}, OffWay{"by_the_title_bar", false}),
                         [](const auto& row) { return std::string(row.param.name); });

// The automatic level per child: each child's rung moves in its own file, none in the
// shared one, and a restart gives each its own.
TEST_F(ChildrenWindows, EachChildsRungIsKeptInItsOwnFileAcrossARestart) {
    On();
    // Automatic level with remembering: each right answer can move the rung, and the rung is
    // saved.
    School("PoziomAutomatyczny=true\nZapamietaj=true\n");
    const Child ala{AddChild("Ala", Picture::Kot), "Ala", Picture::Kot};
    const Child ola{AddChild("Ola", Picture::Pies), "Ola", Picture::Pies};
    int alas = 0, olas = 0;
    {
        Program prog(*this);
        prog.session.Start();
        QTest::mouseClick(prog.session.picker()->Buttons()[0], Qt::LeftButton);
        // Each child starts on rung 1 when its own file has no rung yet.
        ASSERT_EQ(prog.s.Szczebel(), 1);
        for (int i = 0; i < 4; ++i) prog.Answer();
        alas = prog.s.Szczebel();
        ASSERT_GT(alas, 1) << "right answers move her up";
        prog.ChangeTo(1);
        ASSERT_EQ(prog.session.PlayingId(), ola.id);
        EXPECT_EQ(prog.s.Szczebel(), 1) << "Ola starts on her own rung, not Ala's";
        for (int i = 0; i < 2; ++i) prog.Answer();
        olas = prog.s.Szczebel();
        ASSERT_GT(olas, 1);
        ASSERT_NE(olas, alas);
    }
    EXPECT_THAT(Read(SettingsFile(Kids(), ala)), HasSubstr("\nSzczebel=" + std::to_string(alas) + "\n"));
    EXPECT_THAT(Read(SettingsFile(Kids(), ola)), HasSubstr("\nSzczebel=" + std::to_string(olas) + "\n"));
    // Each child's rung sits in that child's file. The shared user's file holds no rung but keeps
    // "Dzieci=true".
    EXPECT_THAT(Read(Places().uzytkownika), Not(HasSubstr("Szczebel")));
    EXPECT_THAT(Read(Places().uzytkownika), HasSubstr("Dzieci=true"));
    // A restart for each child, picked at the start ("Zmień dziecko" would run a dialog, which
    // the quit that closing the first program's last window asks for ends at once).
    for (const auto& [pick, rung] : {std::pair{0, alas}, std::pair{1, olas}}) {
        Program next(*this);
        next.session.Start();
        QTest::mouseClick(next.session.picker()->Buttons()[static_cast<std::size_t>(pick)], Qt::LeftButton);
        EXPECT_EQ(next.s.Szczebel(), rung) << pick;
        // The restored rung also sets the first question: its number of keys must match the rung's
        // definition.
        EXPECT_EQ(next.w.game().question().LiczbaKlawiszy, SzczebelNr(rung).klawisze) << pick;
    }
}

// Each text makes the list unreadable for a different reason: an id that climbs out, NUL bytes, or
// a right-to-left override in a name. No child is read, so the main window shows at once without a
// picker.
TEST_F(ChildrenWindows, HostileListFilesStillStartTheProgram) {
    On();
    for (const std::string& text : {std::string("[../../x]\nImie=Ala\nObrazek=kot\n"), std::string("\0\0\0", 3),
                                    std::string("[00000000000000a1]\nImie=\u202Eala\nObrazek=kot\n")}) {
        fs::create_directories(dir / "home" / "drobinekplus");
        // Binary mode writes the NULs and other bytes exactly; each pass overwrites the previous
        // text.
        std::ofstream(Kids().list, std::ios::binary) << text;
        Program prog(*this);
        prog.session.Start();
        EXPECT_TRUE(prog.w.isVisible());  // no child read: the window at once
        EXPECT_EQ(prog.session.picker(), nullptr);
    }
}

}  // namespace
}  // namespace drobinek
