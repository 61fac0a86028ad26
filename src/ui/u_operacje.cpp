#include "u_operacje.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QDialog>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <string>
#include <utility>

#include "sound/glos.h"
#include "accessibility.h"
#include "adult_gate.h"
#include "appearance.h"
#include "focus_ring.h"
#include "switch_keys.h"
#include "engine/miejsce.h"
#include "pulpit.h"
#include "qt_timer.h"
#include "shape_painter.h"
#include "speaker_icon.h"
#include "u_oprogramie.h"
#include "wyniki_module.h"

namespace drobinek {

namespace {

void SetBounds(QWidget* w, const Rect& r) { w->setGeometry(r.Left, r.Top, r.Width, r.Height); }

// The thinnest ring of a lit shape that still shows.
constexpr int kLeastRing = 2;

}  // namespace

// ---------------------------------------------------------------- TMojShape

TMojShape::TMojShape(TFOperacje& owner, QWidget* key) : QWidget(key), owner_(owner) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void TMojShape::SetSlot(const Slot& slot) {
    slot_ = slot;
    PlaceOnSlot();  // a lit shape stays lit when its key is shown again
    setVisible(slot.visible);
    update();
}

int TMojShape::RingWidth() const { return std::max(4, std::min(slot_.r.Width, slot_.r.Height) / 3); }

QColor TMojShape::RingColour() { return QColor(0xFF, 0x8C, 0x00); }

void TMojShape::PlaceOnSlot() {
    const Rect& r = lit_ ? place_.shape : slot_.r;
    const int m = lit_ ? place_.ring : 0;
    setGeometry(r.Left - m, r.Top - m, r.Width + 2 * m, r.Height + 2 * m);
}

void TMojShape::Light(const LitPlace& place) {
    if (lit_ && place_ == place) return;
    lit_ = true;
    place_ = place;
    PlaceOnSlot();
    raise();
    update();
}

void TMojShape::Unlight() {
    if (!lit_) return;
    lit_ = false;
    PlaceOnSlot();
    update();
}

void TMojShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int m = lit_ ? place_.ring : 0;
    if (m >= kLeastRing) {
        p.setRenderHint(QPainter::Antialiasing);
        const qreal pen = std::max(1.0, m * 0.75);
        p.setPen(QPen(RingColour(), pen));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
    }
    // Too close to a neighbour for a ring that shows: the shape itself takes the ring's colour.
    const TColor orange = static_cast<TColor>(RingColour().blue() << 16 | RingColour().green() << 8 | RingColour().red());
    const bool filled = lit_ && m < kLeastRing;
    PaintShape(p, slot_.kind, rect().adjusted(m, m, -m, -m), filled ? orange : slot_.fill, slot_.outline);
}

void TMojShape::mousePressEvent(QMouseEvent* e) {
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

TMojPanel::TMojPanel(TFOperacje& owner, const Klawisz& model) : owner_(owner), position_(model.position) {
    setCheckable(true);
    setChecked(false);
    ReadAsKey(this);
    connect(this, &QAbstractButton::toggled, this, [this] { owner_.CoNaKlik(this); });
    SetBounds(this, model.bounds);

    Cyfra = new TCyfra(owner, this);
    QFont f = Cyfra->font();
    f.setPointSize(12);
    Cyfra->setFont(f);
    Cyfra->move(model.cyfra.Left, model.cyfra.Top);
    Cyfra->setVisible(model.cyfra.visible);

    for (int d = 0; d < 9; ++d) Shapy[static_cast<std::size_t>(d)] = new TMojShape(owner, this);

    Wartosc = model.Wartosc;
    ShowModel(model);
}

void TMojPanel::ShowModel(const Klawisz& model) {
    setEnabled(model.enabled);
    Cyfra->setEnabled(model.cyfra.enabled);
    Cyfra->setText(QString::fromStdString(model.cyfra.text));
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
    Cyfra->adjustSize();
    Cyfra->move(model.cyfra.Left, model.cyfra.Top);
    Cyfra->setVisible(model.cyfra.visible);
    Cyfra->raise();
    for (std::size_t d = 0; d < 9; ++d) Shapy[d]->SetSlot(model.Shapy[d]);
}

void TMojPanel::mouseReleaseEvent(QMouseEvent* e) {
    QPushButton::mouseReleaseEvent(e);  // a release inside toggles: the first pick
    owner_.CoNaMouseUpNaToggleBox(this);
}

void TMojPanel::keyPressEvent(QKeyEvent* e) {
    if (!IsPressKey(e->key())) return QPushButton::keyPressEvent(e);
    e->accept();
    if (e->isAutoRepeat()) return;  // a held key presses once
    setChecked(true);
    setChecked(false);
}

void TMojPanel::nextCheckState() {
    setChecked(true);
    setChecked(false);
}

void TMojPanel::keyReleaseEvent(QKeyEvent* e) {
    if (!IsPressKey(e->key())) return QPushButton::keyReleaseEvent(e);
    e->accept();
}

// ---------------------------------------------------------------- TKlient

TKlient::TKlient(TFOperacje& owner) : QWidget(&owner), owner_(owner) { setAutoFillBackground(true); }

void TKlient::paintEvent(QPaintEvent*) {
    QPainter p(this);
    owner_.DrawNumber(p);
}

// ---------------------------------------------------------------- TFOperacje

TFOperacje::TFOperacje(TUstawienia& ustawienia, SoundPlayer& player, Random& random, std::optional<QSize> screen,
                       TimerFactory timers)
    : ustawienia_(ustawienia), player_(player), random_(random),
      voice_(std::make_unique<VoiceController>(ustawienia, static_cast<VoiceView&>(*this),
                                               timers ? timers : QtTimers())),
      gate_(std::make_unique<AdultGate>(ustawienia, random)),
      scan_(std::make_unique<Scanner>(ustawienia, static_cast<ScanView&>(*this), timers ? timers : QtTimers())),
      recorder_(std::make_unique<Recorder>(ustawienia, SystemClock(), ResultsPathFromEnvironment)),
      resultsFactory_(LoadResultsWindow) {
    // The scan hears of the end first: the count's next word, started by the voice
    // controller at that end, holds the scan again.
    player_.SetOnEnded([this] {
        scan_->SoundEnded();
        voice_->SoundEnded();
    });
    setWindowTitle(QStringLiteral("  Drobinek"));
    resize(585, 605);
    move(343, 90);

    MenuItem1 = menuBar()->addAction(QStringLiteral("Ustawienia"));
    // Beside "Ustawienia", only while results are recorded (and where the window is built).
    MenuWyniki = menuBar()->addAction(QStringLiteral("Wyniki"));
    const auto showWyniki = [this] { MenuWyniki->setVisible(ustawienia_.Wyniki() && ResultsWindowBuilt()); };
    showWyniki();
    wynikiShown_ = ustawienia_.Subscribe([showWyniki](Pole p) {
        if (p == Pole::Wyniki) showWyniki();
    });
    MenuItem2 = menuBar()->addAction(QString(73, QLatin1Char(' ')));
    MenuItem2->setEnabled(false);
    ReadAsSpacer(MenuItem2);
    MenuItem3 = menuBar()->addAction(QStringLiteral("o programie"));
    // Every menu item passes the adults' gate: one line each.
    gate_->SetOnBox([this](bool shown) {
        if (shown) {
            voice_->DialogOpened();
            scan_->DialogOpened();
        } else {
            scan_->DialogClosed();
            voice_->DialogClosed();
        }
    });
    connect(MenuItem1, &QAction::triggered, this, gate_->Guard(this, [this] { MenuItem1Click(); }));
    connect(MenuItem3, &QAction::triggered, this, gate_->Guard(this, [this] { MenuItem3Click(); }));
    connect(MenuWyniki, &QAction::triggered, this, gate_->Guard(this, [this] { WynikiClick(); }));

    klient_ = new TKlient(*this);
    setCentralWidget(klient_);

    // The number's text; it is painted by the client area at NumberPlace, never shown.
    LLiczba = new QLabel(QStringLiteral("x"), klient_);
    LLiczba->hide();

    BDalej = new QPushButton(QStringLiteral("--------->"), klient_);
    BDalej->setObjectName(QStringLiteral("BDalej"));
    BDalej->setFont(SansSerif(21, true));
    QPalette pal = BDalej->palette();
    pal.setColor(QPalette::Active, QPalette::ButtonText, ToQColor(clGreen));
    pal.setColor(QPalette::Inactive, QPalette::ButtonText, ToQColor(clGreen));
    BDalej->setPalette(pal);
    connect(BDalej, &QPushButton::clicked, this, &TFOperacje::BDalejClick);

    BGraj = new QPushButton(klient_);
    BGraj->setObjectName(QStringLiteral("BGraj"));
    BGraj->setToolTip(QStringLiteral("odegraj raz jeszcze"));
    BGraj->setIcon(SpeakerIcon());  // drawn at the screen's own resolution
    connect(BGraj, &QPushButton::clicked, this, &TFOperacje::BGrajClick);
    setTabOrder(BDalej, BGraj);

    BDalej->setAccessibleName(QStringLiteral("Dalej"));
    BGraj->setAccessibleName(QStringLiteral("Powtórz liczbę"));
    new PressOnEnter(BDalej);
    new PressOnEnter(BGraj);
    ring_ = new FocusRing(this, klient_);
    keyboard_ = new KeyboardUse(this);
    keyboard_->SetOnChange([this](bool) { ShowRing(); });
    menuKeys_ = new MenuKeys(this, menuBar());
    // Switch scanning: the switches go to the scanner while it runs and the menu is closed.
    switches_ = new SwitchKeys(
        this, [this] { return scan_->Active() && !menuKeys_->Current(); },
        [this](SwitchKey k) { scan_->Press(k); });
    scanSettings_ = ustawienia_.Subscribe([this](Pole p) {
        if (p != Pole::Skanowanie && p != Pole::SkanowanieCzas) return;
        scan_->Restart();
        ShowRing();
    });

    // The factors come from the whole primary screen; the window stands in the part of
    // it that panels leave free, wherever that screen starts.
    QRect area(QPoint(0, 0), screen.value_or(QSize(1366, 768)));
    if (!screen) {
        if (const QScreen* s = QGuiApplication::primaryScreen()) {
            screen = s->geometry().size();
            area = s->availableGeometry();
        } else {
            screen = area.size();
        }
    }
    FormCreate(*screen, area);
}

TFOperacje::~TFOperacje() {
    recorder_->QuestionEnded();
    player_.SetOnEnded({});
    FreeKeys();
}

void TFOperacje::SetDialogs(QDialog* parametry, TFOprogramie* oprogramie) {
    FParametry = parametry;
    FOprogramie = oprogramie;
    if (FOprogramie) FOprogramie->SetGate(gate_.get());
}

void TFOperacje::FormCreate(QSize screen, QRect area) {
    const int W = screen.width();
    const int H = screen.height();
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
    const int side = std::max(1, std::min(inside.width(), inside.height()));
    BGraj->setIconSize(QSize(side, side));
}

void TFOperacje::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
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
    random_.Randomize();
    BDalejClick();
    const QIcon logo = TFOprogramie::Logo();
    setWindowIcon(logo);
    if (FOprogramie) FOprogramie->setWindowIcon(logo);
}

void TFOperacje::closeEvent(QCloseEvent* e) {
    recorder_->QuestionEnded();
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

void TFOperacje::FreeKeys() {
    lit_ = nullptr;
    Klawisze.clear();
}

void TFOperacje::BDalejClick() {
    voice_->QuestionStarted();  // ends a count (its light too) before the keys go
    FreeKeys();
    drobinek::BDalejClick(q_, ustawienia_, random_, skala_);
    QWidget* previous = nullptr;
    for (const Klawisz& k : q_.Klawisze) {
        auto key = std::make_unique<TMojPanel>(*this, k);
        key->setParent(klient_);
        key->setAccessibleName(KeyName(k.position, q_.LiczbaKlawiszy, KeyState::Plain));
        key->show();
        // Tab goes down the keys, then to the next and replay buttons.
        if (previous) setTabOrder(previous, key.get());
        previous = key.get();
        Klawisze.push_back(std::move(key));
    }
    if (previous) setTabOrder(previous, BDalej);
    {
        std::vector<int> values;
        for (const Klawisz& k : q_.Klawisze) values.push_back(k.GetValue());
        recorder_->QuestionStarted(q_.Target(), std::move(values));  // ends the one before
    }
    LLiczba->setText(QString::fromStdString(q_.Liczba));
    // Paint the new number now, not at the next repaint.
    const QFontMetrics fm(NumberFont());
    klient_->repaint(QRect(NumberPlace(), QSize(fm.horizontalAdvance(QStringLiteral("0")) * 2, fm.height())));
    player_.Prepare();  // the word is due in 300 ms
    BGraj->show();
    BDalej->setEnabled(false);
    if (!Klawisze.empty()) Klawisze.front()->setFocus(Qt::OtherFocusReason);
    // The number for assistive technology; a change is announced.
    klient_->setAccessibleName(NumberName(LLiczba->text()));
    setAccessibleDescription(NumberName(LLiczba->text()));
    scan_->Restart();
}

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
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(palette().color(QPalette::Window));
    const QPoint at = NumberPlace();
    p.drawText(QPoint(at.x(), at.y() + QFontMetrics(f).ascent()), LLiczba->text());
}

void TFOperacje::MenuItem1Click() {
    if (FParametry) Okno(FParametry);
}

void TFOperacje::WynikiClick() {
    if (!FWyniki && resultsFactory_) FWyniki = resultsFactory_(this, ResultsPathFromEnvironment());
    if (FWyniki) Okno(FWyniki);
}

void TFOperacje::MenuItem3Click() {
    if (!FOprogramie) return;
    UmiescDialog(*FOprogramie, *this, QPoint(-50, 23));
    Okno(FOprogramie);
}

void TFOperacje::Okno(QDialog* dialog) {
    voice_->DialogOpened();
    scan_->DialogOpened();
    dialog->exec();
    scan_->DialogClosed();
    voice_->DialogClosed();
}

void TFOperacje::GrajSlowo(const QString& text) {
    if (ustawienia_.Glos()) player_.PlayClip(WordClipName(text.toStdString(), ustawienia_.Pronounce()));
}

void TFOperacje::SpeakNumber() { GrajSlowo(LLiczba->text()); }

void TFOperacje::CountStep(int n) {
    scan_->SoundStarted();
    if (n == 0)
        player_.PlayClip(WordClipName("0", ustawienia_.Pronounce()));
    else
        player_.PlayClip("s_" + std::to_string(n));
}

void TFOperacje::LightShape(int slot) {
    if (lit_) lit_->Unlight();
    lit_ = nullptr;
    if (slot < 0 || slot > 8 || countedKey_ < 1 || countedKey_ > static_cast<int>(Klawisze.size())) return;
    const auto k = static_cast<std::size_t>(countedKey_ - 1);
    TMojPanel* key = Klawisze[k].get();
    lit_ = key->Shapy[static_cast<std::size_t>(slot)];
    // Inside the key's frame and off its other shapes.
    const int frame = key->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, key);
    lit_->Light(LitShape(q_.Klawisze[k], slot, lit_->RingWidth(), std::max(0, frame)));
}

// No clip has an empty name: silence takes the place of the word playing.
void TFOperacje::StopSound() { player_.PlayClip({}); }

void TFOperacje::BGrajClick() {
    player_.PlayClip(WordClipName(LLiczba->text().toStdString(), ustawienia_.Pronounce()));
    BGraj->hide();
}

void TFOperacje::CoNaKlik(TMojPanel* key) {
    const int picked = key->Position();
    if (picked < 1 || picked > q_.LiczbaKlawiszy || Klawisze[static_cast<std::size_t>(picked - 1)].get() != key) return;
    // A click is two picks (pressed, unpressed): it is one pick for the results.
    if (key->isChecked()) recorder_->Picked(key->GetValue());
    const PickOutcome out = drobinek::CoNaKlik(q_, picked, ustawienia_);
    if (!out.Match) return voice_->PickedWrong();
    for (int i = 1; i <= q_.LiczbaKlawiszy; ++i) {
        const bool grey = std::find(out.GreyKeys.begin(), out.GreyKeys.end(), i) != out.GreyKeys.end();
        TMojPanel* k = Klawisze[static_cast<std::size_t>(i - 1)].get();
        if ((i == picked && out.BigDigit) || grey) k->ShowModel(q_.Klawisze[static_cast<std::size_t>(i - 1)]);
        if (i == picked || grey)
            k->setAccessibleName(KeyName(i, q_.LiczbaKlawiszy, grey ? KeyState::Greyed : KeyState::Picked));
    }
    // Announced once: the later picks of the same click change nothing.
    if (accessibleDescription() != RightPickName(LLiczba->text()))
        setAccessibleDescription(RightPickName(LLiczba->text()));
    if (out.Award != Nagroda::NoAward) {
        ++awardsPlayed_;
        scan_->SoundStarted();
        PlayAward(player_, out.Award);
    }
    BDalej->setEnabled(out.EnableNext);
    if (!voice_->Counting()) countedKey_ = picked;
    voice_->PickedRight(ReadingOrder(q_.Klawisze[static_cast<std::size_t>(picked - 1)]),
                        out.Award != Nagroda::NoAward);
    if (BDalej->isEnabled()) BDalej->setFocus(Qt::OtherFocusReason);
}

int TFOperacje::ScanCount() const { return static_cast<int>(Klawisze.size()) + 1; }

QAbstractButton* TFOperacje::ScanControl(int i) const {
    const int keys = static_cast<int>(Klawisze.size());
    if (i >= 0 && i < keys) return Klawisze[static_cast<std::size_t>(i)].get();
    return i == keys ? BDalej : nullptr;
}

bool TFOperacje::ScanEnabled(int i) const {
    const QAbstractButton* b = ScanControl(i);
    return b && b->isEnabled() && b->isVisible();
}

void TFOperacje::ScanHighlight(int i) {
    if (QAbstractButton* b = ScanControl(i)) b->setFocus(Qt::OtherFocusReason);
}

// As a press from the keyboard: a key is pressed and springs back.
void TFOperacje::ScanPick(int i) {
    if (QAbstractButton* b = ScanControl(i); b && b->isEnabled()) b->click();
}

void TFOperacje::ShowRing() { ring_->SetShown(keyboard_->Active() || scan_->Active()); }

void TFOperacje::CoNaMouseDownShape(TMojShape* shape) {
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

void TFOperacje::CoNaMouseUpNaToggleBox(TMojPanel* key) { key->setChecked(false); }

}  // namespace drobinek
