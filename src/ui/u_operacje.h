// The exercise window: the column of keys, the big target number, the next and
// replay buttons, the menu; and the key control itself.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSize>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/lit_shape.h"
#include "engine/ocena.h"
#include "engine/pytanie.h"
#include "engine/random.h"
#include "engine/scanner.h"
#include "engine/skala.h"
#include "engine/uklad.h"
#include "engine/voice_controller.h"
#include "results/recorder.h"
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
    void SetSlot(const Slot& slot);
    const Slot& GetSlot() const { return slot_; }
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
// its pressed state is a pick, judged by the main window.
class TMojPanel final : public QPushButton {
public:
    // Builds the key at its place from the engine's model of it (not yet placed in a window).
    TMojPanel(TFOperacje& owner, const Klawisz& model);

    int GetValue() const { return Wartosc; }
    int Position() const { return position_; }
    // Shows what judging changed in the model: greying and the big digit.
    void ShowModel(const Klawisz& model);

    TCyfra* Cyfra = nullptr;
    int Wartosc = 0;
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

// The exercise window; it is also the view of the counting and reminding controller,
// which reacts to the player's reports of ended sounds, and of switch scanning, whose
// highlight is the keyboard focus with its ring.
class TFOperacje final : public QMainWindow, private VoiceView, private ScanView {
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
    // The wait from a spoken number to its reminder: 8000 ms.
    void SetReminderInterval(int ms) { voice_->SetReminderInterval(ms); }
    // The clock the results are timed with (the system's unless changed).
    void SetResultsClock(WallClock clock) { recorder_->SetClock(std::move(clock)); }
    // Makes the results window when it is first opened (it gets the results file's
    // path); by default loaded from the program's results module.  Null: not available.
    using ResultsWindowFactory = std::function<QDialog*(QWidget* parent, const std::string& path)>;
    void SetResultsWindowFactory(ResultsWindowFactory f) { resultsFactory_ = std::move(f); }

    // Next question: engine steps, the number, its word due in 300 ms, the buttons.
    void BDalejClick();
    void MenuItem1Click();
    // The results window ("Wyniki"): the one place its menu item opens it.
    void WynikiClick();
    void MenuItem3Click();
    void GrajSlowo(const QString& text);
    void BGrajClick();
    void FreeKeys();

    // Pick handlers of the keys, their digits and shapes.
    void CoNaKlik(TMojPanel* key);
    void CoNaMouseDownShape(TMojShape* shape);
    void CoNaMouseUpShape(TMojShape* shape);
    void CoNaMouseDownNaLabel(TCyfra* label);
    void CoNaMouseUpNaLabel(TCyfra* label);
    void CoNaMouseUpNaToggleBox(TMojPanel* key);

    // Counting aloud ("Policz na głos") and reminding ("Przypominaj liczbę") are the
    // controller's (engine/voice_controller.h); the window plays and lights what it asks.

    // Paints the target number on the client area.
    void DrawNumber(QPainter& painter);
    QPoint NumberPlace() const;
    QFont NumberFont() const;

    // What tests and the stress runs look at.
    const Skala& skala() const { return skala_; }
    const Uklad& uklad() const { return uklad_; }
    const Pytanie& question() const { return q_; }
    // The keys of the current question, top first.
    std::vector<TMojPanel*> keys() const;
    QPushButton* bDalej() const { return BDalej; }
    QPushButton* bGraj() const { return BGraj; }
    QLabel* lLiczba() const { return LLiczba; }
    // The number's word is due (the 300 ms after a new question run).
    bool wordDue() const { return voice_->WordDue(); }
    QWidget* klient() const { return klient_; }
    QAction* menuItem1() const { return MenuItem1; }
    QAction* menuItem2() const { return MenuItem2; }
    QAction* menuItem3() const { return MenuItem3; }
    QAction* menuWyniki() const { return MenuWyniki; }
    QDialog* resultsWindow() const { return FWyniki; }
    int awardsPlayed() const { return awardsPlayed_; }
    bool reminderDue() const { return voice_->ReminderDue(); }
    bool counting() const { return voice_->Counting(); }
    int remindersSpoken() const { return voice_->RemindersSpoken(); }
    FocusRing* focusRing() const { return ring_; }
    MenuKeys* menuKeys() const { return menuKeys_; }
    const Scanner& scanner() const { return *scan_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // screen: the whole primary screen, for the factors; area: its available part,
    // where the window is placed.
    void FormCreate(QSize screen, QRect area);
    void FormShow();
    void Okno(QDialog* dialog);  // runs a dialog; the reminder waits for it to close

    // The controller's view.
    void SpeakNumber() override;
    void CountStep(int n) override;
    void LightShape(int slot) override;
    void StopSound() override;

    // The scanner's view: the keys from the top, then the next button.
    int ScanCount() const override;
    bool ScanEnabled(int i) const override;
    void ScanHighlight(int i) override;
    void ScanPick(int i) override;
    QAbstractButton* ScanControl(int i) const;  // null outside 0..ScanCount() - 1
    void ShowRing();  // while the keyboard is in use or the scan is on

    TUstawienia& ustawienia_;
    SoundPlayer& player_;
    Random& random_;
    Skala skala_;
    Uklad uklad_;
    Pytanie q_;
    bool shown_ = false;
    int awardsPlayed_ = 0;

    TKlient* klient_ = nullptr;
    QLabel* LLiczba = nullptr;
    QPushButton* BDalej = nullptr;
    QPushButton* BGraj = nullptr;
    QAction* MenuItem1 = nullptr;
    QAction* MenuItem2 = nullptr;
    QAction* MenuItem3 = nullptr;
    QAction* MenuWyniki = nullptr;  // shown while results are recorded
    QDialog* FParametry = nullptr;
    QDialog* FWyniki = nullptr;      // made when first opened
    TFOprogramie* FOprogramie = nullptr;
    // Keyboard play: whether the keyboard is in use, the ring drawn while it is, the menu.
    KeyboardUse* keyboard_ = nullptr;
    FocusRing* ring_ = nullptr;
    MenuKeys* menuKeys_ = nullptr;
    SwitchKeys* switches_ = nullptr;

    // Klawisze: the keys of the current question, key i at Klawisze[i - 1].  Owned here
    // (the client area is only their parent for drawing) and freed by FreeKeys.
    std::vector<std::unique_ptr<TMojPanel>> Klawisze;

    std::function<void()> onStart_;
    std::unique_ptr<VoiceController> voice_;
    std::unique_ptr<AdultGate> gate_;  // its sums come from random_
    std::unique_ptr<Scanner> scan_;
    Subscription scanSettings_;  // the mode and the step time start the scan again
    std::unique_ptr<Recorder> recorder_;
    ResultsWindowFactory resultsFactory_;
    Subscription wynikiShown_;
    int countedKey_ = 0;          // the key being counted, 1..LiczbaKlawiszy
    TMojShape* lit_ = nullptr;    // the shape lit by the count
};

}  // namespace drobinek
