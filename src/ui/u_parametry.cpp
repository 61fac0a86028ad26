#include "u_parametry.h"

#include "accessibility.h"
#include "focus_ring.h"

#include "pulpit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "appearance.h"
#include "game/drabina.h"
#include "shape_painter.h"
#include "tlumaczenia.h"
#include "warnings_note.h"

namespace drobinek {

namespace {

// Where the client area of a group box begins inside the box: the design positions
// of the controls in a box are client positions.
constexpr QPoint kKlient(2, 20);

// The warnings note's line: the dialog's foot, below OK, left of the extras.
constexpr QRect kMiejsceUwagi(4, 685, 526, 17);

// The check box whose focus entry runs the no-repeat guard.  When the guard refuses,
// the mouse click that brought the focus must not check the box: its press and
// release are swallowed.  A click into the window while it is not the active one
// moves the focus without a focus event, so the press runs the guard itself then.
class NoRepeatBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
    std::function<void()> onEnter;
    bool swallowClick = false;

protected:
    void focusInEvent(QFocusEvent* e) override {
        QCheckBox::focusInEvent(e);
        // Focus that comes back with the window (after a message box, say) is no
        // entry into the box.
        const Qt::FocusReason r = e->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || r == Qt::MenuBarFocusReason) return;
        Enter();
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (!swallowClick && !isActiveWindow()) Enter();
        if (swallowClick) return e->accept();
        QCheckBox::mousePressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (swallowClick) return e->accept();
        QCheckBox::mouseDoubleClickEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (swallowClick) {
            swallowClick = false;
            return e->accept();
        }
        QCheckBox::mouseReleaseEvent(e);
    }

private:
    void Enter() {
        swallowClick = false;
        if (onEnter) onEnter();
    }
};

// The shout choice reports every mouse button released over it, after the button
// itself has handled the release (so a click has already checked it).
class OkrzykButton final : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
    std::function<void()> onMouseUp;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QRadioButton::mouseReleaseEvent(e);
        e->accept();
        if (onMouseUp) onMouseUp();
    }
};

// A fixed sample shape beside a shape choice: black fill, black outline.
class Wzorek final : public QWidget {
public:
    Wzorek(ShapeType kind, QWidget* parent) : QWidget(parent), kind_(kind) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        PaintShape(p, kind_, rect(), clBlack, clBlack);
    }

private:
    ShapeType kind_;
};

// ------------------------------------------------------------------ the fields

// A field of the record as a number (a flag as 0 or 1, a choice as its enum's value,
// a time in milliseconds), read and written through the record's own readers and edits.
struct Field {
    std::optional<Pole> pole;  // none: the word for 0, which the change notification never names
    int (*read)(const TUstawienia&);
    void (*write)(TUstawienia&, int);  // null: changed by its rules only (the plus and minus buttons)
};

template <auto Reader>
int Read(const TUstawienia& u) {
    return static_cast<int>((u.*Reader)());
}
template <typename>
struct ArgumentOf;
template <typename A>
struct ArgumentOf<void (TUstawienia::*)(A)> {
    using type = A;
};
template <auto Writer>
void Write(TUstawienia& u, int v) {
    (u.*Writer)(static_cast<typename ArgumentOf<decltype(Writer)>::type>(v));
}
// A field written by its plain edit.
template <auto Reader, auto Writer>
constexpr Field F(std::optional<Pole> pole) {
    return {pole, &Read<Reader>, &Write<Writer>};
}

constexpr Field kPolePoziom{Pole::Poziom, &Read<&TUstawienia::Poziom>, nullptr};
constexpr Field kPoleNPLiczba{Pole::NPLiczba, &Read<&TUstawienia::NPLiczba>, nullptr};
constexpr Field kPoleNoRepeat = F<&TUstawienia::NoRepeat, &TUstawienia::SetNoRepeat>(Pole::NoRepeat);
constexpr Field kPoleShowCyfry = F<&TUstawienia::ShowCyfry, &TUstawienia::SetShowCyfry>(Pole::ShowCyfry);
constexpr Field kPoleWCC = F<&TUstawienia::WCC, &TUstawienia::SetWCC>(Pole::WCC);
constexpr Field kPoleUlozenie = F<&TUstawienia::Ulozenie, &TUstawienia::SetUlozenie>(Pole::Ulozenie);
constexpr Field kPoleKsztalt = F<&TUstawienia::Ksztalt, &TUstawienia::SetKsztalt>(Pole::Ksztalt);
constexpr Field kPoleKolor = F<&TUstawienia::Kolor, &TUstawienia::SetKolor>(Pole::Kolor);
constexpr Field kPoleNagroda = F<&TUstawienia::Nagroda, &TUstawienia::SetNagroda>(Pole::Nagroda);
constexpr Field kPoleGlos = F<&TUstawienia::Glos, &TUstawienia::SetGlos>(Pole::Glos);
constexpr Field kPoleZero = F<&TUstawienia::Zero, &TUstawienia::SetZero>(Pole::Zero);
constexpr Field kPoleSlowo = F<&TUstawienia::Pronounce, &TUstawienia::SetPronounce>(std::nullopt);
constexpr Field kPolePolicz = F<&TUstawienia::Policz, &TUstawienia::SetPolicz>(Pole::Policz);
constexpr Field kPolePrzypominaj = F<&TUstawienia::Przypominaj, &TUstawienia::SetPrzypominaj>(Pole::Przypominaj);
constexpr Field kPoleZapamietaj = F<&TUstawienia::Zapamietaj, &TUstawienia::SetZapamietaj>(Pole::Zapamietaj);
constexpr Field kPoleBlokada = F<&TUstawienia::Blokada, &TUstawienia::SetBlokada>(Pole::Blokada);
constexpr Field kPoleSkanowanie = F<&TUstawienia::Skanowanie, &TUstawienia::SetSkanowanie>(Pole::Skanowanie);
constexpr Field kPoleSkanowanieCzas =
    F<&TUstawienia::SkanowanieCzas, &TUstawienia::SetSkanowanieCzas>(Pole::SkanowanieCzas);
constexpr Field kPoleWyniki = F<&TUstawienia::Wyniki, &TUstawienia::SetWyniki>(Pole::Wyniki);
constexpr Field kPolePoziomAutomatyczny =
    F<&TUstawienia::PoziomAutomatyczny, &TUstawienia::SetPoziomAutomatyczny>(Pole::PoziomAutomatyczny);
constexpr Field kPoleSzczebelNajnizszy =
    F<&TUstawienia::SzczebelNajnizszy, &TUstawienia::SetSzczebelNajnizszy>(Pole::SzczebelNajnizszy);
constexpr Field kPoleSzczebelNajwyzszy =
    F<&TUstawienia::SzczebelNajwyzszy, &TUstawienia::SetSzczebelNajwyzszy>(Pole::SzczebelNajwyzszy);
constexpr Field kPoleJezykGlosu = F<&TUstawienia::JezykGlosu, &TUstawienia::SetJezykGlosu>(Pole::JezykGlosu);
constexpr Field kPoleDzieci = F<&TUstawienia::Dzieci, &TUstawienia::SetDzieci>(Pole::Dzieci);

// ---------------------------------------------------------------- the controls

enum class Kind {
    Label,    // a caption; takes no focus
    Box,      // a group box: its controls are its children, placed in its client area
    Frame,    // a captioned frame with no items of its own: its choices are children of
              // its parent, placed over it in the parent's coordinates
    Sample,   // a sample shape (value: its index in kShapeKinds); takes no input
    Number,   // a disabled edit box showing a number field
    Step,     // a plus (value +1) or minus (value -1) button of a number field; handler: its click
    Button,   // a push button; handler: its click
    Check,    // a check box of a flag field
    Choice,   // a radio button: one value of a choice field; the choices of a field are one group
    Seconds,  // a spin box showing a time field (milliseconds) in seconds, by the record's steps
    Rung,     // a spin box showing a rung of the ladder, 1..kLiczbaSzczebli
    List,     // a drop-down list of a choice field's values (`items`)
};

// One value of a List: its caption and its field's value.
struct Pozycja {
    const char* text;  // UTF-8
    int value;
};

// The voice's languages, each named in its own language, as language lists name them.
constexpr std::array<Pozycja, 3> kJezykiGlosu{{{"polski", static_cast<int>(Jezyk::Pl)},
                                               {"українська", static_cast<int>(Jezyk::Uk)},
                                               {"English", static_cast<int>(Jezyk::En)}}};

// How a control stands to the automatic level: the adult's alone; its value set by the
// ladder's rung (greyed while "Poziom automatyczny" is checked, the adult's value kept in
// the record); or one of the ladder's limits (enabled only while it is checked).
enum class Ladder { None, Sets, Limits };

// A second event a control reports, beside its change.
enum class Event { None, FocusIn, MouseUp };

struct Font {
    int pixels = 0;  // 0: the parent's font
    bool bold = false;
};

// One control of the dialog.  Check, Choice, Number and Seconds run `handler` after each
// change of their value, made by the user or by the program (a watched control's is
// ENPLiczbaChange); the words for 0 have none.
struct Kontrolka {
    const char* name;              // the object name
    Kind kind;
    const char* group = nullptr;   // the Box or Frame it stands in; null: the window
    int row = 0, column = 0;       // on screen, inside its group; the tab order follows them
    QRect place = {};              // design pixels: in its box's client area, or its parent's
    const char* text = nullptr;    // caption, UTF-8
    const Field* field = nullptr;
    int value = 0;
    void (TFParametry::*handler)() = nullptr;
    Event event = Event::None;
    void (TFParametry::*onEvent)() = nullptr;
    void (TFParametry::*onChosen)() = nullptr;  // Choice: after the user checked it in any way
                                                // (not when the dialog shows the record)
    Font font = {};
    std::optional<TColor> ink = {};    // the caption's colour
    std::optional<TColor> paper = {};  // the background behind the caption
    const char* accessible = nullptr;  // the name read by assistive technology, when not the caption
    std::span<const Pozycja> items = {};  // List: its values, in order
    Ladder ladder = Ladder::None;
};

using P = TFParametry;
constexpr auto kZmiana = &P::ENPLiczbaChange;  // the watched controls' one handler

// Every control, in the order they are created (a choice over a frame lies above it).
constexpr std::array kKontrolki{
    // The two numbers.
    Kontrolka{.name = "Label1", .kind = Kind::Label, .row = 0, .column = 1, .place = {4, 17, 193, 20},
              .text = QT_TRANSLATE_NOOP("TFParametry", "Poziom trudności [1..6]"), .font = {17, true},
              .ladder = Ladder::Sets},
    Kontrolka{.name = "Label2", .kind = Kind::Label, .row = 0, .column = 2, .place = {203, 19, 94, 17},
              .text = QT_TRANSLATE_NOOP("TFParametry", "(liczba klawiszy)"), .ladder = Ladder::Sets},
    Kontrolka{.name = "Label3", .kind = Kind::Label, .row = 0, .column = 3, .place = {357, 17, 304, 20},
              .text = QT_TRANSLATE_NOOP("TFParametry", "Największa pokazywana liczba [1..6]"), .font = {17, true},
              .ladder = Ladder::Sets},
    Kontrolka{.name = "BMinus", .kind = Kind::Step, .row = 1, .column = 1, .place = {42, 47, 22, 20}, .text = QT_TRANSLATE_NOOP("TFParametry", "-"),
              .field = &kPolePoziom, .value = -1, .handler = &P::BMinusClick, .font = {15, true},
              .ladder = Ladder::Sets},
    Kontrolka{.name = "EPoziom", .kind = Kind::Number, .row = 1, .column = 2, .place = {66, 41, 24, 28},
              .field = &kPolePoziom, .handler = kZmiana, .font = {16, true},
              .accessible = QT_TRANSLATE_NOOP("TFParametry", "Liczba klawiszy"),
              .ladder = Ladder::Sets},
    Kontrolka{.name = "BPlus", .kind = Kind::Step, .row = 1, .column = 3, .place = {93, 47, 22, 20}, .text = QT_TRANSLATE_NOOP("TFParametry", "+"),
              .field = &kPolePoziom, .value = 1, .handler = &P::BPlusClick, .font = {11, true},
              .ladder = Ladder::Sets},
    Kontrolka{.name = "BMinus1", .kind = Kind::Step, .row = 1, .column = 4, .place = {415, 47, 22, 20}, .text = QT_TRANSLATE_NOOP("TFParametry", "-"),
              .field = &kPoleNPLiczba, .value = -1, .handler = &P::BMinus1Click, .font = {15, true},
              .ladder = Ladder::Sets},
    Kontrolka{.name = "ENPLiczba", .kind = Kind::Number, .row = 1, .column = 5, .place = {441, 41, 24, 28},
              .field = &kPoleNPLiczba, .handler = kZmiana, .font = {16, true},
              .accessible = QT_TRANSLATE_NOOP("TFParametry", "Największa pokazywana liczba"),
              .ladder = Ladder::Sets},
    Kontrolka{.name = "BPlus1", .kind = Kind::Step, .row = 1, .column = 6, .place = {468, 47, 22, 20}, .text = QT_TRANSLATE_NOOP("TFParametry", "+"),
              .field = &kPoleNPLiczba, .value = 1, .handler = &P::BPlus1Click, .font = {11, true},
              .ladder = Ladder::Sets},

    // The four check boxes, two rows of two.
    Kontrolka{.name = "CBNoRepeat", .kind = Kind::Check, .row = 2, .column = 1, .place = {24, 85, 220, 21},
              .text = QT_TRANSLATE_NOOP("TFParametry", "Wszystkie cyfry mają być różne"), .field = &kPoleNoRepeat,
              .handler = kZmiana,
              .event = Event::FocusIn, .onEvent = &P::CBNoRepeatEnter},
    Kontrolka{.name = "CBGlos", .kind = Kind::Check, .row = 2, .column = 2, .place = {320, 85, 89, 21},
              .text = QT_TRANSLATE_NOOP("TFParametry", "Z Głosem"), .field = &kPoleGlos, .handler = kZmiana,
              .font = {kDialogPixels, true}},
    Kontrolka{.name = "CBShowCyfry", .kind = Kind::Check, .row = 3, .column = 1, .place = {25, 114, 224, 21},
              .text = QT_TRANSLATE_NOOP("TFParametry", "Pokaż podpowiedzi na klawiszach"), .field = &kPoleShowCyfry,
              .handler = kZmiana, .ladder = Ladder::Sets},
    Kontrolka{.name = "CBWCC", .kind = Kind::Check, .row = 3, .column = 2, .place = {320, 114, 182, 21},
              .text = QT_TRANSLATE_NOOP("TFParametry", "Wielka Czerwona Cyfra"), .field = &kPoleWCC,
              .handler = kZmiana, .font = {kDialogPixels, true},
              .ink = clRed},

    // The arrangement: its frame has no items of its own.
    Kontrolka{.name = "RGUlozenie", .kind = Kind::Frame, .row = 4, .column = 1, .place = {24, 158, 192, 140},
              .text = QT_TRANSLATE_NOOP("TFParametry", "Sposób ułożenia kształtów"),
              .ladder = Ladder::Sets},
    Kontrolka{.name = "RBLinia", .kind = Kind::Choice, .group = "RGUlozenie", .row = 1, .column = 1,
              .place = {44, 190, 50, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Linia"), .field = &kPoleUlozenie,
              .value = static_cast<int>(Ulozenie::Linia), .handler = kZmiana,
              .ladder = Ladder::Sets},
    Kontrolka{.name = "RBDomino", .kind = Kind::Choice, .group = "RGUlozenie", .row = 2, .column = 1,
              .place = {43, 224, 72, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Domino"), .field = &kPoleUlozenie,
              .value = static_cast<int>(Ulozenie::Domino), .handler = kZmiana,
              .ladder = Ladder::Sets},
    Kontrolka{.name = "RBLosowo", .kind = Kind::Choice, .group = "RGUlozenie", .row = 3, .column = 1,
              .place = {45, 259, 71, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Losowo"), .field = &kPoleUlozenie,
              .value = static_cast<int>(Ulozenie::Losowo), .handler = kZmiana,
              .ladder = Ladder::Sets},

    // The shapes: a sample of each kind beside its choice.
    Kontrolka{.name = "GroupBox1", .kind = Kind::Box, .row = 4, .column = 2, .place = {232, 158, 157, 180},
              .text = QT_TRANSLATE_NOOP("TFParametry", "Kształty")},
    Kontrolka{.name = "Shape1", .kind = Kind::Sample, .group = "GroupBox1", .row = 1, .column = 1,
              .place = {4, 10, 17, 15}, .value = 0},
    Kontrolka{.name = "Shape2", .kind = Kind::Sample, .group = "GroupBox1", .row = 2, .column = 1,
              .place = {4, 41, 17, 15}, .value = 1},
    Kontrolka{.name = "Shape3", .kind = Kind::Sample, .group = "GroupBox1", .row = 3, .column = 1,
              .place = {4, 70, 17, 15}, .value = 2},
    Kontrolka{.name = "Shape4", .kind = Kind::Sample, .group = "GroupBox1", .row = 4, .column = 1,
              .place = {6, 99, 17, 15}, .value = 3},
    Kontrolka{.name = "RBCircle", .kind = Kind::Choice, .group = "GroupBox1", .row = 1, .column = 2,
              .place = {33, 11, 58, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Kółka"), .field = &kPoleKsztalt,
              .value = static_cast<int>(Ksztalt::Circle), .handler = kZmiana},
    Kontrolka{.name = "RBSquare", .kind = Kind::Choice, .group = "GroupBox1", .row = 2, .column = 2,
              .place = {33, 40, 82, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Kwadraty"), .field = &kPoleKsztalt,
              .value = static_cast<int>(Ksztalt::Square), .handler = kZmiana},
    Kontrolka{.name = "RBDiamond", .kind = Kind::Choice, .group = "GroupBox1", .row = 3, .column = 2,
              .place = {33, 69, 69, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Romby"), .field = &kPoleKsztalt,
              .value = static_cast<int>(Ksztalt::Diamond), .handler = kZmiana},
    Kontrolka{.name = "RBTriangle", .kind = Kind::Choice, .group = "GroupBox1", .row = 4, .column = 2,
              .place = {33, 97, 76, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Trójkąty"), .field = &kPoleKsztalt,
              .value = static_cast<int>(Ksztalt::Triangle), .handler = kZmiana},
    Kontrolka{.name = "RBRandomShape", .kind = Kind::Choice, .group = "GroupBox1", .row = 5, .column = 2,
              .place = {33, 124, 70, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Losowe"), .field = &kPoleKsztalt,
              .value = static_cast<int>(Ksztalt::RandomShape), .handler = kZmiana},

    // The colour.  "Zielony" ends in five blanks.
    Kontrolka{.name = "GroupBox2", .kind = Kind::Box, .row = 4, .column = 3, .place = {401, 158, 142, 156},
              .text = QT_TRANSLATE_NOOP("TFParametry", "Kolor")},
    Kontrolka{.name = "RBBlack", .kind = Kind::Choice, .group = "GroupBox2", .row = 1, .column = 1,
              .place = {14, 8, 72, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Czarny"), .field = &kPoleKolor,
              .value = static_cast<int>(Kolor::Black), .handler = kZmiana, .font = {kDialogPixels, true}},
    Kontrolka{.name = "RBGreen", .kind = Kind::Choice, .group = "GroupBox2", .row = 2, .column = 1,
              .place = {14, 37, 87, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Zielony     "), .field = &kPoleKolor,
              .value = static_cast<int>(Kolor::Green), .handler = kZmiana, .paper = clGreen},
    Kontrolka{.name = "RBRed", .kind = Kind::Choice, .group = "GroupBox2", .row = 3, .column = 1,
              .place = {14, 66, 85, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Czerwony"), .field = &kPoleKolor,
              .value = static_cast<int>(Kolor::Red), .handler = kZmiana, .paper = clRed},
    Kontrolka{.name = "RBRandomColor", .kind = Kind::Choice, .group = "GroupBox2", .row = 4, .column = 1,
              .place = {15, 95, 71, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Losowy"), .field = &kPoleKolor,
              .value = static_cast<int>(Kolor::RandomColor), .handler = kZmiana},

    // The automatic level's limits, right of the colours: the lowest and the highest rung.
    Kontrolka{.name = "GroupBox6", .kind = Kind::Box, .row = 4, .column = 4, .place = {551, 158, 136, 96},
              .text = QT_TRANSLATE_NOOP("TFParametry", "Poziomy automatyczne"), .ladder = Ladder::Limits},
    Kontrolka{.name = "LSzczebelNajnizszy", .kind = Kind::Label, .group = "GroupBox6", .row = 1, .column = 1,
              .place = {6, 9, 70, 17}, .text = QT_TRANSLATE_NOOP("TFParametry", "najniższy:"),
              .ladder = Ladder::Limits},
    Kontrolka{.name = "ESzczebelNajnizszy", .kind = Kind::Rung, .group = "GroupBox6", .row = 1, .column = 2,
              .place = {78, 5, 50, 24}, .field = &kPoleSzczebelNajnizszy, .handler = kZmiana,
              .accessible = QT_TRANSLATE_NOOP("TFParametry", "Najniższy poziom automatyczny"),
              .ladder = Ladder::Limits},
    Kontrolka{.name = "LSzczebelNajwyzszy", .kind = Kind::Label, .group = "GroupBox6", .row = 2, .column = 1,
              .place = {6, 41, 70, 17}, .text = QT_TRANSLATE_NOOP("TFParametry", "najwyższy:"),
              .ladder = Ladder::Limits},
    Kontrolka{.name = "ESzczebelNajwyzszy", .kind = Kind::Rung, .group = "GroupBox6", .row = 2, .column = 2,
              .place = {78, 37, 50, 24}, .field = &kPoleSzczebelNajwyzszy, .handler = kZmiana,
              .accessible = QT_TRANSLATE_NOOP("TFParametry", "Najwyższy poziom automatyczny"),
              .ladder = Ladder::Limits},

    // The reward: the shout is checked for its file whenever it is chosen.
    Kontrolka{.name = "GroupBox3", .kind = Kind::Box, .row = 5, .column = 1, .place = {24, 361, 169, 133},
              .text = QT_TRANSLATE_NOOP("TFParametry", "Nagroda")},
    Kontrolka{.name = "RBOkrzyk", .kind = Kind::Choice, .group = "GroupBox3", .row = 1, .column = 1,
              .place = {9, 14, 125, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "okrzyk 'tryumfu'"),
              .field = &kPoleNagroda,
              .value = static_cast<int>(Nagroda::Okrzyk), .handler = kZmiana, .event = Event::MouseUp,
              .onEvent = &P::RBOkrzykMouseUp, .onChosen = &P::RBOkrzykChosen},
    Kontrolka{.name = "RBOklaski", .kind = Kind::Choice, .group = "GroupBox3", .row = 2, .column = 1,
              .place = {9, 41, 63, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "oklaski"), .field = &kPoleNagroda,
              .value = static_cast<int>(Nagroda::Oklaski), .handler = kZmiana},
    Kontrolka{.name = "RBNoAward", .kind = Kind::Choice, .group = "GroupBox3", .row = 3, .column = 1,
              .place = {9, 68, 101, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "bez nagrody"),
              .field = &kPoleNagroda,
              .value = static_cast<int>(Nagroda::NoAward), .handler = kZmiana},

    // The number 0 (its caption: one blank, "Liczba", two blanks, "0", four blanks,
    // "( Zero )"; bold, which CBZero inherits) and the word said for it.
    Kontrolka{.name = "GroupBox4", .kind = Kind::Box, .row = 5, .column = 2, .place = {227, 361, 297, 216},
              .text = QT_TRANSLATE_NOOP("TFParametry", " Liczba  0    ( Zero )"), .font = {kDialogPixels, true}},
    Kontrolka{.name = "CBZero", .kind = Kind::Check, .group = "GroupBox4", .row = 1, .column = 1,
              .place = {16, 7, 235, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Pytania mogą zawierać liczbę 0"),
              .field = &kPoleZero,
              .handler = &P::CBZeroChange, .ladder = Ladder::Sets},
    Kontrolka{.name = "RGPronounce", .kind = Kind::Box, .group = "GroupBox4", .row = 2, .column = 1,
              .place = {16, 40, 209, 144}, .text = QT_TRANSLATE_NOOP("TFParametry", "Liczbę 0 wypowiadać jak :"),
              .font = {kDialogPixels, false}},
    // One column filling the frame's client area with 6-pixel margins.
    Kontrolka{.name = "RBZero", .kind = Kind::Choice, .group = "RGPronounce", .row = 1, .column = 1,
              .place = {6, 6, 193, 28}, .text = QT_TRANSLATE_NOOP("TFParametry", "\"zero\""), .field = &kPoleSlowo,
              .value = static_cast<int>(Pronounce::Zero), .font = {kDialogPixels, true}},
    Kontrolka{.name = "RBNic", .kind = Kind::Choice, .group = "RGPronounce", .row = 2, .column = 1,
              .place = {6, 34, 193, 28}, .text = QT_TRANSLATE_NOOP("TFParametry", "\"nic\""), .field = &kPoleSlowo,
              .value = static_cast<int>(Pronounce::Nic), .font = {kDialogPixels, true}},
    Kontrolka{.name = "RBPuste", .kind = Kind::Choice, .group = "RGPronounce", .row = 3, .column = 1,
              .place = {6, 62, 193, 28}, .text = QT_TRANSLATE_NOOP("TFParametry", "\"puste\""), .field = &kPoleSlowo,
              .value = static_cast<int>(Pronounce::Puste), .font = {kDialogPixels, true}},
    Kontrolka{.name = "RBNieMa", .kind = Kind::Choice, .group = "RGPronounce", .row = 4, .column = 1,
              .place = {6, 90, 193, 26}, .text = QT_TRANSLATE_NOOP("TFParametry", "\"nie ma\""), .field = &kPoleSlowo,
              .value = static_cast<int>(Pronounce::NieMa), .font = {kDialogPixels, true}},

    // The extras, in the free space right of the box for 0 and below the colours, down
    // to the dialog's foot (the warnings note stands left of it): a row every 25 pixels
    // (the standing decisions under their small caption, with room for the focus ring
    // between it and them), then switch scanning, its mode and the time of one step,
    // then the voice's language.  The box and "Zapamiętaj ustawienia" are 3 pixels wider
    // than the rest, so that its text fully hinted (as Windows and many desktops draw it)
    // stays clear of the border.
    Kontrolka{.name = "GroupBox5", .kind = Kind::Box, .row = 5, .column = 3, .place = {534, 314, 153, 383},
              .text = QT_TRANSLATE_NOOP("TFParametry", "Dodatki")},
    // Checked, it greys what the ladder sets and lets the adult set the ladder's limits.
    Kontrolka{.name = "CBPoziomAutomatyczny", .kind = Kind::Check, .group = "GroupBox5", .row = 1, .column = 1,
              .place = {6, 7, 140, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Poziom automatyczny"), .field = &kPolePoziomAutomatyczny,
              .handler = &P::CBPoziomAutomatycznyChange},
    Kontrolka{.name = "CBPolicz", .kind = Kind::Check, .group = "GroupBox5", .row = 2, .column = 1,
              .place = {6, 32, 140, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Policz na głos"), .field = &kPolePolicz, .handler = kZmiana},
    Kontrolka{.name = "CBPrzypominaj", .kind = Kind::Check, .group = "GroupBox5", .row = 3, .column = 1,
              .place = {6, 57, 140, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Przypominaj liczbę"), .field = &kPolePrzypominaj,
              .handler = kZmiana},
    Kontrolka{.name = "CBZapamietaj", .kind = Kind::Check, .group = "GroupBox5", .row = 4, .column = 1,
              .place = {6, 82, 143, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Zapamiętaj ustawienia"), .field = &kPoleZapamietaj,
              .handler = kZmiana},
    // The adults' standing decisions, kept whether or not the settings are.
    Kontrolka{.name = "LZawsze", .kind = Kind::Label, .group = "GroupBox5", .row = 5, .column = 1,
              .place = {6, 105, 140, 15}, .text = QT_TRANSLATE_NOOP("TFParametry", "zapamiętywane zawsze:"), .font = {11, false},
              .ink = TColor{0x505050}},
    Kontrolka{.name = "CBWyniki", .kind = Kind::Check, .group = "GroupBox5", .row = 6, .column = 1,
              .place = {6, 124, 140, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Zapisuj wyniki"), .field = &kPoleWyniki, .handler = kZmiana,
              .accessible = QT_TRANSLATE_NOOP("TFParametry", "Zapisuj wyniki (zapamiętywane zawsze)")},
    Kontrolka{.name = "CBBlokada", .kind = Kind::Check, .group = "GroupBox5", .row = 7, .column = 1,
              .place = {6, 149, 140, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Blokada dla dzieci"), .field = &kPoleBlokada,
              .handler = kZmiana, .accessible = QT_TRANSLATE_NOOP("TFParametry", "Blokada dla dzieci (zapamiętywana zawsze)")},
    Kontrolka{.name = "CBDzieci", .kind = Kind::Check, .group = "GroupBox5", .row = 8, .column = 1,
              .place = {6, 174, 140, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Kilkoro dzieci"), .field = &kPoleDzieci,
              .handler = kZmiana, .accessible = QT_TRANSLATE_NOOP("TFParametry", "Kilkoro dzieci (zapamiętywane zawsze)")},
    Kontrolka{.name = "LSkanowanie", .kind = Kind::Label, .group = "GroupBox5", .row = 9, .column = 1,
              .place = {6, 199, 140, 17}, .text = QT_TRANSLATE_NOOP("TFParametry", "Skanowanie:")},
    Kontrolka{.name = "RBSkanowanieBrak", .kind = Kind::Choice, .group = "GroupBox5", .row = 10, .column = 1,
              .place = {6, 216, 140, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "brak"), .field = &kPoleSkanowanie,
              .value = static_cast<int>(Skanowanie::Brak), .handler = kZmiana, .accessible = QT_TRANSLATE_NOOP("TFParametry", "Skanowanie: brak")},
    Kontrolka{.name = "RBSkanowanieJeden", .kind = Kind::Choice, .group = "GroupBox5", .row = 11, .column = 1,
              .place = {6, 237, 140, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "jeden przełącznik"), .field = &kPoleSkanowanie,
              .value = static_cast<int>(Skanowanie::Jeden), .handler = kZmiana,
              .accessible = QT_TRANSLATE_NOOP("TFParametry", "Skanowanie: jeden przełącznik")},
    Kontrolka{.name = "RBSkanowanieDwa", .kind = Kind::Choice, .group = "GroupBox5", .row = 12, .column = 1,
              .place = {6, 258, 140, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "dwa przełączniki"), .field = &kPoleSkanowanie,
              .value = static_cast<int>(Skanowanie::Dwa), .handler = kZmiana,
              .accessible = QT_TRANSLATE_NOOP("TFParametry", "Skanowanie: dwa przełączniki")},
    Kontrolka{.name = "LSkanowanieCzas", .kind = Kind::Label, .group = "GroupBox5", .row = 13, .column = 1,
              .place = {6, 283, 72, 21}, .text = QT_TRANSLATE_NOOP("TFParametry", "Czas kroku:")},
    Kontrolka{.name = "ESkanowanieCzas", .kind = Kind::Seconds, .group = "GroupBox5", .row = 13, .column = 2,
              .place = {78, 281, 64, 24}, .field = &kPoleSkanowanieCzas, .handler = kZmiana,
              .accessible = QT_TRANSLATE_NOOP("TFParametry", "Czas kroku skanowania w sekundach")},
    Kontrolka{.name = "LJezykGlosu", .kind = Kind::Label, .group = "GroupBox5", .row = 14, .column = 1,
              .place = {6, 310, 140, 17}, .text = QT_TRANSLATE_NOOP("TFParametry", "Język głosu:")},
    Kontrolka{.name = "EJezykGlosu", .kind = Kind::List, .group = "GroupBox5", .row = 15, .column = 1,
              .place = {6, 332, 140, 24}, .field = &kPoleJezykGlosu, .handler = kZmiana,
              .accessible = QT_TRANSLATE_NOOP("TFParametry", "Język głosu"), .items = kJezykiGlosu},

    // The buttons at the bottom.
    Kontrolka{.name = "BOK", .kind = Kind::Button, .row = 6, .column = 1, .place = {25, 504, 137, 131},
              .text = QT_TRANSLATE_NOOP("TFParametry", "OK"),
              .handler = &P::BOKClick, .font = {11, true}},
    Kontrolka{.name = "BDomyslne", .kind = Kind::Button, .row = 6, .column = 2, .place = {207, 607, 111, 28},
              .text = QT_TRANSLATE_NOOP("TFParametry", "Wartości domyśne"), .handler = &P::BDomyslneClick,
              .font = {11, false}},
    Kontrolka{.name = "BAnuluj", .kind = Kind::Button, .row = 6, .column = 3, .place = {367, 607, 111, 28},
              .text = QT_TRANSLATE_NOOP("TFParametry", "Anuluj zmiany"), .handler = &P::BAnulujClick,
              .font = {11, true}},
};

// The row named `name`; kKontrolki.size() when there is none.
constexpr std::size_t Wiersz(std::string_view name) {
    for (std::size_t i = 0; i < kKontrolki.size(); ++i)
        if (kKontrolki[i].name == name) return i;
    return kKontrolki.size();
}

// The group a row stands in; kKontrolki.size() for the window.
constexpr std::size_t Grupa(const Kontrolka& k) { return k.group ? Wiersz(k.group) : kKontrolki.size(); }

constexpr bool TakesFocus(Kind kind) {
    return kind == Kind::Number || kind == Kind::Step || kind == Kind::Button || kind == Kind::Check ||
           kind == Kind::Choice || kind == Kind::Seconds || kind == Kind::Rung || kind == Kind::List;
}

// What the table promises: unique names, groups that are boxes or frames given before
// their controls, a field where a kind needs one, one place for each row and column,
// and greyed under the automatic level exactly the fields a rung sets.
// (Its handlers and writers are checked when the dialog is built: a sanitized build
// cannot compare a function pointer at compile time.)
constexpr bool TableIsSound() {
    for (std::size_t i = 0; i < kKontrolki.size(); ++i) {
        const Kontrolka& k = kKontrolki[i];
        if (Wiersz(k.name) != i) return false;
        if (k.group) {
            const std::size_t g = Wiersz(k.group);
            if (g >= i || (kKontrolki[g].kind != Kind::Box && kKontrolki[g].kind != Kind::Frame)) return false;
        }
        if ((TakesFocus(k.kind) && k.kind != Kind::Button) != (k.field != nullptr)) return false;
        if (k.field && k.field->pole && UstawiaSzczebel(*k.field->pole) != (k.ladder == Ladder::Sets)) return false;
        if (k.ladder == Ladder::Sets && k.field && !k.field->pole) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (Grupa(kKontrolki[j]) == Grupa(k) && kKontrolki[j].row == k.row && kKontrolki[j].column == k.column)
                return false;
    }
    return true;
}
static_assert(TableIsSound());

// Where a row stands in the tab order: the rows and columns from the window down to it.
std::vector<std::pair<int, int>> Miejsce(std::size_t i) {
    std::vector<std::pair<int, int>> path;
    for (; i < kKontrolki.size(); i = Grupa(kKontrolki[i]))
        path.insert(path.begin(), {kKontrolki[i].row, kKontrolki[i].column});
    return path;
}

// A caption of the table in the windows' language.
QString Tekst(const char* utf8) { return utf8 ? QCoreApplication::translate("TFParametry", utf8) : QString(); }

// The width of a text as the screen draws it, or wider as full hinting (Windows, many
// desktops) draws it.
int Szerokosc(const QFont& font, const QString& text) {
    QFont hinted = font;
    hinted.setHintingPreference(QFont::PreferFullHinting);
    return std::max(QFontMetrics(font).horizontalAdvance(text), QFontMetrics(hinted).horizontalAdvance(text));
}

// How many pixels the caption of `w` lacks in its design width (0: it fits).
int Brakuje(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        const int extra = Szerokosc(l->font(), l->text()) - QFontMetrics(l->font()).horizontalAdvance(l->text());
        return std::max(0, l->sizeHint().width() + extra - l->width());
    }
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b || b->text().isEmpty()) return 0;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const int text = Szerokosc(b->font(), b->text());
    if (qobject_cast<const QPushButton*>(b))
        return std::max(0, text + b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) - b->width());
    const QRect contents = b->style()->subElementRect(
        qobject_cast<const QCheckBox*>(b) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
    return std::max(0, text - contents.width());
}

// A caption longer than its control's design width (a translation, say) widens the
// control to the right, into free room only: up to the next control beside it, or the
// inner edge of the box or frame it stands in.  A caption that fits leaves the design.
void Rozszerz(QWidget* w) {
    const int lacking = Brakuje(w);
    if (lacking == 0) return;
    const QWidget* parent = w->parentWidget();
    const QRect r = w->geometry();
    int limit = parent->contentsRect().right();
    for (const QObject* o : parent->children()) {
        const auto* other = qobject_cast<const QWidget*>(o);
        if (!other || other == w || other->isWindow()) continue;
        const QRect g = other->geometry();
        if (g.contains(r)) {  // the frame the control stands over
            limit = std::min(limit, g.right() - 4);
        } else if (g.top() <= r.bottom() && g.bottom() >= r.top() && g.left() > r.left()) {
            limit = std::min(limit, g.left() - 2);
        }
    }
    w->resize(std::max(r.width(), std::min(r.width() + lacking, limit - r.left() + 1)), r.height());
}

}  // namespace

struct TFParametry::Kontrolki {
    std::array<QWidget*, kKontrolki.size()> w{};  // the control of each row

    // The control named `name`, of the kind its row makes.
    template <typename T = QWidget>
    T* W(std::string_view name) const {
        return static_cast<T*>(w.at(Wiersz(name)));
    }
};

TFParametry::TFParametry(TUstawienia& ustawienia, QWidget* mainWindow, std::function<void()> bDalejClick,
                         std::function<bool()> shoutAvailable)
    : QDialog(mainWindow),
      u_(ustawienia),
      mainWindow_(mainWindow),
      bDalejClick_(std::move(bDalejClick)),
      shoutAvailable_(std::move(shoutAvailable)),
      k_(std::make_unique<Kontrolki>()) {
    setObjectName(QStringLiteral("FParametry"));
    setWindowTitle(tr("  Drobinek - ustawienia programu"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(690, 703);
    setFont(DialogFont());
    Zbuduj();
    PokazWszystko();
    PrzeliczPronounce();
    PrzeliczPoziomAutomatyczny();
    Polacz();
    AddDialogRing(this);
}

TFParametry::~TFParametry() = default;

void TFParametry::Zbuduj() {
    Kontrolki& k = *k_;
    for (std::size_t i = 0; i < kKontrolki.size(); ++i) {
        const Kontrolka& r = kKontrolki[i];
        assert(r.handler || (r.kind != Kind::Step && r.kind != Kind::Button));
        assert((r.event == Event::None) == (r.onEvent == nullptr));
        assert(!r.onChosen || r.kind == Kind::Choice);
        assert(!r.field || r.field->write || r.kind == Kind::Number || r.kind == Kind::Step);
        // A box's controls stand in its client area; a frame's choices on the frame's parent.
        QWidget* parent = this;
        QRect place = r.place;
        if (const std::size_t g = Grupa(r); g < kKontrolki.size()) {
            parent = kKontrolki[g].kind == Kind::Frame ? k.w[g]->parentWidget() : k.w[g];
            if (kKontrolki[g].kind == Kind::Box) place.translate(kKlient);
        }
        const QString text = Tekst(r.text);
        QWidget* w = nullptr;
        switch (r.kind) {
            case Kind::Label: w = new QLabel(text, parent); break;
            case Kind::Box:
            case Kind::Frame: w = new QGroupBox(text, parent); break;
            case Kind::Sample: w = new Wzorek(kShapeKinds.at(static_cast<std::size_t>(r.value)), parent); break;
            case Kind::Number: {
                auto* e = new QLineEdit(parent);
                e->setAlignment(Qt::AlignCenter);
                e->setEnabled(false);
                e->setTextMargins(0, 0, 0, 0);
                w = e;
                break;
            }
            case Kind::Step:
            case Kind::Button: w = new QPushButton(text, parent); break;
            case Kind::Check:
                w = r.event == Event::FocusIn ? new NoRepeatBox(text, parent) : new QCheckBox(text, parent);
                break;
            case Kind::Choice:
                w = r.event == Event::MouseUp ? new OkrzykButton(text, parent) : new QRadioButton(text, parent);
                break;
            case Kind::List: {
                auto* c = new QComboBox(parent);
                for (const Pozycja& item : r.items) c->addItem(QString::fromUtf8(item.text), item.value);
                w = c;
                break;
            }
            case Kind::Seconds: {
                auto* s = new QDoubleSpinBox(parent);
                s->setLocale(LocaleTekstow());  // the decimal mark of the windows' language
                s->setDecimals(1);
                s->setRange(kShortestScanStep / 1000.0, kLongestScanStep / 1000.0);
                s->setSingleStep(kScanStepIncrement / 1000.0);
                s->setSuffix(QStringLiteral(" s"));
                s->setKeyboardTracking(false);  // a typed time counts once it is whole
                s->setContextMenuPolicy(Qt::NoContextMenu);  // a number field: no edit menu to get lost in
                w = s;
                break;
            }
            case Kind::Rung: {
                auto* s = new QSpinBox(parent);
                s->setRange(1, kLiczbaSzczebli);
                s->setKeyboardTracking(false);
                s->setContextMenuPolicy(Qt::NoContextMenu);
                w = s;
                break;
            }
        }
        w->setObjectName(QString::fromLatin1(r.name));
        w->setGeometry(place);
        if (r.font.pixels > 0) w->setFont(DialogFont(r.font.pixels, r.font.bold));
        if (r.ink) {
            QPalette p = w->palette();
            p.setColor(QPalette::WindowText, ToQColor(*r.ink));
            w->setPalette(p);
        }
        if (r.paper) {
            // A button fills with its Button role by default; the Window role keeps the
            // indicator itself as it is.
            QPalette p = w->palette();
            p.setColor(QPalette::Window, ToQColor(*r.paper));
            w->setPalette(p);
            w->setBackgroundRole(QPalette::Window);
            w->setAutoFillBackground(true);
        }
        if (r.accessible) w->setAccessibleName(Tekst(r.accessible));
        k.w[i] = w;
    }
    k.W<QLabel>("LSkanowanieCzas")->setBuddy(k.W("ESkanowanieCzas"));
    k.W<QLabel>("LSzczebelNajnizszy")->setBuddy(k.W("ESzczebelNajnizszy"));
    k.W<QLabel>("LSzczebelNajwyzszy")->setBuddy(k.W("ESzczebelNajwyzszy"));
    k.W<QLabel>("LJezykGlosu")->setBuddy(k.W("EJezykGlosu"));
    for (QWidget* w : k.w) Rozszerz(w);
    k.W("BAnuluj")->setEnabled(false);

    // The choices of each field are one group: exclusive, one tab stop entered at its
    // checked choice, the arrow keys moving inside it.  (Left to themselves, the choices
    // standing directly on the window would count every radio button of the window as
    // one group for the arrow keys.)
    std::vector<const Field*> fields;
    for (const Kontrolka& r : kKontrolki)
        if (r.kind == Kind::Choice && std::find(fields.begin(), fields.end(), r.field) == fields.end())
            fields.push_back(r.field);
    for (const Field* f : fields) {
        auto* grupa = new QButtonGroup(this);
        std::vector<QAbstractButton*> members;
        for (std::size_t i = 0; i < kKontrolki.size(); ++i)
            if (kKontrolki[i].kind == Kind::Choice && kKontrolki[i].field == f) {
                members.push_back(static_cast<QAbstractButton*>(k.w[i]));
                grupa->addButton(members.back());
            }
        new CheckedTakesFocus(std::move(members), this);
    }

    // The tab order: row by row, left to right, a group's controls where the group stands.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < kKontrolki.size(); ++i)
        if (TakesFocus(kKontrolki[i].kind)) order.push_back(i);
    std::ranges::stable_sort(order, {}, [](std::size_t i) { return Miejsce(i); });
    for (std::size_t n = 1; n < order.size(); ++n) setTabOrder(k.w[order[n - 1]], k.w[order[n]]);
}

void TFParametry::Polacz() {
    Kontrolki& k = *k_;

    // Record -> controls.  The record raises nothing for an unchanged value, and a
    // control set to the value it has emits nothing, so nothing echoes back.
    subscription_ = u_.Subscribe([this](Pole p) { Pokaz(p); });

    // Controls -> record and handlers, each through Zmiana.
    for (std::size_t i = 0; i < kKontrolki.size(); ++i) {
        const Kontrolka& r = kKontrolki[i];
        QWidget* w = k.w[i];
        switch (r.kind) {
            case Kind::Label:
            case Kind::Box:
            case Kind::Frame:
            case Kind::Sample: break;
            case Kind::Number:
                connect(static_cast<QLineEdit*>(w), &QLineEdit::textChanged, this, [this, i] { Zmiana(i, 0); });
                break;
            case Kind::Step:
            case Kind::Button: connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this, r.handler); break;
            case Kind::Check:
            case Kind::Choice:
                connect(static_cast<QAbstractButton*>(w), &QAbstractButton::toggled, this,
                        [this, i](bool on) { Zmiana(i, on); });
                break;
            case Kind::List:
                connect(static_cast<QComboBox*>(w), &QComboBox::currentIndexChanged, this, [this, i](int index) {
                    const auto& items = kKontrolki[i].items;
                    if (index >= 0 && static_cast<std::size_t>(index) < items.size())
                        Zmiana(i, items[static_cast<std::size_t>(index)].value);
                });
                break;
            case Kind::Seconds:
                // A typed time goes to the nearest step.
                connect(static_cast<QDoubleSpinBox*>(w), &QDoubleSpinBox::valueChanged, this, [this, i](double s) {
                    const int steps = static_cast<int>(std::lround(s * 1000.0 / kScanStepIncrement));
                    Zmiana(i, std::clamp(steps * kScanStepIncrement, kShortestScanStep, kLongestScanStep));
                });
                break;
            case Kind::Rung:
                connect(static_cast<QSpinBox*>(w), &QSpinBox::valueChanged, this, [this, i](int n) { Zmiana(i, n); });
                break;
        }
        const auto handler = r.onEvent;
        if (r.event == Event::FocusIn) static_cast<NoRepeatBox*>(w)->onEnter = [this, handler] { (this->*handler)(); };
        if (r.event == Event::MouseUp)
            static_cast<OkrzykButton*>(w)->onMouseUp = [this, handler] { (this->*handler)(); };
    }

    // Switched off by the user: the kept file goes at once.
    connect(k.W<QAbstractButton>("CBZapamietaj"), &QAbstractButton::clicked, this, [this](bool on) {
        if (!on && usun_) usun_();
    });
    // Closed by OK or by the title bar (cancel keeps the dialog open).
    connect(this, &QDialog::finished, this, [this] {
        if (u_.Zapamietaj() && zapisz_) zapisz_();
        else if (!u_.Zapamietaj() && usun_) usun_();
    });
}

void TFParametry::Zmiana(std::size_t i, int value) {
    const Kontrolka& r = kKontrolki[i];
    if (r.field && r.field->write) {
        if (r.kind == Kind::Choice) {
            if (value) r.field->write(u_, r.value);  // the choice turned off writes nothing
        } else {
            r.field->write(u_, value);
        }
    }
    if (r.kind == Kind::Seconds) PokazKontrolke(i);  // a time between steps shows its step
    if (r.handler) (this->*r.handler)();
    if (r.onChosen && value && !pokazuje_) (this->*r.onChosen)();
}

void TFParametry::PokazKontrolke(std::size_t i) {
    const Kontrolka& r = kKontrolki[i];
    if (!r.field) return;
    QWidget* w = k_->w[i];
    const int v = r.field->read(u_);
    const QScopedValueRollback showing(pokazuje_, true);
    switch (r.kind) {
        case Kind::Number: {
            auto* e = static_cast<QLineEdit*>(w);
            if (e->text() != QString::number(v)) e->setText(QString::number(v));
            break;
        }
        case Kind::Step: {
            // Named after its field and value: "Liczba klawiszy: 4, zwiększ".
            const auto number = std::ranges::find_if(
                kKontrolki, [&](const Kontrolka& n) { return n.kind == Kind::Number && n.field == r.field; });
            const QString name = StepName(Tekst(number->accessible), QString::number(v), r.value > 0);
            if (w->accessibleName() != name) {
                w->setAccessibleName(name);
                AnnounceNewName(w);  // the pressed button says its new value
            }
            break;
        }
        case Kind::Check: {
            auto* b = static_cast<QAbstractButton*>(w);
            if (b->isChecked() != (v != 0)) b->setChecked(v != 0);
            break;
        }
        case Kind::Choice: {
            // The choice of the value is checked; the others of its group follow.
            auto* b = static_cast<QAbstractButton*>(w);
            if (r.value == v && !b->isChecked()) b->setChecked(true);
            break;
        }
        case Kind::Seconds: {
            auto* s = static_cast<QDoubleSpinBox*>(w);
            if (s->value() != v / 1000.0) s->setValue(v / 1000.0);
            break;
        }
        case Kind::Rung: {
            auto* s = static_cast<QSpinBox*>(w);
            if (s->value() != v) s->setValue(v);
            break;
        }
        case Kind::List: {
            auto* c = static_cast<QComboBox*>(w);
            const int index = c->findData(v);
            if (index >= 0 && c->currentIndex() != index) c->setCurrentIndex(index);
            break;
        }
        case Kind::Label:
        case Kind::Box:
        case Kind::Frame:
        case Kind::Sample:
        case Kind::Button: break;
    }
}

void TFParametry::Pokaz(Pole pole) {
    for (std::size_t i = 0; i < kKontrolki.size(); ++i)
        if (kKontrolki[i].field && kKontrolki[i].field->pole == pole) PokazKontrolke(i);
}

// The word for 0 raises no notification; the dialog is the only one that sets it, and
// it is shown again on every opening.
void TFParametry::PokazWszystko() {
    for (std::size_t i = 0; i < kKontrolki.size(); ++i) PokazKontrolke(i);
}

void TFParametry::PrzeliczPoziomAutomatyczny() {
    const bool on = k_->W<QAbstractButton>("CBPoziomAutomatyczny")->isChecked();
    for (std::size_t i = 0; i < kKontrolki.size(); ++i) {
        const Kontrolka& r = kKontrolki[i];
        if (r.ladder == Ladder::None) continue;
        const bool allowed = r.ladder == Ladder::Sets ? !on : on;
        QWidget* w = k_->w[i];
        // The two numbers are shown, never typed: greyed whatever the ladder does.
        w->setEnabled(allowed && r.kind != Kind::Number);
        // Why it is greyed, for the mouse and for a screen reader; nothing once it is not.
        const QString why = allowed                     ? QString()
                            : r.ladder == Ladder::Sets ? tr("Ustawia poziom automatyczny")
                                                        : tr("Działa tylko z poziomem automatycznym");
        w->setToolTip(why);
        w->setAccessibleDescription(why);
    }
}

void TFParametry::PrzeliczPronounce() {
    k_->W("RGPronounce")->setEnabled(k_->W<QAbstractButton>("CBGlos")->isChecked() &&
                                     k_->W<QAbstractButton>("CBZero")->isChecked());
}

void TFParametry::setVisible(bool visible) {
    // Placed before the window is on the screen, so that the window manager puts the
    // frame there on the first opening too (moved once shown, the first time it would
    // take the position for the client area's).
    if (visible && !isVisible() && mainWindow_) UmiescDialog(*this, *mainWindow_, QPoint(8, 33));
    QDialog::setVisible(visible);
}

void TFParametry::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TFParametry::keyPressEvent(QKeyEvent* event) {
    // The window closes by its title bar or by OK only; Escape does nothing.
    if (IsPlainEscape(event)) return event->accept();
    QDialog::keyPressEvent(event);
}

void TFParametry::FormShow() {
    // The first opening stands on OK, so that Enter means OK (the tab order begins
    // at the top left); a later one where the focus was left.
    if (!focusWidget()) k_->W("BOK")->setFocus(Qt::OtherFocusReason);
    PokazWszystko();  // in step with the record already; the word for 0 may be new
    k_->W("BAnuluj")->setEnabled(false);
    saveFailureShown_ = false;
    // The caption colours, as in the design.
    for (std::size_t i = 0; i < kKontrolki.size(); ++i)
        if (kKontrolki[i].ink) {
            QPalette p = k_->w[i]->palette();
            p.setColor(QPalette::WindowText, ToQColor(*kKontrolki[i].ink));
            k_->w[i]->setPalette(p);
        }
    u_.TakeSnapshot();
    ShowWarningsNote(*k_->W("BOK")->parentWidget(), kMiejsceUwagi);
    // Told over the dialog once it is on the screen (the adult is the one here).
    if (resultsProblem_)
        if (const QString problem = resultsProblem_(); !problem.isEmpty() && showError_)
            QTimer::singleShot(0, this, [this, problem] {
                if (isVisible() && showError_) showError_(this, problem);
            });
}

void TFParametry::ENPLiczbaChange() {
    k_->W("BAnuluj")->setEnabled(true);
    PrzeliczPronounce();
}

void TFParametry::CBPoziomAutomatycznyChange() {
    PrzeliczPoziomAutomatyczny();
    ENPLiczbaChange();
}

void TFParametry::CBZeroChange() {
    PrzeliczPronounce();
    k_->W("BAnuluj")->setEnabled(true);
}

void TFParametry::CBNoRepeatEnter() {
    auto* box = k_->W<NoRepeatBox>("CBNoRepeat");
    if (box->isChecked()) return;
    const EditResult r = u_.NoRepeatGuard();
    if (r.wynik != Wynik::Refused) return;
    box->swallowClick = true;
    Odmowa(r);
    k_->W("BDomyslne")->setFocus(Qt::OtherFocusReason);
}

void TFParametry::RBOkrzykMouseUp() { SprawdzOkrzyk(); }

// A left click checks the shout before its mouse-up, which then finds it unchecked
// when it fell back: one message.
void TFParametry::RBOkrzykChosen() { SprawdzOkrzyk(); }

void TFParametry::SprawdzOkrzyk() {
    if (!k_->W<QAbstractButton>("RBOkrzyk")->isChecked()) return;
    if (shoutAvailable_ && shoutAvailable_()) return;
    if (showError_) showError_(this, BrakPlikuText());
    k_->W<QAbstractButton>("RBOklaski")->setChecked(true);  // RBOkrzyk follows by exclusivity
}

void TFParametry::BPlusClick() { Odmowa(u_.BPlusClick()); }
void TFParametry::BMinusClick() { Odmowa(u_.BMinusClick()); }
void TFParametry::BPlus1Click() { Odmowa(u_.BPlus1Click()); }
void TFParametry::BMinus1Click() { Odmowa(u_.BMinus1Click()); }

void TFParametry::BDomyslneClick() { u_.BDomyslneClick(); }

void TFParametry::BAnulujClick() {
    u_.RestoreSnapshot();
    k_->W("BAnuluj")->setEnabled(false);
}

void TFParametry::BOKClick() {
    if (bDalejClick_) bDalejClick_();
    accept();
}

void TFParametry::Odmowa(const EditResult& r) {
    if (r.wynik != Wynik::Refused || !showMessage_) return;
    // The rules' texts, in the windows' language (they end with no NUL of their own).
    const std::string message(r.message);
    showMessage_(this, QCoreApplication::translate("TUstawienia", message.c_str()));
}

void TFParametry::ReportSaveFailure(const QString& text) {
    if (saveFailureShown_ || !showError_) return;
    saveFailureShown_ = true;
    // Closed already when the save on closing failed: the box then stands over the main window.
    showError_(isVisible() || !mainWindow_ ? static_cast<QWidget*>(this) : mainWindow_, text);
}

QString TFParametry::BrakPlikuText() { return tr("Nie mogę znaleźć odpowiednigo pliku na tym komputerze!"); }

void TFParametry::DefaultShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(parent);
    box.setWindowTitle(tr("Drobinek - Komunikat"));
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

}  // namespace drobinek
