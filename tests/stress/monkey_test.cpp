// A small child at the mouse and the keyboard: thousands of random presses,
// releases, clicks and double clicks (primary and secondary button) on the keys,
// their shapes and digits, the number, the next and replay buttons, the menu, and
// every control of the settings dialog and the about box, with key presses in
// between.  The rules of the exercise are checked after every event.
//
// Events go in through the window system layer (QTest on the QWindow), so Qt itself
// finds the widget under the pointer, grabs the mouse on a press and blocks the
// main window while a dialog is open, as on a real screen.  The menu opens the
// dialogs with their real modal exec(): the steps of the run are chained through
// zero timers, so they go on inside the dialog's own event loop.
//
// The run is fixed by its seed: DROBINEK_STRESS_SEED (a default one otherwise) and
// DROBINEK_MONKEY_EVENTS (the number of events) replay it.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "stress/stress.h"
#include "support/fakes.h"
#include "ui/u_operacje.h"
#include "ui/u_oprogramie.h"
#include "ui/u_parametry.h"

namespace drobinek {
namespace {

// Every control of the settings dialog a child can reach with the mouse.
constexpr std::array kParametry = {
    "BMinus",    "EPoziom",   "BPlus",    "BMinus1",       "ENPLiczba", "BPlus1",  "CBNoRepeat",
    "CBGlos",    "CBShowCyfry", "CBWCC",  "RGUlozenie",    "RBLinia",   "RBDomino", "RBLosowo",
    "GroupBox1", "Shape1",    "RBCircle", "RBSquare",      "RBDiamond", "RBTriangle", "RBRandomShape",
    "GroupBox2", "RBBlack",   "RBGreen",  "RBRed",         "RBRandomColor", "GroupBox3", "RBOkrzyk",
    "RBOklaski", "RBNoAward", "GroupBox4", "CBZero",       "RGPronounce", "RBZero", "RBNic",
    "RBPuste",   "RBNieMa",   "BOK",      "BDomyslne",     "BAnuluj",   "Label1",  "Label3",
    "GroupBox5", "CBPolicz",  "CBPrzypominaj", "CBZapamietaj"};

// Tells when a watched window is shown.
class ShowWatch final : public QObject {
public:
    explicit ShowWatch(std::function<void()> shown) : shown_(std::move(shown)) {}

protected:
    // Returning false lets the Show event go on to the dialog itself. The filter is installed on
    // both dialogs, so either one appearing runs the callback, which is Monkey::Shown.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) shown_();
        return false;
    }

private:
    std::function<void()> shown_;
};

// Drives one main window and its two dialogs with random mouse and key events. The events are
// chosen by rng_ and sent through the window handles. After each event it checks the rules and
// keeps counts for the test's summary. Only the first failure is kept, with the last logged
// events.
class Monkey {
public:
    // rng_ picks the events and random_ feeds the game. Both start from the same seed, so a seed
    // replays both the clicks and the questions.
    Monkey(unsigned seed, long events) : rng_(seed), random_(seed), events_(events) {
        w_ = std::make_unique<TFOperacje>(s_, player_, random_, QSize(1366, 768));
        // The last callback is the dialog's only view of the shout file: it answers from
        // shoutThere_, which ActParametry flips at random, so no real file has to come and go.
        p_ = std::make_unique<TFParametry>(s_, w_.get(), [this] { w_->BDalejClick(); },
                                           [this] { return shoutThere_; });
        // Replaces the dialog's message box so no box blocks the run. Each refusal is counted, and
        // any text other than M1, M2 or M3 fails the run.
        p_->SetShowMessage([this](QWidget*, const QString& text) {
            ++messages_;
            const std::string t = text.toStdString();
            if (t != M1 && t != M2 && t != M3) Fail("unknown refusal text: " + t);
        });
        // The missing-file error is allowed only with its own text, and only while shoutThere_
        // says the file is gone.
        p_->SetShowError([this](QWidget*, const QString& text) {
            ++shoutErrors_;
            if (text != TFParametry::BrakPlikuText()) Fail("unknown error text: " + text.toStdString());
            if (shoutThere_) Fail("missing-shout error while the shout is there");
        });
        o_ = std::make_unique<TFOprogramie>(w_.get());
        // Link errors are only counted: Run empties PATH, so every click on the link or logo is
        // expected to end here.
        o_->SetShowError([this](QWidget*, const QString&) { ++linkErrors_; });
        // The main window's menu opens these two instances, so the watch and the replaced message
        // functions apply to the dialogs the menu actually shows.
        w_->SetDialogs(p_.get(), o_.get());
        // Showing either dialog calls Shown, which hands the step token to the dialog's exec()
        // loop; without it the run would stop while the dialog waits.
        p_->installEventFilter(&watch_);
        o_->installEventFilter(&watch_);
        // The controls are kept in kParametry order. A missing name records a failure, and the run
        // then ends before its first event.
        for (const char* name : kParametry) {
            QWidget* c = p_->findChild<QWidget*>(QString::fromLatin1(name));
            if (!c) Fail(std::string("no control ") + name);
            controls_.push_back(c);
        }
        bok_ = p_->findChild<QWidget*>(QStringLiteral("BOK"));
        // Button1 goes first so that ActOprogramie can reach it as front(); it appears a second
        // time among all the children that follow.
        oControls_.push_back(o_->findChild<QWidget*>(QStringLiteral("Button1")));
        for (QWidget* c : o_->findChildren<QWidget*>()) oControls_.push_back(c);
        // This order matches the order of the fields array in CheckDialog, which compares
        // check_[i] with fields[i].
        const std::array<const char*, 8> boxes = {"CBNoRepeat", "CBShowCyfry", "CBWCC", "CBGlos", "CBZero",
                                                  "CBPolicz", "CBPrzypominaj", "CBZapamietaj"};
        for (std::size_t i = 0; i < boxes.size(); ++i)
            check_[i] = {boxes[i], p_->findChild<QCheckBox*>(QString::fromLatin1(boxes[i]))};
    }

    // Clears QTest's private record of held buttons so a later test does not start with a button
    // thought to be down. The dialogs are children of the main window, so they are deleted before
    // it; resetting w_ first would delete them a second time.
    ~Monkey() {
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
        p_.reset();
        o_.reset();
        w_.reset();
    }

    // Runs the events; returns what went wrong, or an empty text.
    std::string Run() {
        // No browser: a click on the link must not start one thousands of times.
        const QByteArray path = qgetenv("PATH");
        // PATH is restored only after the loop ends, so every event of the run sees it empty.
        qputenv("PATH", "");
        w_->show();
        if (!QTest::qWaitForWindowExposed(w_.get())) Fail("main window not exposed");
        w_->activateWindow();
        if (!QTest::qWaitForWindowActive(w_.get())) Fail("main window not active");
        // The first step is queued, and loop_ runs until Finish quits it. When a failure during
        // setup has already set done_, exec() is skipped, because no later step or quit would end
        // the loop.
        Schedule();
        if (!done_) loop_.exec();
        qputenv("PATH", path);
        return failure_;
    }

    // Counters for the test's summary and its coverage checks. awards() is what the counting
    // player received, not what the game believes it played.
    long questions() const { return questions_; }
    long rightAnswers() const { return answered_; }
    long settingsOpened() const { return settingsOpened_; }
    long aboutOpened() const { return aboutOpened_; }
    long refusals() const { return messages_; }
    long linkErrors() const { return linkErrors_; }
    long awards() const { return player_.awards; }

private:
    // ------------------------------------------------------------ the run

    // One step token goes round: a step schedules the next when it ends.  A step
    // that opens a dialog is stuck in its exec() until the dialog closes, so the
    // dialog's showing hands a token to its loop; a token that fires while a step is
    // still running (inside the event processing of a mouse or key event) is parked
    // until that step ends.
    void Schedule() { QTimer::singleShot(0, &ctx_, [this] { Step(); }); }

    // Only the innermost running step can give its token away, and only once. A dialog shown while
    // no step is on the stack changes nothing.
    void Shown() {
        if (done_ || running_.empty() || running_.back().gaveAway) return;
        running_.back().gaveAway = true;
        Schedule();
    }

    // A token is parked when a step is already on the stack and the active modal is absent or one
    // a running step already knew. That happens when the timer fires inside the event processing
    // of that step. A modal no running step knew means a dialog has just opened, so the step runs
    // nested in its loop.
    void Step() {
        if (done_) return;
        QWidget* modal = QApplication::activeModalWidget();
        const bool known =
            std::any_of(running_.begin(), running_.end(), [modal](const Frame& f) { return f.modal == modal; });
        if (!running_.empty() && (!modal || known)) {
            pending_ = true;
            return;
        }
        // n_ counts the events started; reaching events_ ends the run instead of starting another.
        if (n_ >= events_) return Finish();
        ++n_;
        running_.push_back({modal, false});
        if (modal == p_.get())
            ActParametry();
        else if (modal == o_.get())
            ActOprogramie();
        else if (modal)
            Fail("an unexpected modal window is open: " + modal->objectName().toStdString() + " " +
                 modal->windowTitle().toStdString());
        else
            ActMain();
        // The rules are checked after every event, including events that run nested inside a
        // dialog's loop.
        if (!done_) Check();
        // The frame is copied because pop_back destroys it.
        const Frame f = running_.back();
        running_.pop_back();
        if (done_) return;
        // Trace: step A opens the settings and gives its token away. Nested step B closes the
        // dialog and schedules a token. If that token fires before A returns, it is parked, and A
        // sees pending_ and schedules again; otherwise A's chain would end.
        if (!f.gaveAway || pending_) {
            pending_ = false;
            Schedule();
        }
    }

    // finished_ makes Finish run once, even when Fail's deferred call and the event limit both
    // reach it. Releasing held buttons and closing open dialogs lets the nested exec() loops
    // return before the outer loop ends.
    void Finish() {
        if (std::exchange(finished_, true)) return;
        done_ = true;
        // Let go of any button still held and close what is open; the nested loops
        // unwind and the outer one ends.
        if (QTestPrivate::qtestMouseButtons != Qt::NoButton) {
            // The release goes to the active modal dialog when there is one, else to the main
            // window.
            QWindow* win = TopWindow();
            for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
                if (QTestPrivate::qtestMouseButtons & b) QTest::mouseRelease(win, b, {}, QPoint(1, 1));
        }
        if (p_->isVisible()) p_->close();
        if (o_->isVisible()) o_->close();
        loop_.quit();
    }

    // Only the first failure is kept. n_ was already raised for the current event, so n_ - 1 is
    // its 0-based index, the same number Log prints. done_ stops the rest of the step at once, and
    // Finish runs from a zero timer after the current event handling returns.
    void Fail(const std::string& what) {
        if (!failure_.empty()) return;
        std::ostringstream out;
        out << "event " << (n_ - 1) << ": " << what << "\nlast events:\n";
        for (const std::string& l : log_) out << "  " << l << "\n";
        failure_ = out.str();
        QTimer::singleShot(0, &ctx_, [this] { Finish(); });
        done_ = true;
    }

    // At most 40 lines are kept: adding the 41st drops the oldest, so a failure report shows the
    // latest 40 events.
    void Log(std::string line) {
        log_.push_back(std::to_string(n_ - 1) + " " + std::move(line));
        if (trace_) std::cerr << log_.back() << "\n";
        if (log_.size() > 40) log_.pop_front();
    }

    // ------------------------------------------------------------ random choices

    int Rnd(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    // Rnd(100) gives 0 to 99, so Chance(12) is true for 12 of the 100 values.
    bool Chance(int percent) { return Rnd(100) < percent; }
    // Of 100 values, 0–79 give left, 80–95 give right and 96–99 give middle: 80, 16 and 4 percent.
    Qt::MouseButton Button() {
        const int r = Rnd(100);
        return r < 80 ? Qt::LeftButton : r < 96 ? Qt::RightButton : Qt::MiddleButton;
    }
    // The max(1, …) keeps the distribution's range non-empty for a zero-size rectangle, whose
    // top-left corner is then chosen.
    QPoint Inside(const QRect& r) {
        return {r.left() + Rnd(std::max(1, r.width())), r.top() + Rnd(std::max(1, r.height()))};
    }
    static std::string Name(Qt::MouseButton b) {
        return b == Qt::LeftButton ? "L" : b == Qt::RightButton ? "R" : "M";
    }
    static std::string At(QPoint p) { return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")"; }

    // Events go to the active modal dialog's window when one is open, else to the main window.
    QWindow* TopWindow() {
        QWidget* modal = QApplication::activeModalWidget();
        return (modal ? modal : static_cast<QWidget*>(w_.get()))->windowHandle();
    }

    // ------------------------------------------------------------ mouse and keys

    // A point of `widget`, in the coordinates of its top-level window.
    static QPoint InWindow(QWidget* widget, QPoint p) { return widget->mapTo(widget->window(), p); }

    // The button stays held: QTest records it in qtestMouseButtons, which ReleaseHeld and Finish
    // read later.
    void Press(QWidget* top, QPoint at, Qt::MouseButton b, const std::string& what) {
        Log("press " + Name(b) + " " + what + " " + At(at));
        QTest::mousePress(top->windowHandle(), b, {}, at);
    }
    void Release(QWidget* top, QPoint at, Qt::MouseButton b, const std::string& what) {
        Log("release " + Name(b) + " " + what + " " + At(at));
        QTest::mouseRelease(top->windowHandle(), b, {}, at);
    }
    // In 12 of 100 cases the release lands at a random point of the same window. done_ is checked
    // between the parts because a press can open a dialog whose nested steps end the run before
    // the press returns.
    void Click(QWidget* top, QPoint at, Qt::MouseButton b, const std::string& what) {
        // Now and then the pointer slips off before the release.
        if (Chance(12)) {
            const QPoint to = Inside(top->rect());
            Log("drag " + Name(b) + " " + what + " " + At(at) + "->" + At(to));
            QTest::mousePress(top->windowHandle(), b, {}, at);
            if (done_) return;
            QTest::mouseMove(top->windowHandle(), to);
            if (done_) return;
            QTest::mouseRelease(top->windowHandle(), b, {}, to);
            return;
        }
        Log("click " + Name(b) + " " + what + " " + At(at));
        QTest::mouseClick(top->windowHandle(), b, {}, at);
    }
    void DoubleClick(QWidget* top, QPoint at, Qt::MouseButton b, const std::string& what) {
        Log("dclick " + Name(b) + " " + what + " " + At(at));
        QTest::mouseDClick(top->windowHandle(), b, {}, at);
    }
    // A button still held from a press is let go somewhere in the window.
    bool ReleaseHeld(QWidget* top) {
        // Only the first held button in left, right, middle order is released. true tells the
        // caller that this was the step's event.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (QTestPrivate::qtestMouseButtons & b) {
                Release(top, Inside(top->rect()), b, "held");
                return true;
            }
        return false;
    }
    void Key(QWidget* top) {
        // Space appears three times and Tab twice among the 16 entries, so they are picked more
        // often. The key goes to the window, and Qt routes it to the focus widget logged below.
        static constexpr std::array keys = {Qt::Key_Space,  Qt::Key_Space, Qt::Key_Space, Qt::Key_Tab,
                                            Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter,
                                            Qt::Key_Escape, Qt::Key_Up,    Qt::Key_Down,  Qt::Key_Left,
                                            Qt::Key_Right,  Qt::Key_A,     Qt::Key_5,     Qt::Key_Alt};
        const Qt::Key k = keys[static_cast<std::size_t>(Rnd(keys.size()))];
        QWidget* f = QApplication::focusWidget();
        Log("key " + std::to_string(k) + " focus " + (f ? f->metaObject()->className() + std::string(" ") +
                                                             f->objectName().toStdString()
                                                       : std::string("none")));
        QTest::keyClick(top->windowHandle(), k);
    }

    // ------------------------------------------------------------ the main window

    // A point on a random part of a random key: its face, a shape or the digit.
    QPoint KeyPart(std::string& what) {
        // Part 0 is the face, 1 a shape and 2 the digit. When the chosen part has nothing shown
        // relative to the key, the face is used. what records the key's position and value for the
        // log.
        const auto& keys = w_->keys();
        TMojPanel* k = keys[static_cast<std::size_t>(Rnd(static_cast<int>(keys.size())))];
        what = "key" + std::to_string(k->Position()) + "=" + std::to_string(k->GetValue());
        const int part = Rnd(3);
        if (part == 1) {
            std::vector<TMojShape*> shown;
            for (TMojShape* sh : k->Shapy)
                if (sh->isVisibleTo(k)) shown.push_back(sh);
            if (!shown.empty()) {
                TMojShape* sh = shown[static_cast<std::size_t>(Rnd(static_cast<int>(shown.size())))];
                what += " shape";
                return InWindow(sh, Inside(sh->rect()));
            }
        } else if (part == 2 && k->Cyfra->isVisibleTo(k)) {
            what += " digit";
            return InWindow(k->Cyfra, Inside(k->Cyfra->rect()));
        }
        what += " face";
        return InWindow(k, Inside(k->rect()));
    }

    // Of r's 100 values: 30 click a key part, 8 only press it, 8 release a held button or click
    // anywhere, 10 click anywhere, 4 double-click, 9 hit BDalej, 4 BGraj, 10 a key, 3 the settings
    // menu, 1 the about box, 1 the blank item and 12 move the pointer.
    void ActMain() {
        QWidget* top = w_.get();
        // A closed dialog gives the activation back to the main window, as the
        // window manager does on a desktop (the offscreen platform does not).
        if (!QApplication::activeWindow()) {
            w_->activateWindow();
            // Lets the activation take effect before the event is sent.
            QCoreApplication::processEvents();
        }
        std::string what;
        const int r = Rnd(100);
        if (r < 30) {
            const QPoint at = KeyPart(what);
            Click(top, at, Button(), what);
        } else if (r < 38) {
            const QPoint at = KeyPart(what);
            Press(top, at, Button(), what);
        } else if (r < 46) {
            if (!ReleaseHeld(top)) Click(top, Inside(top->rect()), Button(), "anywhere");
        } else if (r < 56) {
            Click(top, Inside(top->rect()), Button(), "anywhere");
        } else if (r < 60) {
            const QPoint at = KeyPart(what);
            DoubleClick(top, at, Button(), what);
        } else if (r < 69) {
            // The log notes whether BDalej was enabled, so a report shows whether the click could
            // have moved on.
            QPushButton* b = w_->bDalej();
            Click(top, InWindow(b, Inside(b->rect())), Chance(85) ? Qt::LeftButton : Button(),
                  std::string("BDalej ") + (b->isEnabled() ? "on" : "off"));
        } else if (r < 73) {
            QPushButton* b = w_->bGraj();
            Click(top, InWindow(b, Inside(b->rect())), Button(), "BGraj");
        } else if (r < 83) {
            Key(top);
        } else if (r < 86) {
            OpenMenu(w_->menuItem1(), "Ustawienia");
        } else if (r < 87) {
            OpenMenu(w_->menuItem3(), "o programie");
        } else if (r < 88) {
            OpenMenu(w_->menuItem2(), "blank menu item");
        } else {
            const QPoint to = Inside(top->rect());
            Log("move " + At(to));
            QTest::mouseMove(top->windowHandle(), to);
        }
    }

    // An empty geometry means the item has no place on the bar, and the run fails. A click that
    // opens a dialog stays inside this call until the dialog closes, while later steps run in the
    // dialog's loop.
    void OpenMenu(QAction* item, const std::string& what) {
        QMenuBar* bar = w_->menuBar();
        const QRect r = bar->actionGeometry(item);
        if (r.isEmpty()) return Fail("menu item " + what + " has no place on the menu bar");
        Click(w_.get(), InWindow(bar, Inside(r)), Chance(90) ? Qt::LeftButton : Button(), "menu " + what);
    }

    // ------------------------------------------------------------ the settings dialog

    void ActParametry() {
        // openedP_ counts each opening once: it is set at the first step inside the dialog and
        // cleared after any step that leaves the dialog hidden.
        QWidget* top = p_.get();
        if (!openedP_) {
            openedP_ = true;
            ++settingsOpened_;
        }
        // Of 100 values: 60 click a control, 8 click anywhere, 12 press a key, 4 press OK, 4
        // close, 5 click the main window, 3 flip the shout file and 4 release or press.
        const int r = Rnd(100);
        if (r < 60) {
            QWidget* c = controls_[static_cast<std::size_t>(Rnd(static_cast<int>(controls_.size())))];
            // For check boxes and radio buttons, 60 percent of clicks hit 6 to 13 pixels from the
            // left edge at half height, near the indicator rather than the text.
            const bool indicator = Chance(60) && (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c));
            const QPoint at = indicator ? QPoint(6 + Rnd(8), c->height() / 2) : Inside(c->rect());
            Click(top, InWindow(c, at), Chance(88) ? Qt::LeftButton : Button(),
                  c->objectName().toStdString() + (c->isEnabled() ? "" : " (off)"));
        } else if (r < 68) {
            Click(top, Inside(top->rect()), Button(), "settings anywhere");
        } else if (r < 80) {
            Key(top);
        } else if (r < 84) {
            Click(top, InWindow(bok_, Inside(bok_->rect())), Qt::LeftButton, "BOK");
        } else if (r < 88) {
            Log("title-bar close of the settings");
            p_->close();
        } else if (r < 93) {
            MainWhileModal();
        } else if (r < 96) {
            // Flipping shoutThere_ changes what the dialog's file callback returns, so both the
            // missing-file path and the normal path get exercised.
            shoutThere_ = !shoutThere_;
            Log(std::string("the shout file is now ") + (shoutThere_ ? "there" : "missing"));
        } else {
            if (!ReleaseHeld(top)) Press(top, Inside(top->rect()), Button(), "settings anywhere");
        }
        if (!p_->isVisible()) openedP_ = false;
    }

    // ------------------------------------------------------------ the about box

    void ActOprogramie() {
        // Of 100 values: 15 click Button1, 7 close, 33 click a random child, 15 move, 12 press a
        // key, 8 click the main window and 10 click anywhere.
        QWidget* top = o_.get();
        if (!openedO_) {
            openedO_ = true;
            ++aboutOpened_;
        }
        const int r = Rnd(100);
        if (r < 15) {
            QWidget* b = oControls_.front();
            Click(top, InWindow(b, Inside(b->rect())), Chance(85) ? Qt::LeftButton : Button(), "Button1");
        } else if (r < 22) {
            Log("title-bar close of the about box");
            o_->close();
        } else if (r < 55) {
            QWidget* c = oControls_[static_cast<std::size_t>(Rnd(static_cast<int>(oControls_.size())))];
            // A hidden child gets no event; the step still counts toward n_, and Check still runs.
            if (!c->isVisible()) return;
            Click(top, InWindow(c, Inside(c->rect())), Button(),
                  std::string(c->metaObject()->className()) + " " + c->objectName().toStdString());
        } else if (r < 70) {
            const QPoint to = Inside(top->rect());
            Log("move in the about box " + At(to));
            QTest::mouseMove(top->windowHandle(), to);
        } else if (r < 82) {
            Key(top);
        } else if (r < 90) {
            MainWhileModal();
        } else {
            Click(top, Inside(top->rect()), Button(), "about anywhere");
        }
        if (!o_->isVisible()) openedO_ = false;
    }

    // A click or key on the main window while a dialog is open changes nothing there.
    void MainWhileModal() {
        // The fingerprint is compared only while a dialog is still the active modal after the
        // click.
        const std::string before = QuestionId();
        std::string what;
        // The BDalej branch leaves what empty, hence the fallback name.
        const QPoint at = Chance(50) ? KeyPart(what) : InWindow(w_->bDalej(), w_->bDalej()->rect().center());
        if (what.empty()) what = "BDalej";
        Log("while modal:");
        Click(w_.get(), at, Qt::LeftButton, what);
        if (!done_ && QApplication::activeModalWidget() && QuestionId() != before)
            Fail("the main window took a click while a dialog was open");
    }

    // The key addresses change when a question builds new keys. With the keys' states, the number
    // and BDalej's state, any reaction of the main window changes this text.
    std::string QuestionId() const {
        std::ostringstream id;
        for (const TMojPanel* k : w_->keys()) id << static_cast<const void*>(k) << k->isEnabled() << k->isChecked();
        id << w_->game().question().Liczba << w_->bDalej()->isEnabled();
        return id.str();
    }

    // ------------------------------------------------------------ the rules

    void Check() {
        // Each check returns an empty string when its rules hold, so an empty bad means the event
        // passed.
        std::string bad = stress::CheckSettings(s_) + stress::CheckQuestion(*w_) + CheckDialog();

        // A new question: its keys replace the old ones.
        const TMojPanel* first = w_->keys().empty() ? nullptr : w_->keys().front();
        // firstKey_ is a QPointer: a deleted first key reads as null. A new key allocated at the
        // old address is therefore still seen as a new question.
        if (firstKey_.isNull() || firstKey_.data() != first) {
            firstKey_ = const_cast<TMojPanel*>(first);
            awardsAtStart_ = w_->game().AwardsPlayed();
            playedAtStart_ = player_.awards;
            wasAnswered_ = false;
            ++questions_;
        }
        // Rewards are counted from the question's start, so any value above 1 means the same
        // question was rewarded twice.
        const long awards = w_->game().AwardsPlayed() - awardsAtStart_;
        if (awards > 1) bad += "reward played " + std::to_string(awards) + " times in one question; ";
        // Counting aloud lights one shape at a time, and only while it counts.
        int lit = 0;
        for (const TMojPanel* k : w_->keys())
            for (const TMojShape* sh : k->Shapy) lit += sh->IsLit() ? 1 : 0;
        // Example: 2 lit shapes fail, and so does 1 lit shape while nothing is counting.
        if (lit > 1 || (lit == 1 && !w_->game().voice().Counting())) bad += std::to_string(lit) + " shapes lit; ";
        if (w_->game().voice().Counting() && !w_->bDalej()->isEnabled()) bad += "counting an unanswered question; ";
        // The game's count and the player's count must grow together: if the game went from 3 to
        // 4, the player must also have received exactly one more.
        if (player_.awards - playedAtStart_ != awards) bad += "the player heard a different number of rewards; ";
        if (awards == 1 && !w_->game().question().NagrodaDana) bad += "rewarded but NagrodaDana is false; ";
        if (awards == 1 && !w_->bDalej()->isEnabled()) bad += "rewarded but not answered; ";
        // A question is counted as answered once, when BDalej first becomes enabled.
        if (w_->bDalej()->isEnabled() && !wasAnswered_) {
            wasAnswered_ = true;
            ++answered_;
        }
        // Only the settings dialog and the about box may be modal.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != p_.get() && modal != o_.get())
            bad += "unexpected modal window " + modal->windowTitle().toStdString() + "; ";
        if (!bad.empty()) Fail(bad);
    }

    // The dialog shows the record, whether it is open or not.
    std::string CheckDialog() {
        std::ostringstream bad;
        const auto text = [this](const char* name) {
            return p_->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
        };
        if (text("EPoziom") != QString::number(s_.Poziom())) bad << "EPoziom shows " << text("EPoziom").toStdString() << "; ";
        if (text("ENPLiczba") != QString::number(s_.NPLiczba())) bad << "ENPLiczba differs from NPLiczba; ";
        // Same order as check_ in the constructor: NoRepeat, ShowCyfry, WCC, Glos, Zero, Policz,
        // Przypominaj, Zapamietaj.
        const std::array<bool, 8> fields = {s_.NoRepeat(), s_.ShowCyfry(), s_.WCC(), s_.Glos(),
                                            s_.Zero(), s_.Policz(), s_.Przypominaj(), s_.Zapamietaj()};
        for (std::size_t i = 0; i < check_.size(); ++i)
            if (check_[i].second->isChecked() != fields[i]) bad << check_[i].first << " differs from the record; ";
        const auto radio = [this](const char* name) {
            return p_->findChild<QRadioButton*>(QString::fromLatin1(name))->isChecked();
        };
        if (!radio(s_.Ulozenie() == Ulozenie::Linia ? "RBLinia" : s_.Ulozenie() == Ulozenie::Domino ? "RBDomino" : "RBLosowo"))
            bad << "arrangement choice differs from the record; ";
        static constexpr std::array ksztalt = {"RBCircle", "RBSquare", "RBDiamond", "RBTriangle", "RBRandomShape"};
        // The enum's value is the index, so a Ksztalt of 2 must find RBDiamond checked.
        if (!radio(ksztalt[static_cast<std::size_t>(s_.Ksztalt())])) bad << "shape choice differs from the record; ";
        static constexpr std::array kolor = {"RBBlack", "RBGreen", "RBRed", "RBRandomColor"};
        if (!radio(kolor[static_cast<std::size_t>(s_.Kolor())])) bad << "colour choice differs from the record; ";
        static constexpr std::array nagroda = {"RBOkrzyk", "RBOklaski", "RBNoAward"};
        if (!radio(nagroda[static_cast<std::size_t>(s_.Nagroda())])) bad << "reward choice differs from the record; ";
        static constexpr std::array pronounce = {"RBZero", "RBNic", "RBPuste", "RBNieMa"};
        if (!radio(pronounce[static_cast<std::size_t>(s_.Pronounce())])) bad << "word for 0 differs from the record; ";
        const bool pron = p_->findChild<QGroupBox*>(QStringLiteral("RGPronounce"))->isEnabled();
        // The word-for-zero group must be enabled exactly when both Glos and Zero are set.
        if (pron != (s_.Glos() && s_.Zero())) bad << "RGPronounce enabled " << pron << " with Glos and Zero " << s_.Glos() << s_.Zero() << "; ";
        return bad.str();
    }

    std::mt19937 rng_;
    TUstawienia s_;
    test::CountingPlayer player_;
    test::SeededRandom random_;
    std::unique_ptr<TFOperacje> w_;
    std::unique_ptr<TFParametry> p_;
    std::unique_ptr<TFOprogramie> o_;
    // Controls of the settings dialog, in kParametry order.
    std::vector<QWidget*> controls_;
    QWidget* bok_ = nullptr;
    std::vector<QWidget*> oControls_;
    std::array<std::pair<const char*, QCheckBox*>, 8> check_{};
    // What the dialog's file callback reports; ActParametry flips it.
    bool shoutThere_ = true;

    // Context of every zero timer, so timers still queued are dropped when the Monkey is
    // destroyed.
    QObject ctx_;
    QEventLoop loop_;
    struct Frame {
        QWidget* modal;  // the modal window when the step began
        bool gaveAway;   // a dialog it opened took the token
    };
    // The steps now on the call stack, innermost last; several appear when steps run nested inside
    // a dialog's exec().
    std::vector<Frame> running_;
    // A token parked while a step was running; the step that ends next schedules it again.
    bool pending_ = false;
    ShowWatch watch_{[this] { Shown(); }};
    long events_;
    // Events started so far, and the base of the numbers in the log and in failure reports.
    long n_ = 0;
    bool done_ = false;
    bool finished_ = false;
    std::string failure_;
    std::deque<std::string> log_;
    // DROBINEK_MONKEY_TRACE=1 prints every event as it goes.
    const bool trace_ = stress::EnvNumber("DROBINEK_MONKEY_TRACE", 0) != 0;

    // The first key of the current question, with the game's and the player's reward counts when
    // it began.
    QPointer<TMojPanel> firstKey_;
    long awardsAtStart_ = 0;
    long playedAtStart_ = 0;
    bool wasAnswered_ = false;
    // Whether the dialog's current opening has already been counted.
    bool openedP_ = false;
    bool openedO_ = false;
    long questions_ = 0;
    long answered_ = 0;
    long settingsOpened_ = 0;
    long aboutOpened_ = 0;
    long messages_ = 0;
    long shoutErrors_ = 0;
    long linkErrors_ = 0;
};

TEST(Monkey, childClicksEverywhereAndTheRulesHold) {
    // The seed and the event count are printed on failure, so the same run can be replayed.
    const unsigned seed = stress::Seed();
    const long events = stress::EnvNumber("DROBINEK_MONKEY_EVENTS", 5000);
    Monkey monkey(seed, events);
    const std::string failure = monkey.Run();
    const std::string replay = "replay with DROBINEK_STRESS_SEED=" + std::to_string(seed) +
                               " DROBINEK_MONKEY_EVENTS=" + std::to_string(events);
    ASSERT_EQ(failure, "") << replay;
    // The run reached every corner, not only one window.
    std::cout << "seed " << seed << ", " << events << " events: " << monkey.questions() << " questions, "
              << monkey.rightAnswers() << " answered, " << monkey.awards() << " rewards, "
              << monkey.settingsOpened() << " settings openings, " << monkey.aboutOpened()
              << " about openings, " << monkey.refusals() << " refusals, " << monkey.linkErrors()
              << " link errors\n";
    // The floors grow with the run: with 5000 events, at least 50 questions, 25 answers, 25
    // settings openings and 5 about openings.
    EXPECT_GE(monkey.questions(), events / 100) << replay;
    EXPECT_GE(monkey.rightAnswers(), events / 200) << replay;
    EXPECT_GE(monkey.awards(), 1) << replay;
    EXPECT_GE(monkey.settingsOpened(), events / 200) << replay;
    EXPECT_GE(monkey.aboutOpened(), events / 1000) << replay;
}

}  // namespace
}  // namespace drobinek
