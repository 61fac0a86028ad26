#include "adult_gate.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cassert>

#include "appearance.h"

namespace drobinek {

namespace {

constexpr int kLeast = 11;  // the numbers of the sum: 11 .. 19
constexpr int kCount = 9;

}  // namespace

AdultQuestion::AdultQuestion(int a, int b, QWidget* parent)
    : QDialog(parent), sum_(a + b), field_(new QLineEdit(this)), note_(new QLabel(this)) {
    assert(a >= kLeast && a < kLeast + kCount && b >= kLeast && b < kLeast + kCount);
    setObjectName(QStringLiteral("AdultQuestion"));
    setWindowTitle(tr("Drobinek - pytanie dla dorosłego"));
    setAccessibleName(tr("Pytanie dla dorosłego"));
    setModal(true);
    setFont(DialogFont(15));

    auto* who = new QLabel(tr("Tę część programu otwiera dorosły."), this);
    const QString question = tr("Ile to jest %1 + %2?").arg(a).arg(b);
    auto* sum = new QLabel(question, this);
    sum->setObjectName(QStringLiteral("Sum"));
    sum->setFont(DialogFont(20, true));
    sum->setBuddy(field_);

    field_->setObjectName(QStringLiteral("Answer"));
    field_->setAccessibleName(tr("Odpowiedź"));
    field_->setAccessibleDescription(question);
    field_->setMaxLength(3);
    field_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), field_));
    field_->setFont(DialogFont(20, true));

    note_->setObjectName(QStringLiteral("Note"));
    note_->setAccessibleName(tr("Uwaga"));
    note_->hide();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(tr("Anuluj"), QDialogButtonBox::RejectRole);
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
}

void AdultQuestion::Check() {
    const QString text = field_->text().trimmed();
    if (text.isEmpty()) return;
    if (text.toInt() == sum_) return accept();
    if (++wrong_ >= kTries) return reject();  // quietly: no message in front of the child
    field_->clear();
    field_->setFocus();
    note_->setText(tr("To nie jest dobra odpowiedź. Spróbuj jeszcze raz."));
    note_->show();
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
