// The exercise window: the column of keys, the big target number, the next and
// replay buttons, the menu; and the key control itself.  The game in progress is the
// game core's (game/game.h): the window forwards what the child does and shows what
// the game asks, from the game's own state.
#pragma once

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSize>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/lit_shape.h"
#include "engine/random.h"
#include "engine/skala.h"
#include "engine/timer.h"
#include "engine/uklad.h"
#include "game/game.h"
#include "settings/ustawienia.h"
#include "sound/sound_player.h"

class QAction;
class QKeyEvent;

namespace drobinek {

class AdultGate;
class FocusRing;
class KeyboardUse;
class MenuKeys;
class SwitchKeys;
class TFOperacje;
class TFOprogramie;

// One shape slot of a key.  Paints its kind; a press or release on it is handed to
// the main window, which presses or releases the key that owns it.
class TMojShape final : public QWidget {
public:
    TMojShape(TFOperacje& owner, QWidget* key);
    // Shows `slot` in rectangle `r` of the key.
    void SetSlot(const Slot& slot, const Rect& r);
    const Slot& GetSlot() const { return slot_; }
    const Rect& SlotRect() const { return rect_; }
    // Lit: the shape being counted aloud.  It is painted at place.shape (its slot grown
    // by a third around its centre, as far as the key's other shapes leave room) inside
    // an orange ring place.ring wide, or, with no room for a ring of 2 pixels, filled
    // orange itself; unlit it is its slot again.
    void Light(const LitPlace& place);
    void Unlight();
    bool IsLit() const { return lit_; }
    const LitPlace& Place() const { return place_; }
    // The ring's width where there is room for all of it.
    int RingWidth() const;
    static QColor RingColour();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    TFOperacje& owner_;
    // The slot's rectangle, or the lit place with its ring.
    void PlaceOnSlot();

    Slot slot_;
    Rect rect_;
    bool lit_ = false;
    LitPlace place_;
};

// The key's digit label; presses and releases go to the main window like a shape's.
class TCyfra final : public QLabel {
public:
    TCyfra(TFOperacje& owner, QWidget* key);

protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    TFOperacje& owner_;
};

// The key: a toggle button carrying a digit and nine shape slots.  Every change of
// its pressed state is a pick, handed to the game.
class TMojPanel final : public QPushButton {
public:
    // Builds the key at `position` (not yet placed in a window) and shows it.
    TMojPanel(TFOperacje& owner, int position);

    // The key's number of shapes: the game's, read from its question.
    int Wartosc() const;
    int GetValue() const { return Wartosc(); }
    int Position() const { return position_; }
    // Shows the key as the game's question has it now (greying and the big digit come
    // with a right pick), at its place on the window's screen.
    void ShowModel();

    TCyfra* Cyfra = nullptr;
    std::array<TMojShape*, 9> Shapy{};

protected:
    void mouseReleaseEvent(QMouseEvent*) override;
    // Space, Enter and keypad Enter press the key as a click does: pressed, then
    // unpressed again (two picks), so a wrong pick never leaves it pressed.
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    // A click of the button itself (a release on its face, the press action of
    // assistive technology) presses and releases the key: two picks, left unpressed.
    void nextCheckState() override;

private:
    TFOperacje& owner_;
    int position_;
};

// The window's client area below the menu: it hosts the keys and paints the number.
class TKlient final : public QWidget {
public:
    explicit TKlient(TFOperacje& owner);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TFOperacje& owner_;
};

// The exercise window: the view of the game.
class TFOperacje final : public QMainWindow, private GameView {
    Q_DECLARE_TR_FUNCTIONS(TFOperacje)

public:
    // screen: the primary screen's full size, the window placed as on a screen of that
    // size at (0, 0) with no panels; taken from the real screen when absent.
    // timers: where the word's, the reminders' and the scan's waits run; the event loop
    // when empty.
    TFOperacje(TUstawienia& ustawienia, SoundPlayer& player, Random& random,
               std::optional<QSize> screen = std::nullopt, TimerFactory timers = {});
    ~TFOperacje() override;

    // The other two windows, created after this one.  The about box gets the window's
    // adults' gate for its link.
    void SetDialogs(QDialog* parametry, TFOprogramie* oprogramie);
    // What every menu item and the about box's link pass first while the lock is on.
    AdultGate& gate() const { return *gate_; }
    // Called once, when the window is first shown: after the defaults, before the
    // first question (the program loads the kept settings there).
    void SetOnStart(std::function<void()> f) { onStart_ = std::move(f); }
    // Makes the results window when it is first opened (it gets the results file's
    // path); by default loaded from the program's results module.  Null: not available.
    using ResultsWindowFactory = std::function<QDialog*(QWidget* parent, const std::string& path)>;
    void SetResultsWindowFactory(ResultsWindowFactory f) { resultsFactory_ = std::move(f); }

    // Results that could not be written, in words for an adult (empty: none failed):
    // how many, the file and the reason.
    QString ResultsProblem() const;
    // The same, once: empty when nothing more failed since it was last told.
    QString ResultsProblemToTell();

    // The results file the game writes to and the results window shows; by default the
    // shared one from the environment.  Asked at each question's end.
    void SetResultsPath(std::function<std::string()> f) { resultsPath_ = std::move(f); }
    std::string ResultsPath() const;
    // A menu item of the program's own beside "Ustawienia" (behind the adults' gate like
    // the others); the blank item shrinks while it is visible, so that "o programie"
    // keeps its place.
    QAction* AddMenuItem(const QString& text, std::function<void()> action);
    // Runs `dialog` over the window as the menu items' dialogs run (the game waits).
    void RunDialog(QDialog* dialog) { Okno(dialog); }
    // The game on this window.
    Game& game() { return *game_; }
    const Game& game() const { return *game_; }

    // Next question (the next button, the settings dialog's OK).
    void BDalejClick();
    void MenuItem1Click();
    // The results window ("Wyniki"): the one place its menu item opens it.
    void WynikiClick();
    void MenuItem3Click();
    void BGrajClick();
    void FreeKeys();

    // Pick handlers of the keys, their digits and shapes.
    void CoNaKlik(TMojPanel* key);
    void CoNaMouseDownShape(TMojShape* shape);
    void CoNaMouseUpShape(TMojShape* shape);
    void CoNaMouseDownNaLabel(TCyfra* label);
    void CoNaMouseUpNaLabel(TCyfra* label);
    void CoNaMouseUpNaToggleBox(TMojPanel* key);

    // The target number's text as painted ("0".."6"; empty before the first
    // question): the game's.
    QString LLiczba() const;
    // Paints the target number on the client area.
    void DrawNumber(QPainter& painter);
    QPoint NumberPlace() const;
    QFont NumberFont() const;

    // What tests and the stress runs look at.
    const Skala& skala() const { return skala_; }
    const Uklad& uklad() const { return uklad_; }
    // The keys of the current question, top first.
    std::vector<TMojPanel*> keys() const;
    QPushButton* bDalej() const { return BDalej; }
    QPushButton* bGraj() const { return BGraj; }
    QWidget* klient() const { return klient_; }
    QAction* menuItem1() const { return MenuItem1; }
    QAction* menuItem2() const { return MenuItem2; }
    QAction* menuItem3() const { return MenuItem3; }
    QAction* menuWyniki() const { return MenuWyniki; }
    QDialog* resultsWindow() const { return FWyniki; }
    FocusRing* focusRing() const { return ring_; }
    MenuKeys* menuKeys() const { return menuKeys_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // screen: the whole primary screen, for the factors; area: its available part,
    // where the window is placed.
    void FormCreate(QSize screen, QRect area);
    void FormShow();
    void Okno(QDialog* dialog);  // runs a dialog; the game waits for it to close

    // The game's view.
    void QuestionChanged() override;
    void KeysChanged() override;
    void ButtonsChanged() override;
    void Focus(int control) override;
    void Light(int position, int slot) override;

    TMojPanel* KeyAt(int position) const;  // null when not on screen
    void NameKeys();
    void ShowRing();  // while the keyboard is in use or the scan is on
    void FitSpacer();

    Skala skala_;
    Uklad uklad_;
    bool shown_ = false;

    TKlient* klient_ = nullptr;
    QPushButton* BDalej = nullptr;
    QPushButton* BGraj = nullptr;
    QAction* MenuItem1 = nullptr;
    QAction* MenuItem2 = nullptr;
    QAction* MenuItem3 = nullptr;
    QAction* MenuWyniki = nullptr;  // shown while results are recorded
    QDialog* FParametry = nullptr;
    QDialog* FWyniki = nullptr;      // made when first opened
    int resultsFailuresTold_ = 0;
    TFOprogramie* FOprogramie = nullptr;
    // Keyboard play: whether the keyboard is in use, the ring drawn while it is, the menu.
    KeyboardUse* keyboard_ = nullptr;
    FocusRing* ring_ = nullptr;
    MenuKeys* menuKeys_ = nullptr;
    SwitchKeys* switches_ = nullptr;

    // Klawisze: the keys of the current question, key i at Klawisze[i - 1].  Owned here
    // (the client area is only their parent for drawing) and freed by FreeKeys.
    std::vector<std::unique_ptr<TMojPanel>> Klawisze;
    TMojShape* lit_ = nullptr;  // the shape lit by the count
    bool sayRight_ = false;     // a right pick not yet told to assistive technology

    TUstawienia& ustawienia_;
    std::function<void()> onStart_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<AdultGate> gate_;
    Subscription ringShown_;  // scanning on or off shows or hides the ring
    ResultsWindowFactory resultsFactory_;
    Subscription wynikiShown_;
    std::function<std::string()> resultsPath_;
    std::string wynikiPath_;                // the file FWyniki shows
    std::vector<QAction*> ownItems_;        // added by AddMenuItem
};

}  // namespace drobinek
