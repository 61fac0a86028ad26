// Who plays: with children added, the program starts with "Kto gra?" and each child
// plays with its own settings file and results file; the guest plays with the shared
// settings and records nothing.  With no child the program is as it always was: the
// shared files, the window shown at once.  Adds the menu items "Dzieci" and "Zmień
// dziecko" (the second only while there are children).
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

    // Shows the game window, or first "Kto gra?" when there are children (the window
    // shows after the pick; closing "Kto gra?" then ends the program).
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
