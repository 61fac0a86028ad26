/*
 * A dialog for editing the children's list: the list on the left and, on the right, a name field,
 * an exclusive grid of picture buttons, a note line and Add, Change and Remove buttons. Children
 * does the work and returns a ChildrenOutcome; Shown puts its name problem in the note and reports
 * save failures through tell_. Only on success does the dialog refill the list with Fill and call
 * onChanged_. Selected alone makes the editing fields follow the list's selection.
 */
#include "u_dzieci.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "pictures.h"
#include "tlumaczenia.h"

namespace drobinek {

namespace {

constexpr int kPicturesInRow = 4;
// Each list item carries its child's id under this role.
constexpr int kIdRole = Qt::UserRole;

// A text of the children's list (a picture's name, a name's problem) in the windows'
// language.
QString Translated(std::string_view s) {
    if (s.empty()) return {};
    return QCoreApplication::translate("Children", std::string(s).c_str());
}

// A failure of the list's files: one of the list's own texts or a system's reason.
QString Failure(const std::string& failure) {
    // Where the list's own table has no entry translate returns the text unchanged, and the
    // failure is then handed to Powod as a system reason.
    const QString own = QCoreApplication::translate("Children", failure.c_str());
    return own != QString::fromStdString(failure) ? own : Powod(failure);
}

}  // namespace

TFDzieci::TFDzieci(Children& children, QWidget* parent, Ask ask, Tell tell)
    : QDialog(parent), children_(children), ask_(std::move(ask)), tell_(std::move(tell)) {
    setWindowTitle(tr("Dzieci"));
    // Callers that pass ask or tell replace these message boxes; the question's default button is
    // No.
    if (!ask_)
        ask_ = [this](const QString& q) {
            return QMessageBox::question(this, tr("Dzieci"), q, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes;
        };
    if (!tell_) tell_ = [this](const QString& t) { QMessageBox::warning(this, tr("Dzieci"), t); };

    auto* all = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* listLabel = new QLabel(tr("&Dzieci:"), this);
    list_ = new QListWidget(this);
    list_->setAccessibleName(tr("Dzieci"));
    list_->setIconSize(QSize(32, 32));
    listLabel->setBuddy(list_);
    left->addWidget(listLabel);
    left->addWidget(list_);
    all->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* nameLabel = new QLabel(tr("&Imię:"), this);
    name_ = new QLineEdit(this);
    name_->setAccessibleName(tr("Imię"));
    // The field refuses text longer than kLongestName.
    name_->setMaxLength(static_cast<int>(kLongestName));
    nameLabel->setBuddy(name_);
    right->addWidget(nameLabel);
    right->addWidget(name_);

    right->addWidget(new QLabel(tr("Obrazek:"), this));
    auto* grid = new QGridLayout;
    pictures_ = new QButtonGroup(this);
    pictures_->setExclusive(true);
    // Button ids are indexes into kPictures, which ChosenPicture and ChoosePicture rely on; with
    // four in a row, picture 5 goes to row 1, column 1.
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        auto* b = new QToolButton(this);
        b->setCheckable(true);
        b->setIcon(PictureIcon(kPictures[i]));
        b->setIconSize(QSize(48, 48));
        b->setAccessibleName(Translated(PictureName(kPictures[i])));
        b->setToolTip(Translated(PictureName(kPictures[i])));
        b->setFocusPolicy(Qt::StrongFocus);
        pictures_->addButton(b, static_cast<int>(i));
        grid->addWidget(b, static_cast<int>(i) / kPicturesInRow, static_cast<int>(i) % kPicturesInRow);
    }
    right->addLayout(grid);

    note_ = new QLabel(this);
    note_->setWordWrap(true);
    note_->setAccessibleName(tr("Uwaga"));
    right->addWidget(note_);

    auto* buttons = new QHBoxLayout;
    add_ = new QPushButton(tr("Dod&aj"), this);
    change_ = new QPushButton(tr("Z&mień"), this);
    remove_ = new QPushButton(tr("&Usuń…"), this);
    auto* close = new QPushButton(tr("Zamknij"), this);
    for (QPushButton* b : {add_, change_, remove_, close}) {
        // With autoDefault off, Enter does not press one of these buttons; the name field's
        // returnPressed chooses between Add and Change.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    right->addLayout(buttons);
    auto* privacy = new QLabel(
        tr("Imiona i wyniki zostają na tym komputerze i nie są nigdzie wysyłane. "
           "Usunięcie dziecka usuwa też jego ustawienia i wyniki."),
        this);
    privacy->setWordWrap(true);
    right->addWidget(privacy);
    all->addLayout(right);

    connect(add_, &QPushButton::clicked, this, &TFDzieci::Add);
    connect(change_, &QPushButton::clicked, this, &TFDzieci::Change);
    connect(remove_, &QPushButton::clicked, this, &TFDzieci::Remove);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(list_, &QListWidget::currentRowChanged, this, [this] { Selected(); });
    // With no child selected Enter adds one, otherwise it changes the selected child.
    connect(name_, &QLineEdit::returnPressed, this, [this] { SelectedId().empty() ? Add() : Change(); });

    // Tab runs list, name, the pictures in kPictures order, then the four buttons.
    setTabOrder(list_, name_);
    QWidget* last = name_;
    for (QAbstractButton* b : pictures_->buttons()) {
        setTabOrder(last, b);
        last = b;
    }
    for (QWidget* w : {static_cast<QWidget*>(add_), static_cast<QWidget*>(change_), static_cast<QWidget*>(remove_),
                       static_cast<QWidget*>(close)}) {
        setTabOrder(last, w);
        last = w;
    }
    // Starts with nothing selected, so the fields are empty and a free picture is checked.
    Fill({});
}

Picture TFDzieci::ChosenPicture() const {
    const int id = pictures_->checkedId();
    // With no button checked (id -1) the first picture is used.
    return id >= 0 && id < static_cast<int>(kPictures.size()) ? kPictures[static_cast<std::size_t>(id)] : kPictures[0];
}

void TFDzieci::ChoosePicture(Picture p) {
    for (std::size_t i = 0; i < kPictures.size(); ++i)
        if (kPictures[i] == p) pictures_->button(static_cast<int>(i))->setChecked(true);
}

std::string TFDzieci::SelectedId() const {
    const QListWidgetItem* item = list_->currentItem();
    // A current item counts only while also selected, since Add clears the selection while an item
    // can stay current.
    return item && item->isSelected() ? item->data(kIdRole).toString().toStdString() : std::string();
}

void TFDzieci::Fill(const std::string& select) {
    // Blocks currentRowChanged while clearing and refilling, so Selected runs once at the end
    // instead of at each step.
    const QSignalBlocker block(list_);
    list_->clear();
    for (const Child& c : children_.List()) {
        auto* item = new QListWidgetItem(PictureIcon(c.picture), QString::fromStdString(c.name), list_);
        item->setData(kIdRole, QString::fromStdString(c.id));
        // An id not in the list leaves nothing selected.
        if (c.id == select) {
            list_->setCurrentItem(item);
            item->setSelected(true);
        }
    }
    Selected();
}

void TFDzieci::Selected() {
    const Child* c = children_.Find(SelectedId());
    change_->setEnabled(c != nullptr);
    remove_->setEnabled(c != nullptr);
    if (c) {
        name_->setText(QString::fromStdString(c->name));
        ChoosePicture(c->picture);
    } else {
        name_->clear();
        // With no selection the fields reset to an empty name and the picture FreePicture offers.
        ChoosePicture(children_.FreePicture());
    }
}

bool TFDzieci::Shown(const ChildrenOutcome& o) {
    // The note is rewritten on every outcome, in the windows' language.
    note_->setText(Translated(NameProblemText(o.problem)));
    if (!o.failure.empty()) tell_(tr("Nie udało się zapisać zmiany: %1").arg(Failure(o.failure)));
    return o.ok();
}

void TFDzieci::Add() {
    // NFC form, so "e" followed by a combining acute is stored as the single "é" typed directly.
    const QString typed = name_->text().normalized(QString::NormalizationForm_C);
    const ChildrenOutcome o = children_.Add(typed.toStdString(), ChosenPicture());
    if (!Shown(o)) return;
    Fill({});
    // The fields reset for the next child, while onChanged_ still gets the new child's id.
    list_->clearSelection();
    Selected();
    if (onChanged_) onChanged_(o.id);
}

void TFDzieci::Change() {
    const std::string id = SelectedId();
    if (id.empty()) return;
    const QString typed = name_->text().normalized(QString::NormalizationForm_C);
    if (!Shown(children_.Change(id, typed.toStdString(), ChosenPicture()))) return;
    // After a change the same child stays selected.
    Fill(id);
    if (onChanged_) onChanged_(id);
}

void TFDzieci::Remove() {
    const std::string id = SelectedId();
    const Child* c = children_.Find(id);
    if (!c) return;
    const QString question =
        tr("Usunąć dziecko „%1”?\n\nZ tego komputera zostaną usunięte także jego ustawienia i wszystkie "
           "jego wyniki. Tego nie można cofnąć.")
            .arg(QString::fromStdString(c->name));
    // Nothing is removed unless ask_ returns true.
    if (!ask_(question)) return;
    if (!Shown(children_.Remove(id))) return;
    Fill({});
    // onChanged_ gets the removed child's id.
    if (onChanged_) onChanged_(id);
}

}  // namespace drobinek
