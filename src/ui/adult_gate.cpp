/*
 * Asks an adult for a sum before protected actions run. AdultGate::Run asks the lock whether a
 * question is needed. If it is, Run builds an AdultQuestion over the parent, runs it modally, and
 * calls the action only when the box is accepted, telling onBox_ before and after. The box keeps a
 * reference to the lock, which supplies the sum and judges each answer. Check turns the lock's
 * verdict into accept, reject, or another try with a spoken notice.
 */
#include "adult_gate.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "accessibility.h"
#include "appearance.h"
#include "focus_ring.h"

namespace drobinek {

// The bold application font measures the title, and four title-bar heights (at least 24 pixels
// each) leave room for the icon and buttons. A 300-pixel title with a 30-pixel bar gives 420.
int TitleWidth(const QWidget& window) {
    QFont caption = QApplication::font();  // title bars use the system's face, often bold
    caption.setBold(true);
    const int bar = std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), 24);
    return QFontMetrics(caption).horizontalAdvance(window.windowTitle()) + 4 * bar;
}

// The question text is fixed from the lock's A and B when the box is built, and serves both the
// label and the field's description.
AdultQuestion::AdultQuestion(AdultLock& lock, QWidget* parent)
    : QDialog(parent),
      lock_(lock),
      question_(tr("Ile to jest %1 + %2?").arg(lock.A()).arg(lock.B())),
      field_(new QLineEdit(this)),
      note_(new QLabel(this)) {
    setObjectName(QStringLiteral("AdultQuestion"));
    setWindowTitle(tr("Drobinek - pytanie dla dorosłego"));
    setAccessibleName(tr("Pytanie dla dorosłego"));
    setModal(true);
    setFont(DialogFont(15));

    auto* who = new QLabel(tr("Tę część programu otwiera dorosły."), this);
    // Wide enough for its title in the title bar, beside the window's icon and buttons.
    who->setMinimumWidth(TitleWidth(*this));
    auto* sum = new QLabel(question_, this);
    sum->setObjectName(QStringLiteral("Sum"));
    sum->setFont(DialogFont(20, true));
    sum->setBuddy(field_);

    field_->setObjectName(QStringLiteral("Answer"));
    field_->setAccessibleName(tr("Odpowiedź"));
    field_->setAccessibleDescription(question_);
    // At most three characters, digits only. The validator accepts an empty field, so Check can
    // see Empty.
    field_->setMaxLength(3);
    field_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), field_));
    field_->setFont(DialogFont(20, true));

    note_->setObjectName(QStringLiteral("Note"));
    // Marked as a notice before it is first shown, and hidden until the first wrong answer.
    ReadAsNotice(note_);
    note_->hide();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(tr("Anuluj"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("OK"));
    cancel->setObjectName(QStringLiteral("Anuluj"));
    // OK is the default, so Enter in the field emits accepted and runs Check rather than closing
    // the box.
    ok->setDefault(true);
    // accepted goes to Check, not to accept, so only the lock's verdict closes the box with
    // success.
    connect(buttons, &QDialogButtonBox::accepted, this, &AdultQuestion::Check);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(who);
    layout->addWidget(sum);
    layout->addWidget(field_);
    layout->addWidget(note_);
    layout->addWidget(buttons);
    // The fixed size follows the layout, so the box grows when the note appears and cannot be
    // resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(field_, ok);
    setTabOrder(ok, cancel);
    field_->setFocus();
    AddDialogRing(this);
}

void AdultQuestion::Check() {
    // The lock judges the text as a std::string, converted from the field's QString as UTF-8.
    switch (lock_.Answer(field_->text().toStdString())) {
        // An empty field changes nothing: the box stays open and no try is counted here.
        case AdultLock::Verdict::Empty: return;
        case AdultLock::Verdict::Right: return accept();
        case AdultLock::Verdict::GiveUp: return reject();  // quietly: no message in front of the child
        case AdultLock::Verdict::Wrong: break;
    }
    // The field is emptied and refocused for the next try.
    field_->clear();
    field_->setFocus();
    const QString wrong = tr("To nie jest dobra odpowiedź. Spróbuj jeszcze raz.");
    note_->setText(wrong);
    // Heard at each wrong answer: the notice shown anew (Orca), and the field's
    // description, which readers speak when it changes on the focus (NVDA, Narrator).
    note_->hide();
    note_->show();
    // The description puts the wrong-answer message before the question, and is set again at each
    // wrong answer.
    field_->setAccessibleDescription(wrong + QLatin1Char(' ') + question_);
}

AdultGate::AdultGate(AdultLock& lock) : lock_(lock) {}

void AdultGate::Run(QWidget* parent, const std::function<void()>& action) {
    // With the lock off the action runs at once, the box is never built, and onBox_ is not called.
    if (!lock_.Ask()) return action();
    AdultQuestion box(lock_, parent);
    // onBox_ is optional and is called around exec whatever the result, so the window's reminder
    // is always released.
    if (onBox_) onBox_(true);
    const int result = box.exec();
    if (onBox_) onBox_(false);
    if (result == QDialog::Accepted) action();
}

std::function<void()> AdultGate::Guard(QWidget* parent, std::function<void()> action) {
    // The closure captures `this`, so the gate must outlive the returned function; `action` is
    // moved into the closure and kept there.
    return [this, parent, action = std::move(action)] { Run(parent, action); };
}

}  // namespace drobinek
