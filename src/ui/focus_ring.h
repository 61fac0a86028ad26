// Playing from the keyboard: a thick ring around the control that has the focus,
// drawn only while the keyboard is in use, and the menu bar opened by F10 or Alt.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QAbstractButton;
class QMenuBar;
class QAction;

namespace drobinek {

// The ring's look.  Width: at least 4 px at 1366 x 768, growing with the screen's
// horizontal factor; the colour keeps more than 3:1 against the window and the keys.
int RingWidth(double skalaX);
QColor RingColour();

// Whether the keyboard is in use: on at any key press in a window of the program, off
// at any mouse button press.  The mouse alone never turns it on.  Every instance
// tells the application the state (LastInput), so that a dialog made later starts
// from it.
class KeyboardUse final : public QObject {
public:
    // startActive: the state before the next key or mouse press.
    explicit KeyboardUse(QObject* parent = nullptr, bool startActive = false);
    // Whether the last key or mouse press in the program was a key press (false before any).
    static bool LastInputWasKeyboard();
    bool Active() const { return active_; }
    // Called with the new state on every change.
    void SetOnChange(std::function<void(bool)> f) { onChange_ = std::move(f); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Set(bool active);
    bool active_ = false;
    std::function<void(bool)> onChange_;
};

// A transparent layer over `area` (a sibling above it in `window`, or all of `window`
// when area is the window itself) that draws the ring around the focused control
// inside `area`, while asked.  It stays above controls added to `window` later, and
// follows a control that a scroll area of `window` scrolls.
class FocusRing final : public QWidget {
public:
    FocusRing(QWidget* window, QWidget* area);
    void SetWidth(int width);
    int Width() const { return width_; }
    void SetShown(bool shown);
    bool Shown() const { return shown_; }
    // The rectangle the ring surrounds, in the layer's coordinates; empty when none.
    QRect Target() const;

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow();
    QWidget* area_;
    int width_ = 4;
    bool shown_ = false;
};

// Whether `w` is a ring's layer, which lies over the controls and is none of them.
inline bool IsFocusRing(const QWidget* w) { return dynamic_cast<const FocusRing*>(w) != nullptr; }

// The ring in a dialog: the main window's ring, RingWidth(1.5) wide (dialogs keep their
// design size), around whichever of the dialog's controls has the focus, shown while
// the keyboard is in use.  Owned by `dialog`; call it once the controls exist.
FocusRing* AddDialogRing(QWidget* dialog);

// The same ring in every message box of the program (errors, refusals, questions), added
// when a box is first shown.  Once, after the application exists.
void RingInMessageBoxes();

// The menu bar from the keyboard: F10, or Alt pressed and released alone, highlights
// its first item with the ring; Left and Right move among the enabled items, Enter,
// Space or Down choose one, Escape, F10, Alt or a mouse press leave.  A screen reader
// hears each highlighted item as the focus, and the control that has the focus again
// when the menu is left without a choice.
class MenuKeys final : public QWidget {
public:
    MenuKeys(QWidget* window, QMenuBar* bar);
    void SetWidth(int width);
    // The highlighted item, or null when the menu is not open from the keyboard.
    QAction* Current() const { return current_; }
    void Open();
    // Leaves the menu without a choice.
    void Close();

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int direction);
    // Leaves the menu; `chosen`: an item was chosen (it will take the focus itself).
    void Leave(bool chosen);
    QWidget* window_;
    QMenuBar* bar_;
    QPointer<QAction> current_;
    int width_ = 4;
    bool altAlone_ = false;
};

// Enter and keypad Enter press a button as Space does.
class PressOnEnter final : public QObject {
public:
    explicit PressOnEnter(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A group of choices entered by Tab or Shift+Tab gives the focus to its checked
// item; the next Tab leaves the group instead of walking through its other items
// (the arrow keys move among them).  With none checked Tab lands as it would.
class CheckedTakesFocus final : public QObject {
public:
    CheckedTakesFocus(std::vector<QAbstractButton*> group, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Member(const QObject* o) const;
    std::vector<QAbstractButton*> group_;
    bool leaving_ = false;  // the focus is moving out of one of its items
};

// Whether the key is one that presses the focused control: Space, Enter, keypad Enter.
bool IsPressKey(int key);

}  // namespace drobinek
