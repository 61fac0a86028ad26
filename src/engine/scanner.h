// Switch scanning: a highlight that goes through the controls of the exercise window
// one after another, for a child who plays with one or two switches instead of a
// mouse.  With one switch the highlight steps by itself and the switch picks; with two
// switches one steps and the other picks.  Plain C++: the window tells it what
// happened and shows what it asks for; its steps run on a timer it is given, so tests
// step time in milliseconds of a fake clock.
#pragma once

#include <memory>

#include "settings/ustawienia.h"
#include "timer.h"

namespace drobinek {

// What the scanner asks of the window.  The controls are numbered in scanning order,
// 0 <= i < ScanCount(): the keys from the top, then the next button.
class ScanView {
public:
    virtual ~ScanView() = default;
    virtual int ScanCount() const = 0;
    // Whether control i can be picked now; the highlight passes over the others (a
    // greyed key, the next button before a right pick).
    virtual bool ScanEnabled(int i) const = 0;
    // Shows the highlight on control i, or nowhere (-1).
    virtual void ScanHighlight(int i) = 0;
    // Picks control i as a press of it would.  Precondition: ScanEnabled(i).
    virtual void ScanPick(int i) = 0;
};

// A switch press as the window hands it over.
enum class SwitchKey { Space, Enter };

class Scanner {
public:
    // `settings` and `view` outlive the scanner; the mode and the step time are read
    // at the moment of each decision.
    Scanner(const TUstawienia& settings, ScanView& view, const TimerFactory& timers);
    ~Scanner();
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    // Inputs.
    // Starts again from the first control that can be picked, which stays highlighted
    // a whole step: at a new question, after a pick, when the mode or the step time
    // changes.  With scanning off the highlight goes and nothing steps.
    void Restart();
    // A switch: true when scanning used it (the window then gives it to no control).
    // One switch: Space or Enter picks the highlighted control.  Two switches: Space
    // moves the highlight one step, Enter picks.  A pick starts the scan again from
    // the first control.  While the scan waits (below) a switch does nothing but is
    // still taken, so that it presses nothing behind the highlight's back.
    bool Press(SwitchKey key);
    // The player's reports: a reward or a word of the count has started, the sound
    // playing has ended (or could not play).  The scan waits while such a sound plays.
    void SoundStarted();
    void SoundEnded();
    // A dialog over the window: the scan waits while one is open.
    void DialogOpened();
    void DialogClosed();

    // State, for the window and tests.
    bool Active() const { return settings_.Skanowanie() != Skanowanie::Brak; }
    bool Waiting() const { return playing_ || dialogs_ > 0; }
    int Highlighted() const { return current_; }  // -1: none

    // The step time the settings ask for, kept within its range.
    int StepMs() const;

private:
    void Highlight(int i);
    void Step();               // to the next control that can be picked, round and round
    void Arm();                // a whole step's wait, with one switch when nothing waits
    int NextFrom(int i) const; // the first control after i that can be picked; -1: none

    const TUstawienia& settings_;
    ScanView& view_;
    std::unique_ptr<Timer> step_;
    int current_ = -1;
    bool playing_ = false;
    int dialogs_ = 0;
};

}  // namespace drobinek
