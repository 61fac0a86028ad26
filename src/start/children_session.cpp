#include "children_session.h"

#include <QAction>
#include <QApplication>

#include "start.h"
#include "ui/kto_gra.h"
#include "ui/u_dzieci.h"
#include "ui/u_operacje.h"
#include "ui/u_parametry.h"

namespace drobinek {

namespace {

// The settings dialog's own title, in the windows' language.
QString DialogTitle() { return QCoreApplication::translate("TFParametry", "  Drobinek - ustawienia programu"); }

}  // namespace

ChildrenSession::ChildrenSession(TUstawienia& u, TFOperacje& window, TFParametry& dialog, MiejscaPliku shared,
                                 std::string sharedResults, std::ostream& log, std::function<bool()> shoutAvailable,
                                 TimerFactory timers)
    : QObject(&window),
      u_(u),
      window_(window),
      dialog_(dialog),
      shared_(std::move(shared)),
      sharedResults_(std::move(sharedResults)),
      log_(log),
      shout_(std::move(shoutAvailable)),
      timers_(std::move(timers)),
      children_(PlacesOf(shared_.uzytkownika, sharedResults_), log) {
    children_.Load();
    window_.SetResultsPath([this] { return ResultsPath(); });
    pamiec_ = PodlaczPamiec(u_, window_, dialog_, [this] { return SettingsPlaces(); }, log_, shout_);
    childrenItem_ = window_.AddMenuItem(QCoreApplication::translate("TFOperacje", "Dzieci"), [this] { OpenChildren(); });
    changeItem_ = window_.AddMenuItem(QCoreApplication::translate("TFOperacje", "Zmień dziecko"), [this] { ChangeChild(); });
    changeItem_->setVisible(!children_.Empty());
}

ChildrenSession::~ChildrenSession() = default;

MiejscaPliku ChildrenSession::SettingsPlaces() const {
    MiejscaPliku m = shared_;
    if (const Child* c = children_.Find(playing_)) m.uzytkownika = SettingsFile(children_.Places(), *c);
    return m;
}

std::string ChildrenSession::ResultsPath() const {
    if (const Child* c = children_.Find(playing_)) return ResultsFile(children_.Places(), *c);
    return sharedResults_;
}

void ChildrenSession::SetDialogHooks(std::function<bool(const QString&)> ask, std::function<void(const QString&)> tell) {
    ask_ = std::move(ask);
    tell_ = std::move(tell);
}

KtoGra* ChildrenSession::MakePicker() {
    // The picture screen follows the shared settings' scanning: it is shown before any
    // child's settings are loaded.
    return new KtoGra(u_, children_.List(), [this](const std::string& id) { Play(id, window_.isVisible()); },
                      window_.isVisible() ? &window_ : nullptr, timers_);
}

void ChildrenSession::Start() {
    if (children_.Empty()) {
        window_.show();
        return;
    }
    // Before the window's first showing: the shared settings, so that "Kto gra?" scans
    // as the adults set it.
    WczytajUstawienia(u_, shared_, log_, shout_);
    picker_ = MakePicker();
    picker_->setAttribute(Qt::WA_DeleteOnClose);
    // Closed without a pick: the program has nothing else to show.
    connect(picker_, &QDialog::rejected, this, [this] {
        if (!window_.isVisible()) QCoreApplication::quit();
    });
    picker_->show();
}

void ChildrenSession::Play(const std::string& id, bool started) {
    if (started) window_.game().Close();  // the question on screen goes to whoever answered it
    playing_ = children_.Find(id) ? id : std::string();
    guest_ = playing_.empty() && !children_.Empty();
    window_.game().SetRecording(!guest_);
    NameTheDialog();
    if (!started) {
        // The window's first showing loads the settings (PodlaczPamiec) and asks the first question.
        (void)u_.Zastosuj(TUstawienia().Rekord());  // the start values, then the files
        window_.show();
        if (picker_) picker_->deleteLater();  // after its click has ended
        return;
    }
    (void)u_.Zastosuj(TUstawienia().Rekord());  // the start values, then the files
    WczytajUstawienia(u_, SettingsPlaces(), log_, shout_);
    window_.BDalejClick();
}

void ChildrenSession::NameTheDialog() {
    const Child* c = children_.Find(playing_);
    if (c)
        dialog_.setWindowTitle(DialogTitle() + QStringLiteral(" – ") + QString::fromStdString(c->name));
    else if (guest_ && !children_.Empty())
        dialog_.setWindowTitle(DialogTitle() + QStringLiteral(" – ") + QCoreApplication::translate("KtoGra", "Gość"));
    else
        dialog_.setWindowTitle(DialogTitle());
}

void ChildrenSession::ChangeChild() {
    if (children_.Empty()) return;
    KtoGra* picker = MakePicker();
    picker_ = picker;
    picker->SetEscapeCloses(true);
    window_.RunDialog(picker);
    picker->deleteLater();
}

void ChildrenSession::OpenChildren() {
    if (!dzieci_) {
        dzieci_ = new TFDzieci(children_, &window_, ask_, tell_);
        dzieci_->SetOnChanged([this](const std::string&) {
            changeItem_->setVisible(!children_.Empty());
            NameTheDialog();
        });
    }
    window_.RunDialog(dzieci_);
    // The child playing was removed: the others choose again, or, with none left, the
    // shared settings as before.
    if (!playing_.empty() && !children_.Find(playing_)) {
        if (!children_.Empty()) ChangeChild();
        if (!children_.Find(playing_)) Play({}, true);  // none left, or no pick: the shared settings
    }
}

}  // namespace drobinek
