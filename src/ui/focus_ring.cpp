/*
 * Keyboard support for the program's windows. KeyboardUse watches key and mouse presses on every
 * widget through an application-wide filter and stores the latest kind in an application property,
 * so instances made later start from it. AddDialogRing pairs one with a FocusRing so the ring
 * shows only after a key press. FocusRing is a click-through layer that repaints on each focus
 * change and paints a band around the focused control inside its area. MenuKeys moves a highlight
 * over the menu bar from F10, Alt and the arrows, PressOnEnter makes Enter click a button, and
 * CheckedTakesFocus sends Tab into a group to its checked item.
 */
#include "focus_ring.h"

#include "accessibility.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QChildEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QFocusEvent>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <utility>
#include <cmath>

namespace drobinek {

namespace {

// Fills a band of `width` pixels just outside `r`.
void PaintRing(QPainter& p, const QRect& r, int width) {
    // o is r grown by width on every side. The top and bottom bands span o's full width, corners
    // included, and the side bands only r's height, so no pixel is filled twice. With r at (10,10)
    // of size 20x10 and width 4, the top band covers rows 6..9 and the bottom rows 20..23, since
    // r.bottom() is 19.
    const QRect o = r.adjusted(-width, -width, width, width);
    const QColor c = RingColour();
    p.fillRect(QRect(o.left(), o.top(), o.width(), width), c);
    p.fillRect(QRect(o.left(), r.bottom() + 1, o.width(), width), c);
    p.fillRect(QRect(o.left(), r.top(), width, r.height()), c);
    p.fillRect(QRect(r.right() + 1, r.top(), width, r.height()), c);
}

// The application's record of the last press, shared by every KeyboardUse (also one
// in a module loaded later, which has its own copy of this code).
const char kKeyboardInUse[] = "drobinekKeyboardInUse";

// False for any object that is not a widget, and for a widget whose top-level window is another
// one.
bool InWindow(QObject* watched, const QWidget* window) {
    const auto* w = qobject_cast<QWidget*>(watched);
    return w && w->window() == window;
}

}  // namespace

// Three pixels per unit of the factor, rounded down, but never under 4: 1.5 gives floor(4.5) = 4,
// and 2.0 gives 6.
int RingWidth(double skalaX) { return std::max(4, static_cast<int>(std::floor(3.0 * skalaX))); }

// Dark blue: about 10:1 against the window's grey and the keys' face.
QColor RingColour() { return QColor(0x00, 0x33, 0x99); }

bool IsPressKey(int key) { return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter; }

// ---------------------------------------------------------------- KeyboardUse

KeyboardUse::KeyboardUse(QObject* parent, bool startActive) : QObject(parent), active_(startActive) {
    qApp->installEventFilter(this);
}

// False while no application exists, and while the property has never been set.
bool KeyboardUse::LastInputWasKeyboard() { return qApp && qApp->property(kKeyboardInUse).toBool(); }

void KeyboardUse::Set(bool active) {
    // The property is written on every press, even with no change, so it always holds the latest
    // press for any instance.
    qApp->setProperty(kKeyboardInUse, active);
    if (active_ == active) return;
    active_ = active;
    if (onChange_) onChange_(active);
}

bool KeyboardUse::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;  // each event once, at its widget
    switch (event->type()) {
    case QEvent::KeyPress:
        Set(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        Set(false);
        break;
    default:
        break;
    }
    // Events are only observed and never consumed: each one still reaches its widget.
    return false;
}

// ---------------------------------------------------------------- FocusRing

FocusRing::FocusRing(QWidget* window, QWidget* area) : QWidget(window), area_(area) {
    // The object name lets MessageBoxRings find a box's existing ring among its direct children.
    setObjectName(QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    area_->installEventFilter(this);
    // The ring repaints on every focus change in the program, but only while it is shown.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (shown_) update();
    });
    // The geometry is set before the first show, and raise puts the layer above the siblings that
    // exist now.
    Follow();
    raise();
    show();
}

void FocusRing::SetWidth(int width) {
    width_ = std::max(1, width);
    update();
}

void FocusRing::SetShown(bool shown) {
    if (shown_ == shown) return;
    shown_ = shown;
    update();
}

QRect FocusRing::Target() const {
    QWidget* f = QApplication::focusWidget();
    // Empty when nothing has the focus, when the area itself has it, when the focused widget lies
    // outside the area, or when it is hidden.
    if (!f || f == area_ || !area_->isAncestorOf(f) || !f->isVisible()) return {};
    // The focused widget's origin is mapped into the parent's coordinates, and the layer's
    // position is then subtracted. A control at (50,40) in the window, with the layer at (10,0),
    // gives a rect at (40,40).
    return QRect(f->mapTo(parentWidget(), QPoint(0, 0)) - pos(), f->size());
}

// When the area is the layer's parent, the layer covers the area's whole rect from (0,0).
// Otherwise the area is a sibling, and its geometry is already in the shared parent's coordinates.
void FocusRing::Follow() { setGeometry(area_ == parentWidget() ? area_->rect() : area_->geometry()); }

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched != area_) return false;
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
        Follow();
        break;
    case QEvent::ChildAdded:
        // A control added to the window later would lie above the layer.
        if (area_ == parentWidget() && static_cast<QChildEvent*>(event)->child() != this) raise();
        break;
    case QEvent::ChildPolished:
        // A control in a scroll area moves as it scrolls.
        if (auto* s = qobject_cast<QAbstractScrollArea*>(static_cast<QChildEvent*>(event)->child())) {
            // UniqueConnection keeps a scroll area that is polished more than once from repainting
            // the ring several times per scroll.
            for (QScrollBar* bar : {s->horizontalScrollBar(), s->verticalScrollBar()})
                connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update), Qt::UniqueConnection);
        }
        break;
    default:
        break;
    }
    return false;
}

// ---------------------------------------------------------------- AddDialogRing

FocusRing* AddDialogRing(QWidget* dialog) {
    // The layer covers the whole dialog, and its KeyboardUse is its child, so both go with the
    // dialog.
    auto* ring = new FocusRing(dialog, dialog);
    ring->SetWidth(RingWidth(1.5));
    // Starting from the last recorded press means a dialog opened from the keyboard shows its ring
    // at once.
    auto* keyboard = new KeyboardUse(ring, KeyboardUse::LastInputWasKeyboard());
    ring->SetShown(keyboard->Active());
    keyboard->SetOnChange([ring](bool active) { ring->SetShown(active); });
    return ring;
}

void FocusRing::paintEvent(QPaintEvent*) {
    // While hidden or with no target, nothing is painted and the layer stays fully transparent.
    if (!shown_) return;
    const QRect t = Target();
    if (t.isEmpty()) return;
    QPainter p(this);
    PaintRing(p, t, width_);
}

namespace {

class MessageBoxRings final : public QObject {
public:
    explicit MessageBoxRings(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("MessageBoxRings"));
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* box = qobject_cast<QMessageBox*>(watched);
        // A box shown again already has its ring as a direct child, found by object name, so it
        // never gets a second one.
        if (box && !box->findChild<QWidget*>(QStringLiteral("FocusRing"), Qt::FindDirectChildrenOnly))
            AddDialogRing(box);
        return false;
    }
};

}  // namespace

void RingInMessageBoxes() {
    // Only one watcher per application, found by name among qApp's direct children, so repeated
    // calls do not stack filters; as qApp's child, it is deleted with it.
    if (qApp && !qApp->findChild<QObject*>(QStringLiteral("MessageBoxRings"), Qt::FindDirectChildrenOnly))
        new MessageBoxRings(qApp);
}

// ---------------------------------------------------------------- MenuKeys

MenuKeys::MenuKeys(QWidget* window, QMenuBar* bar) : QWidget(bar), window_(window), bar_(bar) {
    setObjectName(QStringLiteral("MenuKeys"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    ReadAsKeyboardMenu(bar_);
    qApp->installEventFilter(this);
    hide();
}

void MenuKeys::SetWidth(int width) {
    width_ = std::max(1, width);
    update();
}

void MenuKeys::Open() {
    // Clearing the item first makes Step(+1) start before index 0, so it lands on the first usable
    // item.
    current_ = nullptr;
    Step(+1);
    // With no usable item, the layer stays hidden and the menu is not entered.
    if (!current_) return;
    // The layer covers the bar, so its paint coordinates match the bar's actionGeometry.
    setGeometry(bar_->rect());
    raise();
    show();
}

void MenuKeys::Close() { Leave(false); }

void MenuKeys::Leave(bool chosen) {
    const bool was = current_ != nullptr;
    current_ = nullptr;
    SetHighlightedItem(bar_, nullptr);
    hide();
    // The focused control is announced again only when the menu was open and was left without a
    // choice.
    if (was && !chosen) AnnounceFocus(window_->focusWidget());
}

void MenuKeys::Step(int direction) {
    const QList<QAction*> items = bar_->actions();
    const auto n = static_cast<int>(items.size());
    if (n == 0) return;
    // The search starts from the current item's index, or from -1 going forward, or from n going
    // back, so the first step lands on an end item.
    int at = current_ ? static_cast<int>(items.indexOf(current_.data())) : (direction > 0 ? -1 : n);
    // Each item is tried at most once. If none is enabled, visible and not a separator, the
    // current item stays unchanged.
    for (int i = 0; i < n; ++i) {
        // Wraps both ways, because C++ % keeps the sign: with n = 5, at = 0 and direction -1,
        // ((-1) % 5 + 5) % 5 = 4.
        at = ((at + direction) % n + n) % n;
        QAction* a = items[at];
        if (a->isEnabled() && a->isVisible() && !a->isSeparator()) {
            current_ = a;
            update();
            SetHighlightedItem(bar_, a);
            return;
        }
    }
}

void MenuKeys::paintEvent(QPaintEvent*) {
    if (!current_) return;
    QPainter p(this);
    // The ring inside the item, so that it stays within the bar.
    const QRect r = bar_->actionGeometry(current_);
    // Shrinking r by the width and then painting outside it puts the band exactly on r's inner
    // edge.
    PaintRing(p, r.adjusted(width_, width_, -width_, -width_), width_);
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A mouse press anywhere cancels a pending lone Alt and leaves the menu. The press itself
    // still goes through.
    if (type == QEvent::MouseButtonPress) {
        altAlone_ = false;
        if (current_) Close();
        return false;
    }
    if (type == QEvent::ShortcutOverride && InWindow(watched, window_) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt)
        return true;  // the bar's own Alt handling would take the focus with no mark on the item
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    // Only key events in this window count, and none while a modal dialog is active.
    if (!InWindow(watched, window_) || QApplication::activeModalWidget()) return false;
    const auto* k = static_cast<QKeyEvent*>(event);
    const int key = k->key();
    if (type == QEvent::KeyRelease) {
        if (key == Qt::Key_Alt && altAlone_) {
            altAlone_ = false;
            current_ ? Close() : Open();
            return true;
        }
        // While the menu is open, key releases (auto-repeats aside) are consumed along with their
        // presses.
        return current_ != nullptr && !k->isAutoRepeat();
    }
    // Only a fresh Alt press arms the toggle. Any other key press disarms it, so Alt with a letter
    // never opens the menu.
    altAlone_ = key == Qt::Key_Alt && !k->isAutoRepeat();
    if (altAlone_) return current_ != nullptr;
    if (!current_) {
        // Only F10 without modifiers opens the menu; Shift+F10 and similar combinations pass on.
        if (key == Qt::Key_F10 && k->modifiers() == Qt::NoModifier) {
            Open();
            return true;
        }
        return false;
    }
    switch (key) {
    case Qt::Key_Left:
        Step(-1);
        return true;
    case Qt::Key_Right:
        Step(+1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Down: {
        // The action is kept before Leave clears the current item.
        QAction* chosen = current_;
        Leave(true);
        // After this key's handling: the item may open a modal dialog.
        QMetaObject::invokeMethod(chosen, &QAction::trigger, Qt::QueuedConnection);
        return true;
    }
    case Qt::Key_Escape:
    case Qt::Key_F10:
        Close();
        return true;
    default:
        // Any other key leaves the menu and goes on to the focused control.
        Close();
        return false;
    }
}

// ---------------------------------------------------------------- PressOnEnter

PressOnEnter::PressOnEnter(QAbstractButton* button) : QObject(button) { button->installEventFilter(this); }

bool PressOnEnter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
    auto* b = static_cast<QAbstractButton*>(watched);
    if (!k->isAutoRepeat() && b->isEnabled()) b->click();
    // Enter is consumed even when auto-repeated or pressed on a disabled button, so it never
    // reaches the button's or the dialog's own handling; only a fresh press on an enabled button
    // clicks it.
    return true;
}

// ---------------------------------------------------------------- CheckedTakesFocus

CheckedTakesFocus::CheckedTakesFocus(std::vector<QAbstractButton*> group, QObject* parent)
    : QObject(parent), group_(std::move(group)) {
    for (QAbstractButton* b : group_) b->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Once the focus rests outside the group, a pending flag from a member's FocusOut is
        // dropped, so it cannot count on a later entry.
        if (!Member(now)) leaving_ = false;
    });
}

bool CheckedTakesFocus::Member(const QObject* o) const {
    return std::find(group_.begin(), group_.end(), o) != group_.end();
}

bool CheckedTakesFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        leaving_ = true;
        return false;
    }
    if (event->type() != QEvent::FocusIn) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Reading and clearing the flag in one step means each FocusOut counts for at most one
    // FocusIn.
    const bool fromGroup = std::exchange(leaving_, false);
    auto* b = static_cast<QAbstractButton*>(watched);
    // Only a Tab or Shift+Tab arrival on an unchecked item is redirected. Mouse and arrow moves,
    // and arrivals on the checked item, are left alone.
    if ((reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) || b->isChecked()) return false;
    const auto checked = std::find_if(group_.begin(), group_.end(), [](QAbstractButton* x) { return x->isChecked(); });
    if (checked == group_.end()) return false;
    QWidget* to = *checked;
    if (fromGroup) {
        // Out of the group, in the direction of the move.
        const bool forward = reason == Qt::TabFocusReason;
        to = nullptr;
        // The focus chain is walked from b in the move's direction until the first visible,
        // enabled, Tab-focusable widget of the same window outside the group. If the walk comes
        // back to b first, nothing changes.
        for (QWidget* w = forward ? b->nextInFocusChain() : b->previousInFocusChain(); w && w != b;
             w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
            if (!Member(w) && w->window() == b->window() && w->isVisible() && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus)) {
                to = w;
                break;
            }
        }
        if (!to) return false;
    }
    // After this focus change has ended.
    QPointer<QWidget> target(to);
    // QPointer skips a target that was deleted before the queued call runs, and the reason passed
    // on keeps the move counted as Tab or Shift+Tab.
    QMetaObject::invokeMethod(this, [target, reason] {
        if (target) target->setFocus(reason);
    }, Qt::QueuedConnection);
    return false;
}

}  // namespace drobinek
