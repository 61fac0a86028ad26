#include "adult_gate.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cassert>

#include "accessibility.h"
#include "appearance.h"
#include "focus_ring.h"

namespace drobinek {

namespace {

constexpr int kLeast = 11;  // the numbers of the sum: 11 .. 19
constexpr int kCount = 9;

}  // namespace

AdultQuestion::AdultQuestion(int a, int b, QWidget* parent)
    : QDialog(parent),
      sum_(a + b),
      question_(QStringLiteral("Ile to jest %1 + %2?").arg(a).arg(b)),
      field_(new QLineEdit(this)),
      note_(new QLabel(this)) {
    assert(a >= kLeast && a < kLeast + kCount && b >= kLeast && b < kLeast + kCount);
    setObjectName(QStringLiteral("AdultQuestion"));
    setWindowTitle(QStringLiteral("Drobinek - pytanie dla dorosłego"));
    setAccessibleName(QStringLiteral("Pytanie dla dorosłego"));
    setModal(true);
    setFont(DialogFont(15));

    auto* who = new QLabel(QStringLiteral("Tę część programu otwiera dorosły."), this);
    auto* sum = new QLabel(question_, this);
    sum->setObjectName(QStringLiteral("Sum"));
    sum->setFont(DialogFont(20, true));
    sum->setBuddy(field_);

    field_->setObjectName(QStringLiteral("Answer"));
    field_->setAccessibleName(QStringLiteral("Odpowiedź"));
    field_->setAccessibleDescription(question_);
    field_->setMaxLength(3);
    field_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), field_));
    field_->setFont(DialogFont(20, true));

    note_->setObjectName(QStringLiteral("Note"));
    ReadAsNotice(note_);
    note_->hide();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("OK"));
    cancel->setObjectName(QStringLiteral("Anuluj"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &AdultQuestion::Check);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(who);
    layout->addWidget(sum);
    layout->addWidget(field_);
    layout->addWidget(note_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(field_, ok);
    setTabOrder(ok, cancel);
    field_->setFocus();
    AddDialogRing(this);
}

void AdultQuestion::Check() {
    const QString text = field_->text().trimmed();
    if (text.isEmpty()) return;
    if (text.toInt() == sum_) return accept();
    if (++wrong_ >= kTries) return reject();  // quietly: no message in front of the child
    field_->clear();
    field_->setFocus();
    const QString wrong = QStringLiteral("To nie jest dobra odpowiedź. Spróbuj jeszcze raz.");
    note_->setText(wrong);
    // Heard at each wrong answer: the notice shown anew (Orca), and the field's
    // description, which readers speak when it changes on the focus (NVDA, Narrator).
    note_->hide();
    note_->show();
    field_->setAccessibleDescription(wrong + QLatin1Char(' ') + question_);
}

AdultGate::AdultGate(const TUstawienia& ustawienia, Random& random) : ustawienia_(ustawienia), random_(random) {}

void AdultGate::Run(QWidget* parent, const std::function<void()>& action) {
    if (!ustawienia_.Blokada()) return action();
    const int a = kLeast + random_(kCount);
    const int b = kLeast + random_(kCount);
    AdultQuestion box(a, b, parent);
    if (onBox_) onBox_(true);
    const int result = box.exec();
    if (onBox_) onBox_(false);
    if (result == QDialog::Accepted) action();
}

std::function<void()> AdultGate::Guard(QWidget* parent, std::function<void()> action) {
    return [this, parent, action = std::move(action)] { Run(parent, action); };
}

}  // namespace drobinek
