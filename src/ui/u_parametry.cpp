#include "u_parametry.h"

#include "accessibility.h"
#include "focus_ring.h"

#include "pulpit.h"

#include <QButtonGroup>
#include <QCheckBox>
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
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "appearance.h"
#include "warnings_note.h"
#include "shape_painter.h"

namespace drobinek {

namespace {

// Where the client area of a group box begins inside the box: the design positions
// of the controls in a box are client positions.
constexpr QPoint kKlient(2, 20);

QRect Klient(int x, int y, int w, int h) { return QRect(QPoint(x, y) + kKlient, QSize(w, h)); }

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

template <typename E>
struct Wybor {
    QRadioButton* rb;
    E wartosc;
};

// Checks the button of value v; the others of its group follow by exclusivity.
template <typename E, std::size_t N>
void Zaznacz(const std::array<Wybor<E>, N>& wybory, E v) {
    for (const auto& w : wybory)
        if (w.wartosc == v && !w.rb->isChecked()) w.rb->setChecked(true);
}

void Ustaw(QCheckBox* cb, bool on) {
    if (cb->isChecked() != on) cb->setChecked(on);
}

template <typename E, std::size_t N>
std::vector<QAbstractButton*> Przyciski(const std::array<Wybor<E>, N>& wybory) {
    std::vector<QAbstractButton*> out;
    for (const auto& w : wybory) out.push_back(w.rb);
    return out;
}

void Ustaw(QLineEdit* e, int v) {
    const QString t = QString::number(v);
    if (e->text() != t) e->setText(t);
}

}  // namespace

struct TFParametry::Kontrolki {
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* BMinus = nullptr;
    QLineEdit* EPoziom = nullptr;
    QPushButton* BPlus = nullptr;
    QPushButton* BMinus1 = nullptr;
    QLineEdit* ENPLiczba = nullptr;
    QPushButton* BPlus1 = nullptr;
    NoRepeatBox* CBNoRepeat = nullptr;
    QCheckBox* CBGlos = nullptr;
    QCheckBox* CBShowCyfry = nullptr;
    QCheckBox* CBWCC = nullptr;
    QGroupBox* RGUlozenie = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BDomyslne = nullptr;
    QPushButton* BAnuluj = nullptr;
    OkrzykButton* RBOkrzyk = nullptr;
    QCheckBox* CBZero = nullptr;
    QGroupBox* RGPronounce = nullptr;
    QGroupBox* GroupBox5 = nullptr;  // "Dodatki"
    QCheckBox* CBPolicz = nullptr;
    QCheckBox* CBPrzypominaj = nullptr;
    QCheckBox* CBZapamietaj = nullptr;
    QCheckBox* CBBlokada = nullptr;
    QLabel* LSkanowanie = nullptr;
    QLabel* LSkanowanieCzas = nullptr;
    QDoubleSpinBox* ESkanowanieCzas = nullptr;  // seconds
    QCheckBox* CBWyniki = nullptr;

    std::array<Wybor<Ulozenie>, 3> ulozenie{};
    std::array<Wybor<Ksztalt>, 5> ksztalt{};
    std::array<Wybor<Kolor>, 4> kolor{};
    std::array<Wybor<Nagroda>, 3> nagroda{};
    std::array<Wybor<Pronounce>, 4> pronounce{};
    std::array<Wybor<Skanowanie>, 3> skanowanie{};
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
    setWindowTitle(QStringLiteral("  Drobinek - ustawienia programu"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(690, 655);
    setFont(DialogFont());
    Zbuduj();
    PokazWszystko();
    PrzeliczPronounce();
    Polacz();
}

TFParametry::~TFParametry() = default;

void TFParametry::Zbuduj() {
    Kontrolki& k = *k_;
    const auto nazwij = [](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    const auto label = [&](const char* name, const char* caption, QRect r, QWidget* parent) {
        auto* l = nazwij(new QLabel(QString::fromUtf8(caption), parent), name);
        l->setGeometry(r);
        return l;
    };
    const auto button = [&](const char* name, const char* caption, QRect r, QFont f) {
        auto* b = nazwij(new QPushButton(QString::fromUtf8(caption), this), name);
        b->setGeometry(r);
        b->setFont(f);
        return b;
    };
    const auto edit = [&](const char* name, QRect r) {
        auto* e = nazwij(new QLineEdit(this), name);
        e->setGeometry(r);
        e->setFont(DialogFont(16, true));
        e->setAlignment(Qt::AlignCenter);
        e->setEnabled(false);
        e->setTextMargins(0, 0, 0, 0);
        return e;
    };
    const auto check = [&](auto* cb, const char* name, QRect r) {
        nazwij(cb, name);
        cb->setGeometry(r);
        return cb;
    };
    const auto radio = [&](auto* rb, const char* name, QRect r) {
        nazwij(rb, name);
        rb->setGeometry(r);
        return rb;
    };
    const auto rb = [&](const char* name, const char* caption, QRect r, QWidget* parent) {
        return radio(new QRadioButton(QString::fromUtf8(caption), parent), name, r);
    };
    const auto group = [&](const char* name, const char* caption, QRect r, QWidget* parent) {
        auto* g = nazwij(new QGroupBox(QString::fromUtf8(caption), parent), name);
        g->setGeometry(r);
        return g;
    };

    // Directly on the window.
    k.Label1 = label("Label1", "Poziom trudności [1..6]", QRect(4, 17, 193, 20), this);
    k.Label1->setFont(DialogFont(17, true));
    k.Label2 = label("Label2", "(liczba klawiszy)", QRect(203, 19, 94, 17), this);
    k.Label3 = label("Label3", "Największa pokazywana liczba [1..6]", QRect(357, 17, 304, 20), this);
    k.Label3->setFont(DialogFont(17, true));

    k.BMinus = button("BMinus", "-", QRect(42, 47, 22, 20), DialogFont(15, true));
    k.EPoziom = edit("EPoziom", QRect(66, 41, 24, 28));
    k.BPlus = button("BPlus", "+", QRect(93, 47, 22, 20), DialogFont(11, true));
    k.BMinus1 = button("BMinus1", "-", QRect(415, 47, 22, 20), DialogFont(15, true));
    k.ENPLiczba = edit("ENPLiczba", QRect(441, 41, 24, 28));
    k.BPlus1 = button("BPlus1", "+", QRect(468, 47, 22, 20), DialogFont(11, true));

    k.CBNoRepeat = check(new NoRepeatBox(QString::fromUtf8("Wszystkie cyfry mają być różne"), this), "CBNoRepeat",
                         QRect(24, 85, 220, 21));
    k.CBGlos = check(new QCheckBox(QString::fromUtf8("Z Głosem"), this), "CBGlos", QRect(320, 85, 89, 21));
    k.CBGlos->setFont(DialogFont(kDialogPixels, true));
    k.CBShowCyfry = check(new QCheckBox(QString::fromUtf8("Pokaż podpowiedzi na klawiszach"), this), "CBShowCyfry",
                          QRect(25, 114, 224, 21));
    k.CBWCC = check(new QCheckBox(QString::fromUtf8("Wielka Czerwona Cyfra"), this), "CBWCC",
                    QRect(320, 114, 182, 21));
    k.CBWCC->setFont(DialogFont(kDialogPixels, true));
    {
        QPalette p = k.CBWCC->palette();
        p.setColor(QPalette::WindowText, ToQColor(clRed));
        k.CBWCC->setPalette(p);
    }

    // The arrangement frame has no items of its own: its three choices are children
    // of the window placed over it (created after it, so they lie on top).
    k.RGUlozenie = group("RGUlozenie", "Sposób ułożenia kształtów", QRect(24, 158, 192, 140), this);
    k.ulozenie = {{{rb("RBLinia", "Linia", QRect(44, 190, 50, 21), this), Ulozenie::Linia},
                   {rb("RBDomino", "Domino", QRect(43, 224, 72, 21), this), Ulozenie::Domino},
                   {rb("RBLosowo", "Losowo", QRect(45, 259, 71, 21), this), Ulozenie::Losowo}}};
    // Their own group: left to themselves, buttons directly on the window would count
    // every radio button of the window, those in the boxes too, as one group for
    // keyboard moves.
    auto* grupa = new QButtonGroup(this);
    for (const auto& w : k.ulozenie) grupa->addButton(w.rb);

    k.GroupBox1 = group("GroupBox1", "Kształty", QRect(232, 158, 157, 180), this);
    {
        QWidget* g = k.GroupBox1;
        // One sample of each kind, in the order of the choices beside them.
        const std::array<QRect, kShapeKinds.size()> wzorki{Klient(4, 10, 17, 15), Klient(4, 41, 17, 15),
                                                            Klient(4, 70, 17, 15), Klient(6, 99, 17, 15)};
        for (std::size_t i = 0; i < kShapeKinds.size(); ++i)
            nazwij(new Wzorek(kShapeKinds[i], g), QStringLiteral("Shape%1").arg(i + 1).toLatin1().constData())
                ->setGeometry(wzorki[i]);
        k.ksztalt = {{{rb("RBCircle", "Kółka", Klient(33, 11, 58, 21), g), Ksztalt::Circle},
                      {rb("RBSquare", "Kwadraty", Klient(33, 40, 82, 21), g), Ksztalt::Square},
                      {rb("RBDiamond", "Romby", Klient(33, 69, 69, 21), g), Ksztalt::Diamond},
                      {rb("RBTriangle", "Trójkąty", Klient(33, 97, 76, 21), g), Ksztalt::Triangle},
                      {rb("RBRandomShape", "Losowe", Klient(33, 124, 70, 21), g), Ksztalt::RandomShape}}};
    }

    k.GroupBox2 = group("GroupBox2", "Kolor", QRect(401, 158, 142, 156), this);
    {
        QWidget* g = k.GroupBox2;
        k.kolor = {{{rb("RBBlack", "Czarny", Klient(14, 8, 72, 21), g), Kolor::Black},
                    {rb("RBGreen", "Zielony     ", Klient(14, 37, 87, 21), g), Kolor::Green},
                    {rb("RBRed", "Czerwony", Klient(14, 66, 85, 21), g), Kolor::Red},
                    {rb("RBRandomColor", "Losowy", Klient(15, 95, 71, 21), g), Kolor::RandomColor}}};
        k.kolor[0].rb->setFont(DialogFont(kDialogPixels, true));
        for (auto [b, c] : {std::pair{k.kolor[1].rb, ToQColor(clGreen)}, std::pair{k.kolor[2].rb, ToQColor(clRed)}}) {
            // A button fills with its Button role by default; the Window role keeps
            // the indicator itself as it is.
            QPalette p = b->palette();
            p.setColor(QPalette::Window, c);
            b->setPalette(p);
            b->setBackgroundRole(QPalette::Window);
            b->setAutoFillBackground(true);
        }
    }

    k.GroupBox3 = group("GroupBox3", "Nagroda", QRect(24, 361, 169, 133), this);
    {
        QWidget* g = k.GroupBox3;
        k.RBOkrzyk =
            radio(new OkrzykButton(QString::fromUtf8("okrzyk 'tryumfu'"), g), "RBOkrzyk", Klient(9, 14, 125, 21));
        k.nagroda = {{{k.RBOkrzyk, Nagroda::Okrzyk},
                      {rb("RBOklaski", "oklaski", Klient(9, 41, 63, 21), g), Nagroda::Oklaski},
                      {rb("RBNoAward", "bez nagrody", Klient(9, 68, 101, 21), g), Nagroda::NoAward}}};
    }

    k.GroupBox4 = group("GroupBox4", " Liczba  0    ( Zero )", QRect(227, 361, 297, 216), this);
    k.GroupBox4->setFont(DialogFont(kDialogPixels, true));  // CBZero inherits it
    {
        QWidget* g = k.GroupBox4;
        k.CBZero = check(new QCheckBox(QString::fromUtf8("Pytania mogą zawierać liczbę 0"), g), "CBZero",
                         Klient(16, 7, 235, 21));
        k.RGPronounce = group("RGPronounce", "Liczbę 0 wypowiadać jak :", Klient(16, 40, 209, 144), g);
        k.RGPronounce->setFont(DialogFont());
        QWidget* r = k.RGPronounce;
        // One column filling the client area with 6-pixel margins.
        k.pronounce = {{{rb("RBZero", "\"zero\"", Klient(6, 6, 193, 28), r), Pronounce::Zero},
                        {rb("RBNic", "\"nic\"", Klient(6, 34, 193, 28), r), Pronounce::Nic},
                        {rb("RBPuste", "\"puste\"", Klient(6, 62, 193, 28), r), Pronounce::Puste},
                        {rb("RBNieMa", "\"nie ma\"", Klient(6, 90, 193, 26), r), Pronounce::NieMa}}};
        for (const auto& w : k.pronounce) w.rb->setFont(DialogFont(kDialogPixels, true));
    }

    // The extras, in the free space right of the box for 0, down to the bottom of OK:
    // a row every 27 pixels (rows from y = 88 on are for the later extras).
    k.GroupBox5 = group("GroupBox5", "Dodatki", QRect(534, 361, 150, 274), this);
    {
        QWidget* g = k.GroupBox5;
        k.CBPolicz = check(new QCheckBox(QString::fromUtf8("Policz na głos"), g), "CBPolicz", Klient(6, 7, 140, 21));
        k.CBPrzypominaj = check(new QCheckBox(QString::fromUtf8("Przypominaj liczbę"), g), "CBPrzypominaj",
                                Klient(6, 34, 140, 21));
        k.CBZapamietaj = check(new QCheckBox(QString::fromUtf8("Zapamiętaj ustawienia"), g), "CBZapamietaj",
                               Klient(6, 61, 140, 21));
        k.CBWyniki = check(new QCheckBox(QString::fromUtf8("Zapisuj wyniki"), g), "CBWyniki", Klient(6, 88, 140, 21));
        k.CBBlokada =
            check(new QCheckBox(QString::fromUtf8("Blokada dla dzieci"), g), "CBBlokada", Klient(6, 115, 140, 21));
        // Switch scanning: its mode and the time of one step.
        k.LSkanowanie = label("LSkanowanie", "Skanowanie:", Klient(6, 142, 140, 17), g);
        k.skanowanie = {{{rb("RBSkanowanieBrak", "brak", Klient(6, 159, 140, 21), g), Skanowanie::Brak},
                         {rb("RBSkanowanieJeden", "jeden przełącznik", Klient(6, 180, 140, 21), g), Skanowanie::Jeden},
                         {rb("RBSkanowanieDwa", "dwa przełączniki", Klient(6, 201, 140, 21), g), Skanowanie::Dwa}}};
        auto* skan = new QButtonGroup(this);
        for (const auto& w : k.skanowanie) {
            skan->addButton(w.rb);
            w.rb->setAccessibleName(QStringLiteral("Skanowanie: ") + w.rb->text());
        }
        k.LSkanowanieCzas = label("LSkanowanieCzas", "Czas kroku:", Klient(6, 226, 72, 21), g);
        k.ESkanowanieCzas = nazwij(new QDoubleSpinBox(g), "ESkanowanieCzas");
        k.ESkanowanieCzas->setGeometry(Klient(78, 224, 64, 24));
        k.ESkanowanieCzas->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
        k.ESkanowanieCzas->setDecimals(1);
        k.ESkanowanieCzas->setRange(kShortestScanStep / 1000.0, kLongestScanStep / 1000.0);
        k.ESkanowanieCzas->setSingleStep(kScanStepIncrement / 1000.0);
        k.ESkanowanieCzas->setSuffix(QStringLiteral(" s"));
        k.ESkanowanieCzas->setKeyboardTracking(false);
        k.ESkanowanieCzas->setAccessibleName(QStringLiteral("Czas kroku skanowania w sekundach"));
        k.LSkanowanieCzas->setBuddy(k.ESkanowanieCzas);
    }

    k.BOK = button("BOK", "OK", QRect(25, 504, 137, 131), DialogFont(11, true));
    k.BDomyslne = button("BDomyslne", "Wartości domyśne", QRect(207, 607, 111, 28), DialogFont(11));
    k.BAnuluj = button("BAnuluj", "Anuluj zmiany", QRect(367, 607, 111, 28), DialogFont(11, true));
    k.BAnuluj->setEnabled(false);

    // Keyboard order: the window's controls by their tab positions, a box's controls
    // where the box stands.
    const std::vector<QWidget*> kolejnosc{
        k.EPoziom, k.BOK, k.BPlus, k.BMinus, k.CBNoRepeat, k.CBShowCyfry,
        k.ulozenie[0].rb, k.ulozenie[1].rb, k.ulozenie[2].rb,
        k.ksztalt[1].rb, k.ksztalt[2].rb, k.ksztalt[0].rb, k.ksztalt[3].rb, k.ksztalt[4].rb,
        k.kolor[1].rb, k.kolor[2].rb, k.kolor[0].rb, k.kolor[3].rb,
        k.BDomyslne, k.BAnuluj, k.ENPLiczba, k.BPlus1, k.BMinus1, k.CBWCC,
        k.nagroda[1].rb, k.nagroda[0].rb, k.nagroda[2].rb,
        k.CBGlos, k.CBZero,
        k.pronounce[0].rb, k.pronounce[1].rb, k.pronounce[2].rb, k.pronounce[3].rb,
        k.CBPolicz, k.CBPrzypominaj, k.CBZapamietaj, k.CBWyniki, k.CBBlokada,
        k.skanowanie[0].rb, k.skanowanie[1].rb, k.skanowanie[2].rb, k.ESkanowanieCzas};
    for (std::size_t i = 1; i < kolejnosc.size(); ++i) setTabOrder(kolejnosc[i - 1], kolejnosc[i]);

    // Tab into a group of choices lands on its checked one.
    for (const std::vector<QAbstractButton*>& g : std::vector<std::vector<QAbstractButton*>>{
             Przyciski(k.ulozenie), Przyciski(k.ksztalt), Przyciski(k.kolor), Przyciski(k.nagroda),
             Przyciski(k.pronounce), Przyciski(k.skanowanie)})
        new CheckedTakesFocus(g, this);
    NazwijPlusMinus();
}

void TFParametry::Polacz() {
    Kontrolki& k = *k_;

    // Record -> controls.  The record raises nothing for an unchanged value, and a
    // control set to the value it has emits nothing, so nothing echoes back.
    subscription_ = u_.Subscribe([this](Pole p) { Pokaz(p); });

    // Controls -> record, and the value-changed handlers.
    const auto checkBox = [&](QCheckBox* cb, auto set, void (TFParametry::*handler)()) {
        connect(cb, &QCheckBox::toggled, this, set);
        connect(cb, &QCheckBox::toggled, this, handler);
    };
    checkBox(k.CBNoRepeat, [this](bool on) { u_.SetNoRepeat(on); }, &TFParametry::ENPLiczbaChange);
    checkBox(k.CBShowCyfry, [this](bool on) { u_.SetShowCyfry(on); }, &TFParametry::ENPLiczbaChange);
    checkBox(k.CBWCC, [this](bool on) { u_.SetWCC(on); }, &TFParametry::ENPLiczbaChange);
    checkBox(k.CBGlos, [this](bool on) { u_.SetGlos(on); }, &TFParametry::ENPLiczbaChange);
    checkBox(k.CBZero, [this](bool on) { u_.SetZero(on); }, &TFParametry::CBZeroChange);
    checkBox(k.CBPolicz, [this](bool on) { u_.SetPolicz(on); }, &TFParametry::ENPLiczbaChange);
    checkBox(k.CBPrzypominaj, [this](bool on) { u_.SetPrzypominaj(on); }, &TFParametry::ENPLiczbaChange);
    checkBox(k.CBZapamietaj, [this](bool on) { u_.SetZapamietaj(on); }, &TFParametry::ENPLiczbaChange);
    checkBox(k.CBBlokada, [this](bool on) { u_.SetBlokada(on); }, &TFParametry::ENPLiczbaChange);
    checkBox(k.CBWyniki, [this](bool on) { u_.SetWyniki(on); }, &TFParametry::ENPLiczbaChange);
    // Switched off by the user: the kept file goes at once.
    connect(k.CBZapamietaj, &QCheckBox::clicked, this, [this](bool on) {
        if (!on && usun_) usun_();
    });
    // Closed by OK or by the title bar (cancel keeps the dialog open).
    connect(this, &QDialog::finished, this, [this] {
        if (u_.Zapamietaj() && zapisz_) zapisz_();
    });

    const auto radios = [&](const auto& wybory, auto set, bool watched) {
        for (const auto& w : wybory) {
            connect(w.rb, &QRadioButton::toggled, this, [set, v = w.wartosc](bool on) {
                if (on) set(v);
            });
            if (watched) connect(w.rb, &QRadioButton::toggled, this, &TFParametry::ENPLiczbaChange);
        }
    };
    radios(k.ulozenie, [this](Ulozenie v) { u_.SetUlozenie(v); }, true);
    radios(k.ksztalt, [this](Ksztalt v) { u_.SetKsztalt(v); }, true);
    radios(k.kolor, [this](Kolor v) { u_.SetKolor(v); }, true);
    radios(k.nagroda, [this](Nagroda v) { u_.SetNagroda(v); }, true);
    radios(k.pronounce, [this](Pronounce v) { u_.SetPronounce(v); }, false);  // the word for 0 has no handler
    radios(k.skanowanie, [this](Skanowanie v) { u_.SetSkanowanie(v); }, true);
    // A typed time goes to the nearest step.
    connect(k.ESkanowanieCzas, &QDoubleSpinBox::valueChanged, this, [this](double s) {
        const int steps = static_cast<int>(std::lround(s * 1000.0 / kScanStepIncrement));
        u_.SetSkanowanieCzas(std::clamp(steps * kScanStepIncrement, kShortestScanStep, kLongestScanStep));
        Pokaz(Pole::SkanowanieCzas);
        ENPLiczbaChange();
    });

    connect(k.EPoziom, &QLineEdit::textChanged, this, &TFParametry::ENPLiczbaChange);
    connect(k.ENPLiczba, &QLineEdit::textChanged, this, &TFParametry::ENPLiczbaChange);

    k.CBNoRepeat->onEnter = [this] { CBNoRepeatEnter(); };
    k.RBOkrzyk->onMouseUp = [this] { RBOkrzykMouseUp(); };

    connect(k.BPlus, &QPushButton::clicked, this, &TFParametry::BPlusClick);
    connect(k.BMinus, &QPushButton::clicked, this, &TFParametry::BMinusClick);
    connect(k.BPlus1, &QPushButton::clicked, this, &TFParametry::BPlus1Click);
    connect(k.BMinus1, &QPushButton::clicked, this, &TFParametry::BMinus1Click);
    connect(k.BDomyslne, &QPushButton::clicked, this, &TFParametry::BDomyslneClick);
    connect(k.BAnuluj, &QPushButton::clicked, this, &TFParametry::BAnulujClick);
    connect(k.BOK, &QPushButton::clicked, this, &TFParametry::BOKClick);
}

void TFParametry::Pokaz(Pole pole) {
    Kontrolki& k = *k_;
    switch (pole) {
        case Pole::Poziom: Ustaw(k.EPoziom, u_.Poziom()); NazwijPlusMinus(); break;
        case Pole::NPLiczba: Ustaw(k.ENPLiczba, u_.NPLiczba()); NazwijPlusMinus(); break;
        case Pole::NoRepeat: Ustaw(k.CBNoRepeat, u_.NoRepeat()); break;
        case Pole::ShowCyfry: Ustaw(k.CBShowCyfry, u_.ShowCyfry()); break;
        case Pole::WCC: Ustaw(k.CBWCC, u_.WCC()); break;
        case Pole::Ulozenie: Zaznacz(k.ulozenie, u_.Ulozenie()); break;
        case Pole::Ksztalt: Zaznacz(k.ksztalt, u_.Ksztalt()); break;
        case Pole::Kolor: Zaznacz(k.kolor, u_.Kolor()); break;
        case Pole::Nagroda: Zaznacz(k.nagroda, u_.Nagroda()); break;
        case Pole::Glos: Ustaw(k.CBGlos, u_.Glos()); break;
        case Pole::Zero: Ustaw(k.CBZero, u_.Zero()); break;
        case Pole::Policz: Ustaw(k.CBPolicz, u_.Policz()); break;
        case Pole::Przypominaj: Ustaw(k.CBPrzypominaj, u_.Przypominaj()); break;
        case Pole::Zapamietaj: Ustaw(k.CBZapamietaj, u_.Zapamietaj()); break;
        case Pole::Blokada: Ustaw(k.CBBlokada, u_.Blokada()); break;
        case Pole::Skanowanie: Zaznacz(k.skanowanie, u_.Skanowanie()); break;
        case Pole::SkanowanieCzas: {
            const double s = u_.SkanowanieCzas() / 1000.0;
            if (k.ESkanowanieCzas->value() != s) k.ESkanowanieCzas->setValue(s);
            break;
        }
        case Pole::Wyniki: Ustaw(k.CBWyniki, u_.Wyniki()); break;
    }
}

void TFParametry::NazwijPlusMinus() {
    Kontrolki& k = *k_;
    const QString poziom = QStringLiteral("Liczba klawiszy");
    const QString liczba = QStringLiteral("Największa pokazywana liczba");
    k.EPoziom->setAccessibleName(poziom);
    k.ENPLiczba->setAccessibleName(liczba);
    const QString p = QString::number(u_.Poziom());
    const QString n = QString::number(u_.NPLiczba());
    k.BPlus->setAccessibleName(StepName(poziom, p, true));
    k.BMinus->setAccessibleName(StepName(poziom, p, false));
    k.BPlus1->setAccessibleName(StepName(liczba, n, true));
    k.BMinus1->setAccessibleName(StepName(liczba, n, false));
}

void TFParametry::PokazWszystko() {
    for (Pole p : kPola) Pokaz(p);
    PokazPronounce();
}

// The word for 0 raises no notification; the dialog is the only one that sets it,
// and it is shown again on every opening.
void TFParametry::PokazPronounce() { Zaznacz(k_->pronounce, u_.Pronounce()); }

void TFParametry::PrzeliczPronounce() {
    k_->RGPronounce->setEnabled(k_->CBGlos->isChecked() && k_->CBZero->isChecked());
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
    PokazWszystko();  // in step with the record already; the word for 0 may be new
    k_->BAnuluj->setEnabled(false);
    saveFailureShown_ = false;
    QPalette p = k_->CBWCC->palette();
    p.setColor(QPalette::WindowText, ToQColor(clRed));
    k_->CBWCC->setPalette(p);
    u_.TakeSnapshot();
    ShowWarningsNote(*k_->BOK->parentWidget(), QRect(4, 637, 682, 17));  // the foot, below OK
}

void TFParametry::ENPLiczbaChange() {
    k_->BAnuluj->setEnabled(true);
    PrzeliczPronounce();
}

void TFParametry::CBZeroChange() {
    PrzeliczPronounce();
    k_->BAnuluj->setEnabled(true);
}

void TFParametry::CBNoRepeatEnter() {
    if (k_->CBNoRepeat->isChecked()) return;
    const EditResult r = u_.NoRepeatGuard();
    if (r.wynik != Wynik::Refused) return;
    k_->CBNoRepeat->swallowClick = true;
    Odmowa(r);
    k_->BDomyslne->setFocus(Qt::OtherFocusReason);
}

void TFParametry::RBOkrzykMouseUp() {
    if (!k_->RBOkrzyk->isChecked()) return;
    if (shoutAvailable_ && shoutAvailable_()) return;
    if (showError_) showError_(this, BrakPlikuText());
    k_->nagroda[1].rb->setChecked(true);  // RBOklaski; RBOkrzyk follows by exclusivity
}

void TFParametry::BPlusClick() { Odmowa(u_.BPlusClick()); }
void TFParametry::BMinusClick() { Odmowa(u_.BMinusClick()); }
void TFParametry::BPlus1Click() { Odmowa(u_.BPlus1Click()); }
void TFParametry::BMinus1Click() { Odmowa(u_.BMinus1Click()); }

void TFParametry::BDomyslneClick() { u_.BDomyslneClick(); }

void TFParametry::BAnulujClick() {
    u_.RestoreSnapshot();
    k_->BAnuluj->setEnabled(false);
}

void TFParametry::BOKClick() {
    if (bDalejClick_) bDalejClick_();
    accept();
}

void TFParametry::Odmowa(const EditResult& r) {
    if (r.wynik != Wynik::Refused || !showMessage_) return;
    showMessage_(this, QString::fromUtf8(r.message.data(), static_cast<qsizetype>(r.message.size())));
}

void TFParametry::ReportSaveFailure(const QString& text) {
    if (saveFailureShown_ || !showError_) return;
    saveFailureShown_ = true;
    // Closed already when the save on closing failed: the box then stands over the main window.
    showError_(isVisible() || !mainWindow_ ? static_cast<QWidget*>(this) : mainWindow_, text);
}

QString TFParametry::BrakPlikuText() {
    return QString::fromUtf8("Nie mogę znaleźć odpowiednigo pliku na tym komputerze!");
}

void TFParametry::DefaultShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Drobinek - Komunikat"));
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

}  // namespace drobinek
