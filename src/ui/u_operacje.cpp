/*
 * Implements the exercise window and its key control: each key is a checkable button holding a
 * digit label and nine shape widgets, all built from the game's model of that key at the window's
 * scale. Presses and releases on a key's shapes or digit are passed to the window, which checks
 * and unchecks the owning key; every toggle reaches CoNaKlik and becomes a pick for the game. The
 * game talks back through the GameView overrides: QuestionChanged rebuilds the keys, KeysChanged
 * reshows them, and ButtonsChanged, Focus and Light update the buttons, focus and the lit shape.
 * Menu items pass the adults' gate, and every dialog runs modally between DialogOpened and
 * DialogClosed. The constructor sizes the window before handing itself to the game as its view,
 * and the game is started only at the first show.
 */
#include "u_operacje.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QDialog>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <algorithm>
#include <string>
#include <utility>

#include "accessibility.h"
#include "adult_gate.h"
#include "appearance.h"
#include "focus_ring.h"
#include "switch_keys.h"
#include "engine/miejsce.h"
#include "results/wyniki.h"
#include "settings/text.h"
#include "pulpit.h"
#include "qt_timer.h"
#include "shape_painter.h"
#include "speaker_icon.h"
#include "tlumaczenia.h"
#include "u_oprogramie.h"
#include "wyniki_module.h"

namespace drobinek {

namespace {

// Copies a Rect's left, top, width and height straight into Qt geometry.
void SetBounds(QWidget* w, const Rect& r) { w->setGeometry(r.Left, r.Top, r.Width, r.Height); }

// The thinnest ring of a lit shape that still shows.
constexpr int kLeastRing = 2;

}  // namespace

// ---------------------------------------------------------------- TMojShape

TMojShape::TMojShape(TFOperacje& owner, QWidget* key) : QWidget(key), owner_(owner) {
    // Only what paintEvent draws covers the key's face; the rest of the widget stays see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    ReadAsKeyPart(this);  // one object per shape would tell the count
}

void TMojShape::SetSlot(const Slot& slot, const Rect& r) {
    slot_ = slot;
    rect_ = r;
    // PlaceOnSlot reads rect_ and lit_, so the new rectangle must be stored first.
    PlaceOnSlot();  // a lit shape stays lit when its key is shown again
    setVisible(slot.visible);
    update();
}

// A third of the slot's shorter side, never under 4: a 30×24 slot gives 8, a 9×9 slot gives 4.
int TMojShape::RingWidth() const { return std::max(4, std::min(rect_.Width, rect_.Height) / 3); }

// Orange: red 255, green 140, blue 0.
QColor TMojShape::RingColour() { return QColor(0xFF, 0x8C, 0x00); }

// Grows the widget by the ring on every side. A lit shape at (10, 10, 20, 20) with ring 5 becomes
// a widget at (5, 5, 30, 30).
void TMojShape::PlaceOnSlot() {
    const Rect& r = lit_ ? place_.shape : rect_;
    const int m = lit_ ? place_.ring : 0;
    setGeometry(r.Left - m, r.Top - m, r.Width + 2 * m, r.Height + 2 * m);
}

void TMojShape::Light(const LitPlace& place) {
    // Lighting the same place again changes nothing, so it is not redrawn.
    if (lit_ && place_ == place) return;
    lit_ = true;
    place_ = place;
    PlaceOnSlot();
    // Raised so the grown shape and its ring are painted over the neighbouring shapes.
    raise();
    update();
}

void TMojShape::Unlight() {
    // Unlighting an unlit shape is a no-op.
    if (!lit_) return;
    lit_ = false;
    PlaceOnSlot();
    update();
}

void TMojShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int m = lit_ ? place_.ring : 0;
    // The ellipse is inset by half the pen so the stroke is not clipped. Ring 8 gives a pen of 6
    // and an inset of 3.
    if (m >= kLeastRing) {
        p.setRenderHint(QPainter::Antialiasing);
        const qreal pen = std::max(1.0, m * 0.75);
        p.setPen(QPen(RingColour(), pen));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
    }
    // Too close to a neighbour for a ring that shows: the shape itself takes the ring's colour.
    const TColor orange = static_cast<TColor>(RingColour().blue() << 16 | RingColour().green() << 8 | RingColour().red());
    // Covers rings of 0 and 1 pixel: the lit shape is filled orange instead of ringed.
    const bool filled = lit_ && m < kLeastRing;
    // Inset by the ring, so the shape itself fills place_.shape.
    PaintShape(p, slot_.kind, rect().adjusted(m, m, -m, -m), filled ? orange : slot_.fill, slot_.outline);
}

void TMojShape::mousePressEvent(QMouseEvent* e) {
    // Accepted so the press stops here; the owner presses the parent key instead.
    e->accept();
    owner_.CoNaMouseDownShape(this);
}

void TMojShape::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    owner_.CoNaMouseUpShape(this);
}

// ---------------------------------------------------------------- TCyfra

TCyfra::TCyfra(TFOperacje& owner, QWidget* key) : QLabel(key), owner_(owner) {
    // Inside a button a child would take the button's text role; the digit is a label.
    setForegroundRole(QPalette::WindowText);
    ReadAsKeyPart(this);  // not read even while shown: the key's name is what is read
}

void TCyfra::mousePressEvent(QMouseEvent* e) {
    e->accept();
    owner_.CoNaMouseDownNaLabel(this);
}

void TCyfra::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    owner_.CoNaMouseUpNaLabel(this);
}

// ---------------------------------------------------------------- TMojPanel

TMojPanel::TMojPanel(TFOperacje& owner, int position) : owner_(owner), position_(position) {
    // Each setChecked that changes the state emits toggled, and each toggled is one pick.
    setCheckable(true);
    setChecked(false);
    ReadAsKey(this);
    connect(this, &QAbstractButton::toggled, this, [this] { owner_.CoNaKlik(this); });

    // Starts at 12 points; ShowModel enlarges it for a big digit.
    Cyfra = new TCyfra(owner, this);
    QFont f = Cyfra->font();
    f.setPointSize(12);
    Cyfra->setFont(f);

    // The nine slots exist before ShowModel gives each its slot.
    for (int d = 0; d < 9; ++d) Shapy[static_cast<std::size_t>(d)] = new TMojShape(owner, this);
    ShowModel();
}

// Not stored: read from the game's question each time.
int TMojPanel::Wartosc() const { return owner_.game().Key(position_).Wartosc; }

void TMojPanel::ShowModel() {
    const Klawisz& model = owner_.game().Key(position_);
    // The key's bounds, digit place and nine slot rectangles come from the model and the window's
    // scale.
    const KeyLayout place = UkladKlawisza(model, owner_.skala());
    SetBounds(this, place.bounds);
    setEnabled(model.enabled);
    Cyfra->setEnabled(model.cyfra.enabled);
    Cyfra->setText(QString::fromStdString(model.cyfra.text));
    // Once set, the big red font stays on this object; a new question builds new keys, which start
    // at 12 points again.
    if (model.cyfra.big) {
        QFont f = Cyfra->font();
        f.setPointSize(24);
        f.setBold(true);
        Cyfra->setFont(f);
        QPalette pal = Cyfra->palette();
        pal.setColor(QPalette::Active, QPalette::WindowText, ToQColor(clRed));
        pal.setColor(QPalette::Inactive, QPalette::WindowText, ToQColor(clRed));
        Cyfra->setPalette(pal);
    }
    // Sized to the new text and font before it is moved, so the place fits what is shown.
    Cyfra->adjustSize();
    Cyfra->move(place.cyfraLeft, place.cyfraTop);
    Cyfra->setVisible(model.cyfra.visible);
    // Kept above the shapes so none of them covers the digit.
    Cyfra->raise();
    for (std::size_t d = 0; d < 9; ++d) Shapy[d]->SetSlot(model.Shapy[d], place.slots[d]);
}

void TMojPanel::mouseReleaseEvent(QMouseEvent* e) {
    // A release over the face makes the base class click, which runs nextCheckState (pressed, then
    // unpressed). The owner's setChecked(false) then emits nothing on a key already unpressed.
    QPushButton::mouseReleaseEvent(e);  // a release inside toggles: the first pick
    owner_.CoNaMouseUpNaToggleBox(this);
}

void TMojPanel::keyPressEvent(QKeyEvent* e) {
    // Other keys, such as arrows and Tab, keep the button's own handling.
    if (!IsPressKey(e->key())) return QPushButton::keyPressEvent(e);
    e->accept();
    if (e->isAutoRepeat()) return;  // a held key presses once
    // Two state changes in a row, so two picks, and the key ends unpressed.
    setChecked(true);
    setChecked(false);
}

void TMojPanel::nextCheckState() {
    setChecked(true);
    setChecked(false);
}

void TMojPanel::keyReleaseEvent(QKeyEvent* e) {
    // A release of a press key is swallowed, as its press never reached the base class.
    if (!IsPressKey(e->key())) return QPushButton::keyReleaseEvent(e);
    e->accept();
}

// ---------------------------------------------------------------- TKlient

TKlient::TKlient(TFOperacje& owner) : QWidget(&owner), owner_(owner) { setAutoFillBackground(true); }

void TKlient::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The window paints the number; this widget only lends its painter.
    owner_.DrawNumber(p);
}

// ---------------------------------------------------------------- TFOperacje

TFOperacje::TFOperacje(TUstawienia& ustawienia, SoundPlayer& player, Random& random, std::optional<QSize> screen,
                       TimerFactory timers)
    : ustawienia_(ustawienia),
      game_(std::make_unique<Game>(ustawienia, player, random, timers ? timers : QtTimers(), SystemClock(),
                                   [this] { return ResultsPath(); })),
      gate_(std::make_unique<AdultGate>(game_->lock())), resultsFactory_(LoadResultsWindow) {
    // A temporary title and geometry; FormCreate and FormShow replace them.
    setWindowTitle(QStringLiteral("  Drobinek"));
    resize(585, 605);
    move(343, 90);

    MenuItem1 = menuBar()->addAction(tr("Ustawienia"));
    // Beside "Ustawienia", only while results are recorded (and where the window is built).
    MenuWyniki = menuBar()->addAction(tr("Wyniki"));
    // The item is hidden when recording is off or the results window cannot be built; the
    // subscription rechecks this on each change of Pole::Wyniki.
    const auto showWyniki = [this] { MenuWyniki->setVisible(ustawienia_.Wyniki() && ResultsWindowBuilt()); };
    showWyniki();
    wynikiShown_ = ustawienia_.Subscribe([showWyniki](Pole p) {
        if (p == Pole::Wyniki) showWyniki();
    });
    // 73 disabled blanks push "o programie" to the right; FitSpacer shortens them as added items
    // appear.
    MenuItem2 = menuBar()->addAction(QString(73, QLatin1Char(' ')));
    MenuItem2->setEnabled(false);
    ReadAsSpacer(MenuItem2);
    MenuItem3 = menuBar()->addAction(tr("o programie"));
    // Every menu item passes the adults' gate: one line each.  The box is a dialog over
    // the window like the others.
    gate_->SetOnBox([this](bool shown) {
        // While the gate's box is up the game waits, as it does for any dialog.
        if (shown)
            game_->DialogOpened();
        else
            game_->DialogClosed();
    });
    // Guard wraps each action, so the gate is passed before the click handler runs.
    connect(MenuItem1, &QAction::triggered, this, gate_->Guard(this, [this] { MenuItem1Click(); }));
    connect(MenuItem3, &QAction::triggered, this, gate_->Guard(this, [this] { MenuItem3Click(); }));
    connect(MenuWyniki, &QAction::triggered, this, gate_->Guard(this, [this] { WynikiClick(); }));

    klient_ = new TKlient(*this);
    setCentralWidget(klient_);

    BDalej = new QPushButton(QStringLiteral("--------->"), klient_);
    BDalej->setObjectName(QStringLiteral("BDalej"));
    BDalej->setFont(SansSerif(21, true));
    QPalette pal = BDalej->palette();
    pal.setColor(QPalette::Active, QPalette::ButtonText, ToQColor(clGreen));
    pal.setColor(QPalette::Inactive, QPalette::ButtonText, ToQColor(clGreen));
    BDalej->setPalette(pal);
    // Goes to game_->Next, not BDalejClick, which asks for a new question directly.
    connect(BDalej, &QPushButton::clicked, this, [this] { game_->Next(); });

    BGraj = new QPushButton(klient_);
    BGraj->setObjectName(QStringLiteral("BGraj"));
    BGraj->setToolTip(tr("odegraj raz jeszcze"));
    BGraj->setIcon(SpeakerIcon());  // drawn at the screen's own resolution
    connect(BGraj, &QPushButton::clicked, this, &TFOperacje::BGrajClick);
    setTabOrder(BDalej, BGraj);

    BDalej->setAccessibleName(tr("Dalej"));
    BGraj->setAccessibleName(tr("Powtórz liczbę"));
    // Lets Enter press each button, as PressOnEnter is built for.
    new PressOnEnter(BDalej);
    new PressOnEnter(BGraj);
    ring_ = new FocusRing(this, klient_);
    keyboard_ = new KeyboardUse(this);
    // Keyboard use switching on or off shows or hides the focus ring.
    keyboard_->SetOnChange([this](bool) { ShowRing(); });
    menuKeys_ = new MenuKeys(this, menuBar());
    // Switch scanning: the switches go to the game while it scans and the menu is closed.
    switches_ = new SwitchKeys(
        this, [this] { return game_->SwitchesTaken() && !menuKeys_->Current(); },
        [this](SwitchKey k, bool down, bool autoRepeat) {
            // Reaches the game only while the first lambda holds: the game takes switches and no
            // menu is open.
            if (down)
                game_->SwitchDown(k, autoRepeat);
            else
                game_->SwitchUp(k, autoRepeat);
        });
    ringShown_ = ustawienia_.Subscribe([this](Pole p) {
        if (p == Pole::Skanowanie) ShowRing();
    });

    // The factors come from the whole primary screen; the window stands in the part of
    // it that panels leave free, wherever that screen starts.
    QRect area(QPoint(0, 0), screen.value_or(QSize(1366, 768)));
    // With a given size, the window is placed as on a panel-free screen at (0, 0). Otherwise the
    // real primary screen gives both sizes, and with no screen at all the 1366×768 default stands.
    if (!screen) {
        if (const QScreen* s = QGuiApplication::primaryScreen()) {
            screen = s->geometry().size();
            area = s->availableGeometry();
        } else {
            screen = area.size();
        }
    }
    FormCreate(*screen, area);
    // Set last, so the game's first calls find the layout and buttons already in place.
    game_->SetView(this);
}

TFOperacje::~TFOperacje() {
    // Cleared first so the game no longer calls into a window being destroyed.
    game_->SetView(nullptr);
    FreeKeys();
}

void TFOperacje::SetDialogs(QDialog* parametry, TFOprogramie* oprogramie) {
    FParametry = parametry;
    FOprogramie = oprogramie;
    // The about box's link passes the same gate as the menu.
    if (FOprogramie) FOprogramie->SetGate(gate_.get());
}

void TFOperacje::FormCreate(QSize screen, QRect area) {
    const int W = screen.width();
    const int H = screen.height();
    // Scale comes from the full screen, layout from the scale; MiejsceOkna places the window by
    // its width inside the available area.
    skala_ = ObliczSkale(W, H);
    uklad_ = ObliczUklad(skala_);
    const int width = uklad_.Width;
    const int height = uklad_.Height;
    resize(width, height);
    const Punkt at = MiejsceOkna({area.x(), area.y(), area.width(), area.height()}, width);
    move(at.X, at.Y);
    SetBounds(BDalej, uklad_.BDalej);
    SetBounds(BGraj, uklad_.BGraj);
    ring_->SetWidth(RingWidth(skala_.X));
    menuKeys_->SetWidth(RingWidth(skala_.X));
    // The speaker fits the button's inside whatever the screen makes of the button.
    QStyleOptionButton option;
    option.initFrom(BGraj);
    const QRect inside = BGraj->style()->subElementRect(QStyle::SE_PushButtonContents, &option, BGraj);
    // The smaller side of the button's contents, at least 1, so the square icon fits.
    const int side = std::max(1, std::min(inside.width(), inside.height()));
    BGraj->setIconSize(QSize(side, side));
}

void TFOperacje::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Only the first show runs FormShow; showing again after a minimise does not restart the game.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TFOperacje::FormShow() {
    ustawienia_.BDomyslneClick();
    if (onStart_) onStart_();
    setWindowTitle(QStringLiteral("DrobinekPlus"));
    if (FOprogramie) FOprogramie->SetTitleLine(QStringLiteral("DrobinekPlus " DROBINEK_VERSION));
    game_->Start();
    const QIcon logo = TFOprogramie::Logo();
    setWindowIcon(logo);
    if (FOprogramie) FOprogramie->setWindowIcon(logo);
}

void TFOperacje::closeEvent(QCloseEvent* e) {
    // The game is closed and the keys freed before the application leaves its event loop with code
    // 0.
    game_->Close();
    FreeKeys();
    e->accept();
    QCoreApplication::exit(0);
}

std::vector<TMojPanel*> TFOperacje::keys() const {
    std::vector<TMojPanel*> out;
    out.reserve(Klawisze.size());
    for (const auto& k : Klawisze) out.push_back(k.get());
    return out;
}

TMojPanel* TFOperacje::KeyAt(int position) const {
    // Positions are 1-based: 0, a negative position or one past the count gives null.
    if (position < 1 || position > static_cast<int>(Klawisze.size())) return nullptr;
    return Klawisze[static_cast<std::size_t>(position - 1)].get();
}

void TFOperacje::FreeKeys() {
    // lit_ points into a key's shape, so it is cleared before the keys are destroyed.
    lit_ = nullptr;
    Klawisze.clear();
}

void TFOperacje::BDalejClick() { game_->NewQuestion(); }

void TFOperacje::QuestionChanged() {
    // The previous question's keys are destroyed; each new key takes its Klawisz's position.
    FreeKeys();
    const Pytanie& q = game_->question();
    QWidget* previous = nullptr;
    for (const Klawisz& k : q.Klawisze) {
        auto key = std::make_unique<TMojPanel>(*this, k.position);
        key->setParent(klient_);
        key->show();
        // Tab goes down the keys, then to the next and replay buttons.
        if (previous) setTabOrder(previous, key.get());
        previous = key.get();
        Klawisze.push_back(std::move(key));
    }
    if (previous) setTabOrder(previous, BDalej);
    NameKeys();
    // Paint the new number now, not at the next repaint.
    const QFontMetrics fm(NumberFont());
    // repaint draws at once, over a box two "0" widths wide and one line high at the number's
    // place.
    klient_->repaint(QRect(NumberPlace(), QSize(fm.horizontalAdvance(QStringLiteral("0")) * 2, fm.height())));
    // The number for assistive technology: the window's description, read as the window
    // is activated, and once with the first key, which takes the focus from the game.
    klient_->setAccessibleName(NumberName(LLiczba()));
    setAccessibleDescription(NumberName(LLiczba()));
    // A right pick from the last question is no longer to be told.
    sayRight_ = false;
    // Only while this window is active; otherwise the description is read as it is activated.
    if (isActiveWindow() && !Klawisze.empty()) DescribeWhileFocused(Klawisze.front().get(), NumberName(LLiczba()));
}

void TFOperacje::KeysChanged() {
    for (const auto& k : Klawisze) k->ShowModel();
    NameKeys();
    // Announced once: the later picks of the same click change nothing.
    if (accessibleDescription() == RightPickName(LLiczba())) return;
    klient_->setAccessibleName(RightPickName(LLiczba()));
    setAccessibleDescription(RightPickName(LLiczba()));
    // Said with the next button as the game gives it the focus; where the focus stays,
    // with the control that has it, once the pick is handled.
    sayRight_ = true;
    // Runs after the current event. If Focus has meanwhile given the next button the focus and
    // told it, sayRight_ is false and nothing is said twice.
    QTimer::singleShot(0, this, [this] {
        if (!sayRight_) return;
        sayRight_ = false;
        QWidget* f = QApplication::focusWidget();
        // Only when the focus is inside the client area of the active window.
        if (!f || !isActiveWindow() || !klient_->isAncestorOf(f)) return;
        DescribeWhileFocused(f, RightPickName(LLiczba()));
        AnnounceNewName(f);
    });
}

void TFOperacje::NameKeys() {
    const int count = static_cast<int>(Klawisze.size());
    for (const auto& k : Klawisze) {
        const int p = k->Position();
        // Greyed outranks picked, which outranks plain.
        const KeyState state = !game_->Key(p).enabled        ? KeyState::Greyed
                               : game_->PickedKey() == p ? KeyState::Picked
                                                         : KeyState::Plain;
        const QString name = KeyName(p, count, state);
        // Set only when it differs, so unchanged names are not announced again.
        if (k->accessibleName() != name) k->setAccessibleName(name);
    }
}

void TFOperacje::ButtonsChanged() {
    BDalej->setEnabled(game_->NextEnabled());
    BGraj->setVisible(game_->ReplayVisible());
}

void TFOperacje::Focus(int control) {
    QWidget* w = control == kNextButton ? BDalej : KeyAt(control);
    // Told with the next button only if it is about to gain the focus; clearing sayRight_ stops
    // the deferred announcement.
    if (sayRight_ && control == kNextButton && w && !w->hasFocus()) {
        sayRight_ = false;
        if (isActiveWindow()) DescribeWhileFocused(w, RightPickName(LLiczba()));
    }
    if (w) w->setFocus(Qt::OtherFocusReason);
}

void TFOperacje::Light(int position, int slot) {
    // The old shape is unlit first; a missing key or a slot outside 0..8 leaves nothing lit.
    if (lit_) lit_->Unlight();
    lit_ = nullptr;
    TMojPanel* key = KeyAt(position);
    if (!key || slot < 0 || slot > 8) return;
    lit_ = key->Shapy[static_cast<std::size_t>(slot)];
    // Inside the key's frame and off its other shapes.
    const int frame = key->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, key);
    const Klawisz& model = game_->Key(position);
    lit_->Light(LitShape(model, UkladKlawisza(model, skala_), slot, lit_->RingWidth(), std::max(0, frame)));
}

QString TFOperacje::LLiczba() const { return QString::fromStdString(game_->question().Liczba); }

QPoint TFOperacje::NumberPlace() const { return {uklad_.LiczbaLeft, uklad_.LiczbaTop}; }

QFont TFOperacje::NumberFont() const {
    QFont f(QStringLiteral("TimesNewRoman"));
    f.setStyleHint(QFont::Serif);
    f.setPointSize(uklad_.LiczbaPunkty);
    f.setBold(true);
    return f;
}

void TFOperacje::DrawNumber(QPainter& p) {
    const QFont f = NumberFont();
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    // An opaque background, so a new number covers the old digits.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(palette().color(QPalette::Window));
    const QPoint at = NumberPlace();
    // drawText takes a baseline: the number's top plus the font's ascent.
    p.drawText(QPoint(at.x(), at.y() + QFontMetrics(f).ascent()), LLiczba());
}

void TFOperacje::MenuItem1Click() {
    if (FParametry) Okno(FParametry);
}

std::string TFOperacje::ResultsPath() const { return resultsPath_ ? resultsPath_() : ResultsPathFromEnvironment(); }

void TFOperacje::WynikiClick() {
    // Made again when the file changed (another child plays).
    const std::string path = ResultsPath();
    // deleteLater frees the old window once control is back in the event loop.
    if (FWyniki && path != wynikiPath_) {
        FWyniki->deleteLater();
        FWyniki = nullptr;
    }
    if (!FWyniki && resultsFactory_) {
        FWyniki = resultsFactory_(this, path);
        wynikiPath_ = path;
    }
    // The factory may return a plain dialog; only a ResultsWindow gets the write problem.
    if (auto* w = dynamic_cast<ResultsWindow*>(FWyniki)) w->SetWriteProblem(ResultsProblem());
    if (FWyniki) Okno(FWyniki);
}

QString TFOperacje::ResultsProblem() const {
    const int n = game_->ResultsFailures();
    // No failures: an empty text, which means nothing to tell.
    if (n == 0) return {};
    QString text;
    if (KodTekstow() == QLatin1String("pl")) {
        // Polish agrees with the number as it always has; another language takes its
        // plural forms from its translation.
        const std::string_view words = PolishPlural(n, "wyniku", "wyników", "wyników");
        text = QString::fromUtf8("Nie udało się zapisać %1 %2")
                   .arg(n)
                   .arg(QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size())));
    } else {
        text = tr("Nie udało się zapisać %n wyników", nullptr, n);
    }
    // Then the file, the reason and the advice are appended in that order.
    if (!game_->ResultsFile().empty())
        text += tr(" w pliku %1").arg(QDir::toNativeSeparators(QString::fromStdString(game_->ResultsFile())));
    if (!game_->ResultsFailure().empty()) text += QStringLiteral(": ") + Powod(game_->ResultsFailure());
    return text + tr(". Sprawdź, czy w tym katalogu można zapisywać pliki i czy na dysku jest miejsce.");
}

QString TFOperacje::ResultsProblemToTell() {
    // Told 2, failures 2: empty. Failures 3: the text, and told becomes 3.
    if (game_->ResultsFailures() <= resultsFailuresTold_) return {};
    resultsFailuresTold_ = game_->ResultsFailures();
    return ResultsProblem();
}

QAction* TFOperacje::AddMenuItem(const QString& text, std::function<void()> action) {
    auto* item = new QAction(text, this);
    // Inserted before the spacer, so the new item stands left of the blanks.
    menuBar()->insertAction(MenuItem2, item);
    connect(item, &QAction::triggered, this, gate_->Guard(this, std::move(action)));
    // Showing or hiding the item refits the blanks.
    connect(item, &QAction::visibleChanged, this, &TFOperacje::FitSpacer);
    ownItems_.push_back(item);
    FitSpacer();
    return item;
}

void TFOperacje::FitSpacer() {
    // The blank item gives up as many blanks as the visible added items take.
    const QFontMetrics fm(menuBar()->font());
    const int blank = std::max(fm.horizontalAdvance(QLatin1Char(' ')), 1);
    const int padding = 2 * menuBar()->style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, menuBar()) +
                        4 * menuBar()->style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, menuBar()) + 16;
    int taken = 0;
    for (const QAction* a : ownItems_)
        if (a->isVisible()) taken += (fm.horizontalAdvance(a->text()) + padding + blank - 1) / blank;
    // At least one blank stays.
    MenuItem2->setText(QString(std::max(73 - taken, 1), QLatin1Char(' ')));
}

void TFOperacje::MenuItem3Click() {
    if (!FOprogramie) return;
    // Placed at offset (-50, 23) relative to this window before it runs.
    UmiescDialog(*FOprogramie, *this, QPoint(-50, 23));
    Okno(FOprogramie);
}

void TFOperacje::Okno(QDialog* dialog) {
    game_->DialogOpened();
    // exec blocks until the dialog closes; the game waits between the two calls.
    dialog->exec();
    game_->DialogClosed();
}

void TFOperacje::BGrajClick() { game_->Replay(); }

void TFOperacje::CoNaKlik(TMojPanel* key) {
    // A key of an earlier question (its events may still be on their way) picks nothing.
    if (KeyAt(key->Position()) != key) return;
    game_->Picked(key->Position(), key->isChecked());
}

// Shown while the keyboard is in use or the scanner runs.
void TFOperacje::ShowRing() { ring_->SetShown(keyboard_->Active() || game_->scanner().Active()); }

void TFOperacje::CoNaMouseDownShape(TMojShape* shape) {
    // Shapes and digits are made with their key as parent, so the parent is a TMojPanel. The press
    // checks it (a pick) and the release unchecks it (a second pick).
    static_cast<TMojPanel*>(shape->parentWidget())->setChecked(true);
}

void TFOperacje::CoNaMouseUpShape(TMojShape* shape) {
    static_cast<TMojPanel*>(shape->parentWidget())->setChecked(false);
}

void TFOperacje::CoNaMouseDownNaLabel(TCyfra* label) {
    static_cast<TMojPanel*>(label->parentWidget())->setChecked(true);
}

void TFOperacje::CoNaMouseUpNaLabel(TCyfra* label) {
    static_cast<TMojPanel*>(label->parentWidget())->setChecked(false);
}

// Unchecks a key the base class left pressed; no toggle when it is already unpressed.
void TFOperacje::CoNaMouseUpNaToggleBox(TMojPanel* key) { key->setChecked(false); }

}  // namespace drobinek
