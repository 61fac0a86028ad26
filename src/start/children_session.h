// Who plays: with the option "Kilkoro dzieci" on (`Dzieci`, read from the shared files
// only) and children added, the program starts with "Kto gra?" and each child plays
// with its own settings file and results file; the guest plays with the shared settings
// and records nothing.  With the option off (the start value) the program is as it
// always was, whatever children's files lie about: the shared files, the window shown
// at once, no menu item of its own, the children's list not even read.  Adds the menu
// items "Dzieci" (while the option is on) and "Zmień dziecko" (while it is on and there
// are children).  Switched off while a child or the guest plays, the items go at once
// and the next question is the shared settings' and the shared results file's (the
// question on screen is recorded for the one who answered it); the children's files
// stay.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "children/children.h"
#include "engine/timer.h"
#include "settings/plik_ustawien.h"
#include "settings/ustawienia.h"
#include "ui/kto_gra.h"
#include "ui/u_dzieci.h"

class QAction;

namespace drobinek {

class TFOperacje;
class TFParametry;

class ChildrenSession final : public QObject {
public:
    // `shared`: the shared settings files; `sharedResults`: the shared results file.
    // Everything given outlives the session.  `timers`: the picture screen's scan (the
    // event loop's when empty).
    ChildrenSession(TUstawienia& u, TFOperacje& window, TFParametry& dialog, MiejscaPliku shared,
                    std::string sharedResults, std::ostream& log, std::function<bool()> shoutAvailable,
                    TimerFactory timers = {});
    ~ChildrenSession() override;

    // The files of whoever plays now.
    MiejscaPliku SettingsPlaces() const;
    std::string ResultsPath() const;

    // Shows the game window, or first "Kto gra?" when the option is on and there are
    // children (the window shows after the pick; closing "Kto gra?" then ends the
    // program).
    void Start();
    // The menu items' actions.
    void OpenChildren();
    void ChangeChild();

    Children& children() { return children_; }
    // The playing child's id; empty for the guest or with no child.
    const std::string& PlayingId() const { return playing_; }
    bool Guest() const { return guest_; }
    KtoGra* picker() const { return picker_; }
    TFDzieci* childrenWindow() const { return dzieci_; }
    QAction* childrenItem() const { return childrenItem_; }
    QAction* changeItem() const { return changeItem_; }
    // Test hooks: how the windows ask and tell (see TFDzieci).
    void SetDialogHooks(std::function<bool(const QString&)> ask, std::function<void(const QString&)> tell);

private:
    KtoGra* MakePicker();
    // Switches to the child `id` (empty: the guest): ends the question on screen (its
    // line goes to the one who answered it), loads the settings, starts a new question.
    void Play(const std::string& id, bool started);
    void NameTheDialog();
    // The items as the option and the list say (the list read when first needed).
    void ShowItems();
    // The start values, then the files at `places`; the computer's Dzieci stays as it is.
    void Reload(const MiejscaPliku& places);
    // As each question begins: the option switched off while a child or the guest plays
    // hands the game back to the shared files.
    void BeforeQuestion();

    TUstawienia& u_;
    TFOperacje& window_;
    TFParametry& dialog_;
    MiejscaPliku shared_;
    std::string sharedResults_;
    std::ostream& log_;
    std::function<bool()> shout_;
    TimerFactory timers_;
    Children children_;
    Subscription pamiec_;  // keeps the rung the automatic level moves to
    Subscription option_;  // the option "Kilkoro dzieci" shows and hides the items
    bool loaded_ = false;  // the children's list has been read
    std::string playing_;
    bool guest_ = false;
    QPointer<KtoGra> picker_;
    QPointer<TFDzieci> dzieci_;
    QAction* childrenItem_ = nullptr;
    QAction* changeItem_ = nullptr;
    std::function<bool(const QString&)> ask_;
    std::function<void(const QString&)> tell_;
};

}  // namespace drobinek
