/*
 * Builds the "Kto gra?" picker: one ChildButton per child, then one for the guest, in a grid whose
 * cell size follows the screen. A button's index is also its index into ids_, so a click, a scan
 * pick or Enter on a focused button all end in Pick(i), which hands the id (empty for the guest)
 * to the callback and then accepts the dialog. The dialog is its own ScanView, and the Scanner
 * restarts on each show and on each change of the scanning settings. Keys on a button go through
 * eventFilter to Move, which steps the focus by cell or by row.
 */
#include "kto_gra.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "pictures.h"
#include "qt_timer.h"
#include "switch_keys.h"

namespace drobinek {

namespace {

constexpr int kLargestSide = 200;  // pixels of a picture, where the screen has room
// The floor wins over the screen: when the screen leaves room for less, the pictures stay 48
// pixels and the dialog may be larger than the screen.
constexpr int kSmallestSide = 48;
constexpr int kSpacing = 12;

QFont LargeNameFont(int side) {
    QFont f;
    // A seventh of the picture's side, at least 14 pixels: side 200 gives 28, side 48 gives 14.
    f.setPixelSize(std::max(14, side / 7));
    f.setBold(true);
    return f;
}

}  // namespace

ChildButton::ChildButton(const QString& name, std::optional<Picture> picture, int side, QWidget* parent)
    : QPushButton(name, parent), picture_(picture) {
    setAccessibleName(name);
    setFont(LargeNameFont(side));
    // An 8-pixel margin round the picture and the name's line plus 8 under it; paintEvent works
    // the picture's rectangle back out of this size, so the two must agree. Side 200 gives a width
    // of 216.
    setFixedSize(side + 16, side + 16 + QFontMetrics(font()).height() + 8);
    // Enter presses the focused button, as Space does.
    setAutoDefault(true);
}

QFont ChildButton::NameFont() const {
    QFont f = font();
    constexpr int kSmallest = 9;
    // Works only because the constructor gave the font a pixel size. It shrinks one pixel at a
    // time until the name fits the width less 8, stopping at 9; ShownName elides whatever still
    // does not fit.
    while (f.pixelSize() > kSmallest && QFontMetrics(f).horizontalAdvance(text()) > width() - 8)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

QString ChildButton::ShownName() const {
    return QFontMetrics(NameFont()).elidedText(text(), Qt::ElideRight, width() - 8);
}

void ChildButton::SetHighlighted(bool on) {
    highlighted_ = on;
    update();
}

void ChildButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    // Without its text the style draws only the bevel; the name is painted below in its own font.
    o.text.clear();
    style()->drawControl(QStyle::CE_PushButtonBevel, &o, &p, this);
    // Uses the constructor's font, not NameFont, so the picture area comes out side by side:
    // height() - 16 - nameHeight is exactly `side`.
    const int nameHeight = QFontMetrics(font()).height() + 8;
    const QRectF picture(8, 8, width() - 16, height() - 16 - nameHeight);
    if (picture_)
        PaintPicture(p, *picture_, picture);
    else
        PaintGuest(p, picture);
    p.setPen(palette().color(QPalette::ButtonText));
    p.setFont(NameFont());
    p.drawText(QRect(4, height() - nameHeight - 4, width() - 8, nameHeight), Qt::AlignCenter, ShownName());
    if (highlighted_ || hasFocus()) {
        // 6 pixels for the scan's highlight, 3 for plain keyboard focus; the half-width inset
        // keeps the whole stroke inside the button.
        const int w = highlighted_ ? 6 : 3;
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 140, 0), w));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0), 8, 8);
    }
}

KtoGra::KtoGra(TUstawienia& settings, const std::vector<Child>& children, Picked picked, QWidget* parent,
               TimerFactory timers)
    : QDialog(parent), picked_(std::move(picked)) {
    setWindowTitle(tr("Kto gra?"));
    setObjectName(QStringLiteral("KtoGra"));
    const int count = static_cast<int>(children.size()) + 1;
    // A grid a little wider than tall: 3 children and the guest make 4, sqrt(6) is about 2.45, so
    // 3 columns and 2 rows.
    columns_ = std::clamp(static_cast<int>(std::ceil(std::sqrt(count * 1.5))), 1, 8);
    const int rows = (count + columns_ - 1) / columns_;

    // As large as the screen leaves room for, up to kLargestSide.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const int byWidth = (area.width() - 80) / columns_ - kSpacing - 16;
    // Room per cell less margins, spacing and 40 pixels for the name. On the 800 x 600 fallback
    // with 3 columns and 2 rows: byWidth 720/3 - 28 = 212, byHeight 440/2 - 68 = 152, so side is
    // 152.
    const int byHeight = (area.height() - 160) / rows - kSpacing - 16 - 40;
    const int side = std::clamp(std::min(byWidth, byHeight), kSmallestSide, kLargestSide);

    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(tr("Kto gra?"), this);
    QFont tf = title->font();
    tf.setPixelSize(std::max(20, side / 5));
    tf.setBold(true);
    title->setFont(tf);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* grid = new QGridLayout;
    grid->setSpacing(kSpacing);
    column->addLayout(grid);

    for (const Child& c : children) {
        ids_.push_back(c.id);
        buttons_.push_back(new ChildButton(QString::fromStdString(c.name), c.picture, side, this));
    }
    // The guest's empty id keeps ids_ and buttons_ the same length, so index i means the same
    // choice in both.
    ids_.emplace_back();
    buttons_.push_back(new ChildButton(tr("Gość"), std::nullopt, side, this));
    for (int i = 0; i < count; ++i) {
        grid->addWidget(buttons_[i], i / columns_, i % columns_);
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { Pick(i); });
        // The filter sees keys before the button, which would otherwise treat the arrows as focus
        // steps.
        buttons_[i]->installEventFilter(this);
    }
    title->setBuddy(buttons_[0]);
    buttons_[0]->setFocus();

    scan_ = std::make_unique<Scanner>(settings, static_cast<ScanView&>(*this), timers ? timers : QtTimers());
    switches_ = new SwitchKeys(this, [this] { return scan_->Active(); },
                               [this](SwitchKey key, bool down, bool autoRepeat) {
                                   // Only the first press of a key counts; releases and
                                   // auto-repeats are dropped.
                                   if (down && !autoRepeat) scan_->Press(key);
                               });
    scanChanged_ = settings.Subscribe([this](Pole p) {
        // Only the two scanning fields restart the scan; other settings leave it running.
        if (p == Pole::Skanowanie || p == Pole::SkanowanieCzas) scan_->Restart();
    });
}

KtoGra::~KtoGra() = default;

void KtoGra::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    scan_->Restart();
}

bool KtoGra::Move(int key) {
    const int n = static_cast<int>(buttons_.size());
    // With the focus on no button, every move is counted from the first.
    const auto at = std::find(buttons_.begin(), buttons_.end(), focusWidget());
    const int i = at == buttons_.end() ? 0 : static_cast<int>(at - buttons_.begin());
    int to = -1;
    switch (key) {
        case Qt::Key_Left: to = std::max(i - 1, 0); break;
        // Left and Right follow reading order across rows: with 3 columns, Right from index 2 goes
        // to 3, the first of the next row. Both stop at the ends.
        case Qt::Key_Right: to = std::min(i + 1, n - 1); break;
        // Up and Down move by a whole row and stay put where no row lies that way.
        case Qt::Key_Up: to = i >= columns_ ? i - columns_ : i; break;
        case Qt::Key_Down: to = i + columns_ < n ? i + columns_ : i; break;
        case Qt::Key_Home: to = 0; break;
        case Qt::Key_End: to = n - 1; break;
        default: return false;
    }
    buttons_[static_cast<std::size_t>(to)]->setFocus(Qt::TabFocusReason);
    return true;
}

bool KtoGra::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Shift+Tab and other modified keys go on to the dialog; keys Move does not take return
        // false and reach the button.
        if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier) return Move(k->key());
    }
    return QDialog::eventFilter(watched, event);
}

void KtoGra::keyPressEvent(QKeyEvent* e) {
    if (Move(e->key())) return;
    if (e->key() == Qt::Key_Escape && !escapeCloses_) return;  // at the start nothing else is on the screen
    QDialog::keyPressEvent(e);
}

void KtoGra::ScanHighlight(int i) {
    // At most one button is highlighted; a negative index clears them all and leaves the focus
    // where it is.
    for (int k = 0; k < static_cast<int>(buttons_.size()); ++k) buttons_[static_cast<std::size_t>(k)]->SetHighlighted(k == i);
    if (i >= 0) buttons_[static_cast<std::size_t>(i)]->setFocus(Qt::OtherFocusReason);
}

void KtoGra::Pick(int i) {
    // Indices outside the choices are ignored, so the callback and accept() run only for a real
    // button.
    if (i < 0 || i >= static_cast<int>(ids_.size())) return;
    const std::string id = ids_[static_cast<std::size_t>(i)];
    // The game's window first, so that the program is never without a window.
    if (picked_) picked_(id);
    accept();
}

}  // namespace drobinek
